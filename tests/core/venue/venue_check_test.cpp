/*
 * Checks the venue rules end to end: loading rule sets from JSON, running them over a hall, and
 * the grid search for escape routes beneath. Most tests build or alter a Hall, turn it into a
 * room, pass it to VenueCheck::run with a rule set, and compare the report's figures, German
 * finding texts and messages. A parameterised table changes one thing in a hall that holds every
 * rule and looks at a single rule's findings. The last test drives EscapeField directly, where
 * obstacles and exits go in before solve and distances are read after it.
 */
#include "core/venue/escape_field.h"
#include "core/venue/venue_check.h"

#include "venue_halls.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>

using namespace kovela;
using namespace kovela::core;
using kovela::testing_support::baseHall;
using kovela::testing_support::Hall;
using kovela::testing_support::stageHall;

namespace {

// The static local loads the file once, on first use, and lives until the program ends, so the
// references that rules() hands out stay valid across tests.
const std::vector<VenueRules>& ruleBook() {
    static const std::vector<VenueRules> sets = VenueRuleBook::load(
        std::filesystem::path(KOVELA_SOURCE_DIR) / "resources/KovelaResources/venue-rules.json");
    return sets;
}
const VenueRules& rules(std::string_view name = "Muster") {
    // The result of find is dereferenced directly, so the name must be that of a rule set in the
    // shipped file.
    return *VenueRuleBook::find(ruleBook(), name);
}

// Tests compare this list with an empty vector rather than checking a count, so a failure prints
// the findings that were not expected.
std::vector<std::string> texts(const VenueReport& report) {
    std::vector<std::string> result;
    for (const VenueFinding& f : report.findings)
        result.push_back(f.text);
    return result;
}

TEST(VenueRules, VariantTakesTheBaseAndReplacesMembers) {
    const VenueRules& variant = rules("Rheinland-Pfalz");
    EXPECT_EQ(variant.number("seatsPerRow", "oneAisle", 0), 16);
    EXPECT_EQ(variant.number("seatsPerRow", "twoAisles", 0), 20);
    EXPECT_EQ(variant.number("rowGap", "min", 0), 0.45);
    // The variant raises the minimum gap to 0.45 m yet has the base's paragraph, which shows that
    // inheritance works member by member and not by swapping whole rules.
    EXPECT_EQ(variant.paragraph("rowGap"), rules().paragraph("rowGap"));
    EXPECT_EQ(variant.number("routeLength", "max", 0), 30);
    // Findings quote the paragraph of their rule, so an id without one would leave a report with
    // nothing to cite.
    for (const char* id :
         {"scope", "visitors", "seatWidth", "rowGap", "seatsPerRow", "rowsPerBlock", "aisleWidth",
          "tableToAisle", "tableDistance", "exitCount", "exitWidth", "routeLength", "wheelchairPlaces"})
        EXPECT_FALSE(rules().paragraph(id).empty()) << id;
}

TEST(VenueRules, BrokenFilesSayWhy) {
    // In order: empty text, a top level that is no object, no rule sets, a set without a name, an
    // unknown base, and a name used twice.
    for (const char* text : {"", "[]", R"({"ruleSets": []})", R"({"ruleSets": [{"rules": []}]})",
                             R"({"ruleSets": [{"name": "A", "base": "B", "rules": []}]})",
                             R"({"ruleSets": [{"name": "A", "rules": []}, {"name": "A", "rules": []}]})"}) {
        try {
            VenueRuleBook::decode(text);
            // Reached only when decode accepts the text. An exception of a type not derived from
            // std::runtime_error is not caught here and fails the test as well.
            ADD_FAILURE() << text;
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find("Regel"), std::string::npos) << error.what();
        }
    }
}

