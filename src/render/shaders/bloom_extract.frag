#version 330 core
// The light above the bloom threshold, at half resolution.
in vec2 vUv;
out vec4 fragColor;
uniform sampler2D uColor;
uniform float uThreshold;
void main() {
    vec3 c = texture(uColor, vUv).rgb;
    float brightness = max(c.r, max(c.g, c.b));
    // A soft knee half the threshold wide, so the glow does not switch on at an edge.
    float knee = uThreshold * 0.5;
    float soft = clamp(brightness - uThreshold + knee, 0.0, 2.0 * knee);
    soft = soft * soft / (4.0 * knee + 1e-4);
    float weight = max(soft, brightness - uThreshold) / max(brightness, 1e-4);
    fragColor = vec4(c * weight, 1.0);
}
