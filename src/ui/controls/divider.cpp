/*
 * Draws a hairline in the palette's text colour at low opacity, so it suits light and dark
 * palettes.
 */
#include "ui/controls/divider.h"

#include <QPainter>

namespace kovela::ui {

// The length counts only for a vertical line; a horizontal one takes the width its layout gives.
Divider::Divider(Qt::Orientation orientation, QWidget* parent, int length) : QWidget(parent) {
    if (orientation == Qt::Horizontal) {
        setFixedHeight(1);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    } else {
        setFixedSize(1, length);
    }
    setFocusPolicy(Qt::NoFocus);
}

void Divider::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QColor color = palette().color(QPalette::WindowText);
    color.setAlphaF(0.14f);
    painter.fillRect(rect(), color);
}

} // namespace kovela::ui
