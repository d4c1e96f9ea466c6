// The frame: lights and shadow maps, opaque batches, occlusion, transparent nodes back to front,
// haze cones and overlays, then resolve, bloom and tone mapping, and the jittered average.
#include "renderer.h"

#include "beam_shader.h"
#include "draw_list.h"
#include "environment_lighting.h"
#include "frustum.h"
#include "gpu_cache.h"
#include "light_setup.h"
#include "post_process.h"
#include "shader_library.h"
#include "shadow_maps.h"

#include <QOpenGLContext>
#include <QOpenGLFunctions_3_3_Core>
#include <QOpenGLShaderProgram>
#include <QOpenGLVersionFunctionsFactory>

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <unordered_map>

namespace kovela {

namespace {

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

constexpr const char* mapDefines[ChannelCount] = {"DIFFUSE_MAP",   "MULTIPLY_MAP",  "NORMAL_MAP",
                                                  "ROUGHNESS_MAP", "METALNESS_MAP", "EMISSION_MAP",
                                                  "MASK_MAP"};
constexpr const char* mapUniforms[ChannelCount] = {"uDiffuseMap",   "uMultiplyMap",  "uNormalMap",
                                                   "uRoughnessMap", "uMetalnessMap", "uEmissionMap",
                                                   "uMaskMap"};

// Texture units beyond the material's seven.
constexpr int sunShadowUnit = 7;
constexpr int spotShadowUnit = 8;
constexpr int tileUnit = 9;
constexpr int irradianceUnit = 10;
constexpr int specularUnit = 11;

// Jittered frames a still view gathers on screen before it stops asking for more.
constexpr int progressiveFrames = 8;

// Sub-pixel offsets of a low-discrepancy sequence, in pixels around the centre.
float halton(int index, int base) {
    float f = 1, r = 0;
    for (int i = index; i > 0; i /= base) {
        f /= float(base);
        r += f * float(i % base);
    }
    return r;
}

glm::vec2 jitter(int frame) {
    if (frame == 0) return glm::vec2(0);
    return {halton(frame, 2) - 0.5f, halton(frame, 3) - 0.5f};
}

// Uniform locations of a surface program, looked up once.
struct SurfaceLocations {
    int viewProjection, cameraPosition, ambient, sunCount, sunDirection, sunRadiance;
    int sunShadowMap, sunShadowMatrix, sunShadowColor, sunShadowParams;
    int tileLights, tileSize, tileStride, spotShadowMaps, areaCount;
    int irradiance, specularEnvironment, environmentIntensity, specularLevels;
    int diffuse, multiply, emission, emissionIntensity, roughness, metalness, normalIntensity, transparency,
        scale;
    int maps[ChannelCount];

    explicit SurfaceLocations(QOpenGLShaderProgram* p) {
        auto at = [p](const char* name) { return p->uniformLocation(name); };
        viewProjection = at("uViewProjection");
        cameraPosition = at("uCameraPosition");
        ambient = at("uAmbient");
        sunCount = at("uSunCount");
        sunDirection = at("uSunDirection");
        sunRadiance = at("uSunRadiance");
        sunShadowMap = at("uSunShadowMap");
        sunShadowMatrix = at("uSunShadowMatrix");
        sunShadowColor = at("uSunShadowColor");
        sunShadowParams = at("uSunShadowParams");
        tileLights = at("uTileLights");
        tileSize = at("uTileSize");
        tileStride = at("uTileStride");
        areaCount = at("uAreaCount");
        spotShadowMaps = at("uSpotShadowMaps");
        irradiance = at("uIrradiance");
        specularEnvironment = at("uSpecularEnvironment");
        environmentIntensity = at("uEnvironmentIntensity");
        specularLevels = at("uSpecularLevels");
        diffuse = at("uDiffuse");
        multiply = at("uMultiply");
        emission = at("uEmission");
        emissionIntensity = at("uEmissionIntensity");
        roughness = at("uRoughness");
        metalness = at("uMetalness");
        normalIntensity = at("uNormalIntensity");
        transparency = at("uTransparency");
        scale = at("uScale");
        for (int c = 0; c < ChannelCount; ++c)
            maps[c] = at(mapUniforms[c]);
    }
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

} // namespace

struct Renderer::Impl {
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

    unsigned instanceBuffer = 0;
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
    const Scene* scene = nullptr;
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

    bool fail(const QString& message) {
        info.ready = false;
        info.error = message;
        // The shader library has written its own failures already.
        if (message != shaders.lastError())
            std::fprintf(stderr, "kovela render: %s\n", message.toLocal8Bit().constData());
        return false;
    }

