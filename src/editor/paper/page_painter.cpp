/*
 * Draws the parts of a printed plan with a QPainter: outlines, underlays, dimension chains,
 * legend, labels, tile marks, scale bar, north arrow and title block. Page coordinates have y
 * growing upwards, whereas the painter's grows downwards, so shapes are turned over on their way
 * to it. The methods share one painter and leave their pen, brush and font set unless they save
 * and restore them; text() in particular changes pen and font. A method that draws lines after
 * text therefore has to set its pen again.
 */
#include "editor/paper/page_painter.h"

#include "core/translation.h"
#include "core/underlay/underlay.h"
#include "editor/underlay/underlay_import.h"

#include <map>
#include <memory>

#include <QCoreApplication>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace kovela::editor::paper_draw {

namespace paper = core::paper;

namespace {

const char* const inkColor = "#203c30";
const char* const lineColor = "#53675b";

} // namespace

// Text that Qt cannot read as a colour gives the fallback, which must itself be a valid colour.
QColor colorOr(const std::string& text, const char* fallback) {
    QColor color = QColor::fromString(text);
    return color.isValid() ? color : QColor::fromString(fallback);
}

// The page height is what y coordinates are subtracted from, so it has to be in the same units as
// the painter's page.
PagePainter::PagePainter(QPainter& painter, double pageHeight, bool pdf)
    : m_painter(painter), m_height(pageHeight), m_pdf(pdf),
      m_font(QFontDatabase::systemFont(QFontDatabase::GeneralFont)), m_ink(QColor::fromString(inkColor)) {
    m_font.setStyleHint(QFont::SansSerif);
}

QFont PagePainter::font(double size, bool bold) const {
    QFont f = m_font;
    f.setPointSizeF(size);
    f.setWeight(bold ? QFont::Bold : QFont::Normal);
    return f;
}

// y is the lower edge of the text and not its baseline: with a descent of 2 the baseline lies 2
// above y. The painter's y grows downwards, hence the subtraction. Pen and font stay changed
// afterwards.
void PagePainter::text(double x, double y, const QString& text, double size, bool bold) {
    QFont f = font(size, bold);
    m_painter.setFont(f);
    m_painter.setPen(m_ink);
    QFontMetricsF metrics(f, m_painter.device());
    m_painter.drawText(at(x, y) - QPointF(0, metrics.descent()), text);
}

// Measures for the painter's device: a printer and a screen differ in resolution, and widths taken
// for one would not fit text drawn on the other.
double PagePainter::width(const QString& text, double size, bool bold) const {
    return QFontMetricsF(font(size, bold), m_painter.device()).horizontalAdvance(text);
}

// The height text() fills upwards from its y; the leading between lines is not part of it.
double PagePainter::lineHeight(double size, bool bold) const {
    QFontMetricsF metrics(font(size, bold), m_painter.device());
    return metrics.ascent() + metrics.descent();
}

QString PagePainter::elided(const QString& text, double size, bool bold, double width) const {
    return QFontMetricsF(font(size, bold), m_painter.device()).elidedText(text, Qt::ElideRight, width);
}

void PagePainter::wrappedText(const paper::Box& box, const QString& text, double size, bool bold) {
    QFontMetricsF metrics(font(size, bold), m_painter.device());
    double line = metrics.lineSpacing();
    // One line is allowed even when the box is lower than that. A box 30 high with a line spacing
    // of 8.4 takes three.
    int maxLines = std::max(1, static_cast<int>(box.height / line));
    std::vector<std::string> lines =
        paper::fitText(text.toStdString(), box.width, maxLines, [&](std::string_view s) {
            return metrics.horizontalAdvance(QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())));
        });
    // text() wants the lower edge, so the first line starts one spacing below the box's top. The
    // parameter hides the method of the same name, hence this->.
    for (std::size_t i = 0; i < lines.size(); ++i)
        this->text(box.x, box.top() - line * static_cast<double>(i + 1), QString::fromStdString(lines[i]),
                   size, bold);
}

void PagePainter::fillPage() {
    m_painter.fillRect(m_painter.window(), Qt::white);
}

