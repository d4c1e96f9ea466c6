#pragma once

#include <QObject>

#include <optional>
#include <vector>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

namespace kovela::ui {

class AppDelegate;

// Every command of the menu bar.
enum class MenuCommand {
    About,
    Settings,
    Hide,
    Quit,
    NewProject,
    Open,
    Templates,
    Projects,
    Save,
    SaveAs,
    Merge,
    ImportUnderlay,
    ImportOwnModel,
    ExportJSON,
    ExportPDF,
    ExportPNG,
    ExportCSV,
    ExportDXF,
    ExportModel,
    ExportEscapePlan,
    CloseWindow,
    Undo,
    Redo,
    Cut,
    CopyObjects,
    Paste,
    Duplicate,
    SelectAll,
    Group,
    Ungroup,
    Lock,
    DeleteObjects,
    View3D,
    ViewTop,
    ViewBuilding,
    Fit,
    Grid,
    Walls,
    Snap,
    Detail,
    Ambient,
    Haze,
    Fullscreen,
    AddRoom,
    AddFloor,
    Versions,
    Audit,
    Commands,
    Seating,
    Materials,
    Power,
    Tasks,
    Guests,
    Minimize,
    BringAllToFront,
    Help,
    Changelog,
    LanguageGerman,
    LanguageEnglish,
};

// One line of a menu: a separator when there is no command.
struct MenuEntry {
    const char* title;
    std::optional<MenuCommand> command;
    const char* key;               // a key sequence with Ctrl, "" for none
    const char* submenu = nullptr; // the title of the submenu it sits in, none: the menu itself
};

struct MenuDefinition {
    const char* title;
    std::vector<MenuEntry> entries;
};

// Whether a command can run now, and whether its item shows a check mark.
struct MenuState {
    bool enabled = false;
    bool checked = false;
};

// The menus in order, with their items and key equivalents.
const std::vector<MenuDefinition>& menuDefinitions();
// The commands whose items carry a check mark.
bool checkable(MenuCommand command);

// The state of a command with the application's frontmost project window.
MenuState validateMenuItem(const AppDelegate& app, MenuCommand command);
// Runs a command on the frontmost project window; does nothing when it is not enabled.
void performMenuCommand(AppDelegate& app, MenuCommand command);

// The focused text field or text view of the key window, which takes the editing commands first.
QWidget* focusedTextView();
// Whether a text field or view takes an editing command for itself. Undo and Redo it takes only
// while it holds typing of its own that is not committed yet (a committed field's value is in the
// project's history); the other editing commands always.
bool textViewTakes(const QWidget* view, MenuCommand command);

// The menu bar of one project window: built from the definitions, its items kept in step with
// the frontmost window's editor state.
class MenuBar : public QObject {
    Q_OBJECT

public:
    MenuBar(QMenuBar* bar, AppDelegate& app);

    QAction* action(MenuCommand command) const;
    QMenu* menu(const QString& title) const;
    // Updates every item's enablement and check mark.
    void refresh();

private:
    void refreshWindowList(QMenu* menu);

    QMenuBar* m_bar;
    AppDelegate& m_app;
    std::vector<std::pair<MenuCommand, QAction*>> m_actions;
    std::vector<QAction*> m_windowItems;
};

} // namespace kovela::ui
