#include "sheets/sheet_widgets.h"

#include "controls/studio_style.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLayout>
#include <QPainter>
#include <QScrollArea>

namespace kovela {

QColor systemRed() {
    return QColor(255, 59, 48);
}

QLabel* sheetLabel(const QString& text, double size, QFont::Weight weight, QWidget* parent, bool wrap) {
    auto* label = new QLabel(text, parent);
    label->setFont(StudioStyle::font(size, weight));
    label->setWordWrap(wrap);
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
    setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; text-align: left; "
                                 "padding: 2px; } QPushButton:focus { background: rgba(33,82,64,0.10); "
                                 "border-radius: 5px; }"));
    if (!title.isEmpty()) setAccessibleName(title);
    refreshIcon();
}

void PlainButton::setSymbol(std::string symbol) {
    m_symbol = std::move(symbol);
    refreshIcon();
}

void PlainButton::setSymbolColor(QColor color) {
    m_color = color;
    refreshIcon();
}

void PlainButton::refreshIcon() {
    if (m_symbol.empty()) {
        setIcon({});
        return;
    }
    QColor color = m_color.isValid() ? m_color : palette().color(QPalette::ButtonText);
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
        auto* segment = new SheetButton(titles[i], this);
        segment->setCheckable(true);
        segment->setAccessibleName(titles[i]);
        segment->setFont(StudioStyle::font(12, QFont::Medium));
        QString radius =
            i == 0 ? QStringLiteral("border-top-left-radius: 6px; border-bottom-left-radius: 6px;")
            : i == titles.size() - 1
                ? QStringLiteral("border-top-right-radius: 6px; border-bottom-right-radius: 6px;")
                : QString();
        segment->setStyleSheet(
            QStringLiteral("QPushButton { border: 1px solid rgba(0,0,0,0.18); %1 padding: 4px 14px; "
                           "background: rgba(255,255,255,0.65); margin-left: -1px; }"
                           "QPushButton:checked { background: %2; color: white; border-color: %2; }"
                           "QPushButton:focus { border-color: %2; }")
                .arg(radius, green));
        m_group->addButton(segment, i);
        layout->addWidget(segment);
    }
    layout->addStretch(1);
    connect(m_group, &QButtonGroup::buttonClicked, this,
            [this](QAbstractButton* button) { emit chosen(button->text()); });
}

void SegmentedPicker::setCurrent(const QString& title) {
    for (QAbstractButton* button : m_group->buttons())
        if (button->text() == title) {
            button->setChecked(true);
            return;
        }
    // A value outside the tabs shows no chosen segment.
    m_group->setExclusive(false);
    for (QAbstractButton* button : m_group->buttons())
        button->setChecked(false);
    m_group->setExclusive(true);
}

QString SegmentedPicker::current() const {
    QAbstractButton* checked = m_group->checkedButton();
    return checked ? checked->text() : QString();
}

QAbstractButton* SegmentedPicker::segment(const QString& title) const {
    for (QAbstractButton* button : m_group->buttons())
        if (button->text() == title) return button;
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
    content->setAutoFillBackground(false);
    return area;
}

void clearLayout(QLayout* layout) {
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        } else if (QLayout* inner = item->layout()) {
            clearLayout(inner);
        }
        delete item;
    }
}

} // namespace kovela
