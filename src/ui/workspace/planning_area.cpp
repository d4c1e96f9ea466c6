/*
 * Fills the widget with the plan's 3-D view and floats groups of controls over it: history, view
 * switcher, inspector switch, floor chooser, information card, display options and selection bar.
 * Most buttons only call the editor state; its signals then lead to refresh(), which reads the
 * state anew, updates the controls and ends in layoutOverlays(). Only the display options popover
 * keeps its open state here, in m_displayOptions. Buttons are found again by their translated
 * title, so a title used in the constructor must reappear word for word in refresh().
 */
#include "ui/workspace/planning_area.h"

#include "editor/editor_store.h"
#include "editor/language.h"
#include "ui/controls/action_button.h"
#include "ui/controls/native_popup.h"
#include "ui/controls/popup_accessibility.h"
#include "ui/controls/studio_style.h"
#include "ui/panels/display_options_panel.h"
#include "ui/viewport/plan_scene_view.h"
#include "ui/workspace/floating_group.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QVBoxLayout>

#include <set>

namespace kovela::ui {

namespace {
// The context of this file's texts in the translation.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(PlanningArea)
};
} // namespace

namespace {

constexpr int margin = 16;
// Also half the width of the arrow's base, and the strip the popover's layout keeps free at the
// bottom.
constexpr int arrowHeight = 9;

// A borderless button with a symbol and a word: "Darstellung".
class LabelButton : public QAbstractButton {
    Q_OBJECT

public:
    LabelButton(const QString& text, const char* icon, QWidget* parent)
        : QAbstractButton(parent), m_icon(icon) {
        setText(text);
        setAccessibleName(text);
        setToolTip(text);
        // Tab reaches the button, but a mouse click leaves the keyboard focus where it was.
        setFocusPolicy(Qt::TabFocus);
        // Repaints the button when the pointer enters or leaves; paintEvent() relies on that for
        // its underMouse() test.
        setAttribute(Qt::WA_Hover);
        setFont(StudioStyle::font(12, QFont::Medium));
        setFixedHeight(30);
    }
    // Left edge 8, symbol 15, gap 5, the word, right edge 8. paintEvent() uses the same numbers: a
    // word 70 wide gives 106, and its text rectangle starts at 28 and is 106 - 36 = 70 wide.
    // Change both together.
    QSize sizeHint() const override {
        return {8 + 15 + 5 + QFontMetrics(font()).horizontalAdvance(text()) + 8, 30};
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // One background serves three states: 12 % of the text colour while pressed, 6 % under the
        // pointer or when checked.
        if (isDown() || underMouse() || isChecked()) {
            QColor hover = palette().color(QPalette::WindowText);
            hover.setAlphaF(isDown() ? 0.12f : 0.06f);
            painter.setPen(Qt::NoPen);
            painter.setBrush(hover);
            painter.drawRoundedRect(QRectF(rect()), 7, 7);
        }
        // The ring is inset by 1 so that the outer half of its 1.5 wide pen still falls inside the
        // widget.
        if (hasFocus()) {
            painter.setPen(QPen(palette().color(QPalette::Highlight), 1.5));
            painter.setBrush(Qt::NoBrush);
            painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 6, 6);
        }
        const QColor color = palette().color(QPalette::WindowText);
        StudioStyle::paintSymbol(painter, m_icon, QRectF(8, height() / 2.0 - 7.5, 15, 15), color);
        painter.setPen(color);
        painter.drawText(QRectF(28, 0, width() - 36, height()), Qt::AlignLeft | Qt::AlignVCenter, text());
    }

private:
    std::string m_icon;
};

