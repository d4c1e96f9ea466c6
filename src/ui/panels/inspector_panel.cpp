/*
 * Shows and edits either the inspected object or, when there is none, the active room, with the
 * list of the room's objects below. Changes in the store queue one refresh(), which picks the
 * section through inspectedIndex() and fills it from the project. The name and notes fields are
 * the exception: only sync() writes them, on a change of focus or on first show, so that an
 * ordinary refresh does not overwrite text being typed. The widgets come from build(), which must
 * run before sync() or refresh(), and the number rows are filled by index in the order it created
 * them.
 */
#include "ui/panels/inspector_panel.h"

#include "core/fixture_lighting.h"
#include "core/supports.h"
#include "editor/editor_store.h"
#include "scene/color.h"
#include "ui/controls/color_well.h"
#include "ui/controls/native_popup.h"
#include "ui/controls/number_row.h"
#include "ui/controls/studio_style.h"
#include "ui/controls/toggle_switch.h"
#include "ui/icons/object_icon.h"
#include "ui/panels/underlay_list.h"

#include <QCoreApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTextBlock>

#include <algorithm>

namespace kovela::ui {

namespace {
// The context of this file's texts in the translation.
struct Text {
    // This context must equal the one named in the QT_TRANSLATE_NOOP calls of this file, or the
    // marked texts would not be found at run time.
    Q_DECLARE_TR_FUNCTIONS(InspectorPanel)
};
} // namespace

namespace {

// Lists the types that have no beam angle, so a type not named here, including an unknown one,
// gets the row.
bool hasBeamAngle(std::string_view type) {
    static const std::vector<std::string_view> without{"floorlamp",  "arclamp",      "stringwarm",
                                                       "stringcold", "stringedison", "ledstrip"};
    return std::find(without.begin(), without.end(), type) == without.end();
}

// Any value other than the three known names counts as a free contour. The macro only marks the
// literals for translation; the lookup happens in the last line.
std::string shapeTitle(std::string_view shape) {
    const char* title = shape == "rectangle" ? QT_TRANSLATE_NOOP("InspectorPanel", "Rechteck")
                        : shape == "l"       ? QT_TRANSLATE_NOOP("InspectorPanel", "L-Form")
                        : shape == "u"       ? QT_TRANSLATE_NOOP("InspectorPanel", "U-Form")
                                             : QT_TRANSLATE_NOOP("InspectorPanel", "Freie Kontur");
    return Text::tr(title).toStdString();
}

} // namespace

InspectorPanel::InspectorPanel(editor::EditorStore* store, QWidget* parent)
    : QScrollArea(parent), m_store(store) {
    setAccessibleName(Text::tr("Eigenschaften"));
    // The content follows the width of the viewport, which is needed because there is no
    // horizontal scroll bar to reach anything beyond it.
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Needs m_store already set, as the underlay list and the object model receive it while they
    // are built.
    build();
    if (store) {
        for (auto signal : {&editor::EditorStore::projectChanged, &editor::EditorStore::selectionChanged})
            connect(store, signal, this, &InspectorPanel::scheduleRefresh);
        // A new focus means another object's name and notes, so these are replaced at once, while
        // the remaining widgets wait for the queued refresh.
        connect(store, &editor::EditorStore::focusedObjectIDChanged, this, [this] {
            sync();
            scheduleRefresh();
        });
    }
    refresh();
}

void InspectorPanel::showEvent(QShowEvent* event) {
    // Fills the two text fields on the first show unless a change of focus has already done so.
    // Later shows leave their text alone.
    if (!m_synced) sync();
    QScrollArea::showEvent(event);
}

void InspectorPanel::setObjectValue(const std::string& key, double value) {
    if (m_store) m_store->setObject(key, core::JSONValue(value));
}

// Return or Enter in the notes saves them; with Shift or Alt held, the key goes on to the editor
// instead.
bool InspectorPanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_notes && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool newline = key->modifiers() & (Qt::ShiftModifier | Qt::AltModifier);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && !newline) {
            m_notes->document()->setModified(false);
            if (m_store) m_store->setObject("notes", core::JSONValue(m_notes->toPlainText().toStdString()));
            // Reporting the event as handled keeps the editor from also inserting a line break.
            return true;
        }
    }
    return QScrollArea::eventFilter(watched, event);
}