    SurfaceProgram* surface(unsigned bits);
    void setFrameUniforms(SurfaceProgram& s);
    void uploadInstances();
    void uploadLights();
    void drawScene(const Camera& camera, const glm::mat4& jittered, const RenderSettings& settings);
    void drawBatch(const DrawBatch& batch, bool intoHaze = false);
    void drawBeam(const DrawBatch& batch, const GpuMesh& mesh, bool intoHaze);
    void applyState(const MaterialData& d, bool blend);
    void release();
};

Renderer::Renderer() : d(std::make_unique<Impl>()) {}

Renderer::~Renderer() {
    if (d->gl && QOpenGLContext::currentContext() == d->context) d->release();
}

void Renderer::setShaderFolder(const QString& folder) {
    d->shaders.setSourceFolder(folder);
}

bool Renderer::isReady() const {
    return d->info.ready;
}

const RendererInfo& Renderer::info() const {
    return d->info;
}

const RenderStats& Renderer::stats() const {
    return d->stats;
}

bool Renderer::initialize() {
    if (d->gl && QOpenGLContext::currentContext() == d->context) d->release();
    d->info = {};
    d->context = QOpenGLContext::currentContext();
    if (!d->context) return d->fail(noOpenGLMessage);
    QSurfaceFormat format = d->context->format();
    if (d->context->isOpenGLES() || format.version() < qMakePair(3, 3)) return d->fail(noOpenGLMessage);
    d->gl = QOpenGLVersionFunctionsFactory::get<QOpenGLFunctions_3_3_Core>(d->context);
    if (!d->gl || !d->gl->initializeOpenGLFunctions()) {
        d->gl = nullptr;
        return d->fail(noOpenGLMessage);
    }
    QOpenGLFunctions_3_3_Core* gl = d->gl;
    d->info.renderer = QString::fromLatin1(reinterpret_cast<const char*>(gl->glGetString(GL_RENDERER)));
    d->info.version = QString::fromLatin1(reinterpret_cast<const char*>(gl->glGetString(GL_VERSION)));
    GLint samples = 1, textureSize = 4096;
    gl->glGetIntegerv(GL_MAX_SAMPLES, &samples);
    gl->glGetIntegerv(GL_MAX_TEXTURE_SIZE, &textureSize);
    d->info.maxSamples = std::max(samples, 1);
    d->maxTextureSize = std::min(textureSize, 8192);
    // Mesa's software rasterizers sample anisotropically in a loop sized by each pixel's
    // footprint; on some footprints (a textured panel under one of the studio jitters) a single
    // frame ran for many minutes. They filter plain trilinear.
    const bool software = d->info.renderer.contains(QLatin1String("llvmpipe")) ||
                          d->info.renderer.contains(QLatin1String("softpipe"));
    d->anisotropy = !software && (d->context->hasExtension("GL_EXT_texture_filter_anisotropic") ||
                                  d->context->hasExtension("GL_ARB_texture_filter_anisotropic"));
    d->info.anisotropicFiltering = d->anisotropy;

    // Every program a plain frame needs, compiled now: a broken one is reported here, not later.
    d->shaders.clear();
    const std::pair<QString, QString> programs[] = {
        {"surface.vert", "surface.frag"},          {"shadow.vert", "shadow.frag"},
        {"fullscreen.vert", "composite.frag"},     {"fullscreen.vert", "accumulate.frag"},
        {"fullscreen.vert", "ssao.frag"},          {"fullscreen.vert", "ssao_apply.frag"},
        {"fullscreen.vert", "bloom_extract.frag"}, {"fullscreen.vert", "blur.frag"},
    };
    for (const auto& [vertex, fragment] : programs)
        if (!d->shaders.program(vertex, fragment)) return d->fail(d->shaders.lastError());
    if (!d->surface(Lit | LocalLights | SunShadow | SpotShadows) ||
        !d->surface(Lit | PhysicallyBased | Environment) ||
        !d->shaders.program("fullscreen.vert", "composite.frag", {"TONEMAP", "BLOOM"}))
        return d->fail(d->shaders.lastError());

    d->cache = std::make_unique<GpuCache>(gl, &d->stats, d->anisotropy);
    d->post = std::make_unique<PostProcess>(gl, &d->shaders);
    d->shadows = std::make_unique<ShadowMaps>(gl, &d->shaders);
    d->environment = std::make_unique<EnvironmentLighting>(gl, &d->shaders);
    gl->glGenBuffers(1, &d->instanceBuffer);
    gl->glGenBuffers(1, &d->lightBuffer);
    gl->glBindBuffer(GL_UNIFORM_BUFFER, d->lightBuffer);
    gl->glBufferData(GL_UNIFORM_BUFFER, sizeof(LightBlock), nullptr, GL_DYNAMIC_DRAW);
    gl->glBindBuffer(GL_UNIFORM_BUFFER, 0);
    gl->glGenTextures(1, &d->tileTexture);
    d->info.ready = true;
    return true;
}

void Renderer::releaseResources() {
    if (d->gl) d->release();
}

void Renderer::Impl::release() {
    if (cache) cache->clear();
    if (post) post->clear();
    if (shadows) shadows->clear();
    if (environment) environment->clear();
    if (instanceBuffer) gl->glDeleteBuffers(1, &instanceBuffer);
    if (lightBuffer) gl->glDeleteBuffers(1, &lightBuffer);
    if (tileTexture) gl->glDeleteTextures(1, &tileTexture);
    instanceBuffer = lightBuffer = tileTexture = 0;
    tileWidth = tileHeight = 0;
    uploadedTiles.clear();
    lightsUploaded = false;
    surfaces.clear();
    shaders.clear();
    cache.reset();
    post.reset();
    shadows.reset();
    environment.reset();
    list.reset();
    uploadedContent = ~0ull;
    history = {};
    info.ready = false;
}

SurfaceProgram* Renderer::Impl::surface(unsigned bits) {
    auto found = surfaces.find(bits);
    if (found != surfaces.end()) return found->second.program ? &found->second : nullptr;
    QStringList defines;
    if (bits & Lit) defines << "LIT" << ((bits & PhysicallyBased) ? "PBR" : "BLINN");
    if (bits & VertexLit) defines << "VERTEX_LIT";
    const unsigned positioned = PhysicallyBased | LocalLights | AreaLights | SunShadow | SpotShadows |
                                Environment | (1u << (MapShift + unsigned(NormalMap)));
    if ((bits & Lit) && (bits & positioned)) defines << "WORLD_POSITION";
    bool texcoords = false;
    for (int c = 0; c < ChannelCount; ++c)
        if (bits & (1u << (MapShift + c))) {
            defines << mapDefines[c];
            texcoords = true;
        }
    if (texcoords) defines << "TEXCOORDS";
    if (bits & Blend) defines << "BLEND";
    if (bits & LinearOutput) defines << "LINEAR_OUTPUT";
    if (bits & LocalLights) defines << "LOCAL_LIGHTS";
    if (bits & SunShadow) defines << "SUN_SHADOW";
    if (bits & SpotShadows) defines << "SPOT_SHADOWS";
    if (bits & Environment) defines << "ENVIRONMENT";
    if (bits & SoftShadows) defines << "SOFT_SHADOWS";
    if (bits & AreaLights) defines << "AREA_LIGHTS";
    SurfaceProgram& entry = surfaces[bits];
    entry.program = shaders.program("surface.vert", "surface.frag", defines);
    if (!entry.program) {
        info.error = shaders.lastError();
        return nullptr;
    }
    entry.locations = std::make_unique<SurfaceLocations>(entry.program);
    GLuint block = gl->glGetUniformBlockIndex(entry.program->programId(), "LocalLights");
    if (block != GL_INVALID_INDEX) gl->glUniformBlockBinding(entry.program->programId(), block, 0);
    return &entry;
}

void Renderer::Impl::setFrameUniforms(SurfaceProgram& s) {
    const SurfaceLocations& l = *s.locations;
    gl->glUniformMatrix4fv(l.viewProjection, 1, GL_FALSE, &viewProjection[0][0]);
    gl->glUniform3fv(l.cameraPosition, 1, &cameraPosition[0]);
    gl->glUniform3fv(l.ambient, 1, &lights.ambient[0]);
    gl->glUniform1i(l.sunCount, lights.sunCount);
    gl->glUniform3fv(l.sunDirection, maxSuns, &lights.sunDirection[0][0]);
    gl->glUniform3fv(l.sunRadiance, maxSuns, &lights.sunRadiance[0][0]);
    for (int c = 0; c < ChannelCount; ++c)
        gl->glUniform1i(l.maps[c], c);
    gl->glUniform1i(l.sunShadowMap, sunShadowUnit);
    gl->glUniformMatrix4fv(l.sunShadowMatrix, 1, GL_FALSE, &lights.sunShadowMatrix[0][0]);
    gl->glUniform4fv(l.sunShadowColor, 1, &lights.sunShadowColor[0]);
    gl->glUniform4fv(l.sunShadowParams, 1, &lights.sunShadowParams[0]);
    gl->glUniform1i(l.spotShadowMaps, spotShadowUnit);
    gl->glUniform1i(l.tileLights, tileUnit);
    gl->glUniform1i(l.tileSize, tiles.tileSize);
    gl->glUniform1i(l.tileStride, tiles.stride);
    gl->glUniform1i(l.areaCount, lights.areaCount);
    gl->glUniform1i(l.irradiance, irradianceUnit);
    gl->glUniform1i(l.specularEnvironment, specularUnit);
    gl->glUniform1f(l.environmentIntensity, environmentIntensity);
    gl->glUniform1f(l.specularLevels, float(EnvironmentLighting::specularLevels - 1));
    s.pass = pass;
}

void Renderer::Impl::uploadInstances() {
    if (list.instanceRevision() == uploadedContent) return;
    const auto& instances = list.instances();
    gl->glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    gl->glBufferData(
        GL_ARRAY_BUFFER,
        static_cast<GLsizeiptr>(std::max<std::size_t>(instances.size(), 1) * sizeof(InstanceRecord)),
        instances.empty() ? nullptr : instances.data(), GL_STATIC_DRAW);
    gl->glBindBuffer(GL_ARRAY_BUFFER, 0);
    uploadedContent = list.instanceRevision();
    ++stats.instanceUploads;
}

void Renderer::Impl::uploadLights() {
    if (!lightsUploaded || std::memcmp(&uploadedLights, &lights.block, sizeof(LightBlock)) != 0) {
        gl->glBindBuffer(GL_UNIFORM_BUFFER, lightBuffer);
        gl->glBufferSubData(GL_UNIFORM_BUFFER, 0, sizeof(LightBlock), &lights.block);
        gl->glBindBuffer(GL_UNIFORM_BUFFER, 0);
        uploadedLights = lights.block;
        lightsUploaded = true;
    }
    gl->glBindBufferBase(GL_UNIFORM_BUFFER, 0, lightBuffer);

    gl->glActiveTexture(GL_TEXTURE0 + tileUnit);
    gl->glBindTexture(GL_TEXTURE_2D, tileTexture);
    const int width = std::max(tiles.tilesX * tiles.stride, 1);
    const int height = std::max(tiles.tilesY, 1);
    if (tiles.data.empty()) tiles.data.assign(std::size_t(width) * height, 0);
    if (width != tileWidth || height != tileHeight) {
        gl->glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        gl->glTexImage2D(GL_TEXTURE_2D, 0, GL_R8UI, width, height, 0, GL_RED_INTEGER, GL_UNSIGNED_BYTE,
                         tiles.data.data());
        gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        gl->glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        tileWidth = width;
        tileHeight = height;
        uploadedTiles = tiles.data;
    } else if (tiles.data != uploadedTiles) {
        gl->glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        gl->glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, GL_RED_INTEGER, GL_UNSIGNED_BYTE,
                            tiles.data.data());
        gl->glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        uploadedTiles = tiles.data;
    }
    gl->glActiveTexture(GL_TEXTURE0);
}

void Renderer::Impl::applyState(const MaterialData& m, bool blend) {
    if (m.readsDepth)
        gl->glEnable(GL_DEPTH_TEST);
    else
        gl->glDisable(GL_DEPTH_TEST);
    gl->glDepthMask(m.writesDepth ? GL_TRUE : GL_FALSE);
    if (blend && m.blendMode != BlendMode::Replace) {
        gl->glEnable(GL_BLEND);
        // Every program writes premultiplied colour.
        if (m.blendMode == BlendMode::Add)
            gl->glBlendFunc(GL_ONE, GL_ONE);
        else
            gl->glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    } else {
        gl->glDisable(GL_BLEND);
    }
    if (m.doubleSided) {
        gl->glDisable(GL_CULL_FACE);
    } else {
        gl->glEnable(GL_CULL_FACE);
        gl->glCullFace(m.cullMode == CullMode::Front ? GL_FRONT : GL_BACK);
    }
}

void Renderer::Impl::drawBeam(const DrawBatch& batch, const GpuMesh& mesh, bool intoHaze) {
    QOpenGLShaderProgram* program = shaders.program("beam.vert", "beam.frag");
    if (!program) {
        info.error = shaders.lastError();
        return;
    }
    if (boundProgram != program) {
        program->bind();
        boundProgram = program;
        boundMaterial = nullptr;
    }
    const MaterialData& m = batch.material->data();
    gl->glUniformMatrix4fv(program->uniformLocation("uView"), 1, GL_FALSE, &view[0][0]);
    gl->glUniformMatrix4fv(program->uniformLocation("uProjection"), 1, GL_FALSE, &projection[0][0]);
    for (const auto& [name, value] : m.shaderParameters) {
        int location = program->uniformLocation(name.c_str());
        if (location < 0) continue;
        if (const float* f = std::get_if<float>(&value)) gl->glUniform1f(location, *f);
        if (const glm::vec3* v = std::get_if<glm::vec3>(&value)) gl->glUniform3fv(location, 1, &(*v)[0]);
    }
    applyState(m, true);
    if (hdr && !intoHaze && m.blendMode != BlendMode::Add && m.blendMode != BlendMode::Replace) {
        // As the haze layer does (see endHaze): display values scaled back by the exposure.
        gl->glBlendColor(1 / exposure, 1 / exposure, 1 / exposure, 1);
        gl->glBlendFunc(GL_CONSTANT_COLOR, GL_ONE_MINUS_SRC_ALPHA);
    }
    const int model = program->uniformLocation("uModel");
    gl->glBindVertexArray(mesh.vao);
    for (std::size_t i = 0; i < batch.instanceCount; ++i) {
        const InstanceRecord& instance = list.instances()[batch.firstInstance + i];
        gl->glUniformMatrix4fv(model, 1, GL_FALSE, &instance.model[0][0]);
        pointInstances(gl, instanceBuffer, batch.firstInstance + i);
        gl->glDrawElements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr);
        ++stats.drawCalls;
        ++stats.instances;
    }
}

