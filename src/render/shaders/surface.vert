#version 330 core
// Every mesh is drawn instanced: attributes 3–10 are one record per node.

layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aTexcoord;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec3 iNormal0;
layout(location = 8) in vec3 iNormal1;
layout(location = 9) in vec3 iNormal2;
layout(location = 10) in float iOpacity;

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
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(aPosition, 1.0);
#ifdef LIT
    vNormal = mat3(iNormal0, iNormal1, iNormal2) * aNormal;
#endif
#ifdef WORLD_POSITION
    vWorld = world.xyz;
#endif
#ifdef VERTEX_LIT
    vec3 n = normalize(mat3(iNormal0, iNormal1, iNormal2) * aNormal);
    vLight = uAmbient;
    for (int i = 0; i < uSunCount; ++i) vLight += uSunRadiance[i] * max(dot(n, uSunDirection[i]), 0.0);
#endif
#ifdef TEXCOORDS
    vTexcoord = aTexcoord;
#endif
#ifdef BLEND
    vOpacity = iOpacity;
#endif
    gl_Position = uViewProjection * world;
}
