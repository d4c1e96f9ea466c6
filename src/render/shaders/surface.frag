#version 330 core
// Surfaces: constant (unlit), Blinn (diffuse only: the scene's materials have no specular
// colour) or physically based (metal/rough, GGX). Lighting happens in linear light.
//
// Defines: LIT with one of BLINN or PBR; VERTEX_LIT for Blinn lit per vertex by ambient and
// suns alone; constant otherwise. WORLD_POSITION when the lighting needs where the point is. Maps: DIFFUSE_MAP, MULTIPLY_MAP,
// NORMAL_MAP, ROUGHNESS_MAP, METALNESS_MAP, EMISSION_MAP, MASK_MAP (TEXCOORDS with any of them).
// LOCAL_LIGHTS: omni and spot lights from the screen tile's list. AREA_LIGHTS: area rectangles,
// every one on every pixel. SUN_SHADOW, SPOT_SHADOWS
// (SOFT_SHADOWS: four taps instead of one),
// ENVIRONMENT (image-based light, PBR only). BLEND: premultiplied output with alpha.
// LINEAR_OUTPUT: linear light into a floating-point target; else sRGB-encoded.

#include "common.glsl"

#ifdef LIT
in vec3 vNormal;
#endif
#ifdef WORLD_POSITION
in vec3 vWorld;
#endif
#ifdef VERTEX_LIT
in vec3 vLight;
#endif
#ifdef TEXCOORDS
in vec2 vTexcoord;
#endif
#ifdef BLEND
in float vOpacity;
#endif

out vec4 fragColor;

uniform vec4 uDiffuse;     // linear rgb, alpha
uniform vec3 uMultiply;
uniform vec3 uEmission;    // linear, intensity applied
uniform float uEmissionIntensity;
uniform float uRoughness;
uniform float uMetalness;
uniform float uNormalIntensity;
uniform float uTransparency;
uniform vec2 uScale[7];

uniform sampler2D uDiffuseMap;
uniform sampler2D uMultiplyMap;
uniform sampler2D uNormalMap;
uniform sampler2D uRoughnessMap;
uniform sampler2D uMetalnessMap;
uniform sampler2D uEmissionMap;
uniform sampler2D uMaskMap;

#ifdef LIT
uniform vec3 uCameraPosition;
uniform vec3 uAmbient;
uniform int uSunCount;
uniform vec3 uSunDirection[4]; // towards the light
uniform vec3 uSunRadiance[4];
#endif

#ifdef SUN_SHADOW
// The first sun casts the shadow.
uniform sampler2DShadow uSunShadowMap;
uniform mat4 uSunShadowMatrix;
uniform vec4 uSunShadowColor;
uniform vec4 uSunShadowParams; // texel size (uv), radius in texels, normal offset (m)
#endif

#if defined(LOCAL_LIGHTS) || defined(AREA_LIGHTS)
struct LocalLight {
    vec4 position;  // xyz
    vec4 direction; // xyz: where it shines; w: shadow layer, −1 for none
    vec4 radiance;  // rgb; w: falloff exponent
    vec4 cone;      // attenuation start, end (0: none), cos outer, cos inner half angle
    vec4 right;     // area rectangle: axis, half width (0 for a point)
    vec4 up;        // axis, half height
};
layout(std140) uniform LocalLights {
    LocalLight uLights[64];
    mat4 uSpotShadowMatrix[4];
    vec4 uSpotShadowColor[4];
    vec4 uSpotShadowParams[4]; // texel size (uv), radius in texels, normal offset per metre, unused
};
// Area lights come first in the block.
uniform int uAreaCount;
#endif
#ifdef LOCAL_LIGHTS
// Per screen tile: the number of unshadowed lights, of shadowed ones, then their indices.
uniform usampler2D uTileLights;
uniform int uTileSize;
uniform int uTileStride;
#ifdef SPOT_SHADOWS
uniform sampler2DArrayShadow uSpotShadowMaps;
#endif
#endif

#ifdef ENVIRONMENT
uniform sampler2D uIrradiance;
uniform sampler2D uSpecularEnvironment;
uniform float uEnvironmentIntensity;
uniform float uSpecularLevels;
#endif

#ifdef TEXCOORDS
vec4 sampleMap(sampler2D map, int channel) {
    return texture(map, vTexcoord * uScale[channel]);
}
#endif