// The popover of the display options: a bubble above its button, the arrow on its bottom edge.
class Popover : public QWidget {
public:
    explicit Popover(QWidget* content, QWidget* parent)
        : QWidget(parent, Qt::Popup | Qt::FramelessWindowHint) {
        setAttribute(Qt::WA_NoMouseReplay); // a click on the button closes, it does not reopen
        setAccessibleName(content->accessibleName());
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, arrowHeight);
        // Adding the panel to the layout makes the popover its parent: it is deleted with the
        // popover, and displayOptions() finds it there with findChild().
        layout->addWidget(content);
    }
    // Runs on every hide, including the one Qt does itself after a click outside, so the owner's
    // open flag cannot lag behind. May be empty.
    std::function<void()> onHide;

    // The shape that both the mask and the painting use. At 300 x 209 the body ends at y = 199.5
    // and the arrow runs from (141, 198.5) to its tip (150, 208) and back to (159, 198.5). Its
    // base starts 1 above the body's edge, so the two overlap and united() gives one outline with
    // no line across the arrow.
    QPainterPath outline() const {
        const QRectF body(0.5, 0.5, width() - 1, height() - arrowHeight - 1);
        QPainterPath path;
        path.addRoundedRect(body, 12, 12);
        QPainterPath arrow;
        const double middle = width() / 2.0;
        arrow.moveTo(middle - arrowHeight, body.bottom() - 1);
        arrow.lineTo(middle, body.bottom() + arrowHeight - 0.5);
        arrow.lineTo(middle + arrowHeight, body.bottom() - 1);
        arrow.closeSubpath();
        return path.united(arrow);
    }

protected:
    // The outline depends on width and height, so the mask has to be cut again at each new size;
    // without it the window's corners and the strip beside the arrow would belong to the popover.
    void resizeEvent(QResizeEvent*) override { setMask(QRegion(outline().toFillPolygon().toPolygon())); }
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor edge = palette().color(QPalette::WindowText);
        edge.setAlphaF(0.2f);
        painter.setPen(QPen(edge, 1));
        painter.setBrush(palette().color(QPalette::Window));
        painter.drawPath(outline());
    }
    void hideEvent(QHideEvent* event) override {
        QWidget::hideEvent(event);
        if (onHide) onHide();
    }
};

} // namespace

