/*
 * Works out the numbers and texts of a plan on paper and draws nothing itself. No function keeps
 * state between calls; lengths on paper are in points, real ones in metres. chooseScale turns a
 * real size and the free area into a scale denominator, tiles cuts a drawing larger than the area
 * into overlapping pieces, and scaleBar takes a denominator to find a round length. fitText leaves
 * measuring to the caller's function and cuts words only at boundaries that the UTF-8 helpers
 * find.
 */
#include "core/paper/paper.h"

#include "core/translation.h"

#include "core/text_compare.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <tuple>

namespace kovela::core::paper {

namespace {

// Must stay in ascending order: automaticScale takes the first that fits as the largest picture
// and falls back to the last one.
constexpr std::array<int, 9> listedScales{20, 25, 50, 75, 100, 200, 250, 500, 1000};

bool fits(double width, double depth, double denominator, Extent area) {
    // Dividing by the denominator brings the real length to paper: 10 m at 100 takes a tenth of a
    // metre. A length equal to the area's still fits.
    return width * pointsPerMetre / denominator <= area.width &&
           depth * pointsPerMetre / denominator <= area.height;
}

bool finitePositive(double v) {
    return std::isfinite(v) && v > 0;
}

// Byte length of the UTF-8 sequence that starts with `c` (1 for a stray continuation byte).
std::size_t sequenceLength(unsigned char c) {
    // The tests go from the highest lead byte down, because each is only a lower bound. Returning
    // 1 for a stray byte keeps the loops that step by this length moving.
    if (c >= 0xf0) return 4;
    if (c >= 0xe0) return 3;
    if (c >= 0xc0) return 2;
    return 1;
}

// Whether the code point at `i` is a combining mark, a variation selector or a joiner, which
// must stay with the character before it.
bool continuesCluster(std::string_view text, std::size_t i) {
    auto c = static_cast<unsigned char>(text[i]);
    // ASCII and continuation bytes end here; the smallest mark tested below, 0x300, already takes
    // two bytes.
    if (c < 0xc0) return false;
    char32_t cp = 0;
    // A sequence cut off by the end of the text counts only the bytes that are there, so the loop
    // below does not read past it.
    std::size_t n = std::min(sequenceLength(c), text.size() - i);
    // Keeps the payload bits of the lead byte; each further byte adds six. The bytes cc 81 give
    // 0x0c, then 0x0c * 64 + 1 = 0x301, a combining mark.
    cp = c & (n == 2 ? 0x1f : n == 3 ? 0x0f : 0x07);
    for (std::size_t k = 1; k < n; ++k)
        cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3f);
    return (cp >= 0x300 && cp <= 0x36f) || (cp >= 0x1ab0 && cp <= 0x1aff) || (cp >= 0x1dc0 && cp <= 0x1dff) ||
           (cp >= 0x20d0 && cp <= 0x20ff) || (cp >= 0xfe00 && cp <= 0xfe0f) ||
           (cp >= 0xfe20 && cp <= 0xfe2f) || cp == 0x200d || (cp >= 0x64b && cp <= 0x65f) ||
           (cp >= 0x591 && cp <= 0x5c7) || (cp >= 0x1f3fb && cp <= 0x1f3ff) ||
           (cp >= 0xe0100 && cp <= 0xe01ef);
}

// The next boundary after `i` where a word may be cut.
std::size_t nextCut(std::string_view text, std::size_t i) {
    // Needs i inside the text. The result is always greater than i, so callers move on. For an e
    // followed by cc 81 the first step reaches 1 and the mark moves it to 3.
    std::size_t j = i + std::min(sequenceLength(static_cast<unsigned char>(text[i])), text.size() - i);
    while (j < text.size() && continuesCluster(text, j))
        j += std::min(sequenceLength(static_cast<unsigned char>(text[j])), text.size() - j);
    return j;
}

// The longest prefix of `word` (cut at clusters) no wider than `width`; at least one cluster.
std::size_t fittingPrefix(std::string_view word, double width, const TextWidth& measure) {
    std::size_t lo = nextCut(word, 0);
    // The first cluster is returned even when it is too wide. With 0 here, fitText would cut
    // nothing off and loop forever on a very narrow width.
    if (measure(word.substr(0, lo)) > width) return lo;
    // Cut points are found in order; a binary search over them keeps long words cheap.
    std::vector<std::size_t> cuts{lo};
    // Ends with the word's full length as the last cut, so a word that fits comes back whole.
    for (std::size_t j = lo; j < word.size();) {
        j = nextCut(word, j);
        cuts.push_back(j);
    }
    // Cuts above b are known to be too wide, which takes for granted that a longer prefix is not
    // narrower.
    std::size_t a = 0, b = cuts.size() - 1; // cuts[a] fits
    while (a < b) {
        // Rounds up, so that a = m makes progress: with a = 0 and b = 1, rounding down would test
        // cut 0 again and again.
        std::size_t m = (a + b + 1) / 2;
        if (measure(word.substr(0, cuts[m])) <= width)
            a = m;
        else
            b = m - 1;
    }
    return cuts[a];
}

} // namespace

