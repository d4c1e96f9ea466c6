/*
 * Checks the room audit and the material list on small rooms written as JSON text. For the audit,
 * a room goes through Audit::run, and its findings are flattened to strings so that content and
 * order are compared at once. The audit works in two phases, first the checks on single objects
 * and then the overlaps between pairs, and several cases rely on that order. For the material
 * list, rooms go through materialRows, which counts equal objects, and the rows then go to
 * materialCSV. Each test builds its own rooms, so the tests share no state and can run in any
 * order.
 */
#include "core/audit.h"

#include <gtest/gtest.h>

using namespace kovela;
using namespace kovela::core;

namespace {

// A 10 × 10 room, 3 m high, with the given objects.
PlanRoom room(const std::string& items, const std::string& data = R"({"w": 10, "d": 10, "h": 3})") {
    // The items are pasted between the brackets, so they come as a comma-separated list without a
    // trailing comma, and an empty string gives an empty room. Passing data replaces the whole
    // room record, not single values of it. An object that gives no size is 1 m wide and centred
    // on its position: at x 4.5 it ends exactly at the wall at 5.
    return PlanRoom(JSONValue::parse(R"({"id": "R", "room": )" + data + R"(, "items": [)" + items + "]}").object());
}

// Leaves out the ids, which differ from run to run and would make a comparison with fixed texts
// impossible.
std::vector<std::string> titles(const std::vector<Finding>& findings) {
    std::vector<std::string> result;
    for (const Finding& f : findings) result.push_back(f.title + ": " + f.detail);
    return result;
}

// The expected texts stand in the order in which the audit reports them. The name becomes part of
// the test name, so it must be unique and consist of letters, digits and underscores.
struct AuditCase {
    const char* name;
    std::string items;
    std::vector<std::string> expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// AuditCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const AuditCase& c, std::ostream* os) { *os << c.name; }

// The cases run under the suite name Cases/AuditRun. That is why the plain tests further down may
// use AuditRun without clashing with this fixture class.
class AuditRun : public testing::TestWithParam<AuditCase> {};

// Compares the complete list, so a surplus finding fails a case just as a missing one does.
TEST_P(AuditRun, FindsWhatIsWrong) { EXPECT_EQ(titles(Audit::run(room(GetParam().items))), GetParam().expected); }

// Many cases sit just beside a limit. Under the 3 m ceiling a top at 2.5 + 0.505 = 3.005 passes,
// while 2.5 + 0.52 = 3.02 is reported. In height, a shared 0.50390625 − 0.5, about 4 mm, does not
// count as an overlap, but 0.50625 − 0.5, about 6 mm, does. In plan there is no such allowance: 1
// m wide objects at 0 and 0.999 share 1 mm and are reported. Pairs are named from left to right,
// whatever their order in the JSON. Objects without a name appear under their type.
INSTANTIATE_TEST_SUITE_P(
    Cases, AuditRun,
    testing::Values(
        AuditCase{"empty", "", {}},
        AuditCase{"supportMissing", R"({"id": "a", "name": "Glas", "supportId": "weg"})", {"Träger fehlt: Glas"}},
        AuditCase{"supportIsItself", R"({"id": "a", "supportId": "a"})", {}},
        AuditCase{"outsideOnceForAllCorners", R"({"id": "a", "type": "bar", "x": 20})", {"Außerhalb des Raums: bar"}},
        AuditCase{"outsideWithWall", R"({"id": "a", "x": 5, "wall": "right"})", {}},
        AuditCase{"onTheEdgeIsInside", R"({"id": "a", "x": 4.5, "z": -4.5})", {}},
        AuditCase{"topWithinTolerance", R"({"id": "a", "y": 2.5, "h": 0.505, "fixed": true})", {}},
        AuditCase{"topAboveCeiling",
                  R"({"id": "a", "name": "Traverse", "type": "truss", "y": 2.5, "h": 0.52})",
                  {"Raumhöhe überschritten: Traverse"}},
        AuditCase{"raisedAtFiveCentimetres", R"({"id": "a", "y": 0.05})", {}},
        AuditCase{"raisedAboveFiveCentimetres",
                  R"({"id": "a", "name": "Kiste", "y": 0.06})",
                  {"Montagehöhe prüfen: Kiste steht erhöht ohne Trägerbezug."}},
        AuditCase{"raisedButMountedTypes",
                  R"({"id": "a", "type": "truss", "y": 1}, {"id": "b", "type": "mhspot", "y": 1, "x": 3},
                     {"id": "c", "y": 1, "fixed": true, "x": -3}, {"id": "d", "type": "hangingbanner", "y": 1, "z": 3},
                     {"id": "e", "y": 1, "supportId": "a", "z": -3})",
                  {}},
        AuditCase{"nameNullReadsEmpty", R"({"id": "a", "name": null, "supportId": "weg"})", {"Träger fehlt: "}},
        AuditCase{"checksInOrderPerObject",
                  R"({"id": "a", "name": "A", "supportId": "weg", "x": 20, "y": 5})",
                  {"Träger fehlt: A", "Außerhalb des Raums: A", "Raumhöhe überschritten: A"}},
        AuditCase{"identicalTablesOverlapOnce",
                  R"({"id": "t1", "name": "T1", "w": 2, "h": 0.75}, {"id": "t2", "name": "T2", "w": 2, "h": 0.75})",
                  {"Überschneidung: T1 / T2"}},
        AuditCase{"stackedTablesDoNotOverlap", R"({"id": "t1", "h": 0.75}, {"id": "t2", "y": 0.75, "h": 0.75, "fixed": true})",
                  {}},
        AuditCase{"fiveMillimetresOfHeightDoNotCount",
                  R"({"id": "t1", "y": 0.5, "h": 1, "fixed": true}, {"id": "c", "h": 0.50390625},
                     {"id": "t2", "name": "T2", "y": 0.5, "h": 1, "x": 3, "supportId": "t1"},
                     {"id": "d", "name": "D", "h": 0.50625, "x": 3})",
                  {"Überschneidung: T2 / D"}},
        AuditCase{"touchingDoNotOverlap", R"({"id": "a"}, {"id": "b", "x": 1})", {}},
        AuditCase{"excludedTypes",
                  R"({"id": "a"}, {"id": "p", "type": "person"}, {"id": "r", "type": "rug"}, {"id": "h", "hidden": true},
                     {"id": "z", "type": "floorzone"})",
                  {}},
        AuditCase{"groupAndSupportPairsDoNotCount",
                  R"({"id": "a", "groupId": "G"}, {"id": "b", "groupId": "G"}, {"id": "t", "type": "truss", "x": 3},
                     {"id": "s", "supportId": "t", "x": 3})",
                  {}},
        AuditCase{"overlapByOneMillimetre", R"({"id": "a", "name": "A"}, {"id": "b", "name": "B", "x": 0.999})",
                  {"Überschneidung: A / B"}},
        AuditCase{"sweepOrderPutsTheLeftObjectFirst",
                  R"({"id": "b", "name": "B", "x": 0.5}, {"id": "a", "name": "A"})", {"Überschneidung: A / B"}}),
    [](const testing::TestParamInfo<AuditCase>& info) { return info.param.name; });

