/*
 * Checks how plan objects, rooms and projects work as typed views over JSON maps: what they read
 * when a member is absent or of the wrong kind, what their setters leave in the map, and how
 * outlines, floors and elevations follow from it. Many tests are tables, where a case struct holds
 * the input and the expected result and one test body runs for each row. Items and rooms are kept
 * outside the raw maps, and copies share them until one side asks for mutable access; the copy
 * tests at the end of each part pin that down.
 */
#include "core/json_value.h"
#include "core/plan_object.h"
#include "core/plan_room.h"
#include "core/project.h"

#include "printers.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <limits>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

using namespace kovela;
using namespace kovela::core;

namespace {

using testing_support::PrintTo;

// GoogleTest builds the test name from this, so a case's name must be unique within its table and
// use letters, digits or underscores. The generic parameter lets all case structs with a name
// member share it.
const auto caseName = [](const auto& info) { return info.param.name; };

// JSON text has no notation for NaN or infinity, so tests put these two into the maps directly
// instead of parsing them.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

::testing::AssertionResult near(Point2 actual, Point2 expected, double tolerance = 1e-9) {
    // Asking for "within tolerance" instead of "outside tolerance" matters for NaN: every
    // comparison with it is false, so a NaN coordinate ends in the failure below.
    if (std::abs(actual.x - expected.x) <= tolerance && std::abs(actual.z - expected.z) <= tolerance)
        return ::testing::AssertionSuccess();
    // EXPECT_TRUE alone would print just "false"; the message carries both points.
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.z << ") is not ("
                                         << expected.x << ", " << expected.z << ")";
}

// Corners are compared by position, so the same outline started at another corner or run the other
// way round fails. The template accepts any container with size() and an index.
template <class Points> void expectPoints(const Points& actual, const std::vector<Point2>& expected) {
    // ASSERT leaves this helper before the loop could read past the shorter list. It does not end
    // the calling test, which goes on with its next line.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_TRUE(near(actual[i], expected[i])) << "corner " << i;
}

// A set makes the comparison independent of the order in which the members are stored.
std::set<std::string> keysOf(const JSONObject& map) {
    std::set<std::string> keys;
    for (const auto& member : map) keys.emplace(member.key());
    return keys;
}

// Upper-case canonical version 4 UUID text.
::testing::AssertionResult isUUID(const std::string& text) {
    // The length is settled first, since the version check below reads index 14 directly.
    if (text.size() != 36) return ::testing::AssertionFailure() << '"' << text << "\" is not 36 characters";
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        // The cast is needed because isdigit is undefined for negative char values. Lower-case hex
        // digits fail here.
        bool ok = dash ? c == '-' : (std::isdigit(static_cast<unsigned char>(c)) || (c >= 'A' && c <= 'F'));
        if (!ok) return ::testing::AssertionFailure() << '"' << text << "\" has '" << c << "' at " << i;
    }
    // With dashes at 8, 13, 18 and 23, index 14 starts the third group, where UUID text carries
    // its version. The variant digit at 19 just has to be a hex digit.
    if (text[14] != '4') return ::testing::AssertionFailure() << '"' << text << "\" is not version 4";
    return ::testing::AssertionSuccess();
}

JSONObject parseObject(std::string_view text) { return JSONValue::parse(text).object(); }

// A room with the given "room" data written as JSON text.
PlanRoom roomWithData(std::string_view dataJSON) {
    // The text may be any JSON value, not just an object, and the id keeps the outer map from
    // being empty.
    return PlanRoom(JSONObject{{"id", "r"}, {"room", JSONValue::parse(dataJSON)}});
}

// None becomes JSON null while an empty text would stay "", so a table row expecting JSONValue()
// means "no reference", not "empty reference".
JSONValue optionalText(const std::optional<std::string>& v) { return v ? JSONValue(*v) : JSONValue(); }

// =============================================================================================
// PlanObject

using ObjectReader = JSONValue (*)(const PlanObject&);

// The reader wraps its typed result in a JSONValue, so texts, numbers, flags and optional
// references fit in one table.
struct MemberCase {
    std::string name;
    std::string key;
    std::optional<JSONValue> stored; // none: the member is absent
    ObjectReader read;
    JSONValue expected;
};

class PlanObjectMember : public ::testing::TestWithParam<MemberCase> {};

// An absent member and one stored as null are separate cases: without "type" the reader gives
// "custom", with a null it gives "".
TEST_P(PlanObjectMember, ReadsWithItsFallback) {
    const MemberCase& c = GetParam();
    // The extra member keeps the map from being empty in the absent cases, so the fallback must
    // come from the looked-up key and not from an empty map.
    JSONObject raw{{"unrelated", 1}};
    if (c.stored) raw.set(c.key, *c.stored);
    EXPECT_EQ(c.read(PlanObject(raw)).sorted(), c.expected.sorted());
}

// These lambdas capture nothing, which is what lets them convert to the plain function pointer
// type ObjectReader; one with a capture would not compile here.
const ObjectReader readID = [](const PlanObject& o) { return JSONValue(o.id()); };
const ObjectReader readType = [](const PlanObject& o) { return JSONValue(o.type()); };
const ObjectReader readColor = [](const PlanObject& o) { return JSONValue(o.color()); };
const ObjectReader readLayer = [](const PlanObject& o) { return JSONValue(o.layer()); };
const ObjectReader readNotes = [](const PlanObject& o) { return JSONValue(o.notes()); };
const ObjectReader readX = [](const PlanObject& o) { return JSONValue(o.x()); };
const ObjectReader readY = [](const PlanObject& o) { return JSONValue(o.y()); };
const ObjectReader readZ = [](const PlanObject& o) { return JSONValue(o.z()); };
const ObjectReader readW = [](const PlanObject& o) { return JSONValue(o.w()); };
const ObjectReader readH = [](const PlanObject& o) { return JSONValue(o.h()); };
const ObjectReader readD = [](const PlanObject& o) { return JSONValue(o.d()); };
const ObjectReader readRotation = [](const PlanObject& o) { return JSONValue(o.rotation()); };
const ObjectReader readLocked = [](const PlanObject& o) { return JSONValue(o.locked()); };
const ObjectReader readHidden = [](const PlanObject& o) { return JSONValue(o.hidden()); };
const ObjectReader readFixed = [](const PlanObject& o) { return JSONValue(o.fixed()); };
const ObjectReader readShowLabel = [](const PlanObject& o) { return JSONValue(o.showLabel()); };
// Support and group are optional references, so they go through optionalText; a stored "" or a
// number reads as none, hence null in the table.
const ObjectReader readSupport = [](const PlanObject& o) { return optionalText(o.supportID()); };
const ObjectReader readGroup = [](const PlanObject& o) { return optionalText(o.groupID()); };

