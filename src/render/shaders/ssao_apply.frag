#version 330 core
// Darkens the opaque picture by the blurred occlusion: drawn with blending ZERO, SRC_COLOR.
in vec2 vUv;
out vec4 fragColor;
uniform sampler2D uOcclusion;
uniform float uIntensity;
void main() {
    vec2 texel = 1.0 / vec2(textureSize(uOcclusion, 0));
    // Four bilinear taps: a 4 × 4 box over the half-resolution occlusion.
    float ao = texture(uOcclusion, vUv + texel * vec2(-1.0, -1.0)).r + texture(uOcclusion, vUv + texel * vec2(1.0, -1.0)).r +
               texture(uOcclusion, vUv + texel * vec2(-1.0, 1.0)).r + texture(uOcclusion, vUv + texel * vec2(1.0, 1.0)).r;
    ao *= 0.25;
    fragColor = vec4(vec3(mix(1.0, ao, clamp(uIntensity, 0.0, 1.0))), 1.0);
}
