/*
 * Checks how a catalogue type becomes a picture: a mapping file gives the type an icon name, the
 * name selects a glyph or a symbol, and the result is painted in a given colour. The mapping is
 * tested as data, while the drawing is tested by painting onto small transparent images and
 * comparing them or measuring their ink. Names starting with "@" go to the glyphs and other names
 * to the symbols, and each kind has its own fallback when the name is unknown.
 */
#include "editor/app_resources.h"
#include "ink.h"
#include "ui/icons/catalog_icons.h"
#include "ui/icons/object_glyph.h"
#include "ui/icons/object_icon.h"

#include <QAccessible>
#include <QPainter>

#include <gtest/gtest.h>

using namespace kovela::core;
using namespace kovela::editor;
using namespace kovela::ui;

namespace kovela {
namespace {

using test::inkBounds;
using test::transparentImage;

// `members` is the size of the mapping after loading. A file that is rejected and a file that does
// not exist both count as 0, so loading must not throw in either case.
struct MappingFile {
    const char* file;
    std::size_t members;
};

class IconMappingFile : public testing::TestWithParam<MappingFile> {};

TEST_P(IconMappingFile, IsAnObjectOfStringsOrNothing) {
    CatalogIcons::Mapping mapping =
        CatalogIcons::load(std::filesystem::path(KOVELA_TEST_DATA) / GetParam().file);
    EXPECT_EQ(mapping.size(), GetParam().members);
}

INSTANTIATE_TEST_SUITE_P(CatalogIcons, IconMappingFile,
                         testing::Values(MappingFile{"icons-good.json", 2},
                                         // One numeric member spoils the whole file.
                                         MappingFile{"icons-number.json", 0},
                                         MappingFile{"icons-array.json", 0},
                                         MappingFile{"icons-nested.json", 0},
                                         MappingFile{"icons-truncated.json", 0},
                                         MappingFile{"no-such-file.json", 0}));

TEST(CatalogIcons, MapsEveryCatalogueTypeToAKnownIcon) {
    const auto& catalog = *AppResources::catalog();
    ASSERT_FALSE(catalog.empty());
    std::vector<std::string> unmapped;
    for (const CatalogEntry& entry : catalog) {
        if (!CatalogIcons::mapping().contains(entry.type)) unmapped.push_back(entry.type);
    }
    // front() is reached only when the check fails, because GoogleTest evaluates the streamed
    // message only then, and the list is not empty in that case.
    EXPECT_TRUE(unmapped.empty()) << unmapped.size() << " types without an icon, first " << unmapped.front();
    for (const auto& [type, name] : CatalogIcons::mapping()) {
        EXPECT_TRUE(CatalogIcons::known(name)) << type << ":" << name;
    }
}

TEST(CatalogIcons, KnowsGlyphNamesByKindAndOtherNamesBySymbol) {
    EXPECT_EQ(CatalogIcons::custom().size(), 51u);
    // The name after a single "@" is case-sensitive, and the prefix decides where to look: "truss"
    // without it is sought among the symbols and is not known.
    struct Case {
        const char* name;
        bool known;
    } cases[] = {{"@truss", true},      {"@Truss", false},         {"@", false}, {"@@truss", false},
                 {"shippingbox", true}, {"no.such.symbol", false}, {"", false},  {"truss", false}};
    for (const Case& c : cases)
        EXPECT_EQ(CatalogIcons::known(c.name), c.known) << c.name;
}

QImage icon(std::string_view iconName, double size = 30) {
    QImage image = transparentImage(40, 40);
    QPainter painter(&image);
    ObjectIcon::paintName(painter, iconName, QPointF(5, 5), size, Qt::black);
    return image;
}

QImage typeIcon(std::string_view type) {
    QImage image = transparentImage(40, 40);
    QPainter painter(&image);
    ObjectIcon::paint(painter, type, QPointF(5, 5), 30, Qt::black);
    return image;
}

TEST(ObjectIcon, TypeWithoutAnEntryShowsTheShippingBox) {
    EXPECT_EQ(CatalogIcons::iconName("no-such-type"), "shippingbox");
    QImage fallback = typeIcon("no-such-type");
    EXPECT_FALSE(inkBounds(fallback).isEmpty());
    EXPECT_EQ(fallback, icon("shippingbox"));
}

TEST(ObjectIcon, GlyphNamesDrawTheGlyphAndUnknownsTheirFallbacks) {
    QImage square = transparentImage(40, 40);
    {
        // The inner scope ends the painter before the image is compared. A glyph of empty kind
        // supplies the fallback picture that the unknown "@" names must match pixel for pixel.
        QPainter painter(&square);
        ObjectGlyph("").draw(painter, QRectF(5, 5, 30, 30), Qt::black);
    }
    EXPECT_EQ(icon("@"), square);
    EXPECT_EQ(icon("@no-such-kind"), square);
    EXPECT_NE(icon("@truss"), square);
    // An unknown symbol name leaves the image blank here; the shipping box stands in for an
    // unknown type, not for an unknown name.
    EXPECT_TRUE(inkBounds(icon("no.such.symbol")).isEmpty());
}

// The width in points of the truss's middle line, from the coverage of one pixel column
// where no diagonal comes near it; drawn at 4 pixels per point.
double middleLineWidth(double size) {
    const double scale = 4;
    QImage image = transparentImage(static_cast<int>(size * scale) + 1, static_cast<int>(size * scale) + 1);
    {
        QPainter painter(&image);
        painter.scale(scale, scale);
        ObjectIcon::paintName(painter, "@truss", QPointF(0, 0), size, Qt::black);
    }
    const double unit = size / 24;
    // The glyph is laid out on a grid of 24 units. At size 30 a unit is 1.25 points, so the column
    // is 7 * 1.25 * 4 = 35.
    int x = static_cast<int>(7 * unit * scale);
    double sum = 0;
    // Covers 0.9 points on either side of the middle: at size 30, rows 56 to 63. Partly covered
    // pixels add their fraction, so the sum is the line's width in pixels, and dividing by the
    // scale gives points.
    for (int y = static_cast<int>((12 * unit - 0.9) * scale);
         y <= static_cast<int>((12 * unit + 0.9) * scale); ++y) {
        sum += test::inkAlpha(image, x, y) / 255.0;
    }
    return sum / scale;
}

TEST(ObjectIcon, GlyphStrokeStaysTheSameWidthAtEverySize) {
    EXPECT_NEAR(middleLineWidth(16), ObjectGlyph::strokeWidth, 0.15);
    EXPECT_NEAR(middleLineWidth(30), ObjectGlyph::strokeWidth, 0.15);
}

TEST(ObjectIcon, TakesItsColourFromThePalette) {
    ObjectIcon widget("truss", 26);
    EXPECT_EQ(widget.sizeHint(), QSize(26, 26));
    QPalette palette = widget.palette();
    palette.setColor(widget.foregroundRole(), QColor(0, 0, 255));
    widget.setPalette(palette);
    QImage image = transparentImage(26, 26);
    // DrawChildren alone leaves out the window background, so the only ink in the image is the
    // icon's own.
    widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    EXPECT_EQ(test::solidInk(image), QColor(0, 0, 255));
}

TEST(ObjectIcon, IsHiddenFromAssistiveTechnology) {
    ObjectIcon widget("truss", 18);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&widget);
    ASSERT_NE(accessible, nullptr);
    EXPECT_TRUE(accessible->state().invisible);
    EXPECT_TRUE(accessible->text(QAccessible::Name).isEmpty());
}

} // namespace
} // namespace kovela
