#pragma once

#include "scene/scene_graph.h"

#include <glm/glm.hpp>

namespace kovela::scene {

// The viewport's camera control: a drag orbits the camera around a target, the wheel and a
// pinch zoom, and a released drag coasts on until its speed has died away.
class OrbitControl {
public:
    // Takes the camera's present pose relative to the target.
    void begin(const Node& camera, const glm::vec3& target);
    // A drag step in pixels (x to the right, y down).
    void drag(Node& camera, const glm::vec2& delta);
    // Ends a drag: the last movement, in pixels per second, carries on with inertia.
    void release(const glm::vec2& velocity, bool inertia);
    // Moves on by `seconds` of inertia; false once it has stopped.
    bool step(Node& camera, double seconds);
    bool coasting() const { return m_velocity != glm::vec2(0); }
    void stop() { m_velocity = glm::vec2(0); }
    // Closer (factor below 1) or farther; an orthographic camera changes its scale instead.
    void zoom(Node& camera, double factor);

    // Radians of turn per pixel of drag.
    static constexpr float radiansPerPixel = 0.008f;

private:
    void apply(Node& camera) const;

    glm::vec3 m_target{0};
    float m_distance = 10;
    float m_yaw = 0;   // about the vertical axis
    float m_pitch = 0; // above the horizon, positive looking down
    glm::vec2 m_velocity{0};
};

} // namespace kovela::scene
