// The DXF floor plan: its number form, the structure a strict reader needs, and golden files.
#include "core/dxf_writer.h"
#include "core/plan_error.h"
#include "project_fixture.h"
#include "test_files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <limits>
#include <set>
#include <string>
#include <string_view>
#include <vector>

using namespace kovela;
using namespace kovela::core;
using namespace kovela::testing_support;

namespace {

namespace fs = std::filesystem;

struct NumberCase {
    double value;
    const char* text;
};

class DxfNumberTest : public ::testing::TestWithParam<NumberCase> {};

// Compares text, not values, so the sign of -0.0 and the required ".0" on whole numbers count.
TEST_P(DxfNumberTest, ShortestRoundTripWithFractionOrExponent) {
    EXPECT_EQ(dxfNumber(GetParam().value), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(DxfNumbers, DxfNumberTest,
                         ::testing::Values(NumberCase{1500, "1500.0"}, NumberCase{-2000, "-2000.0"},
                                           NumberCase{12.5, "12.5"}, NumberCase{0.0, "0.0"},
                                           NumberCase{-0.0, "-0.0"},
                                           NumberCase{0.1 + 0.2, "0.30000000000000004"},
                                           NumberCase{0.0001, "0.0001"}, NumberCase{1e-05, "1e-05"},
                                           NumberCase{-1e-05, "-1e-05"}, NumberCase{1.5e-07, "1.5e-07"},
                                           NumberCase{9999999999999998.0, "9999999999999998.0"},
                                           NumberCase{1e16, "1e+16"}, NumberCase{1.25e20, "1.25e+20"},
                                           NumberCase{6.123233995736766e-14, "6.123233995736766e-14"}));

// The writer throws instead of putting a word such as "nan" or "inf" where a reader expects a
// number.
TEST(DxfTest, NonFiniteCoordinatesAreRefused) {
    for (double value : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()})
        EXPECT_THROW(dxfNumber(value), PlanError);
}

// Each case's expected file lies in tests/core/data/dxf-<name>/expected.dxf. Set
// KOVELA_UPDATE_GOLDEN=1 to write them anew, then read the difference before committing.
struct GoldenCase {
    // Serves twice: as part of the folder name and, without its hyphens, as the test's name.
    const char* name;
    // A function rather than a finished project, so the project is built inside the running test
    // and not while the tests are being registered.
    std::function<Project()> project;
};

class DxfGoldenTest : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(DxfGoldenTest, MatchesExpectedFile) {
    fs::path expected = fs::path(KOVELA_TEST_DATA) / (std::string("dxf-") + GetParam().name) / "expected.dxf";
    std::string dxf = dxfString(GetParam().project());
    // Only the presence of the variable counts, so setting it to 0 also rewrites the files. In
    // such a run the comparison below reads back what was just written.
    if (std::getenv("KOVELA_UPDATE_GOLDEN")) {
        // Lets a new case create its folder on the first update run.
        fs::create_directories(expected.parent_path());
        writeBytes(expected, dxf);
    }
    ASSERT_TRUE(fs::exists(expected)) << expected;
    // Compares byte for byte, line ends included.
    EXPECT_EQ(dxf, readBytes(expected));
}

Project emptyRoom() {
    return projectOfRooms({R"({"id": "A", "name": "Halle", "room": {"w": 10, "d": 8, "h": 4}})"});
}

// One object for each treatment. The table spans X 0 to 2 and Z 0 to 1 and stands at height 0.25,
// the chair is hidden, and the door is fixed. Tests below rely on these numbers and on this order.
Project roomWithObjects() {
    return projectOfRooms({R"({"id": "A", "name": "Halle", "room": {"w": 10, "d": 8, "h": 4}, "items": [
        {"id": "seen", "type": "tableround", "x": 1, "z": 0.5, "w": 2, "d": 1, "y": 0.25},
        {"id": "hidden", "type": "foldchair", "x": -2, "z": -2, "hidden": true},
        {"id": "wall", "type": "door", "x": 0, "z": -4, "w": 1, "d": 0.1, "rot": 90, "fixed": true}]})"});
}

// A square standing on its corner, turned by 90° and moved to X 5, so that a rotation in the wrong
// direction or a missing offset changes the coordinates.
Project rotatedRoom() {
    return projectOfRooms({R"({"id": "A", "name": "Drehung", "position": {"x": 5, "z": 0, "rot": 90},
        "room": {"w": 2, "d": 2, "h": 3, "points": [[1, 0], [0, 1], [-1, 0], [0, -1]]}})"});
}

Project upperFloor() {
    return projectOfRooms(
        {R"({"id": "A", "name": "Halle", "floor": {"index": 0, "name": "Erdgeschoss", "rise": 3.5},
             "room": {"w": 4, "d": 4, "h": 3.5}})",
         R"({"id": "B", "name": "Galerie", "floor": {"index": 1, "name": "1. Obergeschoss", "rise": 3},
             "room": {"w": 4, "d": 4, "h": 3},
             "items": [{"id": "s", "type": "speaker", "x": 0, "z": 0, "w": 0.5, "d": 0.5, "y": 0.5}]})"});
}

