// The frame's outline: lights and shadow maps, the batches in order with occlusion and haze, then
// the frames averaged or finished; and the renderer's life on its context.
#include "render/renderer.h"

#include "render/batch_order.h"
#include "render/renderer_impl.h"
#include "scene/beam_shader.h"

#include <QOpenGLContext>
#include <QOpenGLFunctions_3_3_Core>
#include <QOpenGLShaderProgram>
#include <QOpenGLVersionFunctionsFactory>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

namespace kovela::render {

// Draws a scene in two stages, set-up once per call and then drawing. render() refreshes the draw
// list and instance buffers, prepares lights, shadow maps, environment and exposure, and hands
// over to drawFrames(); drawScene() draws one pass with the projection it is given, sending each
// batch through drawBatch() or drawBeam(). These methods share their state through Impl: what
// render() stores there is read by the passes, and boundProgram and boundMaterial must be cleared
// whenever other code binds a program. initialize() has to succeed first, and its context must be
// current for each call that touches the GPU.
Renderer::Renderer() : d(std::make_unique<Impl>()) {}

Renderer::~Renderer() {
    // Without gl no GPU object was ever made, and release() issues OpenGL calls that would reach
    // the wrong context if another one were current.
    if (d->gl && QOpenGLContext::currentContext() == d->context) d->release();
}

void Renderer::setShaderFolder(const QString& folder) {
    // Only stores the path. Programs compiled earlier stay in the library until initialize()
    // clears it, so a change takes effect there.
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
    // A second call on the same context frees the first call's objects before their handles are
    // overwritten below.
    if (d->gl && QOpenGLContext::currentContext() == d->context) d->release();
    d->info = {};
    d->context = QOpenGLContext::currentContext();
    if (!d->context) return d->fail(noOpenGLMessage);
    QSurfaceFormat format = d->context->format();
    // Pairs compare by major version first: 3.2 is refused, while 3.3 and 4.1 pass. OpenGL ES is
    // refused whatever its version.
    if (d->context->isOpenGLES() || format.version() < qMakePair(3, 3)) return d->fail(noOpenGLMessage);
    d->gl = QOpenGLVersionFunctionsFactory::get<QOpenGLFunctions_3_3_Core>(d->context);
    if (!d->gl || !d->gl->initializeOpenGLFunctions()) {
        // The destructor and releaseResources() take a non-null gl as leave to call release(), so
        // it must not stay set after a failure.
        d->gl = nullptr;
        return d->fail(noOpenGLMessage);
    }
    QOpenGLFunctions_3_3_Core* gl = d->gl;
    d->info.renderer = QString::fromLatin1(reinterpret_cast<const char*>(gl->glGetString(GL_RENDERER)));
    d->info.version = QString::fromLatin1(reinterpret_cast<const char*>(gl->glGetString(GL_VERSION)));
    GLint samples = 1, textureSize = 4096;
    gl->glGetIntegerv(GL_MAX_SAMPLES, &samples);
    gl->glGetIntegerv(GL_MAX_TEXTURE_SIZE, &textureSize);
    // At least 1, because render() clamps its sample count to the range 1 to maxSamples, which
    // must not be empty.
    d->info.maxSamples = std::max(samples, 1);
    // The limit later handed to setupLights(): a driver reporting 16384 gives 8192 here, one
    // reporting 4096 keeps 4096.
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
    // Stops at the first failure. The message is the library's own lastError(), which fail()
    // recognises and does not print a second time.
    for (const auto& [vertex, fragment] : programs)
        if (!d->shaders.program(vertex, fragment)) return d->fail(d->shaders.lastError());
    // Each set of defines is a separate program, so the plain versions compiling above says
    // nothing about these. They stand for the common feature mixes: local lights with both kinds
    // of shadow, physically based shading with an environment, and the tone-mapped composite with
    // bloom.
    if (!d->surface(Impl::Lit | Impl::LocalLights | Impl::SunShadow | Impl::SpotShadows) ||
        !d->surface(Impl::Lit | Impl::PhysicallyBased | Impl::Environment) ||
        !d->shaders.program("fullscreen.vert", "composite.frag", {"TONEMAP", "BLOOM"}))
        return d->fail(d->shaders.lastError());

    // The helpers keep to this context and work on the stats and the shader library inside Impl,
    // so they are made only once gl and the programs are there.
    d->cache = std::make_unique<GpuCache>(gl, &d->stats, d->anisotropy);
    d->post = std::make_unique<PostProcess>(gl, &d->shaders);
    d->shadows = std::make_unique<ShadowMaps>(gl, &d->shaders);
    d->environment = std::make_unique<EnvironmentLighting>(gl, &d->shaders);
    gl->glGenBuffers(1, &d->instanceBuffers.records);
    gl->glGenBuffers(1, &d->instanceBuffers.poses);
    gl->glGenBuffers(1, &d->lightBuffer);
    gl->glBindBuffer(GL_UNIFORM_BUFFER, d->lightBuffer);
    // Reserves room for one LightBlock without filling it; the contents are undefined until the
    // lights are uploaded.
    gl->glBufferData(GL_UNIFORM_BUFFER, sizeof(LightBlock), nullptr, GL_DYNAMIC_DRAW);
    gl->glBindBuffer(GL_UNIFORM_BUFFER, 0);
    gl->glGenTextures(1, &d->tileTexture);
    d->info.ready = true;
    return true;
}

void Renderer::releaseResources() {
    // gl stays set after a release, so this may be called twice: the second time the helpers are
    // null and the handles 0, and nothing is deleted again. render() returns false until
    // initialize() has run once more.
    if (d->gl) d->release();
}

void Renderer::Impl::release() {
    // The helpers give up their GPU objects here, while gl is usable; the resets further down only
    // destroy the C++ objects.
    if (cache) cache->clear();
    if (post) post->clear();
    if (shadows) shadows->clear();
    if (environment) environment->clear();
    if (instanceBuffers.records) gl->glDeleteBuffers(1, &instanceBuffers.records);
    if (instanceBuffers.poses) gl->glDeleteBuffers(1, &instanceBuffers.poses);
    instanceBuffers = {};
    if (lightBuffer) gl->glDeleteBuffers(1, &lightBuffer);
    if (tileTexture) gl->glDeleteTextures(1, &tileTexture);
    // Handles go back to 0 and the records of what was uploaded are emptied with them. Otherwise
    // new, empty buffers after another initialize() would be taken for filled ones.
    lightBuffer = tileTexture = 0;
    tileWidth = tileHeight = 0;
    uploadedTiles.clear();
    lightsUploaded = false;
    // The surface entries hold plain pointers to programs owned by the shader library, so they go
    // before the library drops those programs.
    surfaces.clear();
    shaders.clear();
    cache.reset();
    post.reset();
    shadows.reset();
    environment.reset();
    list.reset();
    // Stands for nothing uploaded, so the next uploadInstances() does not mistake the new buffers
    // for current ones.
    uploadedContent = ~0ull;
    history = {};
    info.ready = false;
}
void Renderer::Impl::uploadInstances() {
    // The revision covers records and poses together; while it is unchanged, both buffers still
    // hold what the list holds.
    if (list.instanceRevision() == uploadedContent) return;
    const auto& instances = list.instances();
    gl->glBindBuffer(GL_ARRAY_BUFFER, instanceBuffers.records);
    // An empty list still gets storage for one record, with null data so that nothing is read from
    // the empty vector. The poses below are handled alike.
    gl->glBufferData(
        GL_ARRAY_BUFFER,
        static_cast<GLsizeiptr>(std::max<std::size_t>(instances.size(), 1) * sizeof(InstanceRecord)),
        instances.empty() ? nullptr : instances.data(), GL_STATIC_DRAW);
    const auto& poses = list.poses();
    gl->glBindBuffer(GL_ARRAY_BUFFER, instanceBuffers.poses);
    gl->glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(std::max<std::size_t>(poses.size(), 1) * sizeof(glm::vec4)),
                     poses.empty() ? nullptr : poses.data(), GL_STATIC_DRAW);
    gl->glBindBuffer(GL_ARRAY_BUFFER, 0);
    // Noted only after both buffers are filled, since the early return above relies on it for
    // both.
    uploadedContent = list.instanceRevision();
    ++stats.instanceUploads;
}

