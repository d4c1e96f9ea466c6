// Off-screen pictures through the same renderer as the view.
#include "render/offscreen_renderer.h"

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace kovela::render {

// Draws a scene into a QImage through a Renderer that works in an OpenGL 3.3 core context of its
// own, bound to an off-screen surface. The constructor sets up context, surface and renderer in
// that order, and the first step that fails leaves its message in m_error. Each render() makes the
// context current, draws, reads the pixels back and releases the context again; snapshot() only
// chooses size and settings and then goes through render().
OffscreenRenderer::OffscreenRenderer() : m_renderer(std::make_unique<Renderer>()) {
    QSurfaceFormat format;
    format.setRenderableType(QSurfaceFormat::OpenGL);
    format.setVersion(3, 3);
    format.setProfile(QSurfaceFormat::CoreProfile);
    format.setDepthBufferSize(24);
    m_context = std::make_unique<QOpenGLContext>();
    m_context->setFormat(format);
    m_surface = std::make_unique<QOffscreenSurface>();
    if (!m_context->create()) {
        m_error = noOpenGLMessage;
        std::fprintf(stderr, "kovela render: %s\n", m_error.toLocal8Bit().constData());
        return;
    }
    // The surface takes the format the context really got, which can differ from the requested
    // one; the two must be compatible for makeCurrent() to succeed.
    m_surface->setFormat(m_context->format());
    m_surface->create();
    if (!makeCurrent()) return;
    if (!m_renderer->initialize()) m_error = m_renderer->info().error;
    m_context->doneCurrent();
}

OffscreenRenderer::~OffscreenRenderer() {
    // GL objects can only be freed with their context current, so the framebuffer and the
    // renderer's resources go here, before the members are destroyed. After a failed create() the
    // context is invalid and the block is skipped.
    if (m_context && m_context->isValid() && m_surface->isValid() &&
        m_context->makeCurrent(m_surface.get())) {
        m_framebuffer.reset();
        m_renderer->releaseResources();
        m_context->doneCurrent();
    }
}

bool OffscreenRenderer::makeCurrent() {
    if (!m_context->isValid() || !m_surface->isValid() || !m_context->makeCurrent(m_surface.get())) {
        m_error = noOpenGLMessage;
        std::fprintf(stderr, "kovela render: %s\n", m_error.toLocal8Bit().constData());
        return false;
    }
    return true;
}

bool OffscreenRenderer::isReady() const {
    return m_renderer->isReady();
}

QString OffscreenRenderer::error() const {
    return m_error.isEmpty() ? m_renderer->info().error : m_error;
}

QImage OffscreenRenderer::render(const scene::Scene& scene, const scene::Node& cameraNode, QSize size,
                                 const RenderSettings& settings) {
    if (!isReady() || size.isEmpty() || size.width() > 16384 || size.height() > 16384) return {};
    if (!makeCurrent()) return {};
    // The framebuffer is kept while the size stays the same. On a change the old one is freed
    // first, so the two never take up memory together.
    if (!m_framebuffer || m_framebuffer->size() != size) {
        m_framebuffer.reset();
        m_framebuffer =
            std::make_unique<QOpenGLFramebufferObject>(size, QOpenGLFramebufferObject::NoAttachment);
    }
    QImage image;
    RenderTarget target{m_framebuffer->handle(), size.width(), size.height(), 1.0};
    // toImage() reads from the GPU and so has to come before doneCurrent(). If drawing fails, the
    // caller gets a null image.
    if (m_framebuffer->isValid() && m_renderer->render(scene, cameraNode, target, settings))
        image = m_framebuffer->toImage();
    m_context->doneCurrent();
    return image;
}

QSize OffscreenRenderer::snapshotSize(QSize viewSize) {
    int w = std::max(viewSize.width(), 1);
    int h = std::max(viewSize.height(), 1);
    // Keeps the view's proportions: 1600 × 900 gives snapshotLongerSide by 9/16 of it. An empty
    // view counts as 1 × 1 and gives a square.
    double scale = double(snapshotLongerSide) / double(std::max(w, h));
    return {std::max(1, int(std::lround(w * scale))), std::max(1, int(std::lround(h * scale)))};
}

// Goes with the sample count in snapshot(): 2 frames of 8 samples, or 1 frame of 4.
int OffscreenRenderer::snapshotFrames() const {
    return m_renderer->info().maxSamples >= 8 ? 2 : 1;
}

QImage OffscreenRenderer::snapshot(const scene::Scene& scene, const scene::Node& cameraNode, QSize viewSize,
                                   unsigned categoryMask) {
    RenderSettings settings;
    settings.categoryMask = categoryMask;
    settings.samples = m_renderer->info().maxSamples >= 8 ? 8 : 4;
    settings.accumulatedFrames = snapshotFrames();
    return render(scene, cameraNode, snapshotSize(viewSize), settings);
}

} // namespace kovela::render
