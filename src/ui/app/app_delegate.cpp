/*
 * Opens project windows and decides how they and the program close. start() picks the first
 * project from the command line, a draft or the example, and each window comes from newWindow(),
 * which enters it in m_windows. Lookups go through windows(), which skips pointers whose window
 * has been deleted. A closed window moves from m_windows to m_closed, and shutdown() empties both
 * lists. While m_quitting is set, windowShouldClose() writes drafts but asks nothing. Changes of
 * focus and editor state end in one queued refreshMenus().
 */
#include "ui/app/app_delegate.h"

#include "core/json_io.h"
#include "core/project_files.h"
#include "editor/app_resources.h"
#include "editor/storage_files.h"
#include "ui/app/translations.h"
#include "ui/menus/menu_bar.h"
#include "ui/selfcheck/campus_smoke.h"
#include "ui/selfcheck/display_smoke.h"
#include "ui/selfcheck/interface_smoke.h"
#include "ui/sheets/studio_sheet.h"
#include "ui/viewport/scene_inputs_from_store.h"
#include "ui/workspace/plan_window.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QMessageBox>
#include <QOpenGLContext>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSvgRenderer>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <future>

namespace kovela::ui {

namespace {
// The context of this file's texts in the translation.
struct Text {
    // Gives Text a static tr() that looks texts up under "AppDelegate"; another string here would
    // lose the translations of the closing question.
    Q_DECLARE_TR_FUNCTIONS(AppDelegate)
};
} // namespace

namespace fs = std::filesystem;

namespace {

// Decodes the path's bytes as Qt decodes file names, the reverse of the encodeName() call in
// start().
QString qtPath(const fs::path& path) {
    return QFile::decodeName(QByteArray::fromStdString(path.string()));
}

// The first OpenGL context of a process loads the driver, a tenth of a second with a software
// rasterizer; the driver stays loaded for the view's own context.
void loadGraphicsDriver() {
    QSurfaceFormat format;
    format.setVersion(3, 3);
    format.setProfile(QSurfaceFormat::CoreProfile);
    QOpenGLContext context;
    context.setFormat(format);
    // The context is never made current and is gone on return. The result of create() is ignored,
    // since this is only a warm-up for the view's own context.
    context.create();
}

} // namespace

AppDelegate::AppDelegate(editor::EditorStore::Environment environment, QObject* parent)
    : QObject(parent), m_environment(std::move(environment)) {
    // The application object has to exist by now, because Qt takes the process arguments from it.
    if (m_environment.arguments.isEmpty()) m_environment.arguments = QCoreApplication::arguments();
    if (!m_environment.catalog) m_environment.catalog = editor::AppResources::catalog();
    // Comes before the first window, because the scene's resource folder can no longer be changed
    // to another once it has been read.
    configureSceneResources();
    registerSheets();
    // The cast gives null when the process runs without widgets, and then there is no focus to
    // follow. A focus change matters to the menus because it can change which editor active()
    // returns.
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance()))
        connect(app, &QApplication::focusChanged, this, &AppDelegate::scheduleMenuRefresh);
}

AppDelegate::~AppDelegate() {
    // Harmless after an earlier shutdown(): both window lists are empty then, so nothing is
    // written or deleted twice.
    shutdown();
}

// --- Start-up --------------------------------------------------------------------------------------