INSTANTIATE_TEST_SUITE_P(DxfProjects, DxfGoldenTest,
                         ::testing::Values(GoldenCase{"empty-room", emptyRoom},
                                           GoldenCase{"visible-hidden-fixed", roomWithObjects},
                                           GoldenCase{"rotated-room", rotatedRoom},
                                           GoldenCase{"upper-floor", upperFloor}),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             // A GoogleTest name may hold only letters, digits and underscores, so
                             // "empty-room" becomes "emptyroom". Case names must stay distinct
                             // without their hyphens.
                             std::erase(name, '-');
                             return name;
                         });

// Splits at CR LF and requires the last line to end with one too: "0\r\nEOF\r\n" gives "0" and
// "EOF". A lone LF does not split and stays inside its line, where later comparisons trip over it.
std::vector<std::string> dxfLines(const std::string& dxf) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = dxf.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(dxf.substr(start, end - start));
    EXPECT_EQ(start, dxf.size()) << "text after the last CR LF";
    return lines;
}

// The values of one group code, in order.
std::vector<std::string> groupValues(const std::vector<std::string>& lines, std::string_view code) {
    std::vector<std::string> values;
    // A DXF file is a sequence of pairs, the code on one line and its value on the next. Going in
    // steps of two keeps a value "5" from being taken for the code 5; the list must therefore
    // start at a code.
    for (std::size_t i = 0; i + 1 < lines.size(); i += 2)
        if (lines[i] == code) values.push_back(lines[i + 1]);
    return values;
}

// The lines of one section, between its name and its "0" / "ENDSEC".
std::vector<std::string> sectionLines(const std::vector<std::string>& lines, std::string_view name) {
    // A section opens with four lines: "0", "SECTION", "2" and its name. The name is thus at i + 3
    // and the content starts at i + 4.
    for (std::size_t i = 0; i + 3 < lines.size(); i += 2) {
        if (lines[i] != "0" || lines[i + 1] != "SECTION" || lines[i + 3] != name) continue;
        for (std::size_t j = i + 4; j + 1 < lines.size(); j += 2)
            if (lines[j] == "0" && lines[j + 1] == "ENDSEC")
                return std::vector(lines.begin() + std::ptrdiff_t(i + 4), lines.begin() + std::ptrdiff_t(j));
    }
    // Also reached when the section is there but has no ENDSEC. The failure is recorded and the
    // caller goes on with an empty list.
    ADD_FAILURE() << "no section " << name;
    return {};
}

