/*
 * Draws a flat popup button and keeps its title, symbol, choices and menu together.
 * NativePopup::setContent works out which entry to mark and hands the parts to the protected
 * setters, each of which asks for a repaint. A click runs showMenu, which refills the menu and
 * opens it below the button; a triggered entry travels as picked(index) to applySelection, which
 * runs that choice's action. A pick does not change m_selected: the mark moves when new content is
 * set.
 */
#include "ui/controls/native_popup.h"

#include "ui/controls/popup_accessibility.h"
#include "ui/controls/studio_style.h"
#include "ui/icons/system_symbols.h"

#include <QAccessible>
#include <QActionGroup>
#include <QFontMetricsF>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>

namespace kovela::ui {

InsetPopupButton::InsetPopupButton(QWidget* parent) : QAbstractButton(parent), m_menu(new QMenu(this)) {
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(32);
    connect(this, &QAbstractButton::clicked, this, &InsetPopupButton::showMenu);
    PopupAccessibility::attach(this, m_menu);
}

// The title is painted by hand and never becomes the button's text(), so assistive technology
// learns it through the accessible name and description set here.
void InsetPopupButton::setDisplayTitle(QString title) {
    m_displayTitle = std::move(title);
    setAccessibleName(m_displayTitle);
    setAccessibleDescription(m_displayTitle);
    update();
}

void InsetPopupButton::setIconName(std::optional<std::string> name) {
    m_iconName = std::move(name);
    update();
}

void InsetPopupButton::setChoiceList(std::vector<PopupChoice> choices, int selected) {
    m_choices = std::move(choices);
    // An empty list overrides the caller's index: matchIndex answers 0 even without choices, and
    // that turns into -1 here.
    m_selected = m_choices.empty() ? -1 : selected;
    update();
    // The closed menu lists the choices too, for assistive technology. Later: the choices may
    // change while one of the menu's own entries is being handled.
    if (!m_rebuildQueued) {
        // One queued rebuild serves every call made before the event loop runs again, because the
        // lambda reads the members as they are by then.
        m_rebuildQueued = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                m_rebuildQueued = false;
                // An open menu keeps its entries; showMenu rebuilds it at the next opening anyway.
                if (!m_menu->isVisible()) rebuildMenu();
            },
            Qt::QueuedConnection);
    }
}

void InsetPopupButton::rebuildMenu() {
    // Built as it opens and after its choices change, never while one of its entries is being
    // handled.
    m_menu->clear();
    // clear() removes the actions but not their group, which is a child of the menu as well:
    // without this, groups would pile up with each rebuild. The search runs before the new group
    // is made, so that one is spared.
    for (QActionGroup* old : m_menu->findChildren<QActionGroup*>(Qt::FindDirectChildrenOnly))
        old->deleteLater();
    m_menu->setAccessibleName(m_displayTitle);
    auto* group = new QActionGroup(m_menu);
    for (std::size_t i = 0; i < m_choices.size(); ++i) {
        // An "&" in a title is a character, not the mark of a shortcut letter.
        QAction* action =
            m_menu->addAction(QString(m_choices[i].title).replace(QLatin1Char('&'), QStringLiteral("&&")));
        action->setCheckable(true);
        action->setChecked(int(i) == m_selected);
        group->addAction(action);
        // triggered comes from the user's choice and not from setChecked, so marking an entry
        // above emits nothing. The index is captured rather than the choice, and applySelection
        // looks it up in the list of that moment.
        connect(action, &QAction::triggered, this, [this, i] { emit picked(int(i)); });
    }
}

void InsetPopupButton::showMenu() {
    rebuildMenu();
    if (m_menu->isEmpty()) return;
    m_menu->setMinimumWidth(width());
    // Each choice adds exactly one action, so menu positions equal choice indexes. value() gives
    // null for an index past the end, and then no entry is preselected.
    QAction* marked = m_selected >= 0 ? m_menu->actions().value(m_selected) : nullptr;
    m_menu->setActiveAction(marked);
    m_menu->popup(mapToGlobal(QPoint(0, height())));
}

void InsetPopupButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF bounds = QRectF(rect());
    const QColor label = palette().color(QPalette::WindowText);

    QColor fill = label;
    fill.setAlphaF(isDown() ? 0.16f : 0.075f);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(bounds.adjusted(0.5, 0.5, -0.5, -0.5), 7, 7);
    if (hasFocus()) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), 1.5));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(bounds.adjusted(1, 1, -1, -1), 6, 6);
    }

    const double middle = bounds.height() / 2;
    // An unknown name paints nothing, but titleStart still leaves the room for it.
    if (m_iconName && SystemSymbols::known(*m_iconName))
        StudioStyle::paintSymbol(painter, *m_iconName, QRectF(10, middle - 7.5, 15, 15), label);

    const double start = titleStart();
    // The 40 keeps the title clear of the chevron: at width 160 with a symbol the title gets 160 -
    // 33 - 40 = 87 and ends at 120, while the chevron spans 134 to 142. At width 60 the sum is
    // negative and becomes 1.
    const double titleWidth = std::max(1.0, bounds.width() - start - 40);
    QFont font = StudioStyle::font(12, QFont::Medium);
    painter.setFont(font);
    painter.setPen(label);
    const QString shown = QFontMetricsF(font).elidedText(m_displayTitle, Qt::ElideRight, titleWidth);
    painter.drawText(QRectF(start, middle - 8, titleWidth, 16), Qt::AlignLeft | Qt::AlignVCenter, shown);

    const double x = bounds.width() - 22;
    QPainterPath chevron;
    chevron.moveTo(x - 4, middle - 2);
    chevron.lineTo(x, middle + 2);
    chevron.lineTo(x + 4, middle - 2);
    painter.setPen(QPen(StudioStyle::secondary(palette()), 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(chevron);
}

NativePopup::NativePopup(QWidget* parent) : InsetPopupButton(parent) {
    connect(this, &InsetPopupButton::picked, this, &NativePopup::applySelection);
}

// The bracket in both patterns keeps longer words apart: "Wall" matches "Wall (2)" and "Ground ·
// Wall (2)" but not "Wallpaper (2)". List order decides, so an earlier "Wall (2)" wins over a
// later exact "Wall".
int NativePopup::matchIndex(const QString& title, const std::vector<PopupChoice>& choices) {
    const QString opening = title + QStringLiteral(" (");
    const QString inner = QStringLiteral(" · ") + title + QStringLiteral(" (");
    for (std::size_t i = 0; i < choices.size(); ++i) {
        const QString& candidate = choices[i].title;
        if (candidate == title || candidate.startsWith(opening) || candidate.contains(inner)) return int(i);
    }
    return 0;
}

void NativePopup::setContent(const QString& title, std::optional<std::string> icon,
                             std::vector<PopupChoice> choices) {
    // Must come before the choices are moved away below.
    const int selected = matchIndex(title, choices);
    setDisplayTitle(title);
    setIconName(std::move(icon));
    setChoiceList(std::move(choices), selected);
}

void NativePopup::applySelection(int index) {
    // The list may have become shorter since the menu entry was made.
    if (index < 0 || std::size_t(index) >= choices().size()) return;
    // The action may rebuild this popup's choices: call a copy.
    std::function<void()> action = choices()[std::size_t(index)].action;
    if (action) action();
}

} // namespace kovela::ui
