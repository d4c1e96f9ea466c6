#pragma once

#include <QColor>
#include <QWidget>

#include <string>
#include <string_view>

class QPainter;

namespace kovela::ui {

// The small single-colour picture of an object type, in the foreground colour of its palette.
// Decoration only: callers show the type's name beside it.
class ObjectIcon : public QWidget {
    Q_OBJECT

public:
    ObjectIcon(std::string type, double size, QWidget* parent = nullptr);

    const std::string& type() const { return m_type; }
    double iconSize() const { return m_size; }
    void setType(std::string type);
    void setIconSize(double size);

    QSize sizeHint() const override;

    // Draws the icon of `type` into the square of edge `size` at `topLeft`, in `color`.
    static void paint(QPainter& painter, std::string_view type, QPointF topLeft, double size,
                      const QColor& color);
    // The same for an icon name: "@" and a glyph kind, or a symbol name.
    static void paintName(QPainter& painter, std::string_view name, QPointF topLeft, double size,
                          const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::string m_type;
    double m_size;
};

} // namespace kovela::ui
