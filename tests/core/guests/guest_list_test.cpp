// The guest list in the project, the places the plan offers, and automatic seating.
#include "core/guests/auto_seating.h"
#include "core/guests/guest_list.h"

#include "guest_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

using namespace kovela::core;
using namespace kovela::testing_support;

namespace {

// The first entry's "Yes" reads as "ja", the third has no rsvp and reads as "offen", and the 7
// between them is no object and is skipped. That leaves two guests from three entries.
TEST(GuestList, KeepsUnknownMembersAndDropsTheMemberWhenEmpty) {
    Project project = banquetProject();
    // Written to the raw document instead of through setList, so that the reader meets entries
    // setList would not write: a foreign member, a number and an answer in another spelling.
    project.raw().set("guests", JSONValue::parse(R"([{"id": "g1", "firstName": "Eva", "rsvp": "Yes",
        "vip": true}, 7, {"id": "g2", "lastName": "Roth"}])"));
    std::vector<Guest> guests = Guests::list(project);
    ASSERT_EQ(guests.size(), 2u);
    EXPECT_EQ(guests[0].rsvp, "ja");
    EXPECT_EQ(guests[1].rsvp, "offen");
    guests[0].seatId = "a1";
    Guests::setList(project, guests);
    // Reads the raw JSON again, because "vip" must survive the way through Guest and back while
    // seatId is added beside it.
    const JSONObject stored = project.raw()["guests"].array()[0].object();
    EXPECT_TRUE(stored.flag("vip", false));
    EXPECT_EQ(stored.text("seatId", ""), "a1");
    Project reread = Project::decode(project.encoded());
    EXPECT_EQ(Guests::list(reread), Guests::list(project));
    // An empty list removes the member itself instead of storing an empty array.
    Guests::setList(project, {});
    EXPECT_FALSE(project.raw().contains("guests"));
}

TEST(GuestList, MenusOfGuestsJoinTheMenuListOnce) {
    Project project = banquetProject();
    Guests::setMenus(project, {"Fleisch"});
    std::vector<Guest> guests = {guest("1", "A", "A"), guest("2", "B", "B"), guest("3", "C", "C")};
    guests[0].menu = "Vegan";
    guests[1].menu = "Fleisch";
    guests[2].menu = "Vegan";
    // "Fleisch" is in the list already and "Vegan" comes from two guests, so exactly one entry is
    // added, behind the existing one.
    Guests::addMenusOf(project, guests);
    EXPECT_EQ(Guests::menus(project), (std::vector<std::string>{"Fleisch", "Vegan"}));
}

TEST(SeatingIndexTest, SeatsBelongToTheirTableOrRowAndCarryLabels) {
    SeatingIndex index(banquetProject());
    // 4 and 2 chairs at the tables plus rows of 5 and 3 make 14. The seating tests below count on
    // this total.
    EXPECT_EQ(index.seats().size(), 14u);
    ASSERT_EQ(index.tables().size(), 2u);
    EXPECT_EQ(index.tables()[0].label, "Tisch A");
    EXPECT_EQ(index.tables()[1].label, "Tisch 2");
    EXPECT_EQ(index.tables()[0].seats.size(), 4u);
    EXPECT_EQ(index.tables()[1].seats.size(), 2u);
    EXPECT_EQ(index.seat("a3")->tableId, "ta");
    EXPECT_EQ(index.seat("a3")->label, "Platz 3");
    EXPECT_EQ(index.seat("r2")->label, "1-2");
    // A seat in a row has no table and is told apart by its rowKey, which is what unitOf falls
    // back on.
    EXPECT_TRUE(index.seat("r2")->tableId.empty());
    EXPECT_EQ(index.seat("r1")->rowKey, index.seat("r5")->rowKey);
    EXPECT_NE(index.seat("r1")->rowKey, index.seat("s1")->rowKey);
    EXPECT_EQ(index.seat("lamp"), nullptr);
    // This guest has a seat but no tableId, so the table's name has to be found through the chair
    // b2.
    EXPECT_EQ(index.tableLabel(guest("g", "A", "B", "", "b2")), "Tisch 2");

    // Tables that share a name (the catalogue's, say) are numbered instead.
    Project shared = banquetProject();
    // The index 5 must stay the second table of the fixture. Adding or reordering objects before
    // it makes this rename something else.
    shared.mutableRooms()[0].mutableItems()[5].setName("Tisch A");
    SeatingIndex renamed(shared);
    EXPECT_EQ(renamed.tables()[0].label, "Tisch 1");
    EXPECT_EQ(renamed.tables()[1].label, "Tisch 2");
}

