/*
 * Supplies the colours, palettes, fonts and painting helpers of the window, and recolours widgets
 * when the scheme changes. What a widget needs is remembered on the widget itself, as dynamic
 * properties: markSecondary, markAccent and setSchemeStyleSheet store a property and colour the
 * widget at once, and applyScheme later walks the tree, reads the properties and colours again. A
 * widget given a colour of its own without such a property is not recoloured by that walk.
 */
#include "ui/controls/studio_style.h"

#include "ui/icons/system_symbols.h"

#include <QApplication>
#include <QFontDatabase>
#include <QPainter>
#include <QPainterPath>
#include <QWidget>

namespace kovela::ui::StudioStyle {

QColor green() {
    return QColor::fromRgbF(0.13f, 0.32f, 0.25f);
}
QColor mint() {
    return QColor::fromRgbF(0.86f, 0.94f, 0.89f);
}
QColor panel(const QWidget& widget) {
    return widget.palette().color(QPalette::Window);
}
QColor orange() {
    return QColor(255, 149, 0);
}

// Only the opacity is changed, to 55 %, so the colour suits dark text on light and light text on
// dark alike.
QColor secondary(const QPalette& palette) {
    QColor color = palette.color(QPalette::WindowText);
    color.setAlphaF(0.55f);
    return color;
}

QPalette lightPalette() {
    QPalette p;
    p.setColor(QPalette::Window, QColor(0xec, 0xec, 0xec));
    p.setColor(QPalette::WindowText, QColor(0x1d, 0x1d, 0x1f));
    p.setColor(QPalette::Base, Qt::white);
    p.setColor(QPalette::AlternateBase, QColor(0xf5, 0xf5, 0xf5));
    p.setColor(QPalette::Text, QColor(0x1d, 0x1d, 0x1f));
    p.setColor(QPalette::Button, QColor(0xf4, 0xf4, 0xf4));
    p.setColor(QPalette::ButtonText, QColor(0x1d, 0x1d, 0x1f));
    p.setColor(QPalette::Light, Qt::white);
    p.setColor(QPalette::Midlight, QColor(0xe3, 0xe3, 0xe3));
    p.setColor(QPalette::Mid, QColor(0xc4, 0xc4, 0xc4));
    p.setColor(QPalette::Dark, QColor(0xa0, 0xa0, 0xa0));
    p.setColor(QPalette::Shadow, QColor(0x60, 0x60, 0x60));
    p.setColor(QPalette::ToolTipBase, QColor(0xfb, 0xfb, 0xf4));
    p.setColor(QPalette::ToolTipText, QColor(0x1d, 0x1d, 0x1f));
    p.setColor(QPalette::PlaceholderText, QColor(0x1d, 0x1d, 0x1f, 110));
    p.setColor(QPalette::Highlight, green());
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::Link, green());
    // setColor without a group writes the active, inactive and disabled colours together, so the
    // disabled ones have to be set after the general ones or they would be overwritten.
    p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x1d, 0x1d, 0x1f, 90));
    p.setColor(QPalette::Disabled, QPalette::Text, QColor(0x1d, 0x1d, 0x1f, 90));
    p.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x1d, 0x1d, 0x1f, 90));
    return p;
}

QPalette darkPalette() {
    QPalette p;
    const QColor text(0xec, 0xec, 0xec);
    p.setColor(QPalette::Window, QColor(0x26, 0x27, 0x29));
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x1f));
    p.setColor(QPalette::AlternateBase, QColor(0x2c, 0x2c, 0x2e));
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, QColor(0x3a, 0x3a, 0x3c));
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::Light, QColor(0x4a, 0x4a, 0x4c));
    p.setColor(QPalette::Midlight, QColor(0x40, 0x40, 0x42));
    p.setColor(QPalette::Mid, QColor(0x30, 0x30, 0x32));
    p.setColor(QPalette::Dark, QColor(0x18, 0x18, 0x19));
    p.setColor(QPalette::Shadow, Qt::black);
    p.setColor(QPalette::ToolTipBase, QColor(0x3a, 0x3a, 0x3c));
    p.setColor(QPalette::ToolTipText, text);
    p.setColor(QPalette::PlaceholderText, QColor(0xec, 0xec, 0xec, 110));
    p.setColor(QPalette::Highlight, QColor(0x3f, 0x8f, 0x6f));
    p.setColor(QPalette::HighlightedText, Qt::white);
    // accent() returns this colour for dark schemes: changing it changes marked text and symbols
    // too, not just links.
    p.setColor(QPalette::Link, QColor(0x7f, 0xc8, 0xa8));
    p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0xec, 0xec, 0xec, 90));
    p.setColor(QPalette::Disabled, QPalette::Text, QColor(0xec, 0xec, 0xec, 90));
    p.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0xec, 0xec, 0xec, 90));
    return p;
}

// Starts from the application's font at the time of the call. The size is rounded to whole pixels,
// 11.5 to 12, and kept at 1 or more because Qt does not accept a pixel size of 0 or less.
QFont font(double size, QFont::Weight weight) {
    QFont f = QApplication::font();
    f.setPixelSize(std::max(1, int(std::lround(size))));
    f.setWeight(weight);
    return f;
}

QFont monospaced(double size, QFont::Weight weight) {
    QFont f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    f.setPixelSize(std::max(1, int(std::lround(size))));
    f.setWeight(weight);
    return f;
}

// Adds to the margin already there, so call it once per label: a second call makes the extra room
// 4.
void roomForAccents(QWidget* label) {
    QMargins margins = label->contentsMargins();
    margins.setTop(margins.top() + 2);
    label->setContentsMargins(margins);
}