// Works on a copy, since the points are turned over for the painter: on a page 595 high, y = 100
// becomes 495.
void PagePainter::polygon(const QPolygonF& pagePolygon, const QColor& fill) {
    QPen pen(QColor::fromString(lineColor), 0.4);
    pen.setJoinStyle(Qt::MiterJoin);
    m_painter.setPen(pen);
    m_painter.setBrush(fill);
    QPolygonF q = pagePolygon;
    for (QPointF& p : q)
        p.setY(m_height - p.y());
    m_painter.drawPolygon(q);
}

// Sets the outline pen once for a run of objectPolygon calls, which change only the brush. A call
// to text() in between would leave the following objects outlined in ink.
void PagePainter::beginObjects() {
    QPen pen(QColor::fromString(lineColor), 0.4);
    pen.setJoinStyle(Qt::MiterJoin);
    m_painter.setPen(pen);
}

void PagePainter::objectPolygon(const QPolygonF& pagePolygon, const std::string& color) {
    // Each distinct colour text is parsed once and its brush reused; an unreadable one is
    // remembered with the fallback brush.
    auto found = m_brushes.find(color);
    if (found == m_brushes.end()) found = m_brushes.emplace(color, QBrush(colorOr(color, "#8ca59b"))).first;
    m_painter.setBrush(found->second);
    QPolygonF q = pagePolygon;
    for (QPointF& p : q)
        p.setY(m_height - p.y());
    m_painter.drawPolygon(q);
}

void PagePainter::endObjects() {}

// Replaces the clip instead of narrowing it, and without a box switches clipping off altogether.
void PagePainter::clip(const std::optional<paper::Box>& box) {
    if (box)
        m_painter.setClipRect(rect(*box));
    else
        m_painter.setClipping(false);
}

void PagePainter::drawUnderlays(const core::Project& project, std::span<const core::PlanRoom* const> rooms,
                                const Mapping& map, bool world) {
    // One decode per stored file and page, however many rooms show it.
    std::map<std::string, std::shared_ptr<const UnderlaySource>> sources;
    auto sourceOf = [&](const core::Underlay& underlay) -> std::shared_ptr<const UnderlaySource> {
        // Attachment and page form the key: page 2 of "abc" is kept as "abc#2", apart from the
        // other pages of the same file.
        std::string key = underlay.attachment() + "#" + std::to_string(underlay.page());
        auto found = sources.find(key);
        if (found != sources.end()) return found->second;
        std::shared_ptr<const UnderlaySource> source;
        if (std::optional<core::Attachment> file = project.attachment(underlay.attachment())) {
            try {
                source = std::make_shared<const UnderlaySource>(
                    UnderlayImport::decode(file->bytes, underlay.format(), underlay.page()));
            } catch (const std::exception&) {
                // A damaged file costs its underlay, not the plan.
            }
        }
        // A null source is remembered too, so that a missing or damaged file is tried once and
        // then passed over for each underlay that uses it.
        sources.emplace(key, source);
        return source;
    };

    m_painter.save();
    QPen pen(QColor("#c8c8c8"), 0.3);
    pen.setCapStyle(Qt::RoundCap);
    m_painter.setPen(pen);
    m_painter.setBrush(Qt::NoBrush);
    for (const core::PlanRoom* room : rooms) {
        auto place = [&](const core::Underlay& underlay, double sx, double sy) {
            core::Point2 p = underlay.toRoom(sx, sy);
            // Rooms drawn together need plan coordinates, as each has its own position; without
            // world the room's own coordinates are used.
            if (world) p = room->world(p.x, p.z);
            return map.point(p);
        };
        for (const core::Underlay& underlay : room->underlays()) {
            if (!underlay.visible()) continue;
            std::shared_ptr<const UnderlaySource> source = sourceOf(underlay);
            if (!source) continue;
            if (source->lines) {
                const core::UnderlayGeometry& geometry = *source->lines;
                QVector<QLineF> lines;
                for (const core::UnderlayLayer& layer : geometry.layers) {
                    // A layer is left out when the drawing itself has it switched off or when this
                    // underlay hides it by name.
                    if (!layer.on || underlay.layerHidden(layer.name)) continue;
                    lines.reserve(lines.size() + qsizetype(layer.segmentCount()));
                    // Four numbers make a segment: x and y of its start, then of its end, relative
                    // to the geometry's origin. The i + 3 bound ignores an incomplete group at the
                    // end.
                    for (std::size_t i = 0; i + 3 < layer.segments.size(); i += 4)
                        lines.append({place(underlay, geometry.originX + layer.segments[i],
                                            geometry.originY + layer.segments[i + 1]),
                                      place(underlay, geometry.originX + layer.segments[i + 2],
                                            geometry.originY + layer.segments[i + 3])});
                }
                m_painter.drawLines(lines);
            } else if (!source->image.isNull() && source->width > 0 && source->height > 0) {
                // The picture's corners in source units, y up: it spans width × height.
                QPointF topLeft = place(underlay, 0, source->height);
                QPointF topRight = place(underlay, source->width, source->height);
                QPointF bottomLeft = place(underlay, 0, 0);
                // Takes picture pixels to the mapped corners: pixel (0, 0) lands on topLeft, and
                // each pixel moves by the edge divided by the picture's pixel count. An edge 500
                // long with 1000 pixels gives steps of 0.5. Both components of each edge are kept,
                // so that a turned underlay stays turned.
                QTransform transform((topRight.x() - topLeft.x()) / source->image.width(),
                                     (topRight.y() - topLeft.y()) / source->image.width(),
                                     (bottomLeft.x() - topLeft.x()) / source->image.height(),
                                     (bottomLeft.y() - topLeft.y()) / source->image.height(), topLeft.x(),
                                     topLeft.y());
                m_painter.save();
                // Combined with the painter's present transform; replacing it would lose the
                // page's own scaling.
                m_painter.setTransform(transform, true);
                m_painter.setOpacity(0.35);
                m_painter.drawImage(QPointF(0, 0), source->image.convertToFormat(QImage::Format_Grayscale8));
                m_painter.restore();
            }
        }
    }
    m_painter.restore();
}

