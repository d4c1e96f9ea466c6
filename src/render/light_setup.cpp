// The scene's lights as the surface program takes them, and which screen tiles each one reaches.
#include "render/light_setup.h"

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace kovela::render {

namespace {

float linear(double srgb) {
    double c = std::clamp(srgb, 0.0, 1.0);
    return static_cast<float>(c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4));
}

glm::vec3 radianceOf(const scene::Light& l) {
    double intensity = std::isfinite(l.intensity) ? std::max(l.intensity, 0.0) : 0.0;
    return glm::vec3(linear(l.color.r), linear(l.color.g), linear(l.color.b)) *
           static_cast<float>(intensity) * radiancePerIntensity;
}

float finiteOr(double v, float fallback) {
    return std::isfinite(v) ? static_cast<float>(v) : fallback;
}

glm::mat4 lookAlong(const glm::vec3& eye, const glm::vec3& direction) {
    glm::vec3 up = std::abs(direction.y) > 0.99f ? glm::vec3(0, 0, -1) : glm::vec3(0, 1, 0);
    return glm::lookAt(eye, eye + direction, up);
}

// `texel`: the size of a map texel on a surface (metres, or metres per metre of distance). The
// lookup moves along the normal by more than the soft edge reaches, or a lit surface would find
// its own depth in a neighbouring texel and shade itself in stripes.
glm::vec4 shadowParams(const scene::Light& l, int size, float texel, bool soft) {
    float radius = std::clamp(finiteOr(l.shadowRadius, 1), 0.0f, 16.0f);
    float reach = soft ? radius * 0.5f + 1.0f : 1.0f;
    return {1.0f / float(size), radius, texel * (reach + 1.0f) * 1.2f, 0.0f};
}

// Four taps spread over the shadow radius for the lights that ask for many samples (studio);
// one filtered tap otherwise, which llvmpipe pays for per pixel and per light.
bool wantsSoft(const scene::Light& l) {
    return l.shadowSampleCount >= 32;
}

glm::vec4 shadowColour(const scene::Light& l) {
    const scene::Color& c = l.shadowColor;
    return {linear(c.r), linear(c.g), linear(c.b), std::clamp(finiteOr(c.a, 0.5f), 0.0f, 1.0f)};
}

int shadowSize(const scene::Light& l, int maxSize) {
    return std::clamp(l.shadowMapSize, 128, maxSize);
}

} // namespace

namespace {

scene::BoundingBox intersect(const scene::BoundingBox& a, const scene::BoundingBox& b) {
    scene::BoundingBox r{glm::max(a.min, b.min), glm::min(a.max, b.max)};
    if (r.isEmpty()) return {};
    return r;
}

scene::BoundingBox sphereBox(const glm::vec3& centre, float radius) {
    return {centre - glm::vec3(radius), centre + glm::vec3(radius)};
}

// Adds to `out` where the ray from `origin` along unit `d` enters and leaves `box` within `length`.
void clipRay(const glm::vec3& origin, const glm::vec3& d, float length, const scene::BoundingBox& box,
             scene::BoundingBox& out) {
    float t0 = 0, t1 = length;
    for (int axis = 0; axis < 3; ++axis) {
        if (std::abs(d[axis]) < 1e-9f) {
            if (origin[axis] < box.min[axis] || origin[axis] > box.max[axis]) return;
            continue;
        }
        float a = (box.min[axis] - origin[axis]) / d[axis];
        float b = (box.max[axis] - origin[axis]) / d[axis];
        t0 = std::max(t0, std::min(a, b));
        t1 = std::min(t1, std::max(a, b));
    }
    if (t0 > t1) return;
    out.expand(origin + d * t0);
    out.expand(origin + d * t1);
}

} // namespace

scene::BoundingBox spotReach(const glm::vec3& apex, const glm::vec3& direction, float range, float angle,
                             const scene::BoundingBox& lit) {
    if (lit.isEmpty()) return {};
    float half = glm::radians(std::clamp(angle, 0.0f, 360.0f) * 0.5f);
    if (half >= glm::radians(80.0f)) return intersect(sphereBox(apex, range), lit);
    // Rays along the rim, opened a little so that the polygon of them holds the circle, the axis,
    // and the world's axes that lie inside the cone (where the far cap bulges out).
    constexpr int rim = 16;
    const float opened = std::atan(std::tan(half) / std::cos(glm::pi<float>() / rim));
    glm::vec3 u = glm::normalize(
        glm::cross(direction, std::abs(direction.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0)));
    glm::vec3 v = glm::cross(direction, u);
    scene::BoundingBox out;
    if (glm::all(glm::greaterThanEqual(apex, lit.min)) && glm::all(glm::lessThanEqual(apex, lit.max)))
        out.expand(apex);
    clipRay(apex, direction, range, lit, out);
    for (int i = 0; i < rim; ++i) {
        float a = 2.0f * glm::pi<float>() * float(i) / float(rim);
        glm::vec3 d = direction * std::cos(opened) + (u * std::cos(a) + v * std::sin(a)) * std::sin(opened);
        clipRay(apex, d, range, lit, out);
    }
    for (glm::vec3 e : {glm::vec3(1, 0, 0), glm::vec3(-1, 0, 0), glm::vec3(0, 1, 0), glm::vec3(0, -1, 0),
                        glm::vec3(0, 0, 1), glm::vec3(0, 0, -1)})
        if (glm::dot(e, direction) >= std::cos(half)) clipRay(apex, e, range, lit, out);
    return out;
}