TEST(GuestList, AGoneSeatOrTableUnassignsItsGuestsAndKeepsThem) {
    Project before = banquetProject();
    Guests::setList(before,
                    {guest("g1", "Eva", "Braun", "", "a1", "ta"), guest("g2", "Otto", "Weiß", "", "r1"),
                     guest("g3", "Pia", "Roth", "", "", "tb")});
    Project after = before;
    auto& items = after.mutableRooms()[0].mutableItems();
    std::erase_if(items, [](const PlanObject& o) { return o.id() == "ta" || o.id() == "r1"; });
    // The result counts guests, not lost objects: g1 loses its table and g2 its seat, while g3
    // still has tb. The older project is passed along for comparison.
    EXPECT_EQ(Guests::unassignMissing(after, before), 2u);
    std::vector<Guest> guests = Guests::list(after);
    ASSERT_EQ(guests.size(), 3u);
    EXPECT_EQ(guests[0].seatId, "a1"); // the chair is still there, its table is not
    EXPECT_TRUE(guests[0].tableId.empty());
    // g2 had only the seat r1, so nothing is left of its assignment, but its entry stays in the
    // list.
    EXPECT_FALSE(guests[1].assigned());
    EXPECT_EQ(guests[2].tableId, "tb");

    // Moving a seat changes nothing in the list: the guest follows it.
    Project moved = before;
    moved.mutableRooms()[0].mutableItems()[1].setX(-7);
    EXPECT_EQ(Guests::unassignMissing(moved, before), 0u);
    EXPECT_EQ(Guests::list(moved), Guests::list(before));
}

// --- Automatic seating ---------------------------------------------------------------------------

std::map<std::string, std::string> seatsOf(const std::vector<Guest>& guests) {
    // Keyed by guest id, so two results compare equal whatever order their guests come in.
    std::map<std::string, std::string> result;
    for (const Guest& g : guests)
        result[g.id] = g.seatId;
    return result;
}

// The table or row of each guest's seat.
std::string unitOf(const SeatingIndex& index, const Guest& g) {
    const SeatingIndex::Seat* s = index.seat(g.seatId);
    // Guests without a seat share the empty unit. A group that was not seated at all would
    // therefore look as if it sat together, so callers must also check that guests were placed.
    if (!s) return "";
    return s->tableId.empty() ? s->rowKey : s->tableId;
}

// The groups of 2, 3, 4 and 5 fill all 14 seats exactly, so one wrong choice breaks another group.
// If "Zwei" took two chairs at Tisch A, "Vier" would need the row of five and "Fünf" would have to
// be split.
TEST(AutoSeating, GroupsSitTogetherInTheTightestPlaceThatFits) {
    Project project = banquetProject();
    SeatingIndex index(project);
    std::vector<Guest> guests;
    auto add = [&](const std::string& group, int count) {
        for (int i = 0; i < count; ++i)
            guests.push_back(guest(group + std::to_string(i), "G", group + std::to_string(i), group));
    };
    add("Zwei", 2); // fits Tisch 2 exactly
    add("Drei", 3); // fits the row of three
    add("Vier", 4); // fits Tisch A
    add("Fünf", 5); // fits the row of five
    AutoSeatingResult result = autoSeat(project, guests);
    EXPECT_EQ(result.unplaced, 0u);
    EXPECT_EQ(result.placed, 14u);
    std::map<std::string, std::set<std::string>> units;
    for (const Guest& g : result.guests)
        units[g.group].insert(unitOf(index, g));
    // One unit in the set means that the whole group sits at one table or in one row.
    for (const auto& [group, places] : units)
        EXPECT_EQ(places.size(), 1u) << group;
    EXPECT_EQ(*units["Zwei"].begin(), "tb");
    EXPECT_EQ(*units["Vier"].begin(), "ta");
    // insert reports false for an id already in the set, which would mean two guests on one chair.
    std::set<std::string> seatIds;
    for (const Guest& g : result.guests)
        EXPECT_TRUE(seatIds.insert(g.seatId).second) << g.seatId;
    // The same input gives the same seats.
    EXPECT_EQ(seatsOf(autoSeat(project, guests).guests), seatsOf(result.guests));
}

