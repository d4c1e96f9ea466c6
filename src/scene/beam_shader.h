#pragma once

#include <glm/glm.hpp>

#include <string_view>

namespace kovela::scene {

// The haze cone's ray march, shared by the renderer's GLSL program and the checks of it.
namespace BeamShader {

// Name of the GLSL program the cone material asks for.
inline constexpr std::string_view programName = "beam";

// The two stage texts of the original shading language, kept as the reference of the arithmetic.
std::string_view geometryModifier();
std::string_view fragmentModifier();

struct Parameters {
    float extent = 1;
    float spread = 0.3f;
    float density = 1;
    float sampleCount = 24;
    glm::vec3 tint{1};
};

// The premultiplied colour (rgb, alpha) of one fragment: `beamPoint` in the apex frame (y from 0
// at the apex to extent), `eye` the camera position in the same frame.
// The apex frame is the cone geometry's object space moved up by extent/2: apex at the origin,
// axis +y, open end at y = extent with radius extent × spread. The GLSL program gets the same
// point as its beamPoint varying and the eye as inverse(uView * uModel) * (0,0,0,1) moved up by
// extent/2, so a fragment's colour there and march() of the same two points agree.
glm::vec4 march(const Parameters& p, const glm::vec3& beamPoint, const glm::vec3& eye);

} // namespace BeamShader
} // namespace kovela::scene
