/*
 * Builds rounded panels that shrink to their contents, and a row of buttons of which at most one
 * is chosen. A segment's position in the title list is also its id in an exclusive QButtonGroup,
 * and that id is what current, setCurrent and the chosen signal carry. Clicks go out as chosen,
 * while setCurrent changes the choice without it. The control paints the track, and the checked
 * segment paints its raised field over it.
 */
#include "ui/workspace/floating_group.h"

#include "ui/controls/divider.h"
#include "ui/controls/studio_style.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QPainter>
#include <QSignalBlocker>

namespace kovela::ui {

namespace {

// One segment: its title centred, on a raised white field while chosen.
class Segment : public QAbstractButton {
public:
    Segment(const QString& title, QWidget* parent) : QAbstractButton(parent) {
        setText(title);
        setAccessibleName(title);
        setCheckable(true);
        // Reachable with Tab only: a mouse click does not take the keyboard focus from the widget
        // that has it.
        setFocusPolicy(Qt::TabFocus);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setFixedHeight(26);
    }
    // The same for every title, so the segments ask for equal widths. Three of them make 3 * 70
    // plus two gaps and two margins of 2, a control 218 wide.
    QSize sizeHint() const override { return {70, 26}; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The inset leaves room for what reaches past the field: the shadow lies 0.7 lower, and
        // half of the 1.5 focus pen, 0.75, falls outside the outline.
        const QRectF bounds = QRectF(rect()).adjusted(1, 1, -1, -1);
        if (isChecked()) {
            QColor shadow(0, 0, 0, 30);
            painter.setPen(Qt::NoPen);
            painter.setBrush(shadow);
            // Drawn before the field, which then covers all but a thin rim at the bottom.
            painter.drawRoundedRect(bounds.translated(0, 0.7), 7, 7);
            painter.setBrush(palette().color(QPalette::Base));
            painter.drawRoundedRect(bounds, 7, 7);
        }
        if (hasFocus()) {
            painter.setPen(QPen(palette().color(QPalette::Highlight), 1.5));
            painter.setBrush(Qt::NoBrush);
            painter.drawRoundedRect(bounds, 7, 7);
        }
        painter.setFont(StudioStyle::font(12, isChecked() ? QFont::DemiBold : QFont::Medium));
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(rect(), Qt::AlignCenter, text());
    }
};

} // namespace

FloatingGroup::FloatingGroup(double radius, int margin, int spacing, QWidget* parent,
                             Qt::Orientation orientation)
    : QWidget(parent), m_radius(radius) {
    m_box = new QBoxLayout(orientation == Qt::Horizontal ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom,
                           this);
    m_box->setContentsMargins(margin, margin, margin, margin);
    m_box->setSpacing(spacing);
    // Ties the widget's size to the layout's hint, so the group follows its children as they are
    // added, shown or hidden, and cannot be resized from outside.
    m_box->setSizeConstraint(QLayout::SetFixedSize);
    // Without this Qt may fill the whole rectangle first, and the corners outside the rounded
    // shape would show it.
    setAttribute(Qt::WA_NoSystemBackground);
}

void FloatingGroup::add(QWidget* widget, Qt::Alignment alignment) {
    m_box->addWidget(widget, 0, alignment);
}

void FloatingGroup::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // A negative radius means fully rounded ends, worked out at each paint so that it follows the
    // height: 40 high gives 20.
    const double radius = m_radius < 0 ? height() / 2.0 : m_radius;
    StudioStyle::paintMaterial(painter, QRectF(rect()), radius, palette());
}

SegmentedControl::SegmentedControl(const QString& label, const QStringList& titles, QWidget* parent)
    : QWidget(parent), m_group(new QButtonGroup(this)) {
    setAccessibleName(label);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    m_group->setExclusive(true);
    for (int i = 0; i < titles.size(); ++i) {
        auto* segment = new Segment(titles[i], this);
        // The explicit id matters: left to itself the group would assign negative ids. No segment
        // is checked here, so current() is -1 until a click or setCurrent.
        m_group->addButton(segment, i);
        m_segments.push_back(segment);
        layout->addWidget(segment);
    }
    // Clicking the segment that is already chosen emits this again, so receivers must accept a
    // repeated index.
    connect(m_group, &QButtonGroup::idClicked, this, &SegmentedControl::chosen);
}

int SegmentedControl::current() const {
    return m_group->checkedId();
}

void SegmentedControl::setCurrent(int index) {
    // Silences the group only; the buttons still emit their own toggled signals. The exclusive
    // group unchecks the former segment, and an index without a button leaves the choice as it
    // was.
    QSignalBlocker block(m_group);
    if (QAbstractButton* button = m_group->button(index)) button->setChecked(true);
}

QAbstractButton* SegmentedControl::segment(int index) const {
    return index >= 0 && std::size_t(index) < m_segments.size() ? m_segments[std::size_t(index)] : nullptr;
}

void SegmentedControl::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor track = palette().color(QPalette::WindowText);
    // A faint tint of the text colour, so the track stands out on light and dark palettes alike.
    track.setAlphaF(0.07f);
    painter.setPen(Qt::NoPen);
    painter.setBrush(track);
    painter.drawRoundedRect(QRectF(rect()), 8, 8);
}

QWidget* verticalDivider(int height, QWidget* parent) {
    return new Divider(Qt::Vertical, parent, height);
}

} // namespace kovela::ui
