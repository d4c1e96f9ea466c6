/*
 * Checks how ObjectGlyph turns a kind into a path and fits it to a rectangle. Each listed kind is
 * painted on a transparent image and its ink bounds are measured, while further tests compare
 * exact bounding rectangles of paths. Both lean on the shape of the empty kind, which stands for
 * any unknown one.
 */
#include "ink.h"
#include "ui/icons/object_glyph.h"

#include <QPainter>

#include <gtest/gtest.h>

using namespace kovela::ui;

namespace kovela {
namespace {

using test::inkBounds;
using test::transparentImage;

QImage drawn(const std::string& kind, const QRectF& square, QSize imageSize = {64, 64}) {
    QImage image = transparentImage(imageSize.width(), imageSize.height());
    QPainter painter(&image);
    ObjectGlyph(kind).draw(painter, square, Qt::black);
    return image;
}

class EveryGlyph : public testing::TestWithParam<std::string> {};

TEST_P(EveryGlyph, DrawsItsOwnShapeInsideItsSquare) {
    const QRectF square(8, 8, 48, 48);
    QImage image = drawn(GetParam(), square);
    QRect ink = inkBounds(image);
    ASSERT_FALSE(ink.isEmpty());
    // Strokes on the square's edge may reach half a stroke (and antialiasing) beyond it.
    EXPECT_TRUE(QRect(6, 6, 52, 52).contains(ink))
        << "ink " << ink.x() << "," << ink.y() << " " << ink.width() << "x" << ink.height();
    // It uses the square, not a corner of it.
    EXPECT_GE(std::max(ink.width(), ink.height()), 24);
    // Unknown kinds share the path of the empty one, so an equal path means a listed kind without
    // a shape.
    EXPECT_NE(ObjectGlyph(GetParam()).path(square), ObjectGlyph("").path(square))
        << "falls back to the default square";
}

// The kind becomes part of the test's name, so it has to be unique and free of blanks and
// punctuation.
INSTANTIATE_TEST_SUITE_P(ObjectGlyph, EveryGlyph, testing::ValuesIn(ObjectGlyph::kinds()),
                         [](const auto& info) { return info.param; });

TEST(ObjectGlyph, KnowsTheFiftyOneKindsExactly) {
    EXPECT_EQ(ObjectGlyph::kinds().size(), 51u);
    EXPECT_TRUE(ObjectGlyph::isKind("truss"));
    EXPECT_FALSE(ObjectGlyph::isKind("Truss"));
    EXPECT_FALSE(ObjectGlyph::isKind(""));
}

TEST(ObjectGlyph, AnyOtherKindDrawsTheDefaultSquare) {
    const QRectF square(8, 8, 48, 48);
    QImage fallback = drawn("", square);
    // The default is inset by a sixth: 48 / 6 = 8 on each side leaves 32, starting at 8 + 8 = 16.
    EXPECT_EQ(ObjectGlyph("").path(square).boundingRect(), QRectF(16, 16, 32, 32));
    for (const char* kind : {"Truss", "truss ", "nonsense", "@truss", "default"}) {
        EXPECT_EQ(drawn(kind, square), fallback) << kind;
    }
}

TEST(ObjectGlyph, ScalesEachAxisThenMovesToTheRectangle) {
    QList<QPolygonF> truss = ObjectGlyph("truss").path(QRectF(10, 20, 48, 48)).toSubpathPolygons();
    ASSERT_FALSE(truss.isEmpty());
    // The offset is added after scaling and is not scaled itself: 4 + 10 = 14 and 16 + 20 = 36.
    EXPECT_EQ(truss.front().boundingRect(), QRectF(14, 36, 40, 16));
    // Stretched, not letterboxed.
    EXPECT_EQ(ObjectGlyph("").path(QRectF(0, 0, 48, 24)).boundingRect(), QRectF(8, 4, 32, 16));
}

TEST(ObjectGlyph, HoistHookHangsDownward) {
    // The arc runs from (12,19) through (10,21) to (8,19): below its centre, not above.
    QRectF bounds = ObjectGlyph("hoist").path(QRectF(0, 0, 24, 24)).boundingRect();
    EXPECT_NEAR(bounds.bottom(), 21.0, 1e-6);
    EXPECT_NEAR(bounds.left(), 7.0, 1e-6);
}

} // namespace
} // namespace kovela
