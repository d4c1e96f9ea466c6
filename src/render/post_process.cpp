// Render targets and the full-screen passes after the scene is drawn.
#include "render/post_process.h"

#include "render/shader_library.h"

#include <QOpenGLFunctions_3_3_Core>
#include <QOpenGLShaderProgram>

#include <algorithm>
#include <cstdint>

namespace kovela::render {

// Holds the GPU side of a frame after the scene's geometry: the scene target that batches are
// drawn into and the full-screen passes that turn it into a picture. prepare() comes first, since
// its size, samples and precision are what the other passes work from. While the scene is drawn,
// occlusion and haze write back into the scene target, both reading a single-sample copy of its
// depth. After that the picture is resolved, bloomed and composed, either straight into the
// caller's framebuffer or into a history that present() copies out. The passes change bindings,
// depth, blend and cull state freely, so a caller that draws on must set its own again.
PostProcess::PostProcess(QOpenGLFunctions_3_3_Core* gl, ShaderLibrary* shaders)
    : m_gl(gl), m_shaders(shaders) {}

PostProcess::~PostProcess() = default;

// Returns at once while size, samples and precision are unchanged; otherwise the same object names
// get new storage, so the framebuffer id stays valid across a resize.
bool PostProcess::prepare(int width, int height, int samples, bool hdr) {
    if (m_sceneFramebuffer && width == m_width && height == m_height && samples == m_samples && hdr == m_hdr)
        return true;
    if (!m_sceneFramebuffer) {
        m_gl->glGenFramebuffers(1, &m_sceneFramebuffer);
        m_gl->glGenRenderbuffers(1, &m_sceneColor);
        m_gl->glGenRenderbuffers(1, &m_sceneDepth);
    }
    m_width = width;
    m_height = height;
    m_samples = samples;
    m_hdr = hdr;
    // Zero asks GL for plain single-sample storage, whereas a count of 1 may be rounded up to a
    // multisampled format. So 1 becomes 0, and 4 stays 4.
    const GLsizei s = samples > 1 ? samples : 0;
    m_gl->glBindRenderbuffer(GL_RENDERBUFFER, m_sceneColor);
    m_gl->glRenderbufferStorageMultisample(GL_RENDERBUFFER, s, hdr ? GL_RGBA16F : GL_RGBA8, width, height);
    m_gl->glBindRenderbuffer(GL_RENDERBUFFER, m_sceneDepth);
    // copyDepth() blits this buffer into a texture, and a depth blit needs the same depth format
    // on both sides. Change the 24-bit format here and there together.
    m_gl->glRenderbufferStorageMultisample(GL_RENDERBUFFER, s, GL_DEPTH_COMPONENT24, width, height);
    m_gl->glBindRenderbuffer(GL_RENDERBUFFER, 0);
    m_gl->glBindFramebuffer(GL_FRAMEBUFFER, m_sceneFramebuffer);
    m_gl->glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_sceneColor);
    m_gl->glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_sceneDepth);
    bool complete = m_gl->glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // The renderer asks for at least one sample, so -1 matches no request and the next call tries
    // the allocation again instead of taking the early return.
    if (!complete) m_samples = -1;
    return complete;
}