// A null store is allowed for here: nothing is connected, refresh() returns at once and the button
// actions do nothing.
PlanningArea::PlanningArea(editor::EditorStore* store, QWidget* parent) : QWidget(parent), m_store(store) {
    setAccessibleName(Text::tr("Plan"));
    setMinimumWidth(420);
    // Created before the groups: Qt stacks later siblings on top, so the groups lie above the
    // view, which covers the whole area.
    m_viewport = new PlanSceneView(store, this);

    // Top row: history, view switcher, inspector switch.
    m_history = new FloatingGroup(10, 4, 2, this);
    m_history->setAccessibleName(Text::tr("Verlauf"));
    addButton(m_history, Text::tr("Baukasten einblenden"), "sidebar.left", [this] {
        if (m_store) m_store->setShowCatalog(!m_store->showCatalog());
    });
    addButton(m_history, Text::tr("Rückgängig"), "arrow.uturn.backward", [this] {
        if (m_store) m_store->undo();
    });
    addButton(m_history, Text::tr("Wiederherstellen"), "arrow.uturn.forward", [this] {
        if (m_store) m_store->redo();
    });

    QStringList modes;
    // The segment's index is cast straight to core::ViewMode, and refresh() casts back, so this
    // order must match the enumerators' values from 0 up.
    for (core::ViewMode mode : {core::ViewMode::Perspective, core::ViewMode::Top, core::ViewMode::Building})
        modes << QCoreApplication::translate("ViewMode", text(mode).data());
    m_switcherGroup = new FloatingGroup(10, 5, 0, this);
    m_switcher = new SegmentedControl(Text::tr("Ansicht"), modes, m_switcherGroup);
    m_switcher->setFixedWidth(230 - 10);
    m_switcherGroup->add(m_switcher);
    connect(m_switcher, &SegmentedControl::chosen, this, [this](int index) {
        if (m_store) m_store->setViewMode(static_cast<core::ViewMode>(index));
    });

    m_inspectorGroup = new FloatingGroup(10, 4, 0, this);
    m_inspectorGroup->setAccessibleName(Text::tr("Eigenschaften einblenden"));
    addButton(m_inspectorGroup, Text::tr("Eigenschaften einblenden"), "sidebar.right", [this] {
        if (m_store) m_store->setShowInspector(!m_store->showInspector());
    });

    // The floor chooser of the building view.
    m_floorGroup = new FloatingGroup(10, 0, 0, this);
    m_floorGroup->setAccessibleName(Text::tr("Etage"));
    m_floor = new NativePopup(m_floorGroup);
    // A fixed size keeps the chooser from growing or shrinking with the name of the floor it
    // shows. Its choices come from refreshFloors().
    m_floor->setFixedSize(220, 32);
    m_floorGroup->add(m_floor);

    // Bottom row: information card and display group.
    m_card = new FloatingGroup(10, 12, 5, this, Qt::Vertical);
    m_card->setAccessibleName(Text::tr("Information"));
    const QFont cardFonts[3] = {StudioStyle::title(10, 1.2), StudioStyle::font(12, QFont::Medium),
                                StudioStyle::caption()};
    // One label for each of the up to three lines of cardText(), in the same order.
    for (int i = 0; i < 3; ++i) {
        m_cardLines[i] = new QLabel(m_card);
        m_cardLines[i]->setFont(cardFonts[i]);
        m_card->add(m_cardLines[i], Qt::AlignLeft);
    }
    StudioStyle::markSecondary(m_cardLines[2]);
    StudioStyle::roomForAccents(m_cardLines[0]);

    m_display = new FloatingGroup(10, 6, 2, this);
    m_display->setAccessibleName(Text::tr("Darstellung"));
    addButton(m_display, Text::tr("Raster"), "square.grid.3x3", [this] {
        if (m_store) m_store->setShowGrid(!m_store->showGrid());
    });
    addButton(m_display, Text::tr("Wände"), "rectangle.split.3x1", [this] {
        if (m_store) m_store->setShowWalls(!m_store->showWalls());
    });
    addButton(m_display, Text::tr("Andocken"), "point.topleft.down.curvedto.point.bottomright.up", [this] {
        if (m_store) m_store->setSnap(!m_store->snap());
    });
    m_display->add(verticalDivider(22, m_display), Qt::AlignVCenter);
    auto* displayButton = new LabelButton(Text::tr("Darstellung"), "paintbrush.pointed", m_display);
    // Toggles from the flag, not from the popover's visibility; the popover's onHide resets the
    // flag when it closes by other means.
    connect(displayButton, &QAbstractButton::clicked, this,
            [this] { setDisplayOptionsOpen(!m_displayOptions); });
    m_displayButton = displayButton;
    PopupAccessibility::attach(displayButton);
    // Needs m_displayButton, which becomes the popover's parent, so it must come after that
    // assignment.
    makePopover();
    m_display->add(displayButton);
    addButton(m_display, Text::tr("Ansicht einpassen"), "viewfinder", [this] {
        if (m_store) m_store->requestFit();
    });
    addButton(m_display, Text::tr("Werkzeuge"), "slider.horizontal.3", [this] {
        if (m_store) m_store->setSheet(core::SheetKind::Tools);
    });

    // The selection bar.
    m_selectionBar = new FloatingGroup(-1, 5, 4, this);
    m_selectionBar->setAccessibleName(Text::tr("Auswahl"));
    m_selectionCount = new QLabel(m_selectionBar);
    m_selectionCount->setFont(StudioStyle::caption());
    m_selectionCount->setContentsMargins(9, 0, 9, 0);
    m_selectionBar->add(m_selectionCount, Qt::AlignVCenter);
    addButton(m_selectionBar, Text::tr("Duplizieren"), "plus.square.on.square", [this] {
        if (!m_store) return;
        // Duplicating is nothing but copy followed by paste, so a change to either in the editor
        // state changes this button too.
        m_store->copy();
        m_store->paste();
    });
    addButton(m_selectionBar, Text::tr("90 Grad drehen"), "rotate.right", [this] {
        // The bar appears for any selection, but turning asks for a non-empty editableSelection(),
        // so the button can be visible and yet do nothing.
        if (m_store && !m_store->editableSelection().empty()) m_store->rotate(90);
    });
    addButton(m_selectionBar, Text::tr("Gruppieren"), "square.3.layers.3d", [this] {
        if (m_store) m_store->group();
    });
    addButton(m_selectionBar, Text::tr("Löschen"), "trash", [this] {
        if (m_store) m_store->deleteSelection();
    });

    // Keyboard order: top row, floors, card, display group, selection bar, then the plan.
    setTabOrder(button(Text::tr("Wiederherstellen")), m_switcher->segment(0));
    // Links 0 to 1 and 1 to 2. Each call places its second widget behind its first, so the chain
    // is built from front to back; a fourth view mode would need a higher limit here and another
    // index in the next call.
    for (int i = 0; i < 2; ++i)
        setTabOrder(m_switcher->segment(i), m_switcher->segment(i + 1));
    setTabOrder(m_switcher->segment(2), button(Text::tr("Eigenschaften einblenden")));
    setTabOrder(button(Text::tr("Eigenschaften einblenden")), m_floor);
    setTabOrder(m_floor, button(Text::tr("Raster")));

    if (store) {
        // All of these lead to the same full refresh. The list compiles only while the signals
        // share one signature, so one with other parameters needs its own connect().
        for (auto signal :
             {&editor::EditorStore::projectChanged, &editor::EditorStore::selectionChanged,
              &editor::EditorStore::pendingChanged, &editor::EditorStore::viewModeChanged,
              &editor::EditorStore::buildingFloorChanged, &editor::EditorStore::showCatalogChanged,
              &editor::EditorStore::showInspectorChanged, &editor::EditorStore::showGridChanged,
              &editor::EditorStore::showWallsChanged, &editor::EditorStore::snapChanged,
              &editor::EditorStore::historyChanged, &editor::EditorStore::futureChanged})
            connect(store, signal, this, &PlanningArea::refresh);
    }
    // Signals report changes only; the initial state has to be read once by hand.
    refresh();
}

