#include "scene/color.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>

using namespace kovela;
using namespace kovela::scene;

namespace {

Color fromValue(std::uint32_t v) {
    return {double((v >> 16) & 0xFF) / 255, double((v >> 8) & 0xFF) / 255, double(v & 0xFF) / 255, 1};
}

struct HexCase {
    const char* text;
    std::uint32_t value;
};

} // namespace

TEST(ColorHex, ParsesTheHexRuleAndFallsBackOnAnythingElse) {
    constexpr std::uint32_t fallback = 0x8CA59B;
    const HexCase cases[] = {
        {"#C0FFEE", 0xC0FFEE},
        {"c0ffee", 0xC0FFEE},
        {"##c0ffee##", 0xC0FFEE},
        {" \t#c0ffee\n", 0xC0FFEE},
        {"+c0ffee", 0xC0FFEE},
        {"#+c0ffee", 0xC0FFEE},
        {"\xC2\xAB"
         "c0ffee"
         "\xC2\xBB",
         0xC0FFEE},                           // « » are not letters: trimmed
        {"0000000000000000c0ffee", 0xC0FFEE}, // leading zeros do not overflow
        {"12c0ffee", 0xC0FFEE},               // higher bits are ignored
        {"ffffffffffffffff", 0xFFFFFF},       // the largest 64-bit value
        {"fff", 0x000FFF},                    // short forms are not expanded
        {"0", 0x000000},
        {"c0ffeg", fallback},
        {"", fallback},
        {"#", fallback},
        {"## \n", fallback},
        {"c0 ffee", fallback},
        {"0xc0ffee", fallback},
        {"c0ffee\xC3\xA4", fallback},    // ä is a letter: kept, and not a digit
        {"c0ffee\xFF", 0xC0FFEE},        // a broken UTF-8 byte is not a letter: trimmed
        {"10000000000000000", fallback}, // 17 digits: overflow
        {"-c0ffee", 0xC0FFEE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const Color color = Color::hex(c.text);
        EXPECT_EQ(color, fromValue(c.value));
    }
    EXPECT_EQ(Color::hex("nothing").hex(), "#8ca59b");
}

TEST(ColorHex, LowerCaseSixDigitsComeBackUnchanged) {
    // Every byte value in every channel: ×255 truncated must not lose one to rounding.
    for (int i = 0; i < 256; ++i) {
        char text[8];
        std::snprintf(text, sizeof text, "#%02x%02x%02x", i, 255 - i, (i * 37) % 256);
        EXPECT_EQ(Color::hex(text).hex(), text);
    }
}

TEST(ColorHex, ComponentsOutOfRangeNeverWrap) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ((Color{1.5, -0.2, nan, 1}.hex()), "#ff0000");
    EXPECT_EQ((Color{0.999, 0.5, 1e300, 1}.hex()), "#fe7fff");
}

TEST(ColorHex, BrightnessIsTheLargestComponent) {
    EXPECT_DOUBLE_EQ(Color::hex("#8b5a2b").brightness(), 0x8b / 255.0);
    EXPECT_DOUBLE_EQ((Color{0.1, 0.2, 0.42, 1}.brightness()), 0.42);
}
