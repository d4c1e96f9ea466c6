#pragma once

#include "core/json_value.h"
#include "core/project.h"

#include <QObject>
#include <QPointer>
#include <QStringList>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kovela::editor {
class EditorStore;
}
namespace kovela::scene {
class Node;
}

namespace kovela::ui {

class PlanSceneView;

// What the scripted self-check runs share: their files, their reading of records, and the step
// driver that renders the window's viewport after each step.
namespace SelfCheck {

// The flag (or environment variable KOVELA_QUIT_AFTER_CHECK=1) that ends the process once a
// self-check has written its report, for unattended runs.
inline constexpr std::string_view quitFlag = "--quit-after-check";
bool quitAfterCheck(const QStringList& arguments);

// The output folder of a self-check process (AppResources::selfCheckOutput).
std::filesystem::path outputFolder(const QStringList& arguments);
// Creates the folder with its parents; a failure is left for the later writes to meet.
void createFolder(const std::filesystem::path& folder);

// Writes bytes as they are (pictures, PDF). Throws FileError with a German message.
void writeDirect(const std::filesystem::path& file, std::string_view bytes);
// Writes the value with the sorted settings, atomically. Throws PlanError or FileError.
void writeReport(const std::filesystem::path& file, const core::JSONValue& report);
// "error.txt" in the folder holds the message; a failure to write it is ignored.
void writeError(const std::filesystem::path& folder, std::string_view message);

// A record's member: missing or not a number reads 0, missing or not a boolean reads false.
double number(const core::JSONValue& record, std::string_view key);
bool boolean(const core::JSONValue& record, std::string_view key);

// The project's encoded bytes, none when encoding fails.
std::optional<std::string> encodedBytes(const core::Project& project);
// Whether the project encodes to the starting bytes; two failed encodings count as equal.
bool unchanged(const core::Project& project, const std::optional<std::string>& startingBytes);

// The 3-D view of the editor's window; none when the window or its view is gone.
PlanSceneView* viewportOf(editor::EditorStore* store);
// Whether the view draws through our OpenGL renderer (the native GPU path here).
bool drawsNatively(const PlanSceneView& view);
// The camera node the view looks through.
const scene::Node& pointOfView(PlanSceneView& view);

// A scripted run: steps that act on the editor state, each captured after a delay, then a finish.
// It lives on its own (not in the editor) so that a closed window only makes captures fail.
class ScriptedRun : public QObject {
    Q_OBJECT

public:
    struct Step {
        std::string name;
        std::function<void(editor::EditorStore&)> action;
    };
    // Called once at the very end with the run's verdict (false when the report was not written).
    using Done = std::function<void(bool passed)>;

    ScriptedRun(editor::EditorStore& store, std::filesystem::path output, int delayMilliseconds, Done done);

    // Runs the steps in order, one per delay; deletes itself after the finish.
    void start(std::vector<Step> steps);

protected:
    // The run's own record of a captured step, after its picture is written. Throws on failure.
    virtual core::JSONValue record(const Step& step, PlanSceneView& view) = 0;
    // The end of the run; returns the verdict.
    virtual bool finish() = 0;
    virtual std::string noViewportMessage() const = 0;
    virtual std::string noPictureMessage() const = 0;

    editor::EditorStore* store() const { return m_store.data(); }
    const std::filesystem::path& output() const { return m_output; }
    const core::Project& starting() const { return m_starting; }
    const std::optional<std::string>& startingBytes() const { return m_startingBytes; }
    const std::vector<core::JSONValue>& records() const { return m_records; }

private:
    void step(std::size_t index);
    void capture(const Step& step);

    QPointer<editor::EditorStore> m_store;
    std::filesystem::path m_output;
    int m_delay;
    Done m_done;
    core::Project m_starting;
    std::optional<std::string> m_startingBytes;
    std::vector<Step> m_steps;
    std::vector<core::JSONValue> m_records;
};

} // namespace SelfCheck
} // namespace kovela::ui
