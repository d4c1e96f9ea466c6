// Irradiance and prefiltered specular maps from an equirectangular environment image.
#include "render/environment_lighting.h"

#include "render/gpu_cache.h"
#include "render/render_types.h"
#include "render/shader_library.h"

#include <QOpenGLFunctions_3_3_Core>
#include <QOpenGLPixelTransferOptions>
#include <QOpenGLShaderProgram>
#include <QOpenGLTexture>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace kovela::render {

namespace {

// Sizes of the maps: irradiance is smooth, the sharpest reflection needs a little more.
constexpr int irradianceWidth = 32;
constexpr int specularWidth = 256;

// Allocates level by level, each side halved but not below 1; the contents stay undefined until
// something is drawn into them. The new texture is left bound on the active unit.
unsigned makeTarget(QOpenGLFunctions_3_3_Core* gl, int width, int height, int levels) {
    unsigned texture = 0;
    gl->glGenTextures(1, &texture);
    gl->glBindTexture(GL_TEXTURE_2D, texture);
    for (int level = 0; level < levels; ++level)
        gl->glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA16F, std::max(width >> level, 1),
                         std::max(height >> level, 1), 0, GL_RGBA, GL_HALF_FLOAT, nullptr);
    gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
    // Five levels from 256 end at 16, not at 1, so without this limit the mip chain would count as
    // incomplete and could not be sampled with a mipmap filter.
    gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, levels - 1);
    gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                        levels > 1 ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}

} // namespace

EnvironmentLighting::EnvironmentLighting(QOpenGLFunctions_3_3_Core* gl, ShaderLibrary* shaders)
    : m_gl(gl), m_shaders(shaders) {}

EnvironmentLighting::~EnvironmentLighting() = default;

