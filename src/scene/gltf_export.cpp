// The scene of each exported room, as the 3-D view builds it, written as one binary glTF file.
#include "scene/gltf_export.h"

#include "core/fixture_lighting.h"
#include "core/model/gltf_buffer.h"
#include "core/plan_error.h"
#include "core/translation.h"
#include "scene/native_lighting.h"
#include "scene/scene_coordinator.h"

#include <QBuffer>
#include <QImage>

#include <glm/gtc/quaternion.hpp>
#include <tiny_gltf.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <future>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <numbers>
#include <sstream>
#include <unordered_map>

namespace kovela::scene {

namespace {

// Turns the chosen rooms of a project into one GLB byte string. GltfExport::glb builds a fresh
// scene per room and hands its room node to a single Writer, which walks the nodes and returns
// indices into the tinygltf model it fills. Meshes, materials, images, samplers and textures go
// through lookup tables shared by all rooms, so a repeated object costs only a node record. Images
// are encoded to PNG on other threads meanwhile; Writer::finish collects them, so it has to run
// once, after the last room. In the index-returning methods -1 means that there is nothing to
// write, and callers leave the reference out.
constexpr int arrayBuffer = 34962, elementArrayBuffer = 34963;
constexpr int floatComponent = 5126, unsignedShort = 5123, unsignedInt = 5125;

// The shortest decimal text of a float as a double, so that the file says 0.45 and not
// 0.44999998807907104: node records are most of a large room's file.
double shortest(float v) {
    // JSON has no notation for NaN or infinity, so one broken coordinate would spoil the text of
    // the whole file; it becomes 0 instead.
    if (!std::isfinite(v)) return 0;
    char text[32];
    // Given a float, to_chars writes the fewest digits that still identify that float; reading
    // them back as a double gives a value that also prints in those few digits. The longest such
    // text is far shorter than the buffer.
    auto end = std::to_chars(text, text + sizeof text, v).ptr;
    double d = 0;
    std::from_chars(text, end, d);
    return d;
}

// glTF factors are linear; our colours are sRGB.
std::vector<double> linearRGB(const Color& c) {
    // Alpha is left out because it is not gamma encoded; material() adds it as the fourth
    // component itself.
    return {srgbToLinear(c.r), srgbToLinear(c.g), srgbToLinear(c.b)};
}

// A node's placement; the parent's scale is always 1 where two are joined.
struct Pose {
    glm::vec3 t{0};
    // glm's constructor takes w first, so this is the identity rotation; glTF stores x, y, z, w,
    // which place() takes care of.
    glm::quat r{1, 0, 0, 0};
    glm::vec3 s{1};
};

Pose poseOf(const Node& node) {
    return {node.position(), node.orientation(), node.scale()};
}

// The pose of a child expressed in the space of the parent's own parent: the child's offset is
// turned by the parent and added to its position. The parent's scale is dropped, so callers must
// check that it is 1 first. The product is normalised so that rounding does not build up along a
// chain of folded nodes.
Pose then(const Pose& parent, const Pose& child) {
    return {parent.t + parent.r * child.t, glm::normalize(parent.r * child.r), child.s};
}

// Compares exactly, without a tolerance: a part that is off by even a little keeps a node of its
// own, since merging it into the parent's mesh would lose its placement.
bool isIdentity(const Node& node) {
    return node.position() == glm::vec3(0) && node.orientation() == glm::quat(1, 0, 0, 0) &&
           node.scale() == glm::vec3(1);
}

// Writes only what differs from the glTF defaults (no move, no turn, scale 1). An unplaced node
// thus carries no transform at all, which keeps the many node records short.
void place(tinygltf::Node& out, const Pose& pose) {
    if (pose.t != glm::vec3(0))
        out.translation = {shortest(pose.t.x), shortest(pose.t.y), shortest(pose.t.z)};
    if (pose.r != glm::quat(1, 0, 0, 0)) {
        glm::quat q = glm::normalize(pose.r);
        out.rotation = {shortest(q.x), shortest(q.y), shortest(q.z), shortest(q.w)};
    }
    if (pose.s != glm::vec3(1)) out.scale = {shortest(pose.s.x), shortest(pose.s.y), shortest(pose.s.z)};
}

// What makes two materials equal in the file; a plain value, since every object brings
// materials of its own and a large room asks this tens of thousands of times.
struct PropertyKey {
    // Set from what the property holds, so that a number 0 and an empty property do not compare
    // equal although their values are the same.
    int kind = 0; // 0 nothing, 1 colour, 2 number, 3 image
    double v[4] = {0, 0, 0, 0};
    // Compared by address, not by pixels: two images with the same content count as different.
    const Image* image = nullptr;
    float scaleX = 1, scaleY = 1;
    int wrapS = 0, wrapT = 0, minification = 0, mip = 0, magnification = 0;
    double intensity = 1;
    friend bool operator==(const PropertyKey&, const PropertyKey&) = default;
};

// Fills only the fields that belong to the kind of content and leaves the rest at their defaults,
// so that leftovers such as the sampling of a plain colour cannot keep two equal materials apart.
// Intensity is taken for each kind.
PropertyKey propertyKey(const MaterialProperty& p) {
    PropertyKey k;
    if (const Color* c = p.color()) {
        k.kind = 1;
        k.v[0] = c->r, k.v[1] = c->g, k.v[2] = c->b, k.v[3] = c->a;
    } else if (const double* n = p.number()) {
        k.kind = 2;
        k.v[0] = *n;
    } else if (p.isImage()) {
        k.kind = 3;
        k.image = std::get<ImagePtr>(p.contents).get();
        k.scaleX = p.scale.x, k.scaleY = p.scale.y;
        k.wrapS = int(p.sampling.wrapS), k.wrapT = int(p.sampling.wrapT);
        k.minification = int(p.sampling.minification), k.mip = int(p.sampling.mip);
        k.magnification = int(p.sampling.magnification);
    }
    k.intensity = p.intensity;
    return k;
}

// Whatever Writer::material() reads must be part of this key; a property used there but missing
// here would make differing materials collapse into the first one seen. A NaN equals nothing, not
// even itself, so a material holding one is written again each time instead of being shared.
struct MaterialKey {
    int lightingModel = 0;
    PropertyKey diffuse, multiply, normal, roughness, metalness, emission;
    double transparency = 1;
    bool doubleSided = false;
    friend bool operator==(const MaterialKey&, const MaterialKey&) = default;
};

// Mixes only part of the key: texture scale, sampling, intensity and the double-sided flag are
// left out. That is allowed because equal keys still hash alike and operator== decides in the end;
// materials that differ only there just land in the same bucket.
struct MaterialKeyHash {
    std::size_t operator()(const MaterialKey& k) const {
        std::size_t h = std::hash<int>{}(k.lightingModel);
        // Shifting the running hash into itself makes the result depend on the order, so the same
        // colour as diffuse and as emission gives different hashes.
        auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
        for (const PropertyKey* p :
             {&k.diffuse, &k.multiply, &k.normal, &k.roughness, &k.metalness, &k.emission}) {
            mix(std::hash<int>{}(p->kind));
            for (double v : p->v)
                mix(std::hash<double>{}(v));
            mix(std::hash<const void*>{}(p->image));
        }
        mix(std::hash<double>{}(k.transparency));
        return h;
    }
};

// A nameless object shows its type instead, so that it can still be recognised in the outline of
// another program.
std::string objectName(const core::PlanObject& object) {
    std::string name = object.name();
    return name.empty() ? object.type() : name;
}

// Unit length within float precision, as the format asks; a broken normal points up.
std::vector<glm::vec3> unitNormals(const MeshData& m) {
    // Sized by the positions, not by the normals: a mesh with too few normals gets the upward one
    // for the remaining vertices, and surplus ones are ignored, so the counts of both accessors
    // agree.
    std::vector<glm::vec3> normals(m.positions.size(), glm::vec3(0, 1, 0));
    for (std::size_t k = 0; k < std::min(normals.size(), m.normals.size()); ++k) {
        const glm::vec3& n = m.normals[k];
        float length = glm::length(n);
        // The length test also keeps zero normals from being divided by nothing; NaN fails it as
        // well.
        if (std::isfinite(length) && length > 1e-6f) normals[k] = n / length;
    }
    return normals;
}

class Writer {
public:
    // The buffer is created up front because the views for geometry and images are appended while
    // the rooms are walked; finish() drops it again if it stayed empty.
    Writer() {
        m_model.asset.version = "2.0";
        m_model.asset.generator = "Kovela";
        m_model.buffers.emplace_back();
    }

