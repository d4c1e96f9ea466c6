/*
 * Provides the building blocks of the sheets: labels, a tinted card, buttons, a segmented picker,
 * a scroll area and a helper that empties a layout. PlainButton paints and measures itself with
 * the same padding and gap, and renders its symbol anew when the symbol, its colour or the palette
 * changes. SegmentedPicker knows its segments by the titles it was given, kept as object names; it
 * reports clicks through chosen, while setCurrent() stays silent.
 */
#include "ui/sheets/sheet_widgets.h"

#include "ui/controls/studio_style.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLayout>
#include <QPainter>
#include <QScrollArea>

namespace kovela::ui {

QColor systemRed() {
    return QColor(255, 59, 48);
}

QLabel* sheetLabel(const QString& text, double size, QFont::Weight weight, QWidget* parent, bool wrap) {
    auto* label = new QLabel(text, parent);
    label->setFont(StudioStyle::font(size, weight));
    label->setWordWrap(wrap);
    // Without this Qt guesses the format and would render text that looks like HTML instead of
    // showing it as written.
    label->setTextFormat(Qt::PlainText);
    return label;
}

QLabel* noteLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setFont(StudioStyle::caption());
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    StudioStyle::markSecondary(label);
    return label;
}

SheetCard::SheetCard(QWidget* parent, double opacity, double radius)
    : QFrame(parent), m_opacity(opacity), m_radius(radius) {
    setFrameShape(QFrame::NoFrame);
}

// The text colour at low opacity darkens a light scheme and lightens a dark one; 0.035 gives an
// alpha of about 9 of 255. The palette is read at each painting, so the card follows the scheme.
void SheetCard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor fill = palette().color(QPalette::WindowText);
    fill.setAlphaF(float(m_opacity));
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(QRectF(rect()), m_radius, m_radius);
}

SheetButton::SheetButton(const QString& text, QWidget* parent) : QPushButton(text, parent) {
    setAutoDefault(false);
}

SheetButton::SheetButton(const QIcon& icon, const QString& text, QWidget* parent)
    : QPushButton(icon, text, parent) {
    setAutoDefault(false);
}

PlainButton::PlainButton(const QString& title, std::string symbol, QWidget* parent, double symbolSize)
    : SheetButton(title, parent), m_symbol(std::move(symbol)), m_symbolSize(symbolSize) {
    setFlat(true);
    setCursor(Qt::PointingHandCursor);
    if (!title.isEmpty()) setAccessibleName(title);
    refreshIcon();
}

void PlainButton::setSymbol(std::string symbol) {
    m_symbol = std::move(symbol);
    refreshIcon();
}

// Drops an explicit colour first, since refreshIcon() prefers a valid m_color and the role would
// have no effect.
void PlainButton::setSymbolRole(QPalette::ColorRole role) {
    m_role = role;
    m_color = QColor();
    refreshIcon();
}

void PlainButton::setSymbolColor(QColor color) {
    m_color = color;
    refreshIcon();
}

// Adds up what paintEvent() draws, so the padding of 2 and the gap of 6 must match there. A symbol
// of 16 by 16 and a title of 50 by 14 give 72 by 16, with padding 76 by 20. A layout set on the
// button or a minimum size can enlarge this.
QSize PlainButton::sizeHint() const {
    constexpr int padding = 2;
    QSize content(0, 0);
    if (!icon().isNull()) content = iconSize();
    if (!text().isEmpty()) {
        const QFontMetrics metrics(font());
        content.rwidth() += (content.width() > 0 ? 6 : 0) + metrics.horizontalAdvance(text());
        content.setHeight(std::max(content.height(), metrics.height()));
    }
    QSize size = content + QSize(2 * padding, 2 * padding);
    if (layout()) size = size.expandedTo(layout()->sizeHint());
    return size.expandedTo(minimumSize());
}