void AppDelegate::start(const QStringList& arguments) {
    editor::StorageFiles::removeLeftovers(editor::AppResources::storage());
    auto has = [&](const char* flag) { return arguments.contains(QString::fromLatin1(flag)); };
    // The order of the branches is the precedence: a self-check flag wins over --demo, and either
    // one means that files on the command line are not opened.
    if (has("--campus-smoke") || has("--display-smoke") || has("--ui-smoke")) {
        startSelfCheck(arguments);
    } else if (has("--demo")) {
        newWindow(example());
    } else {
        std::vector<fs::path> files;
        // Starts at 1 to pass over the program path. With "kovela a.json --x b.json" the list
        // becomes a.json, b.json.
        for (qsizetype i = 1; i < arguments.size(); ++i)
            if (!arguments[i].startsWith(QLatin1Char('-')))
                files.push_back(QFile::encodeName(arguments[i]).toStdString());
        bool opened = false;
        std::optional<std::string> failure;
        if (!files.empty()) {
            // The first file decides; when it fails, the draft or the example follows and the
            // other files are not tried.
            try {
                // The graphics driver loads while the file decodes.
                auto decoding = std::async(std::launch::async,
                                           [file = files.front()] { return core::ProjectFiles::load(file); });
                loadGraphicsDriver();
                // get() waits for the decoding and rethrows its exception on this thread, so a
                // file that cannot be read lands in the catch below.
                core::Project project = decoding.get();
                editor::EditorStore* store = newWindow(std::move(project));
                store->setCurrentURL(files.front());
                if (PlanWindow* window = windowOf(store)) window->setRepresentedFile(files.front());
                opened = true;
            } catch (const std::exception& error) {
                failure = error.what();
            }
        }
        // `opened` implies at least one file, so begin() + 1 is valid; with exactly one file the
        // range is empty and openFiles() does nothing.
        if (opened) {
            // Further files come as the system hands files to a running program.
            openFiles(std::vector<fs::path>(files.begin() + 1, files.end()));
        } else {
            // restoreNewestDraft() opens the window itself when it returns true, so the example is
            // needed only on false.
            if (!restoreNewestDraft()) newWindow(example());
            // The desktop hands a file over on the command line: a file that does not open says
            // why in the window that opened in its place.
            if (failure)
                if (editor::EditorStore* store = active()) store->setError(*failure);
        }
    }
    // Runs after all files are open and brings the key window to the front, or the last one opened
    // when none is key.
    if (PlanWindow* window = windowOf(active())) {
        window->raise();
        window->activateWindow();
    }
}

void AppDelegate::startSelfCheck(const QStringList& arguments) {
    auto has = [&](const char* flag) { return arguments.contains(QString::fromLatin1(flag)); };
    const fs::path output = SelfCheck::outputFolder(arguments);
    // Unattended runs end the process once the report is written: 0 when it passed.
    const bool quit = SelfCheck::quitAfterCheck(arguments);
    // Without the quit option the result is dropped here and the program stays open.
    auto finished = [quit](bool passed) {
        if (quit) QCoreApplication::exit(passed ? 0 : 1);
    };
    // Without its project a run cannot start: the process says why and ends with status 1.
    auto cannotStart = [](const std::string& message) {
        std::fprintf(stderr, "%s\n", message.c_str());
        // Queued because exit() has no effect while the event loop is not running yet; this way it
        // is called from the first turn of the loop.
        QMetaObject::invokeMethod(QCoreApplication::instance(), [] { QCoreApplication::exit(1); },
                                  Qt::QueuedConnection);
    };

    if (has("--campus-smoke")) {
        std::optional<core::Project> project = CampusSmoke::example();
        if (!project) return cannotStart(std::string(CampusSmoke::missingMessage));
        newWindow(std::move(*project));
        // The window gets two seconds of event loop first. The store is looked up only when the
        // timer fires, since the window may be closed by then, and `this` as context cancels the
        // timer if the delegate is deleted.
        QTimer::singleShot(2000, this, [this, output, finished] {
            if (editor::EditorStore* store = active())
                CampusSmoke::run(*store, output, finished);
            else
                finished(false);
        });
    } else if (has("--display-smoke")) {
        // Static, so that the reference below has something lasting to bind to without a
        // catalogue; both branches are lvalues, so the catalogue is not copied.
        static const std::vector<core::CatalogEntry> none;
        const std::vector<core::CatalogEntry>& catalog =
            m_environment.catalog ? *m_environment.catalog : none;
        std::optional<core::Project> project = DisplaySmoke::example(catalog);
        if (!project) return cannotStart(DisplaySmoke::missingMessage(DisplaySmoke::missingTypes(catalog)));
        newWindow(std::move(*project));
        QTimer::singleShot(2000, this, [this, output, finished] {
            if (editor::EditorStore* store = active())
                DisplaySmoke::run(*store, output, finished);
            else
                finished(false);
        });
    } else {
        newWindow(example());
        // smoke() returns its result directly, so `finished` is called here rather than handed
        // over as in the other two checks.
        QTimer::singleShot(3000, this, [this, finished] { finished(smoke()); });
    }
}

