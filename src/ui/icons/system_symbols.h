#pragma once

#include <QColor>
#include <QImage>
#include <QRectF>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>

class QPainter;

namespace kovela::ui {

// The symbols that the interface names by their system names ("trash", "shippingbox", ...),
// drawn from a vendored, openly licensed SVG icon set in the resource folder "Symbols".
// The table "Symbols/symbols.json" maps every name the program uses to a file of that set.
class SystemSymbols {
public:
    using Table = std::map<std::string, std::string, std::less<>>;

    SystemSymbols() = delete;

    // The resource folder's table, read once on first use from any thread; empty when it is
    // missing or not an object of strings.
    static const Table& table();
    // Whether the table has a symbol of that name. Names it does not know draw nothing.
    static bool known(std::string_view name);
    // The symbol's file; empty for an unknown name.
    static std::filesystem::path file(std::string_view name);

    // Draws the symbol in `color`, scaled to fit `in` with its aspect ratio kept and centred.
    // With a `lineWidth` (points) above 0 its strokes are that wide at this size, as the glyphs'
    // are; otherwise they keep the set's own weight. An unknown or unreadable symbol draws nothing.
    static void paint(QPainter& painter, std::string_view name, const QRectF& in, const QColor& color,
                      double lineWidth = 0);
    // The symbol on a transparent square image of `pixels` × `pixels`.
    static QImage image(std::string_view name, int pixels, const QColor& color, double lineWidth = 0);

    // The reading rule for a table file, on any folder.
    static Table load(const std::filesystem::path& file);

    static constexpr std::string_view folderName = "Symbols";
    static constexpr std::string_view tableName = "symbols.json";
};

} // namespace kovela::ui
