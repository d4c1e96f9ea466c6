/*
 * Builds a window's menu bar and runs the commands behind its items. One table lays out the menus,
 * titles and shortcuts; a second, indexed by the value of MenuCommand, says what a command does,
 * when it is enabled and whether it carries a check mark. MenuBar turns the first table into
 * actions, and a triggered action goes to performMenuCommand. That function checks the command's
 * state again, offers it to the focused text widget, and then runs it on the application or on the
 * active editor. The rows of the second table must stay in the order of the enumeration, which is
 * checked at compile time.
 */
#include "ui/menus/menu_bar.h"

#include "editor/app_resources.h"
#include "editor/language.h"
#include "editor/storage_files.h"
#include "ui/app/app_delegate.h"
#include "ui/controls/studio_style.h"
#include "ui/workspace/model_export.h"
#include "ui/workspace/plan_window.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTextEdit>
#include <QUrl>

#include <array>
#include <cstddef>
#include <filesystem>

namespace kovela::ui {

using C = MenuCommand;

// Titles are stored as German source text; QT_TRANSLATE_NOOP only marks them for the translation
// tools, and the MenuBar constructor translates them when it builds the items. An entry without a
// command becomes a separator, an empty key means no shortcut, and a fourth field names the
// submenu the entry goes into.
const std::vector<MenuDefinition>& menuDefinitions() {
    static const std::vector<MenuDefinition> menus{
        {QT_TRANSLATE_NOOP("MenuBar", "Kovela"),
         {{QT_TRANSLATE_NOOP("MenuBar", "Über Kovela"), C::About, ""},
          {"-", std::nullopt, ""},
          {QT_TRANSLATE_NOOP("MenuBar", "Einstellungen …"), C::Settings, "Ctrl+,"},
          {"Deutsch", C::LanguageGerman, "", QT_TRANSLATE_NOOP("MenuBar", "Sprache")},
          {"English", C::LanguageEnglish, "", QT_TRANSLATE_NOOP("MenuBar", "Sprache")},
          {"-", std::nullopt, ""},
          {QT_TRANSLATE_NOOP("MenuBar", "Kovela ausblenden"), C::Hide, "Ctrl+H"},
          {QT_TRANSLATE_NOOP("MenuBar", "Kovela beenden"), C::Quit, "Ctrl+Q"}}},
        {QT_TRANSLATE_NOOP("MenuBar", "Ablage"),
         {{QT_TRANSLATE_NOOP("MenuBar", "Neues Projekt"), C::NewProject, "Ctrl+N"},
          {QT_TRANSLATE_NOOP("MenuBar", "Öffnen …"), C::Open, "Ctrl+O"},
          {QT_TRANSLATE_NOOP("MenuBar", "Projektvorlagen …"), C::Templates, ""},
          {QT_TRANSLATE_NOOP("MenuBar", "Lokale Projekte …"), C::Projects, ""},
          {"-", std::nullopt, ""},
          {QT_TRANSLATE_NOOP("MenuBar", "Sichern"), C::Save, "Ctrl+S"},
          {QT_TRANSLATE_NOOP("MenuBar", "Sichern unter …"), C::SaveAs, ""},
          {QT_TRANSLATE_NOOP("MenuBar", "Projekte zusammenführen …"), C::Merge, ""},
          {QT_TRANSLATE_NOOP("MenuBar", "Hallenplan importieren …"), C::ImportUnderlay, "Ctrl+Shift+I"},
          {QT_TRANSLATE_NOOP("MenuBar", "Eigenes Modell importieren …"), C::ImportOwnModel, ""},
          {"-", std::nullopt, ""},
          {QT_TRANSLATE_NOOP("MenuBar", "JSON exportieren …"), C::ExportJSON, ""},
          {QT_TRANSLATE_NOOP("MenuBar", "Aufbauplan als PDF …"), C::ExportPDF, "Ctrl+P"},
          {QT_TRANSLATE_NOOP("MenuBar", "Ansicht als PNG …"), C::ExportPNG, ""},
          {QT_TRANSLATE_NOOP("MenuBar", "Materialliste als CSV …"), C::ExportCSV, ""},
          {QT_TRANSLATE_NOOP("MenuBar", "Grundriss als DXF …"), C::ExportDXF, ""},
          {QT_TRANSLATE_NOOP("MenuBar", "3-D-Modell (glTF) …"), C::ExportModel, ""},
          {QT_TRANSLATE_NOOP("MenuBar", "Bestuhlungs- und Rettungswegeplan als PDF …"), C::ExportEscapePlan,
           ""},
          {QT_TRANSLATE_NOOP("MenuBar", "Fenster schließen"), C::CloseWindow, "Ctrl+W"}}},
        {QT_TRANSLATE_NOOP("MenuBar", "Bearbeiten"),
         {{QT_TRANSLATE_NOOP("MenuBar", "Rückgängig"), C::Undo, "Ctrl+Z"},
          {QT_TRANSLATE_NOOP("MenuBar", "Wiederherstellen"), C::Redo, "Ctrl+Shift+Z"},
          {"-", std::nullopt, ""},
          {QT_TRANSLATE_NOOP("MenuBar", "Ausschneiden"), C::Cut, "Ctrl+X"},
          {QT_TRANSLATE_NOOP("MenuBar", "Kopieren"), C::CopyObjects, "Ctrl+C"},
          {QT_TRANSLATE_NOOP("MenuBar", "Einfügen"), C::Paste, "Ctrl+V"},
          {QT_TRANSLATE_NOOP("MenuBar", "Duplizieren"), C::Duplicate, "Ctrl+D"},
          {QT_TRANSLATE_NOOP("MenuBar", "Alles auswählen"), C::SelectAll, "Ctrl+A"},
          {"-", std::nullopt, ""},
          {QT_TRANSLATE_NOOP("MenuBar", "Gruppieren"), C::Group, "Ctrl+G"},
          {QT_TRANSLATE_NOOP("MenuBar", "Gruppe auflösen"), C::Ungroup, "Ctrl+Shift+G"},
          {QT_TRANSLATE_NOOP("MenuBar", "Sperren oder entsperren"), C::Lock, ""},
          {QT_TRANSLATE_NOOP("MenuBar", "Löschen"), C::DeleteObjects, ""}}},
        {QT_TRANSLATE_NOOP("MenuBar", "Ansicht"),
         {{QT_TRANSLATE_NOOP("MenuBar", "3D"), C::View3D, "Ctrl+1"},
          {QT_TRANSLATE_NOOP("MenuBar", "Grundriss"), C::ViewTop, "Ctrl+2"},
          {QT_TRANSLATE_NOOP("MenuBar", "Gebäude"), C::ViewBuilding, "Ctrl+3"},
          {QT_TRANSLATE_NOOP("MenuBar", "Einpassen"), C::Fit, "Ctrl+0"},
          {"-", std::nullopt, ""},
          {QT_TRANSLATE_NOOP("MenuBar", "Raster einblenden"), C::Grid, ""},
          {QT_TRANSLATE_NOOP("MenuBar", "Wände einblenden"), C::Walls, ""},
          {QT_TRANSLATE_NOOP("MenuBar", "Andocken"), C::Snap, ""},
          {QT_TRANSLATE_NOOP("MenuBar", "Detailansicht"), C::Detail, ""},
          {QT_TRANSLATE_NOOP("MenuBar", "Ambient"), C::Ambient, ""},
          {QT_TRANSLATE_NOOP("MenuBar", "Haze"), C::Haze, ""},
          {QT_TRANSLATE_NOOP("MenuBar", "Vollbild"), C::Fullscreen, ""}}},
        {QT_TRANSLATE_NOOP("MenuBar", "Projekt"),
         {{QT_TRANSLATE_NOOP("MenuBar", "Raum hinzufügen"), C::AddRoom, ""},
          {QT_TRANSLATE_NOOP("MenuBar", "Geschoss hinzufügen"), C::AddFloor, ""},
          {QT_TRANSLATE_NOOP("MenuBar", "Versionshistorie …"), C::Versions, ""},
          {QT_TRANSLATE_NOOP("MenuBar", "Projektprüfung …"), C::Audit, ""}}},
        {QT_TRANSLATE_NOOP("MenuBar", "Werkzeuge"),
         {{QT_TRANSLATE_NOOP("MenuBar", "Befehl suchen …"), C::Commands, "Ctrl+K"},
          {QT_TRANSLATE_NOOP("MenuBar", "Bestuhlung …"), C::Seating, ""},
          {QT_TRANSLATE_NOOP("MenuBar", "Materialbedarf …"), C::Materials, ""},
          {QT_TRANSLATE_NOOP("MenuBar", "Stromplanung …"), C::Power, ""},
          {QT_TRANSLATE_NOOP("MenuBar", "Aufbauaufgaben …"), C::Tasks, ""},
          {QT_TRANSLATE_NOOP("MenuBar", "Gäste …"), C::Guests, ""}}},
        {QT_TRANSLATE_NOOP("MenuBar", "Fenster"),
         {{QT_TRANSLATE_NOOP("MenuBar", "Minimieren"), C::Minimize, "Ctrl+M"},
          {QT_TRANSLATE_NOOP("MenuBar", "Alle nach vorne"), C::BringAllToFront, ""}}},
        {QT_TRANSLATE_NOOP("MenuBar", "Hilfe"),
         {{QT_TRANSLATE_NOOP("MenuBar", "Kovela Hilfe"), C::Help, "Ctrl+?"},
          {QT_TRANSLATE_NOOP("MenuBar", "Changelog anzeigen"), C::Changelog, ""}}},
    };
    return menus;
}

// Answers null unless the focus lies in the active window and on a text widget. A read-only line
// edit does not count, so with the focus there the editing commands go to the plan's objects.
QWidget* focusedTextView() {
    QWidget* focus = QApplication::focusWidget();
    if (!focus || focus->window() != QApplication::activeWindow()) return nullptr;
    if (auto* line = qobject_cast<QLineEdit*>(focus)) return line->isReadOnly() ? nullptr : focus;
    if (qobject_cast<QPlainTextEdit*>(focus) || qobject_cast<QTextEdit*>(focus) ||
        qobject_cast<QAbstractSpinBox*>(focus))
        return focus;
    return nullptr;
}

namespace {

// Typing not yet committed, with a step left in the direction asked for.
template <typename Edit> bool holdsTyping(const Edit* edit, MenuCommand command) {
    // An unmodified field gives up Undo and Redo even if it has steps left, so they reach the
    // project's history. QLineEdit clears this flag in setText, so a field whose text was just set
    // by the program does not count as typed in.
    if (!edit->isModified()) return false;
    return command == C::Undo ? edit->isUndoAvailable() : edit->isRedoAvailable();
}

} // namespace

// For commands other than Undo and Redo, true only means that there is a text widget to ask.
// Group, for example, gets true here, but editText then declines it and performMenuCommand carries
// on with the command's own row.
bool textViewTakes(const QWidget* view, MenuCommand command) {
    if (!view) return false;
    if (command != C::Undo && command != C::Redo) return true;
    // A spin box keeps its typing in an inner line edit, so that one is examined instead. If none
    // is found, view becomes null, the casts below give null as well and the answer is false.
    if (auto* spin = qobject_cast<const QAbstractSpinBox*>(view)) view = spin->findChild<QLineEdit*>();
    if (auto* line = qobject_cast<const QLineEdit*>(view)) return holdsTyping(line, command);
    // The undo steps of a text edit belong to its document, which offers the same three queries as
    // QLineEdit; that is why one template serves both.
    if (auto* text = qobject_cast<const QPlainTextEdit*>(view)) return holdsTyping(text->document(), command);
    if (auto* text = qobject_cast<const QTextEdit*>(view)) return holdsTyping(text->document(), command);
    return false;
}

namespace {

// One editing command on a text widget; the line and both text edits share these slots.
template <typename Text> bool editText(Text* text, MenuCommand command) {
    // True means the command is used up, even if the text did not change: Cut with no text
    // selected still returns true, so the selected objects are not cut in its place. False lets
    // the caller pass the command on.
    switch (command) {
    case C::Undo:
        text->undo();
        return true;
    case C::Redo:
        text->redo();
        return true;
    case C::Cut:
        text->cut();
        return true;
    case C::CopyObjects:
        text->copy();
        return true;
    case C::Paste:
        text->paste();
        return true;
    case C::SelectAll:
        text->selectAll();
        return true;
    default:
        return false;
    }
}

// The editing commands a text field takes for itself.
bool sendToTextView(QWidget* view, MenuCommand command) {
    // Undo and Redo stop here when the field has no uncommitted typing with a step left, which
    // leaves them to the project's history.
    if (!textViewTakes(view, command)) return false;
    if (auto* line = qobject_cast<QLineEdit*>(view)) return editText(line, command);
    if (auto* text = qobject_cast<QPlainTextEdit*>(view)) return editText(text, command);
    if (auto* text = qobject_cast<QTextEdit*>(view)) return editText(text, command);
    // A spin box is no QLineEdit and lacks the slots editText calls, so it cannot go through the
    // template; selectAll is one it has itself.
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(view)) {
        if (command == C::SelectAll) {
            spin->selectAll();
            return true;
        }
    }
    return false;
}

// The parent may be null, since About is enabled without a window; the box is then a top-level
// window of its own. exec() returns once the user has closed it.
void showAbout(QWidget* parent) {
    const core::JSONValue& data = editor::AppResources::versionData();
    // Stays 0 when the version data has no number under "build", so the text below can still be
    // filled in.
    double build = 0;
    if (data["build"].isNumber()) build = data["build"].number();
    QMessageBox box(parent);
    box.setWindowTitle(QStringLiteral("Kovela"));
    box.setIcon(QMessageBox::Information);
    box.setText(QStringLiteral("Kovela ") + QString::fromStdString(editor::AppResources::version()));
    // The shortest form drops needless decimals: a build of 42.0 reads "42". The default locale
    // sets the separators, so 1234 reads "1.234" in German.
    box.setInformativeText(QCoreApplication::translate("MenuBar",
                                                       "Native Raum- und Eventplanung für Linux\nBuild %1 · "
                                                       "Entwicklungsstand\nErster Releasekandidat: 1.0.0")
                               .arg(QLocale().toString(build, 'f', QLocale::FloatingPointShortest)));
    box.setStandardButtons(QMessageBox::Ok);
    box.setDefaultButton(QMessageBox::Ok);
    box.exec();
}

// The tool is set before the sheet, so anything that reacts to the new sheet already finds the
// right tool selected. The names are fixed German keys and are not translated with the interface.
void openTools(editor::EditorStore& store, const char* tool) {
    store.setSelectedTool(tool);
    store.setSheet(core::SheetKind::Tools);
}

void toggleFullScreen(PlanWindow* window) {
    if (!window) return;
    if (window->isFullScreen())
        window->showNormal();
    else
        window->showFullScreen();
}

void openChangelog(editor::EditorStore& store) {
    // Found where the help page finds it: installed beside the resources, or at the root of the
    // source tree.
    if (const auto changelog = editor::StorageFiles::changelog(editor::AppResources::root());
        changelog &&
        QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(changelog->string()))))
        return;
    // Reached when no changelog was found or the desktop could not open it, so the command still
    // shows something.
    store.setSheet(core::SheetKind::Help);
}

