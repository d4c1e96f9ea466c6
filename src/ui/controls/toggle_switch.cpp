/*
 * A focusable, checkable button painted by hand: text on the left, a rounded track with a knob on
 * the right. A click by mouse or keyboard flips the checked state in the base class, whose clicked
 * signal is passed on as switched. paintEvent reads the checked, enabled and focus state afresh
 * each time and keeps nothing between calls.
 */
#include "ui/controls/toggle_switch.h"

#include "ui/controls/studio_style.h"

#include <QFontMetrics>
#include <QPainter>
#include <QSignalBlocker>

namespace kovela::ui {

namespace {
constexpr double trackWidth = 32;
constexpr double trackHeight = 18;
} // namespace

ToggleSwitch::ToggleSwitch(const QString& label, QWidget* parent) : QAbstractButton(parent) {
    setText(label);
    setAccessibleName(label);
    setCheckable(true);
    setFocusPolicy(Qt::StrongFocus);
    setFont(StudioStyle::font(13));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(this, &QAbstractButton::clicked, this, [this](bool on) { emit switched(on); });
}

void ToggleSwitch::setOn(bool on) {
    // setChecked() still calls checkStateSet() while signals are blocked, so the switch repaints
    // although toggled is not sent.
    QSignalBlocker block(this);
    setChecked(on);
}

QSize ToggleSwitch::sizeHint() const {
    QFontMetrics metrics(font());
    // The minimum of 22 is the track's 18 plus 2 above and below for the focus ring.
    return {metrics.horizontalAdvance(text()) + int(trackWidth) + 16, std::max(22, metrics.height() + 4)};
}

void ToggleSwitch::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF bounds = QRectF(rect());
    QColor textColor = palette().color(QPalette::WindowText);
    if (!isEnabled()) textColor.setAlphaF(0.4f);
    painter.setPen(textColor);
    painter.drawText(bounds.adjusted(0, 0, -trackWidth - 8, 0), Qt::AlignLeft | Qt::AlignVCenter, text());

    QRectF track(bounds.right() - trackWidth - 1, bounds.center().y() - trackHeight / 2, trackWidth,
                 trackHeight);
    QColor off = palette().color(QPalette::WindowText);
    off.setAlphaF(0.16f);
    painter.setPen(Qt::NoPen);
    painter.setBrush(isChecked() ? StudioStyle::green() : off);
    painter.drawRoundedRect(track, trackHeight / 2, trackHeight / 2);
    const double knob = trackHeight - 4;
    // The knob is 14 wide and sits 2 inside the track: at left + 2 when off, left + 16 when on.
    const double x = isChecked() ? track.right() - knob - 2 : track.left() + 2;
    painter.setBrush(Qt::white);
    painter.setPen(QPen(QColor(0, 0, 0, 40), 0.5));
    painter.drawEllipse(QRectF(x, track.top() + 2, knob, knob));
    if (hasFocus()) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), 1.5));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(track.adjusted(-2, -2, 2, 2), trackHeight / 2 + 2, trackHeight / 2 + 2);
    }
}

} // namespace kovela::ui
