#include "menus/menu_bar.h"

#include "app/app_delegate.h"
#include "app_resources.h"
#include "controls/studio_style.h"
#include "storage_files.h"
#include "workspace/plan_window.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTextEdit>
#include <QUrl>

#include <filesystem>

namespace kovela {

using C = MenuCommand;

const std::vector<MenuDefinition>& menuDefinitions() {
    static const std::vector<MenuDefinition> menus{
        {"Kovela",
         {{"Über Kovela", C::About, ""},
          {"-", std::nullopt, ""},
          {"Kovela ausblenden", C::Hide, "Ctrl+H"},
          {"Kovela beenden", C::Quit, "Ctrl+Q"}}},
        {"Ablage",
         {{"Neues Projekt", C::NewProject, "Ctrl+N"},
          {"Öffnen …", C::Open, "Ctrl+O"},
          {"Projektvorlagen …", C::Templates, ""},
          {"Lokale Projekte …", C::Projects, ""},
          {"-", std::nullopt, ""},
          {"Sichern", C::Save, "Ctrl+S"},
          {"Sichern unter …", C::SaveAs, ""},
          {"Projekte zusammenführen …", C::Merge, ""},
          {"-", std::nullopt, ""},
          {"JSON exportieren …", C::ExportJSON, ""},
          {"Aufbauplan als PDF …", C::ExportPDF, "Ctrl+P"},
          {"Ansicht als PNG …", C::ExportPNG, ""},
          {"Materialliste als CSV …", C::ExportCSV, ""},
          {"Grundriss als DXF …", C::ExportDXF, ""},
          {"Fenster schließen", C::CloseWindow, "Ctrl+W"}}},
        {"Bearbeiten",
         {{"Rückgängig", C::Undo, "Ctrl+Z"},
          {"Wiederherstellen", C::Redo, "Ctrl+Shift+Z"},
          {"-", std::nullopt, ""},
          {"Ausschneiden", C::Cut, "Ctrl+X"},
          {"Kopieren", C::CopyObjects, "Ctrl+C"},
          {"Einfügen", C::Paste, "Ctrl+V"},
          {"Duplizieren", C::Duplicate, "Ctrl+D"},
          {"Alles auswählen", C::SelectAll, "Ctrl+A"},
          {"-", std::nullopt, ""},
          {"Gruppieren", C::Group, "Ctrl+G"},
          {"Gruppe auflösen", C::Ungroup, "Ctrl+Shift+G"},
          {"Sperren oder entsperren", C::Lock, ""},
          {"Löschen", C::DeleteObjects, ""}}},
        {"Ansicht",
         {{"3D", C::View3D, "Ctrl+1"},
          {"Grundriss", C::ViewTop, "Ctrl+2"},
          {"Gebäude", C::ViewBuilding, "Ctrl+3"},
          {"Einpassen", C::Fit, "Ctrl+0"},
          {"-", std::nullopt, ""},
          {"Raster einblenden", C::Grid, ""},
          {"Wände einblenden", C::Walls, ""},
          {"Andocken", C::Snap, ""},
          {"Detailansicht", C::Detail, ""},
          {"Ambient", C::Ambient, ""},
          {"Haze", C::Haze, ""},
          {"Vollbild", C::Fullscreen, ""}}},
        {"Projekt",
         {{"Raum hinzufügen", C::AddRoom, ""},
          {"Geschoss hinzufügen", C::AddFloor, ""},
          {"Versionshistorie …", C::Versions, ""},
          {"Projektprüfung …", C::Audit, ""}}},
        {"Werkzeuge",
         {{"Befehl suchen …", C::Commands, "Ctrl+K"},
          {"Bestuhlung …", C::Seating, ""},
          {"Materialbedarf …", C::Materials, ""},
          {"Stromplanung …", C::Power, ""},
          {"Aufbauaufgaben …", C::Tasks, ""}}},
        {"Fenster", {{"Minimieren", C::Minimize, "Ctrl+M"}, {"Alle nach vorne", C::BringAllToFront, ""}}},
        {"Hilfe", {{"Kovela Hilfe", C::Help, "Ctrl+?"}, {"Changelog anzeigen", C::Changelog, ""}}},
    };
    return menus;
}

bool checkable(MenuCommand command) {
    return command == C::Detail || command == C::Ambient || command == C::Haze;
}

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
    if (!edit->isModified()) return false;
    return command == C::Undo ? edit->isUndoAvailable() : edit->isRedoAvailable();
}

} // namespace

bool textViewTakes(const QWidget* view, MenuCommand command) {
    if (!view) return false;
    if (command != C::Undo && command != C::Redo) return true;
    if (auto* spin = qobject_cast<const QAbstractSpinBox*>(view)) view = spin->findChild<QLineEdit*>();
    if (auto* line = qobject_cast<const QLineEdit*>(view)) return holdsTyping(line, command);
    if (auto* text = qobject_cast<const QPlainTextEdit*>(view)) return holdsTyping(text->document(), command);
    if (auto* text = qobject_cast<const QTextEdit*>(view)) return holdsTyping(text->document(), command);
    return false;
}