// The group is the button's parent, while m_buttons keeps a plain pointer for button(). That
// lookup takes the first match, so a title must be unique across all groups.
ActionButton* PlanningArea::addButton(FloatingGroup* group, const QString& title, const char* icon,
                                      std::function<void()> action) {
    auto* button = new ActionButton(title, icon, std::move(action), group);
    group->add(button, Qt::AlignVCenter);
    m_buttons.push_back(button);
    return button;
}

// Returns null for an unknown title, and refresh() uses the result unchecked. The titles therefore
// have to be made and looked up in the same language.
ActionButton* PlanningArea::button(const QString& title) const {
    for (ActionButton* button : m_buttons)
        if (button->title() == title) return button;
    return nullptr;
}

QList<QLabel*> PlanningArea::cardLines() const {
    return {m_cardLines[0], m_cardLines[1], m_cardLines[2]};
}

DisplayOptionsPanel* PlanningArea::displayOptions() const {
    return m_popover ? m_popover->findChild<DisplayOptionsPanel*>() : nullptr;
}

// An object waiting to be placed comes first, then the building view, then the active room. The
// result has two or three lines; refreshCard() hides the labels left over.
QStringList PlanningArea::cardText(const editor::EditorStore& store) {
    const core::Project& project = store.project();
    if (store.pending())
        return {Text::tr("OBJEKT PLATZIEREN"),
                QString::fromStdString(editor::shownName(store.pending()->name)),
                Text::tr("Klicken zum Platzieren · Esc abbrechen")};
    if (store.viewMode() == core::ViewMode::Building) {
        const std::vector<core::PlanRoom> rooms = project.roomsOnFloor(store.buildingFloor());
        std::size_t objects = 0;
        for (const core::PlanRoom& room : rooms)
            objects += room.items().size();
        // A chosen floor counts as one, no choice counts all floors. With one floor chosen that
        // has two rooms holding 4 and 7 objects, the numbers shown are 2, 1 and 11.
        const std::size_t floors = store.buildingFloor() ? 1 : project.floorIndices().size();
        return {Text::tr("GEBÄUDEÜBERSICHT"),
                Text::tr("%n Bereiche", nullptr, int(rooms.size())) + QStringLiteral(" · ") +
                    Text::tr("%n Etagen", nullptr, int(floors)) + QStringLiteral(" · ") +
                    Text::tr("%n Objekte", nullptr, int(objects))};
    }
    // Answers a project without rooms before activeRoom() is asked for one.
    if (project.rooms().empty()) return {Text::tr("RAUM"), QString()};
    const core::PlanRoom& room = project.activeRoom();
    // Numbers follow the default locale with one decimal: an area of 84.26 reads 84,3 in German.
    // The three values go into one arg() call, so a percent sign in one cannot be taken for a
    // placeholder.
    return {QString::fromStdString(room.name()).toUpper(),
            Text::tr("%1 m²   ·   %2   ·   %3 m hoch")
                .arg(QLocale().toString(room.area(), 'f', 1),
                     Text::tr("%n Objekte", nullptr, int(room.items().size())),
                     QLocale().toString(room.h(), 'f', 1))};
}