// Brings a target to the wanted size and format and reallocates only when one of them differs. The
// filter is not part of that comparison: it takes effect on allocation, which works because each
// target is requested with one fixed filter. A reallocation leaves the target's framebuffer bound,
// a hit does not, so callers bind it themselves.
bool PostProcess::ensureTarget(TextureTarget& t, int width, int height, unsigned format, bool linearFilter) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (t.framebuffer && t.width == width && t.height == height && t.format == format) return true;
    if (!t.framebuffer) {
        m_gl->glGenFramebuffers(1, &t.framebuffer);
        m_gl->glGenTextures(1, &t.texture);
    }
    t.width = width;
    t.height = height;
    t.format = format;
    m_gl->glBindTexture(GL_TEXTURE_2D, t.texture);
    // The data pointer below is null, so layout and type only describe a transfer that does not
    // take place; the internal format decides the storage.
    GLenum type = format == GL_RGBA16F ? GL_HALF_FLOAT : GL_UNSIGNED_BYTE;
    GLenum layout = format == GL_R8 ? GL_RED : GL_RGBA;
    // New storage has undefined texels, so a target must be cleared or fully drawn before it is
    // sampled.
    m_gl->glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), width, height, 0, layout, type, nullptr);
    GLint filter = linearFilter ? GL_LINEAR : GL_NEAREST;
    // GL's default minifying filter expects mipmaps. With only level 0 present the texture would
    // be incomplete and could not be sampled properly.
    m_gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    m_gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    // Blur taps beyond the border repeat the edge pixel instead of bringing in light from the
    // opposite side.
    m_gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    m_gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    m_gl->glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
    m_gl->glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.texture, 0);
    return m_gl->glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

// Resetting the struct also forgets size and format, so the next ensureTarget() builds the target
// anew; for the history it makes hasHistory() false.
void PostProcess::releaseTarget(TextureTarget& t) {
    if (t.framebuffer) m_gl->glDeleteFramebuffers(1, &t.framebuffer);
    if (t.texture) m_gl->glDeleteTextures(1, &t.texture);
    t = {};
}

// Draws three vertices with no attributes, so the vertex shader has only the vertex index to work
// from. The core profile refuses to draw without a vertex array object, hence the empty one, made
// on first use. Program, textures, framebuffer and viewport must be set before the call.
void PostProcess::drawFullscreen() {
    if (!m_emptyVao) m_gl->glGenVertexArrays(1, &m_emptyVao);
    m_gl->glBindVertexArray(m_emptyVao);
    m_gl->glDrawArrays(GL_TRIANGLES, 0, 3);
    m_gl->glBindVertexArray(0);
}

// Leaves the scene target bound for reading and the depth copy for drawing, so callers have to
// bind their own framebuffer next. The copy is a snapshot: depth written to the scene afterwards
// is not in it.
void PostProcess::copyDepth() {
    if (!m_depthFramebuffer) {
        m_gl->glGenFramebuffers(1, &m_depthFramebuffer);
        m_gl->glGenTextures(1, &m_depthTexture);
    }
    // The stored size starts at 0 and clear() sets it back to 0, so the first call after either
    // allocates. A resize keeps the texture name, and with it the haze layer's attachment.
    if (m_depthWidth != m_width || m_depthHeight != m_height) {
        m_depthWidth = m_width;
        m_depthHeight = m_height;
        m_gl->glBindTexture(GL_TEXTURE_2D, m_depthTexture);
        m_gl->glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, m_width, m_height, 0, GL_DEPTH_COMPONENT,
                           GL_UNSIGNED_INT, nullptr);
        m_gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        m_gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        m_gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        m_gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        m_gl->glBindFramebuffer(GL_FRAMEBUFFER, m_depthFramebuffer);
        m_gl->glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, m_depthTexture, 0);
        // This framebuffer has no colour attachment. Without these two calls it would name a
        // missing colour buffer for drawing and reading and count as incomplete in OpenGL 3.3.
        m_gl->glDrawBuffer(GL_NONE);
        m_gl->glReadBuffer(GL_NONE);
    }
    // A material's sampler object left on a unit would override these textures' filtering.
    m_gl->glBindSampler(0, 0);
    m_gl->glBindSampler(1, 0);
    m_gl->glBindFramebuffer(GL_READ_FRAMEBUFFER, m_sceneFramebuffer);
    m_gl->glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_depthFramebuffer);
    // A multisampled source requires equal rectangles on both sides, and depth can only be blitted
    // with GL_NEAREST.
    m_gl->glBlitFramebuffer(0, 0, m_width, m_height, 0, 0, m_width, m_height, GL_DEPTH_BUFFER_BIT,
                            GL_NEAREST);
}

