#pragma once

#include <QAbstractListModel>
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

namespace kovela {

class ColorWell;
class EditorStore;
class NativePopup;
class NumberRow;
class ObjectIcon;
class PlanObject;
class SymbolView;
class ToggleSwitch;

// The objects of the active room that match the inspector's search, read live from the editor.
class RoomObjectModel : public QAbstractListModel {
    Q_OBJECT

public:
    enum Role { TypeRole = Qt::UserRole + 1, LockedRole, SelectedRole, IdRole };

    explicit RoomObjectModel(EditorStore* store, QObject* parent = nullptr);

    void setSearch(QString search);
    const QString& search() const { return m_search; }
    // The room or its objects changed.
    void refresh();
    // Repaints the rows in sight whose name, type, lock or selection changed.
    void refreshLook();
    // The first and last row the list shows.
    void setVisibleRows(std::function<std::pair<int, int>()> visibleRows) {
        m_visibleRows = std::move(visibleRows);
    }

    // Whether an object's name (or type), a space and its notes contain the search text.
    static bool matches(const PlanObject& object, const QString& search);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    const PlanObject* object(int row) const;

    QPointer<EditorStore> m_store;
    QString m_search;
    std::string m_roomID;
    std::vector<std::size_t> m_rows; // positions in the room's items
    struct RowLook {
        std::string id, name, type;
        bool locked = false;
        bool selected = false;
        friend bool operator==(const RowLook&, const RowLook&) = default;
    };
    std::function<std::pair<int, int>()> m_visibleRows;
    int m_lookFirst = -1;
    std::vector<RowLook> m_look; // what the rows in sight showed when last painted
};

// The right-hand panel: the inspected object's properties, or the active room's, above the list
// of the room's objects. Every edit goes through the editor, one undo step each.
class InspectorPanel : public QScrollArea {
    Q_OBJECT

public:
    explicit InspectorPanel(EditorStore* store, QWidget* parent = nullptr);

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
    QPushButton* groupButton() const { return m_group; }
    NativePopup* roomPopup() const { return m_roomMenu; }
    NativePopup* shapePopup() const { return m_shapeMenu; }
    QLabel* supportLine() const { return m_supportText; }
    // A number row by its label, among those of the panel that are shown or hidden.
    NumberRow* row(const QString& label, bool room = false) const;

public slots:
    void refresh();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void build();
    void sync();
    void scheduleRefresh();
    void refreshObject(const PlanObject& object);
    void refreshRoom();
    NumberRow* objectRow(const QString& label, const QString& unit, std::function<void(double)> action);
    void setObjectValue(const std::string& key, double value);
    // Applies a colour well's colour live while its dialog is open, as one undo step.
    void bindColor(ColorWell* well, std::function<void(const std::string&)> apply);

    QPointer<EditorStore> m_store;
    bool m_refreshQueued = false;
    bool m_synced = false;

    QLabel* m_title = nullptr;
    QLabel* m_count = nullptr;

    QWidget* m_objectSection = nullptr;
    ObjectIcon* m_icon = nullptr;
    QLabel* m_objectName = nullptr;
    QLabel* m_objectType = nullptr;
    QLineEdit* m_name = nullptr;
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
    QPlainTextEdit* m_notes = nullptr;
    QWidget* m_supportRow = nullptr;
    QLabel* m_supportText = nullptr;
    QPushButton* m_group = nullptr;

    QWidget* m_roomSection = nullptr;
    NativePopup* m_roomMenu = nullptr;
    QLabel* m_floorLine = nullptr;
    std::vector<NumberRow*> m_roomRows;
    NativePopup* m_shapeMenu = nullptr;
    ColorWell* m_floorColor = nullptr;

    QLineEdit* m_search = nullptr;
    QListView* m_list = nullptr;
    RoomObjectModel* m_model = nullptr;
};

} // namespace kovela