#ifdef LIT
struct Surface {
    vec3 position;
    vec3 normal;
    vec3 view;
    vec3 albedo;
    float roughness;
    float metalness;
    // Worked out once per pixel for every light after it.
    vec3 diffuseColor; // what the diffuse term reflects: no metal
    vec3 f0;
    float a2;          // roughness to the fourth
    float k;           // Smith's k
    float viewTerm;    // Smith's term of the view direction
};

void prepare(inout Surface s) {
    s.diffuseColor = s.albedo * (1.0 - s.metalness);
    s.f0 = mix(vec3(0.04), s.albedo, s.metalness);
    float a = s.roughness * s.roughness;
    s.a2 = a * a;
    s.k = a * 0.5;
    s.viewTerm = max(dot(s.normal, s.view), 1e-4) * (1.0 - s.k) + s.k;
}

// Light arriving from direction `l` with radiance `radiance`, reflected towards the viewer.
// Lights run through llvmpipe's lanes as they are written, so the arithmetic is kept lean: no
// pow, π folded away (a light's radiance is taken as irradiance / π).
vec3 shade(Surface s, vec3 l, vec3 radiance) {
    float nl = max(dot(s.normal, l), 0.0);
#ifdef PBR
    vec3 h = normalize(l + s.view);
    float nh = max(dot(s.normal, h), 0.0);
    float d = nh * nh * (s.a2 - 1.0) + 1.0;
    // GGX distribution times Smith visibility, times π.
    float specular = s.a2 / max(4.0 * d * d * s.viewTerm * (nl * (1.0 - s.k) + s.k), 1e-4);
    float m = 1.0 - max(dot(h, s.view), 0.0);
    float m2 = m * m;
    vec3 fresnel = s.f0 + (1.0 - s.f0) * (m2 * m2 * m);
    return ((1.0 - fresnel) * s.diffuseColor + fresnel * specular) * (radiance * nl);
#else
    return s.albedo * radiance * nl;
#endif
}

#ifdef SUN_SHADOW
// Fraction of the sun's light held back at the surface (0: fully lit).
float sunShadow(Surface s) {
    // Moved along the normal by about a texel, so that a surface does not shadow itself.
    vec4 p = uSunShadowMatrix * vec4(s.position + s.normal * uSunShadowParams.z, 1.0);
    vec3 coord = p.xyz / p.w * 0.5 + 0.5;
    if (coord.z >= 1.0 || any(lessThan(coord.xy, vec2(0.0))) || any(greaterThan(coord.xy, vec2(1.0))))
        return 0.0;
#ifdef SOFT_SHADOWS
    vec2 offset = vec2(uSunShadowParams.x * uSunShadowParams.y * 0.5);
    float lit = texture(uSunShadowMap, vec3(coord.xy + vec2(-offset.x, -offset.y), coord.z));
    lit += texture(uSunShadowMap, vec3(coord.xy + vec2(offset.x, -offset.y), coord.z));
    lit += texture(uSunShadowMap, vec3(coord.xy + vec2(-offset.x, offset.y), coord.z));
    lit += texture(uSunShadowMap, vec3(coord.xy + vec2(offset.x, offset.y), coord.z));
    lit *= 0.25;
#else
    // One tap: the sampler's comparison of four filtered texels softens the edge by a texel.
    float lit = texture(uSunShadowMap, coord);
#endif
    return 1.0 - lit;
}
#endif

#if defined(LOCAL_LIGHTS) && defined(SPOT_SHADOWS)
float spotShadow(Surface s, int layer, float lightDistance) {
    vec4 params = uSpotShadowParams[layer];
    vec4 p = uSpotShadowMatrix[layer] * vec4(s.position + s.normal * params.z * lightDistance, 1.0);
    if (p.w <= 0.0) return 0.0;
    vec3 coord = p.xyz / p.w * 0.5 + 0.5;
    if (coord.z >= 1.0) return 0.0;
    float l = float(layer);
#ifdef SOFT_SHADOWS
    vec2 offset = vec2(params.x * params.y * 0.5);
    float lit = texture(uSpotShadowMaps, vec4(coord.xy + vec2(-offset.x, -offset.y), l, coord.z));
    lit += texture(uSpotShadowMaps, vec4(coord.xy + vec2(offset.x, -offset.y), l, coord.z));
    lit += texture(uSpotShadowMaps, vec4(coord.xy + vec2(-offset.x, offset.y), l, coord.z));
    lit += texture(uSpotShadowMaps, vec4(coord.xy + vec2(offset.x, offset.y), l, coord.z));
    lit *= 0.25;
#else
    float lit = texture(uSpotShadowMaps, vec4(coord.xy, l, coord.z));
#endif
    return 1.0 - lit;
}
#endif