FrameLights setupLights(const std::vector<LightRecord>& records, int maxShadowSize, bool shadows,
                        const scene::BoundingBox& lit) {
    FrameLights out;
    // The shadow-casting sun goes first: the program's shadow belongs to sun 0.
    std::vector<const LightRecord*> suns;
    for (const LightRecord& r : records)
        if (r.light.kind == scene::LightKind::Directional) suns.push_back(&r);
    std::stable_partition(suns.begin(), suns.end(),
                          [&](const LightRecord* r) { return shadows && r->light.castsShadow; });

    for (const LightRecord& r : records)
        if (r.light.kind == scene::LightKind::Ambient) out.ambient += radianceOf(r.light);

    for (const LightRecord* r : suns) {
        if (out.sunCount == maxSuns) break;
        out.sunDirection[out.sunCount] = -r->direction;
        out.sunRadiance[out.sunCount] = radianceOf(r->light);
        if (out.sunCount == 0 && shadows && r->light.castsShadow) {
            const scene::Light& l = r->light;
            out.sunShadow = true;
            out.sunShadowSize = shadowSize(l, maxShadowSize);
            float scale = std::max(finiteOr(l.orthographicScale, 1), 0.01f);
            float far = std::max(finiteOr(l.shadowFar, 100), 0.1f);
            // Centred on the light node, reaching as far behind it as in front: the sun's node
            // sits in the middle of the room, not outside it.
            glm::mat4 projection = glm::ortho(-scale, scale, -scale, scale, -far, far);
            out.sunShadowMatrix = projection * lookAlong(r->position, r->direction);
            float texel = 2.0f * scale / float(out.sunShadowSize);
            out.softShadows = out.softShadows || wantsSoft(l);
            out.sunShadowParams = shadowParams(l, out.sunShadowSize, texel, out.softShadows);
            out.sunShadowParams.z += std::clamp(finiteOr(l.shadowBias, 0), 0.0f, 0.1f);
            out.sunShadowColor = shadowColour(l);
        }
        ++out.sunCount;
    }

    // Area lights first: the program runs through all of them, and through the others by tile.
    std::vector<const LightRecord*> locals;
    for (const LightRecord& r : records)
        if (r.light.kind == scene::LightKind::Area) locals.push_back(&r);
    out.areaCount = static_cast<int>(std::min<std::size_t>(locals.size(), maxLocalLights));
    for (const LightRecord& r : records)
        if (r.light.kind == scene::LightKind::Omni || r.light.kind == scene::LightKind::Spot)
            locals.push_back(&r);

    for (const LightRecord* record : locals) {
        const LightRecord& r = *record;
        const scene::Light& l = r.light;
        if (out.localCount == maxLocalLights) break;
        LocalLightBlock& b = out.block.lights[out.localCount];
        float start = std::max(finiteOr(l.attenuationStart, 0), 0.0f);
        float end = std::max(finiteOr(l.attenuationEnd, 0), 0.0f);
        if (end > 0 && end <= start) start = end * 0.999f;
        b.position = glm::vec4(r.position, 1);
        b.direction = glm::vec4(r.direction, -1);
        b.radiance =
            glm::vec4(radianceOf(l), std::clamp(finiteOr(l.attenuationFalloffExponent, 2), 0.01f, 16.0f));
        // Without an end a light reaches all that is lit, however far.
        float range =
            end > 0 ? end
                    : glm::length(glm::max(glm::abs(lit.min - r.position), glm::abs(lit.max - r.position)));
        Reach reach{intersect(sphereBox(r.position, range), lit)};
        if (l.kind == scene::LightKind::Spot) {
            float outer = std::clamp(finiteOr(l.spotOuterAngle, 45), 0.1f, 359.0f);
            float inner = std::clamp(finiteOr(l.spotInnerAngle, 0), 0.0f, outer);
            float cosOuter = std::cos(glm::radians(outer * 0.5f));
            float cosInner = std::max(std::cos(glm::radians(inner * 0.5f)), cosOuter + 1e-4f);
            b.cone = {start, end, cosOuter, cosInner};
            reach.box = spotReach(r.position, r.direction, range, outer, lit);
        } else if (l.kind == scene::LightKind::Area) {
            // A rectangle lit on its front: the facing factor falls to 0 at its plane. Its
            // intensity is per square metre.
            glm::vec2 extents = glm::max(glm::vec2(l.areaExtents), glm::vec2(0));
            if (!std::isfinite(extents.x) || !std::isfinite(extents.y)) extents = glm::vec2(1);
            b.cone = {start, end, 0.0f, 1.0f};
            b.right = glm::vec4(r.right, extents.x * 0.5f);
            b.up = glm::vec4(r.up, extents.y * 0.5f);
            b.radiance =
                glm::vec4(glm::vec3(b.radiance) * std::max(extents.x * extents.y, 0.01f), b.radiance.w);
            reach.box = intersect(sphereBox(r.position, range + glm::length(extents) * 0.5f), lit);
        } else {
            // A cone that covers everything.
            b.cone = {start, end, -2.0f, -1.5f};
        }
        bool shadowed = shadows && l.kind == scene::LightKind::Spot && l.castsShadow &&
                        out.spotShadowCount < maxSpotShadows;
        if (shadowed) {
            int layer = out.spotShadowCount++;
            b.direction.w = float(layer);
            int size = shadowSize(l, maxShadowSize);
            out.spotShadowSize = std::max(out.spotShadowSize, size);
            float fov = std::min(std::clamp(finiteOr(l.spotOuterAngle, 45), 1.0f, 170.0f) + 4.0f, 170.0f);
            float far = end > 0 ? end : std::max(finiteOr(l.shadowFar, 100), 1.0f);
            glm::mat4 projection = glm::perspective(glm::radians(fov), 1.0f, 0.05f, far);
            glm::mat4 matrix = projection * lookAlong(r.position, r.direction);
            out.spotShadowMatrices.push_back(matrix);
            out.block.spotShadowMatrix[layer] = matrix;
            out.block.spotShadowColor[layer] = shadowColour(l);
            float texelAngle = 2.0f * std::tan(glm::radians(fov) * 0.5f) / float(size);
            out.softShadows = out.softShadows || wantsSoft(l);
            out.block.spotShadowParams[layer] = shadowParams(l, size, texelAngle, wantsSoft(l));
        }
        out.reach.push_back(reach);
        out.shadowed.push_back(shadowed);
        ++out.localCount;
    }
    // Every layer has the same size: the smaller maps are drawn at the largest one's.
    for (int layer = 0; layer < out.spotShadowCount; ++layer)
        out.block.spotShadowParams[layer].x = 1.0f / float(out.spotShadowSize);
    return out;
}