bool AppDelegate::smoke() {
    editor::EditorStore* store = active();
    if (!store) return false;
    return InterfaceSmoke::run(*store, SelfCheck::outputFolder(m_environment.arguments));
}

core::Project AppDelegate::example() {
    for (const core::JSONValue& entry : editor::AppResources::templates()) {
        const core::JSONValue& id = entry["id"];
        if (!id.isString() || id.string() != "kaffeebar") continue;
        try {
            // The template's state is already parsed JSON, but Project::decode() takes text, so it
            // is written out again first.
            std::string bytes;
            core::writeSorted(entry["state"], bytes);
            return core::Project::decode(bytes);
        } catch (const std::exception&) {
        }
        // Only the first "kaffeebar" entry counts. If it does not decode, the swallowed exception
        // leads here and on to the empty project.
        break;
    }
    return core::Project(QCoreApplication::translate("Defaults", "Neuer Eventaufbau").toStdString());
}

QIcon AppDelegate::applicationIcon() {
    QSvgRenderer drawing(qtPath(editor::AppResources::root() / "AppIcon.svg"));
    if (!drawing.isValid()) return {};
    QIcon icon;
    // The drawing is rendered anew at each size, so small icons are not scaled down from a large
    // one.
    for (int size : {16, 24, 32, 48, 64, 128, 256, 512}) {
        QPixmap pixmap(size, size);
        // A new pixmap has undefined content, so it must be cleared before the drawing leaves
        // parts of it uncovered.
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        drawing.render(&painter);
        // Painting has to end before the icon takes the pixmap, because a pixmap must not be
        // shared while a painter is active on it.
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

std::vector<fs::path> AppDelegate::draftsNewestFirst(const fs::path& folder) {
    struct Draft {
        fs::path path;
        fs::file_time_type modified;
    };
    std::vector<Draft> drafts;
    std::error_code error;
    // The error_code overloads keep this from throwing on listing errors: a missing folder gives
    // an empty list, and a failure midway ends the loop with the drafts found so far.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const fs::path& path = it->path();
        if (path.extension() != ".json") continue;
        std::error_code timeError;
        fs::file_time_type modified = fs::last_write_time(path, timeError);
        // A draft without a readable date sorts last, so it is tried only after the dated ones.
        if (timeError) modified = fs::file_time_type::min(); // the distant past
        drafts.push_back({path, modified});
    }
    // Equal dates keep the listing order.
    std::stable_sort(drafts.begin(), drafts.end(),
                     [](const Draft& a, const Draft& b) { return a.modified > b.modified; });
    std::vector<fs::path> paths;
    for (Draft& draft : drafts)
        paths.push_back(std::move(draft.path));
    return paths;
}

bool AppDelegate::restoreNewestDraft() {
    // Loading is tried in order and stops at the first success; with no folder or only unreadable
    // drafts the loop runs out and the caller opens something else.
    for (const fs::path& draft : draftsNewestFirst(editor::AppResources::storage() / "Drafts")) {
        try {
            core::Project project = core::ProjectFiles::load(draft);
            // No file: the restored project is unsaved work until it is saved.
            newWindow(std::move(project));
            return true;
        } catch (const std::exception&) {
            // An unreadable draft gives way to the next newest.
        }
    }
    return false;
}

// --- Windows ---------------------------------------------------------------------------------------

editor::EditorStore* AppDelegate::newWindow(core::Project project) {
    auto store = std::make_unique<editor::EditorStore>(std::move(project), m_environment);
    editor::EditorStore* raw = store.get();
    auto* window = new PlanWindow(std::move(store), this);
    // Registered before it is shown, so that anything looking for the key window during activation
    // finds it.
    m_windows.push_back(window);

    QScreen* screen = QGuiApplication::primaryScreen();
    // The new window opens on the screen of the window the user is working in; `key != window`
    // keeps the new one from choosing its own.
    if (PlanWindow* key = keyWindow(); key && key != window && key->screen()) screen = key->screen();
    QSize size(1440, 920);
    if (screen) {
        const QRect available = screen->availableGeometry();
        // The minimum size is applied last and wins over the screen. A free area of 1280 × 800
        // gives 1280 × 800 if the minimum is smaller; 1920 × 1040 leaves 1440 × 920.
        size = size.boundedTo(available.size()).expandedTo(window->minimumSize());
        window->resize(size);
        window->move(available.center() - QPoint(size.width() / 2, size.height() / 2));
    } else {
        window->resize(size);
    }
    window->show();
    window->raise();
    window->activateWindow();

    // These signals share one signature, which lets a single loop connect them. A burst of them
    // still costs one refresh, because scheduleMenuRefresh() queues only one at a time.
    for (auto signal : {&editor::EditorStore::historyChanged, &editor::EditorStore::futureChanged,
                        &editor::EditorStore::selectionChanged, &editor::EditorStore::qualityChanged,
                        &editor::EditorStore::ambientChanged, &editor::EditorStore::hazeChanged})
        connect(raw, signal, this, &AppDelegate::scheduleMenuRefresh);

    // On the draft thread: a large project opens without waiting for its encoding.
    raw->writeDraftNow();
    emit windowsChanged();
    scheduleMenuRefresh();
    return raw;
}

// Returns a copy, so callers may close windows while looping although closing changes m_windows.
std::vector<PlanWindow*> AppDelegate::windows() const {
    std::vector<PlanWindow*> list;
    for (const QPointer<PlanWindow>& window : m_windows)
        if (window) list.push_back(window);
    return list;
}

std::vector<editor::EditorStore*> AppDelegate::stores() const {
    std::vector<editor::EditorStore*> list;
    for (PlanWindow* window : windows())
        list.push_back(window->store());
    return list;
}

PlanWindow* AppDelegate::windowOf(const editor::EditorStore* store) const {
    // Callers pass active() straight in, which is null when no window is open.
    if (!store) return nullptr;
    for (PlanWindow* window : windows())
        if (window->store() == store) return window;
    return nullptr;
}

// Climbs from the active window to the window holding its parent until a project window matches.
// For a dialog whose parent is a button, the button's window() is the project window; a window
// without a parent ends the search with null.
PlanWindow* AppDelegate::keyWindow() const {
    // A dialog of a project window counts as that window.
    for (QWidget* key = QApplication::activeWindow(); key;
         key = key->parentWidget() ? key->parentWidget()->window() : nullptr)
        for (PlanWindow* window : windows())
            if (window == key) return window;
    return nullptr;
}

editor::EditorStore* AppDelegate::active() const {
    if (PlanWindow* key = keyWindow()) return key->store();
    std::vector<PlanWindow*> list = windows();
    return list.empty() ? nullptr : list.back()->store();
}

void AppDelegate::openFiles(const std::vector<fs::path>& paths) {
    // Each file has its own try, so one that fails reports its error in the active editor and the
    // next is still opened.
    for (const fs::path& path : paths) {
        try {
            core::Project project = core::ProjectFiles::load(path);
            editor::EditorStore* store = newWindow(std::move(project));
            store->setCurrentURL(path);
            if (PlanWindow* window = windowOf(store)) window->setRepresentedFile(path);
        } catch (const std::exception& failure) {
            if (editor::EditorStore* store = active()) store->setError(std::string(failure.what()));
        }
    }
}

void AppDelegate::projectOpened(const std::string& projectID, const fs::path& file) {
    std::vector<PlanWindow*> list = windows();
    // Searched from the back, so if the same project is open twice, the window opened last gets
    // the file.
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        editor::EditorStore* store = (*it)->store();
        if (store->project().id() != projectID) continue;
        store->setCurrentURL(file);
        (*it)->setRepresentedFile(file);
        // The editor state now matches its file, so mayClose() has nothing to ask about.
        store->setDirty(false);
        return;
    }
}

