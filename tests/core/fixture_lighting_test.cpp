/*
 * Checks how plan objects stored as JSON become light emitters, and how far an emitter's beam
 * travels before the room stops it. Most tests parse a small JSON object, hand it to
 * FixtureLighting together with the objects of the room, and compare position, direction, flux,
 * angle and range with figures worked out by hand. Parameterised suites hold the tables of cases,
 * while single tests cover hanging from a truss, aiming and placement in the room. The expected
 * numbers build on one another: the lens and beam constants for a fixture at the origin return in
 * the moving head cases.
 */
#include "core/fixture_lighting.h"

#include "printers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

using namespace kovela;
using namespace kovela::core;

namespace kovela::core {
// GoogleTest calls PrintTo unqualified and finds it by argument-dependent lookup, so it has to sit
// in the namespace of the printed type. Moved into the unnamed namespace below, it would no longer
// be found that way.
static void PrintTo(const LightPoint& p, std::ostream* os) {
    *os << "(" << p.x << ", " << p.y << ", " << p.z << ")";
}
// Serves the assertions that compare whole emitters. It writes out the stored fields, so the
// direction shown is the normalised one and not the vector passed to the constructor.
static void PrintTo(const FixtureEmitter& e, std::ostream* os) {
    *os << "emitter at ";
    // The call resolves to the overload for LightPoint, which must therefore be declared above
    // this function.
    PrintTo(e.position, os);
    *os << " towards ";
    PrintTo(e.direction, os);
    *os << " " << e.color << " " << e.lumens << " lm " << e.angle << "° " << e.range << " m "
        << (e.spotlight ? "spot" : "point");
}
} // namespace kovela::core