void Renderer::Impl::drawBatch(const DrawBatch& batch, bool intoHaze) {
    const GpuMesh& mesh = cache->mesh(batch.mesh);
    const MaterialData& data = batch.material->data();
    if (!floor && data.shaderProgram == BeamShader::programName && !mesh.lines) {
        drawBeam(batch, mesh, intoHaze);
        return;
    }
    const GpuMaterial& material = cache->material(batch.material);

    unsigned bits = 0;
    const bool lit = !floor && !mesh.lines && material.lightingModel != LightingModel::Constant;
    const bool vertexLit = lit && material.lightingModel == LightingModel::Blinn && lights.localCount == 0 &&
                           !lights.sunShadow && !data.doubleSided && !(material.maps & (1u << NormalMap));
    if (vertexLit) {
        bits |= VertexLit;
    } else if (lit) {
        bits |= Lit;
        if (material.lightingModel == LightingModel::PhysicallyBased) bits |= PhysicallyBased;
        if (lights.localCount > lights.areaCount) bits |= LocalLights;
        if (lights.areaCount > 0) bits |= AreaLights;
        if (lights.sunShadow) bits |= SunShadow;
        if (lights.spotShadowCount > 0 && (bits & LocalLights)) bits |= SpotShadows;
        if (environmentOn && (bits & PhysicallyBased)) bits |= Environment;
        if (lights.softShadows && (bits & (SunShadow | SpotShadows))) bits |= SoftShadows;
    }
    unsigned maps = material.maps;
    if (!lit || vertexLit) maps &= (1u << DiffuseMap) | (1u << MultiplyMap) | (1u << EmissionMap);
    if (mesh.lines) maps &= ~(1u << EmissionMap);
    unsigned maskTexture = 0;
    if (batch.transparent && batch.mesh->mask) {
        maskTexture = cache->texture(batch.mesh->mask, false);
        if (maskTexture) maps |= 1u << MaskMap;
    }
    bits |= maps << MapShift;
    if (batch.transparent) bits |= Blend;
    if (hdr) bits |= LinearOutput;

    SurfaceProgram* s = surface(bits);
    if (!s) return;
    if (boundProgram != s->program) {
        s->program->bind();
        boundProgram = s->program;
        boundMaterial = nullptr;
    }
    if (s->pass != pass) setFrameUniforms(*s);
    if (boundMaterial != &material) {
        const SurfaceLocations& l = *s->locations;
        gl->glUniform4fv(l.diffuse, 1, &material.diffuse[0]);
        gl->glUniform3fv(l.multiply, 1, &material.multiply[0]);
        gl->glUniform3fv(l.emission, 1, &material.emission[0]);
        gl->glUniform1f(l.emissionIntensity, material.emissionIntensity);
        gl->glUniform1f(l.roughness, material.roughness);
        gl->glUniform1f(l.metalness, material.metalness);
        gl->glUniform1f(l.normalIntensity, material.normalIntensity);
        gl->glUniform1f(l.transparency, material.transparency);
        gl->glUniform2fv(l.scale, ChannelCount, &material.scale[0][0]);
        for (int c = 0; c < ChannelCount; ++c) {
            if (!(maps & (1u << c))) continue;
            gl->glActiveTexture(GL_TEXTURE0 + c);
            gl->glBindTexture(GL_TEXTURE_2D, c == MaskMap ? maskTexture : material.textures[c]);
            gl->glBindSampler(c, c == MaskMap ? cache->sampler({Wrap::Clamp, Wrap::Clamp, Filter::Linear,
                                                                Filter::Linear, Filter::Linear, 1})
                                              : material.samplers[c]);
        }
        gl->glActiveTexture(GL_TEXTURE0);
        boundMaterial = maskTexture ? nullptr : &material;
    }

    const GLenum mode = mesh.lines ? GL_LINES : GL_TRIANGLES;
    gl->glBindVertexArray(mesh.vao);
    pointInstances(gl, instanceBuffer, batch.firstInstance);
    const GLsizei count = static_cast<GLsizei>(batch.instanceCount);
    if (batch.transparent && data.transparencyMode == TransparencyMode::DualLayer && !mesh.lines) {
        // Back faces first, then front faces: the far side of a glass shows through the near one.
        applyState(data, true);
        gl->glEnable(GL_CULL_FACE);
        gl->glCullFace(GL_FRONT);
        gl->glDrawElementsInstanced(mode, mesh.indexCount, GL_UNSIGNED_INT, nullptr, count);
        gl->glCullFace(GL_BACK);
        gl->glDrawElementsInstanced(mode, mesh.indexCount, GL_UNSIGNED_INT, nullptr, count);
        stats.drawCalls += 2;
    } else {
        applyState(data, batch.transparent);
        gl->glDrawElementsInstanced(mode, mesh.indexCount, GL_UNSIGNED_INT, nullptr, count);
        ++stats.drawCalls;
    }
    stats.instances += count;
}

