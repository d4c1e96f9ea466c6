#pragma once

#include "render/draw_list.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace kovela::render {

// Radiance (linear, 1 = white paper in full light) per unit of light intensity. An ambient of
// 650 with a sun of 1200 at its angle lights a white plan to about 0.92: bright, not blown out.
inline constexpr float radiancePerIntensity = 1.0f / 1600.0f;
// Exposure of the floating-point picture before the exposure offset: the filmic curve is darker
// than a plain clip, and the detail quality lights with less; with its offset of −0.8 a light
// floor then shows about as light as in the work quality.
inline constexpr float baseExposure = 3.0f;

inline constexpr int maxLocalLights = 64;
inline constexpr int maxSuns = 4;
inline constexpr int maxSpotShadows = 4;

// One omni, spot or area light in the layout of the program's uniform block (std140).
struct LocalLightBlock {
    glm::vec4 position{0};
    glm::vec4 direction{0, 0, -1, -1}; // w: shadow layer or −1
    glm::vec4 radiance{0};             // w: falloff exponent
    glm::vec4 cone{0};                 // start, end, cos outer, cos inner (half angles)
    glm::vec4 right{1, 0, 0, 0};       // w: half width of an area light
    glm::vec4 up{0, 1, 0, 0};          // w: half height
};

struct LightBlock {
    LocalLightBlock lights[maxLocalLights];
    glm::mat4 spotShadowMatrix[maxSpotShadows];
    glm::vec4 spotShadowColor[maxSpotShadows];
    glm::vec4
        spotShadowParams[maxSpotShadows]; // texel (uv), radius (texels), normal offset per metre, unused
};
static_assert(sizeof(LocalLightBlock) == 96);

// What a light can reach of the lit geometry, as a world box; empty when nothing.
struct Reach {
    scene::BoundingBox box;
};

// Every light of a frame, sorted into what the surface program takes.
struct FrameLights {
    glm::vec3 ambient{0};
    int sunCount = 0;
    glm::vec3 sunDirection[maxSuns]; // towards the light
    glm::vec3 sunRadiance[maxSuns];
    // The first sun casts the shadow when it asks for one.
    bool sunShadow = false;
    int sunShadowSize = 0;
    glm::mat4 sunShadowMatrix{1};
    glm::vec4 sunShadowColor{0};
    glm::vec4 sunShadowParams{0}; // texel (uv), radius (texels), normal offset (m), unused
    // Shadows drawn with four taps over their radius instead of one.
    bool softShadows = false;

    int localCount = 0; // area lights, omni and spot lights
    int areaCount = 0;  // the first ones of them
    LightBlock block{};
    std::vector<Reach> reach;   // per local light
    std::vector<bool> shadowed; // per local light
    int spotShadowCount = 0;
    int spotShadowSize = 0;
    std::vector<glm::mat4> spotShadowMatrices;
};

// Sorts the scene's lights; `maxShadowSize` caps shadow map sizes. With `shadows` false no
// light casts one. `lit` bounds everything that light falls on (not the unlit bulbs and cones):
// a light's reach is cut to it.
FrameLights setupLights(const std::vector<LightRecord>& lights, int maxShadowSize, bool shadows,
                        const scene::BoundingBox& lit);

// Per screen tile of `tileSize` pixels, the omni and spot lights whose reach covers it: per tile
// the number of unshadowed lights, of shadowed ones, then their indices (one byte each).
struct TileLights {
    int tileSize = 32;
    int tilesX = 0;
    int tilesY = 0;
    int stride = 0; // bytes per tile
    std::vector<std::uint8_t> data;
};
TileLights tileLights(const FrameLights& lights, const glm::mat4& view, const glm::mat4& projection,
                      int width, int height);

// The part of `lit` that a spot's cone of `range` and full `angle` (degrees) from `apex` along
// `direction` can reach, as a box.
scene::BoundingBox spotReach(const glm::vec3& apex, const glm::vec3& direction, float range, float angle,
                             const scene::BoundingBox& lit);

} // namespace kovela::render
