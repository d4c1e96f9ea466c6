/*
 * Exercises the Geometry functions for objects that stand on other objects: finding what moves
 * along, deciding what is locked, placing objects on their supports, attaching and copying.
 * Objects are written as short JSON texts, so a test can leave out fields or supply odd values. An
 * object names its support in supportId and its place there in supportOffset; syncSupports turns
 * these into positions and is therefore run after attach before a pose is checked. Several tests
 * cover missing supports, cycles and repeated identifiers.
 */
#include "core/supports.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace kovela;
using namespace kovela::core;

namespace {

PlanObject object(const char* json) { return PlanObject(JSONValue::parse(json).object()); }

std::vector<PlanObject> objects(std::initializer_list<const char*> json) {
    std::vector<PlanObject> list;
    for (const char* j : json) list.push_back(object(j));
    return list;
}

// A table, a tray on it and a glass on the tray; two grouped chairs, one with a cup on it.
std::vector<PlanObject> stack() {
    // "free" is tied to nothing and must appear in none of the expected selections.
    return objects({R"({"id": "table", "type": "tableround", "h": 0.75})",
                    R"({"id": "tray", "type": "custom", "supportId": "table", "h": 0.02})",
                    R"({"id": "glass", "type": "wineglass", "supportId": "tray"})",
                    R"({"id": "chair1", "type": "foldchair", "groupId": "G"})",
                    R"({"id": "chair2", "type": "foldchair", "groupId": "G"})",
                    R"({"id": "cup", "type": "custom", "supportId": "chair2"})",
                    R"({"id": "free", "type": "custom"})"});
}

// The closure runs from a support to what stands on it, never down: the table brings tray and
// glass, the glass only itself. With groups on, chair1 brings chair2 and then the cup on chair2,
// whereas the cup alone brings no chair. Identifiers without an object stay in the result.
TEST(SelectionClosure, FollowsStacksUpwardsAndGroupsWhenAsked) {
    struct Case {
        std::set<std::string> ids;
        bool groups;
        std::set<std::string> expected;
    } cases[] = {
        {{"table"}, false, {"table", "tray", "glass"}},
        {{"glass"}, false, {"glass"}},
        {{"chair1"}, false, {"chair1"}},
        {{"chair1"}, true, {"chair1", "chair2", "cup"}},
        {{"cup"}, true, {"cup"}},
        {{"unknown"}, true, {"unknown"}},
        {{}, true, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(Geometry::selectionClosure(c.ids, stack(), c.groups), c.expected);
}

TEST(SelectionClosure, GroupOfAnObjectAddedByAStackJoinsInTheNextPass) {
    auto items = objects({R"({"id": "a"})", R"({"id": "b", "supportId": "a", "groupId": "G"})",
                          R"({"id": "c", "groupId": "G"})"});
    // Starting from a, the stack rule adds b, and only then does group G become relevant and bring
    // in c. A single pass that handled groups before stacks would miss c.
    EXPECT_EQ(Geometry::selectionClosure({"a"}, items, true), (std::set<std::string>{"a", "b", "c"}));
}

// Protection is inherited from below: in the first case g and y are unlocked on an unlocked layer,
// but y stands on the locked t, so g is protected. The number 1 does not count as locked. A cycle
// or a missing support must end the walk and give false.
TEST(IsProtected, LocksAndLockedLayersProtectEverythingAbove) {
    PlanRoom room(JSONValue::parse(R"({"id": "R", "room": {"layers": {"other": {"locked": true},
                                                                     "deko": {"locked": false}}}})")
                      .object());
    struct Case {
        std::vector<PlanObject> items;
        // Position in items of the object being asked about.
        std::size_t index;
        bool expected;
    } cases[] = {
        {objects({R"({"id": "t", "locked": true, "layer": "deko"})", R"({"id": "y", "supportId": "t", "layer": "deko"})",
                  R"({"id": "g", "supportId": "y", "layer": "deko"})"}),
         2, true},
        {objects({R"({"id": "a"})"}), 0, true}, // no layer: "other", which is locked
        {objects({R"({"id": "a", "layer": "deko", "locked": 1})"}), 0, false},
        {objects({R"({"id": "a", "layer": 5})"}), 0, false}, // layer "" has no settings
        {objects({R"({"id": "a", "layer": "deko", "supportId": "b"})", R"({"id": "b", "layer": "deko", "supportId": "a"})"}),
         0, false},
        {objects({R"({"id": "a", "layer": "deko", "supportId": "gone"})"}), 0, false},
    };
    for (const Case& c : cases) EXPECT_EQ(Geometry::isProtected(c.items[c.index], c.items, room), c.expected);
}

