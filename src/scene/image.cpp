#include "scene/scene_graph.h"

#include <stb_image.h>

#include <cstdio>
#include <limits>
#include <memory>

namespace kovela::scene {

namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

struct PixelsFree {
    void operator()(void* p) const { stbi_image_free(p); }
};

} // namespace

// The header is read first, so that a file declaring an absurd size is turned away before any
// memory is taken for it.
std::shared_ptr<const Image> Image::load(const std::filesystem::path& file, std::int64_t maxPixels) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) return nullptr;
    std::unique_ptr<std::FILE, FileCloser> f(std::fopen(file.c_str(), "rb"));
    if (!f) return nullptr;

    int width = 0, height = 0, channels = 0;
    if (!stbi_info_from_file(f.get(), &width, &height, &channels)) return nullptr;
    // Both factors are positive ints here, so their 64-bit product cannot overflow.
    if (width <= 0 || height <= 0 || std::int64_t(width) * std::int64_t(height) > maxPixels) return nullptr;

    auto image = std::make_shared<Image>();
    std::fseek(f.get(), 0, SEEK_SET);
    if (stbi_is_hdr_from_file(f.get())) {
        std::fseek(f.get(), 0, SEEK_SET);
        std::unique_ptr<float, PixelsFree> pixels(
            stbi_loadf_from_file(f.get(), &width, &height, &channels, 3));
        if (!pixels || width <= 0 || height <= 0) return nullptr;
        // The 3 repeats the channel count requested from the decoder; channels holds the file's
        // own count and may differ.
        const std::size_t count = std::size_t(width) * std::size_t(height) * 3;
        image->rgb32f.assign(pixels.get(), pixels.get() + count);
        image->hdr = true;
    } else {
        std::fseek(f.get(), 0, SEEK_SET);
        std::unique_ptr<stbi_uc, PixelsFree> pixels(
            stbi_load_from_file(f.get(), &width, &height, &channels, 4));
        if (!pixels || width <= 0 || height <= 0) return nullptr;
        // Four channels were requested, so RGB and greyscale files fill the same RGBA layout.
        const std::size_t count = std::size_t(width) * std::size_t(height) * 4;
        image->rgba8.assign(pixels.get(), pixels.get() + count);
    }
    image->width = width;
    image->height = height;
    return image;
}

std::shared_ptr<const Image> Image::decode(std::string_view bytes, std::int64_t maxPixels) {
    if (bytes.empty() || bytes.size() > std::size_t(std::numeric_limits<int>::max())) return nullptr;
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    int length = int(bytes.size()), width = 0, height = 0, channels = 0;
    if (!stbi_info_from_memory(data, length, &width, &height, &channels)) return nullptr;
    if (width <= 0 || height <= 0 || std::int64_t(width) * std::int64_t(height) > maxPixels) return nullptr;
    std::unique_ptr<stbi_uc, PixelsFree> pixels(stbi_load_from_memory(data, length, &width, &height, &channels, 4));
    if (!pixels || width <= 0 || height <= 0) return nullptr;
    auto image = std::make_shared<Image>();
    image->rgba8.assign(pixels.get(), pixels.get() + std::size_t(width) * std::size_t(height) * 4);
    image->width = width;
    image->height = height;
    return image;
}

} // namespace kovela::scene
