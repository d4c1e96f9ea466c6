#pragma once

#include "scene/scene_graph.h"

#include <filesystem>
#include <memory>

class QOpenGLFunctions_3_3_Core;
class QOpenGLTexture;

namespace kovela::render {

class ShaderLibrary;
struct RenderStats;

// Image-based light of the scene's environment image: diffuse irradiance and the specular
// reflection prefiltered for five roughness steps, worked out on the GPU once per image.
class EnvironmentLighting {
public:
    static constexpr int specularLevels = 5;

    EnvironmentLighting(QOpenGLFunctions_3_3_Core* gl, ShaderLibrary* shaders);
    ~EnvironmentLighting();

    // True when the maps of the image are ready; false when it cannot be read (no light from it).
    bool prepare(const std::filesystem::path& image, RenderStats& stats);
    // Whether prepare() would return at once with the maps of this image.
    bool isReadyFor(const std::filesystem::path& image) const { return m_ready && image == m_path; }
    unsigned irradiance() const { return m_irradiance; }
    unsigned specular() const { return m_specular; }
    void clear();

private:
    QOpenGLFunctions_3_3_Core* m_gl;
    ShaderLibrary* m_shaders;
    std::filesystem::path m_path;
    bool m_ready = false;
    bool m_failed = false;
    unsigned m_irradiance = 0;
    unsigned m_specular = 0;
    unsigned m_framebuffer = 0;
    unsigned m_vao = 0;
};

} // namespace kovela::render
