/*
 * Paints one symbol in a square of fixed size, picking the colour afresh at each paint so that it
 * follows the palette of the current scheme.
 */
#include "ui/controls/symbol_view.h"

#include "ui/controls/studio_style.h"

#include <QPainter>

#include <cmath>

namespace kovela::ui {

SymbolView::SymbolView(std::string name, double size, std::optional<QColor> color, QWidget* parent)
    : QWidget(parent), m_name(std::move(name)), m_size(size), m_color(color) {
    // Rounded up so that a fractional size is not cut off: 13.5 makes a widget of 14, with the
    // symbol in a 13.5 square from its top left corner.
    setFixedSize(int(std::ceil(size)), int(std::ceil(size)));
    setFocusPolicy(Qt::NoFocus);
    // Clicks go to the widget underneath, such as a button carrying the symbol.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void SymbolView::setName(std::string name) {
    if (name == m_name) return;
    m_name = std::move(name);
    update();
}

void SymbolView::setColor(std::optional<QColor> color) {
    m_color = color;
    update();
}

void SymbolView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QColor color = m_color ? *m_color : StudioStyle::secondary(palette());
    // The green accent reads on the dark scheme only in its lighter form.
    if (m_color && *m_color == StudioStyle::green()) color = StudioStyle::accent(palette());
    StudioStyle::paintSymbol(painter, m_name, QRectF(0, 0, m_size, m_size), color);
}

} // namespace kovela::ui