// The polylines without handle, owner and subclass markers: the plain list of layer, vertex
// count, closed flag, elevation and vertices.
std::vector<std::string> plainEntities(const std::vector<std::string>& lines) {
    std::vector<std::string> entities = sectionLines(lines, "ENTITIES"), plain;
    for (std::size_t i = 0; i + 1 < entities.size(); i += 2) {
        // Drops code and value together, so the result is still made of pairs and groupValues can
        // read it.
        if (entities[i] == "5" || entities[i] == "330" || entities[i] == "100") continue;
        plain.push_back(entities[i]);
        plain.push_back(entities[i + 1]);
    }
    return plain;
}

TEST(DxfTest, EmptyRoomIsHeaderOneContourAndEnd) {
    std::vector<std::string> lines = dxfLines(dxfString(emptyRoom()));
    // The twelve lines that open the file. Unit 4 stands for millimetres, which is why a room 10
    // wide runs from -5000.0 to 5000.0.
    std::vector<std::string> header{"0", "SECTION", "2", "HEADER",    "9",  "$ACADVER",
                                    "1", "AC1015",  "9", "$INSUNITS", "70", "4"};
    EXPECT_EQ(std::vector(lines.begin(), lines.begin() + 12), header);
    // The last section must be closed before the end mark, and nothing may follow it.
    EXPECT_EQ(std::vector(lines.end() - 4, lines.end()),
              (std::vector<std::string>{"0", "ENDSEC", "0", "EOF"}));
    // The room's far corner (5, 4) lies below the origin in the drawing.
    std::vector<std::string> contour{"0",  "LWPOLYLINE", "8",  "ROOMS",   "90", "4",       "70", "1",
                                     "38", "0.0",        "10", "-5000.0", "20", "4000.0",  "10", "5000.0",
                                     "20", "4000.0",     "10", "5000.0",  "20", "-4000.0", "10", "-5000.0",
                                     "20", "-4000.0"};
    // Flag 70 with value 1 closes the outline, so four vertices are enough and the first is not
    // repeated. The first corner (-5, -4) becomes (-5000.0, 4000.0) because Y is the negated Z.
    EXPECT_EQ(plainEntities(lines), contour);
    // Handle, owner and subclasses stand where a strict reader looks for them.
    std::vector<std::string> entities = sectionLines(lines, "ENTITIES");
    // Guards the fixed positions read below.
    ASSERT_GE(entities.size(), 12u);
    EXPECT_EQ(entities[2], "5");
    EXPECT_EQ(entities[4], "330");
    // The layer belongs to the general entity part, so it has to stand between the two subclass
    // markers.
    EXPECT_EQ(std::vector(entities.begin() + 6, entities.begin() + 12),
              (std::vector<std::string>{"100", "AcDbEntity", "8", "ROOMS", "100", "AcDbPolyline"}));
}