// The language of the next start: the one chosen, else the one the interface speaks now.
editor::Language chosenOrCurrent(const editor::EditorStore& store) {
    return editor::chosenLanguage(store.settings()).value_or(editor::currentLanguage());
}

// Stored for the next start and applied at once: the windows are built anew in the language,
// their projects stay as they are.
void chooseLanguage(AppDelegate& app, editor::Language language) {
    editor::EditorStore* store = app.active();
    // The choice is kept in the settings of an editor, so without an active one there is nowhere
    // to store it and nothing happens.
    if (!store) return;
    editor::setChosenLanguage(store->settings(), language);
    store->settings().sync();
    // Tested only after storing: choosing the language already spoken still records it for the
    // next start, but spares the windows a rebuild.
    if (language == editor::currentLanguage()) return;
    // Once the menu's action has returned: its menu bar is replaced.
    QPointer<AppDelegate> later = &app;
    // The queued call runs from the event loop, after performMenuCommand and the action's signal
    // have returned. Called directly, it would replace the menu bar while one of its own actions
    // is still emitting.
    QMetaObject::invokeMethod(
        &app,
        [later, language] {
            if (later) later->applyLanguage(language);
        },
        Qt::QueuedConnection);
}

// Asks the same question as sendToTextView, so the item's state agrees with the field's claim.
// With an empty project history, a line edit with one typed step still enables Undo.
bool undoable(const editor::EditorStore& store) {
    return textViewTakes(focusedTextView(), C::Undo) || !store.history().empty();
}

