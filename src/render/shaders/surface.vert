#version 330 core
// Every mesh is drawn instanced (instance.glsl).

layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aTexcoord;
#include "instance.glsl"

uniform mat4 uViewProjection;
// The depth pass draws the same positions with the shadow program: both must agree to the bit.
invariant gl_Position;

#ifdef LIT
out vec3 vNormal;
#endif
#ifdef WORLD_POSITION
out vec3 vWorld;
#endif
#ifdef VERTEX_LIT
// Ambient and suns without shadows: exact per vertex on flat faces, and nearly so on curved
// ones, since the diffuse term is all there is.
uniform vec3 uAmbient;
uniform int uSunCount;
uniform vec3 uSunDirection[4];
uniform vec3 uSunRadiance[4];
out vec3 vLight;
#endif
#ifdef TEXCOORDS
out vec2 vTexcoord;
#endif
#ifdef BLEND
out float vOpacity;
#endif

void main() {
    vec4 world = instanceWorld(aPosition);
#ifdef LIT
    vNormal = instanceNormal(aNormal);
#endif
#ifdef WORLD_POSITION
    vWorld = world.xyz;
#endif
#ifdef VERTEX_LIT
    vec3 n = normalize(instanceNormal(aNormal));
    vLight = uAmbient;
    for (int i = 0; i < uSunCount; ++i) vLight += uSunRadiance[i] * max(dot(n, uSunDirection[i]), 0.0);
#endif
#ifdef TEXCOORDS
    vTexcoord = aTexcoord;
#endif
#ifdef BLEND
    vOpacity = instanceOpacity();
#endif
    gl_Position = uViewProjection * world;
}
