// Documents and files made to break the reader: each is refused with the parser's error or a
// German message, never crashes, and leaves the file as it was.
#include "core/file_io.h"
#include "core/plan_error.h"
#include "core/project.h"
#include "core/project_files.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

using namespace kovela;
using namespace kovela::core;
namespace fs = std::filesystem;

namespace {

const std::string kTooDeep = "JSON: The JSON document was too deep (too many nested objects and arrays)";
const std::string kBadNumber = "JSON: Problem while parsing a number";
const std::string kBadString = "JSON: Problem while parsing a string";
const std::string kBadUTF8 = "JSON: The input is not valid UTF-8";
const std::string kBadStructure = "JSON: The JSON document has an improper structure: missing or superfluous "
                                  "commas, braces, missing keys, etc.";
const std::string kRoomLimit = "Ungültige Raumgröße oder zu viele Objekte in Halle.";

// What reading gave: "gültig", the German message, or the parser's or file's error marked as such.
std::string outcome(const std::function<Project()>& read) {
    try {
        read();
        return "gültig";
    } catch (const PlanError& error) {
        return error.what();
    } catch (const JSONSyntaxError& error) {
        return std::string("JSON: ") + error.what();
    } catch (const FileError& error) {
        return std::string("Datei: ") + error.what();
    }
}

// Decodes from a heap block of exactly `bytes.size()` bytes, so that reading past the end is
// caught by the address sanitizer.
std::string decodeOutcome(std::string_view bytes) {
    auto copy = std::make_unique<char[]>(bytes.size());
    std::copy(bytes.begin(), bytes.end(), copy.get());
    return outcome([&] { return Project::decode(copy.get(), bytes.size(), bytes.size()); });
}

// A room "Halle" with `data` inside its "room" member and `items` as its objects.
std::string room(std::string_view id, std::string_view data, std::string_view items = "") {
    return std::string(R"({"id": ")") + std::string(id) + R"(", "name": "Halle", "room": {"w": 10, "d": 8)" +
           (data.empty() ? "" : ", ") + std::string(data) + R"(}, "items": [)" + std::string(items) + "]}";
}

std::string project(std::string_view rooms) {
    return std::string(R"({"nativeProjectId": "P", "title": "Feindlich", "rooms": [)") + std::string(rooms) +
           "]}";
}

std::string nested(std::size_t depth, std::string_view open, std::string_view inner, std::string_view close) {
    std::string text;
    text.reserve(depth * (open.size() + close.size()) + inner.size());
    for (std::size_t i = 0; i < depth; ++i)
        text += open;
    text += inner;
    for (std::size_t i = 0; i < depth; ++i)
        text += close;
    return text;
}

std::string repeated(std::size_t count, const std::function<std::string(std::size_t)>& element) {
    std::string text;
    for (std::size_t i = 0; i < count; ++i)
        text += (i ? ", " : "") + element(i);
    return text;
}

// A regular polygon of `count` corners as a "points" member.
std::string contour(std::size_t count) {
    return R"("points": [)" +
           repeated(count,
                    [count](std::size_t i) {
                        double angle = 2 * M_PI * static_cast<double>(i) / static_cast<double>(count);
                        return "[" + std::to_string(4 * std::cos(angle)) + ", " +
                               std::to_string(3 * std::sin(angle)) + "]";
                    }) +
           "]";
}

struct HostileDocument {
    const char* name;
    std::function<std::string()> bytes;
    std::string expected;
};

void PrintTo(const HostileDocument& c, std::ostream* os) {
    *os << c.name;
}

const std::string kChair = R"({"id": "A", "type": "foldchair"})";

class HostileDocuments : public testing::TestWithParam<HostileDocument> {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() / ("kovela-hostile-" + std::to_string(::getpid()));
        fs::remove_all(m_dir);
        fs::create_directories(m_dir / "mappe.kovela");
    }
    void TearDown() override { fs::remove_all(m_dir); }
    fs::path m_dir;
};

// The same answer from the bytes, from a file and from a project folder; the files stay as they were.
TEST_P(HostileDocuments, GiveTheirMessageAndChangeNothing) {
    const HostileDocument& c = GetParam();
    std::string bytes = c.bytes();
    EXPECT_EQ(decodeOutcome(bytes), c.expected);

    fs::path file = m_dir / "plan.json", inFolder = m_dir / "mappe.kovela" / "project.json";
    for (const fs::path& path : {file, inFolder})
        std::ofstream(path, std::ios::binary) << bytes;
    EXPECT_EQ(outcome([&] { return ProjectFiles::load(file); }), c.expected);
    EXPECT_EQ(outcome([&] { return ProjectFiles::load(m_dir / "mappe.kovela"); }), c.expected);
    for (const fs::path& path : {file, inFolder})
        EXPECT_EQ(readFile(path, bytes.size(), "").view(), bytes);
    EXPECT_EQ(std::distance(fs::directory_iterator(m_dir / "mappe.kovela"), fs::directory_iterator()), 1);
}

INSTANTIATE_TEST_SUITE_P(
    , HostileDocuments,
    testing::Values(
        HostileDocument{"ArraysNested100000Deep",
                        [] { return project(room("R", R"("deko": )" + nested(100000, "[", "1", "]"))); },
                        kTooDeep},
        HostileDocument{"ObjectsNested100000Deep",
                        [] { return project(room("R", "", nested(100000, R"({"a": )", "1", "}"))); },
                        kTooDeep},
        HostileDocument{"UnclosedNesting100000Deep", [] { return project(nested(100000, "[", "", "")); },
                        kTooDeep},
        // Deep, but within the parser's limit of 1024 levels: kept through decoding.
        HostileDocument{
            "ArraysNested1000Deep",
            [] { return project(room("R", R"("deko": )" + nested(1000, "[", "1", "]"), kChair)); }, "gültig"},
        HostileDocument{"NumberAboveTheRangeOfADouble", [] { return project(room("R", R"("h": 1e400)")); },
                        kBadNumber},
        HostileDocument{"NegativeNumberBeyondTheRangeOfADouble",
                        [] { return project(room("R", "", R"({"id": "A", "x": -1.7e309})")); }, kBadNumber},
        HostileDocument{"IntegerOf400Digits",
                        [] { return project(room("R", R"("h": )" + std::string(400, '9'))); }, kBadNumber},
        // Read as 1e21 and then refused by the room's limit.
        HostileDocument{"IntegerBeyond64Bits",
                        [] { return project(room("R", R"("h": 1000000000000000000000)")); }, kRoomLimit},
        // Too small for a double: reads as 0, which no size may be.
        HostileDocument{"NumberBelowTheSmallestDouble", [] { return project(room("R", R"("h": 1e-400)")); },
                        kRoomLimit},
        HostileDocument{"StrayContinuationByte",
                        [] {
                            return project(room("R", "",
                                                R"({"id": "A", "name": "Stuhl )"
                                                "\x80"
                                                R"("})"));
                        },
                        kBadUTF8},
        HostileDocument{"OverlongSlash", [] { return project(room("R\xc0\xaf", "")); }, kBadUTF8},
        HostileDocument{"EncodedSurrogate",
                        [] {
                            return project(room("R", R"("Bühne)"
                                                     "\xed\xa0\x80"
                                                     R"(": 1)"));
                        },
                        kBadUTF8},
        HostileDocument{"CodePointAbove10FFFF", [] { return project(room("R\xf4\x90\x80\x80", "")); },
                        kBadUTF8},
        HostileDocument{"SequenceCutByTheEnd", [] { return project(room("R", "")) + " \xe2\x82"; }, kBadUTF8},
        HostileDocument{"LoneSurrogateEscape", [] { return project(room(R"(R\ud800)", "")); }, kBadString},
        HostileDocument{"ByteOrderMark", [] { return "\xef\xbb\xbf" + project(room("R", "", kChair)); },
                        kBadStructure},
        HostileDocument{"NulAfterTheDocument",
                        [] { return project(room("R", "", kChair)) + std::string(1, '\0'); }, kBadStructure},
        HostileDocument{
            "ControlCharacterInAString", [] { return project(room("R\n", "", kChair)); },
            "JSON: Within strings, some characters must be escaped, we found unescaped characters"},
        // Large enough (over 8 MB) that the rooms are built on two threads.
        HostileDocument{"TenThousandRooms",
                        [] {
                            return project(repeated(10000, [](std::size_t i) {
                                std::string id = "R" + std::to_string(i);
                                return room(id, contour(36),
                                            R"({"id": ")" + id + R"(-A", "type": "foldchair"})");
                            }));
                        },
                        "Räume fehlen oder besitzen doppelte Kennungen."},
        // The count is checked before any object: none of these has an identifier.
        HostileDocument{
            "TwentyThousandAndOneObjectsWithoutIdentifiers",
            [] { return project(room("R", "", repeated(20001, [](std::size_t) { return "{}"; }))); },
            kRoomLimit},
        HostileDocument{"ContourOf201Points", [] { return project(room("R", contour(201))); },
                        "Die Raumkontur in Halle überschneidet sich oder ist ungültig."},
        HostileDocument{"ContourOf200Points", [] { return project(room("R", contour(200))); }, "gültig"}),
    [](const testing::TestParamInfo<HostileDocument>& info) { return info.param.name; });

