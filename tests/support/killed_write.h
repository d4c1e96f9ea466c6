// Runs a write in a child process and kills it with SIGKILL at a chosen moment of the write.
// Shared by the crash-safety tests of the core and the editor.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <optional>
#include <poll.h>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace kovela::testing_support {

using Clock = std::chrono::steady_clock;

// Kills land from the moment a write creates its temporary file: before it, nothing on disk
// has been touched, and the work before it (encoding) may take far longer than the write.
class KilledWrites {
public:
    // Watches the writes of the file `name` in `folder` (which must exist), or of any file.
    KilledWrites(const std::filesystem::path& folder, std::optional<std::string> name)
        : m_watch(::inotify_init1(IN_CLOEXEC | IN_NONBLOCK)), m_name(std::move(name)) {
        if (m_watch < 0 || ::inotify_add_watch(m_watch, folder.c_str(), IN_CREATE | IN_MOVED_TO) < 0)
            throw std::runtime_error("inotify");
    }
    ~KilledWrites() { ::close(m_watch); }
    KilledWrites(const KilledWrites&) = delete;
    KilledWrites& operator=(const KilledWrites&) = delete;

    // Measures three undisturbed writes from their temporary file to its rename,
    // then runs `kills` writes, each killed after a random delay up to 1.25 times that.
    // `write` is given the round's number; `check` looks at the files after each round.
    void run(int kills, const std::function<void(int round)>& write,
             const std::function<void(int round)>& check) {
        std::vector<Clock::duration> writes;
        int round = 0;
        for (; round < 3; ++round) {
            Result result = runOnce([&] { write(round); }, std::chrono::seconds(60));
            ASSERT_TRUE(result.finished && result.renamed) << "an undisturbed write did not end";
            writes.push_back(*result.renamed);
            check(round);
        }
        std::sort(writes.begin(), writes.end());
        auto span = std::chrono::duration_cast<std::chrono::microseconds>(writes[1]) * 5 / 4;
        ::testing::Test::RecordProperty("writeMicroseconds", static_cast<int>(span.count() * 4 / 5));
        std::mt19937 random(20240611);
        std::uniform_int_distribution<long> delay(0, span.count());
        for (int kill = 0; kill < kills && !::testing::Test::HasFatalFailure(); ++kill, ++round) {
            runOnce([&] { write(round); }, std::chrono::microseconds(delay(random)));
            check(round);
        }
    }

private:
    struct Result {
        bool finished = false;
        std::optional<Clock::duration> renamed; // after the temporary was made
    };

    Result runOnce(const std::function<void()>& write, Clock::duration delay) {
        events();
        pid_t child = ::fork();
        if (child == 0) {
            try {
                write();
            } catch (...) {
                ::_exit(3);
            }
            ::_exit(0); // no leak check, no test output from the copy of this process
        }
        if (child < 0) throw std::runtime_error("fork");

        int status = 0;
        bool ended = false, started = false;
        Clock::time_point start{}, deadline{};
        Result result;
        while (!ended) {
            pollfd wait{m_watch, POLLIN, 0};
            ::poll(&wait, 1, started ? 0 : 1);
            int seen = events();
            if (!started && (seen & Temporary)) {
                started = true;
                start = Clock::now();
                deadline = start + delay;
            }
            if (started && (seen & Renamed)) result.renamed = Clock::now() - start;
            if (::waitpid(child, &status, WNOHANG) == child) {
                ended = true;
            } else if (started && Clock::now() >= deadline) {
                ::kill(child, SIGKILL);
                ::waitpid(child, &status, 0);
                ended = true;
            } else if (started) {
                std::this_thread::sleep_for(std::chrono::microseconds(50));
            }
        }
        // A rename just before the child ended is read only now.
        if (started && !result.renamed && (events() & Renamed)) result.renamed = Clock::now() - start;
        result.finished = WIFEXITED(status);
        if (result.finished)
            EXPECT_EQ(WEXITSTATUS(status), 0) << "the write failed";
        else
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
        return result;
    }

    enum Seen { Temporary = 1, Renamed = 2 };

    // What happened since the last call: the temporary file was made, the file renamed into place.
    int events() {
        alignas(inotify_event) char buffer[4096];
        int seen = 0;
        for (;;) {
            ssize_t got = ::read(m_watch, buffer, sizeof buffer);
            if (got <= 0) return seen;
            for (ssize_t at = 0; at < got;) {
                auto* event = reinterpret_cast<inotify_event*>(buffer + at);
                std::string_view file = event->len ? event->name : "";
                bool temporary = m_name ? file.starts_with("." + *m_name + ".tmp-") : file.starts_with(".");
                if ((event->mask & IN_CREATE) && temporary) seen |= Temporary;
                if ((event->mask & IN_MOVED_TO) && (!m_name || file == *m_name)) seen |= Renamed;
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
    }

    int m_watch;
    std::optional<std::string> m_name;
};

} // namespace kovela::testing_support