bool PostProcess::beginHaze() {
    // Tested before anything is bound, because endHaze() uses this program without checking it.
    if (!m_shaders->program("fullscreen.vert", "overlay.frag")) return false;
    copyDepth();
    if (!ensureTarget(m_haze, m_width, m_height, GL_RGBA16F, false)) return false;
    m_gl->glBindFramebuffer(GL_FRAMEBUFFER, m_haze.framebuffer);
    // The attachment is kept with the framebuffer, so it is renewed only when the depth texture
    // has another name.
    if (m_hazeDepth != m_depthTexture) {
        m_gl->glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, m_depthTexture, 0);
        m_hazeDepth = m_depthTexture;
    }
    if (m_gl->glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        // On a refusal the caller draws the cones directly, so the scene target has to be the
        // bound one again.
        m_gl->glBindFramebuffer(GL_FRAMEBUFFER, m_sceneFramebuffer);
        return false;
    }
    m_gl->glViewport(0, 0, m_width, m_height);
    m_gl->glClearColor(0, 0, 0, 0);
    // Only colour is cleared. The depth attachment holds the copied scene depth, which the cones
    // are tested against.
    m_gl->glClear(GL_COLOR_BUFFER_BIT);
    return true;
}

// Call only after beginHaze() returned true. Depth test, depth writes, culling and blending are
// all off afterwards; the renderer sets them again for each batch.
void PostProcess::endHaze(float scale) {
    QOpenGLShaderProgram* overlay = m_shaders->program("fullscreen.vert", "overlay.frag");
    m_gl->glBindFramebuffer(GL_FRAMEBUFFER, m_sceneFramebuffer);
    m_gl->glViewport(0, 0, m_width, m_height);
    m_gl->glDisable(GL_DEPTH_TEST);
    m_gl->glDepthMask(GL_FALSE);
    m_gl->glDisable(GL_CULL_FACE);
    m_gl->glEnable(GL_BLEND);
    // The layer holds premultiplied colour. With scale 1, a layer value of 0.2 at alpha 0.5 over a
    // scene value of 0.8 gives 0.2 + 0.8 * 0.5 = 0.6.
    m_gl->glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    overlay->bind();
    m_gl->glActiveTexture(GL_TEXTURE0);
    m_gl->glBindSampler(0, 0);
    m_gl->glBindTexture(GL_TEXTURE_2D, m_haze.texture);
    overlay->setUniformValue("uLayer", 0);
    overlay->setUniformValue("uScale", scale);
    drawFullscreen();
    m_gl->glDisable(GL_BLEND);
}