bool redoable(const editor::EditorStore& store) {
    return textViewTakes(focusedTextView(), C::Redo) || !store.future().empty();
}

// Copying and the like work on typed text, else on the selected objects.
bool textOrSelection(const editor::EditorStore& store) {
    // textViewTakes need not be asked: for commands other than Undo and Redo it is true for any
    // text widget.
    return focusedTextView() || !store.selection().empty();
}

// What a command does and when: one row per command, in the order of MenuCommand.
struct CommandRow {
    // Not used to run the command, because rowOf finds the row by position. It repeats that
    // position so that the static_assert below the table can compare the two.
    MenuCommand command;
    // Runs on the application; a command with this needs no editor to run.
    void (*onApp)(AppDelegate&) = nullptr;
    // Runs on the frontmost window's editor.
    void (*onStore)(editor::EditorStore&) = nullptr;
    // Whether it can run while a window is open; none: always.
    bool (*enabled)(const editor::EditorStore&) = nullptr;
    // Its check mark; none: the item has no check mark.
    bool (*checked)(const editor::EditorStore&) = nullptr;
    // Enabled also while no project window is open.
    bool enabledWithoutWindow = false;
};

// The members not named keep their defaults. The table is built at compile time from plain
// function pointers, so the lambdas given here must not capture anything.
constexpr CommandRow onApp(MenuCommand command, void (*run)(AppDelegate&)) {
    return {.command = command, .onApp = run};
}

