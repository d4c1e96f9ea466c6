#include "scene/orbit_control.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace kovela::scene {
namespace {
constexpr float maxPitch = 1.5707f; // just short of straight down, which keeps the turn defined
constexpr float minPitch = -0.2f;   // a little below the floor, never upside down
} // namespace

void OrbitControl::begin(const Node& camera, const glm::vec3& target) {
    m_target = target;
    glm::vec3 offset = camera.position() - target;
    m_distance = std::max(glm::length(offset), 0.05f);
    // The camera's own forward direction decides the angles, so that a camera that looks past
    // the target keeps its look and only starts turning around the target.
    glm::vec3 forward = camera.orientation() * glm::vec3(0, 0, -1);
    m_pitch = std::asin(std::clamp(-forward.y, -1.0f, 1.0f));
    glm::vec3 back = -forward;
    if (std::abs(forward.y) > 0.9999f) {
        // Straight down: the camera's up direction says how the plan is turned.
        glm::vec3 up = camera.orientation() * glm::vec3(0, 1, 0);
        back = -up;
    }
    m_yaw = std::atan2(back.x, back.z);
    m_pitch = std::clamp(m_pitch, minPitch, maxPitch);
    m_velocity = glm::vec2(0);
}

void OrbitControl::apply(Node& camera) const {
    glm::quat q = glm::angleAxis(m_yaw, glm::vec3(0, 1, 0)) * glm::angleAxis(-m_pitch, glm::vec3(1, 0, 0));
    glm::vec3 back = q * glm::vec3(0, 0, 1);
    camera.setOrientation(q);
    camera.setPosition(m_target + back * m_distance);
}

void OrbitControl::drag(Node& camera, const glm::vec2& delta) {
    if (!std::isfinite(delta.x) || !std::isfinite(delta.y)) return;
    m_yaw -= delta.x * radiansPerPixel;
    m_pitch = std::clamp(m_pitch + delta.y * radiansPerPixel, minPitch, maxPitch);
    apply(camera);
}

void OrbitControl::release(const glm::vec2& velocity, bool inertia) {
    m_velocity = inertia && std::isfinite(velocity.x) && std::isfinite(velocity.y) ? velocity : glm::vec2(0);
    // Slow releases are a stop, not a throw.
    if (glm::length(m_velocity) < 40) m_velocity = glm::vec2(0);
}

bool OrbitControl::step(Node& camera, double seconds) {
    if (!coasting()) return false;
    seconds = std::clamp(seconds, 0.0, 0.1);
    drag(camera, m_velocity * float(seconds));
    // Loses 95 % of its speed per second; below a few pixels per second it stops.
    m_velocity *= float(std::pow(0.05, seconds));
    if (glm::length(m_velocity) < 5) m_velocity = glm::vec2(0);
    return coasting();
}

void OrbitControl::zoom(Node& camera, double factor) {
    if (!std::isfinite(factor) || factor <= 0) return;
    factor = std::clamp(factor, 0.2, 5.0);
    if (auto cam = camera.camera(); cam && cam->orthographic) {
        cam->orthographicScale = std::clamp(cam->orthographicScale * factor, 0.5, 20000.0);
        camera.touch();
        return;
    }
    glm::vec3 forward = camera.orientation() * glm::vec3(0, 0, -1);
    // Towards what the camera looks at, at the target's distance.
    glm::vec3 focus = camera.position() + forward * glm::length(camera.position() - m_target);
    float distance = std::clamp(glm::length(camera.position() - focus) * float(factor), 0.3f, 20000.0f);
    camera.setPosition(focus - forward * distance);
    m_distance = std::max(glm::length(camera.position() - m_target), 0.05f);
}

} // namespace kovela::scene