namespace {

// A tick across a dimension line, slanted as architects draw them.
void tick(QPainter& painter, QPointF p) {
    // These are painter coordinates with y downwards, so the stroke rises from lower left to upper
    // right.
    painter.drawLine(p + QPointF(-2, 2), p + QPointF(2, -2));
}

} // namespace

// Draws the parts at y and the overall length 10 above; a chain of one part needs a single line.
// Fewer than two stops span no distance, and the early return also protects front() and back().
void PagePainter::horizontalChain(const paper::DimensionChain& chain, const Mapping& map, double y) {
    if (chain.stops.size() < 2) return;
    QPen pen(QColor::fromString(lineColor), 0.3);
    m_painter.setPen(pen);
    QFont f = font(5.5, false);
    QFontMetricsF metrics(f, m_painter.device());
    auto line = [&](const std::vector<double>& stops, double lineY) {
        // Only x is wanted here, so any z would do for the mapped point.
        double x0 = map.point({stops.front(), 0}).x(), x1 = map.point({stops.back(), 0}).x();
        // Set for each line, because the labels of the line before left the ink pen behind.
        m_painter.setPen(pen);
        m_painter.drawLine(at(x0 - 3, lineY), at(x1 + 3, lineY));
        for (double s : stops) {
            double x = map.point({s, 0}).x();
            tick(m_painter, at(x, lineY));
            m_painter.drawLine(at(x, lineY - 3), at(x, lineY + 3));
        }
        for (std::size_t i = 1; i < stops.size(); ++i) {
            double a = map.point({stops[i - 1], 0}).x(), b = map.point({stops[i], 0}).x();
            QString label = QString::fromStdString(paper::dimensionText(stops[i] - stops[i - 1]));
            double w = metrics.horizontalAdvance(label);
            // The label needs a margin of 1 on both sides: one 11 wide is dropped from a gap of
            // 12, since 13 do not fit.
            if (w + 2 > b - a) continue; // too narrow: the overall length says it
            text((a + b) / 2 - w / 2, lineY + 1, label, 5.5, false);
        }
    };
    if (chain.parts.size() > 1) {
        // Parts only when they are few enough to read.
        if (chain.parts.size() <= 40) line(chain.stops, y);
        // The overall length is drawn even when more than 40 parts have suppressed the line of
        // parts.
        line({chain.stops.front(), chain.stops.back()}, y + 10);
    } else {
        line(chain.stops, y);
    }
}

