#pragma once

#include <QPainterPath>
#include <QRectF>

#include <string>
#include <string_view>
#include <vector>

class QPainter;
class QColor;

namespace kovela::ui {

// One of the program's own line drawings of an object type, designed on a 24 × 24 grid.
class ObjectGlyph {
public:
    // The stroke of every glyph, in points at every size: thin lines stay thin on large icons.
    static constexpr double strokeWidth = 1.55;

    explicit ObjectGlyph(std::string kind) : m_kind(std::move(kind)) {}

    const std::string& kind() const { return m_kind; }

    // The glyph's shapes scaled by (width / 24, height / 24), then moved to the rectangle's origin.
    // Any kind without a drawing of its own gives the default square. The path is for stroking.
    QPainterPath path(const QRectF& in) const;

    // Strokes path(in) with the glyph pen in `color`.
    void draw(QPainter& painter, const QRectF& in, const QColor& color) const;

    // Whether `kind` has a drawing of its own (exact, case-sensitive).
    static bool isKind(std::string_view kind);
    // Every kind with a drawing of its own, in the order of the drawing table.
    static const std::vector<std::string>& kinds();

private:
    std::string m_kind;
};

} // namespace kovela::ui