void Renderer::Impl::applyState(const scene::MaterialData& m, bool blend) {
    // With the depth test off OpenGL writes no depth either, so the depth mask below matters only
    // for materials that read depth.
    if (m.readsDepth)
        gl->glEnable(GL_DEPTH_TEST);
    else
        gl->glDisable(GL_DEPTH_TEST);
    gl->glDepthMask(m.writesDepth ? GL_TRUE : GL_FALSE);
    // For premultiplied colour, (0.5, 0, 0, 0.5) laid over white gives (1, 0.5, 0.5), while Add
    // gives (1.5, 1, 1), which a plain 8-bit target clamps to white. Replace, or a caller passing
    // blend as false, overwrites the pixel.
    if (blend && m.blendMode != scene::BlendMode::Replace) {
        gl->glEnable(GL_BLEND);
        // Every program writes premultiplied colour.
        if (m.blendMode == scene::BlendMode::Add)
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
        gl->glCullFace(m.cullMode == scene::CullMode::Front ? GL_FRONT : GL_BACK);
    }
}

void Renderer::Impl::drawBeam(const DrawBatch& batch, const GpuMesh& mesh, bool intoHaze) {
    QOpenGLShaderProgram* program = shaders.program("beam.vert", "beam.frag");
    if (!program) {
        // A missing beam program costs only this batch: the message is kept in info.error and the
        // rest of the pass goes on.
        info.error = shaders.lastError();
        return;
    }
    if (boundProgram != program) {
        program->bind();
        boundProgram = program;
        // The material bound last had its uniforms set on a different program, so it no longer
        // counts as bound.
        boundMaterial = nullptr;
    }
    const scene::MaterialData& m = batch.material->data();
    gl->glUniformMatrix4fv(program->uniformLocation("uView"), 1, GL_FALSE, &view[0][0]);
    gl->glUniformMatrix4fv(program->uniformLocation("uProjection"), 1, GL_FALSE, &projection[0][0]);
    for (const auto& [name, value] : m.shaderParameters) {
        int location = program->uniformLocation(name.c_str());
        // A parameter the program does not use, or that the GLSL compiler dropped, has location -1
        // and is skipped. Values other than float and vec3 are passed over too.
        if (location < 0) continue;
        if (const float* f = std::get_if<float>(&value)) gl->glUniform1f(location, *f);
        if (const glm::vec3* v = std::get_if<glm::vec3>(&value)) gl->glUniform3fv(location, 1, &(*v)[0]);
    }
    applyState(m, true);
    // Reached for beams drawn straight into the linear picture. It must follow applyState(), whose
    // blend function it replaces. With an exposure of 2, a display value of 0.8 is laid down as
    // 0.4, and the later exposure brings it back to 0.8 ahead of the tone curve.
    if (hdr && !intoHaze && m.blendMode != scene::BlendMode::Add &&
        m.blendMode != scene::BlendMode::Replace) {
        // As the haze layer does (see endHaze): display values scaled back by the exposure.
        gl->glBlendColor(1 / exposure, 1 / exposure, 1 / exposure, 1);
        gl->glBlendFunc(GL_CONSTANT_COLOR, GL_ONE_MINUS_SRC_ALPHA);
    }
    const int model = program->uniformLocation("uModel");
    gl->glBindVertexArray(mesh.vao);
    const PoseLocations none;
    // One draw per instance, because the model matrix is a uniform here. Posed batches index the
    // pose list and others the instance list, both from firstInstance: with firstInstance 10, the
    // third instance is entry 12.
    for (std::size_t i = 0; i < batch.instanceCount; ++i) {
        const glm::mat4 instance = batch.posed ? posedModel(batch, list.poses()[batch.firstInstance + i])
                                               : list.instances()[batch.firstInstance + i].model;
        gl->glUniformMatrix4fv(model, 1, GL_FALSE, &instance[0][0]);
        pointInstances(gl, instanceBuffers, batch, none, i);
        gl->glDrawElements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr);
        ++stats.drawCalls;
        ++stats.instances;
    }
}
void Renderer::Impl::drawBatch(const DrawBatch& batch, bool intoHaze) {
    const GpuMesh& mesh = cache->mesh(batch.mesh);
    const scene::MaterialData& data = batch.material->data();
    // Beams have their own program only in the normal picture and only as triangles; in the floor
    // reference, or as lines, they go through bindSurface() like other batches.
    if (!floor && data.shaderProgram == scene::BeamShader::programName && !mesh.lines) {
        drawBeam(batch, mesh, intoHaze);
        return;
    }
    // Without a program the batch is left out and the frame goes on.
    if (!bindSurface(batch, mesh)) return;

    const GLenum mode = mesh.lines ? GL_LINES : GL_TRIANGLES;
    gl->glBindVertexArray(mesh.vao);
    // Must follow bindSurface(), which sets boundLocations for the program now in use.
    pointInstances(gl, instanceBuffers, batch, boundLocations->poses);
    const GLsizei count = static_cast<GLsizei>(batch.instanceCount);
    if (batch.transparent && data.transparencyMode == scene::TransparencyMode::DualLayer && !mesh.lines) {
        // Back faces first, then front faces: the far side of a glass shows through the near one.
        applyState(data, true);
        // Overrides the culling applyState() has just chosen, as both passes need it on even for a
        // double-sided material. The order holds for the batch as a whole: back faces of all its
        // instances, then the front faces of all.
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

void Renderer::Impl::drawScene(const scene::Camera& camera, const glm::mat4& jittered,
                               const RenderSettings&) {
    // Surface programs remember the pass whose frame uniforms they hold, so a new number makes
    // those of an earlier pass out of date.
    ++pass;
    // Counted per pass, so after several jittered frames the stats tell the latest pass, not the
    // sum.
    stats.drawCalls = 0;
    stats.instances = 0;
    boundMaterial = nullptr;
    boundProgram = nullptr;
    // The jittered projection takes the member's place for this pass, since the uniforms and the
    // occlusion read it from there. The plain one is kept for sorting, so jitter cannot change the
    // order of the batches between frames, and is put back at the end.
    const glm::mat4 unjittered = projection;
    projection = jittered;
    viewProjection = projection * view;

    gl->glBindFramebuffer(GL_FRAMEBUFFER, post->sceneFramebuffer());
    gl->glViewport(0, 0, post->width(), post->height());
    gl->glDisable(GL_SCISSOR_TEST);
    gl->glDisable(GL_STENCIL_TEST);
    gl->glEnable(GL_DEPTH_TEST);
    gl->glDepthFunc(GL_LESS);
    // The depth and colour masks also govern glClear: a mask left off by the last material drawn
    // would keep the old depth.
    gl->glDepthMask(GL_TRUE);
    gl->glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    const scene::Color& bg = scene->background();
    // The floating-point picture starts empty: the background is laid under it as it is, not
    // exposed and tone-mapped like light.
    if (hdr)
        gl->glClearColor(0, 0, 0, 0);
    else
        gl->glClearColor(float(bg.r), float(bg.g), float(bg.b), 1);
    // Clamped because it is laid under the finished picture as a display value from 0 to 1.
    post->setBackground(glm::clamp(glm::vec3(bg.r, bg.g, bg.b), glm::vec3(0), glm::vec3(1)));
    gl->glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    // The floor reference uses no lights, shadows or environment, so their texture units are left
    // alone.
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
        // Back to unit 0, so that a later bind that does not choose its unit cannot replace one of
        // the light textures.
        gl->glActiveTexture(GL_TEXTURE0);
    }

    // Opaque batches as they come; the transparent ones of each rendering order far to near.
    const std::vector<const DrawBatch*> sequence = batchOrder(list.batches(), view, unjittered);

    // Depth first on large pictures: shading then costs more than the triangles, and with the
    // depth known every pixel is shaded once.
    QOpenGLShaderProgram* depth = depthFirst ? shaders.program("shadow.vert", "shadow.frag") : nullptr;
    // If the shadow program is missing this pass is skipped; the picture is then drawn with
    // GL_LESS as usual.
    if (depth) {
        depth->bind();
        // The shadow program is reused with the camera in the light's place. It has to be the
        // jittered matrix, or the depths would not match those of the colour pass.
        gl->glUniformMatrix4fv(depth->uniformLocation("uLightViewProjection"), 1, GL_FALSE,
                               &viewProjection[0][0]);
        gl->glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        gl->glDisable(GL_BLEND);
        const PoseLocations depthPoses = poseLocations(depth);
        for (const DrawBatch* b : sequence) {
            const scene::MaterialData& m = b->material->data();
            // Only batches that fully hide what lies behind may lay down depth. Those with an
            // order above 0 are left out because they come after the occlusion, which reads the
            // depth of the opaque scene.
            if (b->transparent || !m.readsDepth || !m.writesDepth || b->order > 0) continue;
            const GpuMesh& mesh = cache->mesh(b->mesh);
            if (mesh.lines) continue;
            // Same culling as in the colour pass, so both cover the same faces; blending is off
            // because no colour is written.
            applyState(m, false);
            gl->glBindVertexArray(mesh.vao);
            pointInstances(gl, instanceBuffers, *b, depthPoses);
            gl->glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr,
                                        static_cast<GLsizei>(b->instanceCount));
        }
        gl->glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        // Surfaces now meet their own depth again, and GL_LESS would reject every one of them.
        gl->glDepthFunc(GL_LEQUAL);
    }
    const bool occlusion = !floor && camera.ambientOcclusionIntensity > 0;
    // With occlusion switched off it counts as done from the start, so neither check below runs
    // it.
    bool occluded = !occlusion;
    auto applyOcclusion = [&] {
        post->ambientOcclusion(projection,
                               static_cast<float>(std::clamp(camera.ambientOcclusionIntensity, 0.0, 1.0)),
                               static_cast<float>(std::max(camera.ambientOcclusionRadius, 0.01)),
                               static_cast<float>(camera.ambientOcclusionBias));
        occluded = true;
        // The occlusion pass binds programs and a framebuffer of its own, so the next batch must
        // bind its program and material afresh.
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
        const bool beam = !floor && b->material->data().shaderProgram == scene::BeamShader::programName;
        // A layer holds one unbroken run of beams, which keeps the drawing order: beam, beam,
        // glass, beam makes two layers with the glass between them.
        if (haze && !beam) endHaze();
        // If beginHaze() returns false, haze stays false and the beams go straight into the scene
        // picture, where drawBeam() does the exposure scaling itself.
        if (beam && !haze && post->beginHaze()) {
            haze = true;
            boundProgram = nullptr;
        }
        drawBatch(*b, haze);
    }
    // The sequence may end on a beam, with its layer still open.
    if (haze) endHaze();
    // With no transparent or later-ordered batch in the scene, the loop never reached the
    // occlusion.
    if (!occluded) applyOcclusion();
    // Undoes the GL_LEQUAL of the depth pass.
    gl->glDepthFunc(GL_LESS);
    projection = unjittered;
    viewProjection = projection * view;
}

