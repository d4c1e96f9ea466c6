#pragma once

#include <QColor>
#include <QWidget>

#include <optional>
#include <string>

namespace kovela::ui {

// A system symbol as a small picture, drawn at the screen's pixel density. Decoration only.
class SymbolView : public QWidget {
    Q_OBJECT

public:
    // Without a colour the symbol takes the secondary text colour of the palette.
    SymbolView(std::string name, double size, std::optional<QColor> color = std::nullopt,
               QWidget* parent = nullptr);

    const std::string& name() const { return m_name; }
    void setName(std::string name);
    void setColor(std::optional<QColor> color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::string m_name;
    double m_size;
    std::optional<QColor> m_color;
};

} // namespace kovela::ui
