#pragma once

#include <QAbstractButton>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include <string>
#include <vector>

class QButtonGroup;
class QHBoxLayout;
class QScrollArea;
class QVBoxLayout;

namespace kovela::ui {

// Text sizes of the sheets, in points.
namespace SheetFonts {
inline constexpr double title = 22;
inline constexpr double title3 = 15;
inline constexpr double headline = 13;
inline constexpr double body = 13;
} // namespace SheetFonts

// The system red of warnings.
QColor systemRed();

// A label in the system font at `size` and `weight`, optionally wrapping.
QLabel* sheetLabel(const QString& text, double size, QFont::Weight weight, QWidget* parent,
                   bool wrap = false);
// A caption-sized label in the secondary colour, wrapping.
QLabel* noteLabel(const QString& text, QWidget* parent);

// A rounded surface for one finding or task: 10 points inside, the primary colour at 3.5 %.
class SheetCard : public QFrame {
    Q_OBJECT

public:
    explicit SheetCard(QWidget* parent = nullptr, double opacity = 0.035, double radius = 8);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double m_opacity;
    double m_radius;
};

// A push button of the sheets. Return in a field of a sheet never presses one of them: in a
// dialog, Qt's buttons would otherwise take Return as their click.
class SheetButton : public QPushButton {
    Q_OBJECT

public:
    explicit SheetButton(const QString& text, QWidget* parent = nullptr);
    SheetButton(const QIcon& icon, const QString& text, QWidget* parent = nullptr);
};

// A button without chrome: a symbol, optionally followed by a title; its accessible name is the
// title, else its help text.
class PlainButton : public SheetButton {
    Q_OBJECT

public:
    PlainButton(const QString& title, std::string symbol, QWidget* parent = nullptr, double symbolSize = 16);
    void setSymbol(std::string symbol);
    void setSymbolColor(QColor color);
    // Draws the symbol in a role of the scheme's palette (ButtonText unless set), following it.
    void setSymbolRole(QPalette::ColorRole role);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void changeEvent(QEvent* event) override;
    // Drawn by itself, without a style sheet: a style sheet would fix the colours of the rows'
    // labels to the scheme they were made in.
    void paintEvent(QPaintEvent* event) override;

private:
    void refreshIcon();
    std::string m_symbol;
    QColor m_color;
    QPalette::ColorRole m_role = QPalette::ButtonText;
    double m_symbolSize;
};

// A segmented picker: one checkable segment per title, exactly one chosen.
class SegmentedPicker : public QWidget {
    Q_OBJECT

public:
    SegmentedPicker(const QStringList& titles, QWidget* parent = nullptr);
    void setCurrent(const QString& title);
    QString current() const;
    QAbstractButton* segment(const QString& title) const;

signals:
    void chosen(const QString& title);

private:
    QButtonGroup* m_group;
};

// A vertically scrolling area without a frame whose content fills its width.
QScrollArea* sheetScrollArea(QWidget* content, QWidget* parent);

// Removes and deletes every item of a layout.
void clearLayout(QLayout* layout);

} // namespace kovela::ui