bool Renderer::render(const scene::Scene& scene, const scene::Node& cameraNode, const RenderTarget& target,
                      const RenderSettings& settings) {
    Impl& r = *d;
    if (!r.info.ready) return false;
    // OpenGL calls go to whichever context is current, so with another one they would act on
    // foreign objects.
    if (QOpenGLContext::currentContext() != r.context) {
        std::fprintf(stderr, "kovela render: render() without the renderer's context current\n");
        return false;
    }
    // Also keeps the aspect ratio below from dividing by zero.
    if (target.width <= 0 || target.height <= 0) return false;
    QOpenGLFunctions_3_3_Core* gl = r.gl;
    ++r.frame;
    r.cache->setFrame(r.frame);
    r.scene = &scene;
    r.stats.shadowMapsRendered = 0;

    static const scene::Camera defaultCamera;
    const scene::Camera& camera = cameraNode.camera() ? *cameraNode.camera() : defaultCamera;
    r.floor = settings.floorReference;
    // Bloom and occlusion need the floating-point picture, so either turns it on even if the
    // camera does not ask for HDR.
    r.hdr =
        !r.floor && (camera.wantsHDR || camera.bloomIntensity > 0 || camera.ambientOcclusionIntensity > 0);
    // Zero or less leaves the choice to the camera. A request for 16 samples on a driver with at
    // most 8 gives 8.
    int samples = settings.samples > 0 ? settings.samples : camera.multisampling;
    samples = std::clamp(samples, 1, r.info.maxSamples);
    // One still frame is a plain frame; more are averaged with jitter.
    const bool still = settings.accumulatedFrames > 1;
    // accumulatedFrames decides: 0 follows the camera's temporal antialiasing, 1 is a single plain
    // frame, and 2 or more averages that many whatever the camera says. The floor reference is
    // never jittered.
    const bool temporal =
        !r.floor && (still || (camera.temporalAntialiasing && settings.accumulatedFrames == 0));
    r.info.temporalAntialiasing = temporal;

    r.stats.sceneRebuilt = r.list.update(scene, settings.categoryMask);
    if (r.stats.sceneRebuilt) r.cache->collect(r.frame);
    // Must follow the list's update and precede the shadow maps, which already draw from these
    // buffers.
    r.uploadInstances();

    glm::mat4 cameraWorld = cameraNode.worldTransform();
    r.view = glm::inverse(cameraWorld);
    // The fourth column of the world matrix is the camera's position.
    r.cameraPosition = glm::vec3(cameraWorld[3]);
    const double aspect = double(target.width) / double(target.height);
    r.projection = camera.projection(aspect);
    r.viewProjection = r.projection * r.view;
    // The second argument is the number of pixels one unit covers at distance 1. A 90 degree
    // vertical field of view has projection[1][1] = 1, so a picture 1000 pixels high gives 500,
    // and an object 2 units tall at distance 10 covers about 100 pixels.
    r.list.chooseLevels(r.cameraPosition, r.projection[1][1] * float(target.height) / 2, camera.orthographic,
                        settings.levelOfDetailPixels);

    bool preview = false;
    if (settings.previewAboveTriangles > 0 && !r.floor) {
        // Counts what is drawn, not what is stored: a mesh with 300 indices in 200 instances makes
        // 100 * 200 = 20000 triangles. A limit of 0 turns previews off.
        std::size_t triangles = 0;
        for (const DrawBatch& b : r.list.batches())
            if (!b.skipped && b.mesh->primitive == scene::MeshData::Primitive::Triangles)
                triangles += b.instanceCount * (b.mesh->indices.size() / 3);
        preview = triangles > settings.previewAboveTriangles;
    }
    r.stats.preview = preview;
    // A preview also goes without shadow maps and the depth pass, and takes the environment only
    // if it is ready.
    if (preview) samples = 1;
    r.info.samplesInUse = samples;

    // Lights, shadow maps and the environment: once per call, shared by every jittered frame.
    // What lights fall on: not the unlit bulbs, cones and lines.
    scene::BoundingBox lit;
    for (const DrawBatch& b : r.list.batches())
        if (!b.skipped && b.material->data().lightingModel != scene::LightingModel::Constant &&
            b.material->data().shaderProgram.empty() &&
            b.mesh->primitive == scene::MeshData::Primitive::Triangles)
            lit.expand(b.bounds);
    // An empty FrameLights leaves the sun and spot shadows off, so the floor reference skips both
    // steps below.
    r.lights = r.floor ? FrameLights{} : setupLights(r.list.lights(), r.maxTextureSize, true, lit);
    // Measures the time the processor spends issuing the work. The GPU may still be drawing when
    // the clock is read, and updating the list and uploading instances are not included.
    const auto drawingStart = std::chrono::steady_clock::now();
    const auto addDrawing = [&r, &drawingStart] {
        r.stats.drawingMilliseconds +=
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - drawingStart)
                .count();
    };
    if (preview) {
        r.lights.sunShadow = false;
        r.lights.spotShadowCount = 0;
    }
    // The result replaces the flag: if the map cannot be drawn, the sun still shines without a
    // shadow, and drawScene() binds no shadow texture.
    if (r.lights.sunShadow)
        r.lights.sunShadow = r.shadows->renderSun(r.list, *r.cache, r.instanceBuffers,
                                                  r.lights.sunShadowMatrix, r.lights.sunShadowSize, r.stats);
    if (r.lights.spotShadowCount > 0 &&
        !r.shadows->renderSpots(r.list, *r.cache, r.instanceBuffers, r.lights.spotShadowMatrices,
                                r.lights.spotShadowSize, r.stats)) {
        r.lights.spotShadowCount = 0;
    }
    // Built with the unjittered projection, since all jittered frames of this call share the
    // tiles.
    r.tiles = tileLights(r.lights, r.view, r.projection, target.width, target.height);
    r.environmentOn = false;
    r.environmentIntensity = 0;
    if (!r.floor && scene.environmentImage() && scene.environmentIntensity() > 0 &&
        std::isfinite(scene.environmentIntensity())) {
        // A preview does not start preparing a new image; it uses the environment only when that
        // is ready for this very image.
        if (!preview || r.environment->isReadyFor(*scene.environmentImage()))
            r.environmentOn = r.environment->prepare(*scene.environmentImage(), r.stats);
        r.environmentIntensity = static_cast<float>(scene.environmentIntensity());
    }

    if (!r.post->prepare(target.width, target.height, samples, r.hdr)) {
        addDrawing();
        // QT_TRANSLATE_NOOP only marks the text for translation; info.error holds the untranslated
        // source string.
        r.info.error = QT_TRANSLATE_NOOP("Render", "Das Bild der 3-D-Ansicht konnte nicht angelegt werden.");
        gl->glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
        return false;
    }

    Impl::Finish finish;
    // The offset counts in stops: +1 doubles the exposure and -1 halves it. An offset that is not
    // finite counts as 0.
    finish.exposure =
        baseExposure *
        std::exp2(static_cast<float>(std::isfinite(camera.exposureOffset) ? camera.exposureOffset : 0.0));
    // Kept for the passes, because drawBeam() and the haze layer divide display values by it.
    r.exposure = finish.exposure;
    // Beyond a screen's size the shading costs more than the triangles.
    r.depthFirst = !r.floor && !preview && r.hdr && std::int64_t(target.width) * target.height >= 3500000;
    finish.bloomIntensity = r.hdr ? static_cast<float>(std::max(camera.bloomIntensity, 0.0)) : 0.0f;
    // The threshold applies to the exposed picture, as the eye sees it.
    finish.bloomThreshold = static_cast<float>(std::max(camera.bloomThreshold, 0.0)) / finish.exposure;
    finish.spread = static_cast<float>(std::clamp(target.devicePixelRatio, 0.5, 4.0));
    const bool ok = r.drawFrames(camera, target, settings, samples, still, temporal, preview, finish);
    addDrawing();

    // Read after drawing, which may itself have added meshes, textures and materials to the cache.
    r.stats.meshesHeld = r.cache->meshCount();
    r.stats.texturesHeld = r.cache->textureCount();
    r.stats.materialsHeld = r.cache->materialCount();

    // Leave the context as Qt's painters expect it.
    for (int unit = 0; unit <= Impl::specularUnit; ++unit) {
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
    // The passes draw into framebuffers of their own, so the caller's is bound again, with a
    // viewport over its whole size.
    gl->glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    gl->glViewport(0, 0, target.width, target.height);
    // A message already set, such as drawBeam()'s, is kept; otherwise the shader library's last
    // log explains the failure.
    if (!ok && r.info.error.isEmpty()) r.info.error = r.shaders.lastError();
    return ok;
}

} // namespace kovela::render