// Works on its own copy of the row, so the helpers can be nested. The language rows need it
// because they run on the application while their check mark is read from an editor.
constexpr CommandRow withCheckMark(CommandRow row, bool (*checked)(const editor::EditorStore&)) {
    row.checked = checked;
    return row;
}

// Enough by itself only for a row made with onApp: one made with onStore would be enabled but
// still do nothing without an active editor.
constexpr CommandRow evenWithoutWindow(CommandRow row) {
    row.enabledWithoutWindow = true;
    return row;
}

// Null for enabled means always enabled while an editor is active. Rows that only want a check
// mark, such as Ambient, therefore pass nullptr in the third place.
constexpr CommandRow onStore(MenuCommand command, void (*run)(editor::EditorStore&),
                             bool (*enabled)(const editor::EditorStore&) = nullptr,
                             bool (*checked)(const editor::EditorStore&) = nullptr) {
    return {.command = command, .onStore = run, .enabled = enabled, .checked = checked};
}

// LanguageEnglish has to remain the last enumerator. A command added after it must be named here
// instead, or it gets no row and rowOf throws for it.
constexpr std::size_t commandCount = std::size_t(C::LanguageEnglish) + 1;

// Commands that also work on text, such as Undo and Cut, state only their effect on the project
// here; performMenuCommand has already offered them to the focused text widget by then.
constexpr std::array<CommandRow, commandCount> commands{{
    evenWithoutWindow(onApp(C::About, [](AppDelegate& app) { showAbout(app.keyWindow()); })),
    onStore(C::Settings, [](editor::EditorStore& s) { s.setSheet(core::SheetKind::Settings); }),
    onApp(C::Hide,
          [](AppDelegate& app) {
              for (PlanWindow* window : app.windows())
                  window->showMinimized();
          }),
    evenWithoutWindow(onApp(C::Quit,
                            [](AppDelegate& app) {
                                // The application is asked first and the event loop ends only if
                                // it answers true; with false the program keeps running.
                                if (app.quit()) QCoreApplication::quit();
                            })),
    evenWithoutWindow(
        onApp(C::NewProject,
              [](AppDelegate& app) {
                  // The name is translated when the command runs, not when the table is built, so
                  // a new project is named in the language spoken at that moment.
                  app.newWindow(core::Project(
                      QCoreApplication::translate("Defaults", "Neuer Eventaufbau").toStdString()));
              })),
    evenWithoutWindow(
        onApp(C::Open,
              [](AppDelegate& app) {
                  editor::EditorStore* store = app.active();
                  // Opening needs an editor. With no active one, a window with a new project is
                  // made first and its editor does the opening.
                  if (!store)
                      store = app.newWindow(core::Project(
                          QCoreApplication::translate("Defaults", "Neuer Eventaufbau").toStdString()));
                  // The flag separates the two uses of openFile: Open passes false, Merge passes
                  // true.
                  store->openFile(false);
              })),
    onStore(C::Templates, [](editor::EditorStore& s) { s.setSheet(core::SheetKind::Templates); }),
    onStore(C::Projects, [](editor::EditorStore& s) { s.setSheet(core::SheetKind::Projects); }),
    onStore(C::Save, [](editor::EditorStore& s) { s.save(false); }),
    onStore(C::SaveAs, [](editor::EditorStore& s) { s.save(true); }),
    onStore(C::Merge, [](editor::EditorStore& s) { s.openFile(true); }),
    onStore(C::ImportUnderlay, [](editor::EditorStore& s) { s.chooseUnderlay(); }),
    onStore(C::ImportOwnModel, [](editor::EditorStore& s) { s.chooseOwnModel(); }),
    onStore(C::ExportJSON, [](editor::EditorStore& s) { s.exportJSON(); }),
    onStore(C::ExportPDF, [](editor::EditorStore& s) { s.setSheet(core::SheetKind::PdfExport); }),
    onStore(C::ExportPNG, [](editor::EditorStore& s) { s.exportImage(); }),
    onStore(C::ExportCSV, [](editor::EditorStore& s) { s.exportMaterials(); }),
    onStore(C::ExportDXF, [](editor::EditorStore& s) { s.exportDXF(); }),
    onStore(C::ExportModel, exportModel),
    onStore(C::ExportEscapePlan, [](editor::EditorStore& s) { s.exportEscapePlan(); }),
    onApp(C::CloseWindow,
          [](AppDelegate& app) {
              if (PlanWindow* key = app.keyWindow()) key->close();
          }),
    onStore(
        C::Undo, [](editor::EditorStore& s) { s.undo(); }, undoable),
    onStore(
        C::Redo, [](editor::EditorStore& s) { s.redo(); }, redoable),
    onStore(
        C::Cut, [](editor::EditorStore& s) { s.cut(); }, textOrSelection),
    onStore(
        C::CopyObjects, [](editor::EditorStore& s) { s.copy(); }, textOrSelection),
    onStore(C::Paste, [](editor::EditorStore& s) { s.paste(); }),
    onStore(
        C::Duplicate, [](editor::EditorStore& s) { s.duplicate(); }, textOrSelection),
    onStore(C::SelectAll, [](editor::EditorStore& s) { s.selectAll(); }),
    onStore(
        C::Group, [](editor::EditorStore& s) { s.group(); }, textOrSelection),
    onStore(C::Ungroup, [](editor::EditorStore& s) { s.ungroup(); }),
    onStore(C::Lock, [](editor::EditorStore& s) { s.lockSelection(); }),
    onStore(
        C::DeleteObjects, [](editor::EditorStore& s) { s.deleteSelection(); }, textOrSelection),
    onStore(C::View3D, [](editor::EditorStore& s) { s.setViewMode(core::ViewMode::Perspective); }),
    onStore(C::ViewTop, [](editor::EditorStore& s) { s.setViewMode(core::ViewMode::Top); }),
    onStore(C::ViewBuilding, [](editor::EditorStore& s) { s.setViewMode(core::ViewMode::Building); }),
    onStore(C::Fit, [](editor::EditorStore& s) { s.requestFit(); }),
    onStore(C::Grid, [](editor::EditorStore& s) { s.setShowGrid(!s.showGrid()); }),
    onStore(C::Walls, [](editor::EditorStore& s) { s.setShowWalls(!s.showWalls()); }),
    onStore(C::Snap, [](editor::EditorStore& s) { s.setSnap(!s.snap()); }),
    onStore(
        C::Detail,
        [](editor::EditorStore& s) {
            // Work changes to Detail, and any other quality goes back to Work. The check mark
            // below uses the same test, so a click on a marked item always returns to Work.
            s.setQuality(s.quality() == core::RenderQuality::Work ? core::RenderQuality::Detail
                                                                  : core::RenderQuality::Work);
        },
        nullptr, [](const editor::EditorStore& s) { return s.quality() != core::RenderQuality::Work; }),
    onStore(
        C::Ambient, [](editor::EditorStore& s) { s.setAmbient(!s.ambient()); }, nullptr,
        [](const editor::EditorStore& s) { return s.ambient(); }),
    onStore(
        C::Haze, [](editor::EditorStore& s) { s.setHaze(!s.haze()); }, nullptr,
        [](const editor::EditorStore& s) { return s.haze(); }),
    onApp(C::Fullscreen, [](AppDelegate& app) { toggleFullScreen(app.keyWindow()); }),
    onStore(C::AddRoom, [](editor::EditorStore& s) { s.addRoom(); }),
    onStore(C::AddFloor, [](editor::EditorStore& s) { s.addFloor(); }),
    onStore(C::Versions, [](editor::EditorStore& s) { s.setSheet(core::SheetKind::Versions); }),
    onStore(C::Audit, [](editor::EditorStore& s) { s.runAudit(); }),
    onStore(C::Commands, [](editor::EditorStore& s) { s.setSheet(core::SheetKind::Commands); }),
    onStore(C::Seating, [](editor::EditorStore& s) { openTools(s, "Bestuhlung"); }),
    onStore(C::Materials, [](editor::EditorStore& s) { openTools(s, "Material"); }),
    onStore(C::Power, [](editor::EditorStore& s) { openTools(s, "Strom"); }),
    onStore(C::Tasks, [](editor::EditorStore& s) { openTools(s, "Aufgaben"); }),
    onStore(C::Guests, [](editor::EditorStore& s) { s.setSheet(core::SheetKind::Guests); }),
    onApp(C::Minimize,
          [](AppDelegate& app) {
              if (PlanWindow* key = app.keyWindow()) key->showMinimized();
          }),
    onApp(C::BringAllToFront,
          [](AppDelegate& app) {
              for (PlanWindow* window : app.windows())
                  window->raise();
              // Done after the loop, so that the key window gets the keyboard focus whatever order
              // the windows were raised in.
              if (PlanWindow* key = app.keyWindow()) key->activateWindow();
          }),
    onStore(C::Help, [](editor::EditorStore& s) { s.setSheet(core::SheetKind::Help); }),
    onStore(C::Changelog, openChangelog),
    withCheckMark(
        onApp(C::LanguageGerman, [](AppDelegate& app) { chooseLanguage(app, editor::Language::German); }),
        [](const editor::EditorStore& s) { return chosenOrCurrent(s) == editor::Language::German; }),
    withCheckMark(
        onApp(C::LanguageEnglish, [](AppDelegate& app) { chooseLanguage(app, editor::Language::English); }),
        [](const editor::EditorStore& s) { return chosenOrCurrent(s) == editor::Language::English; }),
}};