TEST(DxfTest, HandlesAreUniqueBelowTheSeedAndEveryOwnerExists) {
    std::vector<std::string> lines = dxfLines(dxfString(roomWithObjects()));
    std::vector<std::string> header = sectionLines(lines, "HEADER");
    std::vector<std::string> seed;
    // The value of a header variable follows in the next pair: the name is at i + 1, the seed at i
    // + 3.
    for (std::size_t i = 0; i + 3 < header.size(); i += 2)
        if (header[i] == "9" && header[i + 1] == "$HANDSEED") seed.push_back(header[i + 3]);
    ASSERT_EQ(seed.size(), 1u);
    // Cuts off the header, whose seed also stands under code 5 and would count as a handle. The 6
    // is made up of the four lines that open the section and the two that close it.
    std::vector<std::string> rest(lines.begin() + std::ptrdiff_t(header.size() + 6), lines.end());
    // Dimension styles carry their handle under code 105 instead of 5, so both lists are needed
    // for a complete set.
    std::vector<std::string> handles = groupValues(rest, "5"), dimstyles = groupValues(rest, "105");
    handles.insert(handles.end(), dimstyles.begin(), dimstyles.end());
    std::set<unsigned long> seen;
    for (const std::string& handle : handles) {
        // Handles are hexadecimal: "1F" is 31.
        unsigned long value = std::stoul(handle, nullptr, 16);
        EXPECT_TRUE(seen.insert(value).second) << "handle " << handle << " twice";
        EXPECT_GT(value, 0u);
        // The seed is the next free handle for a program that adds to the drawing, so a handle at
        // or above it could later be given out twice.
        EXPECT_LT(value, std::stoul(seed[0], nullptr, 16)) << "handle " << handle << " at or above the seed";
    }
    // Runs after all handles are collected, because an owner may come later in the file than what
    // it owns. "0" means no owner.
    for (const std::string& owner : groupValues(rest, "330"))
        EXPECT_TRUE(owner == "0" || seen.count(std::stoul(owner, nullptr, 16))) << "owner " << owner;
    // The layer table names layer "0" and every layer the polylines use.
    std::vector<std::string> tables = sectionLines(lines, "TABLES");
    std::vector<std::string> layers;
    for (std::size_t i = 0; i + 1 < tables.size(); i += 2) {
        // Matches the layer records alone. The table's own heading names LAYER under code 2, not
        // under code 0.
        if (tables[i] != "0" || tables[i + 1] != "LAYER") continue;
        // Reads one record, up to the next code 0, and takes its name from code 2.
        for (std::size_t j = i + 2; j + 1 < tables.size() && tables[j] != "0"; j += 2)
            if (tables[j] == "2") layers.push_back(tables[j + 1]);
    }
    EXPECT_EQ(layers, (std::vector<std::string>{"0", "ROOMS", "BUILDING", "EQUIPMENT"}));
}

TEST(DxfTest, HiddenObjectsAreLeftOutAndFixedOnesAreBuilding) {
    std::vector<std::string> lines = plainEntities(dxfLines(dxfString(roomWithObjects())));
    // Three outlines remain: the room, the table and the door. The hidden chair would add a
    // fourth.
    EXPECT_EQ(groupValues(lines, "8"), (std::vector<std::string>{"ROOMS", "EQUIPMENT", "BUILDING"}));
    // The table's height of 0.25 becomes 250.0; the room and the door lie at 0.
    EXPECT_EQ(groupValues(lines, "38"), (std::vector<std::string>{"0.0", "250.0", "0.0"}));
    // The table's corner (0, 0): the mirrored zero keeps its sign.
    EXPECT_EQ(groupValues(lines, "10").at(4), "0.0");
    // Indices 0 to 3 are the room's corners, so 4 is the first corner of the table.
    EXPECT_EQ(groupValues(lines, "20").at(4), "-0.0");
}

TEST(DxfTest, RoomsArePlacedOnTheSiteWithZMirrored) {
    std::vector<std::string> lines = plainEntities(dxfLines(dxfString(rotatedRoom())));
    // Local (1, 0) of a room turned by 90° at (5, 0) lies at site X 5, Z −1.
    std::vector<std::string> xs = groupValues(lines, "10"), ys = groupValues(lines, "20");
    // Guards the indexing below and shows that the four given points are used as they are, without
    // added corners.
    ASSERT_EQ(xs.size(), 4u);
    EXPECT_EQ(xs[0], "5000.0");
    // Site Z -1 becomes Y 1000.0, positive because the drawing mirrors Z.
    EXPECT_EQ(ys[0], "1000.0");
    EXPECT_EQ(xs[1], "6000.0"); // local (0, 1)
}

TEST(DxfTest, ElevationIsFloorPlusObjectHeight) {
    std::vector<std::string> lines = plainEntities(dxfLines(dxfString(upperFloor())));
    // In file order: the room on floor 0, the room on floor 1 at 3.5, and the speaker at 3.5 + 0.5
    // = 4.
    EXPECT_EQ(groupValues(lines, "38"), (std::vector<std::string>{"0.0", "3500.0", "4000.0"}));
}

} // namespace