// Text members read "" when present with another kind; numbers and flags fall back instead.
INSTANTIATE_TEST_SUITE_P(
    , PlanObjectMember,
    ::testing::Values(
        MemberCase{"IdAbsent", "id", std::nullopt, readID, ""},
        MemberCase{"IdNumber", "id", 7, readID, ""},
        MemberCase{"IdText", "id", "A1", readID, "A1"},
        MemberCase{"TypeAbsent", "type", std::nullopt, readType, "custom"},
        MemberCase{"TypeNumber", "type", 5, readType, ""},
        MemberCase{"TypeNull", "type", JSONValue(), readType, ""},
        MemberCase{"TypeText", "type", "bar", readType, "bar"},
        MemberCase{"ColorAbsent", "color", std::nullopt, readColor, "#8ca59b"},
        MemberCase{"ColorBool", "color", true, readColor, ""},
        MemberCase{"ColorText", "color", "#ffffff", readColor, "#ffffff"},
        MemberCase{"LayerAbsent", "layer", std::nullopt, readLayer, "other"},
        MemberCase{"LayerArray", "layer", JSONArray{"a"}, readLayer, ""},
        MemberCase{"LayerText", "layer", "stage", readLayer, "stage"},
        MemberCase{"NotesAbsent", "notes", std::nullopt, readNotes, ""},
        MemberCase{"NotesNumber", "notes", 3, readNotes, ""},
        MemberCase{"XAbsent", "x", std::nullopt, readX, 0},
        MemberCase{"XText", "x", "3", readX, 0},
        MemberCase{"XNumber", "x", -2.5, readX, -2.5},
        MemberCase{"YBool", "y", true, readY, 0},
        MemberCase{"ZNumber", "z", 0.5, readZ, 0.5},
        MemberCase{"WAbsent", "w", std::nullopt, readW, 1},
        MemberCase{"WText", "w", "2", readW, 1},
        MemberCase{"WNull", "w", JSONValue(), readW, 1},
        MemberCase{"WNumber", "w", 2.5, readW, 2.5},
        MemberCase{"HBool", "h", true, readH, 1},
        MemberCase{"HAbsent", "h", std::nullopt, readH, 1},
        MemberCase{"DObject", "d", JSONObject{}, readD, 1},
        MemberCase{"DAbsent", "d", std::nullopt, readD, 1},
        MemberCase{"RotationAbsent", "rot", std::nullopt, readRotation, 0},
        MemberCase{"RotationText", "rot", "90", readRotation, 0},
        MemberCase{"RotationNumber", "rot", 45, readRotation, 45},
        MemberCase{"LockedAbsent", "locked", std::nullopt, readLocked, false},
        MemberCase{"LockedNumber", "locked", 1, readLocked, false},
        MemberCase{"LockedTrue", "locked", true, readLocked, true},
        MemberCase{"HiddenText", "hidden", "true", readHidden, false},
        MemberCase{"HiddenTrue", "hidden", true, readHidden, true},
        MemberCase{"FixedTrue", "fixed", true, readFixed, true},
        MemberCase{"ShowLabelNull", "showLabel", JSONValue(), readShowLabel, false},
        MemberCase{"ShowLabelTrue", "showLabel", true, readShowLabel, true},
        MemberCase{"SupportAbsent", "supportId", std::nullopt, readSupport, JSONValue()},
        MemberCase{"SupportEmpty", "supportId", "", readSupport, JSONValue()},
        MemberCase{"SupportNumber", "supportId", 5, readSupport, JSONValue()},
        MemberCase{"SupportText", "supportId", "T1", readSupport, "T1"},
        MemberCase{"GroupEmpty", "groupId", "", readGroup, JSONValue()},
        MemberCase{"GroupText", "groupId", "G1", readGroup, "G1"}),
    caseName);

struct NameCase {
    std::string name;
    std::string raw;
    std::string expected;
};

// The raw text is the whole object, since the fallback for the name depends on a second member,
// the type.
class PlanObjectName : public ::testing::TestWithParam<NameCase> {};

