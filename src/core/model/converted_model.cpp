/*
 * Turns a ConvertedModel into one self-contained binary glTF file and back, with a tinygltf::Model
 * as the step between. Writing stores the materials first and then two meshes, "detail" and
 * "work", whose primitives share their vertex data and differ only in their triangle lists.
 * Reading relies on that layout: meshes are told apart by position, and primitives are paired by
 * index. Structure, ranges and limits are checked along the way, and a violation ends in a
 * PlanError that names the reason. Pictures pass through still encoded, and an unusable one is
 * dropped without refusing the model.
 */
#include "core/model/converted_model.h"
#include "core/model/gltf_buffer.h"

#include "core/plan_error.h"
#include "core/translation.h"

#include <tiny_gltf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <sstream>

namespace kovela::core {

namespace {

constexpr int kFloat = TINYGLTF_COMPONENT_TYPE_FLOAT;
constexpr int kUint = TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT;

// `why` is marked with KOVELA_TRANSLATE_NOOP where it is written.
[[noreturn]] void damaged(const char* why) {
    // The reason is translated on its own and then takes the place of %1. As this does not return,
    // the code after each check may rely on the condition.
    throw PlanError(withArgs(translate("ConvertedModel", "Das Modell ist beschädigt: %1."),
                             {translate("ConvertedModel", why)}));
}

// --- Writing ------------------------------------------------------------------------------------

class Writer {
public:
    // Creates the single buffer that the data goes into, so use one Writer per model, before
    // anything is stored. read() refuses a file with a second buffer.
    explicit Writer(tinygltf::Model& model) : m_model(model) { m_model.buffers.emplace_back(); }

    int view(const void* data, std::size_t bytes, int target) {
        return appendBufferView(m_model, data, bytes, target);
    }

    // `values` is flat: 12 floats with 3 components make 4 elements. Any component count other
    // than 3 is stored as pairs.
    int floats(const std::vector<float>& values, int components) {
        tinygltf::Accessor a;
        a.bufferView = view(values.data(), values.size() * 4, TINYGLTF_TARGET_ARRAY_BUFFER);
        a.componentType = kFloat;
        a.count = values.size() / std::size_t(components);
        a.type = components == 3 ? TINYGLTF_TYPE_VEC3 : TINYGLTF_TYPE_VEC2;
        // glTF requires the smallest and largest value per axis for positions; normals get them
        // too, as they take the same path. i % 3 picks the axis.
        if (components == 3 && a.count > 0) {
            a.minValues.assign(3, std::numeric_limits<double>::max());
            a.maxValues.assign(3, std::numeric_limits<double>::lowest());
            for (std::size_t i = 0; i < values.size(); ++i) {
                a.minValues[i % 3] = std::min(a.minValues[i % 3], double(values[i]));
                a.maxValues[i % 3] = std::max(a.maxValues[i % 3], double(values[i]));
            }
        }
        m_model.accessors.push_back(a);
        return int(m_model.accessors.size() - 1);
    }

