#version 330 core
// Depth only, instanced like the surfaces: shadow casters seen from a light, and the depth pass
// before shading.

layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;

uniform mat4 uLightViewProjection;
invariant gl_Position;

void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    gl_Position = uLightViewProjection * (model * vec4(aPosition, 1.0));
}