// A focused object takes precedence over the selection. The result is a position in the active
// room's items, valid only until these change.
std::optional<std::size_t> InspectorPanel::inspectedIndex() const {
    if (!m_store || m_store->project().rooms().empty()) return std::nullopt;
    const editor::EditorStore& store = *m_store;
    // The room's identifier index answers in constant time, also in a room of 20,000 objects.
    const core::ItemIndex& index = *store.activeRoomIndex().index;
    if (store.focusedObjectID()) {
        const long position = index.find(*store.focusedObjectID());
        // A focused object that is not in this room gives no result; the selection is not tried
        // instead.
        return position >= 0 ? std::optional<std::size_t>(std::size_t(position)) : std::nullopt;
    }
    // The first selected object in room order.
    std::optional<std::size_t> first;
    // The selection need not follow room order, so the lowest position wins: with 7, 3 and 5 the
    // result is 3. Identifiers not found in this room are passed over.
    for (const std::string& id : store.selection()) {
        const long position = index.find(id);
        if (position >= 0 && (!first || std::size_t(position) < *first)) first = std::size_t(position);
    }
    return first;
}

// Some labels, such as "Breite", occur in both sections, so the caller has to say which list to
// search. The result is null if no label matches, and labels are compared in translated form.
NumberRow* InspectorPanel::row(const QString& label, bool room) const {
    for (NumberRow* candidate : room ? m_roomRows : m_objectRows)
        if (candidate->label() == label) return candidate;
    return nullptr;
}

void InspectorPanel::sync() {
    m_synced = true;
    std::optional<std::size_t> index = inspectedIndex();
    // This also covers a missing store and a project without rooms, which makes the unchecked
    // access to m_store below valid.
    if (!index) {
        m_name->clear();
        m_notes->clear();
        return;
    }
    const core::PlanObject& object = m_store->project().activeRoom().items()[*index];
    m_name->setText(QString::fromStdString(object.name()));
    m_notes->setPlainText(QString::fromStdString(object.notes()));
}

// Several signals in a row lead to a single refresh: the first one queues the call, the others
// find the flag set. The call runs once control is back in the event loop.
void InspectorPanel::scheduleRefresh() {
    if (m_refreshQueued) return;
    m_refreshQueued = true;
    QMetaObject::invokeMethod(this, &InspectorPanel::refresh, Qt::QueuedConnection);
}

void InspectorPanel::refresh() {
    // Cleared before any early return, otherwise no further refresh could ever be queued.
    m_refreshQueued = false;
    if (!m_store) return;
    const editor::EditorStore& store = *m_store;
    const std::size_t selected = store.selection().size();
    m_title->setText(selected ? Text::tr("EIGENSCHAFTEN") : Text::tr("RAUM & PROJEKT"));
    m_count->setText(selected >= 2 ? Text::tr("%n Objekte", nullptr, int(selected)) : QString());
    m_count->setVisible(selected >= 2);

    std::optional<std::size_t> index = inspectedIndex();
    // At most one of the two sections is visible; a project without rooms shows neither.
    m_objectSection->setVisible(bool(index));
    m_roomSection->setVisible(!index && !store.project().rooms().empty());
    if (index)
        refreshObject(store.project().activeRoom().items()[*index]);
    else
        refreshRoom();
    m_model->refresh();
}