// The tolerance absorbs rounding from the sine and cosine of the support's rotation.
void expectNear(const PlanObject& o, double x, double y, double z, double rot) {
    EXPECT_NEAR(o.x(), x, 1e-9);
    EXPECT_NEAR(o.y(), y, 1e-9);
    EXPECT_NEAR(o.z(), z, 1e-9);
    EXPECT_NEAR(o.rotation(), rot, 1e-9);
}

TEST(SyncSupports, PlacesByTheSupportsRotatedOffset) {
    auto items = objects({R"({"id": "chair", "type": "foldchair", "supportId": "table",
                              "supportOffset": {"x": 1, "z": 0, "rot": 15, "y": 0.1}})",
                          R"({"id": "table", "type": "tableround", "x": 2, "z": 3, "y": 0.2, "h": 0.75, "rot": 90})"});
    Geometry::syncSupports(items);
    // At 90 degrees the offset (1, 0) turns into (0, -1), so x stays 2 and z becomes 3 - 1 = 2.
    // The height is 0.2 + 0.75 + 0.1 = 1.05 and the rotation 90 + 15 = 105.
    expectNear(items[0], 2, 1.05, 2, 105);
}

// The height depends on both types. A person on a sofa or chair keeps the support's own y and gets
// a seat height instead, while on a table the person stands on top at 0.75. A speaker on a
// subwoofer adds its pole, 0.6 + 1.2 = 1.8; a fullrange without poleHeight gets 1 added, giving
// 1.6, but a mixer gets no pole.
TEST(SyncSupports, HeightRules) {
    struct Case {
        const char* support;
        const char* item;
        double y;
        double seatHeight; // 0: none written
    } cases[] = {
        {R"({"id": "S", "type": "sofa3", "y": 0.1, "h": 0.8})", R"({"id": "P", "type": "person", "supportId": "S"})", 0.1, 0.4},
        {R"({"id": "S", "type": "foldchair", "h": 0.8})", R"({"id": "P", "type": "person", "supportId": "S"})", 0, 0.44},
        {R"({"id": "S", "type": "subwoofer", "h": 0.6})",
         R"({"id": "P", "type": "speaker", "supportId": "S", "poleHeight": 1.2})", 1.8, 0},
        {R"({"id": "S", "type": "subwoofer", "h": 0.6})", R"({"id": "P", "type": "fullrange", "supportId": "S"})", 1.6, 0},
        {R"({"id": "S", "type": "subwoofer", "h": 0.6})", R"({"id": "P", "type": "mixer", "supportId": "S"})", 0.6, 0},
        {R"({"id": "S", "type": "tableround", "h": 0.75})", R"({"id": "P", "type": "person", "supportId": "S"})", 0.75, 0},
    };
    for (const Case& c : cases) {
        auto items = objects({c.support, c.item});
        Geometry::syncSupports(items);
        EXPECT_NEAR(items[1].y(), c.y, 1e-12) << c.item;
        EXPECT_EQ(items[1].raw().contains("seatHeight"), c.seatHeight != 0) << c.item;
        if (c.seatHeight != 0) {
            EXPECT_NEAR(items[1].raw().num("seatHeight", 0), c.seatHeight, 1e-12);
            EXPECT_EQ(items[1].raw().text("personPose", ""), "seated");
        }
    }
}