// Works in two passes: occlusion is computed from the depth copy into a small one-channel target,
// then multiplied into the scene target. Both programs are fetched first, so a missing one returns
// false with the picture untouched.
bool PostProcess::ambientOcclusion(const glm::mat4& projection, float intensity, float radius, float bias) {
    QOpenGLShaderProgram* ssao = m_shaders->program("fullscreen.vert", "ssao.frag");
    QOpenGLShaderProgram* apply = m_shaders->program("fullscreen.vert", "ssao_apply.frag");
    if (!ssao || !apply) return false;

    copyDepth();
    // Half resolution, a quarter for pictures beyond a screen's size: occlusion is soft, and
    // llvmpipe pays for every pixel.
    const int step = std::int64_t(m_width) * m_height > 4000000 ? 4 : 2;
    // Rounds up so that odd sizes keep their last column and row: a width of 1921 at step 2 gives
    // 961. A picture of 3840 x 2160 has 8,294,400 pixels, takes step 4 and gets a 960 x 540
    // target.
    if (!ensureTarget(m_occlusion, (m_width + step - 1) / step, (m_height + step - 1) / step, GL_R8, true))
        return false;
    m_gl->glBindFramebuffer(GL_FRAMEBUFFER, m_occlusion.framebuffer);
    m_gl->glViewport(0, 0, m_occlusion.width, m_occlusion.height);
    m_gl->glDisable(GL_DEPTH_TEST);
    m_gl->glDisable(GL_BLEND);
    m_gl->glDisable(GL_CULL_FACE);
    m_gl->glDepthMask(GL_FALSE);
    ssao->bind();
    m_gl->glActiveTexture(GL_TEXTURE0);
    m_gl->glBindTexture(GL_TEXTURE_2D, m_depthTexture);
    ssao->setUniformValue("uDepth", 0);
    ssao->setUniformValue("uRadius", radius);
    ssao->setUniformValue("uBias", bias);
    ssao->setUniformValue("uStep", step);
    m_gl->glUniformMatrix4fv(ssao->uniformLocation("uProjection"), 1, GL_FALSE, &projection[0][0]);
    glm::mat4 inverse = glm::inverse(projection);
    m_gl->glUniformMatrix4fv(ssao->uniformLocation("uInverseProjection"), 1, GL_FALSE, &inverse[0][0]);
    drawFullscreen();

    m_gl->glBindFramebuffer(GL_FRAMEBUFFER, m_sceneFramebuffer);
    m_gl->glViewport(0, 0, m_width, m_height);
    m_gl->glEnable(GL_BLEND);
    // Multiplies what is there by the pass's output: a scene value of 0.8 under a factor of 0.5
    // becomes 0.4. The samples of a multisampled target are each scaled, so edges stay
    // antialiased.
    m_gl->glBlendFunc(GL_ZERO, GL_SRC_COLOR);
    apply->bind();
    m_gl->glBindTexture(GL_TEXTURE_2D, m_occlusion.texture);
    apply->setUniformValue("uOcclusion", 0);
    apply->setUniformValue("uIntensity", intensity);
    drawFullscreen();
    m_gl->glDisable(GL_BLEND);
    return true;
}