TEST(AuditRun, OutdoorRoomsHaveNoCeilingAndMissingDataMeansFourMetres) {
    // The top lies at 2.5 + 1 = 3.5 m, which would be too high in the same room indoors.
    EXPECT_TRUE(Audit::run(room(R"({"id": "a", "y": 2.5, "h": 1, "fixed": true})",
                                R"({"w": 10, "d": 10, "h": 3, "outdoor": true})"))
                    .empty());
    // Without a room record the ceiling is taken as 4 m. The tolerance shows here too: 4.01 passes
    // and 4.02 does not. The objects stand 3 m apart so that no overlap joins the result.
    PlanRoom noData(JSONValue::parse(R"({"id": "R", "items": [{"id": "a", "h": 4.01, "fixed": true},
                                                              {"id": "b", "name": "b", "h": 4.02, "fixed": true, "x": 3}]})")
                        .object());
    EXPECT_EQ(titles(Audit::run(noData)), std::vector<std::string>{"Raumhöhe überschritten: b"});
}

TEST(AuditRun, FindingsCarryObjectsAndFreshIdentifiers) {
    PlanRoom r = room(R"({"id": "a"}, {"id": "b", "x": 0.5})");
    // The same room is audited twice, because the ids are made anew in each run. Findings of two
    // runs therefore cannot be matched by id.
    auto first = Audit::run(r), second = Audit::run(r);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].objectIDs, (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(first[0].warning);
    EXPECT_EQ(first[0].id.size(), 36u);
    EXPECT_NE(first[0].id, second[0].id);
}

