// Shadow maps: depth of the casters from each shadow-casting light, kept while nothing moves.
#include "render/shadow_maps.h"

#include "render/draw_list.h"
#include "render/frustum.h"
#include "render/gpu_cache.h"
#include "render/render_types.h"
#include "render/shader_library.h"

#include <QOpenGLFunctions_3_3_Core>
#include <QOpenGLShaderProgram>

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace kovela::render {

// Draws caster depth into textures through two entry points, renderSun and renderSpots. Both
// compare the matrix, size and content revision of the last drawing with the new ones, and hand
// what is out of date to drawCasters. A partial update relies on the draw list's changed bounds,
// so it works only while the stored revision is one step behind. GL objects are made by the first
// render, so rendering and clear() need a current context. A render that draws leaves its
// framebuffer and viewport set, and the caller must bind its own afterwards.
ShadowMaps::ShadowMaps(QOpenGLFunctions_3_3_Core* gl, ShaderLibrary* shaders)
    : m_gl(gl), m_shaders(shaders) {}

namespace {

void depthTextureParameters(QOpenGLFunctions_3_3_Core* gl, GLenum target) {
    // The default minifying filter expects mipmaps, and with only level 0 filled the texture would
    // be incomplete.
    gl->glTexParameteri(target, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl->glTexParameteri(target, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl->glTexParameteri(target, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl->glTexParameteri(target, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Compared in the sampler: four texels filtered give soft edges for free.
    gl->glTexParameteri(target, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    // A lookup gives 1 where the reference depth is no farther than the stored one, which means
    // lit.
    gl->glTexParameteri(target, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
}

} // namespace

// Culls with the same matrix it draws with, so a matrix narrowed to one square of the sun's map
// also narrows the set of casters. The target framebuffer, viewport and depth state must be set
// before the call.
void ShadowMaps::drawCasters(const DrawList& list, GpuCache& cache, const InstanceBuffers& instances,
                             const glm::mat4& viewProjection) {
    QOpenGLShaderProgram* program = m_shaders->program("shadow.vert", "shadow.frag");
    if (!program) return;
    program->bind();
    m_gl->glUniformMatrix4fv(program->uniformLocation("uLightViewProjection"), 1, GL_FALSE,
                             &viewProjection[0][0]);
    const PoseLocations poses = poseLocations(program);
    Frustum frustum(viewProjection);
    for (const DrawBatch& batch : list.batches()) {
        // The level of detail the camera sees (DrawList::chooseLevels).
        if (!batch.castsShadow || batch.transparent || batch.skipped || !frustum.intersects(batch.bounds))
            continue;
        const GpuMesh& mesh = cache.mesh(batch.mesh);
        if (mesh.lines) continue;
        m_gl->glBindVertexArray(mesh.vao);
        pointInstances(m_gl, instances, batch, poses);
        m_gl->glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr,
                                      static_cast<GLsizei>(batch.instanceCount));
    }
    m_gl->glBindVertexArray(0);
}

// With 7 stored, revision 7 is unchanged, 8 is decided by the changed bounds, and 9 counts as
// touched because the bounds describe only the step from 8 to 9.
bool ShadowMaps::touched(const DrawList& list, std::uint64_t stored, const glm::mat4& viewProjection) {
    if (list.contentRevision() == stored) return false;
    if (list.contentRevision() != stored + 1) return true;
    Frustum frustum(viewProjection);
    for (const scene::BoundingBox& b : list.changedBounds())
        if (frustum.intersects(b)) return true;
    return false;
}

bool ShadowMaps::renderSun(const DrawList& list, GpuCache& cache, const InstanceBuffers& instances,
                           const glm::mat4& viewProjection, int size, RenderStats& stats) {
    // Tested before any record is written, so a map that could not be drawn is not remembered as
    // drawn.
    if (!m_shaders->program("shadow.vert", "shadow.frag")) return false;
    if (!m_sunFramebuffer) {
        m_gl->glGenFramebuffers(1, &m_sunFramebuffer);
        m_gl->glGenTextures(1, &m_sunTexture);
    }
    const std::uint64_t content = list.contentRevision();
    // The marker ~0ull needs its own test: adding 1 wraps it to 0, which would pass for one step
    // behind a list at revision 0.
    bool whole = m_sunContent == ~0ull || size != m_sunSize || viewProjection != m_sunMatrix ||
                 (content != m_sunContent && content != m_sunContent + 1);
    if (size != m_sunSize) {
        m_gl->glBindTexture(GL_TEXTURE_2D, m_sunTexture);
        m_gl->glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT,
                           GL_UNSIGNED_INT, nullptr);
        depthTextureParameters(m_gl, GL_TEXTURE_2D);
        m_gl->glBindFramebuffer(GL_FRAMEBUFFER, m_sunFramebuffer);
        m_gl->glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, m_sunTexture, 0);
        // The framebuffer has no colour attachment, so colour drawing and reading are switched off
        // to make it complete.
        m_gl->glDrawBuffer(GL_NONE);
        m_gl->glReadBuffer(GL_NONE);
        m_sunSize = size;
    }
    if (!whole && content == m_sunContent) return true;

    // The squares of the map that the change covers, as bits of the grid.
    unsigned regions = 0;
    if (whole) {
        regions = ~0u;
    } else {
        for (const scene::BoundingBox& b : list.changedBounds()) {
            if (b.isEmpty()) continue;
            // The box's extent in the light's view comes from its eight projected corners, since
            // the light may look at it from any angle.
            glm::vec2 lo(1e30f), hi(-1e30f);
            for (int i = 0; i < 8; ++i) {
                glm::vec3 corner(i & 1 ? b.max.x : b.min.x, i & 2 ? b.max.y : b.min.y,
                                 i & 4 ? b.max.z : b.min.z);
                glm::vec4 clip = viewProjection * glm::vec4(corner, 1);
                lo = glm::min(lo, glm::vec2(clip) / clip.w);
                hi = glm::max(hi, glm::vec2(clip) / clip.w);
            }
            if (hi.x < -1 || hi.y < -1 || lo.x > 1 || lo.y > 1) continue;
            auto cell = [](float ndc) {
                // Maps -1..1 to a square's index: -0.3 gives 1.4, so square 1, and 0.1 gives 2.2,
                // so square 2. An edge at exactly 1 gives 4 and is clamped to 3, as is a box that
                // overhangs the map.
                return std::clamp(int((ndc * 0.5f + 0.5f) * sunRegions), 0, sunRegions - 1);
            };
            for (int y = cell(lo.y); y <= cell(hi.y); ++y)
                for (int x = cell(lo.x); x <= cell(hi.x); ++x)
                    regions |= 1u << (y * sunRegions + x);
        }
    }
    m_sunMatrix = viewProjection;
    // Recorded even when no square is covered; otherwise the next change would be two steps away
    // and redraw the whole map.
    m_sunContent = list.contentRevision();
    if (!regions) return true;

    m_gl->glBindFramebuffer(GL_FRAMEBUFFER, m_sunFramebuffer);
    m_gl->glEnable(GL_DEPTH_TEST);
    m_gl->glDepthFunc(GL_LESS);
    m_gl->glDepthMask(GL_TRUE);
    m_gl->glDisable(GL_BLEND);
    m_gl->glDisable(GL_CULL_FACE);
    m_gl->glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depth away from the light, more on steep surfaces, so that a lit surface
    // does not shadow itself.
    m_gl->glPolygonOffset(1.5f, 2.0f);
    if (regions == ~0u) {
        m_gl->glViewport(0, 0, size, size);
        m_gl->glClear(GL_DEPTH_BUFFER_BIT);
        drawCasters(list, cache, instances, viewProjection);
    } else {
        // glClear ignores the viewport; the scissor is what keeps the other squares' depths.
        m_gl->glEnable(GL_SCISSOR_TEST);
        for (int y = 0; y < sunRegions; ++y)
            for (int x = 0; x < sunRegions; ++x) {
                if (!(regions & (1u << (y * sunRegions + x)))) continue;
                // Neighbours compute their shared edge with the same division, so no texel is left
                // out when the size is not a multiple of 4: 1022 gives edges at 0, 255, 511, 766
                // and 1022.
                const int left = size * x / sunRegions, right = size * (x + 1) / sunRegions;
                const int bottom = size * y / sunRegions, top = size * (y + 1) / sunRegions;
                m_gl->glViewport(left, bottom, right - left, top - bottom);
                m_gl->glScissor(left, bottom, right - left, top - bottom);
                m_gl->glClear(GL_DEPTH_BUFFER_BIT);
                // The square's part of the light's view, stretched over its viewport: the same
                // depths, only the casters that fall into it.
                glm::vec2 lo(-1 + 2.0f * float(left) / float(size), -1 + 2.0f * float(bottom) / float(size));
                glm::vec2 hi(-1 + 2.0f * float(right) / float(size), -1 + 2.0f * float(top) / float(size));
                // For column 1 of a 2048 map, left 512 and right 1024 give -0.5 and 0; moving by
                // 0.25 and scaling by 4 spreads them to -1 and 1. Depth keeps a scale of 1, so it
                // stays comparable with the squares not redrawn.
                glm::mat4 square = glm::scale(glm::mat4(1), glm::vec3(2.0f / (hi - lo), 1)) *
                                   glm::translate(glm::mat4(1), glm::vec3(-(lo + hi) * 0.5f, 0));
                drawCasters(list, cache, instances, square * viewProjection);
            }
        m_gl->glDisable(GL_SCISSOR_TEST);
    }
    m_gl->glDisable(GL_POLYGON_OFFSET_FILL);
    ++stats.shadowMapsRendered;
    return true;
}

bool ShadowMaps::renderSpots(const DrawList& list, GpuCache& cache, const InstanceBuffers& instances,
                             const std::vector<glm::mat4>& viewProjections, int size, RenderStats& stats) {
    if (!m_shaders->program("shadow.vert", "shadow.frag")) return false;
    const int layers = static_cast<int>(viewProjections.size());
    if (layers == 0) return true;
    // Fewer layers than allocated reuse the storage; it is made anew only for another size or more
    // layers.
    const bool sameStorage = size == m_spotSize && layers <= m_spotLayers;
    if (!m_spotTexture) m_gl->glGenTextures(1, &m_spotTexture);
    if (!sameStorage) {
        m_gl->glBindTexture(GL_TEXTURE_2D_ARRAY, m_spotTexture);
        m_gl->glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_DEPTH_COMPONENT24, size, size, layers, 0,
                           GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
        depthTextureParameters(m_gl, GL_TEXTURE_2D_ARRAY);
        m_spotSize = size;
        m_spotLayers = layers;
        // New storage has undefined contents, so no layer may count as drawn.
        m_spotMatrices.clear();
        m_spotContents.clear();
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
    // A layer added here gets a zero matrix, which no real light matches, so it is drawn.
    // Shrinking drops the records past the end, and a layer that returns later starts afresh.
    m_spotMatrices.resize(layers, glm::mat4(0));
    m_spotContents.resize(layers, ~0ull);
    m_gl->glViewport(0, 0, size, size);
    m_gl->glEnable(GL_DEPTH_TEST);
    m_gl->glDepthFunc(GL_LESS);
    m_gl->glDepthMask(GL_TRUE);
    m_gl->glDisable(GL_BLEND);
    m_gl->glDisable(GL_CULL_FACE);
    m_gl->glEnable(GL_POLYGON_OFFSET_FILL);
    m_gl->glPolygonOffset(1.5f, 2.0f);
    for (int l = 0; l < layers; ++l) {
        bool same =
            m_spotMatrices[l] == viewProjections[l] && !touched(list, m_spotContents[l], viewProjections[l]);
        m_spotMatrices[l] = viewProjections[l];
        // Updated for skipped layers too, so a change outside this cone does not turn the next one
        // into a gap of two.
        m_spotContents[l] = list.contentRevision();
        if (same) continue;
        m_gl->glBindFramebuffer(GL_FRAMEBUFFER, m_spotFramebuffers[l]);
        m_gl->glClear(GL_DEPTH_BUFFER_BIT);
        drawCasters(list, cache, instances, viewProjections[l]);
        ++stats.shadowMapsRendered;
    }
    m_gl->glDisable(GL_POLYGON_OFFSET_FILL);
    return true;
}

// Keeps textures and framebuffers; only the records go, which makes the next render of each map a
// full one.
void ShadowMaps::invalidate() {
    m_sunContent = ~0ull;
    m_spotContents.clear();
    m_spotMatrices.clear();
}

// The sizes return to 0 so that a later render allocates storage again.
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

} // namespace kovela::render