// Resolves the samples, builds the bloom if wanted, then composes into the given framebuffer. That
// framebuffer is bound only after every target and program has been obtained, so a false return
// leaves its contents alone.
bool PostProcess::resolveAndComposite(unsigned framebuffer, float exposure, float bloomIntensity,
                                      float bloomThreshold, float bloomSpread) {
    // The resolved texture follows the scene target's precision, so values above 1 survive for
    // bloom and tone mapping.
    if (!ensureTarget(m_resolved, m_width, m_height, m_hdr ? GL_RGBA16F : GL_RGBA8, true)) return false;
    m_gl->glBindSampler(0, 0);
    m_gl->glBindSampler(1, 0);
    m_gl->glBindFramebuffer(GL_READ_FRAMEBUFFER, m_sceneFramebuffer);
    m_gl->glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_resolved.framebuffer);
    m_gl->glBlitFramebuffer(0, 0, m_width, m_height, 0, 0, m_width, m_height, GL_COLOR_BUFFER_BIT,
                            GL_NEAREST);

    m_gl->glDisable(GL_DEPTH_TEST);
    m_gl->glDisable(GL_BLEND);
    m_gl->glDisable(GL_CULL_FACE);
    m_gl->glDisable(GL_SCISSOR_TEST);
    m_gl->glDepthMask(GL_FALSE);
    m_gl->glActiveTexture(GL_TEXTURE0);

    const bool bloom = m_hdr && bloomIntensity > 0;
    if (bloom) {
        QOpenGLShaderProgram* extract = m_shaders->program("fullscreen.vert", "bloom_extract.frag");
        QOpenGLShaderProgram* blur = m_shaders->program("fullscreen.vert", "blur.frag");
        // Half size rounded up, so a width of 1921 gives 961 and a width of 1 still gives 1.
        int w = (m_width + 1) / 2;
        int h = (m_height + 1) / 2;
        if (!extract || !blur || !ensureTarget(m_bloom[0], w, h, GL_RGBA16F, true) ||
            !ensureTarget(m_bloom[1], w, h, GL_RGBA16F, true))
            return false;
        m_gl->glViewport(0, 0, w, h);
        m_gl->glBindFramebuffer(GL_FRAMEBUFFER, m_bloom[0].framebuffer);
        extract->bind();
        m_gl->glBindTexture(GL_TEXTURE_2D, m_resolved.texture);
        extract->setUniformValue("uColor", 0);
        extract->setUniformValue("uThreshold", bloomThreshold);
        drawFullscreen();
        blur->bind();
        blur->setUniformValue("uSource", 0);
        // Two rounds, the second wider: a soft glow without a wide kernel.
        for (float spread : {1.0f, 2.5f}) {
            // Horizontal blur goes from target 0 to 1, vertical from 1 back to 0. A pass thus
            // never samples the texture it draws into, and each round ends in target 0, where the
            // composite reads it.
            m_gl->glBindFramebuffer(GL_FRAMEBUFFER, m_bloom[1].framebuffer);
            m_gl->glBindTexture(GL_TEXTURE_2D, m_bloom[0].texture);
            // The step is in texture coordinates. At w = 960 and bloomSpread 1 the second round
            // steps 2.5 / 960, or 2.5 texels; at bloomSpread 2 it is 5 texels, which keeps the
            // glow's logical width on a denser display.
            blur->setUniformValue("uDirection", QVector2D(spread * bloomSpread / w, 0));
            drawFullscreen();
            m_gl->glBindFramebuffer(GL_FRAMEBUFFER, m_bloom[0].framebuffer);
            m_gl->glBindTexture(GL_TEXTURE_2D, m_bloom[1].texture);
            blur->setUniformValue("uDirection", QVector2D(0, spread * bloomSpread / h));
            drawFullscreen();
        }
    }

    QStringList defines;
    // Without either define the composite is the plain variant that present() also uses.
    if (m_hdr) defines << "TONEMAP";
    if (bloom) defines << "BLOOM";
    QOpenGLShaderProgram* composite = m_shaders->program("fullscreen.vert", "composite.frag", defines);
    if (!composite) return false;
    m_gl->glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    m_gl->glViewport(0, 0, m_width, m_height);
    composite->bind();
    m_gl->glActiveTexture(GL_TEXTURE0);
    m_gl->glBindTexture(GL_TEXTURE_2D, m_resolved.texture);
    composite->setUniformValue("uColor", 0);
    if (m_hdr) {
        composite->setUniformValue("uExposure", exposure);
        // Needed because the floating-point scene target is cleared to transparent black; pixels
        // nothing was drawn on get their colour only here.
        composite->setUniformValue("uBackground", QVector3D(m_background.r, m_background.g, m_background.b));
        if (bloom) {
            m_gl->glActiveTexture(GL_TEXTURE1);
            m_gl->glBindTexture(GL_TEXTURE_2D, m_bloom[0].texture);
            composite->setUniformValue("uBloom", 1);
            composite->setUniformValue("uBloomIntensity", bloomIntensity);
            m_gl->glActiveTexture(GL_TEXTURE0);
        }
    }
    drawFullscreen();
    return true;
}

// Leaves the history target alone, so an average gathered earlier can still be presented.
bool PostProcess::finish(unsigned framebuffer, float exposure, float bloomIntensity, float bloomThreshold,
                         float bloomSpread) {
    return resolveAndComposite(framebuffer, exposure, bloomIntensity, bloomThreshold, bloomSpread);
}

