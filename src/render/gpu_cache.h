#pragma once

#include "scene/scene_graph.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <tuple>
#include <unordered_map>
#include <vector>

class QOpenGLTexture;
class QOpenGLFunctions_3_3_Core;
class QOpenGLShaderProgram;

namespace kovela::render {

struct RenderStats;
struct DrawBatch;

// Vertex data of one mesh on the GPU.
struct GpuMesh {
    unsigned vao = 0;
    unsigned vertexBuffer = 0;
    unsigned indexBuffer = 0;
    int indexCount = 0;
    bool lines = false;
    std::weak_ptr<const scene::MeshData> source;
    std::uint64_t lastUsed = 0;
};

// The texture channels of a material, in the order of their samplers in the surface program.
enum TextureChannel {
    DiffuseMap,
    MultiplyMap,
    NormalMap,
    RoughnessMap,
    MetalnessMap,
    EmissionMap,
    MaskMap,
    ChannelCount
};

// A material resolved for drawing: linear colours, the maps it samples and how.
struct GpuMaterial {
    std::weak_ptr<const scene::Material> source;
    std::uint64_t revision = 0;
    scene::LightingModel lightingModel = scene::LightingModel::Blinn;
    glm::vec4 diffuse{1}; // linear rgb, alpha
    glm::vec3 multiply{1};
    glm::vec3 emission{0}; // linear, times its intensity
    float emissionIntensity = 1;
    float roughness = 0.5f;
    float metalness = 0;
    float normalIntensity = 1;
    float transparency = 1;
    unsigned textures[ChannelCount] = {};
    unsigned samplers[ChannelCount] = {};
    glm::vec2 scale[ChannelCount];
    // Bit c set: channel c is sampled from its texture.
    unsigned maps = 0;
    std::uint64_t lastUsed = 0;
};

// Fills the levels below the first of a mip-mapped texture from the first level's texels, given
// in linear light (`channels` floats a texel), each level the mean of 2 × 2 texels of the one
// above: 3 channels go up as RGB floats, 4 as RGBA bytes with the colour sRGB-encoded when `srgb`.
// Worked out here rather than by the driver: a software rasterizer compiles its mip-map program
// for each format on first use, a fifth of a second of a plan's first frame.
void uploadSmallerLevels(QOpenGLTexture& texture, std::vector<float> level, int width, int height,
                         int channels, bool srgb);

// The GPU copies of a draw list's instance records and poses.
struct InstanceBuffers {
    unsigned records = 0;
    unsigned poses = 0;
};

// Uniform locations of a program's instance-set frames (instance.glsl); -1 where it has none.
struct PoseLocations {
    int posed = -1, setWorld = -1, partFrame = -1, setWorldNormal = -1, partNormal = -1, setOpacity = -1;
};
PoseLocations poseLocations(QOpenGLShaderProgram* program);

// Points the bound vertex array's instance attributes at the batch's records (3–10) or poses (11),
// from `skip` instances past its first on, and sets the bound program's set frames to match.
void pointInstances(QOpenGLFunctions_3_3_Core* gl, const InstanceBuffers& buffers, const DrawBatch& batch,
                    const PoseLocations& at, std::size_t skip = 0);

// Everything uploaded once and kept while the scene still holds it: meshes by id, images by
// identity, materials by revision.
class GpuCache {
public:
    GpuCache(QOpenGLFunctions_3_3_Core* gl, RenderStats* stats, bool anisotropy);
    ~GpuCache();

    const GpuMesh& mesh(const scene::MeshPtr& mesh);
    const GpuMaterial& material(const scene::MaterialPtr& material);
    // The texture of an image; `srgb` for colour images, linear for data (normals, roughness).
    unsigned texture(const scene::ImagePtr& image, bool srgb);
    unsigned sampler(const scene::Sampling& sampling);

    // Drops entries whose data is gone, or that no frame used in a while.
    void collect(std::uint64_t frame);
    // Releases every GPU object; call with the context current.
    void clear();

    std::size_t meshCount() const { return m_meshes.size(); }
    std::size_t textureCount() const { return m_textures.size(); }
    std::size_t materialCount() const { return m_materials.size(); }
    void setFrame(std::uint64_t frame) { m_frame = frame; }

private:
    struct TextureKey {
        const scene::Image* image;
        bool srgb;
        auto operator<=>(const TextureKey&) const = default;
    };
    struct GpuTexture {
        std::unique_ptr<QOpenGLTexture> texture;
        std::weak_ptr<const scene::Image> source;
        std::uint64_t lastUsed = 0;
    };

    void resolve(GpuMaterial& out, const scene::MaterialData& data);

    QOpenGLFunctions_3_3_Core* m_gl;
    RenderStats* m_stats;
    bool m_anisotropy;
    std::uint64_t m_frame = 0;
    std::unordered_map<std::uint64_t, GpuMesh> m_meshes;
    std::unordered_map<const scene::Material*, GpuMaterial> m_materials;
    std::map<TextureKey, GpuTexture> m_textures;
    std::map<std::tuple<int, int, int, int, int, float>, unsigned> m_samplers;
};

} // namespace kovela::render