// The upright counterpart of horizontalChain: the parts stand at x and the overall length 10 to
// the left of it.
void PagePainter::verticalChain(const paper::DimensionChain& chain, const Mapping& map, double x) {
    if (chain.stops.size() < 2) return;
    QPen pen(QColor::fromString(lineColor), 0.3);
    QFont f = font(5.5, false);
    QFontMetricsF metrics(f, m_painter.device());
    auto line = [&](const std::vector<double>& stops, double lineX) {
        // Plan z grows downwards on the page.
        double y0 = map.point({0, stops.back()}).y(), y1 = map.point({0, stops.front()}).y();
        m_painter.setPen(pen);
        m_painter.drawLine(at(lineX, y0 - 3), at(lineX, y1 + 3));
        for (double s : stops) {
            double y = map.point({0, s}).y();
            tick(m_painter, at(lineX, y));
            m_painter.drawLine(at(lineX - 3, y), at(lineX + 3, y));
        }
        for (std::size_t i = 1; i < stops.size(); ++i) {
            // The later stop lies lower on the page, so a is the lower end and b the upper one; b
            // - a is the length the label has to fit.
            double a = map.point({0, stops[i]}).y(), b = map.point({0, stops[i - 1]}).y();
            QString label = QString::fromStdString(paper::dimensionText(stops[i] - stops[i - 1]));
            double w = metrics.horizontalAdvance(label);
            if (w + 2 > b - a) continue;
            // Read from the right: turned a quarter to the left, baseline beside the line.
            m_painter.save();
            m_painter.setFont(f);
            m_painter.setPen(m_ink);
            // After the turn the text runs up the page, so it starts half its width below the
            // middle. Its descenders point towards the line, and moving the baseline by the
            // descent plus 1 keeps them 1 clear of it.
            m_painter.translate(at(lineX - 1 - metrics.descent(), (a + b) / 2 - w / 2));
            m_painter.rotate(-90);
            m_painter.drawText(QPointF(0, 0), label);
            m_painter.restore();
        }
    };
    if (chain.parts.size() > 1) {
        if (chain.parts.size() <= 40) line(chain.stops, x);
        line({chain.stops.front(), chain.stops.back()}, x - 10);
    } else {
        line(chain.stops, x);
    }
}

