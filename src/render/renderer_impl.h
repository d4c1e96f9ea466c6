#pragma once

// The renderer's state, shared by the files that draw a frame: renderer.cpp (the frame's
// outline), surface_programs.cpp and frame_accumulation.cpp.
#include "render/renderer.h"

#include "render/draw_list.h"
#include "render/environment_lighting.h"
#include "render/gpu_cache.h"
#include "render/light_setup.h"
#include "render/post_process.h"
#include "render/shader_library.h"
#include "render/shadow_maps.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <unordered_map>
#include <vector>

class QOpenGLContext;
class QOpenGLFunctions_3_3_Core;
class QOpenGLShaderProgram;

namespace kovela::render {

struct Renderer::Impl {
    // Feature bits of a surface program.
    enum : unsigned {
        Lit = 1u << 0,
        PhysicallyBased = 1u << 1,
        MapShift = 2, // seven map bits from here, in TextureChannel order
        Blend = 1u << 9,
        LinearOutput = 1u << 10,
        LocalLights = 1u << 11,
        SunShadow = 1u << 12,
        SpotShadows = 1u << 13,
        Environment = 1u << 14,
        VertexLit = 1u << 15,
        SoftShadows = 1u << 16,
        AreaLights = 1u << 17,
    };

    // Texture units beyond the material's seven.
    static constexpr int sunShadowUnit = 7;
    static constexpr int spotShadowUnit = 8;
    static constexpr int tileUnit = 9;
    static constexpr int irradianceUnit = 10;
    static constexpr int specularUnit = 11;

    // Jittered frames a still view gathers on screen before it stops asking for more.
    static constexpr int progressiveFrames = 8;

    // Uniform locations of a surface program, looked up once.
    struct SurfaceLocations {
        int viewProjection, cameraPosition, ambient, sunCount, sunDirection, sunRadiance;
        int sunShadowMap, sunShadowMatrix, sunShadowColor, sunShadowParams;
        int tileLights, tileSize, tileStride, spotShadowMaps, areaCount;
        int irradiance, specularEnvironment, environmentIntensity, specularLevels;
        int diffuse, multiply, emission, emissionIntensity, roughness, metalness, normalIntensity,
            transparency, scale;
        int maps[ChannelCount];
        PoseLocations poses;

        explicit SurfaceLocations(QOpenGLShaderProgram* p);
    };

    struct SurfaceProgram {
        QOpenGLShaderProgram* program = nullptr;
        std::unique_ptr<SurfaceLocations> locations;
        std::uint64_t pass = 0; // the pass whose frame uniforms it holds
    };

    // What the picture of the previous call showed, to know whether jittered frames may pile up.
    struct History {
        bool valid = false;
        glm::mat4 view{0};
        glm::mat4 projection{0};
        std::uint64_t content = 0;
        std::uint64_t sceneRevision = 0;
        int width = 0, height = 0, samples = 0;
        unsigned mask = 0;
        bool hdr = false;
        int frames = 0;
    };

    // How the drawn frames become the picture: exposure and bloom, blur widths in device pixels.
    struct Finish {
        float exposure = 1;
        float bloomIntensity = 0;
        float bloomThreshold = 0;
        float spread = 1;
    };

    QOpenGLContext* context = nullptr;
    QOpenGLFunctions_3_3_Core* gl = nullptr;
    ShaderLibrary shaders;
    RendererInfo info;
    RenderStats stats;
    std::unique_ptr<GpuCache> cache;
    std::unique_ptr<PostProcess> post;
    std::unique_ptr<ShadowMaps> shadows;
    std::unique_ptr<EnvironmentLighting> environment;
    DrawList list;
    int maxTextureSize = 4096;
    bool anisotropy = false;
    std::uint64_t frame = 0;
    std::uint64_t pass = 0;

    InstanceBuffers instanceBuffers;
    std::uint64_t uploadedContent = ~0ull;
    unsigned lightBuffer = 0;
    LightBlock uploadedLights{};
    bool lightsUploaded = false;
    unsigned tileTexture = 0;
    int tileWidth = 0, tileHeight = 0;
    std::vector<std::uint8_t> uploadedTiles;
    std::unordered_map<unsigned, SurfaceProgram> surfaces;
    History history;

    // The frame being drawn.
    const scene::Scene* scene = nullptr;
    bool floor = false;
    bool hdr = false;
    FrameLights lights;
    TileLights tiles;
    bool environmentOn = false;
    float environmentIntensity = 0;
    float exposure = 1;
    bool depthFirst = false;
    glm::mat4 view{1}, projection{1}, viewProjection{1};
    glm::vec3 cameraPosition{0};
    const GpuMaterial* boundMaterial = nullptr;
    QOpenGLShaderProgram* boundProgram = nullptr;
    const SurfaceLocations* boundLocations = nullptr; // of the surface program bindSurface bound last

    bool fail(const QString& message) {
        info.ready = false;
        info.error = message;
        // The shader library has written its own failures already.
        if (message != shaders.lastError())
            std::fprintf(stderr, "kovela render: %s\n", message.toLocal8Bit().constData());
        return false;
    }

    // surface_programs.cpp
    SurfaceProgram* surface(unsigned bits);
    void setFrameUniforms(SurfaceProgram& s);
    void uploadLights();
    // Chooses the batch's program, binds it with the frame's and the material's uniforms and
    // textures; false when the program is missing.
    bool bindSurface(const DrawBatch& batch, const GpuMesh& mesh);

    // frame_accumulation.cpp
    // Draws the scene once, or as jittered frames averaged into one picture, and presents it.
    bool drawFrames(const scene::Camera& camera, const RenderTarget& target, const RenderSettings& settings,
                    int samples, bool still, bool temporal, bool preview, const Finish& finish);
    glm::mat4 jittered(int frame, const RenderTarget& target) const;

    // renderer.cpp
    void uploadInstances();
    void drawScene(const scene::Camera& camera, const glm::mat4& jittered, const RenderSettings& settings);
    void drawBatch(const DrawBatch& batch, bool intoHaze = false);
    void drawBeam(const DrawBatch& batch, const GpuMesh& mesh, bool intoHaze);
    void applyState(const scene::MaterialData& d, bool blend);
    void release();
};

} // namespace kovela::render