void Renderer::Impl::drawScene(const Camera& camera, const glm::mat4& jittered, const RenderSettings&) {
    ++pass;
    stats.drawCalls = 0;
    stats.instances = 0;
    boundMaterial = nullptr;
    boundProgram = nullptr;
    const glm::mat4 unjittered = projection;
    projection = jittered;
    viewProjection = projection * view;

    gl->glBindFramebuffer(GL_FRAMEBUFFER, post->sceneFramebuffer());
    gl->glViewport(0, 0, post->width(), post->height());
    gl->glDisable(GL_SCISSOR_TEST);
    gl->glDisable(GL_STENCIL_TEST);
    gl->glEnable(GL_DEPTH_TEST);
    gl->glDepthFunc(GL_LESS);
    gl->glDepthMask(GL_TRUE);
    gl->glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    const Color& bg = scene->background();
    // The floating-point picture starts empty: the background is laid under it as it is, not
    // exposed and tone-mapped like light.
    if (hdr)
        gl->glClearColor(0, 0, 0, 0);
    else
        gl->glClearColor(float(bg.r), float(bg.g), float(bg.b), 1);
    post->setBackground(glm::clamp(glm::vec3(bg.r, bg.g, bg.b), glm::vec3(0), glm::vec3(1)));
    gl->glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    if (!floor) {
        uploadLights();
        if (lights.sunShadow) {
            gl->glActiveTexture(GL_TEXTURE0 + sunShadowUnit);
            gl->glBindTexture(GL_TEXTURE_2D, shadows->sunTexture());
        }
        if (lights.spotShadowCount > 0) {
            gl->glActiveTexture(GL_TEXTURE0 + spotShadowUnit);
            gl->glBindTexture(GL_TEXTURE_2D_ARRAY, shadows->spotTexture());
        }
        if (environmentOn) {
            gl->glActiveTexture(GL_TEXTURE0 + irradianceUnit);
            gl->glBindTexture(GL_TEXTURE_2D, environment->irradiance());
            gl->glActiveTexture(GL_TEXTURE0 + specularUnit);
            gl->glBindTexture(GL_TEXTURE_2D, environment->specular());
        }
        gl->glActiveTexture(GL_TEXTURE0);
    }

    // Opaque batches as they come; the transparent ones of each rendering order far to near.
    const std::vector<DrawBatch>& batches = list.batches();
    Frustum frustum(unjittered * view);
    std::vector<const DrawBatch*> sequence;
    sequence.reserve(batches.size());
    std::vector<std::pair<float, const DrawBatch*>> run;
    for (std::size_t i = 0; i < batches.size(); ++i) {
        const DrawBatch& b = batches[i];
        if (!frustum.intersects(b.bounds)) continue;
        if (!b.transparent) {
            sequence.push_back(&b);
            continue;
        }
        run.clear();
        std::size_t j = i;
        for (; j < batches.size() && batches[j].transparent && batches[j].order == b.order; ++j) {
            if (!frustum.intersects(batches[j].bounds)) continue;
            float depth = (view * glm::vec4(batches[j].bounds.centre(), 1)).z;
            run.emplace_back(depth, &batches[j]);
        }
        std::stable_sort(run.begin(), run.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& [depth, batch] : run)
            sequence.push_back(batch);
        i = j - 1;
    }

    // Depth first on large pictures: shading then costs more than the triangles, and with the
    // depth known every pixel is shaded once.
    QOpenGLShaderProgram* depth = depthFirst ? shaders.program("shadow.vert", "shadow.frag") : nullptr;
    if (depth) {
        depth->bind();
        gl->glUniformMatrix4fv(depth->uniformLocation("uLightViewProjection"), 1, GL_FALSE,
                               &viewProjection[0][0]);
        gl->glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        gl->glDisable(GL_BLEND);
        for (const DrawBatch* b : sequence) {
            const MaterialData& m = b->material->data();
            if (b->transparent || !m.readsDepth || !m.writesDepth || b->order > 0) continue;
            const GpuMesh& mesh = cache->mesh(b->mesh);
            if (mesh.lines) continue;
            applyState(m, false);
            gl->glBindVertexArray(mesh.vao);
            pointInstances(gl, instanceBuffer, b->firstInstance);
            gl->glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr,
                                        static_cast<GLsizei>(b->instanceCount));
        }
        gl->glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        gl->glDepthFunc(GL_LEQUAL);
    }
    const bool occlusion = !floor && camera.ambientOcclusionIntensity > 0;
    bool occluded = !occlusion;
    auto applyOcclusion = [&] {
        post->ambientOcclusion(projection,
                               static_cast<float>(std::clamp(camera.ambientOcclusionIntensity, 0.0, 1.0)),
                               static_cast<float>(std::max(camera.ambientOcclusionRadius, 0.01)),
                               static_cast<float>(camera.ambientOcclusionBias));
        occluded = true;
        boundProgram = nullptr;
        boundMaterial = nullptr;
        gl->glBindFramebuffer(GL_FRAMEBUFFER, post->sceneFramebuffer());
        gl->glViewport(0, 0, post->width(), post->height());
    };
    bool haze = false;
    auto endHaze = [&] {
        // The layer holds the programs' display values: over linear light they are scaled back
        // by the exposure, so a cone looks as in the plain picture and the tone curve does not
        // turn its haze into a solid cone.
        post->endHaze(hdr ? 1 / exposure : 1);
        haze = false;
        boundProgram = nullptr;
        boundMaterial = nullptr;
    };
    for (const DrawBatch* b : sequence) {
        // Occlusion darkens the opaque scene only, before anything is laid over it.
        if (!occluded && (b->transparent || b->order > 0)) applyOcclusion();
        const bool beam = !floor && b->material->data().shaderProgram == BeamShader::programName;
        if (haze && !beam) endHaze();
        if (beam && !haze && post->beginHaze()) {
            haze = true;
            boundProgram = nullptr;
        }
        drawBatch(*b, haze);
    }
    if (haze) endHaze();
    if (!occluded) applyOcclusion();
    gl->glDepthFunc(GL_LESS);
    projection = unjittered;
    viewProjection = projection * view;
}