void InspectorPanel::refreshObject(const core::PlanObject& object) {
    const editor::EditorStore& store = *m_store;
    const std::string type = object.type();
    m_icon->setType(type);
    m_objectName->setText(QString::fromStdString(object.name()));
    m_objectType->setText(QString::fromStdString(type));

    const core::JSONObject& raw = object.raw();
    // The order must match the rows from buildObjectGeometry: width, depth, height, X, Z, lower
    // edge, rotation. These are the first seven entries of m_objectRows; the rows after them are
    // set by name below.
    const double values[] = {object.w(), object.d(), object.h(),       object.x(),
                             object.z(), object.y(), object.rotation()};
    for (std::size_t i = 0; i < std::size(values); ++i)
        m_objectRows[i]->setValue(values[i]);

    m_pole->setVisible((type == "speaker" || type == "fullrange") && object.supportID());
    m_pole->setValue(raw.num("poleHeight", 1));

    const bool light = object.isLight();
    m_lightSection->setVisible(light);
    if (light) {
        const bool movingHead = core::FixtureLighting::movingHeads().contains(type);
        m_lightColor->setColorText(core::FixtureLighting::color(object));
        // Stored as a fraction and shown as a percentage: 0.75 appears as 75. The row's action
        // divides by 100 again.
        m_level->setValue(raw.num("lightLevel", 1) * 100);
        m_beam->setVisible(hasBeamAngle(type));
        m_beam->setValue(core::FixtureLighting::angle(object));
        m_pan->setVisible(movingHead);
        m_pan->setValue(raw.num("headPan", 0));
        m_tilt->setVisible(movingHead);
        m_tilt->setValue(raw.num("headTilt", 0));
        // Moving heads use the pan and tilt rows instead, so this one never shows together with
        // them.
        m_spotTilt->setVisible(type == "standspot" && !movingHead);
        m_spotTilt->setValue(raw.num("spotTilt", 25));
    }

    m_color->setColorText(raw.text("color", "#8ca59b"));
    m_fixed->setOn(object.fixed());
    m_locked->setOn(object.locked());
    m_standing->setVisible(raw.textView("type", "") == "floorzone");
    m_standing->setOn(raw.flag("standing", false));

    std::optional<std::string> support = object.supportID();
    m_supportRow->setVisible(bool(support));
    if (support) {
        // Stays in place when the supporting object is not found in the active room.
        QString text = Text::tr("Träger fehlt");
        long position = store.activeRoomIndex().index->find(*support);
        if (position >= 0)
            text = QString::fromStdString(store.project().activeRoom().items()[std::size_t(position)].name());
        m_supportText->setText(text);
    }
    m_group->setEnabled(store.selection().size() >= 2);
}

void InspectorPanel::refreshRoom() {
    const editor::EditorStore& store = *m_store;
    if (store.project().rooms().empty()) return;
    const core::PlanRoom& room = store.project().activeRoom();

    // The menu actions run later, so they hold a weak pointer to the store and copies of the
    // identifiers rather than references into the project.
    QPointer<editor::EditorStore> weak = m_store;
    std::vector<PopupChoice> rooms;
    for (const core::PlanRoom& each : store.project().rooms()) {
        std::string id = each.id();
        rooms.push_back({QString::fromStdString(each.name()), [weak, id] {
                             if (weak) weak->setRoom(id);
                         }});
    }
    m_roomMenu->setContent(QString::fromStdString(room.name()), std::string("square.split.2x2"),
                           std::move(rooms));
    m_floorLine->setText(QString::fromStdString(room.floorName()));
    // The indexes follow the order in which buildRoomSection adds its rows: width, depth, height.
    m_roomRows[0]->setValue(room.w());
    m_roomRows[1]->setValue(room.d());
    m_roomRows[2]->setValue(room.h());

    std::vector<PopupChoice> shapes;
    for (auto [title, value] : {std::pair{QT_TRANSLATE_NOOP("InspectorPanel", "Rechteck"), "rectangle"},
                                std::pair{QT_TRANSLATE_NOOP("InspectorPanel", "L-Form"), "l"},
                                std::pair{QT_TRANSLATE_NOOP("InspectorPanel", "U-Form"), "u"}}) {
        std::string shape = value;
        shapes.push_back({Text::tr(title), [weak, shape] {
                              if (weak) weak->setRoomValue("shape", core::JSONValue(shape));
                          }});
    }
    // The current title can be the free contour, although the menu offers only the three fixed
    // shapes.
    m_shapeMenu->setContent(QString::fromStdString(shapeTitle(room.data().text("shape", "rectangle"))),
                            std::nullopt, std::move(shapes));
    m_floorColor->setColorText(room.floorColor());
    m_underlays->refresh();
}

} // namespace kovela::ui