// A command's row is found by its value, so the rows must follow the enumeration.
static_assert([] {
    // Catches a missing row as well as a swapped one. With one row too few, the last element is
    // zero-initialized and carries command 0, which matches index 0 alone, so compilation fails.
    for (std::size_t i = 0; i < commands.size(); ++i)
        if (commands[i].command != MenuCommand(i)) return false;
    return true;
}());

const CommandRow& rowOf(MenuCommand command) {
    // at() throws std::out_of_range for a value beyond the table, where a plain index would read
    // past its end.
    return commands.at(std::size_t(command));
}

} // namespace

bool checkable(MenuCommand command) {
    return rowOf(command).checked != nullptr;
}

// The one source for an item's state, used for showing it and again before running it. Without an
// active editor the row's functions are not called, as they need one: Quit gives enabled, Save
// gives disabled, and both are unchecked.
MenuState validateMenuItem(const AppDelegate& app, MenuCommand command) {
    const CommandRow& row = rowOf(command);
    const editor::EditorStore* store = app.active();
    if (!store) return {row.enabledWithoutWindow, false};
    // Both function pointers may be null, and the order of the tests keeps them from being called
    // then: no enabled function means enabled, no checked function means unchecked.
    return {!row.enabled || row.enabled(*store), row.checked && row.checked(*store)};
}