bool Renderer::render(const Scene& scene, const Node& cameraNode, const RenderTarget& target,
                      const RenderSettings& settings) {
    Impl& r = *d;
    if (!r.info.ready) return false;
    if (QOpenGLContext::currentContext() != r.context) {
        std::fprintf(stderr, "kovela render: render() without the renderer's context current\n");
        return false;
    }
    if (target.width <= 0 || target.height <= 0) return false;
    QOpenGLFunctions_3_3_Core* gl = r.gl;
    ++r.frame;
    r.cache->setFrame(r.frame);
    r.scene = &scene;
    r.stats.shadowMapsRendered = 0;

    static const Camera defaultCamera;
    const Camera& camera = cameraNode.camera() ? *cameraNode.camera() : defaultCamera;
    r.floor = settings.floorReference;
    r.hdr =
        !r.floor && (camera.wantsHDR || camera.bloomIntensity > 0 || camera.ambientOcclusionIntensity > 0);
    int samples = settings.samples > 0 ? settings.samples : camera.multisampling;
    samples = std::clamp(samples, 1, r.info.maxSamples);
    // One still frame is a plain frame; more are averaged with jitter.
    const bool still = settings.accumulatedFrames > 1;
    const bool temporal =
        !r.floor && (still || (camera.temporalAntialiasing && settings.accumulatedFrames == 0));
    r.info.temporalAntialiasing = temporal;

    r.stats.sceneRebuilt = r.list.update(scene, settings.categoryMask);
    if (r.stats.sceneRebuilt) r.cache->collect(r.frame);
    r.uploadInstances();

    bool preview = false;
    if (settings.previewAboveTriangles > 0 && !r.floor) {
        std::size_t triangles = 0;
        for (const DrawBatch& b : r.list.batches())
            if (b.mesh->primitive == MeshData::Primitive::Triangles)
                triangles += b.instanceCount * (b.mesh->indices.size() / 3);
        preview = triangles > settings.previewAboveTriangles;
    }
    r.stats.preview = preview;
    if (preview) samples = 1;
    r.info.samplesInUse = samples;

    glm::mat4 cameraWorld = cameraNode.worldTransform();
    r.view = glm::inverse(cameraWorld);
    r.cameraPosition = glm::vec3(cameraWorld[3]);
    const double aspect = double(target.width) / double(target.height);
    r.projection = camera.projection(aspect);
    r.viewProjection = r.projection * r.view;

    // Lights, shadow maps and the environment: once per call, shared by every jittered frame.
    // What lights fall on: not the unlit bulbs, cones and lines.
    Bounds lit;
    for (const DrawBatch& b : r.list.batches())
        if (b.material->data().lightingModel != LightingModel::Constant &&
            b.material->data().shaderProgram.empty() && b.mesh->primitive == MeshData::Primitive::Triangles)
            lit.add(b.bounds);
    r.lights = r.floor ? FrameLights{} : setupLights(r.list.lights(), r.maxTextureSize, true, lit);
    if (preview) {
        r.lights.sunShadow = false;
        r.lights.spotShadowCount = 0;
    }
    if (r.lights.sunShadow)
        r.lights.sunShadow = r.shadows->renderSun(r.list, *r.cache, r.instanceBuffer,
                                                  r.lights.sunShadowMatrix, r.lights.sunShadowSize, r.stats);
    if (r.lights.spotShadowCount > 0 &&
        !r.shadows->renderSpots(r.list, *r.cache, r.instanceBuffer, r.lights.spotShadowMatrices,
                                r.lights.spotShadowSize, r.stats)) {
        r.lights.spotShadowCount = 0;
    }
    r.tiles = tileLights(r.lights, r.view, r.projection, target.width, target.height);
    r.environmentOn = false;
    r.environmentIntensity = 0;
    if (!r.floor && scene.environmentImage() && scene.environmentIntensity() > 0 &&
        std::isfinite(scene.environmentIntensity())) {
        if (!preview || r.environment->isReadyFor(*scene.environmentImage()))
            r.environmentOn = r.environment->prepare(*scene.environmentImage(), r.stats);
        r.environmentIntensity = static_cast<float>(scene.environmentIntensity());
    }

    if (!r.post->prepare(target.width, target.height, samples, r.hdr)) {
        r.info.error = "Das Bild der 3-D-Ansicht konnte nicht angelegt werden.";
        gl->glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
        return false;
    }

    const float exposure =
        baseExposure *
        std::exp2(static_cast<float>(std::isfinite(camera.exposureOffset) ? camera.exposureOffset : 0.0));
    r.exposure = exposure;
    // Beyond a screen's size the shading costs more than the triangles.
    r.depthFirst = !r.floor && !preview && r.hdr && std::int64_t(target.width) * target.height >= 3500000;
    const float bloomIntensity = r.hdr ? static_cast<float>(std::max(camera.bloomIntensity, 0.0)) : 0.0f;
    // The threshold applies to the exposed picture, as the eye sees it.
    const float bloomThreshold = static_cast<float>(std::max(camera.bloomThreshold, 0.0)) / exposure;
    const float spread = static_cast<float>(std::clamp(target.devicePixelRatio, 0.5, 4.0));

    auto jittered = [&](int frame) {
        glm::vec2 j = jitter(frame);
        glm::mat4 shift = glm::translate(
            glm::mat4(1), glm::vec3(2.0f * j.x / float(target.width), 2.0f * j.y / float(target.height), 0));
        return shift * r.projection;
    };

    bool ok = true;
    if (still && !preview) {
        const int frames = std::min(settings.accumulatedFrames, 64);
        for (int i = 0; i < frames && ok; ++i) {
            r.drawScene(camera, jittered(i), settings);
            ok = r.post->accumulate(i, exposure, bloomIntensity, bloomThreshold, spread);
        }
        ok = ok && r.post->present(target.framebuffer);
        r.stats.accumulatedFrames = frames;
        r.stats.needsAnotherFrame = false;
        r.history.valid = false;
    } else if (temporal && !preview) {
        History now;
        now.valid = true;
        now.view = r.view;
        now.projection = r.projection;
        now.content = r.list.contentRevision();
        now.sceneRevision = scene.revision();
        now.width = target.width;
        now.height = target.height;
        now.samples = samples;
        now.mask = settings.categoryMask;
        now.hdr = r.hdr;
        History& h = r.history;
        const bool same = h.valid && !r.stats.sceneRebuilt && r.post->hasHistory() && h.view == now.view &&
                          h.projection == now.projection && h.content == now.content &&
                          h.sceneRevision == now.sceneRevision && h.width == now.width &&
                          h.height == now.height && h.samples == now.samples && h.mask == now.mask &&
                          h.hdr == now.hdr;
        if (!same) {
            now.frames = 0;
            h = now;
        }
        if (h.frames < progressiveFrames) {
            r.drawScene(camera, jittered(h.frames), settings);
            ok = r.post->accumulate(h.frames, exposure, bloomIntensity, bloomThreshold, spread);
            ++h.frames;
        }
        ok = ok && r.post->present(target.framebuffer);
        r.stats.accumulatedFrames = h.frames;
        r.stats.needsAnotherFrame = h.frames < progressiveFrames;
    } else {
        // A plain frame; after a preview the full one is still to come.
        r.drawScene(camera, r.projection, settings);
        ok = r.post->finish(target.framebuffer, exposure, bloomIntensity, bloomThreshold, spread);
        r.stats.accumulatedFrames = 1;
        r.stats.needsAnotherFrame = preview;
        r.history.valid = false;
    }

    r.stats.meshesHeld = r.cache->meshCount();
    r.stats.texturesHeld = r.cache->textureCount();
    r.stats.materialsHeld = r.cache->materialCount();

    // Leave the context as Qt's painters expect it.
    for (int unit = 0; unit <= specularUnit; ++unit) {
        gl->glActiveTexture(GL_TEXTURE0 + unit);
        gl->glBindSampler(unit, 0);
        gl->glBindTexture(GL_TEXTURE_2D, 0);
    }
    gl->glActiveTexture(GL_TEXTURE0);
    gl->glBindVertexArray(0);
    gl->glUseProgram(0);
    gl->glDisable(GL_BLEND);
    gl->glDisable(GL_CULL_FACE);
    gl->glDepthMask(GL_TRUE);
    gl->glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    gl->glViewport(0, 0, target.width, target.height);
    if (!ok && r.info.error.isEmpty()) r.info.error = r.shaders.lastError();
    return ok;
}

} // namespace kovela