// --- Closing and quitting --------------------------------------------------------------------------

bool AppDelegate::mayClose(PlanWindow* window) {
    editor::EditorStore* store = window->store();
    // Must come before the question, whose text tells the user that a rescue copy is already
    // stored.
    store->flushAutosave();
    // A project that has never had a file closes without asking, even when dirty; its draft holds
    // the work.
    if (!store->dirty() || !store->currentURL()) return true;

    QMessageBox alert(QMessageBox::Warning, QStringLiteral("Kovela"),
                      Text::tr("Änderungen in der Projektdatei sichern?"), QMessageBox::NoButton, window);
    alert.setInformativeText(
        Text::tr("Eine lokale Rettungskopie ist bereits gesichert. Die Projektdatei wird "
                 "nur durch Sichern aktualisiert."));
    // One role for all three keeps them in this order.
    QPushButton* save = alert.addButton(Text::tr("Sichern"), QMessageBox::ActionRole);
    QPushButton* cancel = alert.addButton(Text::tr("Abbrechen"), QMessageBox::ActionRole);
    QPushButton* keep = alert.addButton(Text::tr("Nur Rettungskopie behalten"), QMessageBox::ActionRole);
    alert.setDefaultButton(save);
    // With three buttons of the same role Qt cannot tell which one means cancel, so Escape and the
    // box's close button need it named.
    alert.setEscapeButton(cancel);
    alert.setWindowModality(Qt::WindowModal);
    alert.exec();
    QAbstractButton* answer = alert.clickedButton();
    if (answer == save) {
        store->save(false);
        return !store->dirty(); // a failed save keeps the window open
    }
    // Keeping only the rescue copy closes the window and leaves the project file as it was;
    // cancelling keeps the window open.
    return answer == keep;
}