namespace {

using testing_support::PrintTo;

// JSON text cannot express these two values, so tests that need them set them on objects in memory
// instead of going through the parser.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
// This is the direction expected wherever none can be derived: from a zero vector, from a target
// that coincides with the lens, and for point lights.
const LightPoint kDown{0, -1, 0};

::testing::AssertionResult near(const LightPoint& actual, const LightPoint& expected,
                                double tolerance = 1e-9) {
    // The tolerance applies to each axis separately, not to the distance between the points. A NaN
    // coordinate makes its comparison false, so a broken result ends in the failure branch and
    // cannot pass as close enough.
    if (std::abs(actual.x - expected.x) <= tolerance && std::abs(actual.y - expected.y) <= tolerance &&
        std::abs(actual.z - expected.z) <= tolerance)
        return ::testing::AssertionSuccess();
    // Returning an AssertionResult instead of a bool lets EXPECT_TRUE print both points when they
    // differ.
    return ::testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not (" << expected.x << ", "
           << expected.y << ", " << expected.z << ")";
}

// The text must hold a JSON object at the top level, because the parsed value is read as one
// straight away.
PlanObject object(std::string_view json) {
    return PlanObject(JSONValue::parse(json).object());
}

// With the default empty list there is no truss to hang from and no object to aim at, so the
// result depends on the fixture's JSON alone.
std::vector<FixtureEmitter> emittersOf(std::string_view json, const std::vector<PlanObject>& items = {}) {
    return FixtureLighting::emitters(object(json), items);
}

// The auto parameter makes this a template, which is why the suites name the parameter type
// explicitly when they pass it. GoogleTest builds test names from the result, so case names must
// be unique within a suite and consist of letters, digits and underscores.
std::string caseName(const auto& info) {
    return info.param.name;
}

// ---------------------------------------------------------------------------------------------
// LightPoint

TEST(LightPoint, ArithmeticLengthAndEquality) {
    // The values give a whole-number length: b − a is (3, 4, 12), and 9 + 16 + 144 = 169, the
    // square of 13.
    LightPoint a{1, 2, 3}, b{4, 6, 15};
    EXPECT_EQ(a + b, (LightPoint{5, 8, 18}));
    EXPECT_EQ(b - a, (LightPoint{3, 4, 12}));
    EXPECT_EQ(a * -2, (LightPoint{-2, -4, -6}));
    EXPECT_DOUBLE_EQ((b - a).length(), 13);
    // The three unequal points each differ from a in a single coordinate, so an equality operator
    // that skipped one axis would be caught.
    EXPECT_NE(a, (LightPoint{1, 2, 4}));
    EXPECT_NE(a, (LightPoint{1, 3, 3}));
    EXPECT_NE(a, (LightPoint{0, 2, 3}));
}

struct NormalizeCase {
    std::string name;
    LightPoint point;
    LightPoint expected;
};

class LightPointNormalized : public ::testing::TestWithParam<NormalizeCase> {};

// Ordinary vectors are divided by their length, so (3, 0, -4) with length 5 becomes (0.6, 0,
// -0.8). Very short ones, and those with a NaN, fall back to straight down instead of dividing by
// a useless length.
TEST_P(LightPointNormalized, UnitLengthOrStraightDown) {
    EXPECT_TRUE(near(GetParam().point.normalized(), GetParam().expected, 1e-12));
}

// The cases bracket the threshold without fixing it exactly: a length of 2e-5 still counts as a
// direction, while 1e-6 does not. The empty first argument leaves the suite without a name prefix.
INSTANTIATE_TEST_SUITE_P(, LightPointNormalized,
                         ::testing::Values(NormalizeCase{"Regular", {3, 0, -4}, {0.6, 0, -0.8}},
                                           NormalizeCase{"AlreadyUnit", {0, 1, 0}, {0, 1, 0}},
                                           NormalizeCase{"JustAboveThreshold", {0, 0, 2e-5}, {0, 0, 1}},
                                           NormalizeCase{"BelowThreshold", {1e-6, 0, 0}, kDown},
                                           NormalizeCase{"Zero", {0, 0, 0}, kDown},
                                           NormalizeCase{"NaN", {kNaN, 1, 0}, kDown}),
                         caseName<::testing::TestParamInfo<NormalizeCase>>);

// The plan and the 3-D view must turn objects the same way.
TEST(LightPoint, RotatesLikeThePlanPointAndKeepsHeight) {
    // Negative, zero and odd angles are included so that a wrong sign or a shortcut for quarter
    // turns would show.
    for (double degrees : {0.0, 30.0, 90.0, -90.0, 180.0, 271.5}) {
        // The height of 7 differs from both horizontal values, so mixing up the axes cannot go
        // unnoticed.
        LightPoint turned = LightPoint{2, 7, -3}.rotated(degrees);
        Point2 flat = Point2{2, -3}.rotated(degrees);
        EXPECT_TRUE(near(turned, {flat.x, 7, flat.z}, 1e-12)) << degrees;
    }
    // Comparing the two rotations would not reveal a sign error they share, so this pins the sense
    // of rotation: a quarter turn takes +x to −z.
    EXPECT_TRUE(near(LightPoint{1, 0, 0}.rotated(90), {0, 0, -1}, 1e-12));
}

// ---------------------------------------------------------------------------------------------
// FixtureEmitter

TEST(FixtureLightingEmitter, ConstructorNormalisesTheDirection) {
    // The direction has length 5 on purpose. The constructor must shorten it to 1, since later
    // comparisons and the beam length work with the stored vector.
    FixtureEmitter e({1, 2, 3}, {0, 0, 5}, "#ffffff", 100, 30, 24, true);
    EXPECT_EQ(e.direction, (LightPoint{0, 0, 1}));
    EXPECT_EQ(e.position, (LightPoint{1, 2, 3}));
    // A zero direction is accepted and replaced by straight down, so an emitter built this way
    // still has a unit direction.
    FixtureEmitter still({1, 2, 3}, {0, 0, 0}, "#ffffff", 100, 30, 24, true);
    EXPECT_EQ(still.direction, kDown);
    EXPECT_NE(e, still);
    // Equality looks at the normalised direction: (0, 0, 5) and (0, 0, 1) give equal emitters when
    // the other values agree.
    EXPECT_EQ(e, FixtureEmitter({1, 2, 3}, {0, 0, 1}, "#ffffff", 100, 30, 24, true));
    EXPECT_NE(e, FixtureEmitter({1, 2, 3}, {0, 0, 1}, "#ffffff", 100, 30, 24, false));
}

// ---------------------------------------------------------------------------------------------
// Tables

TEST(FixtureLightingTables, LightTypesAreTheGeometryLightSet) {
    // Comparing addresses demands the very same set object, not a copy with equal contents. A
    // second list of light types could drift away from the one in Geometry.
    EXPECT_EQ(&FixtureLighting::types(), &Geometry::lights());
    // A type added to or removed from the set breaks this test until the list follows. The shape
    // suite below has a case for each of these twenty types, so a new type needs one there as
    // well.
    Geometry::TypeSet expected{"standspot",  "batteryled", "floorlamp",    "arclamp",  "streetlamp",
                               "stringwarm", "stringcold", "stringedison", "ledstrip", "ledbar",
                               "ledpar",     "fresnel",    "profile",      "mhspot",   "mhwash",
                               "mhbeam",     "blinder",    "strobe",       "laser",    "mobilefloodmast"};
    EXPECT_EQ(FixtureLighting::types(), expected);
    // Moving heads are a subset of the light types, and in the shape suite these three share one
    // lens position and one beam direction.
    EXPECT_EQ(FixtureLighting::movingHeads(), (Geometry::TypeSet{"mhspot", "mhwash", "mhbeam"}));
}

struct AngleCase {
    std::string name;
    std::string json;
    // The opening angle is in degrees, after the limits have been applied.
    double expected;
};

class FixtureLightingAngle : public ::testing::TestWithParam<AngleCase> {};

// A numeric beamAngle takes precedence over the table and is then limited to 3 to 130 degrees,
// while one that is not a number is ignored. So for a ledpar 200 becomes 130, 1 and -20 both
// become 3, and "wide" gives the table's 50.
TEST_P(FixtureLightingAngle, ReadsOverrideOrTableAndClamps) {
    EXPECT_DOUBLE_EQ(FixtureLighting::angle(object(GetParam().json)), GetParam().expected);
}

// A type without a table entry and an object without any type both get 30 degrees, so asking for
// the angle does not require the object to be a light.
INSTANTIATE_TEST_SUITE_P(
    , FixtureLightingAngle,
    ::testing::Values(
        AngleCase{"MhBeam", R"({"type":"mhbeam"})", 10}, AngleCase{"Laser", R"({"type":"laser"})", 6},
        AngleCase{"MhWash", R"({"type":"mhwash"})", 90}, AngleCase{"Blinder", R"({"type":"blinder"})", 90},
        AngleCase{"Strobe", R"({"type":"strobe"})", 90}, AngleCase{"LedPar", R"({"type":"ledpar"})", 50},
        AngleCase{"Fresnel", R"({"type":"fresnel"})", 60}, AngleCase{"Profile", R"({"type":"profile"})", 25},
        AngleCase{"StreetLamp", R"({"type":"streetlamp"})", 120},
        AngleCase{"StandSpot", R"({"type":"standspot"})", 20},
        AngleCase{"LedBar", R"({"type":"ledbar"})", 75},
        AngleCase{"MobileFloodMast", R"({"type":"mobilefloodmast"})", 90},
        AngleCase{"LightWithoutTableEntry", R"({"type":"floorlamp"})", 30},
        AngleCase{"MissingType", R"({})", 30},
        AngleCase{"OverrideWins", R"({"type":"mhbeam","beamAngle":45})", 45},
        AngleCase{"OverrideTooWide", R"({"type":"ledpar","beamAngle":200})", 130},
        AngleCase{"OverrideTooNarrow", R"({"type":"ledpar","beamAngle":1})", 3},
        AngleCase{"NegativeOverride", R"({"type":"ledpar","beamAngle":-20})", 3},
        AngleCase{"OverrideNotANumber", R"({"type":"ledpar","beamAngle":"wide"})", 50}),
    caseName<::testing::TestParamInfo<AngleCase>>);

struct ColorCase {
    std::string name;
    std::string json;
    std::string expected;
};

class FixtureLightingColor : public ::testing::TestWithParam<ColorCase> {};

// The mere presence of lightColor decides here, unlike beamAngle: a number or null does not bring
// back the white of the type. Code that expects a default for malformed colours would be mistaken.
TEST_P(FixtureLightingColor, ReadsOverrideOrTypeWhite) {
    EXPECT_EQ(FixtureLighting::color(object(GetParam().json)), GetParam().expected);
}

// Types not listed as warm fall to the cold white, and so does an object without a type. The
// laser's green is the one type colour outside the two whites.
INSTANTIATE_TEST_SUITE_P(
    , FixtureLightingColor,
    ::testing::Values(ColorCase{"StandSpot", R"({"type":"standspot"})", "#ffd49a"},
                      ColorCase{"FloorLamp", R"({"type":"floorlamp"})", "#ffd49a"},
                      ColorCase{"ArcLamp", R"({"type":"arclamp"})", "#ffd49a"},
                      ColorCase{"StreetLamp", R"({"type":"streetlamp"})", "#ffd49a"},
                      ColorCase{"StringWarm", R"({"type":"stringwarm"})", "#ffd49a"},
                      ColorCase{"StringEdison", R"({"type":"stringedison"})", "#ffd49a"},
                      ColorCase{"Fresnel", R"({"type":"fresnel"})", "#ffd49a"},
                      ColorCase{"Profile", R"({"type":"profile"})", "#ffd49a"},
                      ColorCase{"Blinder", R"({"type":"blinder"})", "#ffd49a"},
                      ColorCase{"Laser", R"({"type":"laser"})", "#80ff9a"},
                      ColorCase{"StringCold", R"({"type":"stringcold"})", "#c5e4ff"},
                      ColorCase{"LedPar", R"({"type":"ledpar"})", "#c5e4ff"},
                      ColorCase{"MhSpot", R"({"type":"mhspot"})", "#c5e4ff"},
                      ColorCase{"MissingType", R"({})", "#c5e4ff"},
                      ColorCase{"OverrideWins", R"({"type":"laser","lightColor":"#ff0000"})", "#ff0000"},
                      ColorCase{"OverrideNotText", R"({"type":"laser","lightColor":5})", ""},
                      ColorCase{"OverrideNull", R"({"type":"standspot","lightColor":null})", ""}),
    caseName<::testing::TestParamInfo<ColorCase>>);

// ---------------------------------------------------------------------------------------------
// Which objects light, and how brightly

struct GateCase {
    std::string name;
    std::string json;
    std::vector<double> lumens; // empty: no emitters
};

class FixtureLightingGate : public ::testing::TestWithParam<GateCase> {};

// The level scales the flux and is capped at 1, so 1.7 still gives 1100 lumens. A level of zero or
// less removes the emitters altogether instead of leaving ones with zero flux. A level that is not
// a number counts as full.
TEST_P(FixtureLightingGate, LightLevelHiddenAndType) {
    std::vector<double> lumens;
    // Collecting the flux of the whole list checks the number of emitters as well: a ledbar at
    // half level must give three times 275, not a single value.
    for (const FixtureEmitter& e : emittersOf(GetParam().json))
        lumens.push_back(e.lumens);
    // Exact comparison of doubles works here because 0.5 has an exact binary form, and so do the
    // products 550 and 275.
    EXPECT_EQ(lumens, GetParam().lumens);
}

// Only a real true hides a fixture; the text "yes" does not. The stringquartet case guards against
// recognising string lights by the start of their name.
INSTANTIATE_TEST_SUITE_P(
    , FixtureLightingGate,
    ::testing::Values(
        GateCase{"FullByDefault", R"({"type":"ledpar"})", {1100}},
        GateCase{"HalfLevel", R"({"type":"ledpar","lightLevel":0.5})", {550}},
        GateCase{"HalfLevelOnEveryEmitter", R"({"type":"ledbar","lightLevel":0.5})", {275, 275, 275}},
        GateCase{"LevelAboveOne", R"({"type":"ledpar","lightLevel":1.7})", {1100}},
        GateCase{"LevelZero", R"({"type":"ledpar","lightLevel":0})", {}},
        GateCase{"LevelNegative", R"({"type":"ledpar","lightLevel":-0.3})", {}},
        GateCase{"LevelNotANumber", R"({"type":"ledpar","lightLevel":"dim"})", {1100}},
        GateCase{"Hidden", R"({"type":"ledpar","hidden":true})", {}},
        GateCase{"HiddenNotBool", R"({"type":"ledpar","hidden":"yes"})", {1100}},
        GateCase{"NotALight", R"({"type":"foldchair"})", {}}, GateCase{"Truss", R"({"type":"truss"})", {}},
        GateCase{"MissingType", R"({})", {}},
        GateCase{"StringPrefixButNoLight", R"({"type":"stringquartet"})", {}}),
    caseName<::testing::TestParamInfo<GateCase>>);

// ---------------------------------------------------------------------------------------------
// Emitter shapes of every light type, for a standing fixture at the origin without rotation
// (w 4, h 3, d 0.8), so room and local coordinates coincide.

struct ShapeCase {
    std::string name;
    std::string type;
    std::vector<LightPoint> positions;
    LightPoint direction; // before normalising
    bool spotlight;
    // This is the flux of one emitter, not of the fixture: a ledbar with 550 here gives 1650 from
    // its three emitters.
    double lumens;
};

class FixtureLightingShapes : public ::testing::TestWithParam<ShapeCase> {};

// The order of the positions matters, since emitter i is compared with position i. One direction,
// kind and flux has to hold for the whole fixture.
TEST_P(FixtureLightingShapes, PositionsDirectionKindAndFlux) {
    const ShapeCase& c = GetParam();
    // The three sizes differ from each other, so a formula that used the width in place of the
    // height or depth would give a visibly different position.
    std::vector<FixtureEmitter> list = emittersOf(R"({"type":")" + c.type + R"(","w":4,"h":3,"d":0.8})");
    // This has to stop the test, not just record a failure, because the loop indexes the expected
    // positions with the emitter's index.
    ASSERT_EQ(list.size(), c.positions.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(near(list[i].position, c.positions[i]));
        // The expected direction is normalised here so that the cases can state plain components
        // such as (0, -1.65, 1.5) instead of rounded unit vectors.
        EXPECT_TRUE(near(list[i].direction, c.direction.normalized()));
        EXPECT_EQ(list[i].spotlight, c.spotlight);
        EXPECT_DOUBLE_EQ(list[i].lumens, c.lumens);
        // Point lights reach 1.8 × w (7.2 m here), spots 24 m.
        EXPECT_DOUBLE_EQ(list[i].range, c.spotlight ? 24 : 7.2);
    }
}

// The string sags: outer bulbs at ((4/9)·0.5 + 0.45)·3 − 0.69, the middle one at 0.45·3 − 0.69.
const std::vector<LightPoint> kString{
    {-4.0 / 3, 1.3266666666666667, 0}, {0, 0.66, 0}, {4.0 / 3, 1.3266666666666667, 0}};
// Front fixtures standing: lens at 0.55·h, 0.55·d + 0.035 forward; R = 1.65, S = 1.5.
const LightPoint kFrontLens{0, 1.65, 0.475};
// The beam drops by R, the height of the lens above the floor, while running S forward. S is the
// larger of 0.65·y and 1.5, and with y = 0 the 1.5 wins.
const LightPoint kFront{0, -1.65, 1.5};
// A moving head at rest (pan 0, tilt 0): θ = −0.18 rad.
const LightPoint kHeadLens{0, 2.0444506464333, 0.354183729403724};
// The components are sin 0.18 and cos 0.18. The lens constant above fits this beam: going back
// 0.36 along it leads to (0, 1.98, 0), since 2.04445 − 0.36·0.17903 = 1.98 and 0.35418 −
// 0.36·0.98384 = 0.
const LightPoint kHeadBeam{0, 0.179029573425824, 0.983843692788121};

// The standspot direction is (0, −cos 25°, sin 25°), its default tilt. Strip and bar place their
// outer emitters at x = ±1.32, which is 0.33 of the width 4, whereas the bulbs of a string sit a
// third of the width out.
INSTANTIATE_TEST_SUITE_P(
    , FixtureLightingShapes,
    ::testing::Values(ShapeCase{"StringWarm", "stringwarm", kString, kDown, false, 120},
                      ShapeCase{"StringCold", "stringcold", kString, kDown, false, 120},
                      ShapeCase{"StringEdison", "stringedison", kString, kDown, false, 120},
                      ShapeCase{"FloorLamp", "floorlamp", {{0, 2.4, 0}}, kDown, false, 650},
                      ShapeCase{"ArcLamp", "arclamp", {{1.2, 2.4, 0}}, kDown, false, 650},
                      ShapeCase{"LedStrip",
                                "ledstrip",
                                {{-1.32, 1.8, 0.44}, {0, 1.8, 0.44}, {1.32, 1.8, 0.44}},
                                kDown,
                                false,
                                200},
                      ShapeCase{"StandSpot",
                                "standspot",
                                {{0, 1.29, 0}},
                                {0, -0.9063077870366499, 0.42261826174069944},
                                true,
                                1000},
                      ShapeCase{"BatteryLed", "batteryled", {{0, 2.64, 0}}, {0, 1, -0.025}, true, 850},
                      ShapeCase{"StreetLamp", "streetlamp", {{1.2, 2.865, 0}}, kDown, true, 1600},
                      ShapeCase{"LedBar",
                                "ledbar",
                                {{-1.32, 1.65, 0.475}, {0, 1.65, 0.475}, {1.32, 1.65, 0.475}},
                                kFront,
                                true,
                                550},
                      ShapeCase{"Blinder", "blinder", {kFrontLens}, kFront, true, 2400},
                      ShapeCase{"LedPar", "ledpar", {kFrontLens}, kFront, true, 1100},
                      ShapeCase{"Fresnel", "fresnel", {kFrontLens}, kFront, true, 1100},
                      ShapeCase{"Profile", "profile", {kFrontLens}, kFront, true, 1100},
                      ShapeCase{"Strobe", "strobe", {kFrontLens}, kFront, true, 1100},
                      ShapeCase{"Laser", "laser", {kFrontLens}, kFront, true, 1100},
                      ShapeCase{"MobileFloodMast", "mobilefloodmast", {kFrontLens}, kFront, true, 1100},
                      ShapeCase{"MhSpot", "mhspot", {kHeadLens}, kHeadBeam, true, 1200},
                      ShapeCase{"MhWash", "mhwash", {kHeadLens}, kHeadBeam, true, 1200},
                      ShapeCase{"MhBeam", "mhbeam", {kHeadLens}, kHeadBeam, true, 1700}),
    caseName<::testing::TestParamInfo<ShapeCase>>);

TEST(FixtureLighting, LedParStandingOnTheFloor) {
    // The low height brings out a limit that the shape suite does not reach, because its lens sits
    // well above the floor.
    std::vector<FixtureEmitter> list = emittersOf(R"({"type":"ledpar","h":0.4})");
    ASSERT_EQ(list.size(), 1u);
    const FixtureEmitter& e = list[0];
    // A missing depth counts as 1, so the lens is 0.585 in front of the reference point.
    EXPECT_TRUE(near(e.position, {0, 0.22, 0.585}));
    // The lens is only 0.22 above the floor, yet the beam is computed with a drop of 0.5. Without
    // that minimum the direction would be (0, -0.22, 1.5), almost level.
    EXPECT_TRUE(near(e.direction, LightPoint{0, -0.5, 1.5}.normalized()));
    EXPECT_EQ(e.color, "#c5e4ff");
    EXPECT_DOUBLE_EQ(e.lumens, 1100);
    EXPECT_DOUBLE_EQ(e.angle, 50);
    EXPECT_DOUBLE_EQ(e.range, 24);
    EXPECT_TRUE(e.spotlight);
}

TEST(FixtureLighting, StringLightSagsBetweenItsEnds) {
    std::vector<FixtureEmitter> list = emittersOf(R"({"type":"stringwarm","w":4,"h":3})");
    ASSERT_EQ(list.size(), 3u);
    EXPECT_NEAR(list[1].position.y, 0.66, 1e-12);
    EXPECT_GT(list[0].position.y, list[1].position.y);
    // Both ends must hang equally high, since the sag depends on the distance from the middle and
    // not on the side.
    EXPECT_DOUBLE_EQ(list[0].position.y, list[2].position.y);
    for (const FixtureEmitter& e : list) {
        EXPECT_EQ(e.color, "#ffd49a");
        EXPECT_DOUBLE_EQ(e.range, 7.2);
        EXPECT_FALSE(e.spotlight);
    }
}

TEST(FixtureLighting, PointLightReachFollowsWidthWithSixMetreMinimum) {
    // The reach is 1.8 times the width but at least 6: a width of 10 gives 18, while 2 would give
    // 3.6 and is raised to 6. A missing or non-numeric width also ends at the minimum.
    EXPECT_DOUBLE_EQ(emittersOf(R"({"type":"floorlamp","w":10})")[0].range, 18);
    EXPECT_DOUBLE_EQ(emittersOf(R"({"type":"floorlamp","w":2})")[0].range, 6);
    EXPECT_DOUBLE_EQ(emittersOf(R"({"type":"floorlamp"})")[0].range, 6);
    EXPECT_DOUBLE_EQ(emittersOf(R"({"type":"floorlamp","w":"wide"})")[0].range, 6);
}

struct TiltCase {
    std::string name;
    std::string tilt; // JSON value, empty: missing
    double degrees;
};

class FixtureLightingStandSpotTilt : public ::testing::TestWithParam<TiltCase> {};

// The tilt is measured from straight down towards +z, so 0 gives (0, -1, 0). Values are limited to
// 0 to 70 degrees, and one that is not a number counts as the default of 25.
TEST_P(FixtureLightingStandSpotTilt, TiltsForwardWithinZeroToSeventy) {
    std::string json = R"({"type":"standspot")";
    // The tilt is pasted in as raw JSON, so a text value must bring its own quotes. The closing
    // brace follows on the next line, after the optional member.
    if (!GetParam().tilt.empty()) json += R"(,"spotTilt":)" + GetParam().tilt;
    std::vector<FixtureEmitter> list = emittersOf(json + "}");
    ASSERT_EQ(list.size(), 1u);
    double t = GetParam().degrees * M_PI / 180;
    EXPECT_TRUE(near(list[0].direction, {0, -std::cos(t), std::sin(t)}));
}

INSTANTIATE_TEST_SUITE_P(, FixtureLightingStandSpotTilt,
                         ::testing::Values(TiltCase{"Default", "", 25}, TiltCase{"Given", "40", 40},
                                           TiltCase{"TooSteep", "90", 70}, TiltCase{"Negative", "-10", 0},
                                           TiltCase{"NotANumber", R"("low")", 25}),
                         caseName<::testing::TestParamInfo<TiltCase>>);

// ---------------------------------------------------------------------------------------------
// Hanging from a truss

class FixtureLightingHanging : public ::testing::Test {
protected:
    // A truss with an identifier, another object with one, and a truss without: together they show
    // that both the type and a real identifier match are required.
    std::vector<PlanObject> m_items{object(R"({"id":"T","type":"truss"})"),
                                    object(R"({"id":"S","type":"stage"})"), object(R"({"type":"truss"})")};

    // The support is inserted as raw JSON. String identifiers therefore arrive with quotes, while
    // a bare 7 tests a supportId of the wrong type.
    bool hangs(std::string_view support) {
        return FixtureLighting::hangs(object(R"({"type":"ledpar","supportId":)" + std::string(support) + "}"),
                                      m_items);
    }
};

TEST_F(FixtureLightingHanging, OnlyATrussOfTheRoomCarriesTheFixture) {
    EXPECT_TRUE(hangs(R"("T")"));
    EXPECT_FALSE(hangs(R"("S")"));
    EXPECT_FALSE(hangs(R"("missing")"));
    // The truss without an identifier reads as "", which must not count as a support.
    EXPECT_FALSE(hangs(R"("")"));
    EXPECT_FALSE(hangs("7"));
    EXPECT_FALSE(FixtureLighting::hangs(object(R"({"type":"ledpar"})"), m_items));
}

// Hanging changes the height of the lens within the fixture, from 0.55·h to 0.45·h. At y = 6 the
// reach 0.65·6 = 3.9 exceeds the minimum of 1.5, so the beam falls more steeply than at floor
// level.
TEST_F(FixtureLightingHanging, LedParUnderATrussPointsSteeplyDown) {
    std::vector<FixtureEmitter> list =
        FixtureLighting::emitters(object(R"({"type":"ledpar","h":0.4,"y":6,"supportId":"T"})"), m_items);
    ASSERT_EQ(list.size(), 1u);
    // Lens at 0.45·h = 0.18 when hanging; R = 0.18 + 6, S = 0.65 · 6.
    EXPECT_TRUE(near(list[0].position, {0, 6.18, 0.585}));
    EXPECT_TRUE(near(list[0].direction, LightPoint{0, -6.18, 3.9}.normalized()));

    // The same fixture on a stage at that height stands upright.
    list = FixtureLighting::emitters(object(R"({"type":"ledpar","h":0.4,"y":6,"supportId":"S"})"), m_items);
    ASSERT_EQ(list.size(), 1u);
    // Here the upright factor applies: 0.55·0.4 = 0.22, plus 6. A supportId alone does not turn
    // the fixture over; the supporting object has to be a truss.
    EXPECT_TRUE(near(list[0].position, {0, 6.22, 0.585}));
    EXPECT_TRUE(near(list[0].direction, LightPoint{0, -6.22, 3.9}.normalized()));
}

struct HeadCase {
    std::string name;
    double pan;
    double tilt;
    bool hanging;
    LightPoint position;
    LightPoint direction;
};

class FixtureLightingMovingHead : public ::testing::TestWithParam<HeadCase> {};

// Tilt adds to the rest angle of −0.18 rad, and a standing head then points along (0, −sin θ, cos
// θ). At tilt 90 that gives (0, -0.98384, 0.17903). Pan turns lens and beam together about the
// vertical axis, so at pan 90 the forward part moves from z to x, and to −x when hanging.
TEST_P(FixtureLightingMovingHead, PanAndTiltPlaceLensAndBeam) {
    const HeadCase& c = GetParam();
    JSONObject raw = JSONValue::parse(R"({"type":"mhspot","w":0.5,"h":3,"d":0.8})").object();
    raw.set("headPan", c.pan);
    raw.set("headTilt", c.tilt);
    if (c.hanging) raw.set("supportId", "T");
    // The truss is in the list even for standing heads, so the supportId member alone makes the
    // difference between the two mountings.
    std::vector<PlanObject> items{object(R"({"id":"T","type":"truss"})")};
    std::vector<FixtureEmitter> list = FixtureLighting::emitters(PlanObject(raw), items);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_TRUE(near(list[0].position, c.position));
    EXPECT_TRUE(near(list[0].direction, c.direction));
}

// At rest a standing head looks slightly up and a hanging one slightly down; hanging mirrors x.
INSTANTIATE_TEST_SUITE_P(, FixtureLightingMovingHead,
                         ::testing::Values(HeadCase{"StandingAtRest", 0, 0, false, kHeadLens, kHeadBeam},
                                           HeadCase{"HangingAtRest",
                                                    0,
                                                    0,
                                                    true,
                                                    {0, 0.955549353566703, 0.354183729403724},
                                                    {0, -0.179029573425824, 0.983843692788121}},
                                           HeadCase{"StandingPan90",
                                                    90,
                                                    0,
                                                    false,
                                                    {0.354183729403724, 2.0444506464333, 0},
                                                    {0.983843692788121, 0.179029573425824, 0}},
                                           HeadCase{"HangingPan90",
                                                    90,
                                                    0,
                                                    true,
                                                    {-0.354183729403724, 0.955549353566703, 0},
                                                    {-0.983843692788121, -0.179029573425824, 0}},
                                           HeadCase{"StandingTilt90",
                                                    0,
                                                    90,
                                                    false,
                                                    {0, 1.6258162705666703, 0.0644506464332967},
                                                    {0, -0.983843692788121, 0.179029573425824}}),
                         caseName<::testing::TestParamInfo<HeadCase>>);

// ---------------------------------------------------------------------------------------------
// Placement in the room

TEST(FixtureLighting, RotationAndPositionPlaceEveryEmitterInOrder) {
    // The first emitter traced through: its local lens (-1.32, 1.65, 0.475) turns into (0.475,
    // 1.65, 1.32), and adding the position (1, 0.5, 2) gives (1.475, 2.15, 3.32). Rotation has to
    // come before the shift, or the position itself would be turned as well.
    std::vector<FixtureEmitter> list =
        emittersOf(R"({"type":"ledbar","w":4,"h":3,"d":0.8,"x":1,"y":0.5,"z":2,"rot":90})");
    ASSERT_EQ(list.size(), 3u);
    // A quarter turn maps local (x, y, z) to (z, y, −x); the lens is 1.65 up, 0.475 forward.
    EXPECT_TRUE(near(list[0].position, {1.475, 2.15, 3.32}));
    EXPECT_TRUE(near(list[1].position, {1.475, 2.15, 2}));
    EXPECT_TRUE(near(list[2].position, {1.475, 2.15, 0.68}));
    // R = 1.65 + 0.5, S = max(0.65 · 0.5, 1.5); forward turns to +x.
    for (const FixtureEmitter& e : list)
        EXPECT_TRUE(near(e.direction, LightPoint{1.5, -2.15, 0}.normalized()));
}

// ---------------------------------------------------------------------------------------------
// Aiming

class FixtureLightingAim : public ::testing::Test {
protected:
    // The order of this list matters. The first object has no identifier and would attract a
    // careless match on a missing one, two objects share the identifier B, and N has no height.
    std::vector<PlanObject> m_items{object(R"({"type":"foldchair","x":-9,"z":-9})"),
                                    object(R"({"id":"B","type":"foldchair","x":4,"y":1,"z":0,"h":2})"),
                                    object(R"({"id":"B","type":"foldchair","x":-4,"y":0,"z":0})"),
                                    object(R"({"id":"N","type":"foldchair","x":0,"y":1,"z":8})")};

    // A ledpar at the origin has its lens at (0, 0.22, 0.585).
    LightPoint aimed(std::string_view lightAim, std::string_view extra = "") {
        std::vector<FixtureEmitter> list =
            FixtureLighting::emitters(object(R"({"type":"ledpar","h":0.4)" + std::string(extra) +
                                             R"(,"lightAim":)" + std::string(lightAim) + "}"),
                                      m_items);
        // ASSERT_EQ cannot be used in a function that returns a value, so the check only records
        // the failure and the next line supplies a harmless point instead of reading an empty
        // list.
        EXPECT_EQ(list.size(), 1u);
        return list.empty() ? LightPoint{} : list[0].direction;
    }
};

TEST_F(FixtureLightingAim, AimsAtAPointFromTheWorldLensPosition) {
    // The target has the height of the lens, 0.22, and the same x, so the beam must run exactly
    // level along +z.
    EXPECT_TRUE(near(aimed(R"({"x":0,"y":0.22,"z":5})"), {0, 0, 1}));
    // Turned a quarter, the lens sits at (0.585, 0.22, 0): the aim uses that, not the local lens.
    EXPECT_TRUE(near(aimed(R"({"x":0.585,"y":0.22,"z":5})", R"(,"rot":90)"), {0, 0, 1}));
    // With the kind "point" the coordinates decide, even though targetId names an object that
    // exists.
    EXPECT_TRUE(near(aimed(R"({"kind":"point","targetId":"B","x":0,"y":0.22,"z":5})"), {0, 0, 1}));
}

// The aim height is the object's y plus half its height: B stands at 1 with a height of 2, giving
// 2, and N gives 1 + 0.5 = 1.5. The second B at x = -4 must lose to the first, and the coordinates
// stored beside the targetId are not used while the object exists.
TEST_F(FixtureLightingAim, AimsAtTheMiddleHeightOfTheFirstMatchingObject) {
    EXPECT_TRUE(near(aimed(R"({"kind":"object","targetId":"B","x":0,"y":0,"z":9})"),
                     LightPoint{4, 2 - 0.22, -0.585}.normalized()));
    // Without a height the object counts as 1 m tall.
    EXPECT_TRUE(near(aimed(R"({"kind":"object","targetId":"N"})"),
                     LightPoint{0, 1.5 - 0.22, 8 - 0.585}.normalized()));
}

TEST_F(FixtureLightingAim, FallsBackToThePointWhenTheTargetIsMissing) {
    EXPECT_TRUE(near(aimed(R"({"kind":"object","targetId":"gone","x":0,"y":0.22,"z":5})"), {0, 0, 1}));
    // An empty identifier must not pick the first object that has none.
    EXPECT_TRUE(near(aimed(R"({"kind":"object","x":0,"y":0.22,"z":5})"), {0, 0, 1}));
    EXPECT_TRUE(near(aimed(R"({"kind":"object","targetId":"","x":0,"y":0.22,"z":5})"), {0, 0, 1}));
}

TEST_F(FixtureLightingAim, OddValuesStillGiveAUnitDirection) {
    // Any other value counts as an empty object: aim at the room origin.
    EXPECT_TRUE(near(aimed(R"("B")"), LightPoint{0, -0.22, -0.585}.normalized()));
    // A null lightAim is present and therefore still aims at the origin; it does not restore the
    // fixture's normal direction.
    EXPECT_TRUE(near(aimed("null"), LightPoint{0, -0.22, -0.585}.normalized()));
    EXPECT_TRUE(near(aimed(R"({"x":"far"})"), LightPoint{0, -0.22, -0.585}.normalized()));
    // Aimed at its own lens there is no direction: straight down.
    EXPECT_TRUE(near(aimed(R"({"x":0,"y":0.22,"z":0.585})"), kDown));
}

TEST_F(FixtureLightingAim, MovingHeadsFollowTheAimAndPointLightsIgnoreIt) {
    std::vector<FixtureEmitter> head =
        FixtureLighting::emitters(object(R"({"type":"mhwash","lightAim":{"x":0,"y":-10,"z":0}})"), m_items);
    ASSERT_EQ(head.size(), 1u);
    // A bound is enough here, because the exact lens position follows from default sizes that this
    // test does not set. The target lies far below, so sideways offsets of the lens hardly matter.
    EXPECT_LT(head[0].direction.y, -0.99);
    std::vector<FixtureEmitter> lamp =
        FixtureLighting::emitters(object(R"({"type":"floorlamp","lightAim":{"x":0,"y":10,"z":0}})"), m_items);
    ASSERT_EQ(lamp.size(), 1u);
    // The target above the lamp would turn the direction upwards if point lights took part in
    // aiming.
    EXPECT_EQ(lamp[0].direction, kDown);
}

// ---------------------------------------------------------------------------------------------
// Numbers that JSON files cannot hold but edits in memory can

struct NonFiniteCase {
    std::string name;
    std::string type;
    std::string key;
    double value;
};

class FixtureLightingNonFinite : public ::testing::TestWithParam<NonFiniteCase> {};

// A NaN or infinity has to behave like an absent member. If it reached the arithmetic, it would
// spread into positions and directions.
TEST_P(FixtureLightingNonFinite, CountsAsMissingSoEmittersStayFinite) {
    const NonFiniteCase& c = GetParam();
    JSONObject raw{{"type", c.type}, {"h", 0.4}};
    // An aim is a nested object, so for this key the odd value goes into its x member; for other
    // keys it becomes the member itself.
    if (c.key == "lightAim")
        raw.set("lightAim", JSONObject{{"x", c.value}});
    else
        raw.set(c.key, c.value);
    std::vector<FixtureEmitter> list = FixtureLighting::emitters(PlanObject(raw), {});
    // An empty list would pass the loop below without checking anything. It also means that a NaN
    // light level must not switch the fixture off.
    ASSERT_FALSE(list.empty());
    for (const FixtureEmitter& e : list) {
        for (double v : {e.position.x, e.position.y, e.position.z, e.direction.x, e.direction.y,
                         e.direction.z, e.lumens, e.angle, e.range})
            EXPECT_TRUE(std::isfinite(v)) << e.position.x << " " << e.direction.x;
        // Being finite is not enough, since a zero vector is finite too; the direction must keep
        // its unit length.
        EXPECT_NEAR(e.direction.length(), 1, 1e-12);
    }
}

INSTANTIATE_TEST_SUITE_P(, FixtureLightingNonFinite,
                         ::testing::Values(NonFiniteCase{"LightLevelNaN", "ledpar", "lightLevel", kNaN},
                                           NonFiniteCase{"BeamAngleNaN", "ledpar", "beamAngle", kNaN},
                                           NonFiniteCase{"PositionInfinite", "ledpar", "y", kInf},
                                           NonFiniteCase{"RotationNaN", "ledbar", "rot", kNaN},
                                           NonFiniteCase{"WidthNaN", "stringwarm", "w", kNaN},
                                           NonFiniteCase{"PanNaN", "mhspot", "headPan", kNaN},
                                           NonFiniteCase{"TiltInfinite", "mhbeam", "headTilt", -kInf},
                                           NonFiniteCase{"SpotTiltNaN", "standspot", "spotTilt", kNaN},
                                           NonFiniteCase{"AimNaN", "ledpar", "lightAim", kNaN}),
                         caseName<::testing::TestParamInfo<NonFiniteCase>>);

// ---------------------------------------------------------------------------------------------
// Beam length

struct BeamCase {
    std::string name;
    std::string room; // the room's "room" member as JSON
    LightPoint position;
    LightPoint direction;
    double range;
    double expected;
};

class FixtureLightingBeamLength : public ::testing::TestWithParam<BeamCase> {};

// The result is the nearest of floor, ceiling, wall and range. From height 2 along (1, -1, 0) the
// floor comes after 2·√2 ≈ 2.83. Along (1, 0, 1) the wall at z = 6 is met after 6·√2 ≈ 8.49,
// before the one at x = 8. Outdoors only the floor and the range remain.
TEST_P(FixtureLightingBeamLength, StopsAtFloorCeilingOrWall) {
    const BeamCase& c = GetParam();
    // The shape and height belong in a nested "room" member, so the case's JSON is placed there
    // and not at the top level of the room.
    PlanRoom room(JSONObject{{"id", "r"}, {"room", JSONValue::parse(c.room)}});
    // The constructor normalises the direction, so cases may give vectors such as (1, -1, 0) and
    // still expect lengths in metres.
    FixtureEmitter e(c.position, c.direction, "#ffffff", 1000, 30, c.range, true);
    // Walls closer than 0.03 are skipped: a lens at x = 7.98 passes the wall at 8 and reaches its
    // full range of 24. Walls also end at the floor and at the room height, so a level beam at 4.5
    // hits in a room 5 high but misses in one of 4. Even with range 0 the result stays at 0.03.
    EXPECT_NEAR(FixtureLighting::beamLength(e, room), c.expected, 1e-9);
}

// The default room is 16 × 12 m around the origin (walls at x = ±8, z = ±6) and 4 m high.
INSTANTIATE_TEST_SUITE_P(
    , FixtureLightingBeamLength,
    ::testing::Values(
        BeamCase{"StraightDownFromThreeMetres", "{}", {0, 3, 0}, {0, -1, 0}, 24, 3},
        BeamCase{"UpwardsToTheCeiling", "{}", {0, 1, 0}, {0, 1, 0}, 24, 3},
        BeamCase{"CeilingFollowsRoomHeight", R"({"h":6})", {0, 1, 0}, {0, 1, 0}, 24, 5},
        BeamCase{"FloorBeforeWall", "{}", {0, 2, 0}, {1, -1, 0}, 24, 2 * std::sqrt(2.0)},
        BeamCase{"FloorBeyondRangeGivesRange", R"({"outdoor":true})", {0, 30, 0}, {0, -1, 0}, 24, 24},
        BeamCase{"HorizontalToTheWall", "{}", {0, 1, 0}, {1, 0, 0}, 24, 8},
        BeamCase{"DiagonalToTheNearerWall", "{}", {0, 1, 0}, {1, 0, 1}, 24, 6 * std::sqrt(2.0)},
        BeamCase{"WallBeyondRangeGivesRange", "{}", {0, 1, 0}, {1, 0, 0}, 5, 5},
        BeamCase{"OutdoorHasNoCeiling", R"({"outdoor":true})", {0, 1, 0}, {0, 1, 0}, 24, 24},
        BeamCase{"OutdoorHasNoWalls", R"({"outdoor":true})", {0, 1, 0}, {1, 0, 0}, 24, 24},
        BeamCase{"OutdoorStillHasAFloor", R"({"outdoor":true})", {0, 3, 0}, {0, -1, 0}, 24, 3},
        BeamCase{"WallBehindIgnored", "{}", {7.99, 1, 0}, {-1, 0, 0}, 24, 15.99},
        BeamCase{"WallWithinThreeCentimetresIgnored", "{}", {7.98, 1, 0}, {1, 0, 0}, 24, 24},
        BeamCase{"AboveTheWallsMissesThem", "{}", {0, 10, 0}, {1, 0, 0}, 24, 24},
        BeamCase{"BelowTheFloorMissesWalls", "{}", {0, -1, 0}, {1, 0, 0}, 24, 24},
        BeamCase{"WallHeightIsRoomHeight", R"({"h":5})", {0, 4.5, 0}, {1, 0, 0}, 24, 8},
        BeamCase{"WallHeightNotANumberIsFour", R"({"h":"tall"})", {0, 4.5, 0}, {1, 0, 0}, 24, 24},
        // The L contour's inner wall runs along x = 0 for z in 0 … 6 only.
        BeamCase{"PastTheEndOfAnInnerWall", R"({"shape":"l"})", {-4, 1, -3}, {1, 0, 0}, 24, 12},
        BeamCase{"IntoAnInnerWall", R"({"shape":"l"})", {-4, 1, 3}, {1, 0, 0}, 24, 4},
        BeamCase{"RepeatedContourPoint",
                 R"({"points":[[-8,-6],[8,-6],[8,-6],[8,6],[-8,6]]})",
                 {0, 1, 0},
                 {1, 0, 0},
                 24,
                 8},
        BeamCase{"NeverBelowThreeCentimetres", "{}", {0, 1, 0}, {1, 0, 0}, 0, 0.03}),
    caseName<::testing::TestParamInfo<BeamCase>>);

} // namespace
