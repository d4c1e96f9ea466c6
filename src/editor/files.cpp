// Drafts, saving, opening, merging and versions.
#include "core/file_io.h"
#include "core/json_io.h"
#include "core/plan_error.h"
#include "core/project_files.h"
#include "editor/app_resources.h"
#include "editor/draft_writer.h"
#include "editor/editor_store.h"

#include <QCoreApplication>
#include <charconv>
#include <chrono>
#include <cmath>
#include <system_error>

namespace kovela::editor {

namespace {
// The context of this file's texts in the translation.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(Files)
};
} // namespace

namespace fs = std::filesystem;

namespace {

double secondsSince1970() {
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// The shortest text that reads back as the same double, always with a fraction.
std::string timeStampText(double seconds) {
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, seconds, std::chars_format::fixed);
    std::string text(buffer, result.ptr);
    if (text.find('.') == std::string::npos) text += ".0";
    return text;
}

std::string lastComponent(const fs::path& path) {
    fs::path name = path.filename();
    if (name.empty()) name = path.parent_path().filename(); // "a/b.kovela/"
    return name.string();
}

} // namespace

void EditorStore::writeDraft() {
    // Encoded and written on the draft thread from the project value as it is now; the result
    // comes back to this thread as a status or an error.
    if (!m_draftWriter) m_draftWriter = std::make_unique<DraftWriter>();
    // The callback only posts the result: the queued call waits for the event loop of the store's
    // thread, so draftWritten does not run on the draft thread.
    m_draftWriter->submit(project(), draftURL(), [this](std::optional<std::string> error) {
        QMetaObject::invokeMethod(
            this, [this, error = std::move(error)] { draftWritten(error); }, Qt::QueuedConnection);
    });
}

// Takes the result of both the queued and the immediate write. With a file of its own, the
// project's draft is reported as a rescue copy; without one, as the automatic save.
void EditorStore::draftWritten(const std::optional<std::string>& error) {
    if (error) {
        setError(Text::tr("Automatisches Sichern: %1").arg(QString::fromStdString(*error)).toStdString());
        return;
    }
    setStatus(
        (currentURL() ? Text::tr("Lokale Rettungskopie gesichert") : Text::tr("Lokal automatisch gesichert"))
            .toStdString());
}

// Named by the project's id, not its title, so renaming keeps the same draft and each new one
// replaces the last.
fs::path EditorStore::draftURL() const {
    return AppResources::storage() / "Drafts" / (AppResources::storageName(project().id()) + ".json");
}

// Writes on the calling thread, unlike writeDraft, so the draft is on disk or its error reported
// when this returns.
void EditorStore::flushAutosave() {
    // A draft still on its way is older than this one: it must not land after it.
    if (m_draftWriter) m_draftWriter->cancelAndWait();
    std::optional<std::string> error;
    try {
        DraftWriter::write(project(), draftURL());
    } catch (const std::exception& failure) {
        error = failure.what();
    }
    draftWritten(error);
}

void EditorStore::writeDraftNow() {
    // A timer still running would submit another draft soon after this one.
    m_autosaveTimer.stop();
    writeDraft();
}

// Waits for the writing only. The status or error is a queued call and arrives once the event loop
// runs again.
void EditorStore::waitForDrafts() {
    if (m_draftWriter) m_draftWriter->wait();
}

// Asks for a location when told to or when the project has no file yet; cancelling changes
// nothing. A project with a file can be saved without a window.
void EditorStore::save(bool as) {
    try {
        fs::path target;
        if (as || !currentURL()) {
            if (!m_window) return;
            std::optional<fs::path> chosen =
                m_window->chooseSaveLocation(project().title() + ".kovela", "org.kovela.project");
            if (!chosen || chosen->empty()) return;
            target = *chosen;
        } else {
            target = *currentURL();
        }
        // Comes before the changes of state below: if it throws, the project keeps its old
        // location and stays marked as changed.
        core::ProjectFiles::save(project(), target, AppResources::version());

        setCurrentURL(target);
        setDirty(false);
        if (m_window) {
            m_window->setDocumentEdited(false);
            m_window->setRepresentedFile(target);
        }
        setStatus(lastComponent(target) + " gesichert");
        if (m_window) m_window->noteRecentDocument(target);
    } catch (const std::exception& failure) {
        setError(std::string(failure.what()));
        return;
    }
    // Runs after setCurrentURL, so draftWritten already sees the new file and words its status
    // accordingly.
    flushAutosave();
}