// Works in three stages: load the image and fetch both programs, upload the image as a temporary
// mip-mapped texture, then draw one triangle per target level into the maps. It needs a current GL
// context and changes the framebuffer, viewport and program bindings without restoring them.
bool EnvironmentLighting::prepare(const std::filesystem::path& path, RenderStats& stats) {
    // A failure is remembered too: the path is stored before loading, so asking again for the same
    // bad image returns false without reading the file until clear() or another path comes.
    if (path == m_path) return m_ready;
    clear();
    m_path = path;
    std::shared_ptr<const scene::Image> image = scene::Image::load(path);
    if (!image || image->width < 2 || image->height < 2) {
        std::fprintf(stderr, "kovela render: environment image unreadable: %s\n", path.string().c_str());
        return false;
    }
    QOpenGLShaderProgram* irradiance =
        m_shaders->program("fullscreen.vert", "environment.frag", {"IRRADIANCE"});
    QOpenGLShaderProgram* specular = m_shaders->program("fullscreen.vert", "environment.frag", {"SPECULAR"});
    // Checked before any GL object is made, so leaving here has nothing to release.
    if (!irradiance || !specular) return false;

    // The source, mip-mapped so that wide lobes read it coarse.
    QOpenGLTexture source(QOpenGLTexture::Target2D);
    source.setSize(image->width, image->height);
    source.setMipLevels(source.maximumMipLevels());
    source.setFormat(QOpenGLTexture::RGBA16F);
    // The smaller levels are written by uploadSmallerLevels(), so Qt must not generate its own
    // over them.
    source.setAutoMipMapGenerationEnabled(false);
    source.allocateStorage();
    QOpenGLPixelTransferOptions options;
    options.setAlignment(1);
    std::vector<float> rgb;
    if (image->hdr) {
        // The pixel count is widened before multiplying, so a large image does not overflow int.
        rgb.assign(image->rgb32f.begin(), image->rgb32f.begin() + std::ptrdiff_t(image->width) * image->height * 3);
    } else {
        // An 8-bit image is sRGB: its light is linearised before it is summed.
        rgb.resize(std::size_t(image->width) * image->height * 3);
        for (std::size_t i = 0; i < rgb.size() / 3; ++i)
            for (int c = 0; c < 3; ++c) {
                // Alpha is skipped. A byte of 188 is 0.737 and becomes about 0.50 in linear light.
                float v = image->rgba8[i * 4 + c] / 255.0f;
                rgb[i * 3 + c] = v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
            }
    }
    source.setData(0, QOpenGLTexture::RGB, QOpenGLTexture::Float32, rgb.data(), &options);
    uploadSmallerLevels(source, std::move(rgb), image->width, image->height, 3, false);
    source.setMinMagFilters(QOpenGLTexture::LinearMipMapLinear, QOpenGLTexture::Linear);
    // Longitude wraps around, so filtering joins the left and right edges without a seam, while
    // the poles must not blend into each other.
    source.setWrapMode(QOpenGLTexture::DirectionS, QOpenGLTexture::Repeat);
    source.setWrapMode(QOpenGLTexture::DirectionT, QOpenGLTexture::ClampToEdge);
    const float sourceWidth = static_cast<float>(image->width);

    m_irradiance = makeTarget(m_gl, irradianceWidth, irradianceWidth, 1);
    m_specular = makeTarget(m_gl, specularWidth, specularWidth, specularLevels);
    m_gl->glGenFramebuffers(1, &m_framebuffer);
    // The core profile refuses to draw without a vertex array, even though this one has no
    // attributes enabled.
    m_gl->glGenVertexArrays(1, &m_vao);
    m_gl->glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    m_gl->glBindVertexArray(m_vao);
    m_gl->glDisable(GL_DEPTH_TEST);
    m_gl->glDisable(GL_BLEND);
    m_gl->glDisable(GL_CULL_FACE);
    m_gl->glActiveTexture(GL_TEXTURE0);
    // Bound only after makeTarget() has run, since that call binds its own texture on the active
    // unit and could displace the source.
    source.bind(0);

    irradiance->bind();
    irradiance->setUniformValue("uEnvironment", 0);
    // Picks the source level that is about 32 texels wide: a width of 4096 gives log2(128) = 7.
    // Sources narrower than 32 stay at level 0.
    irradiance->setUniformValue("uSampleLevel", std::max(0.0f, std::log2(sourceWidth / 32.0f)));
    m_gl->glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_irradiance, 0);
    m_gl->glViewport(0, 0, irradianceWidth, irradianceWidth);
    m_gl->glDrawArrays(GL_TRIANGLES, 0, 3);

    specular->bind();
    specular->setUniformValue("uEnvironment", 0);
    for (int level = 0; level < specularLevels; ++level) {
        // Gives 256, 128, 64, 32 and 16. There is no floor of 1 here, so specularWidth has to be
        // at least 1 << (specularLevels - 1).
        int width = specularWidth >> level;
        // Spreads the levels evenly over roughness 0, 0.25, 0.5, 0.75 and 1; a lookup has to map
        // roughness to level the same way.
        float roughness = float(level) / float(specularLevels - 1);
        specular->setUniformValue("uRoughness", roughness);
        // An octahedral texel covers about as much of the sphere as two of the source's rows.
        specular->setUniformValue("uSampleLevel", std::max(0.0f, std::log2(sourceWidth / float(width * 2))));
        m_gl->glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_specular, level);
        m_gl->glViewport(0, 0, width, width);
        m_gl->glDrawArrays(GL_TRIANGLES, 0, 3);
    }
    m_gl->glBindVertexArray(0);
    m_gl->glBindFramebuffer(GL_FRAMEBUFFER, 0);
    source.release();
    source.destroy();
    ++stats.environmentBuilds;
    m_ready = true;
    return true;
}

// Needs the GL context current. Zeroed names make a second call harmless, and forgetting the path
// makes the next prepare() rebuild even for the same image. The destructor makes no GL calls, so
// the maps are released only here.
void EnvironmentLighting::clear() {
    if (m_irradiance) m_gl->glDeleteTextures(1, &m_irradiance);
    if (m_specular) m_gl->glDeleteTextures(1, &m_specular);
    if (m_framebuffer) m_gl->glDeleteFramebuffers(1, &m_framebuffer);
    if (m_vao) m_gl->glDeleteVertexArrays(1, &m_vao);
    m_irradiance = m_specular = m_framebuffer = m_vao = 0;
    m_ready = false;
    m_path.clear();
}

} // namespace kovela::render
