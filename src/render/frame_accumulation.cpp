// Frame accumulation: a plain frame, or jittered frames averaged into one picture, at once for a
// still (snapshots) or one per call while the view stays the same (temporal antialiasing).
#include "render/renderer_impl.h"

#include "render/post_process.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace kovela::render {

namespace {

// Sub-pixel offsets of a low-discrepancy sequence, in pixels around the centre.
float halton(int index, int base) {
    // Mirrors the digits of the index behind the point: 6 is 110 in base 2 and gives 0.011, which
    // is 0.375. Index 0 gives 0 and results stay below 1.
    float f = 1, r = 0;
    for (int i = index; i > 0; i /= base) {
        f /= float(base);
        r += f * float(i % base);
    }
    return r;
}

// Frame 0 is unshifted, so a single frame equals a plain one. Frame 2 gives 0.25 - 0.5 and 2/3 -
// 0.5, that is (-0.25, 0.17).
glm::vec2 jitter(int frame) {
    if (frame == 0) return glm::vec2(0);
    return {halton(frame, 2) - 0.5f, halton(frame, 3) - 0.5f};
}

} // namespace

glm::mat4 Renderer::Impl::jittered(int frame, const RenderTarget& target) const {
    glm::vec2 j = jitter(frame);
    // Clip space is 2 units wide, hence the factor 2 per pixel. Applied after the projection, the
    // shift is scaled by w and so moves everything by the same part of a pixel at any depth.
    glm::mat4 shift = glm::translate(
        glm::mat4(1), glm::vec3(2.0f * j.x / float(target.width), 2.0f * j.y / float(target.height), 0));
    return shift * projection;
}

// Expects view, projection and the draw list to be set for this frame. A preview takes the plain
// path whatever the other flags say.
bool Renderer::Impl::drawFrames(const scene::Camera& camera, const RenderTarget& target,
                                const RenderSettings& settings, int samples, bool still, bool temporal,
                                bool preview, const Finish& f) {
    bool ok = true;
    if (still && !preview) {
        // At most 64 frames are drawn, and the first failure ends the loop and skips the present.
        const int frames = std::min(settings.accumulatedFrames, 64);
        for (int i = 0; i < frames && ok; ++i) {
            drawScene(camera, jittered(i, target), settings);
            ok = post->accumulate(i, f.exposure, f.bloomIntensity, f.bloomThreshold, f.spread);
        }
        ok = ok && post->present(target.framebuffer);
        stats.accumulatedFrames = frames;
        stats.needsAnotherFrame = false;
        // The still used the same accumulation as the temporal path, so an earlier temporal count
        // must not go on from it.
        history.valid = false;
    } else if (temporal && !preview) {
        History now;
        now.valid = true;
        now.view = view;
        now.projection = projection;
        now.content = list.contentRevision();
        now.sceneRevision = scene->revision();
        now.width = target.width;
        now.height = target.height;
        now.samples = samples;
        now.mask = settings.categoryMask;
        now.hdr = hdr;
        History& h = history;
        // One difference in anything that shapes the picture restarts the average at frame 0;
        // otherwise old and new views would blend into ghosts.
        const bool same = h.valid && !stats.sceneRebuilt && post->hasHistory() && h.view == now.view &&
                          h.projection == now.projection && h.content == now.content &&
                          h.sceneRevision == now.sceneRevision && h.width == now.width &&
                          h.height == now.height && h.samples == now.samples && h.mask == now.mask &&
                          h.hdr == now.hdr;
        if (!same) {
            now.frames = 0;
            h = now;
        }
        // Once enough frames are averaged, the scene is no longer drawn and the finished picture
        // is just presented again.
        if (h.frames < progressiveFrames) {
            drawScene(camera, jittered(h.frames, target), settings);
            ok = post->accumulate(h.frames, f.exposure, f.bloomIntensity, f.bloomThreshold, f.spread);
            ++h.frames;
        }
        ok = ok && post->present(target.framebuffer);
        stats.accumulatedFrames = h.frames;
        stats.needsAnotherFrame = h.frames < progressiveFrames;
    } else {
        // A plain frame; after a preview the full one is still to come.
        drawScene(camera, projection, settings);
        ok = post->finish(target.framebuffer, f.exposure, f.bloomIntensity, f.bloomThreshold, f.spread);
        stats.accumulatedFrames = 1;
        stats.needsAnotherFrame = preview;
        history.valid = false;
    }
    return ok;
}

} // namespace kovela::render