MenuState validateMenuItem(const AppDelegate& app, MenuCommand command) {
    const EditorStore* store = app.active();
    if (!store) {
        const bool always =
            command == C::NewProject || command == C::Open || command == C::About || command == C::Quit;
        return {always, false};
    }
    MenuState state{true, false};
    switch (command) {
    case C::Detail:
        state.checked = store->quality() != RenderQuality::Work;
        break;
    case C::Ambient:
        state.checked = store->ambient();
        break;
    case C::Haze:
        state.checked = store->haze();
        break;
    case C::Undo:
        state.enabled = textViewTakes(focusedTextView(), command) || !store->history().empty();
        break;
    case C::Redo:
        state.enabled = textViewTakes(focusedTextView(), command) || !store->future().empty();
        break;
    case C::CopyObjects:
    case C::Cut:
    case C::Duplicate:
    case C::DeleteObjects:
    case C::Group:
        state.enabled = focusedTextView() || !store->selection().empty();
        break;
    default:
        break;
    }
    return state;
}

namespace {

// One editing command on a text widget; the line and both text edits share these slots.
template <typename Text> bool editText(Text* text, MenuCommand command) {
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
    if (!textViewTakes(view, command)) return false;
    if (auto* line = qobject_cast<QLineEdit*>(view)) return editText(line, command);
    if (auto* text = qobject_cast<QPlainTextEdit*>(view)) return editText(text, command);
    if (auto* text = qobject_cast<QTextEdit*>(view)) return editText(text, command);
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(view)) {
        if (command == C::SelectAll) {
            spin->selectAll();
            return true;
        }
    }
    return false;
}

void showAbout(QWidget* parent) {
    const JSONValue& data = AppResources::versionData();
    double build = 0;
    if (data["build"].isNumber()) build = data["build"].number();
    QMessageBox box(parent);
    box.setWindowTitle(QStringLiteral("Kovela"));
    box.setIcon(QMessageBox::Information);
    box.setText(QStringLiteral("Kovela ") + QString::fromStdString(AppResources::version()));
    box.setInformativeText(QStringLiteral("Native Raum- und Eventplanung für Linux\nBuild ") +
                           StudioStyle::german().toString(build, 'f', QLocale::FloatingPointShortest) +
                           QStringLiteral(" · Entwicklungsstand\nErster Releasekandidat: 1.0.0"));
    box.setStandardButtons(QMessageBox::Ok);
    box.setDefaultButton(QMessageBox::Ok);
    box.exec();
}

void openTools(EditorStore& store, const char* tool) {
    store.setSelectedTool(tool);
    store.setSheet(SheetKind::Tools);
}

} // namespace

void performMenuCommand(AppDelegate& app, MenuCommand command) {
    if (!validateMenuItem(app, command).enabled) return;
    QWidget* text = focusedTextView();
    if (text && sendToTextView(text, command)) return;

    // The commands that need no window.
    switch (command) {
    case C::About:
        showAbout(app.keyWindow());
        return;
    case C::Quit:
        if (app.quit()) QCoreApplication::quit();
        return;
    case C::NewProject:
        app.newWindow(Project("Neuer Eventaufbau"));
        return;
    case C::Open: {
        EditorStore* store = app.active();
        if (!store) store = app.newWindow(Project("Neuer Eventaufbau"));
        store->openFile(false);
        return;
    }
    case C::Hide:
        for (PlanWindow* window : app.windows())
            window->showMinimized();
        return;
    case C::BringAllToFront:
        for (PlanWindow* window : app.windows())
            window->raise();
        if (PlanWindow* key = app.keyWindow()) key->activateWindow();
        return;
    case C::Minimize:
        if (PlanWindow* key = app.keyWindow()) key->showMinimized();
        return;
    case C::CloseWindow:
        if (PlanWindow* key = app.keyWindow()) key->close();
        return;
    case C::Fullscreen:
        if (PlanWindow* key = app.keyWindow()) {
            if (key->isFullScreen())
                key->showNormal();
            else
                key->showFullScreen();
        }
        return;
    default:
        break;
    }

    EditorStore* store = app.active();
    if (!store) return;
    EditorStore& s = *store;
    switch (command) {
    case C::Templates:
        s.setSheet(SheetKind::Templates);
        break;
    case C::Projects:
        s.setSheet(SheetKind::Projects);
        break;
    case C::Help:
        s.setSheet(SheetKind::Help);
        break;
    case C::Versions:
        s.setSheet(SheetKind::Versions);
        break;
    case C::Commands:
        s.setSheet(SheetKind::Commands);
        break;
    case C::Save:
        s.save(false);
        break;
    case C::SaveAs:
        s.save(true);
        break;
    case C::Merge:
        s.openFile(true);
        break;
    case C::ExportJSON:
        s.exportJSON();
        break;
    case C::ExportCSV:
        s.exportMaterials();
        break;
    case C::ExportPDF:
        s.exportPDF();
        break;
    case C::ExportPNG:
        s.exportImage();
        break;
    case C::ExportDXF:
        s.exportDXF();
        break;
    case C::Undo:
        s.undo();
        break;
    case C::Redo:
        s.redo();
        break;
    case C::Cut:
        s.cut();
        break;
    case C::CopyObjects:
        s.copy();
        break;
    case C::Paste:
        s.paste();
        break;
    case C::Duplicate:
        s.duplicate();
        break;
    case C::SelectAll:
        s.selectAll();
        break;
    case C::Group:
        s.group();
        break;
    case C::Ungroup:
        s.ungroup();
        break;
    case C::Lock:
        s.lockSelection();
        break;
    case C::DeleteObjects:
        s.deleteSelection();
        break;
    case C::View3D:
        s.setViewMode(ViewMode::Perspective);
        break;
    case C::ViewTop:
        s.setViewMode(ViewMode::Top);
        break;
    case C::ViewBuilding:
        s.setViewMode(ViewMode::Building);
        break;
    case C::Fit:
        s.requestFit();
        break;
    case C::Grid:
        s.setShowGrid(!s.showGrid());
        break;
    case C::Walls:
        s.setShowWalls(!s.showWalls());
        break;
    case C::Snap:
        s.setSnap(!s.snap());
        break;
    case C::Detail:
        s.setQuality(s.quality() == RenderQuality::Work ? RenderQuality::Detail : RenderQuality::Work);
        break;
    case C::Ambient:
        s.setAmbient(!s.ambient());
        break;
    case C::Haze:
        s.setHaze(!s.haze());
        break;
    case C::AddRoom:
        s.addRoom();
        break;
    case C::AddFloor:
        s.addFloor();
        break;
    case C::Audit:
        s.runAudit();
        break;
    case C::Seating:
        openTools(s, "Bestuhlung");
        break;
    case C::Materials:
        openTools(s, "Material");
        break;
    case C::Power:
        openTools(s, "Strom");
        break;
    case C::Tasks:
        openTools(s, "Aufgaben");
        break;
    case C::Changelog: {
        // Found where the help page finds it: installed beside the resources, or at the root of
        // the source tree.
        if (const auto changelog = StorageFiles::changelog(AppResources::root());
            changelog && QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(changelog->string()))))
            break;
        s.setSheet(SheetKind::Help);
        break;
    }
    default:
        break;
    }
}

