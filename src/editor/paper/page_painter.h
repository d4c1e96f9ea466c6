#pragma once

// Drawing plans on paper with QPainter, on a QPdfWriter (vectors, text as text, embedded font
// subsets) or a QImage (the export dialog's preview). Coordinates are page points with the
// origin at the lower left, as core/paper lays pages out. Shared by the setup plan and, later,
// the seating chart and the escape-route plan.

#include "core/paper/labels.h"
#include "core/paper/paper.h"
#include "core/plan_room.h"
#include "core/project.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QPainter>
#include <QPolygonF>
#include <QString>

#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

namespace kovela::editor::paper_draw {

QColor colorOr(const std::string& text, const char* fallback);

// Plan metres to page points (y up): (offsetX + k·x, offsetY − k·z).
struct Mapping {
    double k = 1, offsetX = 0, offsetY = 0;
    QPointF point(core::Point2 p) const { return {offsetX + k * p.x, offsetY - k * p.z}; }
    QPolygonF polygon(std::span<const core::Point2> points) const {
        QPolygonF result;
        result.reserve(static_cast<qsizetype>(points.size()));
        for (core::Point2 p : points)
            result << point(p);
        return result;
    }
};

class PagePainter {
public:
    // `pdf`: the device is a PDF writer (text stays text; nothing is rasterised).
    PagePainter(QPainter& painter, double pageHeight, bool pdf);

    QPointF at(double x, double y) const { return {x, m_height - y}; }

    // `(x, y)` is the lower-left corner of the text's line box (the Part's rule).
    void text(double x, double y, const QString& text, double size, bool bold);
    double width(const QString& text, double size, bool bold) const;
    double lineHeight(double size, bool bold) const;
    // The text cut with "…" to `width` points.
    QString elided(const QString& text, double size, bool bold, double width) const;
    // Text broken into lines inside `box` (top down), cut where it runs out of room.
    void wrappedText(const core::paper::Box& box, const QString& text, double size, bool bold);

    void fillPage();
    void polygon(const QPolygonF& pagePolygon, const QColor& fill);
    // Object footprints: one pen for all, brushes cached by colour text.
    void beginObjects();
    void objectPolygon(const QPolygonF& pagePolygon, const std::string& color);
    void endObjects();

    // Clips to a box of the page, or stops clipping.
    void clip(const std::optional<core::paper::Box>& box);

    // The rooms' visible venue underlays in light grey, over the floors and under the objects:
    // a drawing's visible layers as lines, a picture or PDF page faded. An underlay whose file
    // is missing or unreadable is left out; the plan is still printed.
    void drawUnderlays(const core::Project& project, std::span<const core::PlanRoom* const> rooms,
                       const Mapping& map, bool world);

    // Dimension chains: parts between the stops on one line, the overall length on a second
    // line further out when there is more than one part.
    void horizontalChain(const core::paper::DimensionChain& chain, const Mapping& map, double y);
    void verticalChain(const core::paper::DimensionChain& chain, const Mapping& map, double x);

    // The legend in the largest free strip of `area` around `occupied`; the box it took.
    std::optional<core::paper::Box> legend(std::span<const core::paper::LegendRow> rows, const core::paper::Box& area,
                                           const core::paper::Box& occupied);

    // Labels: regular 6, a leader line back to the object when moved away.
    double labelWidth(const QString& text);
    void labels(std::span<const QString> texts, std::span<const core::paper::LabelRequest> requests,
                std::span<const core::paper::PlacedLabel> placed);

    // Where a tile meets its neighbours: dashed lines at the shared strip and the neighbours'
    // part numbers.
    void overlapMarks(const core::paper::Box& area, const core::paper::Tile& tile, int rows, int columns,
                      double overlap);

    // A scale bar with its lower-left corner at (x, y); returns its right end.
    double scaleBar(double x, double y, const core::paper::ScaleBar& bar);
    // North (the site's −z) for a room turned by `rotation` degrees, centred at (x, y).
    void northArrow(double x, double y, double rotation);

    // The title block: a framed table of label and value rows, each value on one line, cut to fit.
    void titleBlock(const core::paper::Box& box, std::span<const core::paper::TitleField> fields);

private:
    QFont font(double size, bool bold) const;
    QRectF rect(const core::paper::Box& box) const { return {box.x, m_height - box.top(), box.width, box.height}; }

    QPainter& m_painter;
    double m_height;
    bool m_pdf;
    QFont m_font;
    QColor m_ink;
    std::unordered_map<std::string, QBrush> m_brushes;
    QHash<QString, double> m_labelWidths;
};

} // namespace kovela::editor::paper_draw
