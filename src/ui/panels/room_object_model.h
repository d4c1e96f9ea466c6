#pragma once

#include <QAbstractListModel>
#include <QListView>
#include <QPointer>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace kovela::editor {
class EditorStore;
}
namespace kovela::core {
class PlanObject;
}

namespace kovela::ui {

// The objects of the active room that match the inspector's search, read live from the editor.
class RoomObjectModel : public QAbstractListModel {
    Q_OBJECT

public:
    enum Role { TypeRole = Qt::UserRole + 1, LockedRole, SelectedRole, IdRole };

    explicit RoomObjectModel(editor::EditorStore* store, QObject* parent = nullptr);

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
    static bool matches(const core::PlanObject& object, const QString& search);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    const core::PlanObject* object(int row) const;

    QPointer<editor::EditorStore> m_store;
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

// The list of the room's objects: each row its type symbol, name and lock, the list as high as
// all its rows (the panel around it scrolls).
QListView* roomObjectList(RoomObjectModel* model, QWidget* parent);

} // namespace kovela::ui
