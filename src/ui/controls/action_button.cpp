/*
 * Draws a flat symbol button by hand and runs a given action on each click. The active look is set
 * from outside through setActive(); a click does not switch it. The setters repaint only on a real
 * change.
 */
#include "ui/controls/action_button.h"

#include "ui/controls/studio_style.h"

#include <QPainter>

namespace kovela::ui {

ActionButton::ActionButton(const QString& title, std::string icon, std::function<void()> action,
                           QWidget* parent)
    : QAbstractButton(parent), m_icon(std::move(icon)) {
    setToolTip(title);
    setAccessibleName(title);
    setFixedSize(30, 30);
    // Reachable by Tab, but a click leaves the focus where it was, for example in a text field.
    setFocusPolicy(Qt::TabFocus);
    // Makes Qt repaint when the pointer enters or leaves, which the underMouse() test in
    // paintEvent() relies on.
    setAttribute(Qt::WA_Hover);
    // Calling an empty std::function would throw, so a button without an action is left
    // unconnected.
    if (action) connect(this, &QAbstractButton::clicked, this, [action = std::move(action)] { action(); });
}

void ActionButton::setIcon(std::string icon) {
    if (icon == m_icon) return;
    m_icon = std::move(icon);
    update();
}

void ActionButton::setActive(bool active) {
    if (active == m_active) return;
    m_active = active;
    update();
}

void ActionButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF frame = QRectF(rect());
    // The active fill takes precedence: a switched-on button shows no hover or pressed shade.
    if (m_active) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(StudioStyle::mint());
        painter.drawRoundedRect(frame, 7, 7);
    } else if (isDown() || underMouse()) {
        QColor hover = palette().color(QPalette::WindowText);
        hover.setAlphaF(isDown() ? 0.12f : 0.06f);
        painter.setPen(Qt::NoPen);
        painter.setBrush(hover);
        painter.drawRoundedRect(frame, 7, 7);
    }
    if (hasFocus()) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), 1.5));
        painter.setBrush(Qt::NoBrush);
        // Inset by one so the 1.5 wide stroke stays inside the widget: its outer edge lies at
        // 0.25, not beyond 0.
        painter.drawRoundedRect(frame.adjusted(1, 1, -1, -1), 6, 6);
    }
    QColor color = m_active ? StudioStyle::green() : palette().color(QPalette::WindowText);
    if (!isEnabled()) color.setAlphaF(0.3f);
    // A 14-point symbol: about 17 points of drawing in the 30-point square.
    StudioStyle::paintSymbol(painter, m_icon, QRectF(6.5, 6.5, 17, 17), color);
}

} // namespace kovela::ui
