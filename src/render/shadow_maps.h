#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

class QOpenGLFunctions_3_3_Core;

namespace kovela::render {

class DrawList;
class GpuCache;
struct InstanceBuffers;
class ShaderLibrary;
struct RenderStats;

// Depth maps of the shadow-casting lights: one for the sun, a layered one for up to four spots.
// A map is drawn again only where its light, its size or the casters it sees changed: a spot's
// map when a change lies in its cone, the sun's map in the squares of it that a change covers.
class ShadowMaps {
public:
    static constexpr int maxSpots = 4;

    ShadowMaps(QOpenGLFunctions_3_3_Core* gl, ShaderLibrary* shaders);

    // False when the shadow program is missing. `instances` hold the list's records and poses.
    bool renderSun(const DrawList& list, GpuCache& cache, const InstanceBuffers& instances,
                   const glm::mat4& viewProjection, int size, RenderStats& stats);
    bool renderSpots(const DrawList& list, GpuCache& cache, const InstanceBuffers& instances,
                     const std::vector<glm::mat4>& viewProjections, int size, RenderStats& stats);
    unsigned sunTexture() const { return m_sunTexture; }
    unsigned spotTexture() const { return m_spotTexture; }
    // Forgets the drawn maps, so the next frame draws them again.
    void invalidate();
    void clear();

private:
    // The sun's map is redrawn by squares of a 4 × 4 grid.
    static constexpr int sunRegions = 4;

    void drawCasters(const DrawList& list, GpuCache& cache, const InstanceBuffers& instances,
                     const glm::mat4& viewProjection);
    // Whether the list's last change reaches what `viewProjection` sees; `stored` is the content
    // the map was drawn from, and a gap of more than one change counts as reaching everything.
    static bool touched(const DrawList& list, std::uint64_t stored, const glm::mat4& viewProjection);

    QOpenGLFunctions_3_3_Core* m_gl;
    ShaderLibrary* m_shaders;
    unsigned m_sunFramebuffer = 0;
    unsigned m_sunTexture = 0;
    int m_sunSize = 0;
    glm::mat4 m_sunMatrix{0};
    std::uint64_t m_sunContent = ~0ull;
    unsigned m_spotTexture = 0;
    std::vector<unsigned> m_spotFramebuffers;
    int m_spotSize = 0;
    int m_spotLayers = 0;
    std::vector<glm::mat4> m_spotMatrices;
    std::vector<std::uint64_t> m_spotContents;
};

} // namespace kovela::render