    // Indices are stored with 32 bits whatever the vertex count, while readIndices also accepts 8
    // and 16 bits.
    int indices(const std::vector<std::uint32_t>& values) {
        tinygltf::Accessor a;
        a.bufferView = view(values.data(), values.size() * 4, TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER);
        a.componentType = kUint;
        a.count = values.size();
        a.type = TINYGLTF_TYPE_SCALAR;
        m_model.accessors.push_back(a);
        return int(m_model.accessors.size() - 1);
    }

private:
    tinygltf::Model& m_model;
};

// --- Reading ------------------------------------------------------------------------------------

// The bytes of accessor `index` after checking that they lie inside the buffer; `width` is the
// size of one element.
struct Span {
    // Points into the model's buffer, so it holds only while the model lives and that buffer is
    // unchanged. Element i starts at data + i * stride.
    const unsigned char* data = nullptr;
    std::size_t count = 0;
    std::size_t stride = 0;
};

// Each check makes the next one possible: indices are tested before they are used, and sizes
// before they enter a sum. Callers can then read `count` elements without further range checks.
Span accessorSpan(const tinygltf::Model& model, int index, int componentType, int type) {
    if (index < 0 || std::size_t(index) >= model.accessors.size())
        damaged(KOVELA_TRANSLATE_NOOP("ConvertedModel", "ein Zugriff fehlt"));
    const tinygltf::Accessor& a = model.accessors[std::size_t(index)];
    // Sparse accessors keep replacement values in further views, which this reader does not apply.
    if (a.sparse.isSparse) damaged(KOVELA_TRANSLATE_NOOP("ConvertedModel", "dünn besetzte Daten"));
    if (a.componentType != componentType || a.type != type)
        damaged(KOVELA_TRANSLATE_NOOP("ConvertedModel", "unerwarteter Datentyp"));
    if (a.bufferView < 0 || std::size_t(a.bufferView) >= model.bufferViews.size())
        damaged(KOVELA_TRANSLATE_NOOP("ConvertedModel", "Datenblock fehlt"));
    const tinygltf::BufferView& v = model.bufferViews[std::size_t(a.bufferView)];
    if (v.buffer != 0 || model.buffers.empty())
        damaged(KOVELA_TRANSLATE_NOOP("ConvertedModel", "fremder Datenpuffer"));
    const std::vector<unsigned char>& buffer = model.buffers[0].data;
    // Three floats give 4 * 3 = 12 bytes.
    std::size_t width = std::size_t(tinygltf::GetComponentSizeInBytes(std::uint32_t(componentType))) *
                        std::size_t(tinygltf::GetNumComponentsInType(std::uint32_t(type)));
    // A stride of 0 means the elements lie directly one after another. A given one must hold a
    // whole element, and glTF allows at most 252.
    std::size_t stride = v.byteStride ? v.byteStride : width;
    if (stride < width || stride > 252)
        damaged(KOVELA_TRANSLATE_NOOP("ConvertedModel", "ungültiger Abstand"));
    // Bounds both the product below and the memory that the callers allocate from `count`.
    if (a.count > ModelLimits::vertices * 3)
        damaged(KOVELA_TRANSLATE_NOOP("ConvertedModel", "zu viele Elemente"));
    // 64-bit sums of values below 2^40 cannot overflow.
    std::uint64_t viewEnd = std::uint64_t(v.byteOffset) + v.byteLength;
    if (v.byteOffset > buffer.size() || viewEnd > buffer.size())
        damaged(KOVELA_TRANSLATE_NOOP("ConvertedModel", "Datenblock außerhalb der Datei"));
    // The last element needs its own width only, not a full stride: offset 4, stride 16, width 12
    // and 3 elements need 4 + 32 + 12 = 48 bytes. Zero elements are handled apart because count -
    // 1 would wrap around.
    std::uint64_t need =
        a.count == 0 ? 0 : std::uint64_t(a.byteOffset) + std::uint64_t(stride) * (a.count - 1) + width;
    // The offset is tested on its own as well, since an empty accessor has need = 0 and would pass
    // with any offset.
    if (a.byteOffset > v.byteLength || need > v.byteLength)
        damaged(KOVELA_TRANSLATE_NOOP("ConvertedModel", "Daten außerhalb ihres Blocks"));
    return {buffer.data() + v.byteOffset + a.byteOffset, a.count, stride};
}

// Gathers the elements into a flat list without gaps and refuses NaN and infinity. With stride 16
// and three components, element 2 is read at byte 32 and lands at out[6].
std::vector<float> readFloats(const tinygltf::Model& model, int index, int components) {
    Span s = accessorSpan(model, index, kFloat, components == 3 ? TINYGLTF_TYPE_VEC3 : TINYGLTF_TYPE_VEC2);
    std::vector<float> out(s.count * std::size_t(components));
    for (std::size_t i = 0; i < s.count; ++i) {
        // Copied bytewise because the data in the file need not be aligned for floats.
        std::memcpy(&out[i * std::size_t(components)], s.data + i * s.stride, std::size_t(components) * 4);
        for (int k = 0; k < components; ++k)
            if (!std::isfinite(out[i * std::size_t(components) + std::size_t(k)]))
                damaged(KOVELA_TRANSLATE_NOOP("ConvertedModel", "ungültige Zahl"));
    }
    return out;
}

std::vector<std::uint32_t> readIndices(const tinygltf::Model& model, int index, std::size_t vertexCount) {
    // Tested here although accessorSpan does it too, because the component type is read from the
    // accessor first. A primitive without an index list ends here as well.
    if (index < 0 || std::size_t(index) >= model.accessors.size())
        damaged(KOVELA_TRANSLATE_NOOP("ConvertedModel", "Dreiecksliste fehlt"));
    int component = model.accessors[std::size_t(index)].componentType;
    if (component != kUint && component != TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT &&
        component != TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE)
        damaged(KOVELA_TRANSLATE_NOOP("ConvertedModel", "unerwarteter Indextyp"));
    // The accessor's own component type is passed as the expected one, so in effect accessorSpan
    // only tests that the elements are single values.
    Span s = accessorSpan(model, index, component, TINYGLTF_TYPE_SCALAR);
    if (s.count % 3) damaged(KOVELA_TRANSLATE_NOOP("ConvertedModel", "unvollständiges Dreieck"));
    if (s.count / 3 > ModelLimits::triangles)
        damaged(KOVELA_TRANSLATE_NOOP("ConvertedModel", "zu viele Dreiecke"));
    std::vector<std::uint32_t> out(s.count);
    for (std::size_t i = 0; i < s.count; ++i) {
        const unsigned char* p = s.data + i * s.stride;
        // All three widths are widened to 32 bits, so the rest of the program knows one index
        // type.
        std::uint32_t v = 0;
        if (component == kUint)
            std::memcpy(&v, p, 4);
        else if (component == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT) {
            std::uint16_t u;
            std::memcpy(&u, p, 2);
            v = u;
        } else {
            v = *p;
        }
        // With 4 vertices the indices 0 to 3 pass. Whoever uses the list can look up positions
        // without testing again.
        if (v >= vertexCount)
            damaged(KOVELA_TRANSLATE_NOOP("ConvertedModel", "Index außerhalb der Eckpunkte"));
        out[i] = v;
    }
    return out;
}

// Returns -1 for a missing attribute. read() takes that as "not there" for normals and texture
// coordinates, while for positions accessorSpan refuses it.
int attribute(const tinygltf::Primitive& p, const char* name) {
    auto it = p.attributes.find(name);
    return it == p.attributes.end() ? -1 : it->second;
}

// This and the next three functions stand in for tinygltf's file access. They find, read and write
// nothing, so a model that names outside files cannot reach the disk.
bool noFile(const std::string&, void*) {
    return false;
}
std::string noPath(const std::string&, void*) {
    return {};
}
bool noRead(std::vector<unsigned char>*, std::string* err, const std::string&, void*) {
    if (err) *err = "external";
    return false;
}
bool noWrite(std::string*, const std::string&, const std::vector<unsigned char>&, void*) {
    return false;
}
// Pictures stay encoded; the scene decodes them when it draws.
bool keepImage(tinygltf::Image*, const int, std::string*, std::string*, int, int, const unsigned char*, int,
               void*) {
    // Reports success without decoding, so that loading goes on; readMaterial later fetches the
    // encoded bytes through the image's buffer view.
    return true;
}

// Does not refuse the model. Wherever the way to the picture breaks off, the material is returned
// with its colour factors and no picture. The caller must have made sure that buffer 0 exists.
ModelMaterial readMaterial(const tinygltf::Model& model, const tinygltf::Material& m) {
    ModelMaterial out;
    const auto& pbr = m.pbrMetallicRoughness;
    if (pbr.baseColorFactor.size() == 4)
        for (int k = 0; k < 4; ++k) {
            double c = pbr.baseColorFactor[std::size_t(k)];
            // Clamps to 0..1, so 1.7 becomes 1; NaN and infinity become 1 as well.
            out.baseColor[std::size_t(k)] = std::isfinite(c) ? float(std::clamp(c, 0.0, 1.0)) : 1.0f;
        }
    auto unit = [](double v, float fallback) {
        return std::isfinite(v) ? float(std::clamp(v, 0.0, 1.0)) : fallback;
    };
    out.metallic = unit(pbr.metallicFactor, 0);
    out.roughness = unit(pbr.roughnessFactor, 1);
    // The way to the picture goes from texture to image to buffer view to bytes. Each index may be
    // negative, meaning absent, or too large, so each is tested before use.
    int texture = pbr.baseColorTexture.index;
    if (texture < 0 || std::size_t(texture) >= model.textures.size()) return out;
    int source = model.textures[std::size_t(texture)].source;
    if (source < 0 || std::size_t(source) >= model.images.size()) return out;
    const tinygltf::Image& image = model.images[std::size_t(source)];
    if (image.mimeType != "image/png" && image.mimeType != "image/jpeg") return out;
    if (image.bufferView < 0 || std::size_t(image.bufferView) >= model.bufferViews.size()) return out;
    const tinygltf::BufferView& v = model.bufferViews[std::size_t(image.bufferView)];
    const std::vector<unsigned char>& buffer = model.buffers[0].data;
    // The offset is compared first so that the subtraction cannot wrap. In a buffer of 100 bytes,
    // offset 90 with length 20 fails because only 10 are left.
    if (v.buffer != 0 || v.byteOffset > buffer.size() || v.byteLength > buffer.size() - v.byteOffset ||
        v.byteLength > ModelLimits::imageBytes)
        return out;
    out.image.assign(reinterpret_cast<const char*>(buffer.data() + v.byteOffset), v.byteLength);
    out.imageMime = image.mimeType;
    return out;
}

} // namespace

std::size_t ConvertedModel::triangleCount() const {
    std::size_t n = 0;
    for (const ModelPart& p : parts)
        n += p.indices.size() / 3;
    return n;
}

std::size_t ConvertedModel::workTriangleCount() const {
    std::size_t n = 0;
    for (const ModelPart& p : parts)
        n += p.workIndices.size() / 3;
    return n;
}

// Covers all stored vertices, including those that no triangle uses.
ModelBounds ConvertedModel::bounds() const {
    ModelBounds b{{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
                   std::numeric_limits<float>::max()},
                  {std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest(),
                   std::numeric_limits<float>::lowest()}};
    bool any = false;
    for (const ModelPart& p : parts)
        for (std::size_t i = 0; i + 2 < p.positions.size(); i += 3) {
            any = true;
            for (std::size_t k = 0; k < 3; ++k) {
                b.min[k] = std::min(b.min[k], p.positions[i + k]);
                b.max[k] = std::max(b.max[k], p.positions[i + k]);
            }
        }
    // Without a vertex the box would still be inside out, from the largest float to the lowest, so
    // a default one is returned.
    return any ? b : ModelBounds{};
}

std::string ConvertedModels::write(const ConvertedModel& source) {
    tinygltf::Model model;
    model.asset.version = "2.0";
    model.asset.generator = "Kovela";
    Writer writer(model);

    for (const ModelMaterial& m : source.materials) {
        tinygltf::Material material;
        material.pbrMetallicRoughness.baseColorFactor = {m.baseColor[0], m.baseColor[1], m.baseColor[2],
                                                         m.baseColor[3]};
        material.pbrMetallicRoughness.metallicFactor = m.metallic;
        material.pbrMetallicRoughness.roughnessFactor = m.roughness;
        // Blending must be asked for, because glTF's default mode ignores alpha. read() does not
        // look at the mode; the transparency comes back through the fourth colour component.
        if (m.baseColor[3] < 1) material.alphaMode = "BLEND";
        // Each material with a picture gets an image and a texture of its own, so two materials
        // with the same picture store it twice. The target 0 marks bytes that are neither vertices
        // nor indices.
        if (!m.image.empty()) {
            tinygltf::Image image;
            image.mimeType = m.imageMime;
            image.bufferView = writer.view(m.image.data(), m.image.size(), 0);
            model.images.push_back(std::move(image));
            tinygltf::Texture texture;
            texture.source = int(model.images.size() - 1);
            model.textures.push_back(texture);
            material.pbrMetallicRoughness.baseColorTexture.index = int(model.textures.size() - 1);
        }
        // One is stored per source material, in the same order, so part.material stays valid
        // without being mapped.
        model.materials.push_back(std::move(material));
    }

    tinygltf::Mesh detail, work;
    detail.name = "detail";
    work.name = "work";
    for (const ModelPart& part : source.parts) {
        tinygltf::Primitive p;
        p.mode = TINYGLTF_MODE_TRIANGLES;
        p.material = part.material;
        p.attributes["POSITION"] = writer.floats(part.positions, 3);
        if (!part.normals.empty()) p.attributes["NORMAL"] = writer.floats(part.normals, 3);
        if (!part.texcoords.empty()) p.attributes["TEXCOORD_0"] = writer.floats(part.texcoords, 2);
        p.indices = writer.indices(part.indices);
        // Copied after the attributes are set and before `p` is moved away, so both primitives
        // name the same vertex accessors. read() insists on the shared positions.
        tinygltf::Primitive w = p;
        w.indices = writer.indices(part.workIndices);
        detail.primitives.push_back(std::move(p));
        work.primitives.push_back(std::move(w));
    }
    // The order is part of the format: read() takes the first mesh as the detail and the second as
    // the working copy, whatever their names.
    model.meshes = {std::move(detail), std::move(work)};
    tinygltf::Node detailNode, workNode;
    detailNode.name = "detail";
    detailNode.mesh = 0;
    workNode.name = "work";
    workNode.mesh = 1;
    model.nodes = {detailNode, workNode};
    // Each mesh has its own scene and the detail is the default, so a viewer that opens the
    // default scene does not draw both on top of each other.
    tinygltf::Scene detailScene, workScene;
    detailScene.name = "detail";
    detailScene.nodes = {0};
    workScene.name = "work";
    workScene.nodes = {1};
    model.scenes = {detailScene, workScene};
    model.defaultScene = 0;

    tinygltf::TinyGLTF gltf;
    std::ostringstream out;
    // The two flags ask for no pretty printing and for the binary form, which read() expects.
    gltf.WriteGltfSceneToStream(&model, out, false, true);
    return out.str();
}

ConvertedModel ConvertedModels::read(std::string_view glb) {
    if (glb.size() > ModelLimits::convertedBytes)
        damaged(KOVELA_TRANSLATE_NOOP("ConvertedModel", "die Datei ist zu groß"));
    // 20 bytes are the 12-byte file header and the 8-byte header of the first chunk.
    if (glb.size() < 20 || glb.substr(0, 4) != "glTF")
        damaged(KOVELA_TRANSLATE_NOOP("ConvertedModel", "keine glTF-Binärdatei"));
    std::uint32_t version = 0, length = 0;
    std::memcpy(&version, glb.data() + 4, 4);
    std::memcpy(&length, glb.data() + 8, 4);
    // The stored length must match exactly, so both a truncated file and one with extra bytes at
    // the end are refused before parsing.
    if (version != 2 || length != glb.size())
        damaged(KOVELA_TRANSLATE_NOOP("ConvertedModel", "falsche Länge oder Version"));

    tinygltf::TinyGLTF gltf;
    // Both must be set before loading, or tinygltf would use its own file access and image
    // handling.
    gltf.SetFsCallbacks({&noFile, &noPath, &noRead, &noWrite, nullptr});
    gltf.SetImageLoader(&keepImage, nullptr);
    tinygltf::Model model;
    std::string error, warning;
    if (!gltf.LoadBinaryFromMemory(&model, &error, &warning,
                                   reinterpret_cast<const unsigned char*>(glb.data()),
                                   static_cast<unsigned int>(glb.size())))
        damaged(KOVELA_TRANSLATE_NOOP("ConvertedModel", "nicht lesbar"));
    // Must come before the materials and parts are read, since readMaterial and accessorSpan take
    // their bytes from buffer 0.
    if (model.buffers.size() != 1 || !model.buffers[0].uri.empty())
        damaged(KOVELA_TRANSLATE_NOOP("ConvertedModel", "Daten außerhalb der Datei"));
    if (model.meshes.empty()) damaged(KOVELA_TRANSLATE_NOOP("ConvertedModel", "kein Netz"));
    if (model.meshes.size() > 2) damaged(KOVELA_TRANSLATE_NOOP("ConvertedModel", "unerwarteter Aufbau"));

    ConvertedModel out;
    for (const tinygltf::Material& m : model.materials)
        out.materials.push_back(readMaterial(model, m));
    const tinygltf::Mesh& detail = model.meshes[0];
    const tinygltf::Mesh* work = model.meshes.size() > 1 ? &model.meshes[1] : nullptr;
    if (work && work->primitives.size() != detail.primitives.size())
        damaged(KOVELA_TRANSLATE_NOOP("ConvertedModel", "Arbeitskopie passt nicht"));
    // Totals over all parts, so the limits hold for the whole model and not just for each part.
    // They are tested after each part, which stops the reading early.
    std::size_t triangles = 0, vertices = 0;
    for (std::size_t i = 0; i < detail.primitives.size(); ++i) {
        const tinygltf::Primitive& p = detail.primitives[i];
        if (p.mode != TINYGLTF_MODE_TRIANGLES)
            damaged(KOVELA_TRANSLATE_NOOP("ConvertedModel", "keine Dreiecke"));
        ModelPart part;
        // Kept as an index too, because the working copy must name the same accessor.
        int position = attribute(p, "POSITION");
        part.positions = readFloats(model, position, 3);
        vertices += part.vertexCount();
        if (vertices > ModelLimits::vertices)
            damaged(KOVELA_TRANSLATE_NOOP("ConvertedModel", "zu viele Eckpunkte"));
        if (int normal = attribute(p, "NORMAL"); normal >= 0) {
            part.normals = readFloats(model, normal, 3);
            // Both lists have three floats per vertex, so equal sizes mean one normal for each
            // vertex.
            if (part.normals.size() != part.positions.size())
                damaged(KOVELA_TRANSLATE_NOOP("ConvertedModel", "Normalen passen nicht"));
        }
        if (int uv = attribute(p, "TEXCOORD_0"); uv >= 0) {
            part.texcoords = readFloats(model, uv, 2);
            if (part.texcoords.size() / 2 != part.vertexCount())
                damaged(KOVELA_TRANSLATE_NOOP("ConvertedModel", "Texturkoordinaten passen nicht"));
        }
        part.indices = readIndices(model, p.indices, part.vertexCount());
        triangles += part.indices.size() / 3;
        if (triangles > ModelLimits::triangles)
            damaged(KOVELA_TRANSLATE_NOOP("ConvertedModel", "zu viele Dreiecke"));
        if (work) {
            const tinygltf::Primitive& w = work->primitives[i];
            // The working triangles are indices into this part's vertices, so they only make sense
            // when both primitives use the same positions.
            if (attribute(w, "POSITION") != position)
                damaged(KOVELA_TRANSLATE_NOOP("ConvertedModel", "Arbeitskopie passt nicht"));
            part.workIndices = readIndices(model, w.indices, part.vertexCount());
        } else {
            // A file with a single mesh has no working copy, so the full triangle list serves as
            // one.
            part.workIndices = part.indices;
        }
        // A material index that is missing or out of range becomes -1, meaning no material,
        // instead of refusing the model.
        part.material = p.material >= 0 && std::size_t(p.material) < out.materials.size() ? p.material : -1;
        out.parts.push_back(std::move(part));
    }
    // tinygltf leaves out primitives it cannot parse; a model without any is not one.
    if (out.parts.empty()) damaged(KOVELA_TRANSLATE_NOOP("ConvertedModel", "kein Netz"));
    return out;
}

} // namespace kovela::core
