/*
 * Keeps the fixed parameters of the render qualities in one table and finds them by quality or by
 * stored text.
 */
#include "core/render_quality.h"
#include "core/translation.h"

namespace kovela::core {

const RenderQualityProfile& profile(RenderQuality quality) {
    static const RenderQualityProfile profiles[] = {
        {"work", KOVELA_TRANSLATE_NOOP("RenderQuality", "Arbeit · schnell"), 256, 2048, 16, 24, false},
        {"detail", KOVELA_TRANSLATE_NOOP("RenderQuality", "Detail"), 256, 2048, 16, 24, true},
        {"studio", KOVELA_TRANSLATE_NOOP("RenderQuality", "Studio · höchste Qualität"), 1024, 4096, 64, 48,
         true},
    };
    // The enum value is the index, so the rows must stay in the order Work, Detail, Studio.
    return profiles[static_cast<int>(quality)];
}

std::optional<RenderQuality> renderQualityFromRaw(std::string_view raw) {
    for (RenderQuality quality : allRenderQualities)
        if (profile(quality).rawValue == raw) return quality;
    return std::nullopt;
}

} // namespace kovela::core
