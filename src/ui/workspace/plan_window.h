#pragma once

#include "editor/window_interface.h"

#include <QMainWindow>
#include <QPointer>

#include <memory>

namespace kovela::editor {
class EditorStore;
}

namespace kovela::ui {

class AppDelegate;
class MenuBar;
class WorkspaceView;

// A project window: the workspace of one editor state, its menu bar, and everything the editor
// needs from a window (dialogs, the edited marker, the clipboard, the 3-D view's picture).
class PlanWindow : public QMainWindow, public editor::WindowInterface {
    Q_OBJECT

public:
    // Takes the editor state; the window and the state end together.
    PlanWindow(std::unique_ptr<editor::EditorStore> store, AppDelegate* app, QWidget* parent = nullptr);
    ~PlanWindow() override;

    editor::EditorStore* store() const { return m_store.get(); }
    WorkspaceView* workspace() const { return m_workspace; }
    MenuBar* menus() const { return m_menus; }

    // The window's title from the project's title.
    void updateTitle();
    // Builds the workspace and the menu bar anew around the same editor state, in the language
    // installed now; the project, its history, the selection, the camera and the open sheet
    // stay as they are.
    void rebuildViews();
    // Maximises, or restores a maximised window.
    void zoom();
    // Whether a double click at this window point zooms: within the top 28 points of the header,
    // more than 120 points from the left edge, not in full screen.
    bool zoomsAt(QPoint windowPoint) const;

    // WindowInterface
    void setDocumentEdited(bool edited) override;
    void openNewWindow(const core::Project& project) override;
    std::optional<std::string> clipboardData(std::string_view format) override;
    void setClipboardData(std::string_view format, const std::string& bytes) override;
    std::optional<std::filesystem::path> chooseSaveLocation(const std::string& proposedName,
                                                            const std::string& fileType) override;
    std::vector<std::filesystem::path> chooseFilesToOpen(const std::string& message, bool multiple) override;
    std::optional<std::filesystem::path> chooseUnderlayFile() override;
    std::optional<int> choosePdfPage(int pageCount) override;
    std::optional<std::filesystem::path> chooseModelFile() override;
    std::optional<editor::OwnModelChoice> confirmOwnModel(const editor::ImportedModel& imported) override;
    std::optional<double> askCalibrationLength(double measured) override;
    void setRepresentedFile(const std::filesystem::path& file) override;
    void noteRecentDocument(const std::filesystem::path& file) override;
    void projectOpened(const std::string& projectID, const std::filesystem::path& file) override;
    std::optional<std::string> viewportPNG(bool highResolution) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void buildViews();

    std::unique_ptr<editor::EditorStore> m_store;
    QPointer<AppDelegate> m_app;
    WorkspaceView* m_workspace = nullptr;
    MenuBar* m_menus = nullptr;
    // The widget that last took the keyboard focus, and why: a list clicked with the mouse leaves
    // the plan's keys to the plan, one reached with Tab keeps its arrows.
    QPointer<QWidget> m_focused;
    Qt::FocusReason m_focusReason = Qt::OtherFocusReason;
};

} // namespace kovela::ui
