// Writes killed with SIGKILL at random moments: every target holds the complete old or the
// complete new bytes, and what a kill leaves behind cannot be taken for a document.
#include "core/file_io.h"
#include "core/plan_error.h"
#include "core/project.h"
#include "core/project_files.h"
#include "killed_write.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <functional>
#include <random>

using namespace kovela;
using namespace kovela::core;
using namespace kovela::testing_support;
namespace fs = std::filesystem;

namespace {

constexpr int kKills = 40;

std::string contentOf(const fs::path& path) {
    return std::string(readFile(path, 1u << 30, "").view());
}

// Letters and spaces, different for each seed.
std::string text(std::size_t size, unsigned seed) {
    std::string bytes(size, ' ');
    std::mt19937 random(seed);
    for (char& c : bytes)
        c = "abcdefghijklmnopqrstuvwxyz   "[random() % 29];
    return bytes;
}

// A project of a few chairs and notes of several megabytes, in lines of a kilobyte (the
// writer makes room for the longest escaped form of each text).
Project bulky(std::size_t bytes, unsigned seed) {
    Project project("Absturz");
    project.setId("absturz");
    std::string all = text(bytes, seed);
    JSONArray notes;
    for (std::size_t at = 0; at < all.size(); at += 1024)
        notes.push_back(JSONValue(all.substr(at, 1024)));
    project.raw().set("notes", JSONValue(std::move(notes)));
    std::vector<PlanObject> items(20);
    for (std::size_t i = 0; i < items.size(); ++i) {
        items[i].setId("O" + std::to_string(i));
        items[i].setType("foldchair");
        items[i].setX(static_cast<double>(i) + seed);
    }
    project.mutableRooms()[0].setItems(std::move(items));
    return project;
}

const std::array<Project, 2>& projects() {
    static const std::array<Project, 2> both{bulky(5 << 19, 1), bulky(3 << 20, 2)};
    return both;
}

const std::array<std::string, 2>& payloads() {
    static const std::array<std::string, 2> both{text(3 << 20, 3), text(4 << 20, 4)};
    return both;
}

// A write of one of two versions (0 or 1) into a folder, and what its files hold afterwards.
struct Write {
    const char* name;
    std::function<void(const fs::path& folder, int version)> write;
    std::vector<fs::path> files; // relative to the folder; the first is written last and is the largest
    std::function<std::array<std::vector<std::string>, 2>()> contents; // [version][file]
    bool isProject;                                                    // the first file opens as a project
};

void PrintTo(const Write& w, std::ostream* os) {
    *os << w.name;
}

class KilledWrite : public testing::TestWithParam<Write> {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() / ("kovela-crash-" + std::to_string(::getpid()));
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }
    fs::path m_dir;
};

TEST_P(KilledWrite, LeavesTheOldOrTheNewFile) {
    const Write& w = GetParam();
    const auto contents = w.contents();
    for (std::size_t f = 0; f < w.files.size(); ++f)
        ASSERT_NE(contents[0][f], contents[1][f]);
    w.write(m_dir, 0);
    std::vector<int> state(w.files.size(), 0); // the version each file holds
    int next = 1;

    int kept = 0, replaced = 0, leftovers = 0;
    auto check = [&](int round) {
        for (std::size_t f = 0; f < w.files.size(); ++f) {
            std::string now = contentOf(m_dir / w.files[f]);
            if (now == contents[next][f]) {
                replaced += state[f] != next;
                state[f] = next;
            } else {
                ASSERT_TRUE(now == contents[state[f]][f])
                    << w.files[f] << " holds neither version after round " << round << " (" << now.size()
                    << " bytes)";
                ++kept;
            }
        }
        // A leftover temporary is hidden, names its target and lacks the ".json" extension, so
        // that nothing listing documents picks it up. It is cleared for the next round.
        for (const auto& entry : fs::recursive_directory_iterator(m_dir)) {
            if (!entry.is_regular_file()) continue;
            fs::path relative = entry.path().lexically_relative(m_dir);
            if (std::find(w.files.begin(), w.files.end(), relative) != w.files.end()) continue;
            std::string name = relative.filename().string();
            EXPECT_TRUE(std::any_of(w.files.begin(), w.files.end(), [&](const fs::path& file) {
                return file.parent_path() == relative.parent_path() &&
                       name.starts_with("." + file.filename().string() + ".tmp-");
            })) << relative;
            EXPECT_NE(relative.extension(), ".json") << relative;
            fs::remove(entry.path());
            ++leftovers;
        }
        next = 1 - state[0];
    };
    // Timed from the first file's temporary: the largest file, written last.
    KilledWrites writes((m_dir / w.files[0]).parent_path(), w.files[0].filename().string());
    writes.run(
        kKills, [&](int) { w.write(m_dir, next); }, check);

    RecordProperty("kept", kept);
    RecordProperty("replaced", replaced);
    RecordProperty("leftovers", leftovers);
    // The kills spread over the whole write: before and after the rename, and in between.
    EXPECT_GT(kept, 0);
    EXPECT_GT(replaced, 0);
    EXPECT_GT(leftovers, 0);
    if (w.isProject) {
        EXPECT_EQ(ProjectFiles::load(m_dir / w.files[0]).encoded(), contents[state[0]][0]);
    }
}

INSTANTIATE_TEST_SUITE_P(
    , KilledWrite,
    testing::Values(
        Write{"AtomicWriteOfSeveralMegabytes",
              [](const fs::path& folder, int v) { writeFileAtomically(folder / "daten.bin", payloads()[v]); },
              {"daten.bin"},
              [] {
                  return std::array<std::vector<std::string>, 2>{{{payloads()[0]}, {payloads()[1]}}};
              },
              false},
        Write{"ProjectSavedAsOneFile",
              [](const fs::path& folder, int v) {
                  ProjectFiles::save(projects()[v], folder / "plan.json", "1.0");
              },
              {"plan.json"},
              [] {
                  return std::array<std::vector<std::string>, 2>{
                      {{projects()[0].encoded()}, {projects()[1].encoded()}}};
              },
              true},
        Write{"ProjectSavedAsFolder",
              [](const fs::path& folder, int v) {
                  ProjectFiles::save(projects()[v], folder / "plan.kovela", v ? "2.0" : "1.0");
              },
              {"plan.kovela/project.json", "plan.kovela/manifest.json"},
              [] {
                  return std::array<std::vector<std::string>, 2>{
                      {{projects()[0].encoded(), ProjectFiles::manifest(projects()[0], "1.0")},
                       {projects()[1].encoded(), ProjectFiles::manifest(projects()[1], "2.0")}}};
              },
              true}),
    [](const testing::TestParamInfo<Write>& info) { return info.param.name; });

} // namespace