    // Adds one room and returns the index of its node, which the caller collects for finish(). May
    // be called repeatedly; the lookup tables carry over from room to room.
    int room(const core::PlanRoom& room, const Pose& pose, const Node& roomNode);
    std::string finish(const std::vector<int>& roots, GltfExportStats* stats);

private:
    // Where the data of one mesh lies in the file, as accessor indices with -1 for absent. Texture
    // coordinates and tangents are filled in later, by the first material that needs them.
    struct Accessors {
        MeshPtr mesh; // kept, so that its address names no other mesh later
        int position = -1, normal = -1, texcoord = -1, tangent = -1, indices = -1;
        // Stays false for a mesh that failed a check in accessors(); mesh() then leaves that part
        // out.
        bool drawable = false;
    };

    int node(const Node& sceneNode, Pose pose, std::string name);
    int mesh(const std::vector<std::pair<MeshPtr, MaterialPtr>>& parts);
    Accessors& accessors(const MeshPtr& mesh);
    int texcoords(Accessors& accessors);
    int tangents(Accessors& accessors);
    int material(const MaterialData& m);
    std::optional<tinygltf::TextureInfo> texture(const MaterialProperty& p, bool metalRoughness);
    int image(const ImagePtr& image, bool metalRoughness);
    int sampler(const Sampling& s);
    void encodeImages();
    int view(const void* data, std::size_t bytes, int target);
    int accessor(int view, int component, std::size_t count, int type);
    void lights(const core::PlanRoom& room, tinygltf::Node& roomNode);
    void use(const std::string& extension);

