#version 330 core
// Depth only, instanced like the surfaces: shadow casters seen from a light, and the depth pass
// before shading.

layout(location = 0) in vec3 aPosition;
#include "instance.glsl"

uniform mat4 uLightViewProjection;
invariant gl_Position;

void main() {
    gl_Position = uLightViewProjection * instanceWorld(aPosition);
}
