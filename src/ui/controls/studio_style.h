#pragma once

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QLocale>
#include <QPalette>
#include <QRectF>

#include <string_view>

class QPainter;
class QWidget;

namespace kovela::ui {

// The shared colours, fonts and surfaces of the workspace window.
namespace StudioStyle {

// sRGB (0.13, 0.32, 0.25): the accent of the whole window.
QColor green();
// sRGB (0.86, 0.94, 0.89): the background of switched-on buttons and chosen chips.
QColor mint();
// The window background of the widget's palette.
QColor panel(const QWidget& widget);
// The secondary text colour of a palette.
QColor secondary(const QPalette& palette);
// The system orange of the favourite stars.
QColor orange();

// The light and the dark scheme of a window; the accent is green in both.
QPalette lightPalette();
QPalette darkPalette();

// The system font at a size in points (device-independent pixels) and weight.
QFont font(double size, QFont::Weight weight = QFont::Normal);
QFont monospaced(double size, QFont::Weight weight = QFont::Normal);
// Bold capitals with letter spacing, as the panel titles are set.
QFont title(double size, double tracking);
// Capitals with accents (Ä, Ü) reach above the small title fonts' line: give them room.
void roomForAccents(QWidget* label);
// The caption font.
QFont caption();

// Shows the widget's text in the secondary colour, in either scheme.
void markSecondary(QWidget* widget);
// The accent for text and symbols on a scheme: the green on light, a lighter green on dark, where
// the green itself is too dark to read.
QColor accent(const QPalette& scheme);
// Shows the widget's text in the accent of its scheme, in either scheme; off again with `on` false.
void markAccent(QWidget* widget, bool on = true);
// Gives a window part a scheme: its palette, the secondary colour to every marked widget, and
// their colours to the scheme style sheets.
void applyScheme(QWidget* root, const QPalette& palette);
// A style sheet in the colours of the widget's scheme, set again whenever the scheme changes. The
// template names roles of the palette in braces: {window} {windowText} {base} {text} {button}
// {buttonText} {mid} {highlight}. (Qt's own palette(...) in a style sheet reads the
// application's palette, not the window's scheme.)
void setSchemeStyleSheet(QWidget* widget, const QString& sheetTemplate);

// German number formatting where the window shows numbers the German way.
const QLocale& german();

// The translucent surface of floating groups: a rounded panel that lets the plan shine through.
void paintMaterial(QPainter& painter, const QRectF& rect, double radius, const QPalette& palette);

// A system symbol as an icon for ordinary buttons, sharp at 1× and 2× pixel density.
QIcon symbolIcon(std::string_view name, const QColor& color, int size = 14);

// Draws a system symbol centred in `rect`.
void paintSymbol(QPainter& painter, std::string_view name, const QRectF& rect, const QColor& color);

} // namespace StudioStyle
} // namespace kovela::ui