TEST(AuditRun, OverlapsStopAtThreeHundredFindings) {
    std::string chairs;
    // All chairs stand on the same spot, so each pair overlaps: 400 × 399 / 2 = 79800 pairs, of
    // which 300 are reported. The comma goes before each entry but the first, which keeps the list
    // valid at its end.
    for (int i = 0; i < 400; ++i) chairs += std::string(i ? "," : "") + R"({"id": "c)" + std::to_string(i) + "\"}";
    EXPECT_EQ(Audit::run(room(chairs)).size(), 300u);

    // Phase one is never cut; phase two then adds at most one finding.
    std::string lost;
    // Each of these objects yields one finding for its lost support, so the limit is already
    // reached when the overlaps begin. They stand 3 m away from the chairs, and their trailing
    // commas let the chair list follow directly.
    for (int i = 0; i < 300; ++i)
        lost += R"({"id": "l)" + std::to_string(i) + R"(", "supportId": "weg", "x": 3, "h": 0.1},)";
    auto findings = Audit::run(room(lost + chairs));
    EXPECT_EQ(findings.size(), 301u);
    // The one finding above 300 is an overlap and comes last, which confirms the order of the two
    // phases.
    EXPECT_EQ(findings.back().title, "Überschneidung");
}

// ---------------------------------------------------------------------------------------------
// Material list

std::vector<PlanRoom> project(const std::string& items, const std::string& more = "") {
    // The second room is added just when it has items, so a call with one argument gives a project
    // of one room.
    std::vector<PlanRoom> rooms{room(items)};
    if (!more.empty()) rooms.push_back(room(more));
    return rooms;
}

TEST(MaterialRows, CountsEqualObjectsAcrossRooms) {
    // The three equal chairs are the one with w 1.0, the one without a size and the one with w 1
    // in the second room, so defaults are filled in before comparing. The red chair gets a row of
    // its own although a row shows no colour. The empty object counts as custom; people, paths,
    // restricted zones and fixed objects are left out.
    auto rows = Audit::materialRows(project(
        R"({"name": "Stuhl", "type": "foldchair", "w": 1.0}, {"name": "Stuhl", "type": "foldchair"},
           {"name": "Stuhl", "type": "foldchair", "color": "#ff0000"}, {"type": "person"},
           {"type": "cablepath"}, {"type": "escapepath"}, {"type": "restrictedzone"}, {"fixed": true})",
        R"({"name": "Stuhl", "type": "foldchair", "w": 1}, {})"));
    // The lower-case custom comes before Stuhl, so the sorting ignores case; by byte value the
    // capital S would be first.
    EXPECT_EQ(rows, (std::vector<MaterialRow>{{"custom", "custom", 1}, {"Stuhl", "foldchair", 3},
                                              {"Stuhl", "foldchair", 1}}));
}

TEST(MaterialRows, SortsNamesNaturally) {
    // Digits compare as numbers, so 2 precedes 10, and the case of the T plays no part. A plain
    // byte comparison would put Tisch 10 ahead of tisch 2.
    auto rows = Audit::materialRows(project(R"({"name": "Tisch 10"}, {"name": "tisch 2"}, {"name": "Bank"})"));
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].name, "Bank");
    EXPECT_EQ(rows[1].name, "tisch 2");
    EXPECT_EQ(rows[2].name, "Tisch 10");
}

TEST(MaterialCSV, QuotesEveryFieldAndDefusesFormulas) {
    // A text that starts with =, +, - or @ gets an apostrophe in front, because a spreadsheet
    // would otherwise read it as a formula. This applies to -5 as well, while a=b stays as it is
    // since just the first character matters. Quotes inside the text are doubled.
    struct Case {
        const char* text;
        const char* quoted;
    } cases[] = {{"", "\"\""},           {"Stuhl", "\"Stuhl\""},      {"=SUM(A1)", "\"'=SUM(A1)\""},
                 {"-5", "\"'-5\""},      {"+1", "\"'+1\""},           {"@x", "\"'@x\""},
                 {"Zoll \"19\"", "\"Zoll \"\"19\"\"\""}, {"a=b", "\"a=b\""}};
    for (const Case& c : cases) EXPECT_EQ(Audit::quoteCSV(c.text), c.quoted);
}

TEST(MaterialCSV, FileHasBOMAndCRLFWithoutTrailingBreak) {
    // An empty list still gives the header line. CRLF stands between lines and not after the last
    // one, so the header ends without a break.
    EXPECT_EQ(Audit::materialCSV({}), "\xEF\xBB\xBF\"Bezeichnung\";\"Typ\";\"Menge\"");
    // Two equal chairs merge into one row with the quantity 2, which is quoted like the text
    // fields.
    auto rows = Audit::materialRows(project(std::string(R"({"name": "Klappstuhl", "type": "foldchair"},)") +
                                            R"({"name": "Klappstuhl", "type": "foldchair"})"));
    EXPECT_EQ(Audit::materialCSV(rows),
              "\xEF\xBB\xBF\"Bezeichnung\";\"Typ\";\"Menge\"\r\n\"Klappstuhl\";\"foldchair\";\"2\"");
}

} // namespace
