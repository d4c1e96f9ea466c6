#pragma once

#include "render/render_types.h"
#include "scene/scene_graph.h"

#include <QString>

#include <memory>

namespace kovela::render {

// Draws a scene graph with OpenGL 3.3 core into a framebuffer of the current context. Lives on
// the thread of its context; every call needs that context current. A QOpenGLWidget calls
// initialize() in initializeGL and render() in paintGL with defaultFramebufferObject(), its
// size times devicePixelRatio, and the ratio.
class Renderer {
public:
    Renderer();
    // Releases its GPU objects if its context is current; otherwise leaves them to the context.
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Reads the GLSL sources from this folder instead of the embedded ones (before initialize).
    void setShaderFolder(const QString& folder);

    // Checks the current context and compiles the programs. False, with info().error, when there
    // is no OpenGL 3.3 core context (noOpenGLMessage) or a program does not compile or link (its
    // log, also on standard error). Never throws.
    bool initialize();
    bool isReady() const;
    const RendererInfo& info() const;
    const RenderStats& stats() const;

    // Draws the scene as the camera node sees it. False when not ready or nothing could be drawn.
    bool render(const scene::Scene& scene, const scene::Node& cameraNode, const RenderTarget& target,
                const RenderSettings& settings = {});

    // Releases every GPU object now; call with the context current (QOpenGLWidget: on its
    // context's aboutToBeDestroyed).
    void releaseResources();

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace kovela::render
