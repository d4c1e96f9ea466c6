// Shadow maps: depth of the casters from each shadow-casting light, kept while nothing moves.
#include "shadow_maps.h"

#include "draw_list.h"
#include "frustum.h"
#include "gpu_cache.h"
#include "render_types.h"
#include "shader_library.h"

#include <QOpenGLFunctions_3_3_Core>
#include <QOpenGLShaderProgram>

namespace kovela {

ShadowMaps::ShadowMaps(QOpenGLFunctions_3_3_Core* gl, ShaderLibrary* shaders)
    : m_gl(gl), m_shaders(shaders) {}

namespace {

void depthTextureParameters(QOpenGLFunctions_3_3_Core* gl, GLenum target) {
    gl->glTexParameteri(target, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl->glTexParameteri(target, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl->glTexParameteri(target, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl->glTexParameteri(target, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Compared in the sampler: four texels filtered give soft edges for free.
    gl->glTexParameteri(target, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    gl->glTexParameteri(target, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
}

} // namespace

void ShadowMaps::drawCasters(const DrawList& list, GpuCache& cache, unsigned instanceBuffer,
                             const glm::mat4& viewProjection) {
    QOpenGLShaderProgram* program = m_shaders->program("shadow.vert", "shadow.frag");
    if (!program) return;
    program->bind();
    m_gl->glUniformMatrix4fv(program->uniformLocation("uLightViewProjection"), 1, GL_FALSE,
                             &viewProjection[0][0]);
    Frustum frustum(viewProjection);
    for (const DrawBatch& batch : list.batches()) {
        if (!batch.castsShadow || batch.transparent || !frustum.intersects(batch.bounds)) continue;
        const GpuMesh& mesh = cache.mesh(batch.mesh);
        if (mesh.lines) continue;
        m_gl->glBindVertexArray(mesh.vao);
        pointInstances(m_gl, instanceBuffer, batch.firstInstance);
        m_gl->glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr,
                                      static_cast<GLsizei>(batch.instanceCount));
    }
    m_gl->glBindVertexArray(0);
}

bool ShadowMaps::renderSun(const DrawList& list, GpuCache& cache, unsigned instanceBuffer,
                           const glm::mat4& viewProjection, int size, RenderStats& stats) {
    if (!m_shaders->program("shadow.vert", "shadow.frag")) return false;
    if (size == m_sunSize && viewProjection == m_sunMatrix && list.contentRevision() == m_sunContent)
        return true;
    if (!m_sunFramebuffer) {
        m_gl->glGenFramebuffers(1, &m_sunFramebuffer);
        m_gl->glGenTextures(1, &m_sunTexture);
    }
    if (size != m_sunSize) {
        m_gl->glBindTexture(GL_TEXTURE_2D, m_sunTexture);
        m_gl->glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT,
                           GL_UNSIGNED_INT, nullptr);
        depthTextureParameters(m_gl, GL_TEXTURE_2D);
        m_gl->glBindFramebuffer(GL_FRAMEBUFFER, m_sunFramebuffer);
        m_gl->glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, m_sunTexture, 0);
        m_gl->glDrawBuffer(GL_NONE);
        m_gl->glReadBuffer(GL_NONE);
        m_sunSize = size;
    }
    m_gl->glBindFramebuffer(GL_FRAMEBUFFER, m_sunFramebuffer);
    m_gl->glViewport(0, 0, size, size);
    m_gl->glEnable(GL_DEPTH_TEST);
    m_gl->glDepthMask(GL_TRUE);
    m_gl->glDisable(GL_BLEND);
    m_gl->glDisable(GL_CULL_FACE);
    m_gl->glEnable(GL_POLYGON_OFFSET_FILL);
    m_gl->glPolygonOffset(1.5f, 2.0f);
    m_gl->glClear(GL_DEPTH_BUFFER_BIT);
    drawCasters(list, cache, instanceBuffer, viewProjection);
    m_gl->glDisable(GL_POLYGON_OFFSET_FILL);
    m_sunMatrix = viewProjection;
    m_sunContent = list.contentRevision();
    ++stats.shadowMapsRendered;
    return true;
}

bool ShadowMaps::renderSpots(const DrawList& list, GpuCache& cache, unsigned instanceBuffer,
                             const std::vector<glm::mat4>& viewProjections, int size, RenderStats& stats) {
    if (!m_shaders->program("shadow.vert", "shadow.frag")) return false;
    const int layers = static_cast<int>(viewProjections.size());
    if (layers == 0) return true;
    const bool sameStorage = size == m_spotSize && layers <= m_spotLayers;
    if (!m_spotTexture) m_gl->glGenTextures(1, &m_spotTexture);
    if (!sameStorage) {
        m_gl->glBindTexture(GL_TEXTURE_2D_ARRAY, m_spotTexture);
        m_gl->glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_DEPTH_COMPONENT24, size, size, layers, 0,
                           GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
        depthTextureParameters(m_gl, GL_TEXTURE_2D_ARRAY);
        m_spotSize = size;
        m_spotLayers = layers;
        m_spotMatrices.clear();
        while (static_cast<int>(m_spotFramebuffers.size()) < layers) {
            unsigned fb = 0;
            m_gl->glGenFramebuffers(1, &fb);
            m_spotFramebuffers.push_back(fb);
        }
        for (int l = 0; l < layers; ++l) {
            m_gl->glBindFramebuffer(GL_FRAMEBUFFER, m_spotFramebuffers[l]);
            m_gl->glFramebufferTextureLayer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, m_spotTexture, 0, l);
            m_gl->glDrawBuffer(GL_NONE);
            m_gl->glReadBuffer(GL_NONE);
        }
    }
    const bool sameContent = list.contentRevision() == m_spotContent;
    m_spotMatrices.resize(layers, glm::mat4(0));
    m_gl->glViewport(0, 0, size, size);
    m_gl->glEnable(GL_DEPTH_TEST);
    m_gl->glDepthMask(GL_TRUE);
    m_gl->glDisable(GL_BLEND);
    m_gl->glDisable(GL_CULL_FACE);
    m_gl->glEnable(GL_POLYGON_OFFSET_FILL);
    m_gl->glPolygonOffset(1.5f, 2.0f);
    for (int l = 0; l < layers; ++l) {
        if (sameContent && m_spotMatrices[l] == viewProjections[l]) continue;
        m_gl->glBindFramebuffer(GL_FRAMEBUFFER, m_spotFramebuffers[l]);
        m_gl->glClear(GL_DEPTH_BUFFER_BIT);
        drawCasters(list, cache, instanceBuffer, viewProjections[l]);
        m_spotMatrices[l] = viewProjections[l];
        ++stats.shadowMapsRendered;
    }
    m_gl->glDisable(GL_POLYGON_OFFSET_FILL);
    m_spotContent = list.contentRevision();
    return true;
}

void ShadowMaps::invalidate() {
    m_sunContent = ~0ull;
    m_spotContent = ~0ull;
    m_spotMatrices.clear();
}

void ShadowMaps::clear() {
    if (m_sunFramebuffer) m_gl->glDeleteFramebuffers(1, &m_sunFramebuffer);
    if (m_sunTexture) m_gl->glDeleteTextures(1, &m_sunTexture);
    if (m_spotTexture) m_gl->glDeleteTextures(1, &m_spotTexture);
    for (unsigned fb : m_spotFramebuffers)
        m_gl->glDeleteFramebuffers(1, &fb);
    m_spotFramebuffers.clear();
    m_sunFramebuffer = m_sunTexture = m_spotTexture = 0;
    m_sunSize = m_spotSize = m_spotLayers = 0;
    invalidate();
}

} // namespace kovela