// The fallbacks chain: without a name the type is read, and without a type that gives "custom". A
// type of 5 reads as "", so the name is "" too. A name that is present but null, a number or empty
// stays "" and does not fall back.
TEST_P(PlanObjectName, FallsBackToTypeOnlyWhenAbsent) {
    EXPECT_EQ(PlanObject(parseObject(GetParam().raw)).name(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(, PlanObjectName,
                         ::testing::Values(NameCase{"Absent", R"({"type": "bar"})", "bar"},
                                           NameCase{"AbsentWithoutType", "{}", "custom"},
                                           NameCase{"AbsentWithMistypedType", R"({"type": 5})", ""},
                                           NameCase{"Null", R"({"type": "bar", "name": null})", ""},
                                           NameCase{"Number", R"({"type": "bar", "name": 4})", ""},
                                           NameCase{"Empty", R"({"type": "bar", "name": ""})", ""},
                                           NameCase{"Text", R"({"type": "bar", "name": "Theke"})", "Theke"}),
                         caseName);

TEST(PlanObjectWrite, SettersReplaceOneMemberAndKeepTheRest) {
    // The start has a mistyped "w" and two members without a setter here. setW must replace the
    // text "2" by a number, while "rental" and "poleHeight" must come through untouched.
    PlanObject object(parseObject(R"({"w": "2", "rental": {"company": "A"}, "poleHeight": 3})"));
    object.setId("o1");
    object.setType("bar");
    object.setName("Theke");
    object.setX(1);
    object.setY(0.75);
    object.setZ(-2);
    object.setW(3);
    object.setH(1.1);
    object.setD(0.6);
    object.setRotation(90);
    object.setColor("#112233");
    object.setLayer("furniture");
    object.setNotes("links");
    object.setLocked(true);
    object.setHidden(true);
    object.setFixed(true);
    object.setShowLabel(true);
    object.setSupportID("t1");
    object.setGroupID("g1");

    JSONObject expected = parseObject(R"({
        "id": "o1", "type": "bar", "name": "Theke", "x": 1, "y": 0.75, "z": -2, "w": 3, "h": 1.1, "d": 0.6,
        "rot": 90, "color": "#112233", "layer": "furniture", "notes": "links", "locked": true,
        "hidden": true, "fixed": true, "showLabel": true, "supportId": "t1", "groupId": "g1",
        "rental": {"company": "A"}, "poleHeight": 3})");
    // The object began with "w", "rental" and "poleHeight" while the expected text begins with
    // "id", so both sides are sorted before they are compared.
    EXPECT_EQ(JSONValue(object.raw()).sorted(), JSONValue(expected).sorted());
}

// Pointers to the getter and setter let one test body cover both references, which have to behave
// alike.
struct ReferenceCase {
    std::string name;
    std::string key;
    std::optional<std::string> (PlanObject::*read)() const;
    void (PlanObject::*write)(const std::optional<std::string>&);
};

class PlanObjectReference : public ::testing::TestWithParam<ReferenceCase> {};

// The steps build on one object: none on an absent member, then empty text, then a real id, then
// none again. The last step must lead back to the map saved at the start.
TEST_P(PlanObjectReference, NoneRemovesAndEmptyReadsAsNone) {
    const ReferenceCase& c = GetParam();
    PlanObject object(parseObject(R"({"id": "a", "type": "bar"})"));
    const JSONObject before = object.raw();

    (object.*c.write)(std::nullopt);
    EXPECT_EQ(object.raw(), before) << "none on an absent member changes nothing";

    (object.*c.write)(std::string());
    // Writing empty text does not remove the member: the key stays with "" in the map, while the
    // getter reports none. Code that looks at the raw map therefore sees a difference the getter
    // hides.
    ASSERT_TRUE(object.raw().contains(c.key));
    EXPECT_EQ(object.raw()[c.key], JSONValue(""));
    EXPECT_EQ((object.*c.read)(), std::nullopt);

    (object.*c.write)(std::string("T7"));
    EXPECT_EQ((object.*c.read)(), std::optional<std::string>("T7"));

    (object.*c.write)(std::nullopt);
    // None erases the key instead of storing null, so written data carries no trace of a reference
    // that was taken away.
    EXPECT_FALSE(object.raw().contains(c.key));
    EXPECT_EQ(object.raw(), before);
}

INSTANTIATE_TEST_SUITE_P(, PlanObjectReference,
                         ::testing::Values(ReferenceCase{"Support", "supportId", &PlanObject::supportID,
                                                         &PlanObject::setSupportID},
                                           ReferenceCase{"Group", "groupId", &PlanObject::groupID,
                                                         &PlanObject::setGroupID}),
                         caseName);

// The expected corners are in order: for an unturned object first low x and low z, then high x and
// low z, then both high, then low x and high z.
struct FootprintCase {
    std::string name;
    std::string raw;
    std::vector<Point2> expected;
};

class PlanObjectFootprint : public ::testing::TestWithParam<FootprintCase> {};

TEST_P(PlanObjectFootprint, CornersInRoomCoordinates) {
    PlanObject object(parseObject(GetParam().raw));
    expectPoints(object.footprint(), GetParam().expected);
    // The centre uses x and z, the floor axes; y is left out of it.
    EXPECT_EQ(object.center(), (Point2{object.x(), object.z()}));
}

// A turn of 90 degrees maps a local (x, z) to (z, -x). For w 2 and d 1 the first corner (-1, -0.5)
// becomes (-0.5, 1), and placed at (3, 4) it is (2.5, 5). The corners keep their order while
// turning, so the list starts at a different place in the room. A mistyped size or rotation uses
// the fallbacks 1 and 0.
INSTANTIATE_TEST_SUITE_P(
    , PlanObjectFootprint,
    ::testing::Values(
        FootprintCase{"UnitDefault", "{}", {{-0.5, -0.5}, {0.5, -0.5}, {0.5, 0.5}, {-0.5, 0.5}}},
        FootprintCase{"UnitRotated90", R"({"rot": 90})", {{-0.5, 0.5}, {-0.5, -0.5}, {0.5, -0.5}, {0.5, 0.5}}},
        FootprintCase{"PlacedUnrotated", R"({"x": 3, "z": 4, "w": 2, "d": 1})",
                      {{2, 3.5}, {4, 3.5}, {4, 4.5}, {2, 4.5}}},
        // Height plays no part in the base.
        FootprintCase{"PlacedRotated90", R"({"x": 3, "z": 4, "w": 2, "d": 1, "h": 9, "rot": 90})",
                      {{2.5, 5}, {2.5, 3}, {3.5, 3}, {3.5, 5}}},
        FootprintCase{"Rotated180", R"({"w": 2, "d": 1, "rot": 180})", {{1, 0.5}, {-1, 0.5}, {-1, -0.5}, {1, -0.5}}},
        FootprintCase{"MistypedSizeFallsBack", R"({"w": "2", "rot": "90"})",
                      {{-0.5, -0.5}, {0.5, -0.5}, {0.5, 0.5}, {-0.5, 0.5}}}),
    caseName);

struct KindCase {
    std::string name;
    std::string raw;
    bool surface, seat, light;
};

class PlanObjectKind : public ::testing::TestWithParam<KindCase> {};

// Each row fixes all three answers, so a type that slips into a second set is noticed as well.
TEST_P(PlanObjectKind, FollowsTheTypeSets) {
    PlanObject object(parseObject(GetParam().raw));
    EXPECT_EQ(object.isSurface(), GetParam().surface);
    EXPECT_EQ(object.isSeat(), GetParam().seat);
    EXPECT_EQ(object.isLight(), GetParam().light);
}

// The type text decides, and similar names can differ: "shelflow" is a surface, "shelfhigh" is
// not. An object without a type reads as "custom" and one with a number as its type reads as "",
// and both belong to none of the three sets.
INSTANTIATE_TEST_SUITE_P(, PlanObjectKind,
                         ::testing::Values(KindCase{"ShelfLow", R"({"type": "shelflow"})", true, false, false},
                                           KindCase{"ShelfHigh", R"({"type": "shelfhigh"})", false, false, false},
                                           KindCase{"Stage", R"({"type": "stage"})", true, false, false},
                                           KindCase{"Subwoofer", R"({"type": "subwoofer"})", true, false, false},
                                           KindCase{"UpperCaseBar", R"({"type": "Bar"})", false, false, false},
                                           KindCase{"Sofa", R"({"type": "sofa2"})", false, true, false},
                                           KindCase{"MovingHead", R"({"type": "mhspot"})", false, false, true},
                                           KindCase{"NoType", "{}", false, false, false},
                                           KindCase{"MistypedType", R"({"type": 5})", false, false, false}),
                         caseName);

// The fixture gives the key tests one complete object to vary. It is const, so a test has to
// change a copy and the comparison value stays valid.
class PlanObjectGeometryKey : public ::testing::Test {
protected:
    const JSONObject base = parseObject(R"({
        "id": "o1", "type": "trussstraight", "x": 1, "z": 2, "w": 3, "h": 0.3, "d": 0.3,
        "color": "#333333", "layer": "truss", "system": "x30", "length": 3})");
    std::string keyOf(const JSONObject& raw) const { return PlanObject(raw).geometryKey(); }
};

// The key may not depend on where an object stands or how it is managed, so objects that differ
// just in these members get the same key.
TEST_F(PlanObjectGeometryKey, IgnoresPlacementAndBookkeeping) {
    const std::string key = keyOf(base);
    for (const char* member : {"id", "x", "y", "z", "rot", "name", "notes", "groupId", "supportId", "supportOffset",
                               "locked", "hidden", "showLabel", "rental", "powerWatts", "circuitId", "seatNumber"}) {
        JSONObject changed = base;
        // The new value is an object whatever kind the member normally has, which shows that the
        // member is skipped by name, without looking at its value. Members that the base lacks,
        // such as "rot", are added by this.
        changed.set(member, JSONObject{{"changed", 1}});
        EXPECT_EQ(keyOf(changed), key) << member;
        // Removing is checked too, as "id", "x" and "z" are present in the base and a key that
        // noted their presence would change here.
        changed.erase(member);
        EXPECT_EQ(keyOf(changed), key) << member << " removed";
    }
}

// "somethingNew" stands for a member the key has no knowledge of, and it still counts. So the key
// leaves out a known list and takes in the rest: a new member that affects the shape works by
// itself, but a new bookkeeping member must be added to the ignored ones or it will split keys.
TEST_F(PlanObjectGeometryKey, ChangesWithEveryOtherMember) {
    const std::string key = keyOf(base);
    for (const char* member : {"type", "w", "h", "d", "color", "layer", "fixed", "system", "length", "upright",
                               "poleHeight", "lightColor", "wall", "somethingNew"}) {
        JSONObject changed = base;
        changed.set(member, JSONObject{{"changed", 1}});
        EXPECT_NE(keyOf(changed), key) << member;
    }
}

TEST_F(PlanObjectGeometryKey, SameForObjectsDifferingInPositionAndNotes) {
    PlanObject a(base), b(base);
    b.setX(40);
    b.setNotes("vorne");
    EXPECT_EQ(a.geometryKey(), b.geometryKey());
    // The same pair is used again, so the colour alone is what separates the keys now.
    b.setColor("#ff0000");
    EXPECT_NE(a.geometryKey(), b.geometryKey());
}

// A NaN or infinite number among the counted members makes the whole key shrink to the type. Such
// objects of one type then share a key even if they differ otherwise.
TEST_F(PlanObjectGeometryKey, FallsBackToTypeForNonFiniteNumbers) {
    PlanObject object(base);
    object.setW(kNaN);
    EXPECT_EQ(object.geometryKey(), "trussstraight");
    // The width is made finite again so that the infinite length alone causes the second fallback.
    object.setW(3);
    object.raw().set("length", kInf);
    EXPECT_EQ(object.geometryKey(), "trussstraight");

    // Ignored members never reach the writer.
    PlanObject placed(base);
    // Position and power are dropped before the numbers are written, so non-finite values there do
    // not trigger the fallback to the type.
    placed.setX(kInf);
    placed.raw().set("powerWatts", kNaN);
    EXPECT_EQ(placed.geometryKey(), keyOf(base));
}

// The copy is changed through setters and through the raw map, as both ways must leave the
// original's map alone.
TEST(PlanObjectCopy, ChangingACopyLeavesTheOriginal) {
    PlanObject original(parseObject(R"({"id": "a", "x": 1, "name": "Tisch"})"));
    PlanObject copy = original;
    copy.setX(5);
    copy.setName("Stuhl");
    copy.setSupportID(std::nullopt);
    copy.raw().erase("id");
    EXPECT_EQ(original.x(), 1);
    EXPECT_EQ(original.name(), "Tisch");
    EXPECT_EQ(original.id(), "a");
    EXPECT_EQ(copy.x(), 5);
    EXPECT_FALSE(original == copy);
}

// =============================================================================================
// PlanRoom

TEST(PlanRoomFallbacks, EmptyMapReadsDefaults) {
    // With no members at all each getter gives its own fallback. The area is computed from the
    // fallback size, 16 * 12 = 192, and needs no stored width or depth.
    PlanRoom room{JSONObject{}};
    EXPECT_EQ(room.id(), "");
    EXPECT_EQ(room.name(), "Raum");
    EXPECT_TRUE(room.data().empty());
    EXPECT_EQ(room.w(), 16);
    EXPECT_EQ(room.d(), 12);
    EXPECT_EQ(room.h(), 4);
    EXPECT_EQ(room.floorColor(), "#d8d9d3");
    EXPECT_FALSE(room.outdoor());
    EXPECT_EQ(room.position(), (Point2{0, 0}));
    EXPECT_EQ(room.rotation(), 0);
    EXPECT_EQ(room.floorIndex(), 0);
    EXPECT_EQ(room.floorName(), "Erdgeschoss");
    EXPECT_DOUBLE_EQ(room.area(), 192);
    EXPECT_TRUE(room.items().empty());
}

TEST(PlanRoomFallbacks, MistypedMembers) {
    // Texts and numbers treat a wrong kind differently: a name of 4 reads as "", not as the "Raum"
    // of an absent name, while a width of "8" gives the fallback 16. Members are judged one by
    // one, so the bad x reads 0 beside a valid z of 2.
    PlanRoom room(parseObject(R"({"id": 3, "name": 4, "room": {"w": "8", "h": null, "floorColor": 1,
                                  "outdoor": "yes"}, "position": {"x": "1", "z": 2, "rot": "90"}})"));
    EXPECT_EQ(room.id(), "");
    EXPECT_EQ(room.name(), "");
    EXPECT_EQ(room.w(), 16);
    EXPECT_EQ(room.h(), 4);
    EXPECT_EQ(room.floorColor(), "");
    EXPECT_FALSE(room.outdoor());
    EXPECT_EQ(room.position(), (Point2{0, 2}));
    EXPECT_EQ(room.rotation(), 0);

    // If "room" or "position" is not an object it counts as an empty one, and the fallbacks inside
    // it apply.
    PlanRoom notObjects(parseObject(R"({"room": [1, 2], "position": 5})"));
    EXPECT_TRUE(notObjects.data().empty());
    EXPECT_EQ(notObjects.w(), 16);
    EXPECT_EQ(notObjects.position(), (Point2{0, 0}));

    // The text "yes" above does not count as outdoor; a real true does.
    EXPECT_TRUE(PlanRoom(parseObject(R"({"room": {"outdoor": true}})")).outdoor());
}