Extent paperExtent(PaperSize paper, bool landscape) {
    // The enum's value is the row, so the rows must follow the order of PaperSize, as must the
    // names in text below.
    static constexpr double mm[5][2] = {{210, 297}, {297, 420}, {420, 594}, {594, 841}, {841, 1189}};
    auto index = static_cast<std::size_t>(paper);
    // Millimetres to points at 72 per inch, rounded to hundredths: 210 mm gives 595.28.
    double w = std::round(mm[index][0] * 72 / 25.4 * 100) / 100;
    double h = std::round(mm[index][1] * 72 / 25.4 * 100) / 100;
    return landscape ? Extent{h, w} : Extent{w, h};
}

std::string text(PaperSize paper) {
    static const char* const names[] = {"A4", "A3", "A2", "A1", "A0"};
    return names[static_cast<std::size_t>(paper)];
}

std::optional<PaperSize> paperSizeFromText(std::string_view text) {
    for (PaperSize p : {PaperSize::A4, PaperSize::A3, PaperSize::A2, PaperSize::A1, PaperSize::A0}) {
        // The parameter hides the function of the same name, hence the qualified call. The match
        // is exact, so "a4" gives none.
        std::string name = paper::text(p);
        if (text == name) return p;
    }
    return std::nullopt;
}

std::span<const int> scaleList() {
    return listedScales;
}

bool isListedScale(int denominator) {
    return std::find(listedScales.begin(), listedScales.end(), denominator) != listedScales.end();
}

double standardScale(double width, double depth, Extent area) {
    if (!std::isfinite(width) || !std::isfinite(depth)) return 100;
    // Doubles from 100, so the results are 100, 200, 400, 800 and so on, not bound to the listed
    // scales. A drawing that needs 350 gets 400. The limit of 1e300 ends the loop for an area that
    // nothing fits, such as one of zero width.
    double n = 100;
    while ((width * pointsPerMetre / n > area.width || depth * pointsPerMetre / n > area.height) && n < 1e300)
        n *= 2;
    return n;
}

int automaticScale(double width, double depth, Extent area) {
    if (!std::isfinite(width) || !std::isfinite(depth)) return 100;
    for (int n : listedScales)
        if (fits(width, depth, n, area)) return n;
    // At this scale the drawing may still be larger than the area.
    return listedScales.back();
}

double chooseScale(PlanScaleMode mode, int fixed, double width, double depth, Extent area) {
    switch (mode) {
    case PlanScaleMode::Standard:
        return standardScale(width, depth, area);
    case PlanScaleMode::Automatic:
        return automaticScale(width, depth, area);
    case PlanScaleMode::Fixed:
        // A denominator outside the list is not rounded to a neighbour but replaced by 100.
        return isListedScale(fixed) ? fixed : 100;
    }
    return 100;
}

std::vector<Tile> tiles(Extent drawing, Extent area, double overlap) {
    auto count = [&](double length, double window) {
        // Written as a negation so that a NaN length also gives one tile.
        if (!(length > window)) return 1;
        double step = std::max(window - overlap, 1.0);
        // Each tile after the first adds one step, so n tiles cover n * step + overlap. For length
        // 1000, window 400 and overlap 40 that is 960 / 360, rounded up to 3. The cap of 1000
        // bounds the work for huge lengths.
        return static_cast<int>(std::min(1000.0, std::ceil((length - overlap) / step)));
    };
    int columns = count(drawing.width, area.width), rows = count(drawing.height, area.height);
    std::vector<Tile> result;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            Tile t;
            t.row = r;
            t.column = c;
            t.extent = {std::min(area.width, drawing.width), std::min(area.height, drawing.height)};
            // The last column is pulled back to end flush with the drawing and overlaps more
            // instead of showing empty paper. In the example above, x is 0, 360 and 600.
            t.x = columns == 1 ? 0 : std::min(c * (area.width - overlap), drawing.width - area.width);
            // Rows count from the top of the drawing.
            double fromTop =
                rows == 1 ? 0 : std::min(r * (area.height - overlap), drawing.height - area.height);
            // y counts up from the bottom edge, so the top row has the largest value: for a height
            // of 1000 and a window of 400 the rows lie at 600, 240 and 0.
            t.y = rows == 1 ? 0 : drawing.height - area.height - fromTop;
            result.push_back(t);
        }
    }
    return result;
}

