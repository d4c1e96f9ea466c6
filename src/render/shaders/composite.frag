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
// The scene's background, as shown: the floating-point picture holds the scene's light and its
// coverage, and where nothing covers a pixel the colour stays exactly as asked.
uniform vec3 uBackground;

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
    vec3 shown = encodeSrgb(filmic(light * uExposure));
    fragColor = vec4(shown + uBackground * (1.0 - clamp(c.a, 0.0, 1.0)), 1.0);
#else
    fragColor = vec4(c.rgb, 1.0);
#endif
}
