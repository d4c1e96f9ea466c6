// Faults the fuzz targets found; each test is named after the fault it pins.
#include "core/plan_error.h"
#include "core/project.h"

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