DimensionChain dimensionChain(std::vector<double> coordinates) {
    DimensionChain chain;
    // Has to come before the sort, because NaN breaks the ordering that std::sort requires.
    std::erase_if(coordinates, [](double v) { return !std::isfinite(v); });
    std::sort(coordinates.begin(), coordinates.end());
    // Compares with the last stop kept, not with the previous coordinate, so close values cannot
    // creep along: 0, 0.004 and 0.008 leave 0 and 0.008.
    for (double v : coordinates)
        if (chain.stops.empty() || v - chain.stops.back() >= 0.005) chain.stops.push_back(v);
    for (std::size_t i = 1; i < chain.stops.size(); ++i)
        chain.parts.push_back(chain.stops[i] - chain.stops[i - 1]);
    // Equals the sum of the parts. With fewer than two stops there are no parts and overall keeps
    // its default.
    if (chain.stops.size() > 1) chain.overall = chain.stops.back() - chain.stops.front();
    return chain;
}

std::string dimensionText(double metres) {
    return shownNumber(metres, 2);
}

std::string labelText(const PlanObject& object) {
    // A seat number takes the place of the name, so numbered seats can be told apart.
    std::string seat = object.raw().text("seatNumber", "");
    return seat.empty() ? object.name() : seat;
}

std::vector<LegendRow> legendRows(std::span<const PlanObject* const> objects) {
    std::map<std::pair<std::string, std::string>, int> counts;
    for (const PlanObject* object : objects) {
        if (!object || object->hidden()) continue;
        // Name and colour form the key together, so objects of one name in two colours get two
        // rows.
        ++counts[{object->name(), object->color()}];
    }
    std::vector<LegendRow> rows;
    rows.reserve(counts.size());
    for (const auto& [key, count] : counts)
        rows.push_back({key.first, key.second, count});
    // Names that compare as equal keep the map's order, which is by the exact name and then the
    // colour. That makes the legend the same on each run.
    std::stable_sort(rows.begin(), rows.end(), [](const LegendRow& a, const LegendRow& b) {
        return localizedCompare(a.name, b.name) < 0;
    });
    return rows;
}

std::vector<std::string> fitText(std::string_view text, double width, int maxLines,
                                 const TextWidth& measure) {
    std::vector<std::string> lines;
    // The negated test also refuses a NaN width.
    if (maxLines <= 0 || !(width > 0)) return lines;
    // Words, split at spaces and line breaks.
    std::vector<std::string_view> words;
    // The words are views into the caller's text. Runs of separators yield no empty words, so line
    // breaks in the text count as plain blanks.
    for (std::size_t i = 0; i < text.size();) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\n' || text[i] == '\r' || text[i] == '\t'))
            ++i;
        std::size_t j = i;
        while (j < text.size() && text[j] != ' ' && text[j] != '\n' && text[j] != '\r' && text[j] != '\t')
            ++j;
        if (j > i) words.push_back(text.substr(i, j - i));
        i = j;
    }
    const std::string ellipsis = "…";
    std::string line;
    std::size_t w = 0;
    std::string_view rest; // the unfinished part of words[w]
    bool cut = false;
    // Each pass adds a word to the line, closes the line or cuts a piece off a word.
    while (w < words.size() || !rest.empty()) {
        if (rest.empty()) rest = words[w++];
        std::string candidate = line.empty() ? std::string(rest) : line + " " + std::string(rest);
        if (measure(candidate) <= width) {
            line = std::move(candidate);
            rest = {};
            continue;
        }
        if (!line.empty()) {
            // The word goes to the next line.
            lines.push_back(std::move(line));
            line.clear();
            // The current word is still in rest, so text is certainly missing when the last line
            // is already full. Otherwise the next pass tries the same word on an empty line.
            if (static_cast<int>(lines.size()) == maxLines) {
                cut = true;
                break;
            }
            continue;
        }
        // A word longer than a line: cut inside it.
        std::size_t n = fittingPrefix(rest, width, measure);
        lines.emplace_back(rest.substr(0, n));
        // The remainder is treated like a word, so the tail of a long one shares its line with the
        // words that follow.
        rest = rest.substr(n);
        if (static_cast<int>(lines.size()) == maxLines && (!rest.empty() || w < words.size())) {
            cut = true;
            break;
        }
    }
    if (!cut && !line.empty()) {
        if (static_cast<int>(lines.size()) < maxLines)
            lines.push_back(std::move(line));
        else
            cut = true;
    }
    if (cut && !lines.empty()) {
        // Shorten the last line until the ellipsis fits behind it.
        std::string& last = lines.back();
        std::size_t n = last.size();
        // When not even the ellipsis fits, n reaches 0 and the line becomes the ellipsis alone.
        while (n > 0 && measure(last.substr(0, n) + ellipsis) > width) {
            // Step back one character with its marks.
            do
                --n;
            while (n > 0 &&
                   ((static_cast<unsigned char>(last[n]) & 0xc0) == 0x80 || continuesCluster(last, n)));
        }
        last = last.substr(0, n) + ellipsis;
    }
    return lines;
}

