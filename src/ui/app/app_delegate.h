#pragma once

#include "core/project.h"
#include "editor/editor_store.h"
#include "editor/language.h"

#include <QIcon>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

class QWidget;

namespace kovela::ui {

class PlanWindow;

// The application: starts the program, keeps the open project windows with their editor states,
// and decides when a window may close and the program may end.
class AppDelegate : public QObject {
    Q_OBJECT

public:
    // `environment` is handed to every editor state; its arguments are the process arguments.
    explicit AppDelegate(editor::EditorStore::Environment environment = {}, QObject* parent = nullptr);
    ~AppDelegate() override;

    // Opens the first window as the command line asks. The program path comes first.
    void start(const QStringList& arguments);

    // A new project window on the project, shown and made key; its draft is written at once.
    editor::EditorStore* newWindow(core::Project project);
    // The start project: the "kaffeebar" template, else an empty "Neuer Eventaufbau".
    static core::Project example();
    // The program's icon drawn from the resource "AppIcon.svg"; empty (the platform's default)
    // when it is missing or unreadable.
    static QIcon applicationIcon();

    // The interface self-check on the active editor, into the self-check output folder. True
    // when its report is written with as many objects reopened as saved; false without an editor.
    bool smoke();

    // The editor state of the key window; else the last one; none without windows.
    editor::EditorStore* active() const;
    // The open windows and their editor states, in opening order.
    std::vector<PlanWindow*> windows() const;
    std::vector<editor::EditorStore*> stores() const;
    PlanWindow* windowOf(const editor::EditorStore* store) const;
    // The key window among the project windows.
    PlanWindow* keyWindow() const;

    // Restores the newest readable draft; false when there is none.
    bool restoreNewestDraft();
    // The drafts of a folder, newest first: files ending exactly in ".json".
    static std::vector<std::filesystem::path> draftsNewestFirst(const std::filesystem::path& folder);

    // Opens project files as the system hands them over, one window each.
    void openFiles(const std::vector<std::filesystem::path>& paths);
    // The window of the last editor state showing project `projectID` stands for `file`.
    void projectOpened(const std::string& projectID, const std::filesystem::path& file);

    // Whether a window may close: writes its draft and asks about unsaved changes of its file.
    bool windowShouldClose(PlanWindow* window);
    // A window has closed: it leaves the registry.
    void windowWillClose(PlanWindow* window);
    // Asks every window as closing does, then closes them all; false when the user cancelled.
    bool quit();
    bool quitting() const { return m_quitting; }

    // Closes every window without asking and waits until every draft is on disk.
    void shutdown();

    // Brings every menu bar in step with the frontmost editor state.
    void refreshMenus();
    // Makes `language` the interface's and builds every window's views anew in it; projects,
    // histories, selections and cameras stay as they are.
    void applyLanguage(editor::Language language);

    const editor::EditorStore::Environment& environment() const { return m_environment; }

signals:
    // A window opened or closed.
    void windowsChanged();

private:
    // Opens the window of the self-check the arguments ask for and starts it after its delay.
    void startSelfCheck(const QStringList& arguments);
    // Steps 2 and 3 of closing: the draft, then the question for a dirty project with a file.
    bool mayClose(PlanWindow* window);
    void scheduleMenuRefresh();

    editor::EditorStore::Environment m_environment;
    std::vector<QPointer<PlanWindow>> m_windows;
    std::vector<QPointer<PlanWindow>> m_closed; // closed, deleted when the event loop gets to it
    bool m_quitting = false;
    bool m_menuRefreshQueued = false;
};

} // namespace kovela::ui