// Draws the tint, then the symbol, then the title, without the native button look. Focus wins over
// the pressed state, and pressing a focused button deepens its tint from 0.10 to 0.16.
void PlainButton::paintEvent(QPaintEvent*) {
    constexpr int padding = 2;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (hasFocus()) {
        QColor focus = StudioStyle::green();
        focus.setAlphaF(isDown() ? 0.16f : 0.10f);
        painter.setPen(Qt::NoPen);
        painter.setBrush(focus);
        painter.drawRoundedRect(QRectF(rect()), 5, 5);
    } else if (isDown()) {
        QColor pressed = palette().color(QPalette::ButtonText);
        pressed.setAlphaF(0.08f);
        painter.setPen(Qt::NoPen);
        painter.setBrush(pressed);
        painter.drawRoundedRect(QRectF(rect()), 5, 5);
    }
    const QRect area = rect().adjusted(padding, padding, -padding, -padding);
    int x = area.left();
    if (!icon().isNull()) {
        const QSize size = iconSize();
        // Alone, the symbol sits in the middle; before a title, at the left.
        if (text().isEmpty()) x = area.left() + (area.width() - size.width()) / 2;
        const QRect place(x, area.top() + (area.height() - size.height()) / 2, size.width(), size.height());
        icon().paint(&painter, place, Qt::AlignCenter, isEnabled() ? QIcon::Normal : QIcon::Disabled);
        x += size.width() + 6;
    }
    if (!text().isEmpty()) {
        painter.setFont(font());
        painter.setPen(
            palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
        painter.drawText(QRect(x, area.top(), area.right() - x, area.height()),
                         Qt::AlignLeft | Qt::AlignVCenter, text());
    }
}

void PlainButton::changeEvent(QEvent* event) {
    SheetButton::changeEvent(event);
    // The symbol follows the scheme: the text colour, or the accent in its form for the scheme.
    if (event->type() == QEvent::PaletteChange && !m_symbol.empty()) refreshIcon();
}

// A valid explicit colour comes before the role. The swap of green for the accent changes just the
// local colour, so m_color stays the plain green and the next palette change can choose again.
void PlainButton::refreshIcon() {
    if (m_symbol.empty()) {
        setIcon({});
        return;
    }
    QColor color = m_color.isValid() ? m_color : palette().color(m_role);
    // The green accent reads on the dark scheme only in its lighter form.
    if (m_color == StudioStyle::green()) color = StudioStyle::accent(palette());
    int size = int(m_symbolSize);
    setIcon(StudioStyle::symbolIcon(m_symbol, color, size));
    setIconSize(QSize(size, size));
}

SegmentedPicker::SegmentedPicker(const QStringList& titles, QWidget* parent)
    : QWidget(parent), m_group(new QButtonGroup(this)) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_group->setExclusive(true);
    const QString green = StudioStyle::green().name();
    for (int i = 0; i < titles.size(); ++i) {
        // The title names the segment for the program; the user reads it translated.
        auto* segment =
            new SheetButton(QCoreApplication::translate("SegmentedPicker", titles[i].toUtf8()), this);
        // The key that setCurrent() and segment() look up and that chosen carries; it stays as
        // given while the visible text is translated.
        segment->setObjectName(titles[i]);
        segment->setCheckable(true);
        segment->setAccessibleName(segment->text());
        segment->setFont(StudioStyle::font(12, QFont::Medium));
        // Rounds the outer corners: of three segments the first is rounded at the left, the second
        // not at all, the third at the right. The margin of -1px below lets neighbouring borders
        // overlap into one line.
        QString radius =
            i == 0 ? QStringLiteral("border-top-left-radius: 6px; border-bottom-left-radius: 6px;")
            : i == titles.size() - 1
                ? QStringLiteral("border-top-right-radius: 6px; border-bottom-right-radius: 6px;")
                : QString();
        StudioStyle::setSchemeStyleSheet(
            segment, QStringLiteral("QPushButton { border: 1px solid {mid}; %1 padding: 4px 14px; "
                                    "background: {button}; color: {buttonText}; margin-left: -1px; }"
                                    "QPushButton:checked { background: %2; color: white; border-color: %2; }"
                                    "QPushButton:focus { border-color: %2; }")
                         .arg(radius, green));
        m_group->addButton(segment, i);
        layout->addWidget(segment);
    }
    layout->addStretch(1);
    // buttonClicked does not follow setChecked(), so a receiver may call setCurrent() without a
    // loop. A click on the segment already chosen does emit again.
    connect(m_group, &QButtonGroup::buttonClicked, this,
            [this](QAbstractButton* button) { emit chosen(button->objectName()); });
}

void SegmentedPicker::setCurrent(const QString& title) {
    for (QAbstractButton* button : m_group->buttons())
        if (button->objectName() == title) {
            button->setChecked(true);
            return;
        }
    // A value outside the tabs shows no chosen segment.
    m_group->setExclusive(false);
    // An exclusive group refuses to uncheck its checked button, so exclusivity is lifted for this
    // loop and restored after it. current() is then empty until the next choice.
    for (QAbstractButton* button : m_group->buttons())
        button->setChecked(false);
    m_group->setExclusive(true);
}

QString SegmentedPicker::current() const {
    QAbstractButton* checked = m_group->checkedButton();
    return checked ? checked->objectName() : QString();
}

QAbstractButton* SegmentedPicker::segment(const QString& title) const {
    for (QAbstractButton* button : m_group->buttons())
        if (button->objectName() == title) return button;
    return nullptr;
}

QScrollArea* sheetScrollArea(QWidget* content, QWidget* parent) {
    auto* area = new QScrollArea(parent);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setWidget(content);
    // The area takes the focus to scroll by keys: it goes by the name of its page.
    if (parent) area->setAccessibleName(parent->accessibleName());
    area->viewport()->setAutoFillBackground(false);
    // setWidget() switches this on for the content, so it has to be turned off after that call for
    // the sheet's background to show through.
    content->setAutoFillBackground(false);
    return area;
}

void clearLayout(QLayout* layout) {
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            // deleteLater() waits for the event loop, so a widget can clear the layout it sits in
            // from its own click handler. Hiding keeps the old widgets from showing until then.
            widget->hide();
            widget->deleteLater();
        } else if (QLayout* inner = item->layout()) {
            // Deleting a layout leaves its widgets alive, so the inner one is emptied before item,
            // which is that same layout, is deleted. Spacers match neither branch and are just
            // deleted.
            clearLayout(inner);
        }
        delete item;
    }
}

} // namespace kovela::ui