// Places the legend in a free strip around the drawing and returns the box it fills. Without rows,
// or when no strip is large enough, it draws nothing and returns no box.
std::optional<paper::Box> PagePainter::legend(std::span<const paper::LegendRow> rows, const paper::Box& area,
                                              const paper::Box& occupied) {
    constexpr double rowHeight = 9, header = 12, padding = 3, swatch = 6;
    QFont f = font(6.5, false);
    QFontMetricsF metrics(f, m_painter.device());
    double countWidth = 0, nameWidth = 0;
    for (const paper::LegendRow& row : rows) {
        countWidth = std::max(countWidth, metrics.horizontalAdvance(QString::number(row.count) + " ×"));
        nameWidth = std::max(nameWidth, metrics.horizontalAdvance(QString::fromStdString(row.name)));
    }
    // Names count for at most 150, and longer ones are shortened when drawn. With names 80 wide
    // and counts 15 wide this gives 3 + 6 + 4 + 80 + 6 + 15 + 3 = 117.
    double wanted = padding + swatch + 4 + std::min(nameWidth, 150.0) + 6 + countWidth + padding;
    double wantedHeight = header + rowHeight * static_cast<double>(rows.size()) + padding;
    // Free strips of the area beside the occupied box.
    double left = std::max(area.x, occupied.x), right = std::min(area.right(), occupied.right());
    double bottom = std::max(area.y, occupied.y), top = std::min(area.top(), occupied.top());
    // Above the drawing first, then left, right and below; the legend sits in the strip's
    // upper left corner.
    paper::Box strips[4] = {{area.x, top + 4, area.width, area.top() - top - 4},
                            {area.x, area.y, left - area.x - 4, area.height},
                            {right + 4, area.y, area.right() - right - 4, area.height},
                            {area.x, area.y, area.width, bottom - area.y - 4}};
    const paper::Box* best = nullptr;
    int bestRows = 0;
    for (const paper::Box& strip : strips) {
        // The least height holds the heading and two rows, 12 + 18 + 3 = 33, or one row when there
        // is only one.
        double least = header + rowHeight * std::min<double>(2, static_cast<double>(rows.size())) + padding;
        // A strip narrower than wanted will do from a width of 90; the names are then shortened.
        if (strip.width < std::min(wanted, 90.0) || strip.height < least) continue;
        // Whole rows only: a strip 60 high has 45 left after heading and padding, which makes 5
        // rows of 9.
        int fitting =
            std::min(static_cast<int>(rows.size()),
                     static_cast<int>((std::min(strip.height, wantedHeight) - header - padding) / rowHeight));
        // Only a strip with more rows replaces the best one, so that on a tie the earlier in the
        // order wins.
        if (fitting > bestRows) {
            best = &strip;
            bestRows = fitting;
        }
        if (fitting == static_cast<int>(rows.size())) break;
    }
    if (!best || bestRows < std::min<int>(2, static_cast<int>(rows.size()))) return std::nullopt;
    double width = std::min(best->width, wanted);
    int shown = bestRows;
    bool cut = shown < static_cast<int>(rows.size());
    double height = header + rowHeight * shown + padding;
    paper::Box box{best->x, best->top() - height, width, height};

    QPen frame(QColor::fromString(lineColor), 0.4);
    m_painter.setPen(frame);
    m_painter.setBrush(Qt::white);
    m_painter.drawRect(rect(box));
    text(box.x + padding, box.top() - header + 2, QCoreApplication::translate("PagePainter", "Legende"), 7,
         true);
    double nameSpace = width - 2 * padding - swatch - 4 - 6 - countWidth;
    for (int i = 0; i < shown; ++i) {
        double y = box.top() - header - rowHeight * (i + 1);
        // When rows are cut, the last line shown tells how many are left out. Of 10 rows with 6
        // lines, 5 are named and the sixth line stands for 10 - 6 + 1 = 5 others.
        if (cut && i == shown - 1) {
            int rest = static_cast<int>(rows.size()) - shown + 1;
            text(box.x + padding, y + 1,
                 elided(QCoreApplication::translate("PagePainter", "… %n weitere (Materialliste)", nullptr,
                                                    int(rest)),
                        6.5, false, width - 2 * padding),
                 6.5, false);
            break;
        }
        const paper::LegendRow& row = rows[static_cast<std::size_t>(i)];
        // Set in each round, as the texts of the row before changed the pen.
        m_painter.setPen(QPen(QColor::fromString(lineColor), 0.3));
        m_painter.setBrush(colorOr(row.color, "#8ca59b"));
        m_painter.drawRect(rect({box.x + padding, y + 1.5, swatch, swatch}));
        text(box.x + padding + swatch + 4, y + 1,
             elided(QString::fromStdString(row.name), 6.5, false, nameSpace), 6.5, false);
        QString count = QString::number(row.count) + "×";
        text(box.right() - padding - metrics.horizontalAdvance(count), y + 1, count, 6.5, false);
    }
    return box;
}

// Remembers the width of each text at size 6, not bold, the font labels() draws with; the two must
// stay the same for placed labels to fit their boxes.
double PagePainter::labelWidth(const QString& text) {
    auto found = m_labelWidths.constFind(text);
    if (found != m_labelWidths.constEnd()) return *found;
    double w = width(text, 6, false);
    m_labelWidths.insert(text, w);
    return w;
}

