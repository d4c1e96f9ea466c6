/*
 * Shows a label with a colour swatch and lets the user change the colour in a dialog. choose()
 * only emits signals and leaves m_color alone, so the swatch changes when the owner answers with
 * setColorText().
 */
#include "ui/controls/color_well.h"

#include "scene/color.h"
#include "ui/controls/studio_style.h"

#include <QColorDialog>
#include <QFontMetrics>
#include <QPainter>
#include <QPointer>

namespace kovela::ui {

ColorWell::ColorWell(const QString& label, QWidget* parent) : QAbstractButton(parent) {
    setText(label);
    setAccessibleName(label);
    setFocusPolicy(Qt::StrongFocus);
    setFont(StudioStyle::font(12));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setColorText("#8ca59b");
    connect(this, &QAbstractButton::clicked, this, &ColorWell::choose);
}

// The accessible description takes the text from the parsed colour, not from the input, so it has
// one uniform spelling. An equal colour returns early without a repaint.
void ColorWell::setColorText(const std::string& hex) {
    scene::Color c = scene::Color::hex(hex);
    QColor color = QColor::fromRgbF(float(c.r), float(c.g), float(c.b));
    if (color == m_color) return;
    m_color = color;
    setAccessibleDescription(QString::fromStdString(c.hex()));
    update();
}

QSize ColorWell::sizeHint() const {
    // The 60 covers the 52 that paintEvent() keeps free for the swatch, plus 8 spare.
    return {QFontMetrics(font()).horizontalAdvance(text()) + 60, 24};
}

namespace {

std::string hexOf(const QColor& color) {
    // The fixed 1 is the opacity, so any transparency in the colour is dropped.
    return scene::Color{color.redF(), color.greenF(), color.blueF(), 1}.hex();
}

} // namespace

void ColorWell::choose() {
    // Qt's own dialog reports every colour the user passes over, so the plan follows it live.
    QColorDialog dialog(m_color, this);
    dialog.setWindowTitle(text());
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    QPointer<ColorWell> self = this;
    // Connected after the dialog has been built with the current colour, so setting that first
    // colour is not reported as a preview.
    connect(&dialog, &QColorDialog::currentColorChanged, this, [this](const QColor& color) {
        if (color.isValid()) emit previewed(hexOf(color));
    });
    emit previewStarted();
    const bool accepted = dialog.exec() == QDialog::Accepted && dialog.selectedColor().isValid();
    if (!self) return;
    if (accepted) emit picked(hexOf(dialog.selectedColor()));
    emit previewEnded(accepted);
}

void ColorWell::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF bounds = QRectF(rect());
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(bounds.adjusted(0, 0, -52, 0), Qt::AlignLeft | Qt::AlignVCenter, text());
    // In a widget 200 wide and 24 high the swatch spans 155 to 199 and 2 to 22, while the label
    // ends at 148, so the two never touch.
    QRectF swatch(bounds.right() - 45, bounds.center().y() - 10, 44, 20);
    painter.setBrush(m_color);
    QColor edge = palette().color(QPalette::WindowText);
    edge.setAlphaF(hasFocus() ? 0.8f : 0.25f);
    painter.setPen(QPen(hasFocus() ? palette().color(QPalette::Highlight) : edge, hasFocus() ? 1.5 : 1));
    // The half-pixel inset centres a 1 wide outline on whole pixels, which keeps it sharp.
    painter.drawRoundedRect(swatch.adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
}

} // namespace kovela::ui
