#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>

namespace kovela::render {

// Shown in place of the 3-D view when the device offers no OpenGL 3.3 core context, translated
// in the context "Render" as the renderer's other messages are.
inline constexpr const char* noOpenGLMessage =
    QT_TRANSLATE_NOOP("Render", "Die 3-D-Ansicht braucht OpenGL 3.3.");

// Where a frame goes: a framebuffer object of the current context (0 is the window's own) and its
// size in device pixels.
struct RenderTarget {
    unsigned framebuffer = 0;
    int width = 0;
    int height = 0;
    // Device pixels per logical pixel; blur widths are given in logical pixels.
    double devicePixelRatio = 1;
};

// What a caller chooses per frame beyond what the scene and its camera say.
struct RenderSettings {
    // Nodes are drawn when their category mask shares a bit with this one.
    unsigned categoryMask = ~0u;
    // Samples per pixel asked for; 0 takes the camera's multisampling. The device's maximum caps it.
    int samples = 0;
    // More than 1: a still frame that averages this many jittered frames in one call (snapshots);
    // 1: one plain frame. 0: with the camera's temporal antialiasing on, each call adds one
    // jittered frame to the previous ones while nothing changes (RenderStats::needsAnotherFrame).
    int accumulatedFrames = 0;
    // The benchmark's floor: every triangle drawn instanced and unlit, no shadows, no lights, no
    // post-processing, with the same multisampling.
    bool floorReference = false;
    // Above this many triangles in the scene, the frame is a quick preview (one sample, no shadow
    // maps, the environment's light only when it is already worked out) and the full frame
    // follows with the next call (RenderStats::needsAnotherFrame). 0: never. For a view's first
    // frame: on a software rasterizer every sample is shaded, so the full first picture of a
    // large plan takes seconds.
    std::size_t previewAboveTriangles = 0;
    // Placements of an instance set that cover fewer pixels than this draw as its far geometry
    // (a box in the model's colour); 0: always as the model.
    float levelOfDetailPixels = 6;
};

// The device and the antialiasing in use, for the self-checks.
struct RendererInfo {
    bool ready = false;
    // Why it is not ready: noOpenGLMessage, or the log of a shader that did not compile or link.
    QString error;
    QString renderer; // GL_RENDERER
    QString version;  // GL_VERSION
    int maxSamples = 0;
    int samplesInUse = 0;
    bool temporalAntialiasing = false;
    bool anisotropicFiltering = false; // off on software rasterizers
};

// Counters of the last frame, and of uploads since the renderer began.
struct RenderStats {
    int drawCalls = 0;
    int instances = 0;
    int shadowMapsRendered = 0;
    bool sceneRebuilt = false; // the draw list was built anew from the graph this frame
    bool preview = false;      // RenderSettings::previewAboveTriangles
    // Jittered frames averaged into the picture now on screen.
    int accumulatedFrames = 0;
    // With temporal antialiasing, the picture improves with another call while nothing changes.
    bool needsAnotherFrame = false;
    // Held on the GPU now: entries whose data the scene no longer has are dropped.
    std::size_t meshesHeld = 0;
    std::size_t texturesHeld = 0;
    std::size_t materialsHeld = 0;
    // Since the renderer began.
    std::uint64_t meshUploads = 0;
    std::uint64_t textureUploads = 0;
    std::uint64_t instanceUploads = 0;
    std::uint64_t materialUpdates = 0;
    std::uint64_t environmentBuilds = 0;
    // Milliseconds spent drawing (shadow maps, environment, frame buffers, the frames), as
    // against preparing what to draw. Software OpenGL rasterises on the calling thread, a GPU
    // does this part on its own.
    double drawingMilliseconds = 0;
    std::uint64_t uploads() const { return meshUploads + textureUploads + instanceUploads + materialUpdates; }
};

} // namespace kovela::render