// The glass comes before its tray and the tray before the table, so one walk through the list is
// not enough. The tray lands at 0.75 and the glass at 0.75 + 0.02 = 0.77, both taking x from the
// table.
TEST(SyncSupports, ChainsFollowTheirBottomInAnyListOrder) {
    auto items = objects({R"({"id": "glass", "supportId": "tray", "h": 0.2})",
                          R"({"id": "tray", "supportId": "table", "h": 0.02})",
                          R"({"id": "table", "x": 5, "h": 0.75})"});
    Geometry::syncSupports(items);
    EXPECT_NEAR(items[1].y(), 0.75, 1e-12);
    EXPECT_NEAR(items[0].y(), 0.77, 1e-12);
    EXPECT_NEAR(items[0].x(), 5, 1e-12);
}

// Object b has an existing support, but that support, a, cannot be resolved itself, so b stays put
// too. Comparing whole objects also shows that no field such as y was added.
TEST(SyncSupports, LeavesObjectsOnMissingSupportsAndCyclesUntouched) {
    auto items = objects({R"({"id": "a", "supportId": "gone", "x": 1, "y": 2})", R"({"id": "b", "supportId": "a", "x": 3})",
                          R"({"id": "c", "supportId": "d", "x": 4})", R"({"id": "d", "supportId": "c", "x": 5})"});
    auto before = items;
    Geometry::syncSupports(items);
    EXPECT_EQ(items, before);
}

TEST(SyncSupports, AnIdentifierIsPlacedOnceThroughItsFirstObject) {
    // A dragged object appended again with its new offset: the room's own copy comes first.
    auto items = objects({R"({"id": "T", "h": 1})", R"({"id": "X", "supportId": "T", "supportOffset": {"x": 1}})",
                          R"({"id": "X", "supportId": "T", "supportOffset": {"x": 2}, "x": 7})"});
    Geometry::syncSupports(items);
    EXPECT_EQ(items[1].x(), 1);
    // Placing this second X would have moved it to 0 + 2 = 2; it keeps its 7.
    EXPECT_EQ(items[2].x(), 7);
    // A free object that comes first resolves the identifier for a standing one after it.
    auto shadowed = objects({R"({"id": "T", "h": 1})", R"({"id": "X", "x": 5})",
                             R"({"id": "X", "supportId": "T", "supportOffset": {"x": 2}, "x": 7})"});
    Geometry::syncSupports(shadowed);
    EXPECT_EQ(shadowed[2].x(), 7);
}

TEST(SyncSupports, ObjectsAlreadyInPlaceKeepTheirStorage) {
    auto items = objects({R"({"id": "T", "h": 1, "x": 2})", R"({"id": "G", "supportId": "T", "supportOffset": {"x": 1}})"});
    Geometry::syncSupports(items);
    // Copied after the first sync, which still had to move G. The check below compares storage
    // rather than values, so it fails if the second sync replaces the data with equal data.
    auto before = items;
    Geometry::syncSupports(items);
    EXPECT_TRUE(items[1].raw().sharesStorageWith(before[1].raw()));
}

// With 50 levels, 49 objects need a place and the limit of 51 passes suffices. With 150 levels the
// limit is min(150, 99) + 1 = 100, so 100 of the 149 standing objects are placed and the rest keep
// no y.
TEST(SyncSupports, DeepStacksInReverseOrderStopAtThePassLimit) {
    // Listed top first, every pass places one more level; passes are limited to min(n, 99) + 1.
    for (int levels : {50, 150}) {
        std::vector<PlanObject> items;
        // Counts down so that each object precedes its support, the slowest order for the passes.
        // The joined string is a temporary that lives until the whole statement ends, long enough
        // for object() to parse it.
        for (int i = levels - 1; i > 0; --i)
            items.push_back(object(("{\"id\": \"o" + std::to_string(i) + "\", \"supportId\": \"o" +
                                    std::to_string(i - 1) + "\", \"h\": 1}")
                                       .c_str()));
        items.push_back(object(R"({"id": "o0", "h": 1})"));
        Geometry::syncSupports(items);
        int placed = 0;
        // No input has a y, so finding one means the object was placed. The bottom object o0
        // stands on nothing and is never counted.
        for (const PlanObject& o : items) placed += o.raw().contains("y");
        EXPECT_EQ(placed, std::min(levels - 1, 100)) << levels;
    }
}