// The three spans belong together by index, so texts and requests must be at least as long as
// placed. Leaders, grounds and texts are drawn in separate passes: in a single one, the ground of
// a later label could cover the text of an earlier one.
void PagePainter::labels(std::span<const QString> texts, std::span<const paper::LabelRequest> requests,
                         std::span<const paper::PlacedLabel> placed) {
    QFont f = font(6, false);
    QFontMetricsF metrics(f, m_painter.device());
    double descent = metrics.descent();
    QPen leader(QColor::fromString(lineColor), 0.25);
    m_painter.setPen(leader);
    for (std::size_t i = 0; i < placed.size(); ++i) {
        if (!placed[i].leader || placed[i].leftOut) continue;
        const paper::LabelRequest& r = requests[i];
        // The leader runs from the object's middle to the closest point of the label's box: a
        // middle at x = 50 and a box from 80 to 110 meet at 80, while a middle within the box's
        // span keeps its own x.
        QPointF from(r.object.x + r.object.width / 2, r.object.y + r.object.height / 2);
        const paper::PlacedLabel& p = placed[i];
        // To the nearer side of the label's box.
        double tx = std::clamp(from.x(), p.x, p.x + r.size.width);
        double ty = std::clamp(from.y(), p.y, p.y + r.size.height);
        m_painter.drawLine(at(from.x(), from.y()), at(tx, ty));
    }
    // A light ground under each label keeps it readable on dark objects.
    m_painter.setPen(Qt::NoPen);
    // An opacity of 190 out of 255 covers about three quarters, so that the objects beneath still
    // show through.
    m_painter.setBrush(QColor(255, 255, 255, 190));
    for (std::size_t i = 0; i < placed.size(); ++i)
        if (!placed[i].leftOut)
            m_painter.drawRect(
                rect({placed[i].x - 0.5, placed[i].y, requests[i].size.width + 1, requests[i].size.height}));
    m_painter.setFont(f);
    m_painter.setPen(m_ink);
    for (std::size_t i = 0; i < placed.size(); ++i)
        if (!placed[i].leftOut)
            m_painter.drawText(at(placed[i].x, placed[i].y) - QPointF(0, descent), texts[i]);
}

// Marks the strip shared with each neighbouring tile and names that tile. Rows count from the top
// and both indices from zero, while the text counts from one: in 2 rows and 3 columns, the tile at
// row 0, column 1 points to 1/1 on the left, 1/3 on the right and 2/2 below.
void PagePainter::overlapMarks(const paper::Box& area, const paper::Tile& tile, int rows, int columns,
                               double overlap) {
    QPen pen(QColor::fromString("#9a3b3b"), 0.5, Qt::DashLine);
    m_painter.setPen(pen);
    m_painter.setBrush(Qt::NoBrush);
    auto label = [&](double x, double y, int row, int column) {
        text(x, y, QCoreApplication::translate("PagePainter", "→ Teil %1/%2").arg(row + 1).arg(column + 1), 6,
             false);
    };
    if (tile.column > 0) {
        m_painter.drawLine(at(area.x + overlap, area.y), at(area.x + overlap, area.top()));
        label(area.x + 2, area.y + area.height / 2, tile.row, tile.column - 1);
    }
    if (tile.column + 1 < columns) {
        m_painter.drawLine(at(area.right() - overlap, area.y), at(area.right() - overlap, area.top()));
        label(area.right() - overlap + 2, area.y + area.height / 2 - 10, tile.row, tile.column + 1);
    }
    if (tile.row > 0) {
        m_painter.drawLine(at(area.x, area.top() - overlap), at(area.right(), area.top() - overlap));
        label(area.x + area.width / 2, area.top() - overlap + 2, tile.row - 1, tile.column);
    }
    if (tile.row + 1 < rows) {
        m_painter.drawLine(at(area.x, area.y + overlap), at(area.right(), area.y + overlap));
        label(area.x + area.width / 2, area.y + 2, tile.row + 1, tile.column);
    }
    m_painter.setPen(QPen(QColor::fromString(lineColor), 0.4));
    m_painter.drawRect(rect(area));
}

double PagePainter::scaleBar(double x, double y, const paper::ScaleBar& bar) {
    // Written as a negation so that a length that is not a number is turned away as well; x then
    // comes back unchanged.
    if (!(bar.points > 0) || bar.parts <= 0) return x;
    double part = bar.points / bar.parts;
    m_painter.setPen(QPen(m_ink, 0.4));
    for (int i = 0; i < bar.parts; ++i) {
        // Parts alternate between ink and white, starting with ink at the zero end.
        m_painter.setBrush(i % 2 == 0 ? QBrush(m_ink) : QBrush(Qt::white));
        m_painter.drawRect(rect({x + part * i, y, part, 3}));
    }
    auto metres = [](double v) {
        // Up to six significant digits without trailing zeros: 2.5 stays "2.5" and 10 stays "10".
        return QString::fromStdString(core::shownNumber(QString::number(v, 'g', 6).toStdString()));
    };
    text(x - 1, y + 5, "0", 6, false);
    QString end = metres(bar.metres) + " m";
    // The number alone is centred on the bar's end and the unit follows to its right, hence the
    // width taken without " m".
    text(x + bar.points - width(metres(bar.metres), 6, false) / 2, y + 5, end, 6, false);
    return x + bar.points + width(" m", 6, false) + 4;
}

