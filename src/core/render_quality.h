#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace kovela::core {

// The build qualities of the 3-D view and their fixed parameters.
enum class RenderQuality { Work, Detail, Studio };

struct RenderQualityProfile {
    std::string_view rawValue;
    std::string_view title;
    int textureSize;
    int shadowSize;
    int shadowSamples;
    int scatterSamples;
    bool highDetail;
};

inline constexpr std::array<RenderQuality, 3> allRenderQualities{RenderQuality::Work, RenderQuality::Detail,
                                                                 RenderQuality::Studio};

const RenderQualityProfile& profile(RenderQuality quality);
// The quality of a stored raw value; none for any other text (compared exactly).
std::optional<RenderQuality> renderQualityFromRaw(std::string_view raw);

} // namespace kovela::core