#if defined(LOCAL_LIGHTS) || defined(AREA_LIGHTS)
// t to the power e (0 … 4) without exp and log: exact at whole exponents, blended between them.
float falloff(float t, float e) {
    float t2 = t * t;
    float below = e < 1.0 ? 1.0 : e < 2.0 ? t : e < 3.0 ? t2 : t2 * t;
    float above = e < 1.0 ? t : e < 2.0 ? t2 : e < 3.0 ? t2 * t : t2 * t2;
    return mix(below, above, fract(e));
}
#endif

#ifdef LOCAL_LIGHTS
// Omni and spot lights in one form: an omni light has a cone that covers everything.
vec3 localLight(Surface s, LocalLight light, out float lightDistance) {
    vec3 toLight = light.position.xyz - s.position;
    lightDistance = max(length(toLight), 1e-4);
    vec3 l = toLight / lightDistance;
    float t = clamp((light.cone.y - lightDistance) / max(light.cone.y - light.cone.x, 1e-4), 0.0, 1.0);
    float attenuation = light.cone.y > 0.0 ? falloff(t, light.radiance.w) : 1.0;
    attenuation *= smoothstep(light.cone.z, light.cone.w, dot(-l, light.direction.xyz));
    return shade(s, l, light.radiance.rgb * attenuation);
}
#endif

#ifdef AREA_LIGHTS
// An area rectangle as the point of it nearest to the surface, lit on its front only. Diffuse
// alone: its highlight is the least of what a soft fill light gives, and every pixel pays for it.
vec3 areaLight(Surface s, LocalLight light) {
    vec3 centre = light.position.xyz;
    vec3 d = s.position - centre;
    vec3 point = centre + clamp(dot(d, light.right.xyz), -light.right.w, light.right.w) * light.right.xyz +
                 clamp(dot(d, light.up.xyz), -light.up.w, light.up.w) * light.up.xyz;
    vec3 toLight = point - s.position;
    float lightDistance = max(length(toLight), 1e-4);
    vec3 l = toLight / lightDistance;
    float t = clamp((light.cone.y - lightDistance) / max(light.cone.y - light.cone.x, 1e-4), 0.0, 1.0);
    float attenuation = light.cone.y > 0.0 ? falloff(t, light.radiance.w) : 1.0;
    attenuation *= smoothstep(light.cone.z, light.cone.w, dot(-l, light.direction.xyz));
    return s.diffuseColor * light.radiance.rgb * (attenuation * max(dot(s.normal, l), 0.0));
}
#endif

vec3 lighting(Surface s) {
    vec3 result = uAmbient * s.diffuseColor;
    for (int i = 0; i < uSunCount; ++i) {
        vec3 contribution = shade(s, uSunDirection[i], uSunRadiance[i]);
#ifdef SUN_SHADOW
        if (i == 0) contribution *= mix(vec3(1.0), uSunShadowColor.rgb, uSunShadowColor.a * sunShadow(s));
#endif
        result += contribution;
    }
#ifdef AREA_LIGHTS
    for (int i = 0; i < uAreaCount; ++i) result += areaLight(s, uLights[i]);
#endif
#ifdef LOCAL_LIGHTS
    ivec2 tile = ivec2(gl_FragCoord.xy) / uTileSize;
    int base = tile.x * uTileStride;
    int plain = int(texelFetch(uTileLights, ivec2(base, tile.y), 0).r);
    int shadowed = int(texelFetch(uTileLights, ivec2(base + 1, tile.y), 0).r);
    float lightDistance;
    for (int i = 0; i < plain; ++i) {
        int index = int(texelFetch(uTileLights, ivec2(base + 2 + i, tile.y), 0).r);
        result += localLight(s, uLights[index], lightDistance);
    }
    for (int i = 0; i < shadowed; ++i) {
        int index = int(texelFetch(uTileLights, ivec2(base + 2 + plain + i, tile.y), 0).r);
        LocalLight light = uLights[index];
        vec3 contribution = localLight(s, light, lightDistance);
#ifdef SPOT_SHADOWS
        int layer = int(light.direction.w);
        vec4 colour = uSpotShadowColor[layer];
        contribution *= mix(vec3(1.0), colour.rgb, colour.a * spotShadow(s, layer, lightDistance));
#endif
        result += contribution;
    }
#endif
#if defined(ENVIRONMENT) && defined(PBR)
    vec3 f0 = s.f0;
    float nv = max(dot(s.normal, s.view), 1e-4);
    // The split-sum's scale and bias, fitted analytically instead of a lookup table.
    vec4 c0 = vec4(-1.0, -0.0275, -0.572, 0.022);
    vec4 c1 = vec4(1.0, 0.0425, 1.04, -0.04);
    vec4 r = s.roughness * c0 + c1;
    float a004 = min(r.x * r.x, exp2(-9.28 * nv)) * r.x + r.y;
    vec2 ab = vec2(-1.04, 1.04) * a004 + r.zw;
    vec3 specularWeight = f0 * ab.x + ab.y;
    vec3 irradiance = texture(uIrradiance, octahedral(s.normal)).rgb;
    vec3 reflected = reflect(-s.view, s.normal);
    vec3 prefiltered = textureLod(uSpecularEnvironment, octahedral(reflected), s.roughness * uSpecularLevels).rgb;
    result += uEnvironmentIntensity *
              (irradiance * s.diffuseColor * (1.0 - specularWeight) + prefiltered * specularWeight);
#endif
    return result;
}
#endif

