/*
 * Checks that every symbol name in a fixed list is known, that each table entry has a real file,
 * and that the drawn images contain ink of the right colour and line width. The tests share no
 * state: they call static functions of SystemSymbols and measure the returned QImage with the ink
 * helpers. Unknown names are asked for as well, and must give a plain negative answer instead of
 * ink.
 */
#include "ink.h"
#include "ui/icons/system_symbols.h"

#include <QPainter>

#include <filesystem>

#include <gtest/gtest.h>

using namespace kovela::ui;

namespace kovela {
namespace {

using test::inkAlpha;
using test::inkBounds;

// The symbol names the interface's own texts use: toolbars, menus, panels, sheets, commands.
const char* const kInterfaceSymbols[] = {
    "arrow.up.right",
    "arrow.uturn.backward",
    "arrow.uturn.forward",
    "bolt",
    "building.2",
    "chair",
    "checkmark",
    "checkmark.circle",
    "checkmark.circle.fill",
    "checkmark.shield",
    "chevron.right",
    "circle",
    "clock.arrow.circlepath",
    "cube",
    "cube.transparent",
    "cube.transparent.fill",
    "doc",
    "line.3.horizontal.decrease",
    "link",
    "list.bullet.rectangle",
    "lock.fill",
    "magnifyingglass",
    "moon",
    "paintbrush.pointed",
    "plus",
    "plus.square.on.square",
    "point.topleft.down.curvedto.point.bottomright.up",
    "questionmark.circle",
    "rectangle.split.3x1",
    "rotate.right",
    "shippingbox",
    "sidebar.left",
    "sidebar.right",
    "slider.horizontal.3",
    "square",
    "square.3.layers.3d",
    "square.and.arrow.down",
    "square.and.arrow.up",
    "square.grid.2x2",
    "square.grid.3x3",
    "square.split.2x2",
    "star",
    "star.fill",
    "sun.max",
    "trash",
    "viewfinder",
    "xmark",
    "xmark.circle.fill",
};

TEST(SystemSymbols, KnowsEveryNameTheInterfaceUses) {
    for (const char* name : kInterfaceSymbols)
        EXPECT_TRUE(SystemSymbols::known(name)) << name;
    EXPECT_FALSE(SystemSymbols::known("no.such.symbol"));
    // The empty name counts as unknown too, and asking for the file of an unknown name gives an
    // empty path.
    EXPECT_FALSE(SystemSymbols::known(""));
    EXPECT_TRUE(SystemSymbols::file("no.such.symbol").empty());
}

TEST(SystemSymbols, EveryFileOfTheTableExistsAndDraws) {
    ASSERT_FALSE(SystemSymbols::table().empty());
    for (const auto& [name, file] : SystemSymbols::table()) {
        EXPECT_TRUE(std::filesystem::is_regular_file(SystemSymbols::file(name))) << name << ": " << file;
        QImage image = SystemSymbols::image(name, 24, Qt::black);
        EXPECT_FALSE(inkBounds(image, 64).isEmpty()) << name << " draws nothing";
    }
    // The licence text has to lie in the same folder as the symbol files.
    EXPECT_TRUE(std::filesystem::is_regular_file(SystemSymbols::file("trash").parent_path() / "LICENSE"));
}

TEST(SystemSymbols, DrawsInTheGivenColour) {
    for (const char* name : {"trash", "lock.fill"}) {
        EXPECT_EQ(test::solidInk(SystemSymbols::image(name, 30, QColor(200, 0, 0))), QColor(200, 0, 0))
            << name;
    }
}

// The coverage of one pixel column across the horizontal bar of "minus": its stroke width.
double barWidth(const QImage& image) {
    // Adds up alpha along the middle column, so a soft edge counts by its share: two full pixels
    // and one at half alpha give about 2.5.
    int x = image.width() / 2;
    double sum = 0;
    for (int y = 0; y < image.height(); ++y)
        sum += inkAlpha(image, x, y) / 255.0;
    return sum;
}

TEST(SystemSymbols, LineWidthOverridesTheSetsWeightAtAnySize) {
    // The set's own weight grows with the size (2 units of 24).
    EXPECT_NEAR(barWidth(SystemSymbols::image("minus", 48, Qt::black)), 4.0, 0.2);
    // The given width is in pixels of the image and does not scale: 1.55 stays 1.55 at 16 and at
    // 48, where the set's own weight gives 48 / 24 * 2 = 4.
    for (int pixels : {16, 30, 48}) {
        EXPECT_NEAR(barWidth(SystemSymbols::image("minus", pixels, Qt::black, 1.55)), 1.55, 0.15) << pixels;
    }
}

TEST(SystemSymbols, UnknownNamesDrawNothing) {
    EXPECT_TRUE(inkBounds(SystemSymbols::image("no.such.symbol", 30, Qt::black)).isEmpty());
}

} // namespace
} // namespace kovela
