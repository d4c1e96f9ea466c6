#version 330 core
// Haze cone of a spot beam. The arithmetic follows BeamShader::fragmentModifier (and its
// geometry-stage companion) in src/scene/beam_shader.cpp; BeamShader::march is the same on the CPU.

layout(location = 0) in vec3 aPosition;

uniform mat4 uModel;
uniform mat4 uView;
uniform mat4 uProjection;
uniform float extent;

// The apex frame: the cone's object space moved up by half its height, so y runs from 0 at the
// apex to extent at the open end.
out vec3 beamPoint;
// The camera in the same frame. It is one point for the whole cone, so it is worked out here
// per vertex rather than inverting the matrix for every fragment.
flat out vec3 eyePoint;

void main() {
    beamPoint = aPosition + vec3(0.0, extent * 0.5, 0.0);
    vec3 eye = (inverse(uView * uModel) * vec4(0.0, 0.0, 0.0, 1.0)).xyz;
    eye.y += extent * 0.5;
    eyePoint = eye;
    gl_Position = uProjection * uView * uModel * vec4(aPosition, 1.0);
}
