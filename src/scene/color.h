#pragma once

#include <string>
#include <string_view>

namespace kovela::scene {

// An sRGB colour with components 0…1.
struct Color {
    double r = 1;
    double g = 1;
    double b = 1;
    double a = 1;

    // The hex colour rule: "#c0ffee", "c0ffee", "##C0FFEE##" are one colour; anything that is not
    // a base-16 number gives the fallback "#8ca59b". Short forms are not expanded ("fff" is 0x000fff).
    static Color hex(std::string_view text);
    // "#" and six lower-case digits, each component × 255 truncated.
    std::string hex() const;
    // The largest component: the brightness of the hue–saturation–brightness model.
    double brightness() const;

    static Color white() { return {1, 1, 1, 1}; }
    static Color black() { return {0, 0, 0, 1}; }

    friend bool operator==(const Color&, const Color&) = default;
};

// One sRGB component (0…1, clamped; not a number gives 0) in linear light, and back.
double srgbToLinear(double srgb);
double linearToSrgb(double linear);

} // namespace kovela::scene
