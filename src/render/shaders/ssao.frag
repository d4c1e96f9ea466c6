#version 330 core
// Screen-space ambient occlusion at half resolution: how much of a hemisphere of `uRadius`
// metres around each point is inside geometry, from the depth of the opaque pass.

in vec2 vUv;
out vec4 fragColor;

uniform sampler2D uDepth;
uniform mat4 uProjection;
uniform mat4 uInverseProjection;
uniform float uRadius;
uniform float uBias;
uniform int uStep; // full-resolution pixels per occlusion pixel

// The view-space point of a full-resolution pixel. Whole texels only: a coordinate between two
// of them would take either depth, and the normals built from neighbours would jump in bands.
vec3 viewPosition(ivec2 texel) {
    ivec2 size = textureSize(uDepth, 0);
    texel = clamp(texel, ivec2(0), size - 1);
    float depth = texelFetch(uDepth, texel, 0).r;
    vec2 uv = (vec2(texel) + 0.5) / vec2(size);
    vec4 p = uInverseProjection * vec4(vec3(uv, depth) * 2.0 - 1.0, 1.0);
    return p.xyz / p.w;
}

const vec3 kernel[8] = vec3[](vec3(0.535, 0.233, 0.512), vec3(-0.376, 0.552, 0.219), vec3(0.102, -0.487, 0.343),
                              vec3(-0.612, -0.178, 0.421), vec3(0.221, 0.734, 0.612), vec3(-0.125, -0.823, 0.452),
                              vec3(0.812, -0.301, 0.276), vec3(-0.263, 0.147, 0.912));

void main() {
    ivec2 centre = ivec2(gl_FragCoord.xy) * uStep + uStep / 2;
    if (texelFetch(uDepth, centre, 0).r >= 1.0) {
        fragColor = vec4(1.0);
        return;
    }
    vec3 p = viewPosition(centre);
    // The normal from the nearer of the neighbours on each side, so edges do not blur it.
    vec3 px1 = viewPosition(centre + ivec2(1, 0)) - p;
    vec3 px2 = p - viewPosition(centre - ivec2(1, 0));
    vec3 py1 = viewPosition(centre + ivec2(0, 1)) - p;
    vec3 py2 = p - viewPosition(centre - ivec2(0, 1));
    vec3 dx = abs(px1.z) < abs(px2.z) ? px1 : px2;
    vec3 dy = abs(py1.z) < abs(py2.z) ? py1 : py2;
    vec3 n = normalize(cross(dx, dy));

    // A rotation per pixel of a 4 × 4 pattern, smoothed away by the blur of the apply pass.
    ivec2 cell = ivec2(gl_FragCoord.xy) & 3;
    float angle = float(cell.x * 4 + cell.y) * (3.14159265 * 2.0 / 16.0);
    vec3 random = vec3(cos(angle), sin(angle), 0.0);
    vec3 t = normalize(random - n * dot(random, n));
    vec3 b = cross(n, t);
    mat3 frame = mat3(t, b, n);

    vec2 size = vec2(textureSize(uDepth, 0));
    // Far away a pixel spans more depth: the bias grows with the distance.
    float bias = uBias * (1.0 + abs(p.z) * 0.05);
    float occlusion = 0.0;
    for (int i = 0; i < 8; ++i) {
        vec3 q = p + frame * kernel[i] * uRadius;
        vec4 clip = uProjection * vec4(q, 1.0);
        vec2 uv = clip.xy / clip.w * 0.5 + 0.5;
        float sceneZ = viewPosition(ivec2(uv * size)).z;
        float range = smoothstep(0.0, 1.0, uRadius / max(abs(p.z - sceneZ), 1e-4));
        occlusion += (sceneZ >= q.z + bias ? 1.0 : 0.0) * range;
    }
    fragColor = vec4(vec3(1.0 - occlusion / 8.0), 1.0);
}