void PlanningArea::refresh() {
    if (!m_store) return;
    const editor::EditorStore& store = *m_store;
    button(Text::tr("Baukasten einblenden"))->setActive(store.showCatalog());
    button(Text::tr("Eigenschaften einblenden"))->setActive(store.showInspector());
    button(Text::tr("Rückgängig"))->setEnabled(!store.history().empty());
    button(Text::tr("Wiederherstellen"))->setEnabled(!store.future().empty());
    button(Text::tr("Raster"))->setActive(store.showGrid());
    button(Text::tr("Wände"))->setActive(store.showWalls());
    button(Text::tr("Andocken"))->setActive(store.snap());
    m_switcher->setCurrent(static_cast<int>(store.viewMode()));
    m_selectionCount->setText(Text::tr("%n ausgewählt", nullptr, int(store.selection().size())));
    m_selectionBar->setVisible(!store.selection().empty());
    refreshCard();
    refreshFloors();
    // Has to come last: new texts and visibility change the size hints from which the positions
    // are worked out.
    layoutOverlays();
}

void PlanningArea::refreshCard() {
    const QStringList lines = cardText(*m_store);
    for (int i = 0; i < 3; ++i) {
        // For a project without rooms the lines are "RAUM" and an empty string: the first two
        // labels stay visible, the second without text, and the third is hidden.
        const QString line = i < lines.size() ? lines[i] : QString();
        if (m_cardLines[i]->text() != line) m_cardLines[i]->setText(line);
        m_cardLines[i]->setVisible(i < lines.size());
    }
}

void PlanningArea::refreshFloors() {
    const editor::EditorStore& store = *m_store;
    const std::vector<int> floors = store.project().floorIndices();
    // With fewer than two floors there is nothing to choose. While hidden, the popup keeps its old
    // choices; they are rebuilt on the refresh that shows it again.
    const bool shown = store.viewMode() == core::ViewMode::Building && floors.size() >= 2;
    m_floorGroup->setVisible(shown);
    if (!shown) return;
    // The choices live on in the popup, so they hold a guarded pointer that turns null if the
    // editor state goes first.
    QPointer<editor::EditorStore> weak = m_store;
    std::vector<PopupChoice> choices{{Text::tr("Alle Etagen"), [weak] {
                                          if (weak) weak->setBuildingFloor(std::nullopt);
                                      }}};
    // Sorts the floors and drops duplicates: 2, 0, 1 is listed as 0, 1, 2.
    const std::set<int> ascending(floors.begin(), floors.end());
    for (int floor : ascending) {
        // The number is only a fallback; the first room found on the floor supplies the name.
        QString name = Text::tr("Etage %1").arg(floor);
        for (const core::PlanRoom& room : store.project().rooms())
            if (room.floorIndex() == floor) {
                name = QString::fromStdString(room.floorName());
                break;
            }
        choices.push_back({name, [weak, floor] {
                               if (weak) weak->setBuildingFloor(floor);
                           }});
    }
    m_floor->setContent(QString::fromStdString(store.floorTitle()), std::string("square.3.layers.3d"),
                        std::move(choices));
}

void PlanningArea::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutOverlays();
}