TEST(PlanRoomNew, HasTheStandardStructure) {
    PlanRoom room("Halle", 20, 10, 6);
    EXPECT_TRUE(isUUID(room.id()));
    // The raw map has no "items", because items are kept apart from it, and no "floor", which is
    // why the index below is the fallback 0.
    EXPECT_EQ(keysOf(room.raw()), (std::set<std::string>{"id", "name", "room", "position"}));
    EXPECT_EQ(room.name(), "Halle");
    // A new room stores its floor colour and finish explicitly and does not rely on the fallbacks
    // for reading.
    EXPECT_EQ(JSONValue(room.data()).sorted(),
              JSONValue::parse(R"({"w": 20, "d": 10, "h": 6, "floorColor": "#d8d9d3", "floorFinish": "concrete"})")
                  .sorted());
    EXPECT_EQ(room.raw()["position"].sorted(), JSONValue::parse(R"({"x": 0, "z": 0, "rot": 0})").sorted());
    EXPECT_TRUE(room.items().empty());
    EXPECT_EQ(room.floorIndex(), 0);
    EXPECT_DOUBLE_EQ(room.area(), 200);
    // The same arguments give another id, so the identifier does not derive from the name or size.
    EXPECT_NE(PlanRoom("Halle", 20, 10, 6).id(), room.id());
}

TEST(PlanRoomItems, BuiltFromTheItemsArray) {
    PlanRoom room(parseObject(R"({"id": "r", "items": [{"id": "a"}, 5, {"id": "b"}]})"));
    // The 5 is not an object, yet it keeps its place as an item with an empty map. Dropping it
    // would shift "b" to index 1.
    ASSERT_EQ(room.items().size(), 3u);
    EXPECT_EQ(room.items()[0].id(), "a");
    EXPECT_TRUE(room.items()[1].raw().empty());
    EXPECT_EQ(room.items()[2].id(), "b");

    // An object in place of the array gives no items, even though it looks like a single one.
    EXPECT_TRUE(PlanRoom(parseObject(R"({"items": {"id": "a"}})")).items().empty());
}

TEST(PlanRoomItems, JsonWritesTheCurrentItemsAndKeepsOtherMembers) {
    PlanRoom room(parseObject(R"({"id": "r", "custom": [1], "items": [{"id": "a"}, {"id": "b"}]})"));
    // Both calls must hand out the same vector, otherwise the iterator would belong to another
    // one.
    room.mutableItems().erase(room.mutableItems().begin());
    room.mutableItems().push_back(PlanObject(JSONObject{{"id", "c"}}));
    // After the erase index 0 is "b", so the new x must show up there in the written array.
    room.mutableItems()[0].setX(2);

    // json() puts the map and the separately kept items together in a new map. Items taken from
    // the map at construction would be out of date by now, so the array has to come from the
    // current list.
    JSONObject json = room.json();
    EXPECT_EQ(JSONValue(json).sorted(),
              JSONValue::parse(R"({"id": "r", "custom": [1], "items": [{"id": "b", "x": 2}, {"id": "c"}]})").sorted());
    EXPECT_FALSE(room.raw().contains("items")) << "json() must not change the room";
}

TEST(PlanRoomData, WritesCreateOrUpdateTheRoomMember) {
    // "room" holds a number here, so there is nothing to update: the setter replaces it with a new
    // object. Just "w" is written; depth and height are not filled in.
    PlanRoom room(parseObject(R"({"id": "r", "room": 5})"));
    room.setW(3);
    EXPECT_EQ(room.raw()["room"].sorted(), JSONValue::parse(R"({"w": 3})").sorted());

    // With an existing object the setters touch their own member and leave "shape" and
    // "floorFinish" as they were.
    PlanRoom shaped = roomWithData(R"({"shape": "l", "w": 10, "d": 8, "floorFinish": "wood"})");
    shaped.setD(4);
    shaped.setH(5);
    shaped.setFloorColor("#000000");
    EXPECT_EQ(JSONValue(shaped.data()).sorted(),
              JSONValue::parse(
                  R"({"shape": "l", "w": 10, "d": 4, "h": 5, "floorFinish": "wood", "floorColor": "#000000"})")
                  .sorted());
    // The outline follows the new depth at once: half sizes are 5 and 2, and the inner corner of
    // the L stays at the centre.
    expectPoints(shaped.points(), {{-5, -2}, {5, -2}, {5, 0}, {0, 0}, {0, 2}, {-5, 2}});

    // setData replaces the object as a whole and does not merge: the depth of 4 is gone and reads
    // as the fallback 12 again.
    shaped.setData(JSONObject{{"w", 2}});
    EXPECT_EQ(shaped.w(), 2);
    EXPECT_EQ(shaped.d(), 12);
}

TEST(PlanRoomCopy, ChangingACopyLeavesTheOriginal) {
    PlanRoom original(parseObject(R"({"id": "r", "name": "A", "room": {"w": 10}, "items": [{"id": "a", "x": 1}]})"));
    PlanRoom copy = original;
    // Copying a room does not copy its items; both sides point to the same storage until
    // mutableItems() is used on one.
    EXPECT_TRUE(copy.sharesItemsWith(original));

    copy.setW(3);
    copy.setFloorColor("#000000");
    copy.setName("B");
    // Asking for mutable items gives the copy its own storage, after which the sharing check at
    // the end must be false.
    copy.mutableItems()[0].setX(5);

    EXPECT_EQ(original.w(), 10);
    EXPECT_EQ(original.floorColor(), "#d8d9d3");
    EXPECT_EQ(original.name(), "A");
    EXPECT_EQ(original.items()[0].x(), 1);
    EXPECT_EQ(copy.w(), 3);
    EXPECT_EQ(copy.items()[0].x(), 5);
    EXPECT_FALSE(copy.sharesItemsWith(original));
}

// The expected outline is in room coordinates around the centre, and the area goes with the same
// data, so a wrong contour and a wrong area show up separately.
struct ContourCase {
    std::string name;
    std::string data;
    std::vector<Point2> expected;
    double area;
};

class PlanRoomContour : public ::testing::TestWithParam<ContourCase> {};

TEST_P(PlanRoomContour, FromPointsOrShape) {
    PlanRoom room = roomWithData(GetParam().data);
    expectPoints(room.points(), GetParam().expected);
    EXPECT_DOUBLE_EQ(room.area(), GetParam().area);
}

// The L lacks the quarter at high x and high z. Its area is 10 * 8 - 5 * 4 = 60.
const std::vector<Point2> kL10x8{{-5, -4}, {5, -4}, {5, 0}, {0, 0}, {0, 4}, {-5, 4}};
const std::vector<Point2> kRect10x8{{-5, -4}, {5, -4}, {5, 4}, {-5, 4}};

// Stored points win over the shape once there are three; with two the shape is used. The U loses a
// gap of a third of the width and half the depth: 12 * 6 - 4 * 3 = 60. Shape names are
// case-sensitive, and unknown ones give the rectangle. In the last row [3] gives (3, 3), as its
// first element is also its last, and a text or an empty array gives (0, 0) without dropping the
// corner; the products of neighbouring corners sum to 13, half of which is 6.5.
INSTANTIATE_TEST_SUITE_P(
    , PlanRoomContour,
    ::testing::Values(
        ContourCase{"Default", "{}", {{-8, -6}, {8, -6}, {8, 6}, {-8, 6}}, 192},
        ContourCase{"Rectangle", R"({"w": 4, "d": 2})", {{-2, -1}, {2, -1}, {2, 1}, {-2, 1}}, 8},
        ContourCase{"LShape", R"({"shape": "l", "w": 10, "d": 8})", kL10x8, 60},
        ContourCase{"UShape", R"({"shape": "u", "w": 12, "d": 6})",
                    {{-6, -3}, {6, -3}, {6, 3}, {2, 3}, {2, 0}, {-2, 0}, {-2, 3}, {-6, 3}},
                    60},
        ContourCase{"UpperCaseL", R"({"shape": "L", "w": 10, "d": 8})", kRect10x8, 80},
        ContourCase{"UpperCaseU", R"({"shape": "U", "w": 10, "d": 8})", kRect10x8, 80},
        ContourCase{"UnknownShape", R"({"shape": "circle", "w": 10, "d": 8})", kRect10x8, 80},
        ContourCase{"ShapeNotText", R"({"shape": 1, "w": 10, "d": 8})", kRect10x8, 80},
        ContourCase{"MistypedSize", R"({"w": "10", "d": 8})", {{-8, -4}, {8, -4}, {8, 4}, {-8, 4}}, 128},
        ContourCase{"ThreePoints", R"({"shape": "l", "points": [[0, 0], [4, 0], [0, 3]]})",
                    {{0, 0}, {4, 0}, {0, 3}},
                    6},
        ContourCase{"TwoPointsUseShape", R"({"shape": "l", "w": 10, "d": 8, "points": [[0, 0], [4, 0]]})",
                    kL10x8,
                    60},
        ContourCase{"PointsNotArray", R"({"w": 10, "d": 8, "points": {"a": [0, 0]}})", kRect10x8, 80},
        // First element is x, last is z; anything else that is not a number counts as 0.
        ContourCase{"OddElements", R"({"points": [[3], [1, 2, 5], "abc", [], ["a", 2], [1, null]]})",
                    {{3, 3}, {1, 5}, {0, 0}, {0, 0}, {0, 2}, {1, 0}},
                    6.5}),
    caseName);

// Both points are written out by hand, so each direction can be checked against the table and not
// just against the other.
struct PlacementCase {
    std::string name;
    std::string position;
    Point2 local;
    Point2 world;
};

class PlanRoomPlacement : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(PlanRoomPlacement, WorldAndLocalAreInverse) {
    const PlacementCase& c = GetParam();
    PlanRoom room(JSONObject{{"id", "r"}, {"position", JSONValue::parse(c.position)}});
    Point2 world = room.world(c.local.x, c.local.z);
    EXPECT_TRUE(near(world, c.world));
    // The round trip goes through the computed world point; the next check starts from the table's
    // point, which tests local() without relying on world().
    EXPECT_TRUE(near(room.local(world.x, world.z), c.local));
    EXPECT_TRUE(near(room.local(c.world.x, c.world.z), c.local));
}

// A local point is turned first and shifted afterwards. At 90 degrees (1, 0) turns into (0, -1),
// and adding (10, 5) gives (10, 4). At 30 degrees (2, -1) has x = 2 * 0.866 - 0.5 = 1.232, and -3
// makes it -1.768. A position that is not an object means no shift and no turn.
INSTANTIATE_TEST_SUITE_P(
    , PlanRoomPlacement,
    ::testing::Values(PlacementCase{"NoPosition", "{}", {1, 2}, {1, 2}},
                      PlacementCase{"PositionNotObject", "[10, 5]", {1, 2}, {1, 2}},
                      PlacementCase{"Translated", R"({"x": 10, "z": 5})", {1, 2}, {11, 7}},
                      PlacementCase{"Rotated90AlongX", R"({"x": 10, "z": 5, "rot": 90})", {1, 0}, {10, 4}},
                      PlacementCase{"Rotated90AlongZ", R"({"x": 10, "z": 5, "rot": 90})", {0, 1}, {11, 5}},
                      PlacementCase{"Rotated30", R"({"x": -3, "z": 7, "rot": 30})", {2, -1},
                                    {-1.7679491924311228, 5.133974596215561}},
                      PlacementCase{"RotatedMinus135", R"({"x": 1, "z": 1, "rot": -135})", {std::sqrt(2.0), 0},
                                    {0, 2}}),
    caseName);

// The whole "floor" member is the input, so a row can also leave it out or give it the wrong kind.
struct FloorIndexCase {
    std::string name;
    std::optional<JSONValue> floor;
    int expected;
};

class PlanRoomFloorIndex : public ::testing::TestWithParam<FloorIndexCase> {};

// Fractions are cut towards zero: 2.9 gives 2 and -1.5 gives -1, not -2. Out of range means 0, the
// ground floor, and not the nearest limit.
TEST_P(PlanRoomFloorIndex, TruncatesWithinLimits) {
    JSONObject raw{{"id", "r"}};
    if (GetParam().floor) raw.set("floor", *GetParam().floor);
    EXPECT_EQ(PlanRoom(raw).floorIndex(), GetParam().expected);
}

// The limit of 100 applies before the fraction is cut: 100.5 gives 0 although it would truncate to
// 100. The test for range has to come before the conversion, since turning 1e300 or NaN into an
// int is undefined in C++.
INSTANTIATE_TEST_SUITE_P(, PlanRoomFloorIndex,
                         ::testing::Values(FloorIndexCase{"Absent", std::nullopt, 0},
                                           FloorIndexCase{"NoIndex", JSONObject{{"name", "OG"}}, 0},
                                           FloorIndexCase{"Two", JSONObject{{"index", 2}}, 2},
                                           FloorIndexCase{"TwoPointNine", JSONObject{{"index", 2.9}}, 2},
                                           FloorIndexCase{"MinusOnePointFive", JSONObject{{"index", -1.5}}, -1},
                                           FloorIndexCase{"MinusThree", JSONObject{{"index", -3}}, -3},
                                           FloorIndexCase{"Hundred", JSONObject{{"index", 100}}, 100},
                                           FloorIndexCase{"MinusHundred", JSONObject{{"index", -100}}, -100},
                                           FloorIndexCase{"HundredPointFive", JSONObject{{"index", 100.5}}, 0},
                                           FloorIndexCase{"HundredOne", JSONObject{{"index", 101}}, 0},
                                           FloorIndexCase{"MinusHundredOne", JSONObject{{"index", -101}}, 0},
                                           FloorIndexCase{"Huge", JSONObject{{"index", 1e300}}, 0},
                                           FloorIndexCase{"NaN", JSONObject{{"index", kNaN}}, 0},
                                           FloorIndexCase{"Infinity", JSONObject{{"index", -kInf}}, 0},
                                           FloorIndexCase{"Text", JSONObject{{"index", "2"}}, 0},
                                           FloorIndexCase{"FloorNotObject", JSONValue(2), 0}),
                         caseName);

struct FloorNameCase {
    std::string name;
    std::optional<JSONValue> floor;
    std::string expected;
};

class PlanRoomFloorName : public ::testing::TestWithParam<FloorNameCase> {};

// The name does not follow from the index: a floor with index 1 and no name still reads
// "Erdgeschoss".
TEST_P(PlanRoomFloorName, ReadsTheFloorMember) {
    JSONObject raw{{"id", "r"}};
    if (GetParam().floor) raw.set("floor", *GetParam().floor);
    EXPECT_EQ(PlanRoom(raw).floorName(), GetParam().expected);
}

// As with other texts, the fallback is for an absent member; a number or a null as the name reads
// as "". A "floor" that is not an object counts as having no name.
INSTANTIATE_TEST_SUITE_P(, PlanRoomFloorName,
                         ::testing::Values(FloorNameCase{"Absent", std::nullopt, "Erdgeschoss"},
                                           FloorNameCase{"FloorNotObject", JSONValue("OG"), "Erdgeschoss"},
                                           FloorNameCase{"NameAbsent", JSONObject{{"index", 1}}, "Erdgeschoss"},
                                           FloorNameCase{"NameText", JSONObject{{"name", "1. OG"}}, "1. OG"},
                                           FloorNameCase{"NameNumber", JSONObject{{"name", 1}}, ""},
                                           FloorNameCase{"NameNull", JSONObject{{"name", nullptr}}, ""}),
                         caseName);

// =============================================================================================
// Project

PlanRoom roomWithID(std::string_view id) { return PlanRoom(JSONObject{{"id", id}}); }

// A room with a "floor" member; rise none leaves "rise" out.
PlanRoom roomOnFloor(std::string_view id, double index, std::optional<JSONValue> rise = std::nullopt) {
    // The index is a double so that cases can hold fractions such as 0.9, which floorIndex() then
    // cuts.
    JSONObject floor{{"index", index}};
    if (rise) floor.set("rise", *rise);
    return PlanRoom(JSONObject{{"id", id}, {"floor", floor}});
}

// Items get the room's id plus a running number, "a0" and "a1" for two items in room "a", so they
// stay distinct across rooms. A count of 0 leaves the list empty.
PlanRoom roomWithItems(std::string_view id, int count) {
    PlanRoom room = roomWithID(id);
    for (int i = 0; i < count; ++i)
        room.mutableItems().push_back(PlanObject(JSONObject{{"id", std::string(id) + std::to_string(i)}}));
    return room;
}

TEST(ProjectModelNew, HasOneStandardRoom) {
    Project project("Sommerfest");
    EXPECT_EQ(project.title(), "Sommerfest");
    ASSERT_EQ(project.rooms().size(), 1u);
    const PlanRoom& room = project.rooms()[0];
    EXPECT_EQ(room.name(), "Raum 1");
    EXPECT_EQ(room.w(), 16);
    EXPECT_EQ(room.d(), 12);
    EXPECT_EQ(room.h(), 4);
    EXPECT_TRUE(room.items().empty());

    EXPECT_TRUE(isUUID(project.id()));
    EXPECT_TRUE(isUUID(room.id()));
    EXPECT_NE(project.id(), room.id());
    // Rooms are not in the raw map; like a room's items they are kept beside it.
    EXPECT_EQ(keysOf(project.raw()),
              (std::set<std::string>{"title", "activeRoomId", "schemaVersion", "nativeProjectId"}));
    EXPECT_EQ(project.raw()["title"], JSONValue("Sommerfest"));
    // The new room is stored as active explicitly, and the project's own id sits under
    // "nativeProjectId", so both survive in the map without any fallback.
    EXPECT_EQ(project.raw()["activeRoomId"], JSONValue(room.id()));
    EXPECT_EQ(project.raw()["schemaVersion"], JSONValue(1));
    EXPECT_EQ(project.raw()["nativeProjectId"], JSONValue(project.id()));

    EXPECT_EQ(project.activeRoomID(), room.id());
    EXPECT_EQ(project.activeIndex(), 0u);
    // The addresses are compared to show that activeRoom() refers to the room in the list and is
    // not a copy of it.
    EXPECT_EQ(&project.activeRoom(), &room);
    EXPECT_EQ(project.objectCount(), 0u);
    EXPECT_EQ(project.floorIndices(), std::vector<int>{0});
}

// Equal titles must not lead to equal ids, neither for the project nor for its first room.
TEST(ProjectModelNew, IdentifiersAreFresh) {
    Project a("A"), b("A");
    EXPECT_NE(a.id(), b.id());
    EXPECT_NE(a.rooms()[0].id(), b.rooms()[0].id());
}

TEST(ProjectModelEmpty, HasFallbacksAndNoRooms) {
    Project project;
    EXPECT_EQ(project.title(), "Neuer Aufbau");
    EXPECT_EQ(project.activeRoomID(), "");
    // The index is 0 even without rooms, so callers have to check for an empty list before they
    // use it.
    EXPECT_EQ(project.activeIndex(), 0u);
    EXPECT_TRUE(project.rooms().empty());
    EXPECT_TRUE(project.floorIndices().empty());
    EXPECT_TRUE(project.roomsOnFloor(std::nullopt).empty());
    EXPECT_EQ(project.objectCount(), 0u);

    // A title of the wrong kind reads as "", in contrast to the "Neuer Aufbau" of an absent one;
    // setTitle then replaces the number.
    project.raw().set("title", 5);
    EXPECT_EQ(project.title(), "");
    project.setTitle("Gala");
    EXPECT_EQ(project.raw()["title"], JSONValue("Gala"));
}

// Id and index are expected separately because they can disagree: the id reports what is stored,
// the index which room is used.
struct ActiveCase {
    std::string name;
    std::optional<JSONValue> stored;
    std::vector<std::string> roomIDs;
    std::string expectedID;
    std::size_t expectedIndex;
};

class ProjectModelActiveRoom : public ::testing::TestWithParam<ActiveCase> {};

TEST_P(ProjectModelActiveRoom, FindsTheFirstMatchingRoom) {
    const ActiveCase& c = GetParam();
    Project project;
    // Rooms go in before the active id is set; with no stored id the first room's id is the
    // answer.
    for (const std::string& id : c.roomIDs) project.mutableRooms().push_back(roomWithID(id));
    if (c.stored) project.raw().set("activeRoomId", *c.stored);
    EXPECT_EQ(project.activeRoomID(), c.expectedID);
    EXPECT_EQ(project.activeIndex(), c.expectedIndex);
}

// An unknown "zz" is still reported as the id, but the index falls to 0. Of two rooms called "b"
// the first wins. A stored 7 reads as "", and that empty text is then looked up like any other id,
// so it finds a room with an empty id at index 1.
INSTANTIATE_TEST_SUITE_P(, ProjectModelActiveRoom,
                         ::testing::Values(ActiveCase{"AbsentTakesFirstRoom", std::nullopt, {"a", "b"}, "a", 0},
                                           ActiveCase{"AbsentWithoutRooms", std::nullopt, {}, "", 0},
                                           ActiveCase{"Second", "b", {"a", "b"}, "b", 1},
                                           ActiveCase{"FirstOfDuplicates", "b", {"a", "b", "b"}, "b", 1},
                                           ActiveCase{"UnknownFallsToFirst", "zz", {"a", "b"}, "zz", 0},
                                           ActiveCase{"NumberReadsEmpty", 7, {"a", "b"}, "", 0},
                                           ActiveCase{"NumberMatchesEmptyRoomID", 7, {"a", ""}, "", 1},
                                           ActiveCase{"EmptyMatchesEmptyRoomID", "", {"a", ""}, "", 1}),
                         caseName);

TEST(ProjectModelActiveRoomWrite, ReplacesTheActiveRoom) {
    Project project;
    project.mutableRooms() = {roomWithID("a"), roomWithID("b"), roomWithID("c")};
    project.setActiveRoomID("b");
    EXPECT_EQ(project.raw()["activeRoomId"], JSONValue("b"));
    EXPECT_EQ(project.activeRoom().id(), "b");

    // The replacement carries the same id as the room it replaces, so the stored active id still
    // matches afterwards.
    PlanRoom replacement = roomWithID("b");
    replacement.setName("Foyer");
    project.setActiveRoom(replacement);
    ASSERT_EQ(project.rooms().size(), 3u);
    // The neighbours have no name member and read the fallback "Raum", which shows that just the
    // middle place was overwritten and the order kept.
    EXPECT_EQ(project.rooms()[0].name(), "Raum");
    EXPECT_EQ(project.rooms()[1].name(), "Foyer");
    EXPECT_EQ(project.rooms()[2].name(), "Raum");
}

TEST(ProjectModelFloors, IndicesAndRoomsOnAFloor) {
    Project project;
    // "d" has no floor and counts as floor 0, and the 2.5 of "e" is cut to 2, so five rooms give
    // three floors.
    project.mutableRooms() = {roomOnFloor("a", 2), roomOnFloor("b", 0), roomOnFloor("c", -1), roomWithID("d"),
                              roomOnFloor("e", 2.5)};
    // Indices come sorted and without duplicates, whatever the order of the rooms.
    EXPECT_EQ(project.floorIndices(), (std::vector<int>{-1, 0, 2}));

    auto ids = [](const std::vector<PlanRoom>& rooms) {
        std::vector<std::string> result;
        for (const PlanRoom& room : rooms) result.push_back(room.id());
        return result;
    };
    // None selects all rooms; in each selection the rooms keep the project's order.
    EXPECT_EQ(ids(project.roomsOnFloor(std::nullopt)), (std::vector<std::string>{"a", "b", "c", "d", "e"}));
    EXPECT_EQ(ids(project.roomsOnFloor(0)), (std::vector<std::string>{"b", "d"}));
    EXPECT_EQ(ids(project.roomsOnFloor(2)), (std::vector<std::string>{"a", "e"}));
    EXPECT_TRUE(project.roomsOnFloor(1).empty());
}

struct FloorEntry {
    double index;
    std::optional<JSONValue> rise;
};

// The room field is an index into the list of floors, as one room is made for each entry.
struct ElevationCase {
    std::string name;
    std::vector<FloorEntry> floors;
    std::size_t room;
    double expected;
};

class ProjectModelFloorElevation : public ::testing::TestWithParam<ElevationCase> {};

// The elevation of a room is the sum of the rises of the floors with a lower index; the rise of
// its own floor does not count.
TEST_P(ProjectModelFloorElevation, SumsTheRisesBelow) {
    const ElevationCase& c = GetParam();
    Project project;
    for (std::size_t i = 0; i < c.floors.size(); ++i)
        project.mutableRooms().push_back(roomOnFloor("r" + std::to_string(i), c.floors[i].index, c.floors[i].rise));
    EXPECT_DOUBLE_EQ(project.floorElevation(project.rooms()[c.room]), c.expected);
}

// Floor 2 above rises of 3.5 and 4 lies at 7.5. If several rooms share a floor, the last one's
// rise counts: a later 5 on floor 0 gives 5 + 4 = 9. The lowest existing floor is at 0, so with a
// basement of rise 3 the ground floor lies at 3. An absent or mistyped rise counts as 4, and index
// gaps add nothing: floors 0 and 3 are 3 apart if floor 0 rises 3.
INSTANTIATE_TEST_SUITE_P(
    , ProjectModelFloorElevation,
    ::testing::Values(ElevationCase{"TwoFloorsBelow", {{0, 3.5}, {1, 4}, {2, std::nullopt}}, 2, 7.5},
                      ElevationCase{"LaterRoomReplacesRise", {{0, 3.5}, {1, 4}, {2, std::nullopt}, {0, 5}}, 2, 9},
                      ElevationCase{"EarlierRoomIsReplaced", {{0, 5}, {1, 4}, {2, std::nullopt}, {0, 3.5}}, 2, 7.5},
                      ElevationCase{"LowestFloor", {{0, 3.5}, {1, 4}}, 0, 0},
                      ElevationCase{"BasementWithoutLowerFloors", {{-1, 3}, {0, 4}}, 0, 0},
                      ElevationCase{"BasementAboveLowerFloor", {{-2, 3}, {-1, 2.5}, {0, 4}}, 1, 3},
                      ElevationCase{"GroundAboveBasement", {{-1, 3}, {0, 4}}, 1, 3},
                      ElevationCase{"RiseAbsentIsFour", {{0, std::nullopt}, {1, std::nullopt}}, 1, 4},
                      ElevationCase{"RiseMistypedIsFour", {{0, JSONValue("5")}, {1, std::nullopt}}, 1, 4},
                      ElevationCase{"MissingFloorsAddNothing", {{0, 3}, {3, std::nullopt}}, 1, 3},
                      ElevationCase{"TruncatedIndex", {{0.9, 3}, {1.2, std::nullopt}}, 1, 3}),
    caseName);

TEST(ProjectModelObjects, CountsItemsOfAllRooms) {
    Project project;
    // The empty room in the middle must neither add to the count nor end it early: 2 + 0 + 3 = 5.
    project.mutableRooms() = {roomWithItems("a", 2), roomWithItems("b", 0), roomWithItems("c", 3)};
    EXPECT_EQ(project.objectCount(), 5u);
}

class ProjectModelCopy : public ::testing::Test {
protected:
    // GoogleTest creates a new fixture for each test, so the changes one test makes to the
    // original do not reach the next.
    void SetUp() override {
        original.mutableRooms() = {roomWithItems("a", 2), roomWithItems("b", 1)};
        original.setTitle("Original");
    }
    Project original;
};

TEST_F(ProjectModelCopy, SharesStorageUntilChanged) {
    Project copy = original;
    // Equal addresses prove that copying a project duplicates no rooms; equal contents alone could
    // not tell.
    EXPECT_EQ(&copy.rooms(), &original.rooms());
    EXPECT_TRUE(copy == original);

    // Two levels separate here: mutableRooms() gives the copy its own list of rooms, and
    // mutableItems() gives room 0 its own items. Room 1 is in a new list but still shares its
    // items with the original, so a change costs as much as the touched room.
    copy.mutableRooms()[0].mutableItems()[0].setX(5);
    EXPECT_NE(&copy.rooms(), &original.rooms());
    EXPECT_FALSE(copy.rooms()[0].sharesItemsWith(original.rooms()[0]));
    EXPECT_TRUE(copy.rooms()[1].sharesItemsWith(original.rooms()[1])) << "untouched rooms stay shared";
}

TEST_F(ProjectModelCopy, ChangeInCopyNeverShowsInOriginal) {
    Project copy = original;
    // The changes go through every level: an item's setter, an item's raw map, a room's data, a
    // whole item list and the project's own members.
    copy.mutableRooms()[0].mutableItems()[0].setX(5);
    copy.mutableRooms()[0].mutableItems()[1].raw().set("color", "#000000");
    copy.mutableRooms()[1].setW(3);
    copy.mutableRooms()[1].mutableItems().clear();
    copy.setTitle("Kopie");
    copy.setActiveRoomID("b");

    EXPECT_EQ(original.rooms()[0].items()[0].x(), 0);
    EXPECT_EQ(original.rooms()[0].items()[1].color(), "#8ca59b");
    EXPECT_EQ(original.rooms()[1].w(), 16);
    EXPECT_EQ(original.rooms()[1].items().size(), 1u);
    EXPECT_EQ(original.title(), "Original");
    // No active id was stored in the original, so it reads the first room's id, "a"; a "b" here
    // would mean that the raw map is shared.
    EXPECT_EQ(original.activeRoomID(), "a");
    // The original still has 2 + 1 items, while clearing room 1 leaves the copy with 2.
    EXPECT_EQ(original.objectCount(), 3u);

    EXPECT_EQ(copy.rooms()[0].items()[0].x(), 5);
    EXPECT_EQ(copy.objectCount(), 2u);
    EXPECT_FALSE(copy == original);
}

// Separation has to work from this side too: the project that was there first must also detach
// before it writes, or the copy would change with it.
TEST_F(ProjectModelCopy, ChangeInOriginalNeverShowsInCopy) {
    Project copy = original;
    original.mutableRooms()[0].mutableItems()[0].setX(5);
    original.mutableRooms()[0].setName("Saal");
    EXPECT_EQ(copy.rooms()[0].items()[0].x(), 0);
    EXPECT_EQ(copy.rooms()[0].name(), "Raum");
}

} // namespace