// The tracking is a fixed number of pixels added between letters, whatever the size. The letters
// are not capitalised here; the caller supplies them as they should appear.
QFont title(double size, double tracking) {
    QFont f = font(size, QFont::Bold);
    f.setLetterSpacing(QFont::AbsoluteSpacing, tracking);
    return f;
}

QFont caption() {
    return font(10);
}

namespace {
constexpr const char* secondaryProperty = "kovelaSecondary";

// The colour is taken from the scheme passed in, since the widget's own palette may still hold the
// colours of the previous one. Both text roles are set because widgets differ in which one they
// draw with.
void setSecondaryColor(QWidget* widget, const QPalette& scheme) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, secondary(scheme));
    palette.setColor(QPalette::Text, secondary(scheme));
    widget->setPalette(palette);
}
} // namespace

// The scheme is recognised by its window colour: the light one has a lightness of about 0.93 and
// gets the green, the dark one about 0.15 and gets the link colour.
QColor accent(const QPalette& scheme) {
    return scheme.color(QPalette::Window).lightnessF() < 0.5 ? darkPalette().color(QPalette::Link) : green();
}

namespace {
constexpr const char* accentProperty = "kovelaAccent";

void setAccentColor(QWidget* widget, const QPalette& scheme) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, accent(scheme));
    widget->setPalette(palette);
}
} // namespace

void markAccent(QWidget* widget, bool on) {
    widget->setProperty(accentProperty, on);
    if (!on) return;
    // The parent's palette stands for the scheme; a widget without a parent uses its own. If it
    // joins a window with another scheme later, applyScheme corrects the colour.
    QWidget* parent = widget->parentWidget();
    setAccentColor(widget, parent ? parent->palette() : widget->palette());
}

void markSecondary(QWidget* widget) {
    widget->setProperty(secondaryProperty, true);
    QWidget* parent = widget->parentWidget();
    setSecondaryColor(widget, parent ? parent->palette() : widget->palette());
}

namespace {

constexpr const char* schemeSheetProperty = "kovelaSchemeStyleSheet";

// The braces are part of each name, so "{text}" cannot match inside "{windowText}", and the
// ordinary braces of the sheet's rules stay. Colours are written as #aarrggbb to keep their
// opacity: the light window colour becomes "#ffececec".
QString filled(QString sheet, const QPalette& palette) {
    const std::pair<const char*, QPalette::ColorRole> roles[] = {
        {"{window}", QPalette::Window}, {"{windowText}", QPalette::WindowText},
        {"{base}", QPalette::Base},     {"{text}", QPalette::Text},
        {"{button}", QPalette::Button}, {"{buttonText}", QPalette::ButtonText},
        {"{mid}", QPalette::Mid},       {"{highlight}", QPalette::Highlight}};
    for (const auto& [name, role] : roles)
        sheet.replace(QLatin1String(name), palette.color(role).name(QColor::HexArgb));
    return sheet;
}

} // namespace

// Marks and sheet templates are looked up on the descendants; the root itself just gets the
// palette. Call it again for marked or templated widgets to follow a new scheme.
void applyScheme(QWidget* root, const QPalette& palette) {
    root->setPalette(palette);
    for (QWidget* widget : root->findChildren<QWidget*>()) {
        const QVariant sheet = widget->property(schemeSheetProperty);
        if (sheet.isValid()) {
            // A style sheet fixes the palette its widget had when it was polished, which its
            // children inherit: give it the scheme first.
            widget->setPalette(palette);
            widget->setStyleSheet(filled(sheet.toString(), palette));
        }
        // These come after the sheet's setPalette, which would otherwise wipe out the marked
        // colours. A widget with both marks ends up with the accent, as that is set last.
        if (widget->property(secondaryProperty).toBool()) setSecondaryColor(widget, palette);
        if (widget->property(accentProperty).toBool()) setAccentColor(widget, palette);
    }
}

void setSchemeStyleSheet(QWidget* widget, const QString& sheetTemplate) {
    // The template is stored, not the filled sheet: once the names are replaced by colours,
    // another scheme could no longer be filled in.
    widget->setProperty(schemeSheetProperty, sheetTemplate);
    widget->setStyleSheet(filled(sheetTemplate, widget->palette()));
}

const QLocale& german() {
    static const QLocale locale(QLocale::German, QLocale::Germany);
    return locale;
}

void paintMaterial(QPainter& painter, const QRectF& rect, double radius, const QPalette& palette) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QColor fill = palette.color(QPalette::Window);
    fill.setAlphaF(0.82f);
    QColor edge = palette.color(QPalette::WindowText);
    edge.setAlphaF(0.10f);
    painter.setPen(QPen(edge, 1));
    painter.setBrush(fill);
    // The half-pixel inset puts the 1-wide outline on pixel centres and keeps it inside the
    // rectangle.
    painter.drawRoundedRect(rect.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    painter.restore();
}

QIcon symbolIcon(std::string_view name, const QColor& color, int size) {
    QIcon icon;
    for (int scale : {1, 2, 3}) {
        // Each density gets its own drawing: size 14 gives images of 14, 28 and 42 pixels, and the
        // ratio set below makes each count as 14. The colour is fixed in the images, so a new
        // scheme needs a new icon.
        QPixmap pixmap = QPixmap::fromImage(SystemSymbols::image(name, size * scale, color));
        pixmap.setDevicePixelRatio(scale);
        icon.addPixmap(pixmap);
    }
    return icon;
}

void paintSymbol(QPainter& painter, std::string_view name, const QRectF& rect, const QColor& color) {
    // Saving and restoring keeps the render hints set here from leaking into the caller's later
    // drawing.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    SystemSymbols::paint(painter, name, rect, color);
    painter.restore();
}

} // namespace kovela::ui::StudioStyle
