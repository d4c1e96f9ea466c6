/*
 * Supplies the file, record and viewport helpers of the self-checks and the timer-driven loop
 * behind them. ScriptedRun alternates between acting on the editor and, one delay later, capturing
 * the viewport, with the Qt event loop running in between. Captures add to the records that a
 * subclass can read in its finish, which runs after the last capture. Failures inside a capture or
 * the finish become "error.txt" instead of leaving the timer callback.
 */
#include "ui/selfcheck/self_check.h"

#include "core/file_io.h"
#include "core/json_io.h"
#include "core/plan_error.h"
#include "editor/app_resources.h"
#include "editor/editor_store.h"
#include "ui/viewport/plan_scene_view.h"
#include "ui/workspace/plan_window.h"
#include "ui/workspace/workspace_view.h"

#include <QTimer>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace kovela::ui::SelfCheck {

namespace fs = std::filesystem;

bool quitAfterCheck(const QStringList& arguments) {
    // The flag is a string_view, so its length is passed along instead of relying on a terminating
    // zero.
    if (arguments.contains(QString::fromLatin1(quitFlag.data(), qsizetype(quitFlag.size())))) return true;
    const char* variable = std::getenv("KOVELA_QUIT_AFTER_CHECK");
    return variable && std::strcmp(variable, "1") == 0;
}

fs::path outputFolder(const QStringList& arguments) {
    return editor::AppResources::selfCheckOutput(arguments).value_or(fs::path("/tmp/kovela-smoke"));
}

void createFolder(const fs::path& folder) {
    std::error_code ignored;
    fs::create_directories(folder, ignored);
}

void writeDirect(const fs::path& file, std::string_view bytes) {
    std::FILE* stream = std::fopen(file.c_str(), "wb");
    if (!stream) {
        // Kept before the message is built, since calls made there may overwrite errno.
        const int code = errno;
        throw core::FileError(core::fileErrorMessage(file, code, true), code);
    }
    // Buffered bytes may reach the disk only in fclose, so a full disk can show up there first.
    // The stream is closed even after a short write, and the code of the first failure is the one
    // kept.
    bool written = std::fwrite(bytes.data(), 1, bytes.size(), stream) == bytes.size();
    int code = errno;
    if (std::fclose(stream) != 0 && written) {
        written = false;
        code = errno;
    }
    if (!written) throw core::FileError(core::fileErrorMessage(file, code, true), code);
}

void writeReport(const fs::path& file, const core::JSONValue& report) {
    std::string bytes;
    core::writeSorted(report, bytes);
    core::writeFileAtomically(file, bytes);
}

void writeError(const fs::path& folder, std::string_view message) {
    try {
        core::writeFileAtomically(folder / "error.txt", message);
    } catch (const std::exception&) {
    }
}

double number(const core::JSONValue& record, std::string_view key) {
    const core::JSONValue& value = record[key];
    return value.isNumber() ? value.number() : 0;
}

bool boolean(const core::JSONValue& record, std::string_view key) {
    const core::JSONValue& value = record[key];
    return value.isBool() && value.boolean();
}

std::optional<std::string> encodedBytes(const core::Project& project) {
    try {
        return project.encoded();
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

bool unchanged(const core::Project& project, const std::optional<std::string>& startingBytes) {
    return encodedBytes(project) == startingBytes;
}

PlanSceneView* viewportOf(editor::EditorStore* store) {
    if (!store) return nullptr;
    // The cast gives null for a missing window as well as for one of another type.
    auto* window = dynamic_cast<PlanWindow*>(store->window());
    if (!window || !window->workspace()) return nullptr;
    return window->workspace()->viewport();
}

bool drawsNatively(const PlanSceneView& view) {
    return view.drawing();
}

const scene::Node& pointOfView(PlanSceneView& view) {
    // A point of view set on the viewport wins over the coordinator's camera. The camera is
    // dereferenced unchecked, so it must exist whenever none is set.
    return view.viewport().pointOfView ? *view.viewport().pointOfView : *view.coordinator().camera();
}

// --- Step driver -------------------------------------------------------------------------------

ScriptedRun::ScriptedRun(editor::EditorStore& store, fs::path output, int delayMilliseconds, Done done)
    : m_store(&store), m_output(std::move(output)), m_delay(delayMilliseconds), m_done(std::move(done)),
      m_starting(store.project()), m_startingBytes(encodedBytes(m_starting)) {
    // The initializers have already copied the project and encoded that copy, which relies on
    // m_starting being declared before m_startingBytes.
    createFolder(m_output);
}

void ScriptedRun::start(std::vector<Step> steps) {
    m_steps = std::move(steps);
    step(0);
}

// With three steps and a delay of 1200 ms, the captures come after about 1.2, 2.4 and 3.6 seconds.
// Each capture is followed at once by the next action, the last one by the finish. An empty list
// finishes directly inside start().
void ScriptedRun::step(std::size_t index) {
    if (index < m_steps.size()) {
        // The window may have closed since the last step; the capture then reports it.
        if (editor::EditorStore* editor = store()) m_steps[index].action(*editor);
        // With this object as the timer's context, the callback is dropped if the run is destroyed
        // first.
        QTimer::singleShot(m_delay, this, [this, index] {
            capture(m_steps[index]);
            step(index + 1);
        });
        return;
    }
    bool passed = false;
    try {
        passed = finish();
    } catch (const std::exception& failure) {
        writeError(m_output, failure.what());
    }
    // The callback moves to a local so that it no longer depends on this object, whose deletion
    // waits for the event loop.
    Done done = std::move(m_done);
    deleteLater();
    if (done) done(passed);
}

void ScriptedRun::capture(const Step& step) {
    try {
        PlanSceneView* view = viewportOf(store());
        if (!view) throw core::PlanError(noViewportMessage());
        // The scene is brought up to date here, whatever the window drew meanwhile.
        view->sync();
        std::optional<QByteArray> picture = view->pngData(false);
        if (!picture) throw core::PlanError(noPictureMessage());
        writeDirect(m_output / (step.name + ".png"), std::string_view(picture->constData(), std::size_t(picture->size())));
        // A failed capture adds no record, so there can be fewer records than steps, and a
        // record's position need not match its step's.
        m_records.push_back(record(step, *view));
    } catch (const std::exception& failure) {
        writeError(m_output, failure.what());
    }
}

} // namespace kovela::ui::SelfCheck
