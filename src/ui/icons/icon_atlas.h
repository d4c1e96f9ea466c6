#pragma once

#include <QImage>
#include <QRectF>
#include <QSizeF>

#include <string>
#include <vector>

class QPainter;

namespace kovela::ui {

// A contact sheet of type icons with their names, eight to a row, drawn off screen so that a
// person can check every icon at one look.
class IconAtlas {
public:
    // Layout in points.
    static constexpr int columns = 8;
    static constexpr double columnWidth = 95;
    static constexpr double columnSpacing = 8;
    static constexpr double rowSpacing = 12;
    static constexpr double cellHeight = 68;
    static constexpr double padding = 20;
    static constexpr double width = 880;
    static constexpr double iconSize = 30;
    static constexpr double iconTextSpacing = 6;
    static constexpr double fontSize = 9;

    explicit IconAtlas(std::vector<std::string> types) : m_types(std::move(types)) {}

    const std::vector<std::string>& types() const { return m_types; }

    // The sheet's size in points: 880 wide, as high as its rows need.
    QSizeF size() const;
    // The frame of the cell of entry `index`, in points.
    QRectF cell(std::size_t index) const;
    // Draws the sheet in points, light colours on white, whatever the system's appearance.
    void paint(QPainter& painter) const;
    // The sheet at `scale` pixels per point.
    QImage render(double scale) const;

private:
    std::vector<std::string> m_types;
};

} // namespace kovela::ui