    tinygltf::Model m_model;
    // Keyed by address, which is sound only because the entry holds a share of the mesh: the scene
    // of one room is destroyed before the next is built, and a new mesh could otherwise appear at
    // an old address and be taken for the former one.
    std::unordered_map<const MeshData*, Accessors> m_accessors;
    std::unordered_map<MaterialKey, int, MaterialKeyHash> m_materials;
    // One file mesh per ordered list of geometry and material index. The same geometry in another
    // material is a new mesh here but points to the same accessors, so no vertex is stored twice.
    std::map<std::vector<std::pair<const MeshData*, int>>, int> m_meshes;
    // The flag is part of the key because one picture may be needed both as it is and repacked as
    // a metallic-roughness map. The share of the image kept in the value protects the address as
    // in m_accessors.
    std::map<std::pair<const Image*, bool>, std::pair<ImagePtr, int>> m_images;
    std::map<std::tuple<int, int, int, int>, int> m_samplers;
    std::map<std::pair<int, int>, int> m_textures;
    // The images being encoded, in the order of the model's images.
    std::vector<std::shared_future<QByteArray>> m_pending;
    // Bytes handed to the buffer as geometry and as PNG, counted for the statistics only; padding
    // is not included.
    std::size_t m_meshBytes = 0, m_imageBytes = 0;
};

// The format requires each extension in use to be listed once at the top of the file, hence the
// search before adding.
void Writer::use(const std::string& extension) {
    if (std::find(m_model.extensionsUsed.begin(), m_model.extensionsUsed.end(), extension) ==
        m_model.extensionsUsed.end())
        m_model.extensionsUsed.push_back(extension);
}

int Writer::view(const void* data, std::size_t bytes, int target) {
    return core::appendBufferView(m_model, data, bytes, target);
}

// Each accessor gets a view of its own and starts at its beginning. The statistics in finish()
// rely on that when they take the length of the view as the size of the accessor.
int Writer::accessor(int view, int component, std::size_t count, int type) {
    tinygltf::Accessor a;
    a.bufferView = view;
    a.componentType = component;
    a.count = count;
    a.type = type;
    m_model.accessors.push_back(std::move(a));
    return int(m_model.accessors.size() - 1);
}

// Checks a mesh and writes its positions, normals and indices on first use; later calls return the
// stored entry, also for a mesh that was turned down. The reference stays valid while other meshes
// are added, since an unordered_map does not move its elements.
Writer::Accessors& Writer::accessors(const MeshPtr& mesh) {
    auto [it, fresh] = m_accessors.try_emplace(mesh.get());
    Accessors& a = it->second;
    if (!fresh) return a;
    a.mesh = mesh;
    const MeshData& m = *mesh;
    const std::size_t count = m.positions.size();
    const bool lines = m.primitive == MeshData::Primitive::Lines;
    // Indices must form whole lines (2) or triangles (3): 7 indices of a triangle mesh are
    // refused, 6 are two triangles. All checks come before the first view is written, so a refused
    // mesh leaves no bytes behind.
    if (count == 0 || m.indices.empty() || m.indices.size() % (lines ? 2 : 3) != 0 ||
        count > std::numeric_limits<std::uint32_t>::max())
        return a;
    glm::vec3 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
    for (const glm::vec3& p : m.positions) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) return a;
        low = glm::min(low, p);
        high = glm::max(high, p);
    }
    // An index past the last vertex would make the file invalid, and tangents() uses the indices
    // unchecked, trusting this loop.
    for (std::uint32_t i : m.indices)
        if (i >= count) return a;

    a.position = accessor(view(m.positions.data(), count * 12, arrayBuffer), floatComponent, count,
                          TINYGLTF_TYPE_VEC3);
    // The format demands the bounds of positions. They are widened from float directly and not
    // passed through shortest(), because they have to match the stored floats exactly.
    m_model.accessors[std::size_t(a.position)].minValues = {low.x, low.y, low.z};
    m_model.accessors[std::size_t(a.position)].maxValues = {high.x, high.y, high.z};
    m_meshBytes += count * 12;
    // Lines get no normals, and the -1 that remains also keeps mesh() from asking for tangents,
    // which only make sense for triangles.
    if (!lines) {
        std::vector<glm::vec3> normals = unitNormals(m);
        a.normal = accessor(view(normals.data(), count * 12, arrayBuffer), floatComponent, count,
                            TINYGLTF_TYPE_VEC3);
        m_meshBytes += count * 12;
    }
    // With 65535 vertices the highest index is 65534. The value 65535 itself is reserved by the
    // format for 16-bit indices, so one more vertex switches to 32 bits and doubles the size of
    // the index data.
    if (count <= 65535) {
        std::vector<std::uint16_t> small(m.indices.begin(), m.indices.end());
        a.indices = accessor(view(small.data(), small.size() * 2, elementArrayBuffer), unsignedShort,
                             small.size(), TINYGLTF_TYPE_SCALAR);
        m_meshBytes += small.size() * 2;
    } else {
        a.indices = accessor(view(m.indices.data(), m.indices.size() * 4, elementArrayBuffer), unsignedInt,
                             m.indices.size(), TINYGLTF_TYPE_SCALAR);
        m_meshBytes += m.indices.size() * 4;
    }
    a.drawable = true;
    return a;
}

// Texture coordinates only for meshes that carry a texture somewhere: work quality has none.
int Writer::texcoords(Accessors& a) {
    // Several materials may share the geometry; the first textured one writes the coordinates and
    // the others reuse them.
    if (a.texcoord >= 0) return a.texcoord;
    const MeshData& m = *a.mesh;
    // Missing or non-finite coordinates become (0, 0), so that the count equals that of the
    // positions as the format requires.
    std::vector<glm::vec2> uv(m.positions.size(), glm::vec2(0));
    for (std::size_t k = 0; k < std::min(uv.size(), m.texcoords.size()); ++k)
        if (std::isfinite(m.texcoords[k].x) && std::isfinite(m.texcoords[k].y)) uv[k] = m.texcoords[k];
    a.texcoord =
        accessor(view(uv.data(), uv.size() * 8, arrayBuffer), floatComponent, uv.size(), TINYGLTF_TYPE_VEC2);
    m_meshBytes += uv.size() * 8;
    return a.texcoord;
}

