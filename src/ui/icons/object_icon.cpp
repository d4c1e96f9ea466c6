/*
 * Shows the icon of one object type, as a widget or through static functions on a painter of the
 * caller's. The path is from type to icon name through CatalogIcons, then by the name's first
 * character to ObjectGlyph or SystemSymbols. The widget stores only type and size, so a change of
 * either asks for a repaint and the name is looked up again.
 */
#include "ui/icons/object_icon.h"

#include "ui/icons/catalog_icons.h"
#include "ui/icons/object_glyph.h"
#include "ui/icons/system_symbols.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPainter>

#include <cmath>

namespace kovela::ui {

namespace {

// Icons are decoration: assistive technology skips them and reads the name shown beside.
class HiddenIcon : public QAccessibleWidget {
public:
    explicit HiddenIcon(QWidget* widget) : QAccessibleWidget(widget, QAccessible::NoRole) {}
    QAccessible::State state() const override {
        QAccessible::State hidden = QAccessibleWidget::state();
        hidden.invisible = true;
        return hidden;
    }
    QString text(QAccessible::Text) const override { return {}; }
};

// Qt offers a factory objects of other classes too; null leaves those to the remaining factories.
QAccessibleInterface* hiddenIconFactory(const QString& className, QObject* object) {
    if (className == QLatin1String(ObjectIcon::staticMetaObject.className()) && object->isWidgetType()) {
        return new HiddenIcon(static_cast<QWidget*>(object));
    }
    return nullptr;
}

// Rounds up so that the icon fits: 16.2 gives 17. Negative sizes give 0.
int pixelsFor(double size) {
    return std::max(0, static_cast<int>(std::ceil(size)));
}

} // namespace

ObjectIcon::ObjectIcon(std::string type, double size, QWidget* parent)
    : QWidget(parent), m_type(std::move(type)), m_size(size) {
    // The static local installs the factory once, when the first icon is constructed.
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(hiddenIconFactory);
        return true;
    }();
    (void)factoryInstalled;
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFixedSize(pixelsFor(m_size), pixelsFor(m_size));
}

void ObjectIcon::setType(std::string type) {
    if (type == m_type) return;
    m_type = std::move(type);
    update();
}

void ObjectIcon::setIconSize(double size) {
    if (size == m_size) return;
    m_size = size;
    setFixedSize(pixelsFor(m_size), pixelsFor(m_size));
    // Needed besides setFixedSize(): going from 15.2 to 15.8 keeps the widget at 16 pixels, so no
    // resize would trigger the repaint.
    update();
}

QSize ObjectIcon::sizeHint() const {
    return {pixelsFor(m_size), pixelsFor(m_size)};
}

void ObjectIcon::paint(QPainter& painter, std::string_view type, QPointF topLeft, double size,
                       const QColor& color) {
    paintName(painter, CatalogIcons::iconName(type), topLeft, size, color);
}

void ObjectIcon::paintName(QPainter& painter, std::string_view name, QPointF topLeft, double size,
                           const QColor& color) {
    QRectF square(topLeft, QSizeF(size, size));
    if (!name.empty() && name.front() == CatalogIcons::glyphMark) {
        // "@truss" draws the kind "truss". A lone "@" leaves an empty kind, which draws the
        // default square.
        ObjectGlyph(std::string(name.substr(1))).draw(painter, square, color);
    } else {
        // Symbols take the glyphs' line weight, so that both kinds of icon sit together.
        SystemSymbols::paint(painter, name, square, color, ObjectGlyph::strokeWidth);
    }
}

void ObjectIcon::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Centred in the widget, should a layout make it larger than asked.
    QPointF topLeft((width() - m_size) / 2, (height() - m_size) / 2);
    paint(painter, m_type, topLeft, m_size, palette().color(foregroundRole()));
}

} // namespace kovela::ui