TEST(Attach, KeepsThePoseAndSetsTheHeight) {
    PlanObject table = object(R"({"id": "T", "x": 1, "z": 2, "rot": 30, "h": 0.75, "y": 0.1})");
    PlanObject cup = object(R"({"id": "C", "x": 1.4, "z": 1.7, "rot": 10, "supportOffset": {"y": 3}})");
    Geometry::attach(cup, table);
    EXPECT_EQ(cup.supportID(), "T");
    // The old vertical offset of 3 is dropped, so the cup rests directly on the table.
    EXPECT_EQ(cup.raw()["supportOffset"]["y"].number(), 0);
    std::vector<PlanObject> items{table, cup};
    Geometry::syncSupports(items);
    // The table is turned by 30 degrees, so x, z and rotation come back only if attach stores the
    // offset in the table's own frame, the reverse of what syncSupports applies. The height is 0.1
    // + 0.75 = 0.85.
    expectNear(items[1], 1.4, 0.85, 1.7, 10);
}

// References to copied objects follow the copies, even one to the object itself, as lightAim
// shows. A circuitId pointing outside the copied set is kept, but such a supportId is removed
// while its supportOffset stays.
TEST(Copy, GivesFreshIdentifiersAndCarriesReferences) {
    auto items = objects({R"({"id": "T", "groupId": "G", "x": 3})", R"({"id": "G1", "supportId": "T", "groupId": "G",
                              "connectionId": "T", "circuitId": "outside", "lightAim": "G1"})",
                          R"({"id": "L", "supportId": "elsewhere", "supportOffset": {"x": 1}})"});
    auto copies = Geometry::copy(items, true);
    ASSERT_EQ(copies.size(), 3u);
    std::set<std::string> ids;
    for (const PlanObject& c : copies) ids.insert(c.id());
    EXPECT_EQ(ids.size(), 3u);
    EXPECT_FALSE(ids.contains("T"));
    EXPECT_EQ(copies[1].supportID(), copies[0].id());
    EXPECT_EQ(copies[1].raw().text("connectionId", ""), copies[0].id());
    EXPECT_EQ(copies[1].raw().text("lightAim", ""), copies[1].id());
    EXPECT_EQ(copies[1].raw().text("circuitId", ""), "outside");
    EXPECT_EQ(copies[0].groupID(), copies[1].groupID());
    EXPECT_NE(copies[0].groupID(), "G");
    EXPECT_FALSE(copies[2].raw().contains("supportId"));
    EXPECT_TRUE(copies[2].raw().contains("supportOffset"));
    EXPECT_EQ(copies[0].x(), 3);

    // With false the references keep their original identifiers; only the group is replaced.
    auto same = Geometry::copy(items, false);
    EXPECT_EQ(same[1].supportID(), "T");
    EXPECT_NE(same[0].groupID(), "G"); // copies never join the original groups
}

// Two objects share X, so a plain map from old to new identifiers would give both copies the same
// one. Each copy needs its own, while the support of Y can follow only one of them, the first.
TEST(Copy, RepeatedIdentifiersLoseNoObjectAndGetDistinctIdentifiers) {
    auto items = objects({R"({"id": "X", "x": 1})", R"({"id": "X", "x": 2})", R"({"id": "Y", "supportId": "X"})"});
    auto copies = Geometry::copy(items, true);
    ASSERT_EQ(copies.size(), 3u);
    EXPECT_NE(copies[0].id(), copies[1].id());
    EXPECT_EQ(copies[1].x(), 2);
    EXPECT_EQ(copies[2].supportID(), copies[0].id()); // references follow the first
}

} // namespace