// Tangents for normal maps from each triangle's texture coordinates: the format wants them given,
// as a viewer's own may differ from ours.
int Writer::tangents(Accessors& a) {
    // Call this for triangle meshes only, since the indices are read in threes. The result belongs
    // to the geometry and is shared by all materials with a normal map.
    if (a.tangent >= 0) return a.tangent;
    const MeshData& m = *a.mesh;
    const std::size_t count = m.positions.size();
    auto uv = [&m](std::uint32_t i) {
        glm::vec2 t = i < m.texcoords.size() ? m.texcoords[i] : glm::vec2(0);
        return std::isfinite(t.x) && std::isfinite(t.y) ? t : glm::vec2(0);
    };
    std::vector<glm::vec3> along(count, glm::vec3(0)), across(count, glm::vec3(0));
    for (std::size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        std::uint32_t i0 = m.indices[t], i1 = m.indices[t + 1], i2 = m.indices[t + 2];
        glm::vec3 e1 = m.positions[i1] - m.positions[i0], e2 = m.positions[i2] - m.positions[i0];
        glm::vec2 d1 = uv(i1) - uv(i0), d2 = uv(i2) - uv(i0);
        // Twice the signed area of the triangle in texture space. For coordinates (0,0), (1,0),
        // (0,1) it is 1, and the directions of u and v are simply e1 and e2; mirrored to (0,0),
        // (-1,0), (0,1) it is -1 and u runs along -e1.
        float r = d1.x * d2.y - d2.x * d1.y;
        // A triangle without area in the texture has no direction to offer and would divide by
        // zero. Written as a negated comparison so that NaN is skipped too.
        if (!(std::abs(r) > 1e-12f)) continue;
        glm::vec3 s = (e1 * d2.y - e2 * d1.y) / r, b = (e2 * d1.x - e1 * d2.x) / r;
        if (!std::isfinite(glm::dot(s, s)) || !std::isfinite(glm::dot(b, b))) continue;
        // Triangles that meet in a vertex add up there, so the tangent comes out as a blend of its
        // neighbours.
        for (std::uint32_t i : {i0, i1, i2}) {
            along[i] += s;
            across[i] += b;
        }
    }
    std::vector<glm::vec3> normals = unitNormals(m);
    std::vector<glm::vec4> tangents(count);
    for (std::size_t k = 0; k < count; ++k) {
        const glm::vec3& n = normals[k];
        // Takes away the part along the normal, leaving a tangent that lies in the surface as the
        // format expects.
        glm::vec3 t = along[k] - n * glm::dot(n, along[k]);
        float length = glm::length(t);
        // The sum can vanish where no triangle contributed or mirrored neighbours cancel out. The
        // substitute is the cross product with the x axis, or with the y axis when the normal
        // itself lies close to x and the product would shrink towards zero.
        if (std::isfinite(length) && length > 1e-6f)
            t /= length;
        else // no texture direction here: any direction across the normal
            t = glm::normalize(glm::cross(n, std::abs(n.x) < 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0)));
        // The fourth component tells a viewer which way to build the bitangent: -1 where the
        // texture is mirrored, so that cross(n, t) points against the gathered v direction.
        tangents[k] = glm::vec4(t, glm::dot(glm::cross(n, t), across[k]) < 0 ? -1.0f : 1.0f);
    }
    a.tangent =
        accessor(view(tangents.data(), count * 16, arrayBuffer), floatComponent, count, TINYGLTF_TYPE_VEC4);
    m_meshBytes += count * 16;
    return a.tangent;
}

int Writer::sampler(const Sampling& s) {
    // Each wrap mode other than Repeat ends as clamp to edge.
    auto wrap = [](Wrap w) {
        return w == Wrap::Repeat ? TINYGLTF_TEXTURE_WRAP_REPEAT : TINYGLTF_TEXTURE_WRAP_CLAMP_TO_EDGE;
    };
    int mag =
        s.magnification == Filter::Nearest ? TINYGLTF_TEXTURE_FILTER_NEAREST : TINYGLTF_TEXTURE_FILTER_LINEAR;
    bool nearest = s.minification == Filter::Nearest;
    // glTF packs the filter within a level and the one between levels into a single value: linear
    // with nearest mip gives LINEAR_MIPMAP_NEAREST, and without mipmaps the plain filter remains.
    int min = s.mip == Filter::None
                  ? (nearest ? TINYGLTF_TEXTURE_FILTER_NEAREST : TINYGLTF_TEXTURE_FILTER_LINEAR)
              : s.mip == Filter::Nearest ? (nearest ? TINYGLTF_TEXTURE_FILTER_NEAREST_MIPMAP_NEAREST
                                                    : TINYGLTF_TEXTURE_FILTER_LINEAR_MIPMAP_NEAREST)
                                         : (nearest ? TINYGLTF_TEXTURE_FILTER_NEAREST_MIPMAP_LINEAR
                                                    : TINYGLTF_TEXTURE_FILTER_LINEAR_MIPMAP_LINEAR);
    // Built from the translated values, so that settings which mean the same in the file share one
    // sampler.
    auto key = std::make_tuple(wrap(s.wrapS), wrap(s.wrapT), mag, min);
    auto [it, fresh] = m_samplers.try_emplace(key, int(m_model.samplers.size()));
    if (fresh) {
        tinygltf::Sampler out;
        out.wrapS = std::get<0>(key);
        out.wrapT = std::get<1>(key);
        out.magFilter = mag;
        out.minFilter = min;
        m_model.samplers.push_back(std::move(out));
    }
    return it->second;
}

// PNG without alpha (our textures are opaque) at zlib's fastest level: a third of the time of
// the default for a sixth more bytes.
QByteArray encodePNG(const Image& source, bool metalRoughness) {
    // The QImage only borrows the pixels, so the source has to outlive it; the conversion below
    // makes a copy, which may then be changed freely.
    QImage picture(source.rgba8.data(), source.width, source.height, source.width * 4,
                   QImage::Format_RGBA8888);
    QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
    if (metalRoughness) {
        for (int y = 0; y < rgb.height(); ++y) {
            uchar* row = rgb.scanLine(y);
            for (int x = 0; x < rgb.width(); ++x) {
                // Our roughness is read from the red channel. Red itself stays as it is, since the
                // format ignores it in this map.
                row[3 * x + 1] = row[3 * x];
                row[3 * x + 2] = 255;
            }
        }
    }
    QByteArray png;
    QBuffer device(&png);
    device.open(QIODevice::WriteOnly);
    if (!rgb.save(&device, "PNG", 80)) return {};
    return png;
}

