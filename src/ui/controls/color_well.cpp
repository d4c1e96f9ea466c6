#include "controls/color_well.h"

#include "color.h"
#include "controls/studio_style.h"

#include <QColorDialog>
#include <QFontMetrics>
#include <QPainter>

namespace kovela {

ColorWell::ColorWell(const QString& label, QWidget* parent) : QAbstractButton(parent) {
    setText(label);
    setAccessibleName(label);
    setFocusPolicy(Qt::StrongFocus);
    setFont(StudioStyle::font(12));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setColorText("#8ca59b");
    connect(this, &QAbstractButton::clicked, this, &ColorWell::choose);
}

void ColorWell::setColorText(const std::string& hex) {
    Color c = Color::hex(hex);
    QColor color = QColor::fromRgbF(float(c.r), float(c.g), float(c.b));
    if (color == m_color) return;
    m_color = color;
    setAccessibleDescription(QString::fromStdString(c.hex()));
    update();
}

QSize ColorWell::sizeHint() const {
    return {QFontMetrics(font()).horizontalAdvance(text()) + 60, 24};
}

void ColorWell::choose() {
    QColor chosen = QColorDialog::getColor(m_color, this, text());
    if (!chosen.isValid()) return;
    Color c{chosen.redF(), chosen.greenF(), chosen.blueF(), 1};
    emit picked(c.hex());
}

void ColorWell::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF bounds = QRectF(rect());
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(bounds.adjusted(0, 0, -52, 0), Qt::AlignLeft | Qt::AlignVCenter, text());
    QRectF swatch(bounds.right() - 45, bounds.center().y() - 10, 44, 20);
    painter.setBrush(m_color);
    QColor edge = palette().color(QPalette::WindowText);
    edge.setAlphaF(hasFocus() ? 0.8f : 0.25f);
    painter.setPen(QPen(hasFocus() ? palette().color(QPalette::Highlight) : edge, hasFocus() ? 1.5 : 1));
    painter.drawRoundedRect(swatch.adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
}

} // namespace kovela