// Places everything by hand, as no layout manages the groups. Runs after each resize and each
// refresh, and gives hidden groups a position too.
void PlanningArea::layoutOverlays() {
    m_viewport->setGeometry(rect());
    const int w = width();
    const int h = height();
    auto size = [](QWidget* widget) { return widget->sizeHint().expandedTo(widget->minimumSizeHint()); };

    const QSize history = size(m_history), switcher = size(m_switcherGroup),
                inspector = size(m_inspectorGroup);
    const int rowHeight = std::max({history.height(), switcher.height(), inspector.height()});
    // Centres a group in the top row: with heights 40, 42 and 36 the row is 42 high, and the last
    // group starts at 16 + 3 = 19.
    auto centred = [&](int height) { return margin + (rowHeight - height) / 2; };
    m_history->setGeometry(QRect(QPoint(margin, centred(history.height())), history));
    const int inspectorX = w - margin - inspector.width();
    m_inspectorGroup->setGeometry(QRect(QPoint(inspectorX, centred(inspector.height())), inspector));
    const int freeLeft = margin + history.width();
    // Centres the switcher in the space between the history and inspector groups, not in the
    // window. With w = 1000 and widths 120, 230 and 40 the space runs from 136 to 944, and the
    // switcher starts at 136 + 289 = 425. The lower limit of 0 keeps it from sliding over the
    // history group in a narrow window.
    const int switcherX = freeLeft + std::max(0, (inspectorX - freeLeft - switcher.width()) / 2);
    m_switcherGroup->setGeometry(QRect(QPoint(switcherX, centred(switcher.height())), switcher));

    const QSize floor = size(m_floorGroup);
    m_floorGroup->setGeometry(QRect(QPoint((w - floor.width()) / 2, margin + rowHeight + margin), floor));

    const QSize card = size(m_card), display = size(m_display);
    m_card->setGeometry(QRect(QPoint(margin, h - margin - card.height()), card));
    m_display->setGeometry(
        QRect(QPoint(w - margin - display.width(), h - margin - display.height()), display));

    const QSize bar = size(m_selectionBar);
    // Its lower edge stays 90 above the bottom, clear of a card or display group up to 74 high,
    // since those end 16 above it.
    m_selectionBar->setGeometry(QRect(QPoint((w - bar.width()) / 2, h - 90 - bar.height()), bar));
}

void PlanningArea::makePopover() {
    // Makes repeated calls harmless: the constructor builds the popover, and
    // setDisplayOptionsOpen() asks again before each showing.
    if (m_popover) return;
    auto* panel = new DisplayOptionsPanel(m_store);
    // The button owns it: assistive technology finds the popover under the button that opens it,
    // closed as well as open.
    auto* popover = new Popover(panel, m_displayButton);
    PopupAccessibility::attach(m_displayButton, popover);
    popover->onHide = [this] { m_displayOptions = false; };
    m_popover = popover;
    // The popover is a window of its own, and Qt does not pass a parent's palette down to windows
    // by default, so the last scheme is applied here.
    StudioStyle::applyScheme(m_popover, m_scheme);
}

void PlanningArea::setDisplayOptionsOpen(bool open) {
    // When closing, hide() also brings onHide, which sets the flag to false once more.
    m_displayOptions = open;
    if (!open) {
        if (m_popover) m_popover->hide();
        return;
    }
    makePopover();
    // Gives the popover its final size, and with it the mask, before it is shown.
    m_popover->adjustSize();
    const QSize size = m_popover->sizeHint();
    const QPoint anchor = m_displayButton->mapToGlobal(QPoint(m_displayButton->width() / 2, 0));
    // Centred over the button with a gap of 2: for an anchor at (600, 800) and a size of 300 x 209
    // the corner is (450, 589).
    QPoint topLeft(anchor.x() - size.width() / 2, anchor.y() - size.height() - 2);
    if (QScreen* screen = m_displayButton->screen()) {
        const QRect available = screen->availableGeometry();
        // std::clamp needs its lower limit not to exceed the upper one; the inner max guarantees
        // that even when the popover is wider than the screen, and it then starts at the left
        // edge.
        topLeft.setX(std::clamp(topLeft.x(), available.left(),
                                std::max(available.left(), available.right() - size.width())));
        topLeft.setY(std::max(topLeft.y(), available.top()));
    }
    m_popover->move(topLeft);
    m_popover->show();
}

void PlanningArea::applyScheme(const QPalette& palette) {
    // Kept as well as applied, so that a popover made later gets the same scheme.
    m_scheme = palette;
    if (m_popover) StudioStyle::applyScheme(m_popover, palette);
}

} // namespace kovela::ui

#include "planning_area.moc"