// The PNG of an image, encoded once for as long as the image lives: the textures are made once
// per process and never change, and encoding them is most of a studio export's time. Encoded
// beside the rest of the conversion.
std::shared_future<QByteArray> encodedPNG(const ImagePtr& source, bool metalRoughness) {
    struct Entry {
        std::weak_ptr<const Image> image;
        std::shared_future<QByteArray> png;
    };
    static std::mutex mutex;
    static std::map<std::pair<const Image*, bool>, Entry> cache;
    std::lock_guard lock(mutex);
    // Forgets images that are gone. An entry expires only after its job has let go of the image,
    // so dropping the future here does not wait for a long encoding.
    std::erase_if(cache, [](const auto& e) { return e.second.image.expired(); });
    auto key = std::make_pair(source.get(), metalRoughness);
    auto found = cache.find(key);
    // A new image may lie at the address of a dead one; comparing the locked pointer with the
    // source makes sure that it is the same object.
    if (found != cache.end() && found->second.image.lock() == source) return found->second.png;
    // The job holds its own share of the image, so the pixels remain valid even if the scene is
    // torn down before the encoding starts.
    std::shared_future<QByteArray> png =
        std::async(std::launch::async, [image = ImagePtr(source), metalRoughness]() mutable {
            QByteArray bytes = encodePNG(*image, metalRoughness);
            image.reset(); // the cache must not keep the image alive
            return bytes;
        }).share();
    cache[key] = Entry{source, png};
    return png;
}

// An image for the file, once per image; encoded when the file is finished. A roughness map
// becomes the format's metallic-roughness map: roughness in green, blue at full so that the
// factor gives the metal.
int Writer::image(const ImagePtr& source, bool metalRoughness) {
    // Refused images are remembered with -1 as well, so they are not examined again.
    auto found = m_images.find({source.get(), metalRoughness});
    if (found != m_images.end()) return found->second.second;
    int index = -1;
    // Only 8-bit images whose pixel buffer matches their dimensions are taken, as encodePNG()
    // reads width × height × 4 bytes without checking.
    if (!source->hdr && source->width > 0 && source->height > 0 &&
        source->rgba8.size() == std::size_t(source->width) * std::size_t(source->height) * 4) {
        index = int(m_model.images.size());
        m_model.images.emplace_back().mimeType = "image/png";
        // Must stay paired with the line that adds the model image: encodeImages() matches both
        // lists by position.
        m_pending.push_back(encodedPNG(source, metalRoughness));
    }
    m_images.emplace(std::make_pair(source.get(), metalRoughness), std::make_pair(source, index));
    return index;
}

void Writer::encodeImages() {
    for (std::size_t i = 0; i < m_pending.size(); ++i) {
        // Blocks until this image is encoded. Fetching in list order keeps the file's layout
        // independent of which job finishes first.
        QByteArray png = m_pending[i].get();
        if (png.isEmpty())
            throw core::PlanError(core::translate(
                "GltfExport", "Eine Textur konnte nicht in das 3-D-Modell geschrieben werden."));
        m_model.images[i].bufferView = view(png.constData(), std::size_t(png.size()), 0);
        m_imageBytes += std::size_t(png.size());
    }
    m_pending.clear();
}

std::optional<tinygltf::TextureInfo> Writer::texture(const MaterialProperty& p, bool metalRoughness) {
    ImagePtr source = p.image();
    if (!source) return std::nullopt;
    int imageIndex = image(source, metalRoughness);
    if (imageIndex < 0) return std::nullopt;
    int samplerIndex = sampler(p.sampling);
    // A texture is a pair of image and sampler. The scale is not part of it but goes into the
    // returned reference, so one texture serves materials that tile it differently.
    auto [it, fresh] = m_textures.try_emplace({imageIndex, samplerIndex}, int(m_model.textures.size()));
    if (fresh) {
        tinygltf::Texture t;
        t.source = imageIndex;
        t.sampler = samplerIndex;
        m_model.textures.push_back(std::move(t));
    }
    tinygltf::TextureInfo info;
    info.index = it->second;
    if (p.scale.x != 1 || p.scale.y != 1) {
        tinygltf::Value::Object transform;
        transform["scale"] = tinygltf::Value(tinygltf::Value::Array{tinygltf::Value(shortest(p.scale.x)),
                                                                    tinygltf::Value(shortest(p.scale.y))});
        info.extensions["KHR_texture_transform"] = tinygltf::Value(std::move(transform));
        use("KHR_texture_transform");
    }
    return info;
}