void EditorStore::openFile(bool merge) {
    if (!m_window) return;
    std::vector<fs::path> chosen;
    try {
        chosen = m_window->chooseFilesToOpen(
            (merge ? Text::tr("Kovela-Projekte zusammenführen") : Text::tr("Kovela-Projekt öffnen"))
                .toStdString(),
            merge);
    } catch (const std::exception& failure) {
        setError(std::string(failure.what()));
        return;
    }
    // load catches its own failures, so one unreadable file does not keep the rest from being
    // loaded.
    for (const fs::path& url : chosen)
        load(url, merge);
}

// The file is read completely before anything changes, so a failure leaves the open project as it
// was. When merging, each file is a separate perform step with its own name.
void EditorStore::load(const fs::path& url, bool merge) {
    try {
        core::Project loaded = core::ProjectFiles::load(url);
        if (merge) {
            perform(Text::tr("Projekt zusammengeführt").toStdString(), [&loaded](core::Project& project) {
                project = core::ProjectFiles::merged(project, loaded);
            });
        } else if (m_window) {
            // The new window takes the file; this one keeps its own project.
            m_window->openNewWindow(loaded);
            m_window->projectOpened(loaded.id(), url);
        }
    } catch (const std::exception& failure) {
        setError(std::string(failure.what()));
    }
}

// Writes the project's JSON with a name and a date added to it. The additions go into a local
// document, so the open project does not carry them.
void EditorStore::snapshotVersion(const std::string& name) {
    try {
        fs::path folder = AppResources::versionsFolder(project().id());
        std::error_code error;
        // With the error code, a folder that already exists counts as success and a real failure
        // does not throw here; it is turned into a FileError with the folder in its message.
        fs::create_directories(folder, error);
        if (error) throw core::FileError(core::fileErrorMessage(folder, error.value(), true), error.value());

        core::JSONValue document = project().json();
        document.set("nativeVersionName", name);
        document.set("nativeVersionDate", secondsSince1970());
        std::string bytes;
        core::writeSorted(document, bytes);

        // Two versions within one clock tick still get two files.
        double stamp = secondsSince1970();
        fs::path target = folder / (timeStampText(stamp) + ".json");
        while (fs::exists(target, error)) {
            // The next double always has a different text, because timeStampText gives enough
            // digits to tell neighbours apart. At present-day times the step is about 0.24
            // microseconds, so the name remains a truthful time.
            stamp = std::nextafter(stamp, HUGE_VAL);
            target = folder / (timeStampText(stamp) + ".json");
        }
        core::writeFileAtomically(target, bytes);
    } catch (const std::exception& failure) {
        setError(std::string(failure.what()));
        return;
    }
    setStatus(Text::tr("Benannter Stand gesichert").toStdString());
}

void EditorStore::restoreVersion(const fs::path& url) {
    try {
        // Loaded first, so an unreadable version leaves the project alone and adds no extra
        // snapshot.
        core::Project loaded = core::ProjectFiles::load(url);
        // Must come before perform, or it would store the restored project instead of the one
        // being replaced.
        snapshotVersion(Text::tr("Vor Wiederherstellung").toStdString());
        perform(Text::tr("Version wiederhergestellt").toStdString(),
                [&loaded](core::Project& project) { project = loaded; });
    } catch (const std::exception& failure) {
        setError(std::string(failure.what()));
        return;
    }
    // Reached only after a successful restore; on an error the sheet stays open.
    setSheet(std::nullopt);
    setFitRevision(m_fitRevision + 1);
}

} // namespace kovela::editor