// Every cut of a document that uses all of JSON's forms fails as JSON; from its last brace on it opens.
TEST(HostileTruncation, EveryPrefixFailsCleanlyUntilTheDocumentIsComplete) {
    fs::path fixture = fs::path(KOVELA_TEST_DATA) / "hostile" / "every_prefix.json";
    std::string text(readFile(fixture, 1 << 20, "").view());
    std::size_t complete = text.rfind('}') + 1;
    Project whole = Project::decode(text);
    ASSERT_EQ(whole.objectCount(), 2u);

    for (std::size_t size = 0; size <= text.size(); ++size) {
        std::string_view prefix(text.data(), size);
        std::string unpadded = decodeOutcome(prefix);
        // As ProjectFiles::load hands it over: zeros after the end, which the parser may read.
        std::vector<char> padded(size + 64, '\0');
        std::copy(prefix.begin(), prefix.end(), padded.begin());
        std::string inPlace = outcome([&] { return Project::decode(padded.data(), size, padded.size()); });

        EXPECT_EQ(unpadded, inPlace) << size;
        if (size < complete)
            EXPECT_TRUE(unpadded.starts_with("JSON: ")) << size << ": " << unpadded;
        else
            EXPECT_EQ(Project::decode(prefix), whole) << size;
    }
}

