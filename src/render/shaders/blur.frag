#version 330 core
// One direction of a 9-tap Gaussian, in five bilinear taps.
in vec2 vUv;
out vec4 fragColor;
uniform sampler2D uSource;
uniform vec2 uDirection; // one texel along the blur, times the spread
void main() {
    vec3 c = texture(uSource, vUv).rgb * 0.2270270270;
    c += texture(uSource, vUv + uDirection * 1.3846153846).rgb * 0.3162162162;
    c += texture(uSource, vUv - uDirection * 1.3846153846).rgb * 0.3162162162;
    c += texture(uSource, vUv + uDirection * 3.2307692308).rgb * 0.0702702703;
    c += texture(uSource, vUv - uDirection * 3.2307692308).rgb * 0.0702702703;
    fragColor = vec4(c, 1.0);
}