int Writer::material(const MaterialData& m) {
    // Every object has materials of its own; equal ones become one glTF material.
    MaterialKey key{int(m.lightingModel),    propertyKey(m.diffuse),   propertyKey(m.multiply),
                    propertyKey(m.normal),   propertyKey(m.roughness), propertyKey(m.metalness),
                    propertyKey(m.emission), m.transparency,           m.doubleSided};
    // The index is reserved before the material exists; it is right because nothing between here
    // and the push_back below adds another material.
    auto [it, fresh] = m_materials.try_emplace(std::move(key), int(m_model.materials.size()));
    if (!fresh) return it->second;

    tinygltf::Material out;
    tinygltf::PbrMetallicRoughness& pbr = out.pbrMetallicRoughness;
    // White leaves a texture untinted when the diffuse property holds an image instead of a
    // colour.
    Color base = Color::white();
    if (const Color* c = m.diffuse.color()) base = *c;
    std::vector<double> factor = linearRGB(base);
    if (const Color* tint = m.multiply.color()) {
        std::vector<double> t = linearRGB(*tint);
        // The tint is multiplied in linear light, where the factors apply: sRGB 0.5 is about 0.214
        // there, so 0.5 tinted with 0.5 gives about 0.046.
        for (int k = 0; k < 3; ++k)
            factor[std::size_t(k)] *= t[std::size_t(k)];
    }
    // Despite its name, transparency 1 means opaque: a colour alpha of 0.8 with transparency 0.5
    // gives 0.4 and turns on blending below.
    double alpha = std::clamp(base.a * (std::isfinite(m.transparency) ? m.transparency : 1.0), 0.0, 1.0);
    pbr.baseColorFactor = {factor[0], factor[1], factor[2], alpha};
    if (auto info = texture(m.diffuse, false)) {
        pbr.baseColorTexture = *info;
        pbr.baseColorTexture.texCoord = 0;
    }
    const double* metal = m.metalness.number();
    pbr.metallicFactor = std::clamp(metal && std::isfinite(*metal) ? *metal : 0.0, 0.0, 1.0);
    const double* rough = m.roughness.number();
    // The factor multiplies the map. A roughness given as an image has no number and therefore
    // gets 1, which passes the map on unchanged.
    pbr.roughnessFactor = std::clamp(rough && std::isfinite(*rough) ? *rough : 1.0, 0.0, 1.0);
    if (auto info = texture(m.roughness, true)) pbr.metallicRoughnessTexture = *info;
    if (auto info = texture(m.normal, false)) {
        // The normal map has a reference type of its own in tinygltf, so the fields are copied
        // singly; the extensions carry the texture scale and must come along.
        out.normalTexture.index = info->index;
        out.normalTexture.extensions = info->extensions;
        out.normalTexture.scale = std::isfinite(m.normal.intensity) ? m.normal.intensity : 1;
    }
    if (const Color* e = m.emission.color(); e && (e->r > 0 || e->g > 0 || e->b > 0)) {
        std::vector<double> glow = linearRGB(*e);
        // Emissive factors may not exceed 1 in the core format, so stronger glow is cut off at
        // full.
        double strength =
            std::clamp(std::isfinite(m.emission.intensity) ? m.emission.intensity : 1.0, 0.0, 1.0);
        out.emissiveFactor = {glow[0] * strength, glow[1] * strength, glow[2] * strength};
    }
    if (m.lightingModel == LightingModel::Constant) {
        out.extensions["KHR_materials_unlit"] = tinygltf::Value(tinygltf::Value::Object{});
        use("KHR_materials_unlit");
    }
    if (alpha < 1) out.alphaMode = "BLEND";
    out.doubleSided = m.doubleSided;
    m_model.materials.push_back(std::move(out));
    return it->second;
}

// Joins parts into one file mesh with a primitive for each drawable one; -1 when none is left.
// Each part has to bring a material, as it is read without a check. Parts in another order count
// as another mesh.
int Writer::mesh(const std::vector<std::pair<MeshPtr, MaterialPtr>>& parts) {
    std::vector<std::pair<const MeshData*, int>> key;
    for (const auto& [meshData, mat] : parts) {
        if (!accessors(meshData).drawable) continue;
        // Asked for only after the geometry has passed, so that a refused part does not leave an
        // unused material in the file.
        key.emplace_back(meshData.get(), material(mat->data()));
    }
    if (key.empty()) return -1;
    auto [it, fresh] = m_meshes.try_emplace(key, int(m_model.meshes.size()));
    if (!fresh) return it->second;
    tinygltf::Mesh out;
    for (const auto& [meshData, materialIndex] : key) {
        Accessors& a = m_accessors.at(meshData);
        tinygltf::Primitive p;
        p.mode =
            meshData->primitive == MeshData::Primitive::Lines ? TINYGLTF_MODE_LINE : TINYGLTF_MODE_TRIANGLES;
        p.indices = a.indices;
        p.material = materialIndex;
        p.attributes["POSITION"] = a.position;
        if (a.normal >= 0) p.attributes["NORMAL"] = a.normal;
        // This reference stays valid through the calls below, because they add accessors and views
        // but no materials.
        const tinygltf::Material& mat = m_model.materials[std::size_t(materialIndex)];
        if (mat.pbrMetallicRoughness.baseColorTexture.index >= 0 ||
            mat.pbrMetallicRoughness.metallicRoughnessTexture.index >= 0 || mat.normalTexture.index >= 0)
            p.attributes["TEXCOORD_0"] = texcoords(a);
        if (mat.normalTexture.index >= 0 && a.normal >= 0) p.attributes["TANGENT"] = tangents(a);
        out.primitives.push_back(std::move(p));
    }
    m_model.meshes.push_back(std::move(out));
    return it->second;
}

// A node and what is below it. Bare nodes that only place one child are folded into it, and parts
// that sit exactly on their parent become primitives of the parent's mesh, so that an object is
// one node on one shared mesh. None when nothing drawable is below.
int Writer::node(const Node& sceneNode, Pose pose, std::string name) {
    const Node* n = &sceneNode;
    // Folding stops at a scale other than 1, because then() would lose it. Example: a bare
    // container at (2, 0, 3) with a single unturned child at (0, 1, 0) becomes one node at (2, 1,
    // 3), under the name given for the container.
    while (!n->geometry() && n->children().size() == 1 && pose.s == glm::vec3(1)) {
        const Node& child = *n->children().front();
        if (child.hidden()) return -1;
        pose = then(pose, poseOf(child));
        n = &child;
    }
    std::vector<std::pair<MeshPtr, MaterialPtr>> parts;
    if (n->geometry() && n->geometry()->mesh())
        parts.emplace_back(n->geometry()->mesh(), n->geometry()->material());
    std::vector<int> children;
    for (const NodePtr& child : n->children()) {
        if (child->hidden()) continue;
        // Only childless parts are merged; one with children still needs a node for them to hang
        // from.
        if (child->geometry() && child->geometry()->mesh() && child->children().empty() &&
            isIdentity(*child)) {
            parts.emplace_back(child->geometry()->mesh(), child->geometry()->material());
            continue;
        }
        // Parts of a model (a truss's chords, a moving head's yoke) carry our internal names; in
        // another program only the object's name means something.
        int index = node(*child, poseOf(*child), {});
        if (index >= 0) children.push_back(index);
    }
    int meshIndex = parts.empty() ? -1 : mesh(parts);
    if (meshIndex < 0 && children.empty()) return -1;
    tinygltf::Node out;
    out.name = std::move(name);
    place(out, pose);
    out.mesh = meshIndex;
    out.children = std::move(children);
    // Children were added in the recursion above, so their indices are known and lower than this
    // one.
    m_model.nodes.push_back(std::move(out));
    return int(m_model.nodes.size() - 1);
}

