#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

class QVBoxLayout;
class QLabel;
class QPushButton;

namespace kovela::editor {
class EditorStore;
}

namespace kovela::ui {

// The inspector's list "Hallenpläne" of the active room: per underlay its placement, scale,
// opacity, visibility, lock, DXF layers, and the calibration and removal; below, import and
// "Raum aus Hallenplan". Every change is one undo step of the store.
class UnderlayList : public QWidget {
    Q_OBJECT

public:
    explicit UnderlayList(editor::EditorStore* store, QWidget* parent = nullptr);

    // Shows the store's active room; rebuilds the rows only when underlays or layers come or go,
    // so a slider being dragged survives the refreshes its own changes cause.
    void refresh();

private:
    void rebuild(const std::string& shape);

    QPointer<editor::EditorStore> m_store;
    QVBoxLayout* m_rows = nullptr;
    QPushButton* m_fromPlan = nullptr;
    std::string m_shape;
    // Refreshes the values of the built rows.
    std::vector<std::function<void()>> m_updates;
};

} // namespace kovela::ui