void performMenuCommand(AppDelegate& app, MenuCommand command) {
    // A shortcut can fire without any menu having been opened, so the state shown by the action
    // may be out of date. It is worked out afresh here.
    if (!validateMenuItem(app, command).enabled) return;
    QWidget* text = focusedTextView();
    // Text comes before objects: Ctrl+C in a field copies the typed text and ends here. If the
    // widget declines, the command goes on to its row.
    if (text && sendToTextView(text, command)) return;

    const CommandRow& row = rowOf(command);
    // The helpers fill either onApp or onStore, so at most one of the two branches has something
    // to call.
    if (row.onApp) {
        row.onApp(app);
        return;
    }
    editor::EditorStore* store = app.active();
    if (store && row.onStore) row.onStore(*store);
}

// --- The menu bar of a window ----------------------------------------------------------------------

MenuBar::MenuBar(QMenuBar* bar, AppDelegate& app) : QObject(bar), m_bar(bar), m_app(app) {
    // The QMenuBar is the parent of this object and deletes it along with itself, which also ends
    // the connections made below. The application is held by reference and must outlive the bar.
    bar->setAccessibleName(QCoreApplication::translate("MenuBar", "Menüleiste"));
    // The context has to be the one used in menuDefinitions; under another, the lookup finds
    // nothing and the German text is shown.
    const auto tr = [](const char* title) { return QCoreApplication::translate("MenuBar", title); };
    for (const MenuDefinition& definition : menuDefinitions()) {
        // Menus are found by their German title, whatever the language shown.
        QMenu* menu = bar->addMenu(tr(definition.title));
        // The name stays German in each language: menu() searches by it, and the window list below
        // is tied to "Fenster".
        menu->setObjectName(QString::fromUtf8(definition.title));
        for (const MenuEntry& entry : definition.entries) {
            if (!entry.command) {
                menu->addSeparator();
                continue;
            }
            const MenuCommand command = *entry.command;
            QMenu* into = menu;
            if (entry.submenu) {
                // The first entry naming a submenu creates it at that place, and later ones join
                // it: "Deutsch" creates "Sprache", "English" then finds it by its object name.
                into = menu->findChild<QMenu*>(QString::fromUtf8(entry.submenu), Qt::FindDirectChildrenOnly);
                if (!into) {
                    into = menu->addMenu(tr(entry.submenu));
                    into->setObjectName(QString::fromUtf8(entry.submenu));
                }
            }
            QAction* action = into->addAction(tr(entry.title));
            // Looks at the first character, so "" sets no shortcut; the key itself must not be a
            // null pointer.
            if (*entry.key) action->setShortcut(QKeySequence(QString::fromLatin1(entry.key)));
            // Limits the shortcut to the window this bar belongs to. Other windows' bars define
            // the same keys, and with application-wide shortcuts Qt would find them ambiguous.
            action->setShortcutContext(Qt::WindowShortcut);
            action->setCheckable(checkable(command));
            // Roles matter where the system has an application menu, as on macOS. Setting them
            // outright spares Qt from guessing by the title, which changes with the language.
            if (command == C::Quit) action->setMenuRole(QAction::QuitRole);
            if (command == C::About) action->setMenuRole(QAction::AboutRole);
            connect(action, &QAction::triggered, this,
                    [this, command] { performMenuCommand(m_app, command); });
            // Separators are not recorded, so refresh() meets only actions with a command. The
            // menus own the actions; this list merely points to them.
            m_actions.emplace_back(command, action);
        }
        // Connected for the top menus only, which is enough for submenus too, because refresh()
        // goes through the actions of the whole bar.
        connect(menu, &QMenu::aboutToShow, this, [this, menu] {
            refresh();
            if (menu->objectName() == QStringLiteral("Fenster")) refreshWindowList(menu);
        });
    }
    // Sets the states once before any menu has been opened; until then a disabled command's
    // shortcut would be live.
    refresh();
}