// This hall is the starting point of the cases below, so it has to be free of findings; otherwise
// a case could report something its change did not cause.
TEST(VenueCheck, BaseHallHoldsEveryRule) {
    VenueReport report = VenueCheck::run(baseHall().room(), rules());
    EXPECT_TRUE(report.applies);
    EXPECT_EQ(report.visitors, 243);
    EXPECT_EQ(report.seats, 240);
    EXPECT_EQ(report.rows.size(), 12u);
    EXPECT_EQ(report.exits.size(), 2u);
    EXPECT_DOUBLE_EQ(report.exitWidth, 4.0);
    // The indoor figures in these tests fit 1.20 m per 200 visitors, rounded up to steps of 0.60
    // m: 243 visitors give 1.458 m, hence 1.8 m.
    EXPECT_NEAR(report.requiredExitWidth, 1.8, 1e-9);
    EXPECT_GT(report.longestRoute, 10);
    EXPECT_LT(report.longestRoute, 25);
    // The report keeps five routes here, not one for each of the 240 seats.
    EXPECT_EQ(report.longestRoutes.size(), 5u);
    EXPECT_EQ(texts(report), std::vector<std::string>{});
    EXPECT_EQ(report.messages, std::vector<std::string>{});
}

struct RuleCase {
    const char* name;
    std::function<void(Hall&)> change;
    std::string rule;
    std::string expected; // the finding's text, or empty when the rule holds
    // The default lets a case leave out its last member; only those for the state variant name
    // another set.
    const char* ruleSet = "Muster";
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in RuleCase's namespace.
// Without it a failing case would be shown as raw bytes.
void PrintTo(const RuleCase& c, std::ostream* os) {
    *os << c.name;
}

class VenueRuleCase : public testing::TestWithParam<RuleCase> {};

TEST_P(VenueRuleCase, HeldOrBroken) {
    const RuleCase& c = GetParam();
    // A fresh hall for each case, so a change cannot leak into the next one.
    Hall hall = baseHall();
    c.change(hall);
    VenueReport report = VenueCheck::run(hall.room(), rules(c.ruleSet));
    // One finding per row or aisle: the same text may come several times.
    std::vector<std::string> ofRule;
    for (const VenueFinding& f : report.findings)
        if (f.rule == c.rule && std::find(ofRule.begin(), ofRule.end(), f.text) == ofRule.end())
            ofRule.push_back(f.text);
    // Other rules may be broken by the same change without failing the case, since ofRule holds
    // only the texts of the rule under test.
    if (c.expected.empty())
        EXPECT_EQ(ofRule, std::vector<std::string>{});
    else
        EXPECT_EQ(ofRule, std::vector<std::string>{c.expected});
    // Goes over the findings of all rules, and looks the paragraph up in the set that was run, not
    // in the default one.
    for (const VenueFinding& f : report.findings)
        EXPECT_EQ(f.paragraph, rules(c.ruleSet).paragraph(f.rule));
}

// Replaces the base hall's chairs by `rows` rows of `n` against the left wall.
void againstWall(Hall& h, int rows, int n) {
    // Only the chairs go; doors and wheelchair places stay. With 0 rows of 0 the call just clears
    // the chairs for a block laid out by the caller.
    std::erase_if(h.items, [](const JSONObject& o) { return o.textView("type", "") == "foldchair"; });
    // Starting 2 cm from the wall leaves no aisle on that side. The row counts used keep the hall
    // above 200 visitors (21 × 10, 19 × 11 and 14 × 16 seats), because a hall of 200 gets no
    // findings and a case expecting none would then prove nothing.
    h.block(-h.w / 2 + 0.02, -8, rows, n);
}

// Many cases come in pairs on either side of a limit, such as 20 and 21 seats or 30 and 31 rows.
// Values exactly on a limit must pass, so rounding errors in the measured distances must not turn
// them into findings.
INSTANTIATE_TEST_SUITE_P(
    Rules, VenueRuleCase,
    testing::Values(
        RuleCase{"twentySeatsBetweenAisles", [](Hall&) {}, "seatsPerRow", ""},
        RuleCase{"twentyOneSeatsBetweenAisles", [](Hall& h) { h.row(-5.5 + 0.225, 4, 21); }, "seatsPerRow",
                 "Reihe mit 21 Plätzen zwischen zwei Gängen, zulässig 20 (§ 10 Abs. 6)"},
        RuleCase{"twentyOneSeatsTurnedEitherSideOfNorth",
                 [](Hall& h) {
                     h.row(-5.5 + 0.225, 4, 21);
                     // The last 21 items are the row just added. Neighbours stand at 1° and 359°,
                     // 2° apart in truth but 358 as plain numbers, so the row is found only if
                     // angles are compared around the circle.
                     for (std::size_t i = h.items.size() - 21; i < h.items.size(); ++i)
                         h.items[i].set("rot", i % 2 ? 359.0 : 1.0);
                 },
                 "seatsPerRow", "Reihe mit 21 Plätzen zwischen zwei Gängen, zulässig 20 (§ 10 Abs. 6)"},
        RuleCase{"tenSeatsToOneAisle", [](Hall& h) { againstWall(h, 21, 10); }, "seatsPerRow", ""},
        RuleCase{"elevenSeatsToOneAisle", [](Hall& h) { againstWall(h, 19, 11); }, "seatsPerRow",
                 "Reihe mit 11 Plätzen bis zum Gang, zulässig 10 (§ 10 Abs. 6)"},
        RuleCase{"sixteenToOneAisleInTheStateVariant", [](Hall& h) { againstWall(h, 14, 16); }, "seatsPerRow",
                 "", "Rheinland-Pfalz"},
        RuleCase{"passageOfForty",
                 [](Hall& h) {
                     againstWall(h, 0, 0);
                     // The passage is the row pitch less the chair's depth of 0.5 m: 0.9 − 0.5 =
                     // 0.40 m, exactly the minimum.
                     h.block(-5.5, -8, 12, 20, 0.9);
                 },
                 "rowGap", ""},
        RuleCase{"passageOfThirtyFive",
                 [](Hall& h) {
                     againstWall(h, 0, 0);
                     h.block(-5.5, -8, 12, 20, 0.85);
                 },
                 "rowGap", "Durchgang zwischen zwei Reihen 0,35 m, mindestens 0,40 m (§ 10 Abs. 2)"},
        RuleCase{"passageOfFortyInTheStateVariant",
                 [](Hall& h) {
                     againstWall(h, 0, 0);
                     // The same layout that passes under the default set fails here, because the
                     // variant asks for 0.45 m.
                     h.block(-5.5, -8, 12, 20, 0.9);
                 },
                 "rowGap", "Durchgang zwischen zwei Reihen 0,40 m, mindestens 0,45 m (§ 10 Abs. 2)",
                 "Rheinland-Pfalz"},
        RuleCase{"seatPitchTooSmall",
                 [](Hall& h) {
                     againstWall(h, 0, 0);
                     h.block(-5.5, -8, 12, 20, 0.95, 0.48);
                 },
                 "seatWidth", "Sitzplatzbreite 0,48 m, mindestens 0,50 m (§ 10 Abs. 2)"},
        RuleCase{"thirtyRows",
                 [](Hall& h) {
                     // Thirty rows at a pitch of 0.95 m span 27.55 m between the first and the
                     // last, from z = -16 to about 11.6, so the hall gets a depth of 40 m.
                     h.d = 40;
                     againstWall(h, 0, 0);
                     h.block(-2, -16, 30, 8);
                 },
                 "rowsPerBlock", ""},
        RuleCase{"thirtyOneRows",
                 [](Hall& h) {
                     h.d = 40;
                     againstWall(h, 0, 0);
                     h.block(-2, -16, 31, 8);
                 },
                 "rowsPerBlock", "Block mit 31 Reihen, zulässig 30 (§ 10 Abs. 5)"},
        RuleCase{"aisleOfOnePointTwo",
                 [](Hall& h) {
                     againstWall(h, 0, 0);
                     h.block(-11.2, -8, 12, 10);
                     // Ten seats are 5.4 m wide, so the second block begins 1.2 m beyond the right
                     // edge of the first.
                     h.block(-11.2 + 5.4 + 1.2, -8, 12, 10);
                 },
                 "aisleWidth", ""},
        RuleCase{"aisleOfOne",
                 [](Hall& h) {
                     againstWall(h, 0, 0);
                     h.block(-11.2, -8, 12, 10);
                     h.block(-11.2 + 5.4 + 1.0, -8, 12, 10);
                 },
                 "aisleWidth", "Gang 1,00 m breit, mindestens 1,20 m (§ 7 Abs. 4)"},
        RuleCase{"oneExit", [](Hall& h) { h.items.erase(h.items.begin()); }, "exitCount",
                 "1 Ausgang, erforderlich 2 (§ 6 Abs. 2)"},
        RuleCase{"doorMarkedAsNoExit", [](Hall& h) { h.items[0].set("emergencyExit", false); }, "exitCount",
                 "1 Ausgang, erforderlich 2 (§ 6 Abs. 2)"},
        RuleCase{"markedExitAwayFromTheWall",
                 [](Hall& h) {
                     h.items.erase(h.items.begin());
                     // The door stands off the wall and counts only through its emergencyExit
                     // mark. The next case places an unmarked door inside the hall, and that one
                     // does not count.
                     h.add("doubledoor", 0, 14, 2, 0.12);
                     h.items.back().set("emergencyExit", true);
                 },
                 "exitCount", ""},
        RuleCase{"doorInsideTheHallIsNoExit",
                 [](Hall& h) {
                     h.items.erase(h.items.begin());
                     h.add("door", 0, 13, 2, 0.12);
                 },
                 "exitCount", "1 Ausgang, erforderlich 2 (§ 6 Abs. 2)"},
        RuleCase{"oneMetreDoorFor303Visitors",
                 [](Hall& h) {
                     h.items.erase(h.items.begin(), h.items.begin() + 2);
                     // Together the doors are 4.0 m wide, more than 303 visitors need, so only the
                     // minimum for a single door is broken.
                     h.doorLeft(0, 1.0);
                     h.doorRight(0, 3.0);
                     h.row(-5.5 + 0.225, 3.4, 20);
                     h.row(-5.5 + 0.225, 4.35, 20);
                     h.row(-5.5 + 0.225, 5.3, 20);
                 },
                 "exitWidth", "Ausgang „Tür“ 1,00 m breit, mindestens 1,20 m (§ 7 Abs. 4)"},
        RuleCase{"exitsTooNarrowTogether",
                 [](Hall& h) {
                     h.items.erase(h.items.begin(), h.items.begin() + 2);
                     // Each door just meets the 1.20 m minimum, so only the sum falls short: 243 +
                     // 160 = 403 visitors give 2.418 m, which rounds up to 3.00 m.
                     h.doorLeft(-3, 1.2);
                     h.doorLeft(3, 1.2);
                     h.block(-5.5, 3.4, 8, 20);
                 },
                 "exitWidth",
                 "Ausgänge zusammen 2,40 m breit, erforderlich 3,00 m für 403 Besucher (§ 7 Abs. 4)"},
        RuleCase{"wheelchairPlacesMissing",
                 [](Hall& h) {
                     std::erase_if(h.items, [](const JSONObject& o) {
                         return o.textView("type", "") == "wheelchairperson";
                     });
                 },
                 "wheelchairPlaces", "0 Rollstuhlplätze für 240 Sitzplätze, erforderlich 3 (§ 10 Abs. 7)"},
        RuleCase{"tablesFarApart",
                 [](Hall& h) {
                     h.add("banquet", -10, 12, 1.8, 0.8);
                     // Positions are centres, so the gap is the distance less one table's length:
                     // 3.3 − 1.8 = 1.5 m here, and 2.8 − 1.8 = 1.0 m in the next case.
                     h.add("banquet", -6.7, 12, 1.8, 0.8);
                 },
                 "tableDistance", ""},
        RuleCase{"tablesTooClose",
                 [](Hall& h) {
                     h.add("banquet", -10, 12, 1.8, 0.8);
                     h.add("banquet", -7.2, 12, 1.8, 0.8);
                 },
                 "tableDistance", "Tische 1,00 m voneinander entfernt, mindestens 1,50 m (§ 10 Abs. 8)"},
        RuleCase{"tablesJoinedEndToEnd",
                 [](Hall& h) {
                     h.add("banquet", -10, 12, 1.8, 0.8);
                     // The centres are 1.8 m apart, so the gap is zero. Tables that touch count as
                     // joined and not as too close.
                     h.add("banquet", -8.2, 12, 1.8, 0.8);
                 },
                 "tableDistance", ""}));

TEST(VenueRoutes, RouteAroundAStageIsLongerThanTheStraightLine) {
    VenueReport report = VenueCheck::run(stageHall(4).room(), rules());
    ASSERT_FALSE(report.longestRoutes.empty());
    const EscapeRoute& longest = report.longestRoutes.front();
    EXPECT_EQ(longest.objectID, "cinemaseat-3");
    // About 28.6 m, which would be within the 30 m limit; only the way around the stage makes the
    // route too long.
    double straight = Point2{4, -9}.distance({-19.65, 7});
    // Around the stage's widened corner (-4.25, 6.25): 32.8 m; the grid adds at most 2.7 %.
    EXPECT_GT(longest.length, straight + 3);
    EXPECT_NEAR(longest.length, 32.8, 0.8);
    EXPECT_NEAR(report.longestRoute, longest.length, 1e-9);
    double drawn = 0;
    for (std::size_t i = 1; i < longest.points.size(); ++i)
        drawn += longest.points[i - 1].distance(longest.points[i]);
    // The drawn points must add up to nearly the reported length, so that the line on the plan and
    // the figure describe the same route.
    EXPECT_NEAR(drawn, longest.length, 0.3);
    // No point may lie within the strip the stage blocks. The bound of 6.2 stays just below the
    // corner at 6.25, which the route may touch.
    for (const Point2& p : longest.points)
        EXPECT_FALSE(p.x > -5.75 && p.x < -4.25 && p.z < 6.2) << p.x << " " << p.z;
    std::vector<std::string> route;
    for (const VenueFinding& f : report.findings)
        if (f.rule == "routeLength") route.push_back(f.text.substr(0, 11));
    // Cutting the text to its first word, 11 characters long, drops the measured length. Comparing
    // whole vectors also demands exactly one such finding.
    EXPECT_EQ(route, std::vector<std::string>{"Rettungsweg"});
}

// The same stage as in the test before, with a route of over 30 m, now passes because a height of
// 7.5 m raises the limit to 35 m.
TEST(VenueRoutes, HighRoomAllowsALongerRoute) {
    VenueReport report = VenueCheck::run(stageHall(7.5).room(), rules());
    EXPECT_EQ(report.routeLimit, 35);
    EXPECT_GT(report.longestRoute, 30);
    EXPECT_EQ(texts(report), std::vector<std::string>{});
}

TEST(VenueRoutes, LimitGrowsByFullSteps) {
    struct Case {
        double height;
        bool outdoor;
        double limit;
    };
    // The limits fit 30 m plus 5 m for each full 2.5 m of height above 5 m, capped at 60 m: 7.4 m
    // adds nothing, 10 m adds two steps. Outdoors the height does not count, so 20 m still gives
    // 30 m.
    for (Case c : {Case{3, false, 30}, Case{5, false, 30}, Case{7.4, false, 30}, Case{7.5, false, 35},
                   Case{10, false, 40}, Case{100, false, 60}, Case{20, true, 30}}) {
        Hall hall;
        hall.h = c.height;
        hall.outdoor = c.outdoor;
        EXPECT_EQ(VenueCheck::run(hall.room(), rules()).routeLimit, c.limit) << c.height;
    }
}

TEST(VenueScope, SmallRoomShowsFiguresWithoutFindings) {
    Hall hall;
    hall.doorLeft(0, 0.9);
    hall.block(-5.5, -8, 10, 20);
    VenueReport report = VenueCheck::run(hall.room(), rules());
    // 200 visitors are not enough for the rules to apply. The single door of 0.9 m is below the
    // required 1.2 m, yet it shows up only in the figures and not as a finding.
    EXPECT_FALSE(report.applies);
    EXPECT_EQ(report.visitors, 200);
    EXPECT_NEAR(report.requiredExitWidth, 1.2, 1e-9);
    EXPECT_DOUBLE_EQ(report.exitWidth, 0.9);
    EXPECT_GT(report.longestRoute, 0);
    EXPECT_TRUE(report.findings.empty());
}

TEST(VenueScope, OutdoorNumbers) {
    // Two blocks of rows of 30 between two aisles and a standing area of 5 × 4 m: 1,040 visitors.
    Hall hall;
    hall.outdoor = true;
    hall.w = 36, hall.d = 50;
    for (double z : {-10.0, 0.0, 10.0})
        hall.doorLeft(z, 2.4), hall.doorRight(z, 2.4);
    hall.block(-8.25, -20, 17, 30);
    // The 33 rows are split by a gap of 1.5 m after the 17th, since a single block may have at
    // most 30 rows.
    hall.block(-8.25, -20 + 17 * 0.95 + 1.5, 16, 30);
    hall.add("floorzone", 12, 20, 5, 4);
    hall.items.back().set("standing", true);
    for (int i = 0; i < 10; ++i)
        hall.add("wheelchairperson", -15 + i * 1.5, 20, 0.65, 1.1);
    VenueReport report = VenueCheck::run(hall.room(), rules());
    EXPECT_TRUE(report.applies);
    // 33 rows of 30 seats make 990, the 20 m² standing area counts two people per square metre,
    // and ten wheelchair places complete the sum.
    EXPECT_EQ(report.visitors, 990 + 40 + 10);
    // 1,040 visitors at 1.20 m per 600, in steps of 0.60 m.
    EXPECT_NEAR(report.requiredExitWidth, 2.4, 1e-9);
    EXPECT_EQ(texts(report), std::vector<std::string>{});

    // The same hall under a roof must fail: its rows of 30 exceed the 20 seats allowed between two
    // aisles indoors.
    hall.outdoor = false;
    std::vector<std::string> rulesBroken;
    for (const VenueFinding& f : VenueCheck::run(hall.room(), rules()).findings)
        rulesBroken.push_back(f.rule);
    EXPECT_NE(std::find(rulesBroken.begin(), rulesBroken.end(), "seatsPerRow"), rulesBroken.end());
}

TEST(VenueScope, StandingZonesAndTablesCount) {
    Hall hall;
    std::string zone = hall.add("floorzone", 0, 0, 10, 10);
    hall.add("floorzone", 10, 10, 4, 4); // a planning area, not standing
    hall.add("standinground", -15, 10, 0.8, 0.8);
    hall.add("banquet", 10, -10, 1.8, 0.8);
    hall.add("foldchair", 10, -9.3, 0.45, 0.5);
    hall.add("beerbench", 0, 12, 2.2, 0.25);
    // The terms are the unmarked zones, the standing table, the single chair and the bench. The
    // banquet table adds nobody by itself.
    EXPECT_EQ(VenueCheck::run(hall.room(), rules()).visitors, 0 + 3 + 1 + 4);
    hall.items[0].set("standing", true);
    // Marking the first zone as standing adds 10 × 10 m at two people per square metre; the 4 × 4
    // m zone still counts for nothing.
    EXPECT_EQ(VenueCheck::run(hall.room(), rules()).visitors, 200 + 3 + 1 + 4);
}

TEST(VenueBadInput, NeverThrowsAndSaysWhatItSkipped) {
    struct Case {
        const char* name;
        std::function<void(Hall&)> change;
        std::string message; // a part of the expected message, or empty
    };
    // The numbers of 1e300 are finite, but their squares overflow a double to infinity, so a check
    // for finite input alone would let them through.
    std::vector<Case> cases{
        {"overlappingSeats",
         [](Hall& h) {
             for (int i = 0; i < 30; ++i)
                 h.add("foldchair", 0, 0, 0.45, 0.5);
         },
         ""},
        {"noExits", [](Hall& h) { h.items.erase(h.items.begin(), h.items.begin() + 2); }, ""},
        {"crossingContour", [](Hall& h) { h.contour = "[[-20,-15],[20,15],[20,-15],[-20,15]]"; },
         "Raumkontur"},
        {"hugeSize", [](Hall& h) { h.items[5].set("w", 1e300); }, "ungültige Maße"},
        {"hugePosition", [](Hall& h) { h.items[5].set("x", -1e300); }, "ungültige Maße"},
        {"tinyRoom",
         [](Hall& h) {
             h.w = 0.001;
             h.d = 0.001;
         },
         "Raumkontur"},
    };
    for (const Case& c : cases) {
        Hall hall = baseHall();
        c.change(hall);
        VenueReport report = VenueCheck::run(hall.room(), rules());
        std::string all;
        for (const std::string& m : report.messages)
            all += m + "\n";
        // An empty message means that no messages are allowed, so stacked seats and missing exits
        // must not be reported as skipped input.
        if (c.message.empty())
            EXPECT_EQ(all, "") << c.name;
        else
            EXPECT_NE(all.find(c.message), std::string::npos) << c.name << ": " << all;
    }
    Hall hall = baseHall();
    hall.items.erase(hall.items.begin(), hall.items.begin() + 2);
    VenueReport noExits = VenueCheck::run(hall.room(), rules());
    // Without exits the longest route is reported as 0 and not as the marker for an unreachable
    // place.
    EXPECT_EQ(noExits.longestRoute, 0);
    EXPECT_EQ(noExits.findings.front().text, "Kein Ausgang, erforderlich 2 (§ 6 Abs. 2)");
}

TEST(VenueBadInput, RouteSearchStopsAtItsTimeLimit) {
    auto start = std::chrono::steady_clock::now();
    // A limit of 0 makes the route search give up at once. The report still comes back, with one
    // message saying so and no route length; the five seconds below only catch a search that
    // ignores its limit.
    VenueReport report = VenueCheck::run(baseHall().room(), rules(), 0);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    ASSERT_EQ(report.messages.size(), 1u);
    EXPECT_NE(report.messages[0].find("abgebrochen"), std::string::npos);
    EXPECT_EQ(report.longestRoute, 0);
}

TEST(EscapeField, WalledOffCornerIsUnreachable) {
    EscapeField field({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, 0.1);
    // The wall is as deep as the room, so no gap remains at either end and the half without the
    // exit is cut off.
    field.block({{5, 5}, 0.2, 10, 0, 0}); // a wall across the room
    field.addExit({0, 5}, 0.1, 2, 0, 0.3);
    // Stops the test here if the search did not finish, since the distances below would then mean
    // nothing.
    ASSERT_TRUE(field.solve(5));
    // The exit cells reach 0.3 m into the room.
    EXPECT_NEAR(field.distance({3, 5}, 0.3), 2.7, 0.1);
    // A cut-off place has its own marker value and an empty path, so callers must test for it
    // before using the distance as a length.
    EXPECT_EQ(field.distance({8, 5}, 0.3), EscapeField::unreachable);
    EXPECT_TRUE(field.path({8, 5}, 0.3).empty());
}

} // namespace
