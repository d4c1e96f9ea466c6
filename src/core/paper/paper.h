#pragma once

// Plans on paper: the layout rules of a printed plan, without Qt. Paper sizes, the choice of a
// scale, splitting a drawing over pages, dimension chains, legend rows and fitting text into
// given widths. Lengths on paper are PostScript points (1/72 inch), lengths in the plan metres.
// The PDF setup plan uses it today; the seating chart and the escape-route plan reuse it.

#include "core/plan_object.h"

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kovela::core::paper {

enum class PaperSize { A4, A3, A2, A1, A0 };
// Standard: 1:100 · 2^n (the Part's rule); Automatic: the largest of `scaleList` that fits;
// Fixed: a given denominator.
enum class PlanScaleMode { Standard, Automatic, Fixed };

// Points in one metre at 1:1.
constexpr double pointsPerMetre = 2834.64567;

struct Extent {
    double width = 0, height = 0;
};

struct Box {
    double x = 0, y = 0, width = 0, height = 0; // lower-left corner, y up
    double right() const { return x + width; }
    double top() const { return y + height; }
    bool intersects(const Box& o) const {
        return x < o.right() && o.x < right() && y < o.top() && o.y < top();
    }
    bool contains(const Box& o) const {
        return o.x >= x && o.y >= y && o.right() <= right() && o.top() <= top();
    }
};

// The exact page size in points (ISO 216 millimetres · 72 / 25.4), turned when `landscape`.
Extent paperExtent(PaperSize paper, bool landscape);
// "A4" … "A0"; parsing accepts exactly these.
std::string text(PaperSize paper);
std::optional<PaperSize> paperSizeFromText(std::string_view text);

// The denominators a user may choose: 20, 25, 50, 75, 100, 200, 250, 500, 1000.
std::span<const int> scaleList();
bool isListedScale(int denominator);

// The Part's rule: 100, doubled while the drawing exceeds the area. Non-finite sizes give 100.
double standardScale(double width, double depth, Extent area);
// The smallest listed denominator at which width × depth metres fit `area`; 1000 when none fits.
int automaticScale(double width, double depth, Extent area);
// The denominator a mode gives (`fixed` for Fixed, when it is listed; else 100).
double chooseScale(PlanScaleMode mode, int fixed, double width, double depth, Extent area);

// One piece of a drawing too large for its area: the window of the drawing (points from the
// drawing's lower left) that a page shows, and its place in the grid of pieces.
struct Tile {
    int row = 0, column = 0; // row 0 is the top row
    double x = 0, y = 0;     // lower-left corner of the window in the drawing
    Extent extent;           // the window, at most the area
};
// Pieces of a drawing of `drawing` points over areas of `area` points; neighbours share
// `overlap` points. One tile when it fits. Rows from the top, columns from the left.
std::vector<Tile> tiles(Extent drawing, Extent area, double overlap);

// A dimension chain along one axis: the parts between the distinct coordinates (metres, closer
// than 5 mm count as one) and the overall length.
struct DimensionChain {
    std::vector<double> stops;  // ascending
    std::vector<double> parts;  // stops[i + 1] − stops[i]
    double overall = 0;
};
DimensionChain dimensionChain(std::vector<double> coordinates);
// A length as a dimension text: metres with two decimals in the interface's way ("10,00").
std::string dimensionText(double metres);

// A legend row: a symbol (the colour of its objects), the display name and the count.
struct LegendRow {
    std::string name;
    std::string color;
    int count = 0;
};
// Rows for the objects drawn (hidden ones are not): grouped by display name and colour,
// sorted by name as the material list sorts them, equal names by colour.
std::vector<LegendRow> legendRows(std::span<const PlanObject* const> objects);

// The text an object's label shows: its "seatNumber" (seats and tables), else its display name.
std::string labelText(const PlanObject& object);

// Width of a text in points, as the drawing's font measures it.
using TextWidth = std::function<double(std::string_view)>;
// Breaks `text` into at most `maxLines` lines no wider than `width`: at spaces where it can,
// inside a word where it must (never inside a UTF-8 sequence or before a combining mark). Line
// breaks in the text count as spaces. When text remains, the last line ends with "…".
std::vector<std::string> fitText(std::string_view text, double width, int maxLines, const TextWidth& measure);

// The fields of a title block, in their order.
struct TitleField {
    std::string label; // "Projekt", "Raum", …
    std::string value;
};
struct TitleBlockInput {
    std::string project, roomOrFloor, scale, date, versionName, planner;
    int page = 1, pages = 1;
    std::string part; // the piece of a plan split over pages ("1/2 von 2×3"); empty: none
    std::string note; // e.g. labels left out; empty: none
};
// Empty version name, planner and note are left out.
std::vector<TitleField> titleFields(const TitleBlockInput& input);

// A nice length for a scale bar of at most `maxPoints` at 1:`denominator`: 1, 2 or 5 · 10^k
// metres split into `parts` (4 or 5) equal parts.
struct ScaleBar {
    double metres = 0;    // overall
    int parts = 4;
    double points = 0;    // overall on paper
};
ScaleBar scaleBar(double denominator, double maxPoints);

} // namespace kovela::core::paper
