#pragma once

#include <tiny_gltf.h>

#include <cstddef>

namespace kovela::core {

// Appends `bytes` to the model's one buffer, aligned to four bytes as accessors need, and a view
// of them; returns the view's index. Our model files and the plan's export both write this way.
inline int appendBufferView(tinygltf::Model& model, const void* data, std::size_t bytes, int target) {
    std::vector<unsigned char>& buffer = model.buffers[0].data;
    buffer.resize((buffer.size() + 3) / 4 * 4);
    tinygltf::BufferView view;
    view.buffer = 0;
    view.byteOffset = buffer.size();
    view.byteLength = bytes;
    view.target = target;
    const auto* begin = static_cast<const unsigned char*>(data);
    buffer.insert(buffer.end(), begin, begin + bytes);
    model.bufferViews.push_back(std::move(view));
    return int(model.bufferViews.size() - 1);
}

} // namespace kovela::core