// The fixtures' light emitters as the view's ambient mood makes them: the first of the shown
// fixtures in room order, in candela from their lumens.
void Writer::lights(const core::PlanRoom& room, tinygltf::Node& roomNode) {
    // The whole room is passed to the emitters, not just the fixture, as their placement is worked
    // out together with the other items.
    const std::vector<core::PlanObject>& items = room.items();
    int count = 0;
    for (const core::PlanObject& object : items) {
        if (count == NativeLighting::maxFixtureLights) break;
        if (!object.isLight() || !NativeLighting::visible(object, room)) continue;
        for (const core::FixtureEmitter& e : core::FixtureLighting::emitters(object, items)) {
            // One fixture can have several emitters, so the limit is checked here too and may cut
            // a fixture short.
            if (count == NativeLighting::maxFixtureLights) break;
            glm::vec3 position(e.position.x, e.position.y, e.position.z);
            glm::vec3 direction(e.direction.x, e.direction.y, e.direction.z);
            // Leaves out emitters that give no light or have no usable place or direction. The
            // direction should have unit length; the negated test also drops a zero or NaN one
            // before it is normalised.
            if (!std::isfinite(glm::dot(position, position)) || !std::isfinite(e.lumens) || e.lumens <= 0 ||
                !(glm::length(direction) > 0.5f))
                continue;
            tinygltf::Light light;
            light.name = objectName(object);
            light.color = linearRGB(Color::hex(e.color));
            // From the full opening angle in degrees to half of it in radians. The limits keep the
            // half angle between 0.5° and 89.5°: above zero, so that the division below is
            // defined, and under the right angle the format allows at most.
            double half = std::clamp(e.angle, 1.0, 179.0) / 2 * std::numbers::pi / 180;
            if (e.spotlight) {
                light.type = "spot";
                light.spot.outerConeAngle = half;
                // The light begins to fade at this share of the cone: a 20° beam is even up to 7°
                // of its 10° half angle, a 60° one only up to 9° of 30°.
                light.spot.innerConeAngle = half * (e.angle < 30 ? 0.7 : 0.3);
                // Candela are lumens per solid angle, here that of the cone: 1000 lm in a 60° beam
                // give about 1188 cd. A point light spreads them over the full sphere instead,
                // about 80 cd.
                light.intensity = e.lumens / (2 * std::numbers::pi * (1 - std::cos(half)));
            } else {
                light.type = "point";
                light.intensity = e.lumens / (4 * std::numbers::pi);
            }
            // Without a range the format treats the light as reaching without limit; zero or less
            // would be invalid.
            if (std::isfinite(e.range) && e.range > 0) light.range = e.range;
            m_model.lights.push_back(std::move(light));

            // Lights shine along their node's −z, as ours do.
            Node aim;
            // A throwaway node, used only to work out the rotation that turns -z into the beam's
            // direction.
            aim.orient({0, 0, -1}, glm::normalize(direction));
            tinygltf::Node out;
            out.name = objectName(object) + " · Licht";
            place(out, {position, aim.orientation(), glm::vec3(1)});
            tinygltf::Value::Object ref;
            ref["light"] = tinygltf::Value(int(m_model.lights.size() - 1));
            out.extensions["KHR_lights_punctual"] = tinygltf::Value(std::move(ref));
            m_model.nodes.push_back(std::move(out));
            // Light nodes hang below the room's node, so emitter positions stay in room
            // coordinates and move along when the room is placed in a building.
            roomNode.children.push_back(int(m_model.nodes.size() - 1));
            ++count;
        }
    }
}

int Writer::room(const core::PlanRoom& room, const Pose& pose, const Node& roomNode) {
    std::unordered_map<std::string_view, const core::PlanObject*> byID;
    // If two objects share an id, the first one gives the name. The map must not outlive the room,
    // whose objects it points to.
    for (const core::PlanObject& object : room.items())
        byID.emplace(object.raw().textView("id", ""), &object);

    // Nodes are large records; a room of many objects should not move them around while growing.
    m_model.nodes.reserve(m_model.nodes.size() + room.items().size() + roomNode.children().size() + 64);
    tinygltf::Node out;
    out.name = room.name();
    place(out, pose);
    for (const NodePtr& child : roomNode.children()) {
        if (child->hidden()) continue;
        const std::string& name = child->name();
        if (name.starts_with("floor:")) {
            if (int index = node(*child, poseOf(*child), "Boden"); index >= 0) out.children.push_back(index);
        } else if (name == "wall") {
            if (int index = node(*child, poseOf(*child), "Wand"); index >= 0) out.children.push_back(index);
        } else if (name.starts_with("objects:")) {
            for (const NodePtr& container : child->children()) {
                if (container->hidden()) continue;
                // The prefix is cut off by length without being compared, so the nodes below an
                // "objects:" group have to be named "object:" followed by the id.
                std::string_view id = std::string_view(container->name()).substr(std::strlen("object:"));
                auto object = byID.find(id);
                std::string objectLabel =
                    object == byID.end() ? container->name() : objectName(*object->second);
                // A container with nothing drawable below gives -1 and does not appear; it would
                // be an empty node otherwise.
                if (int index = node(*container, poseOf(*container), std::move(objectLabel)); index >= 0)
                    out.children.push_back(index);
            }
        }
        // Grid, underlays, overlays and labels help planning; they are not part of the model.
    }
    lights(room, out);
    m_model.nodes.push_back(std::move(out));
    return int(m_model.nodes.size() - 1);
}