void PagePainter::northArrow(double x, double y, double rotation) {
    // Site north is −z. In room coordinates it points to (sin t, −cos t); on the page, where
    // z grows downwards, to (sin t, cos t).
    double t = rotation * M_PI / 180;
    // The direction to north with y upwards: a rotation of 0 gives (0, 1), straight up the page,
    // and 90 gives (1, 0), to the right.
    QPointF dir(std::sin(t), std::cos(t));
    QPointF normal(-dir.y(), dir.x());
    QPointF c(x, y);
    // Tip, side corners and tail are measured along that direction from the centre, so the arrow
    // turns around (x, y).
    QPointF tip = c + dir * 8, tail = c - dir * 6, l = c - dir * 3 + normal * 3.5,
            r = c - dir * 3 - normal * 3.5;
    QPolygonF arrow;
    for (QPointF p : {tip, l, tail, r})
        arrow << at(p.x(), p.y());
    m_painter.setPen(QPen(m_ink, 0.4));
    m_painter.setBrush(m_ink);
    m_painter.drawPolygon(arrow);
    QPointF n = c + dir * 12;
    double w = width("N", 6, true);
    // text() takes the left end and the lower edge, so half the width and half the height are
    // taken off to centre the letter.
    text(n.x() - w / 2, n.y() - lineHeight(6, true) / 2, "N", 6, true);
}

void PagePainter::titleBlock(const paper::Box& box, std::span<const paper::TitleField> fields) {
    if (fields.empty()) return;
    QPen frame(QColor::fromString(lineColor), 0.5);
    m_painter.setPen(frame);
    m_painter.setBrush(Qt::white);
    m_painter.drawRect(rect(box));
    // Rows shrink to fit the block but never grow beyond 11: 8 fields in a height of 60 get 7.5
    // each and a value size of 5.4, while 5 fields get 11 and leave 5 free at the bottom.
    double rowHeight = std::min(11.0, box.height / static_cast<double>(fields.size()));
    double valueSize = std::min(7.0, rowHeight * 0.72);
    double labelWidth = 36;
    QFont valueFont = font(valueSize, false);
    QFontMetricsF metrics(valueFont, m_painter.device());
    // The values keep 6 free at the right edge; the clip further down allows 3 of it.
    double valueWidth = box.width - labelWidth - 6;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        double top = box.top() - rowHeight * static_cast<double>(i);
        double bottom = top - rowHeight;
        if (i > 0) {
            m_painter.setPen(QPen(QColor::fromString(lineColor), 0.25));
            m_painter.drawLine(at(box.x, top), at(box.right(), top));
        }
        double baseY = bottom + (rowHeight - lineHeight(valueSize, false)) / 2;
        text(box.x + 3, baseY, QString::fromStdString(fields[i].label), std::min(6.0, valueSize), true);
        // A single line is asked for, so a long value is fitted to the column instead of running
        // into the next row.
        std::vector<std::string> line =
            paper::fitText(fields[i].value, valueWidth, 1, [&](std::string_view s) {
                return metrics.horizontalAdvance(
                    QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())));
            });
        if (line.empty()) continue;
        // Never beyond the block, whatever the text's direction.
        m_painter.save();
        // Intersected with the present clip, so that one set by the caller still holds; restore()
        // below takes the narrowing back.
        m_painter.setClipRect(rect({box.x + labelWidth, bottom, valueWidth + 3, rowHeight}),
                              Qt::IntersectClip);
        QString value = QString::fromStdString(line.front());
        m_painter.setFont(valueFont);
        m_painter.setPen(m_ink);
        QRectF cell = rect({box.x + labelWidth, bottom, valueWidth, rowHeight});
        m_painter.drawText(cell, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, value);
        m_painter.restore();
    }
    // The rows have changed the pen, so the frame's is set again for the line between labels and
    // values. That line comes last and runs the full height of the block, past the last row too.
    m_painter.setPen(frame);
    m_painter.setBrush(Qt::NoBrush);
    m_painter.drawLine(at(box.x + labelWidth - 3, box.y), at(box.x + labelWidth - 3, box.top()));
}

} // namespace kovela::editor::paper_draw