bool AppDelegate::windowShouldClose(PlanWindow* window) {
    // quit() has already asked about each window, so only the draft is written again.
    if (m_quitting) {
        window->store()->flushAutosave();
        return true;
    }
    return mayClose(window);
}

void AppDelegate::windowWillClose(PlanWindow* window) {
    m_windows.erase(std::remove(m_windows.begin(), m_windows.end(), window), m_windows.end());
    // Drops entries whose window the event loop has since deleted, so the list does not grow with
    // each closed window.
    m_closed.erase(std::remove(m_closed.begin(), m_closed.end(), nullptr), m_closed.end());
    // Still tracked after closing, so that shutdown() can delete it if the event loop does not get
    // to it.
    m_closed.push_back(window);
    emit windowsChanged();
    scheduleMenuRefresh();
}

bool AppDelegate::quit() {
    // All questions come before the first close: cancelling at the third window leaves the first
    // two open as well.
    for (PlanWindow* window : windows())
        if (!mayClose(window)) return false;
    m_quitting = true;
    for (PlanWindow* window : windows())
        window->close();
    m_quitting = false;
    return true;
}

void AppDelegate::shutdown() {
    m_quitting = true;
    // Every open window writes its draft now; closed ones did so when they closed. Deleting a
    // window waits until its drafts are on disk.
    std::vector<QPointer<PlanWindow>> open = std::move(m_windows), closed = std::move(m_closed);
    // A moved-from vector has no guaranteed content, so both are cleared; lookups during the
    // deletions below then find no windows.
    m_windows.clear();
    m_closed.clear();
    for (const QPointer<PlanWindow>& window : open)
        if (window) window->store()->flushAutosave();
    // A window that is already deleted reads as null here, and deleting null does nothing.
    for (const auto* list : {&open, &closed})
        for (const QPointer<PlanWindow>& window : *list)
            delete window.data();
    m_quitting = false;
}

// --- Menus -----------------------------------------------------------------------------------------

void AppDelegate::scheduleMenuRefresh() {
    if (m_menuRefreshQueued) return;
    m_menuRefreshQueued = true;
    QMetaObject::invokeMethod(this, &AppDelegate::refreshMenus, Qt::QueuedConnection);
}

void AppDelegate::refreshMenus() {
    // Reset before the work, so that a change arriving during the refresh queues another one
    // instead of being lost.
    m_menuRefreshQueued = false;
    for (PlanWindow* window : windows())
        if (window->menus()) window->menus()->refresh();
}

void AppDelegate::applyLanguage(editor::Language language) {
    // The language has to be in place before the views are rebuilt and the status is translated,
    // or both would show the old one.
    Translations::install(*QCoreApplication::instance(), language);
    for (PlanWindow* window : windows()) {
        window->rebuildViews();
        window->store()->setStatus(
            QCoreApplication::translate("MenuBar", "Sprache gewechselt").toStdString());
    }
}

} // namespace kovela::ui
