/*
 * Declares a scrollable panel that mirrors the editor store in one of two sections, with a
 * searchable object list below. build creates the widgets once, and from then on the member
 * pointers refer to children that Qt deletes with the panel. refresh rewrites what they show,
 * except for the name and notes fields, which may hold text in progress and are loaded by sync.
 * The accessors hand out these pointers without giving up ownership.
 */
#pragma once

#include "ui/panels/room_object_model.h"

#include <QListView>
#include <QPointer>
#include <QScrollArea>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;

namespace kovela::editor {
class EditorStore;
}
namespace kovela::core {
class PlanObject;
}

namespace kovela::ui {

class ColorWell;
class NativePopup;
class NumberRow;
class ObjectIcon;
class SymbolView;
class ToggleSwitch;
class UnderlayList;

// The right-hand panel: the inspected object's properties, or the active room's, above the list
// of the room's objects. Every edit goes through the editor, one undo step each.
class InspectorPanel : public QScrollArea {
    Q_OBJECT

public:
    explicit InspectorPanel(editor::EditorStore* store, QWidget* parent = nullptr);

    // The inspected object's position in the active room: the focused object, else any selected.
    std::optional<std::size_t> inspectedIndex() const;

    QLabel* titleLabel() const { return m_title; }
    QLabel* countLabel() const { return m_count; }
    QWidget* objectSection() const { return m_objectSection; }
    QWidget* roomSection() const { return m_roomSection; }
    QWidget* lightSection() const { return m_lightSection; }
    QLineEdit* nameField() const { return m_name; }
    QPlainTextEdit* notesField() const { return m_notes; }
    ColorWell* colorWell() const { return m_color; }
    QLineEdit* searchField() const { return m_search; }
    QListView* objectList() const { return m_list; }
    RoomObjectModel* objectModel() const { return m_model; }
    ToggleSwitch* fixedSwitch() const { return m_fixed; }
    ToggleSwitch* lockedSwitch() const { return m_locked; }
    ToggleSwitch* standingSwitch() const { return m_standing; }
    QPushButton* groupButton() const { return m_group; }
    NativePopup* roomPopup() const { return m_roomMenu; }
    NativePopup* shapePopup() const { return m_shapeMenu; }
    QLabel* supportLine() const { return m_supportText; }
    UnderlayList* underlayList() const { return m_underlays; }
    // A number row by its label, among those of the panel that are shown or hidden.
    NumberRow* row(const QString& label, bool room = false) const;

public slots:
    // Runs at once; store signals go through scheduleRefresh instead, so that several of them
    // share one run.
    void refresh();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // Builds the widgets once, section by section (inspector_sections.cpp).
    void build();
    void buildHeader(QWidget* content, QVBoxLayout* layout);
    QWidget* buildObjectSection(QWidget* content);
    void buildObjectIdentity(QVBoxLayout* section);
    void buildObjectGeometry(QVBoxLayout* section);
    QWidget* buildLightSection(QWidget* parent);
    void buildObjectLook(QVBoxLayout* section);
    void buildObjectActions(QVBoxLayout* section);
    QWidget* buildRoomSection(QWidget* content);
    void buildObjectList(QWidget* content, QVBoxLayout* layout);
    void sync();
    void scheduleRefresh();
    void refreshObject(const core::PlanObject& object);
    void refreshRoom();
    // Creates a number row and appends it to m_objectRows, so the order of the calls sets each
    // row's index.
    NumberRow* objectRow(const QString& label, const QString& unit, std::function<void(double)> action);
    void setObjectValue(const std::string& key, double value);
    // Applies a colour well's colour live while its dialog is open, as one undo step.
    void bindColor(ColorWell* well, std::function<void(const std::string&)> apply);

    // Becomes null when the store is destroyed, hence the checks in the callbacks.
    QPointer<editor::EditorStore> m_store;
    // True from the moment a refresh is posted until it starts.
    bool m_refreshQueued = false;
    // Set by the first sync; until then showEvent has to load the name and notes.
    bool m_synced = false;

    QLabel* m_title = nullptr;
    QLabel* m_count = nullptr;

    QWidget* m_objectSection = nullptr;
    ObjectIcon* m_icon = nullptr;
    QLabel* m_objectName = nullptr;
    QLabel* m_objectType = nullptr;
    QLineEdit* m_name = nullptr;
    // Holds the seven geometry rows first, then the pole row and the light rows. refreshObject
    // fills the first seven by index; the later ones are reached through pointers of their own.
    std::vector<NumberRow*> m_objectRows;
    NumberRow* m_pole = nullptr;
    QWidget* m_lightSection = nullptr;
    ColorWell* m_lightColor = nullptr;
    NumberRow* m_level = nullptr;
    NumberRow* m_beam = nullptr;
    NumberRow* m_pan = nullptr;
    NumberRow* m_tilt = nullptr;
    NumberRow* m_spotTilt = nullptr;
    ColorWell* m_color = nullptr;
    ToggleSwitch* m_fixed = nullptr;
    ToggleSwitch* m_locked = nullptr;
    ToggleSwitch* m_standing = nullptr;
    QPlainTextEdit* m_notes = nullptr;
    // Hidden as a whole, icon and text, for an object without a support.
    QWidget* m_supportRow = nullptr;
    QLabel* m_supportText = nullptr;
    QPushButton* m_group = nullptr;

    QWidget* m_roomSection = nullptr;
    NativePopup* m_roomMenu = nullptr;
    QLabel* m_floorLine = nullptr;
    // Width, depth and height in that order, as refreshRoom sets them by index.
    std::vector<NumberRow*> m_roomRows;
    NativePopup* m_shapeMenu = nullptr;
    ColorWell* m_floorColor = nullptr;
    UnderlayList* m_underlays = nullptr;

    QLineEdit* m_search = nullptr;
    QListView* m_list = nullptr;
    // Has the panel as its parent; the list view merely refers to it.
    RoomObjectModel* m_model = nullptr;
};

} // namespace kovela::ui
