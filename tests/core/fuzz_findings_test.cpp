// Faults the fuzz targets found; each test is named after the fault it pins.
#include "core/plan_error.h"
#include "core/project.h"
#include "core/underlay/dxf_reader.h"
#include "core/underlay/underlay_index.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

using namespace kovela;
using namespace kovela::core;

namespace {

std::string fixture(const char* name) {
    std::ifstream in(std::string(KOVELA_TEST_DATA) + "/fuzz/" + name, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void expectStableRoundTrip(const Project& project, const std::string& what) {
    std::string encoded = project.encoded();
    Project again = Project::decode(encoded);
    EXPECT_TRUE(again == project) << what;
    EXPECT_EQ(again.encoded(), encoded) << what;
}

} // namespace

// The project identifier and the active room were held only when the document stored them,
// but encoding always writes them, so the decoded encoding differed from the project.
TEST(FuzzFindings, ProjectWithoutStoredIdentifiersChangedThroughEncoding) {
    const std::string rooms = R"("rooms": [{"id": "R1", "room": {"w": 5, "d": 5}, "items": []}])";
    const struct {
        std::string what;
        std::string document;
    } cases[] = {
        {"no identifiers, single room", fixture("project-without-identifiers.json")},
        {"identifier not text", R"({"nativeProjectId": 5, "activeRoomId": "R1", )" + rooms + "}"},
        {"active room not text", R"({"nativeProjectId": "P", "activeRoomId": 5, )" + rooms + "}"},
        {"active room unknown", R"({"nativeProjectId": "P", "activeRoomId": "X", )" + rooms + "}"},
    };
    for (const auto& c : cases)
        expectStableRoundTrip(Project::decode(c.document), c.what);

    Project renamed = Project::decode(fixture("project-without-identifiers.json"));
    renamed.setId("P2");
    expectStableRoundTrip(renamed, "new identifier");
}

// A snap radius far larger than the drawing turned into cell numbers beyond int.
TEST(FuzzFindings, UnderlaySnapRadiusBeyondTheGridOverflowedTheCellIndex) {
    auto g =
        std::make_shared<UnderlayGeometry>(DxfReader::read(fixture("dxf-snap-radius-beyond-the-grid.dxf")));
    UnderlayIndex index(g, {});
    Extents e = index.extents();
    ASSERT_FALSE(e.empty());
    double cx = (e.minX + e.maxX) / 2, cy = (e.minY + e.maxY) / 2;
    EXPECT_TRUE(index.snap(cx, cy, 1e12));
    EXPECT_FALSE(index.snap(cx + 1e15, cy - 1e15, 10));
}

// Arcs whose step count left the range of int: a radius that dwarfs the flattening tolerance
// (a zero step), and an angle of 1e44 (a sweep of as many turns).
TEST(FuzzFindings, ArcStepCountsBeyondIntWereConverted) {
    for (const char* name : {"dxf-huge-arc-radius.dxf", "dxf-arc-angle-1e44.dxf"}) {
        try {
            UnderlayGeometry g = DxfReader::read(fixture(name));
            EXPECT_LE(g.segmentCount(), DxfReader::maxSegments) << name;
        } catch (const PlanError& e) {
            EXPECT_FALSE(std::string(e.what()).empty()) << name;
        }
    }
}
