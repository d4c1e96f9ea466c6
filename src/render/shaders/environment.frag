#version 330 core
// Image-based light from an equirectangular environment, worked out once per image into
// octahedral maps.
// IRRADIANCE: the cosine-weighted light arriving at a surface facing each direction.
// SPECULAR: the environment seen through a GGX lobe of roughness uRoughness, one mip level each.

#include "common.glsl"

in vec2 vUv;
out vec4 fragColor;

uniform sampler2D uEnvironment;
uniform float uRoughness;
uniform float uSampleLevel; // source mip level about as fine as the output

float radicalInverse(uint bits) {
    bits = (bits << 16u) | (bits >> 16u);
    bits = ((bits & 0x55555555u) << 1u) | ((bits & 0xAAAAAAAAu) >> 1u);
    bits = ((bits & 0x33333333u) << 2u) | ((bits & 0xCCCCCCCCu) >> 2u);
    bits = ((bits & 0x0F0F0F0Fu) << 4u) | ((bits & 0xF0F0F0F0u) >> 4u);
    bits = ((bits & 0x00FF00FFu) << 8u) | ((bits & 0xFF00FF00u) >> 8u);
    return float(bits) * 2.3283064365386963e-10;
}

mat3 frameAround(vec3 n) {
    vec3 up = abs(n.y) < 0.999 ? vec3(0.0, 1.0, 0.0) : vec3(1.0, 0.0, 0.0);
    vec3 t = normalize(cross(up, n));
    return mat3(t, cross(n, t), n);
}

void main() {
    vec3 n = octahedralDirection(vUv);
    mat3 frame = frameAround(n);
    vec3 sum = vec3(0.0);
    float weight = 0.0;
#ifdef IRRADIANCE
    const uint count = 128u;
    for (uint i = 0u; i < count; ++i) {
        vec2 xi = vec2(float(i) / float(count), radicalInverse(i));
        // Cosine-weighted directions: the estimate is the plain mean of the samples.
        float phi = 2.0 * PI * xi.x;
        float r = sqrt(xi.y);
        vec3 d = frame * vec3(r * cos(phi), r * sin(phi), sqrt(max(1.0 - xi.y, 0.0)));
        sum += textureLod(uEnvironment, equirect(d), uSampleLevel).rgb;
        weight += 1.0;
    }
#else
    const uint count = 48u;
    float a = uRoughness * uRoughness;
    for (uint i = 0u; i < count; ++i) {
        vec2 xi = vec2(float(i) / float(count), radicalInverse(i));
        float phi = 2.0 * PI * xi.x;
        float cosTheta = sqrt((1.0 - xi.y) / (1.0 + (a * a - 1.0) * xi.y));
        float sinTheta = sqrt(1.0 - cosTheta * cosTheta);
        vec3 h = frame * vec3(sinTheta * cos(phi), sinTheta * sin(phi), cosTheta);
        vec3 l = reflect(-n, h);
        float nl = dot(n, l);
        if (nl > 0.0) {
            // Wider lobes read coarser levels, so few samples do not alias.
            sum += textureLod(uEnvironment, equirect(l), uSampleLevel + uRoughness * 2.0).rgb * nl;
            weight += nl;
        }
    }
#endif
    fragColor = vec4(sum / max(weight, 1e-4), 1.0);
}