std::string Writer::finish(const std::vector<int>& roots, GltfExportStats* stats) {
    tinygltf::Scene scene;
    scene.nodes = roots;
    m_model.scenes.push_back(std::move(scene));
    m_model.defaultScene = 0;
    // Has to come before the padding, as the images are the last data to enter the buffer.
    encodeImages();
    // Rounds up to a multiple of four, the alignment of the binary chunk: 5 bytes become 8, and 8
    // stay 8.
    m_model.buffers[0].data.resize((m_model.buffers[0].data.size() + 3) / 4 * 4);
    // The format does not allow a buffer of zero length, as a scene without geometry and images
    // would have.
    if (m_model.buffers[0].data.empty()) m_model.buffers.clear();
    if (stats) {
        stats->nodes = m_model.nodes.size();
        stats->meshes = m_model.meshes.size();
        stats->materials = m_model.materials.size();
        stats->images = m_model.images.size();
        stats->lights = m_model.lights.size();
        stats->meshBytes = m_meshBytes;
        stats->imageBytes = m_imageBytes;
        auto bytesOf = [this](int accessor) {
            return m_model.bufferViews[std::size_t(m_model.accessors[std::size_t(accessor)].bufferView)]
                .byteLength;
        };
        std::vector<std::size_t> meshSizes;
        for (const tinygltf::Mesh& mesh : m_model.meshes) {
            std::size_t size = 0;
            for (const tinygltf::Primitive& p : mesh.primitives) {
                size += bytesOf(p.indices);
                for (const auto& [name, accessor] : p.attributes)
                    size += bytesOf(accessor);
            }
            meshSizes.push_back(size);
        }
        // What the geometry would take if each node had its own copy: a mesh of 1000 bytes placed
        // by three nodes counts 3000 here but only 1000 in meshBytes. The difference shows what
        // sharing saves.
        stats->meshBytesAsCopies = 0;
        for (const tinygltf::Node& node : m_model.nodes)
            if (node.mesh >= 0) stats->meshBytesAsCopies += meshSizes[std::size_t(node.mesh)];
    }
    std::ostringstream out;
    tinygltf::TinyGLTF writer;
    // The two flags ask for JSON without indentation and for the binary container.
    if (!writer.WriteGltfSceneToStream(&m_model, out, false, true))
        throw core::PlanError(
            core::translate("GltfExport", "Das 3-D-Modell konnte nicht geschrieben werden."));
    return std::move(out).str();
}

} // namespace

std::vector<core::PlanRoom> GltfExport::rooms(const core::Project& project, const GltfScope& scope) {
    const std::vector<core::PlanRoom>& all = project.rooms();
    if (all.empty()) throw core::PlanError(core::translate("GltfExport", "Das Projekt hat keinen Raum."));
    std::vector<core::PlanRoom> chosen;
    switch (scope.kind) {
    case GltfScope::Kind::Room: {
        // No id means the room the user is working in.
        std::string id = scope.roomID.empty() ? project.activeRoom().id() : scope.roomID;
        for (const core::PlanRoom& room : all)
            if (room.id() == id) chosen.push_back(room);
        if (chosen.empty())
            throw core::PlanError(core::withArgs(
                core::translate("GltfExport", "Der Raum „%1“ ist nicht im Projekt."), {scope.roomID}));
        break;
    }
    case GltfScope::Kind::Floor:
        for (const core::PlanRoom& room : all)
            if (room.floorIndex() == scope.floor) chosen.push_back(room);
        if (chosen.empty())
            throw core::PlanError(
                core::withArgs(core::translate("GltfExport", "Im Geschoss %1 liegt kein Raum."),
                               {std::to_string(scope.floor)}));
        break;
    case GltfScope::Kind::Site:
        chosen = all;
        break;
    }
    return chosen;
}

std::string GltfExport::glb(const core::Project& project, const GltfExportOptions& options,
                            GltfExportStats* stats) {
    // Throws when the scope matches no room, so no file without rooms is begun.
    std::vector<core::PlanRoom> chosen = rooms(project, options.scope);
    // One room exports as the view shows it, at the origin; several as the building view places them.
    const bool placed = options.scope.kind != GltfScope::Kind::Room;
    Writer writer;
    std::vector<int> roots;
    for (const core::PlanRoom& room : chosen) {
        // The perspective view of this room: floor, walls and objects, without grid or labels.
        SceneInputs inputs;
        // The scene is built for the active room, so a copy of the project is switched to this
        // one; the caller's project keeps its own choice.
        inputs.project = project;
        inputs.project.setActiveRoomID(room.id());
        inputs.viewMode = core::ViewMode::Perspective;
        inputs.showGrid = false;
        inputs.showWalls = true;
        inputs.quality = options.quality;
        inputs.haze = false;
        // A new coordinator per room, so nothing of the previous scene can slip in. The room node
        // belongs to it and is used only within this pass of the loop; what the writer needs for
        // longer it shares itself.
        SceneCoordinator coordinator;
        ViewportState view;
        coordinator.update(inputs, view);
        const Node* roomNode = coordinator.roomRoot()->find("room:" + room.id());
        if (!roomNode) continue;
        Pose pose;
        if (placed) {
            // Broken plan values become 0, so that one bad number does not make the placement of
            // the whole room unusable.
            auto finiteOr = [](double v) { return std::isfinite(v) ? float(v) : 0.0f; };
            core::Point2 p = room.position();
            pose.t = {finiteOr(p.x), finiteOr(project.floorElevation(room)), finiteOr(p.z)};
            pose.r = glm::angleAxis(finiteOr(room.rotation() * std::numbers::pi / 180), glm::vec3(0, 1, 0));
        }
        roots.push_back(writer.room(room, pose, *roomNode));
    }
    return writer.finish(roots, stats);
}

} // namespace kovela::scene