TileLights tileLights(const FrameLights& lights, const glm::mat4& view, const glm::mat4& projection,
                      int width, int height) {
    TileLights t;
    t.tilesX = (width + t.tileSize - 1) / t.tileSize;
    t.tilesY = (height + t.tileSize - 1) / t.tileSize;
    t.stride = 2 + lights.localCount - lights.areaCount;
    t.data.assign(std::size_t(t.tilesX) * t.stride * t.tilesY, 0);
    const bool perspective = projection[3][3] == 0.0f;
    // The near plane's distance, from the projection.
    const float near = perspective ? projection[3][2] / (projection[2][2] - 1.0f) : 0.0f;

    auto rectOf = [&](const Reach& reach, glm::ivec4& rect) {
        rect = {0, 0, t.tilesX - 1, t.tilesY - 1};
        if (reach.box.isEmpty()) return false;
        glm::vec2 lo(1e30f), hi(-1e30f);
        for (int i = 0; i < 8; ++i) {
            glm::vec3 corner(i & 1 ? reach.box.max.x : reach.box.min.x,
                             i & 2 ? reach.box.max.y : reach.box.min.y,
                             i & 4 ? reach.box.max.z : reach.box.min.z);
            glm::vec3 c = glm::vec3(view * glm::vec4(corner, 1));
            // A box around the camera: every tile.
            if (perspective && c.z > -near) return true;
            glm::vec4 clip = projection * glm::vec4(c, 1);
            glm::vec2 ndc = glm::vec2(clip) / clip.w;
            lo = glm::min(lo, ndc);
            hi = glm::max(hi, ndc);
        }
        if (hi.x < -1 || hi.y < -1 || lo.x > 1 || lo.y > 1) return false;
        auto tile = [&](float ndc, int pixels, int tiles) {
            float px = (std::clamp(ndc, -1.0f, 1.0f) * 0.5f + 0.5f) * float(pixels);
            return std::clamp(int(px) / t.tileSize, 0, tiles - 1);
        };
        rect = {tile(lo.x, width, t.tilesX), tile(lo.y, height, t.tilesY), tile(hi.x, width, t.tilesX),
                tile(hi.y, height, t.tilesY)};
        return true;
    };

    // Unshadowed lights first: a tile's shadowed list follows its complete unshadowed one.
    for (bool shadowedPass : {false, true}) {
        for (int i = lights.areaCount; i < lights.localCount; ++i) {
            if (lights.shadowed[i] != shadowedPass) continue;
            glm::ivec4 rect;
            if (!rectOf(lights.reach[i], rect)) continue;
            for (int y = rect.y; y <= rect.w; ++y)
                for (int x = rect.x; x <= rect.z; ++x) {
                    std::uint8_t* tile = &t.data[(std::size_t(y) * t.tilesX + x) * t.stride];
                    tile[2 + tile[0] + tile[1]] = static_cast<std::uint8_t>(i);
                    ++tile[shadowedPass ? 1 : 0];
                }
        }
    }
    return t;
}

} // namespace kovela::render
