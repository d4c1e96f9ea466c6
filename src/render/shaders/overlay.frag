#version 330 core
// Lays a premultiplied layer of the same size over the picture (blending ONE,
// ONE_MINUS_SRC_ALPHA); its colour is scaled, its coverage kept.
out vec4 fragColor;
uniform sampler2D uLayer;
uniform float uScale;
void main() {
    vec4 c = texelFetch(uLayer, ivec2(gl_FragCoord.xy), 0);
    fragColor = vec4(c.rgb * uScale, c.a);
}
