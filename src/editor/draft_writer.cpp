/*
 * Passes drafts to one worker thread through a single slot, m_pending. A submit that finds the
 * slot filled replaces the draft there, whose done is then never called. m_mutex guards the slot
 * and both flags, while m_changed serves the worker as well as the waiting callers, hence
 * notify_all.
 */
#include "editor/draft_writer.h"

#include "core/file_io.h"

namespace kovela::editor {

DraftWriter::~DraftWriter() {
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_changed.notify_all();
    if (m_thread.joinable()) m_thread.join();
}

void DraftWriter::write(const core::Project& project, const std::filesystem::path& target) {
    std::string bytes = project.encoded();
    std::error_code ignored; // a missing folder shows as the write's own error
    std::filesystem::create_directories(target.parent_path(), ignored);
    core::writeFileAtomically(target, bytes);
}

void DraftWriter::submit(core::Project project, std::filesystem::path target, Done done) {
    {
        std::lock_guard lock(m_mutex);
        m_pending = Job{std::move(project), std::move(target), std::move(done)};
        // The thread starts with the first submit; run() then blocks on the mutex until this block
        // ends.
        if (!m_thread.joinable()) m_thread = std::thread([this] { run(); });
    }
    m_changed.notify_all();
}

void DraftWriter::cancelAndWait() {
    std::unique_lock lock(m_mutex);
    m_pending.reset();
    m_changed.wait(lock, [this] { return !m_busy; });
}

void DraftWriter::wait() {
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return !m_busy && !m_pending; });
}

void DraftWriter::run() {
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [this] { return m_stop || m_pending; });
        // Tests the slot, not m_stop, so a draft still waiting at shutdown is written first.
        if (!m_pending) return; // stopping with nothing left to write
        Job job = std::move(*m_pending);
        m_pending.reset();
        // Set under the same lock that empties the slot, so wait() cannot find both clear in
        // between.
        m_busy = true;
        lock.unlock();
        std::optional<std::string> error;
        try {
            write(job.project, job.target);
        } catch (const std::exception& failure) {
            error = failure.what();
        }
        // The project's storage is shared with the window's values: let go of it here.
        job.project = core::Project();
        // Runs without the lock but with m_busy still set: done may call submit, but wait or
        // cancelAndWait would block this thread forever.
        if (job.done) job.done(std::move(error));
        lock.lock();
        m_busy = false;
        m_changed.notify_all();
    }
}

} // namespace kovela::editor
