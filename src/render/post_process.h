#pragma once

#include <glm/glm.hpp>

class QOpenGLFunctions_3_3_Core;

namespace kovela::render {

class ShaderLibrary;

// A framebuffer object with one colour texture (and no depth), for passes over the picture.
struct TextureTarget {
    unsigned framebuffer = 0;
    unsigned texture = 0;
    int width = 0;
    int height = 0;
    unsigned format = 0;
};

// The frame's render targets and the passes over the finished picture: occlusion, bloom,
// exposure and tone mapping, multisample resolve and the running average of jittered frames.
class PostProcess {
public:
    PostProcess(QOpenGLFunctions_3_3_Core* gl, ShaderLibrary* shaders);
    ~PostProcess();

    // The multisampled scene target of the size, samples and precision; true when it exists.
    bool prepare(int width, int height, int samples, bool hdr);
    unsigned sceneFramebuffer() const { return m_sceneFramebuffer; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    bool hdr() const { return m_hdr; }

    // Darkens the opaque picture in the scene target by screen-space occlusion.
    bool ambientOcclusion(const glm::mat4& projection, float intensity, float radius, float bias);
    // Haze cones are drawn one sample per pixel into a layer of their own, against a copy of the
    // scene's depth: llvmpipe shades every sample of a multisampled target, and a cone's march
    // is the dearest program there is. False when the layer cannot be made (draw them directly).
    bool beginHaze();
    // Lays the layer over the scene target, its colour times `scale`.
    void endHaze(float scale);

    // Resolves the scene target and writes the picture into `framebuffer` (viewport at 0, 0).
    // With hdr: bloom (intensity 0: none), exposure and tone mapping.
    bool finish(unsigned framebuffer, float exposure, float bloomIntensity, float bloomThreshold,
                float bloomSpread);
    // The sRGB colour shown where the floating-point picture is not covered.
    void setBackground(const glm::vec3& background) { m_background = background; }
    // Like finish, into the history of jittered frames: the first frame replaces it, later ones
    // are averaged in with weight 1 / (frames + 1).
    bool accumulate(int frames, float exposure, float bloomIntensity, float bloomThreshold,
                    float bloomSpread);
    // Copies the averaged history into `framebuffer`.
    bool present(unsigned framebuffer);
    bool hasHistory() const { return m_history.framebuffer != 0; }

    // Releases every GPU object; call with the context current.
    void clear();

private:
    bool resolveAndComposite(unsigned framebuffer, float exposure, float bloomIntensity, float bloomThreshold,
                             float bloomSpread);
    void drawFullscreen();
    bool ensureTarget(TextureTarget& target, int width, int height, unsigned format, bool linearFilter);
    // A single-sample copy of the scene's depth, as a texture.
    void copyDepth();
    void releaseTarget(TextureTarget& target);

    QOpenGLFunctions_3_3_Core* m_gl;
    ShaderLibrary* m_shaders;
    unsigned m_emptyVao = 0;
    int m_width = 0;
    int m_height = 0;
    int m_samples = -1;
    bool m_hdr = false;
    glm::vec3 m_background{0};
    unsigned m_sceneFramebuffer = 0;
    unsigned m_sceneColor = 0;
    unsigned m_sceneDepth = 0;
    TextureTarget m_resolved;
    unsigned m_depthFramebuffer = 0;
    unsigned m_depthTexture = 0;
    int m_depthWidth = 0;
    int m_depthHeight = 0;
    TextureTarget m_occlusion;
    TextureTarget m_haze;
    unsigned m_hazeDepth = 0; // the depth texture the haze layer is attached to
    TextureTarget m_bloom[2];
    TextureTarget m_frame;
    TextureTarget m_history;
};

} // namespace kovela::render