// ---------------------------------------------------------------------------------------------
// Files that are no documents

// Bytes this process has read through read() so far.
std::uint64_t bytesRead() {
    std::ifstream io("/proc/self/io");
    std::string key;
    std::uint64_t value = 0;
    while (io >> key >> value)
        if (key == "rchar:") return value;
    return 0;
}

class HostileFiles : public testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() / ("kovela-hostile-files-" + std::to_string(::getpid()));
        fs::remove_all(m_dir);
        fs::create_directories(m_dir / "mappe.kovela");
    }
    void TearDown() override { fs::remove_all(m_dir); }

    // The two places a project document is read from: a file of its own and a folder's "project.json".
    std::vector<std::pair<fs::path, fs::path>> places() const {
        return {{m_dir / "plan.json", m_dir / "plan.json"},
                {m_dir / "mappe.kovela", m_dir / "mappe.kovela" / "project.json"}};
    }
    fs::path m_dir;
};

// One byte over the limit (a sparse file: a valid document, then zeros) is refused without
// being read; a valid document padded with spaces to exactly the limit is read and opens.
TEST_F(HostileFiles, SizeLimitRefusesBeforeReading) {
    const std::string valid = project(room("R", "", kChair));
    const std::uint64_t limit = Project::maxDocumentBytes;
    struct Case {
        fs::path opened, file;
        std::uint64_t size;
    } cases[] = {{m_dir / "plan.json", m_dir / "plan.json", limit + 1},
                 {m_dir / "mappe.kovela", m_dir / "mappe.kovela" / "project.json", limit + 1},
                 {m_dir / "plan.json", m_dir / "plan.json", limit}};
    for (const Case& c : cases) {
        if (c.size > limit) {
            std::ofstream(c.file, std::ios::binary) << valid;
            fs::resize_file(c.file, c.size);
        } else {
            std::ofstream(c.file, std::ios::binary) << valid << std::string(c.size - valid.size(), ' ');
        }
        std::uint64_t before = bytesRead();
        std::string result = outcome([&] { return ProjectFiles::load(c.opened); });
        std::uint64_t read = bytesRead() - before;
        if (c.size > limit) {
            EXPECT_EQ(result, "Die Projektdatei ist größer als 200 MB.") << c.opened;
            EXPECT_LT(read, 4096u) << c.opened;
        } else {
            EXPECT_EQ(result, "gültig") << c.opened;
            EXPECT_GE(read, c.size) << c.opened;
        }
        EXPECT_EQ(fs::file_size(c.file), c.size);
    }
}

// Opening a pipe for reading waits for a writer; a project opened from one would never come back.
TEST_F(HostileFiles, PipeIsRefusedWithoutWaitingForAWriter) {
    for (const auto& place : places()) {
        const fs::path &opened = place.first, &file = place.second;
        ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
        auto result = std::async(std::launch::async,
                                 [&] { return outcome([&] { return ProjectFiles::load(opened); }); });
        if (result.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
            // Lets the reader go, so that the test ends.
            int writer = ::open(file.c_str(), O_WRONLY | O_NONBLOCK);
            if (writer >= 0) ::close(writer);
            ADD_FAILURE() << "waits for a writer: " << opened;
        }
        EXPECT_EQ(result.get(), "Datei: Die Datei „" + file.filename().string() +
                                    "“ konnte nicht gelesen werden (Invalid argument).");
        fs::remove(file);
    }
}

TEST_F(HostileFiles, ProjectJSONThatIsAFolderIsNamed) {
    fs::create_directories(m_dir / "mappe.kovela" / "project.json" / "inhalt");
    EXPECT_EQ(outcome([&] { return ProjectFiles::load(m_dir / "mappe.kovela"); }),
              "Datei: Die Datei „project.json“ ist ein Ordner.");
    EXPECT_TRUE(fs::is_directory(m_dir / "mappe.kovela" / "project.json" / "inhalt"));
}

} // namespace