TEST(AutoSeating, KeepsFixedPlacesAndSeatsGroupsBesideTheirMembers) {
    Project project = banquetProject();
    std::vector<Guest> guests = {
        guest("fixed", "F", "F", "Familie", "a1"), // sits at Tisch A already
        guest("f2", "F", "2", "Familie"),           guest("f3", "F", "3", "Familie"),
        guest("onlyTable", "T", "T", "", "", "tb"), // has a table, gets a chair there
        guest("stale", "S", "S", "", "gone"),       // its seat is gone: placed anew
    };
    guests.push_back(guest("declined", "D", "D"));
    // A guest who answered "nein" gets no seat and is not counted as unplaced either: unplaced is
    // expected to be 0 below although this guest has none.
    guests.back().rsvp = "nein";
    AutoSeatingResult result = autoSeat(project, guests);
    SeatingIndex index(project);
    std::map<std::string, Guest> byId;
    for (const Guest& g : result.guests)
        byId[g.id] = g;
    EXPECT_EQ(byId["fixed"].seatId, "a1");
    // a1 is taken by "fixed", so Tisch A has three chairs left and both relatives fit beside it.
    EXPECT_EQ(unitOf(index, byId["f2"]), "ta");
    EXPECT_EQ(unitOf(index, byId["f3"]), "ta");
    EXPECT_EQ(byId["onlyTable"].tableId, "tb");
    EXPECT_EQ(unitOf(index, byId["onlyTable"]), "tb");
    // Both checks are needed: an empty seatId would also differ from "gone".
    EXPECT_FALSE(byId["stale"].seatId.empty());
    EXPECT_NE(byId["stale"].seatId, "gone");
    EXPECT_FALSE(byId["declined"].assigned());
    EXPECT_EQ(result.unplaced, 0u);
}

// 12 and 6 guests make 18 for 14 seats, so 4 remain. No table or row holds more than 5, so the
// group of 12 has to be split, and once it is seated only 2 chairs are left for the singles.
TEST(AutoSeating, MoreGuestsThanSeatsLeavesTheRestWithoutAPlace) {
    Project project = banquetProject();
    std::vector<Guest> guests;
    for (int i = 0; i < 12; ++i)
        guests.push_back(guest("big" + std::to_string(i), "B", std::to_string(i), "Groß"));
    for (int i = 0; i < 6; ++i)
        guests.push_back(guest("single" + std::to_string(i), "S", std::to_string(i)));
    AutoSeatingResult result = autoSeat(project, guests);
    EXPECT_EQ(result.placed, 14u);
    EXPECT_EQ(result.unplaced, 4u);
    // A group too large for any table or row is split, and still seated before the singles.
    std::size_t bigSeated = static_cast<std::size_t>(
        std::count_if(result.guests.begin(), result.guests.end(),
                      [](const Guest& g) { return g.group == "Groß" && g.assigned(); }));
    EXPECT_EQ(bigSeated, 12u);
}

// With no seats to give, the guest is counted as unplaced and no error is raised.
TEST(AutoSeating, APlanWithoutSeatsPlacesNobody) {
    Project project("Leer");
    AutoSeatingResult result = autoSeat(project, {guest("g", "A", "B", "X")});
    EXPECT_EQ(result.placed, 0u);
    EXPECT_EQ(result.unplaced, 1u);
}

} // namespace
