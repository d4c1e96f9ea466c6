#pragma once

#include "core/project.h"

#include <condition_variable>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace kovela::editor {

// Encodes and writes drafts on a thread of its own, so a large plan never stalls the window.
// A newer draft replaces one that has not started yet; a draft being written is finished.
class DraftWriter {
public:
    // Called on the writer's thread with the error message of a failed write, or none.
    using Done = std::function<void(std::optional<std::string> error)>;

    DraftWriter() = default;
    DraftWriter(const DraftWriter&) = delete;
    DraftWriter& operator=(const DraftWriter&) = delete;
    // Writes what is still waiting, then ends the thread: no draft is lost on the way out.
    ~DraftWriter();

    // The project is a value: taking it costs nothing and later edits never reach this draft.
    void submit(core::Project project, std::filesystem::path target, Done done);
    // Drops a draft that has not started and waits for the one being written.
    void cancelAndWait();
    // Waits until every submitted draft is written.
    void wait();

    // Encodes and writes one draft the way every draft is written; throws on failure.
    static void write(const core::Project& project, const std::filesystem::path& target);

private:
    struct Job {
        core::Project project;
        std::filesystem::path target;
        Done done;
    };
    void run();

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::optional<Job> m_pending;
    bool m_busy = false;
    bool m_stop = false;
    std::thread m_thread;
};

} // namespace kovela::editor