std::vector<TitleField> titleFields(const TitleBlockInput& input) {
    // Translates on each call, so the labels follow the language in use at that time.
    const auto label = [](const char* german) { return translate("TitleBlock", german); };
    std::vector<TitleField> fields{{label(KOVELA_TRANSLATE_NOOP("TitleBlock", "Projekt")), input.project},
                                   {label(KOVELA_TRANSLATE_NOOP("TitleBlock", "Plan")), input.roomOrFloor},
                                   {label(KOVELA_TRANSLATE_NOOP("TitleBlock", "Maßstab")), input.scale},
                                   {label(KOVELA_TRANSLATE_NOOP("TitleBlock", "Datum")), input.date}};
    if (!input.versionName.empty())
        fields.push_back({label(KOVELA_TRANSLATE_NOOP("TitleBlock", "Version")), input.versionName});
    if (!input.planner.empty())
        fields.push_back({label(KOVELA_TRANSLATE_NOOP("TitleBlock", "Planer")), input.planner});
    fields.push_back(
        {label(KOVELA_TRANSLATE_NOOP("TitleBlock", "Blatt")), translate("TitleBlock", "%1 von %2")});
    // A translation may swap the two placeholders but must keep both: for a missing one, find
    // returns npos and replace throws.
    fields.back().value.replace(fields.back().value.find("%1"), 2, std::to_string(input.page));
    fields.back().value.replace(fields.back().value.find("%2"), 2, std::to_string(input.pages));
    if (!input.part.empty())
        fields.push_back({label(KOVELA_TRANSLATE_NOOP("TitleBlock", "Teil")), input.part});
    if (!input.note.empty())
        fields.push_back({label(KOVELA_TRANSLATE_NOOP("TitleBlock", "Hinweis")), input.note});
    return fields;
}

ScaleBar scaleBar(double denominator, double maxPoints) {
    ScaleBar bar;
    if (!finitePositive(denominator) || !finitePositive(maxPoints)) return bar;
    double perMetre = pointsPerMetre / denominator;
    double maxMetres = maxPoints / perMetre;
    // The power of ten at or below the longest bar: 10 for 30 m, 1 for 7 m.
    double magnitude = std::pow(10.0, std::floor(std::log10(maxMetres)));
    // Tried from large to small, so the longest round length wins: 30 m gives 20, 7 m gives 5 and
    // 1.4 m gives 1.
    for (double f : {5.0, 2.0, 1.0}) {
        if (f * magnitude <= maxMetres) {
            bar.metres = f * magnitude;
            // Keeps the parts round: 2 m in four parts of 0.5 m, 5 m in five of 1 m, 1 m in five
            // of 0.2 m.
            bar.parts = f == 2.0 ? 4 : 5;
            break;
        }
    }
    // Rounding in log10 and pow can leave the power of ten just above the longest bar, so that not
    // even the factor 1 fits. Half of it then does.
    if (bar.metres == 0) {
        bar.metres = magnitude / 2;
        bar.parts = 5;
    }
    bar.points = bar.metres * perMetre;
    return bar;
}

} // namespace kovela::core::paper
