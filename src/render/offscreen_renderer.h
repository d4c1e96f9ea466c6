#pragma once

#include "render/renderer.h"

#include <QImage>
#include <QSize>

#include <memory>

class QOffscreenSurface;
class QOpenGLContext;
class QOpenGLFramebufferObject;

namespace kovela::render {

// Pictures of a scene without a window: its own OpenGL 3.3 core context on an off-screen
// surface, the same Renderer as the view, a framebuffer object of any size. Create and use it on
// the GUI thread.
class OffscreenRenderer {
public:
    // The longer side of a snapshot, in pixels.
    static constexpr int snapshotLongerSide = 3840;

    OffscreenRenderer();
    ~OffscreenRenderer();

    // False, with error(), when no OpenGL 3.3 core context can be made or a program fails.
    bool isReady() const;
    QString error() const;
    Renderer& renderer() { return *m_renderer; }

    // The scene as the camera node sees it at `size` device pixels; a null image on failure.
    QImage render(const scene::Scene& scene, const scene::Node& cameraNode, QSize size,
                  const RenderSettings& settings = {});

    // The snapshot of a view of `viewSize`: the longer side scaled to 3840 pixels, 8 samples per
    // pixel where the device has them (else 4), jittered frames averaged (see snapshotFrames).
    QImage snapshot(const scene::Scene& scene, const scene::Node& cameraNode, QSize viewSize,
                    unsigned categoryMask = ~0u);
    static QSize snapshotSize(QSize viewSize);
    // Jittered frames averaged into a snapshot: two where the device has 8 samples per pixel; one
    // where it has 4 (llvmpipe), which shades every sample, so that a second frame would double
    // a cost that 4 samples at 3840 pixels have no need of.
    int snapshotFrames() const;

private:
    bool makeCurrent();

    std::unique_ptr<QOpenGLContext> m_context;
    std::unique_ptr<QOffscreenSurface> m_surface;
    std::unique_ptr<QOpenGLFramebufferObject> m_framebuffer;
    std::unique_ptr<Renderer> m_renderer;
    QString m_error;
};

} // namespace kovela::render
