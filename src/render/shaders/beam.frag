#version 330 core
// Haze cone of a spot beam: marches along the view ray through the cone and sums how much of the
// beam it passes. The reference of the arithmetic is BeamShader::fragmentModifier in
// src/scene/beam_shader.cpp (same inputs, loop and output); BeamShader::march is the same on the
// CPU. The colour is premultiplied: blend with ONE, ONE_MINUS_SRC_ALPHA.

uniform float extent;
uniform float spread;
uniform float density;
uniform float sampleCount;
uniform vec3 beamTint;

in vec3 beamPoint;
flat in vec3 eyePoint;

out vec4 fragColor;

void main() {
    vec3 eye = eyePoint;
    vec3 ray = normalize(beamPoint - eye);
    float sum = 0.0;
    for (int j = 0; j < 48; j++) {
        if (float(j) >= sampleCount) break;
        vec3 p = beamPoint - ray * (float(j) + 0.5) * extent * 2.2 / sampleCount;
        if (p.y > 0.0 && p.y < extent) {
            float r = length(p.xz) / max(0.003, p.y * spread);
            float radial = 1.0 - smoothstep(0.45, 1.0, r);
            float ends = smoothstep(0.0, extent * 0.025, p.y) * (1.0 - smoothstep(extent * 0.85, extent, p.y));
            sum += radial * ends;
        }
    }
    float alpha = min(0.32, sum / sampleCount * density * 1.8);
    fragColor = vec4(beamTint * alpha, alpha);
}