// --- The menu bar of a window ----------------------------------------------------------------------

MenuBar::MenuBar(QMenuBar* bar, AppDelegate& app) : QObject(bar), m_bar(bar), m_app(app) {
    bar->setAccessibleName(QStringLiteral("Menüleiste"));
    for (const MenuDefinition& definition : menuDefinitions()) {
        QMenu* menu = bar->addMenu(QString::fromUtf8(definition.title));
        menu->setObjectName(QString::fromUtf8(definition.title));
        for (const MenuEntry& entry : definition.entries) {
            if (!entry.command) {
                menu->addSeparator();
                continue;
            }
            const MenuCommand command = *entry.command;
            QAction* action = menu->addAction(QString::fromUtf8(entry.title));
            if (*entry.key) action->setShortcut(QKeySequence(QString::fromLatin1(entry.key)));
            action->setShortcutContext(Qt::WindowShortcut);
            action->setCheckable(checkable(command));
            if (command == C::Quit) action->setMenuRole(QAction::QuitRole);
            if (command == C::About) action->setMenuRole(QAction::AboutRole);
            connect(action, &QAction::triggered, this,
                    [this, command] { performMenuCommand(m_app, command); });
            m_actions.emplace_back(command, action);
        }
        connect(menu, &QMenu::aboutToShow, this, [this, menu] {
            refresh();
            if (menu->objectName() == QStringLiteral("Fenster")) refreshWindowList(menu);
        });
    }
    refresh();
}

QAction* MenuBar::action(MenuCommand command) const {
    for (const auto& [each, action] : m_actions)
        if (each == command) return action;
    return nullptr;
}

QMenu* MenuBar::menu(const QString& title) const {
    return m_bar->findChild<QMenu*>(title);
}

void MenuBar::refresh() {
    for (const auto& [command, action] : m_actions) {
        MenuState state = validateMenuItem(m_app, command);
        action->setEnabled(state.enabled);
        if (action->isCheckable()) action->setChecked(state.checked);
    }
}

void MenuBar::refreshWindowList(QMenu* menu) {
    // The open windows follow the fixed items, the key window marked.
    for (QAction* item : m_windowItems)
        menu->removeAction(item), item->deleteLater();
    m_windowItems.clear();
    std::vector<PlanWindow*> windows = m_app.windows();
    if (windows.empty()) return;
    m_windowItems.push_back(menu->addSeparator());
    for (PlanWindow* window : windows) {
        QString title = window->windowTitle();
        title.remove(QStringLiteral("[*]"));
        QAction* item = menu->addAction(title);
        item->setCheckable(true);
        item->setChecked(window == m_app.keyWindow());
        QPointer<PlanWindow> target = window;
        connect(item, &QAction::triggered, this, [target] {
            if (!target) return;
            if (target->isMinimized()) target->showNormal();
            target->raise();
            target->activateWindow();
        });
        m_windowItems.push_back(item);
    }
}

} // namespace kovela
