/*
 * Holds a table that pairs a kind's name with a function drawing it on the 24-unit grid. path()
 * looks the function up, lets it fill a fresh Shapes, and maps the collected path to the target
 * rectangle; draw() strokes that result. isKind() and kinds() read the same table, so a new entry
 * is drawn, recognised and listed without further changes. Nothing is filled, so shapes that
 * overlap show through each other and a drawing has to leave out the edges it wants hidden.
 */
#include "ui/icons/object_glyph.h"

#include <QColor>
#include <QPainter>
#include <QPen>
#include <QTransform>

#include <cmath>
#include <initializer_list>
#include <numbers>

namespace kovela::ui {

namespace {

// Adds the shapes of a glyph to one path, in grid units, in the order they are given.
class Shapes {
public:
    void rect(double x, double y, double w, double h) { m_path.addRect(QRectF(x, y, w, h)); }
    void oval(double x, double y, double w, double h) { m_path.addEllipse(QRectF(x, y, w, h)); }
    // An open polyline: ending on its first point does not close it.
    void line(std::initializer_list<QPointF> points) {
        // Needs at least one point, as the first is read without a check. moveTo() starts a new
        // subpath, so consecutive calls are not connected to each other.
        auto it = points.begin();
        m_path.moveTo(*it);
        for (++it; it != points.end(); ++it)
            m_path.lineTo(*it);
    }
    void closed(std::initializer_list<QPointF> points) {
        // Closing adds the edge back to the first point, so the caller does not repeat it.
        // Drawings that use line() and repeat the first point look the same, because the pen in
        // draw() has round caps as well as round joins.
        line(points);
        m_path.closeSubpath();
    }
    void move(QPointF p) { m_path.moveTo(p); }
    // The end point comes first here and the control point second, the reverse of quadTo(). The
    // curve starts wherever the previous shape left off, so call move() or line() before it.
    void curve(QPointF to, QPointF via) { m_path.quadTo(via, to); }
    // A circular arc continuing the current subpath. Angles grow towards +y (down the grid).
    void arc(QPointF centre, double radius, double fromDegrees, double toDegrees) {
        // arcTo() takes the box around the full circle. It also draws a straight line from the
        // current point to the start of the arc if the two differ, so the shape before it should
        // end exactly there.
        QRectF box(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
        // QPainterPath counts angles towards -y; the grid's y axis points down.
        m_path.arcTo(box, -fromDegrees, -(toDegrees - fromDegrees));
    }
    // Moves the path out, so it is the last call on a Shapes object.
    QPainterPath take() { return std::move(m_path); }

private:
    QPainterPath m_path;
};

using Draw = void (*)(Shapes&);

// One row of the table. The drawing is a plain function pointer, so the lambdas below must not
// capture anything.
struct Glyph {
    const char* kind;
    Draw draw;
};

double cosDeg(double degrees) {
    return std::cos(degrees * std::numbers::pi / 180.0);
}
double sinDeg(double degrees) {
    return std::sin(degrees * std::numbers::pi / 180.0);
}

// The drawings, kind by kind. Oblique boxes are one nine-point outline (top face, near edge,
// bottom, far edge) plus the near vertical edge.
const Glyph kGlyphs[] = {
    {"truss",
     [](Shapes& s) {
         s.rect(2, 8, 20, 8);
         s.line({{2, 8}, {7, 16}, {12, 8}, {17, 16}, {22, 8}});
         s.line({{2, 12}, {22, 12}});
     }},
    {"circletruss",
     [](Shapes& s) {
         s.oval(3, 3, 18, 18);
         s.oval(7, 7, 10, 10);
         for (int k = 0; k < 8; ++k) {
             // Eight spokes, 45 degrees apart, run from the inner circle (radius 5) to the outer
             // one (radius 9) around (12, 12). For k = 2 the cosine is 0 and the sine 1, which
             // gives the spoke from (12, 17) down to (12, 21).
             double c = cosDeg(45.0 * k), n = sinDeg(45.0 * k);
             s.line({{12 + 5 * c, 12 + 5 * n}, {12 + 9 * c, 12 + 9 * n}});
         }
     }},
    {"stage",
     [](Shapes& s) {
         s.line({{2, 10}, {14, 5}, {22, 9}, {10, 14}, {2, 10}, {2, 16}, {10, 20}, {22, 15}, {22, 9}});
         s.line({{10, 14}, {10, 20}});
         s.line({{4, 18}, {4, 21}});
         s.line({{20, 17}, {20, 21}});
     }},
    {"barrier",
     [](Shapes& s) {
         s.line({{4, 5}, {4, 21}});
         s.line({{20, 5}, {20, 21}});
         s.oval(2, 3, 4, 3);
         s.oval(18, 3, 4, 3);
         s.line({{6, 7}, {18, 7}});
         s.line({{2, 21}, {6, 21}});
         s.line({{18, 21}, {22, 21}});
     }},
    {"roundtable",
     [](Shapes& s) {
         s.oval(2, 4, 20, 7);
         s.line({{12, 11}, {12, 20}});
         s.oval(7, 19, 10, 3);
     }},
    {"table",
     [](Shapes& s) {
         // The fifth point returns to the first and completes the table top; the same stroke then
         // goes on down to (2, 19) as a leg. The other three legs are separate lines.
         s.line({{2, 7}, {17, 4}, {22, 8}, {7, 12}, {2, 7}, {2, 19}});
         s.line({{7, 12}, {7, 22}});
         s.line({{22, 8}, {22, 19}});
         s.line({{17, 5}, {17, 16}});
     }},
    {"cabinet",
     [](Shapes& s) {
         s.rect(3, 3, 18, 18);
         s.line({{3, 9}, {21, 9}});
         s.line({{3, 15}, {21, 15}});
         s.line({{12, 3}, {12, 21}});
         s.line({{6, 21}, {6, 23}});
         s.line({{18, 21}, {18, 23}});
     }},
    {"bar",
     [](Shapes& s) {
         s.line({{2, 6}, {19, 6}, {22, 9}, {5, 9}, {2, 6}, {2, 18}, {5, 21}, {22, 21}, {22, 9}});
         s.line({{5, 9}, {5, 21}});
         s.line({{8, 12}, {19, 12}});
         s.line({{8, 15}, {19, 15}});
     }},
    {"door",
     [](Shapes& s) {
         s.rect(4, 2, 16, 20);
         s.line({{5, 3}, {16, 6}, {16, 21}});
         // With a radius of half a unit, the stroke covers the middle at small sizes and the oval
         // appears as a solid dot. On a large icon the stroke stays equally thin, so a small hole
         // opens.
         s.oval(12, 12, 1, 1);
     }},
    {"tap",
     [](Shapes& s) {
         s.line({{7, 10}, {7, 6}, {17, 6}, {17, 10}});
         s.line({{12, 3}, {12, 6}});
         s.line({{9, 3}, {15, 3}});
         s.line({{3, 15}, {6, 21}, {18, 21}, {21, 15}, {3, 15}});
         s.oval(16, 11, 2, 3);
     }},
    {"dishwasher",
     [](Shapes& s) {
         s.rect(4, 2, 16, 20);
         s.line({{4, 7}, {20, 7}});
         s.line({{8, 5}, {12, 5}});
         s.oval(8, 10, 8, 8);
     }},
    {"vending",
     [](Shapes& s) {
         s.rect(4, 2, 16, 20);
         s.rect(7, 5, 7, 11);
         s.line({{17, 6}, {17, 12}});
         s.rect(8, 18, 8, 2);
     }},
    {"micstand",
     [](Shapes& s) {
         s.line({{4, 22}, {12, 19}, {20, 22}});
         s.line({{12, 19}, {12, 8}, {17, 5}});
         s.closed({{11, 5}, {18, 2}, {21, 5}, {14, 8}});
     }},
    {"spot",
     [](Shapes& s) {
         s.closed({{5, 8}, {8, 5}, {16, 6}, {18, 12}, {14, 16}, {7, 14}});
         s.line({{8, 15}, {5, 19}, {17, 19}, {15, 16}});
         s.line({{19, 7}, {23, 5}});
         s.line({{20, 10}, {23, 10}});
         s.line({{20, 13}, {23, 16}});
     }},
    {"ledbar",
     [](Shapes& s) {
         s.rect(2, 8, 20, 8);
         s.oval(5, 10, 3, 3);
         s.oval(10, 10, 3, 3);
         s.oval(15, 10, 3, 3);
         s.line({{5, 16}, {5, 20}, {19, 20}, {19, 16}});
     }},
    {"projector",
     [](Shapes& s) {
         s.closed({{3, 7}, {19, 7}, {22, 10}, {22, 18}, {3, 18}});
         s.oval(5, 10, 6, 6);
         s.line({{14, 11}, {18, 11}});
         s.line({{14, 14}, {18, 14}});
     }},
    {"officechair",
     [](Shapes& s) {
         s.rect(7, 2, 10, 9);
         s.line({{5, 13}, {5, 16}, {19, 16}, {19, 13}});
         s.line({{12, 11}, {12, 21}});
         s.line({{5, 22}, {12, 20}, {19, 22}});
         s.oval(3, 21, 2, 2);
         s.oval(19, 21, 2, 2);
     }},
    {"bench",
     [](Shapes& s) {
         s.rect(3, 5, 18, 7);
         s.rect(2, 14, 20, 3);
         s.line({{5, 12}, {5, 22}});
         s.line({{19, 12}, {19, 22}});
     }},
    {"pouf",
     [](Shapes& s) {
         s.oval(3, 6, 18, 7);
         s.line({{3, 10}, {3, 17}, {8, 20}, {16, 20}, {21, 17}, {21, 10}});
     }},
    {"exit",
     [](Shapes& s) {
         s.rect(2, 4, 20, 16);
         // A polyline cannot branch, so this stroke holds the shaft and the upper barb of the
         // arrow, and the next one returns to the tip for the lower barb.
         s.line({{5, 12}, {17, 12}, {14, 9}});
         s.line({{17, 12}, {14, 15}});
     }},
    {"cable",
     [](Shapes& s) {
         s.line({{2, 18}, {7, 18}, {7, 7}, {17, 7}, {17, 18}, {22, 18}});
         s.line({{2, 14}, {4, 14}});
         s.line({{20, 14}, {22, 14}});
     }},
    {"rug",
     [](Shapes& s) {
         s.closed({{3, 7}, {18, 4}, {21, 17}, {6, 20}});
         for (double x : {3.0, 7.0, 11.0, 15.0}) {
             // Both long edges of the rug fall by 0.2 units of y per unit of x, so k keeps the
             // fringe on them. At x = 11, k is 1.6: one thread goes from (11, 5.4) to (10.5, 2.4),
             // its partner from (14, 18.4) to (14.5, 21.4). Changing the corners above means
             // changing this slope too.
             double k = (x - 3) * 0.2;
             s.line({{x, 7 - k}, {x - 0.5, 4 - k}});
             s.line({{x + 3, 20 - k}, {x + 3.5, 23 - k}});
         }
     }},
    {"cloth",
     [](Shapes& s) {
         s.line({{2, 5}, {22, 5}, {20, 20}, {16, 18}, {12, 21}, {8, 18}, {4, 20}, {2, 5}});
         s.line({{8, 6}, {7, 16}});
         s.line({{16, 6}, {17, 16}});
     }},
    {"flower",
     [](Shapes& s) {
         s.oval(9, 5, 6, 6);
         // Five petals, 72 degrees apart. oval() takes a top left corner, so it is the corner that
         // travels on a circle of radius 4 around (9, 5); for k = 0 the petal's box starts at (13,
         // 5).
         for (int k = 0; k < 5; ++k)
             s.oval(9 + 4 * cosDeg(72.0 * k), 5 + 4 * sinDeg(72.0 * k), 5, 5);
         s.line({{12, 12}, {12, 22}});
         // Each leaf is one stroke that leaves the stem and comes back to it one unit away, here
         // from (12, 19) to (12, 20).
         s.line({{12, 19}, {6, 15}, {7, 19}, {12, 20}});
         s.line({{12, 17}, {18, 13}, {17, 17}, {12, 18}});
     }},
    {"pallet",
     [](Shapes& s) {
         s.line({{2, 7}, {15, 4}, {22, 8}, {9, 12}, {2, 7}, {2, 17}, {9, 21}, {22, 17}, {22, 8}});
         s.line({{9, 12}, {9, 21}});
         s.line({{6, 9}, {19, 6}});
         s.line({{13, 19}, {13, 14}});
         s.line({{18, 18}, {18, 12}});
     }},
    {"ramp",
     [](Shapes& s) {
         s.line({{2, 20}, {21, 7}, {21, 20}, {2, 20}});
         s.line({{2, 20}, {2, 22}});
         s.line({{21, 7}, {21, 3}});
     }},
    {"road",
     [](Shapes& s) {
         s.line({{5, 2}, {3, 22}});
         s.line({{19, 2}, {21, 22}});
         // Centre dashes 4 long with gaps of 3: 3 to 7, 10 to 14 and 17 to 21.
         for (double y : {3.0, 10.0, 17.0})
             s.line({{12, y}, {12, y + 4}});
     }},
    {"tent",
     [](Shapes& s) {
         s.line({{2, 11}, {12, 3}, {22, 11}, {2, 11}});
         s.line({{3, 11}, {3, 22}});
         s.line({{21, 11}, {21, 22}});
         s.line({{12, 3}, {8, 11}});
     }},
    {"trafficlight",
     [](Shapes& s) {
         s.rect(8, 2, 8, 16);
         s.oval(10, 4, 4, 4);
         s.oval(10, 8, 4, 4);
         s.oval(10, 12, 4, 4);
         s.line({{12, 18}, {12, 23}});
     }},
    {"piano",
     [](Shapes& s) {
         s.rect(2, 5, 20, 14);
         s.line({{2, 11}, {22, 11}});
         for (double x : {5.0, 8.0, 11.0, 14.0, 17.0, 20.0})
             s.line({{x, 12}, {x, 19}});
         // The short keys stand midway between the key lines, 1 unit from either side. The space
         // from 11 to 14 has none, which splits them into two pairs.
         s.rect(6, 11, 1, 4);
         s.rect(9, 11, 1, 4);
         s.rect(15, 11, 1, 4);
         s.rect(18, 11, 1, 4);
     }},
    {"drums",
     [](Shapes& s) {
         s.oval(7, 9, 11, 12);
         s.oval(10, 12, 5, 6);
         s.oval(2, 4, 7, 3);
         s.line({{5, 7}, {5, 16}});
         s.oval(15, 3, 7, 3);
         s.line({{19, 6}, {19, 15}});
         s.rect(8, 3, 6, 5);
     }},
    {"candle",
     [](Shapes& s) {
         s.rect(7, 10, 10, 12);
         s.line({{12, 10}, {12, 7}});
         // The flame is a subpath of its own, down the right side and back up the left. A
         // quadratic curve reaches only halfway to its control point, so the controls at x = 17
         // and x = 8 make it bulge to 14.5 and 10. It ends where it began, so no gap is left at
         // the tip.
         s.move({12, 2});
         s.curve({12, 8}, {17, 7});
         s.curve({12, 2}, {8, 7});
     }},
    {"toilet",
     [](Shapes& s) {
         s.rect(5, 2, 14, 7);
         s.oval(5, 10, 14, 8);
         s.line({{8, 17}, {8, 22}, {16, 22}, {16, 17}});
     }},
    {"ballast",
     [](Shapes& s) {
         s.line({{3, 8}, {17, 5}, {22, 8}, {8, 12}, {3, 8}, {3, 18}, {8, 21}, {22, 17}, {22, 8}});
         s.line({{8, 12}, {8, 21}});
         s.line({{9, 7}, {9, 4}, {14, 3}, {14, 6}});
     }},
    {"horse",
     [](Shapes& s) {
         // Body, neck and head are one open stroke that starts at the rear and ends at the front;
         // the two legs, the tail and the eye are added after it.
         s.line({{3, 20},
                 {4, 12},
                 {8, 9},
                 {10, 3},
                 {15, 2},
                 {19, 6},
                 {17, 10},
                 {13, 8},
                 {12, 13},
                 {18, 14},
                 {20, 21}});
         s.line({{5, 15}, {5, 22}});
         s.line({{16, 15}, {15, 22}});
         s.line({{3, 12}, {1, 9}});
         s.oval(14, 4, 1, 1);
     }},
    {"helicopter",
     [](Shapes& s) {
         s.oval(8, 9, 13, 8);
         s.line({{8, 12}, {2, 9}, {2, 14}, {8, 15}});
         s.line({{15, 9}, {15, 5}});
         s.line({{5, 4}, {23, 4}});
         s.line({{10, 18}, {10, 20}, {21, 20}});
         s.line({{18, 10}, {18, 16}});
     }},
    {"freezer",
     [](Shapes& s) {
         s.line({{3, 5}, {19, 5}, {22, 8}, {6, 8}, {3, 5}, {3, 19}, {6, 22}, {22, 22}, {22, 8}});
         s.line({{6, 8}, {6, 22}});
         s.line({{11, 11}, {17, 11}});
     }},
    {"coatrack",
     [](Shapes& s) {
         s.line({{12, 2}, {12, 21}, {5, 23}});
         s.line({{12, 21}, {19, 23}});
         s.line({{5, 7}, {19, 7}});
         s.line({{8, 7}, {6, 11}, {10, 11}, {8, 7}});
         s.line({{16, 7}, {14, 11}, {18, 11}, {16, 7}});
     }},
    {"extinguisher",
     [](Shapes& s) {
         s.rect(8, 7, 9, 15);
         s.line({{11, 7}, {11, 3}, {18, 3}});
         s.line({{8, 4}, {18, 4}});
         s.line({{9, 6}, {5, 8}, {5, 17}, {3, 17}});
         s.line({{11, 11}, {14, 11}});
     }},
    {"brochurerack",
     [](Shapes& s) {
         s.line({{6, 3}, {18, 3}, {18, 20}, {4, 23}, {20, 23}});
         // Three pockets, each 3 high with 2 between them, narrowing by one unit at the lower
         // right corner.
         for (double y : {5.0, 10.0, 15.0})
             s.closed({{6, y}, {16, y}, {15, y + 3}, {6, y + 3}});
     }},
    {"dispenser",
     [](Shapes& s) {
         s.rect(6, 3, 12, 14);
         s.line({{4, 3}, {20, 3}});
         s.line({{9, 1}, {15, 1}});
         s.line({{12, 17}, {12, 21}, {15, 21}});
         s.line({{5, 23}, {19, 23}});
     }},
    {"forklift",
     [](Shapes& s) {
         s.line({{4, 17}, {4, 12}, {9, 12}, {9, 6}, {15, 6}, {15, 18}, {4, 18}});
         s.line({{8, 6}, {8, 3}, {15, 3}});
         s.line({{18, 3}, {18, 21}, {23, 21}});
         s.oval(3, 18, 5, 5);
         s.oval(12, 18, 5, 5);
     }},
    {"palletjack",
     [](Shapes& s) {
         s.line({{3, 3}, {8, 3}, {8, 15}, {4, 18}, {17, 18}, {21, 15}, {8, 15}});
         s.line({{13, 15}, {20, 20}});
         s.oval(4, 19, 3, 3);
         s.oval(18, 19, 3, 3);
     }},
    {"loader",
     [](Shapes& s) {
         s.line({{2, 18},
                 {2, 11},
                 {8, 11},
                 {8, 5},
                 {14, 5},
                 {15, 15},
                 {19, 17},
                 {22, 14},
                 {22, 20},
                 {17, 20},
                 {13, 17}});
         s.oval(2, 17, 6, 6);
         s.oval(11, 17, 6, 6);
     }},
    {"handtruck",
     [](Shapes& s) {
         s.line({{7, 2}, {10, 2}, {10, 21}, {22, 21}});
         s.rect(11, 7, 9, 11);
         s.oval(6, 18, 6, 6);
     }},
    {"generator",
     [](Shapes& s) {
         s.rect(3, 6, 18, 15);
         s.line({{7, 6}, {7, 3}, {15, 3}, {15, 6}});
         s.line({{13, 9}, {9, 15}, {13, 15}, {11, 19}, {17, 12}, {13, 12}, {13, 9}});
     }},
    {"container",
     [](Shapes& s) {
         // One stroke goes round the silhouette, back to (2, 6), and then draws the two upper
         // edges of the near faces through (6, 9). Only the vertical edge at x = 6 remains for the
         // next line.
         s.line({{2, 6}, {18, 3}, {22, 6}, {22, 19}, {6, 22}, {2, 19}, {2, 6}, {6, 9}, {22, 6}});
         s.line({{6, 9}, {6, 22}});
         // The ribs follow the slant of the long side, close to 3 units over 16. At x = 10 a rib
         // runs from 9.28 to 19.28, about 1 below the upper edge and 2 above the lower one.
         for (double x : {10.0, 14.0, 18.0})
             s.line({{x, 10 - 0.18 * (x - 6)}, {x, 20 - 0.18 * (x - 6)}});
     }},
    {"hoist",
     [](Shapes& s) {
         s.line({{12, 1}, {12, 4}});
         s.rect(7, 4, 10, 10);
         // Must end at (12, 19), the point at angle 0 on the hook's circle, and must come directly
         // before the arc, which continues from the current point.
         s.line({{12, 14}, {12, 19}});
         // The hook: from (12,19) through (10,21) to (8,19), continuing the line above.
         s.arc({10, 19}, 2, 0, 180);
     }},
    {"clamp",
     [](Shapes& s) {
         s.line({{6, 4}, {18, 4}, {18, 17}, {14, 21}, {10, 21}, {6, 17}, {6, 4}});
         s.line({{4, 9}, {20, 9}});
         s.oval(9, 12, 6, 6);
     }},
    {"rollup",
     [](Shapes& s) {
         s.rect(5, 2, 14, 18);
         s.line({{3, 22}, {21, 22}});
         s.line({{12, 20}, {12, 22}});
         s.line({{8, 6}, {16, 6}});
         s.line({{8, 10}, {16, 10}});
     }},
    {"deckchair",
     [](Shapes& s) {
         s.line({{3, 6}, {10, 16}, {21, 16}, {21, 20}});
         s.line({{5, 10}, {17, 22}});
         s.line({{5, 22}, {16, 11}});
         s.line({{3, 6}, {6, 3}, {14, 13}});
     }},
};

// The fallback square is deliberately absent from the table: isKind() recognises an unknown kind
// by getting this function back.
void drawDefault(Shapes& s) {
    s.rect(4, 4, 16, 16);
}

// A linear search for an exact match. If a name stood in the table twice, the first entry would
// win.
Draw drawingOf(std::string_view kind) {
    for (const Glyph& glyph : kGlyphs) {
        if (kind == glyph.kind) return glyph.draw;
    }
    return drawDefault;
}

} // namespace

QPainterPath ObjectGlyph::path(const QRectF& in) const {
    Shapes shapes;
    drawingOf(m_kind)(shapes);
    // QTransform applies the call made last first: points are scaled and then moved. For a
    // rectangle at (10, 20) of size 48 × 48, grid point (12, 12) becomes (24, 24) and then (34,
    // 44). With the calls swapped, the offset would be doubled as well. A rectangle that is not
    // square stretches the drawing.
    QTransform toRect;
    toRect.translate(in.x(), in.y());
    toRect.scale(in.width() / 24.0, in.height() / 24.0);
    return toRect.map(shapes.take());
}

void ObjectGlyph::draw(QPainter& painter, const QRectF& in, const QColor& color) const {
    // The path is already at its final size when it is stroked, which is why the pen width does
    // not depend on the rectangle. A scale set on the painter still applies: at 2 pixels per point
    // the stroke is 3.1 pixels wide.
    QPen pen(color, strokeWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    pen.setMiterLimit(10);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(pen);
    // Without this, a brush left on the painter would fill the shapes, including open lines, which
    // Qt closes implicitly for filling.
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path(in));
    painter.restore();
}

bool ObjectGlyph::isKind(std::string_view kind) {
    // Compares function pointers, so a table entry that used drawDefault itself would count as
    // having no drawing.
    return drawingOf(kind) != drawDefault;
}

const std::vector<std::string>& ObjectGlyph::kinds() {
    // Built once, on the first call, and kept for the life of the program. CatalogIcons::custom()
    // takes begin() and end() from two separate calls, which works only because both return the
    // same vector.
    static const std::vector<std::string> all = [] {
        std::vector<std::string> names;
        for (const Glyph& glyph : kGlyphs)
            names.emplace_back(glyph.kind);
        return names;
    }();
    return all;
}

} // namespace kovela::ui
