#pragma once

#include <QPointer>
#include <QWidget>

#include <filesystem>
#include <vector>

class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace kovela::editor {
class EditorStore;
}

namespace kovela::ui {

// The named versions of the project: saves the plan under a name and restores a saved one.
class VersionsPanel : public QWidget {
    Q_OBJECT

public:
    explicit VersionsPanel(editor::EditorStore& store, QWidget* parent = nullptr);

    QLineEdit* nameField() const { return m_name; }
    QPushButton* saveButton() const { return m_save; }
    // The listed versions and their "Wiederherstellen" buttons, newest first.
    const std::vector<std::filesystem::path>& listed() const { return m_listed; }
    const std::vector<QPushButton*>& restoreButtons() const { return m_restoreButtons; }

    // Reads the folder again.
    void refresh();

private:
    QPointer<editor::EditorStore> m_store;
    QLineEdit* m_name;
    QPushButton* m_save;
    QVBoxLayout* m_list;
    std::vector<std::filesystem::path> m_listed;
    std::vector<QPushButton*> m_restoreButtons;
};

} // namespace kovela::ui