void main() {
    vec4 base = uDiffuse;
#ifdef DIFFUSE_MAP
    base *= sampleMap(uDiffuseMap, 0);
#endif
    vec3 multiply = uMultiply;
#ifdef MULTIPLY_MAP
    multiply *= sampleMap(uMultiplyMap, 1).rgb;
#endif
    vec3 albedo = base.rgb * multiply;
    vec3 emission = uEmission;
#ifdef EMISSION_MAP
    emission *= sampleMap(uEmissionMap, 5).rgb;
#endif

#ifdef VERTEX_LIT
    vec3 color = albedo * vLight + emission;
#elif defined(LIT)
    Surface s;
#ifdef WORLD_POSITION
    s.position = vWorld;
#else
    s.position = vec3(0.0);
#endif
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
#ifdef NORMAL_MAP
    {
        // Tangent frame from screen derivatives: meshes carry no tangents.
        vec3 dp1 = dFdx(vWorld);
        vec3 dp2 = dFdy(vWorld);
        vec2 duv1 = dFdx(vTexcoord * uScale[2]);
        vec2 duv2 = dFdy(vTexcoord * uScale[2]);
        vec3 dp2perp = cross(dp2, n);
        vec3 dp1perp = cross(n, dp1);
        vec3 t = dp2perp * duv1.x + dp1perp * duv2.x;
        vec3 b = dp2perp * duv1.y + dp1perp * duv2.y;
        float invmax = inversesqrt(max(max(dot(t, t), dot(b, b)), 1e-20));
        vec3 m = sampleMap(uNormalMap, 2).xyz * 2.0 - 1.0;
        m.xy *= uNormalIntensity;
        // Image rows run top to bottom, so the map's green points against v.
        vec3 perturbed = normalize(t * invmax * m.x - b * invmax * m.y + n * m.z);
        if (all(equal(perturbed, perturbed))) n = perturbed;
    }
#endif
    s.normal = n;
#ifdef WORLD_POSITION
    s.view = normalize(uCameraPosition - vWorld);
#else
    s.view = n;
#endif
    s.albedo = albedo;
    s.roughness = uRoughness;
#ifdef ROUGHNESS_MAP
    s.roughness = clamp(sampleMap(uRoughnessMap, 3).r * uRoughness, 0.03, 1.0);
#endif
    s.metalness = uMetalness;
#ifdef METALNESS_MAP
    s.metalness = clamp(sampleMap(uMetalnessMap, 4).r * uMetalness, 0.0, 1.0);
#endif
    prepare(s);
    vec3 color = lighting(s) + emission;
#else
    vec3 color = albedo + emission;
#endif

#ifdef BLEND
    float alpha = base.a * uTransparency * vOpacity;
#ifdef MASK_MAP
    alpha *= sampleMap(uMaskMap, 6).a;
#endif
#ifdef LINEAR_OUTPUT
    fragColor = vec4(color * alpha, alpha);
#else
    fragColor = vec4(encodeSrgb(color) * alpha, alpha);
#endif
#else
#ifdef LINEAR_OUTPUT
    fragColor = vec4(color, 1.0);
#else
    fragColor = vec4(encodeSrgb(color), 1.0);
#endif
#endif
}