// Composes the frame into an 8-bit target first, so finished display values are averaged, not
// linear light. The history is floating point so that small weights are not lost to 8-bit
// rounding. The parameter counts the frames already in the history.
bool PostProcess::accumulate(int frames, float exposure, float bloomIntensity, float bloomThreshold,
                             float bloomSpread) {
    if (!ensureTarget(m_frame, m_width, m_height, GL_RGBA8, false) ||
        !ensureTarget(m_history, m_width, m_height, GL_RGBA16F, false))
        return false;
    if (!resolveAndComposite(m_frame.framebuffer, exposure, bloomIntensity, bloomThreshold, bloomSpread))
        return false;
    QOpenGLShaderProgram* program = m_shaders->program("fullscreen.vert", "accumulate.frag");
    if (!program) return false;
    m_gl->glBindFramebuffer(GL_FRAMEBUFFER, m_history.framebuffer);
    m_gl->glViewport(0, 0, m_width, m_height);
    // For the first frame blending stays off, as the composite left it, so whatever the history
    // held is overwritten.
    if (frames > 0) {
        m_gl->glEnable(GL_BLEND);
        m_gl->glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
    program->bind();
    m_gl->glActiveTexture(GL_TEXTURE0);
    m_gl->glBindTexture(GL_TEXTURE_2D, m_frame.texture);
    program->setUniformValue("uFrame", 0);
    // These weights give every frame an equal share. Values 0.9, 0.3 and 0.6 arrive with weights
    // 1, 1/2 and 1/3: the history goes 0.9, then 0.6, then 0.6 * 2/3 + 0.6 * 1/3 = 0.6, their
    // mean.
    program->setUniformValue("uWeight", frames > 0 ? 1.0f / float(frames + 1) : 1.0f);
    drawFullscreen();
    m_gl->glDisable(GL_BLEND);
    return true;
}

// The history is already exposed and tone-mapped, so the variant without defines is used; tone
// mapping again would change the picture. Returns false until accumulate() has made a history.
bool PostProcess::present(unsigned framebuffer) {
    QOpenGLShaderProgram* copy = m_shaders->program("fullscreen.vert", "composite.frag");
    if (!copy || !m_history.framebuffer) return false;
    m_gl->glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    m_gl->glViewport(0, 0, m_width, m_height);
    m_gl->glDisable(GL_DEPTH_TEST);
    m_gl->glDisable(GL_BLEND);
    copy->bind();
    m_gl->glActiveTexture(GL_TEXTURE0);
    m_gl->glBindTexture(GL_TEXTURE_2D, m_history.texture);
    copy->setUniformValue("uColor", 0);
    drawFullscreen();
    return true;
}

// Zeroing the names and sizes lets prepare() and ensureTarget() start over afterwards. The
// destructor frees no GPU objects, so this must run before the object goes.
void PostProcess::clear() {
    if (m_sceneFramebuffer) m_gl->glDeleteFramebuffers(1, &m_sceneFramebuffer);
    if (m_sceneColor) m_gl->glDeleteRenderbuffers(1, &m_sceneColor);
    if (m_sceneDepth) m_gl->glDeleteRenderbuffers(1, &m_sceneDepth);
    m_sceneFramebuffer = m_sceneColor = m_sceneDepth = 0;
    if (m_depthFramebuffer) m_gl->glDeleteFramebuffers(1, &m_depthFramebuffer);
    if (m_depthTexture) m_gl->glDeleteTextures(1, &m_depthTexture);
    m_depthFramebuffer = m_depthTexture = 0;
    m_depthWidth = m_depthHeight = 0;
    // GL may hand out a deleted name again. A stale value could equal the new depth texture's
    // name, and beginHaze() would then skip the attachment.
    m_hazeDepth = 0;
    for (TextureTarget* t :
         {&m_resolved, &m_occlusion, &m_haze, &m_bloom[0], &m_bloom[1], &m_frame, &m_history})
        releaseTarget(*t);
    if (m_emptyVao) m_gl->glDeleteVertexArrays(1, &m_emptyVao);
    m_emptyVao = 0;
    m_samples = -1;
}

} // namespace kovela::render
