/*
 * Checks the grid and the drawing of IconAtlas and writes sample sheets as PNG files. The layout
 * tests take sizes and cell rectangles in points, render the sheet at a scale, turn a cell into
 * pixels with that same scale and look for anything not white in it. Ink in a cell shows that an
 * entry was drawn there, and a blank area that nothing spilled over. The last test also draws
 * glyphs directly with a QPainter.
 */
#include "editor/app_resources.h"
#include "ui/icons/catalog_icons.h"
#include "ui/icons/icon_atlas.h"
#include "ui/icons/object_glyph.h"

#include <QDir>
#include <QPainter>

#include <algorithm>

#include <gtest/gtest.h>

using namespace kovela::core;
using namespace kovela::editor;
using namespace kovela::ui;

namespace kovela {
namespace {

// The area must lie within the image, since pixel() has no defined result outside it. Opaque white
// alone counts as blank, so a transparent pixel is ink too.
bool hasInk(const QImage& image, const QRect& area) {
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (image.pixel(x, y) != qRgb(255, 255, 255)) return true;
        }
    }
    return false;
}

QRect pixels(const QRectF& points, double scale) {
    // Rounds outward, so a pixel only partly covered by the area is searched as well.
    return QRectF(points.topLeft() * scale, points.size() * scale).toAlignedRect();
}

TEST(IconAtlas, ThreeTypesMakeOneRowOfTheSheetsWidth) {
    IconAtlas atlas({"truss", "stage", "trash"});
    EXPECT_EQ(atlas.size(), QSizeF(880, 20 + 68 + 20));
    QImage image = atlas.render(2);
    EXPECT_EQ(image.size(), QSize(1760, 216));
    // Cells in order from the left, each with its icon and name.
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_TRUE(hasInk(image, pixels(atlas.cell(i), 2))) << i;
    // cell() also gives a place past the last type; the fourth one in the row stays blank.
    EXPECT_FALSE(hasInk(image, pixels(atlas.cell(3), 2)));
}

TEST(IconAtlas, NineTypesWrapTheNinthIntoTheFirstColumn) {
    std::vector<std::string> types(9, "truss");
    IconAtlas atlas(types);
    EXPECT_EQ(atlas.size().height(), 20 + 68 + 12 + 68 + 20);
    // One row of 68 plus the gap of 12 puts the second row 80 lower.
    EXPECT_EQ(atlas.cell(8).topLeft(), atlas.cell(0).topLeft() + QPointF(0, 80));
    // The grid is centred in the sheet.
    EXPECT_DOUBLE_EQ(atlas.cell(0).left(), 880 - atlas.cell(7).right());
    QImage image = atlas.render(1);
    QRectF secondRow(0, atlas.cell(8).top(), 880, 68);
    QRectF beside(atlas.cell(8).right(), secondRow.top(), 880 - atlas.cell(8).right(), 68);
    EXPECT_TRUE(hasInk(image, pixels(atlas.cell(8), 1)));
    EXPECT_FALSE(hasInk(image, pixels(beside, 1)));
}

TEST(IconAtlas, EmptyListIsTheWhitePadding) {
    QImage image = IconAtlas({}).render(2);
    EXPECT_EQ(image.size(), QSize(1760, 80));
    EXPECT_FALSE(hasInk(image, image.rect()));
}

// Sheets for a person to look at, in the build folder: the atlas as the display self-check
// chooses its types (one per icon), the atlas of every catalogue type, and the glyphs by kind.
TEST(IconAtlas, WritesPreviewSheets) {
    QDir folder(QStringLiteral(KOVELA_PREVIEW_DIR));
    ASSERT_TRUE(folder.mkpath("."));

    std::map<std::string, std::string> firstOfIcon;
    // emplace() keeps the first type met for an icon and ignores later ones. The map is in icon
    // order, which is why perIcon is sorted by type afterwards.
    for (const auto& [type, name] : CatalogIcons::mapping())
        firstOfIcon.emplace(name, type);
    std::vector<std::string> perIcon;
    for (const auto& [name, type] : firstOfIcon)
        perIcon.push_back(type);
    std::sort(perIcon.begin(), perIcon.end());
    EXPECT_TRUE(IconAtlas(perIcon).render(2).save(folder.filePath("icons.png")));

    std::vector<std::string> all;
    for (const CatalogEntry& entry : *AppResources::catalog())
        all.push_back(entry.type);
    EXPECT_TRUE(IconAtlas(all).render(1).save(folder.filePath("icons-all.png")));

    const auto& kinds = ObjectGlyph::kinds();
    const int cell = 96, columns = 9;
    // Rounds the row count up: 51 kinds in 9 columns give (51 + 8) / 9 = 6 rows.
    QImage glyphs(columns * cell, static_cast<int>((kinds.size() + columns - 1) / columns) * cell,
                  QImage::Format_RGB32);
    glyphs.fill(Qt::white);
    QPainter painter(&glyphs);
    painter.setRenderHint(QPainter::Antialiasing);
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        QPointF origin((i % columns) * cell, (i / columns) * cell);
        painter.setPen(QColor(220, 220, 220));
        painter.drawRect(QRectF(origin + QPointF(24, 8), QSizeF(48, 48)));
        ObjectGlyph(kinds[i]).draw(painter, QRectF(origin + QPointF(24, 8), QSizeF(48, 48)),
                                   QColor(33, 82, 64));
        painter.setPen(Qt::black);
        painter.drawText(QRectF(origin + QPointF(0, 62), QSizeF(cell, 20)), Qt::AlignCenter,
                         QString::fromStdString(kinds[i]));
    }
    // The painter has to let go of the image before it is saved.
    painter.end();
    EXPECT_TRUE(glyphs.save(folder.filePath("glyphs.png")));
}

} // namespace
} // namespace kovela
