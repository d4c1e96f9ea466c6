/*
 * Pins down the render quality table: the parameters of each profile, the order of the qualities
 * and the lookup from stored text. One parameterized test runs once per quality and compares its
 * profile field by field; two plain tests cover the order and the rejected spellings.
 */
#include "core/render_quality.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

using namespace kovela;
using namespace kovela::core;

namespace {

struct ProfileCase {
    RenderQuality quality;
    RenderQualityProfile expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ProfileCase.
void PrintTo(const ProfileCase& c, std::ostream* os) { *os << c.expected.rawValue; }

class RenderQualityProfiles : public ::testing::TestWithParam<ProfileCase> {};

TEST_P(RenderQualityProfiles, CarryTheirFixedParameters) {
    const RenderQualityProfile& actual = profile(GetParam().quality);
    const RenderQualityProfile& expected = GetParam().expected;
    EXPECT_EQ(actual.rawValue, expected.rawValue);
    EXPECT_EQ(actual.title, expected.title);
    EXPECT_EQ(actual.textureSize, expected.textureSize);
    EXPECT_EQ(actual.shadowSize, expected.shadowSize);
    EXPECT_EQ(actual.shadowSamples, expected.shadowSamples);
    EXPECT_EQ(actual.scatterSamples, expected.scatterSamples);
    EXPECT_EQ(actual.highDetail, expected.highDetail);
    // The stored raw value must lead back to the same quality.
    EXPECT_EQ(renderQualityFromRaw(expected.rawValue), std::optional(GetParam().quality));
}

// The empty first argument leaves the suite without a prefix. Test names come from the raw value
// because GoogleTest accepts only letters, digits and underscores there; a title such as "Arbeit ·
// schnell" would not do.
INSTANTIATE_TEST_SUITE_P(
    , RenderQualityProfiles,
    ::testing::Values(
        ProfileCase{RenderQuality::Work, {"work", "Arbeit · schnell", 256, 2048, 16, 24, false}},
        ProfileCase{RenderQuality::Detail, {"detail", "Detail", 256, 2048, 16, 24, true}},
        ProfileCase{RenderQuality::Studio, {"studio", "Studio · höchste Qualität", 1024, 4096, 64, 48, true}}),
    [](const auto& info) { return std::string(info.param.expected.rawValue); });

TEST(RenderQualityOrder, WorkDetailStudio) {
    EXPECT_EQ(std::vector(allRenderQualities.begin(), allRenderQualities.end()),
              (std::vector{RenderQuality::Work, RenderQuality::Detail, RenderQuality::Studio}));
}

TEST(RenderQualityFromRaw, OnlyExactRawValues) {
    // Covers wrong case, surrounding spaces, an extra letter and a title used in place of a raw
    // value.
    for (const char* raw : {"Studio", "WORK", "", " work", "detail ", "studios", "Arbeit · schnell"})
        EXPECT_EQ(renderQualityFromRaw(raw), std::nullopt) << '"' << raw << '"';
}

} // namespace
