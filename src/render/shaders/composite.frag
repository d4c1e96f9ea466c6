#version 330 core
// The frame's last step. TONEMAP: exposure, bloom and tone mapping of linear light, then sRGB.
// Without it the colour is copied as it is.

#include "common.glsl"

in vec2 vUv;
out vec4 fragColor;

uniform sampler2D uColor;
#ifdef TONEMAP
uniform sampler2D uBloom;
uniform float uBloomIntensity;
uniform float uExposure;

// A filmic curve fitted to the usual film response: soft shoulder, no hue shift at the top.
vec3 filmic(vec3 x) {
    const float a = 2.51;
    const float b = 0.03;
    const float c = 2.43;
    const float d = 0.59;
    const float e = 0.14;
    return clamp((x * (a * x + b)) / (x * (c * x + d) + e), 0.0, 1.0);
}
#endif

void main() {
    vec4 c = texelFetch(uColor, ivec2(gl_FragCoord.xy), 0);
#ifdef TONEMAP
    vec3 light = c.rgb;
#ifdef BLOOM
    light += texture(uBloom, vUv).rgb * uBloomIntensity;
#endif
    fragColor = vec4(encodeSrgb(filmic(light * uExposure)), 1.0);
#else
    fragColor = vec4(c.rgb, 1.0);
#endif
}