QAction* MenuBar::action(MenuCommand command) const {
    for (const auto& [each, action] : m_actions)
        if (each == command) return action;
    // Null for a command that has no entry in the menus, so callers must check.
    return nullptr;
}

QMenu* MenuBar::menu(const QString& title) const {
    // Expects the untranslated German title and searches at every depth, so a submenu such as
    // "Sprache" is found as well; null if there is none.
    return m_bar->findChild<QMenu*>(title);
}

void MenuBar::refresh() {
    for (const auto& [command, action] : m_actions) {
        MenuState state = validateMenuItem(m_app, command);
        action->setEnabled(state.enabled);
        // setChecked does not emit triggered, so no command runs from here. It also corrects the
        // mark that Qt flips by itself when a checkable item is clicked.
        if (action->isCheckable()) action->setChecked(state.checked);
    }
}

// Rebuilt at each opening of the menu: the items of the last time go first, so that windows are
// not listed twice. deleteLater leaves their destruction to the event loop.
void MenuBar::refreshWindowList(QMenu* menu) {
    // The open windows follow the fixed items, the key window marked.
    for (QAction* item : m_windowItems)
        menu->removeAction(item), item->deleteLater();
    m_windowItems.clear();
    std::vector<PlanWindow*> windows = m_app.windows();
    // Returns before the separator is added, so that the menu does not end in a lone line.
    if (windows.empty()) return;
    m_windowItems.push_back(menu->addSeparator());
    for (PlanWindow* window : windows) {
        QString title = window->windowTitle();
        // "[*]" is Qt's placeholder for the mark of unsaved changes, and windowTitle() returns it
        // as it stands: "Halle[*]" is listed as "Halle".
        title.remove(QStringLiteral("[*]"));
        QAction* item = menu->addAction(title);
        item->setCheckable(true);
        item->setChecked(window == m_app.keyWindow());
        // The item can outlast its window, since the list is renewed only when the menu opens. The
        // QPointer turns null when the window is destroyed, and the click then does nothing.
        QPointer<PlanWindow> target = window;
        connect(item, &QAction::triggered, this, [target] {
            if (!target) return;
            // A minimized window has to be restored first, as raising alone would not show it.
            if (target->isMinimized()) target->showNormal();
            target->raise();
            target->activateWindow();
        });
        m_windowItems.push_back(item);
    }
}

} // namespace kovela::ui
