/*
 * Arranges type names in a grid, filled row by row, with each icon above its label. Geometry is
 * computed in points: size() gives the sheet, cell() a single frame, and paint() uses both.
 * render() only allocates an image of the scaled size, scales the painter and hands over to
 * paint(), so the layout is the same at each scale.
 */
#include "ui/icons/icon_atlas.h"

#include "ui/icons/object_icon.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>
#include <QTextOption>

#include <cmath>

namespace kovela::ui {

namespace {

// The interface's dark green.
const QColor kGreen = QColor::fromRgbF(0.13f, 0.32f, 0.25f);

// Rounds up, so a part-filled row counts: 8 entries need 1 row, 9 need 2, none need 0.
std::size_t rowsFor(std::size_t count) {
    return (count + IconAtlas::columns - 1) / IconAtlas::columns;
}

// The grid with its padding is centred in the sheet's width.
double gridLeft() {
    // 8 × 95 + 7 × 8 = 816, which leaves (880 - 816) / 2 = 32 on each side.
    double grid =
        IconAtlas::columns * IconAtlas::columnWidth + (IconAtlas::columns - 1) * IconAtlas::columnSpacing;
    return (IconAtlas::width - grid) / 2;
}

QFont labelFont() {
    QFont font;
    font.setPixelSize(static_cast<int>(IconAtlas::fontSize));
    return font;
}

// The name in at most two lines of the cell's width, centred; a longer name ends in "…".
struct Label {
    std::vector<QString> lines;
    double lineHeight = 0;
    double height() const { return lines.size() * lineHeight; }
};

// Wraps the whole text first, because only the full number of lines tells whether the second must
// be elided. In that case the second line is cut anew from its start through the end of the text,
// so the ellipsis stands for everything left over.
Label layOut(const QString& text, const QFont& font, double width) {
    Label label;
    QFontMetricsF metrics(font);
    label.lineHeight = metrics.height();
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    std::vector<std::pair<int, int>> spans;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // The width must be set before the span is read, since it decides how many characters the
        // line takes.
        line.setLineWidth(width);
        spans.emplace_back(line.textStart(), line.textLength());
    }
    layout.endLayout();
    for (std::size_t i = 0; i < spans.size() && i < 2; ++i) {
        QString line = text.mid(spans[i].first, spans[i].second).trimmed();
        if (i == 1 && spans.size() > 2) {
            line = metrics.elidedText(text.mid(spans[i].first), Qt::ElideRight, width);
        }
        label.lines.push_back(line);
    }
    return label;
}

} // namespace

QSizeF IconAtlas::size() const {
    std::size_t rows = rowsFor(m_types.size());
    // The test for 0 keeps the unsigned rows - 1 from wrapping round. Nine entries give 2 × 68 +
    // 12 = 148, plus 40 of padding.
    double grid = rows == 0 ? 0 : rows * cellHeight + (rows - 1) * rowSpacing;
    return {width, grid + 2 * padding};
}

QRectF IconAtlas::cell(std::size_t index) const {
    double column = static_cast<double>(index % columns);
    double row = static_cast<double>(index / columns);
    // Index 9 is column 1, row 1: x = 32 + 103 = 135, y = 20 + 80 = 100.
    return {gridLeft() + column * (columnWidth + columnSpacing), padding + row * (cellHeight + rowSpacing),
            columnWidth, cellHeight};
}

void IconAtlas::paint(QPainter& painter) const {
    painter.save();
    painter.fillRect(QRectF(QPointF(0, 0), size()), Qt::white);
    QFont font = labelFont();
    painter.setFont(font);
    for (std::size_t i = 0; i < m_types.size(); ++i) {
        QRectF frame = cell(i);
        Label label = layOut(QString::fromStdString(m_types[i]), font, columnWidth);
        // Icon and label are centred as one block, so a second line moves the icon up by half a
        // line height.
        double stack = iconSize + iconTextSpacing + label.height();
        double top = frame.top() + (frame.height() - stack) / 2;
        ObjectIcon::paint(painter, m_types[i], QPointF(frame.center().x() - iconSize / 2, top), iconSize,
                          kGreen);
        painter.setPen(Qt::black);
        double y = top + iconSize + iconTextSpacing;
        for (const QString& line : label.lines) {
            painter.drawText(QRectF(frame.left(), y, frame.width(), label.lineHeight), Qt::AlignCenter, line);
            y += label.lineHeight;
        }
    }
    painter.restore();
}

QImage IconAtlas::render(double scale) const {
    QSizeF points = size();
    // Rounded up, so that a fractional scale does not cut off the last row or column of pixels.
    QImage image(static_cast<int>(std::ceil(points.width() * scale)),
                 static_cast<int>(std::ceil(points.height() * scale)), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.scale(scale, scale);
    paint(painter);
    painter.end();
    return image;
}

} // namespace kovela::ui
