// Validating only what a change touched must give exactly the result of a full validation.
#include "core/plan_error.h"
#include "core/project.h"

#include <gtest/gtest.h>

#include <limits>
#include <random>

using namespace kovela;
using namespace kovela::core;

namespace {

// Builds a valid project in which each room holds 30 objects. The test below picks among three
// rooms, so the two added here join the one a new project brings along.
Project baseProject() {
    Project p("Prüfung");
    auto& rooms = p.mutableRooms();
    for (int r = 1; r < 3; ++r) rooms.emplace_back("Raum " + std::to_string(r + 1), 20, 14, 4);
    int next = 0;
    for (PlanRoom& room : rooms) {
        std::vector<PlanObject> items;
        for (int i = 0; i < 30; ++i) {
            PlanObject o;
            // The counter runs on across rooms, giving O0 to O89, so ids are unique in the whole
            // project.
            o.setId("O" + std::to_string(next++));
            o.setType(i % 3 ? "foldchair" : "tableround");
            o.setX(i % 6 - 3);
            o.setZ(i / 6 - 2);
            // Each group of three is a table and two chairs, and the second chair stands on the
            // table: object 5 refers to items[3].
            if (i % 3 == 2) o.setSupportID(items[i - 2].id());
            items.push_back(o);
        }
        room.setItems(items);
    }
    return p;
}

// Turns a validation into text, so two runs can be compared by message and not merely by success.
// Exceptions other than PlanError pass through and fail the test.
std::string outcome(const std::function<void()>& check) {
    try {
        check();
        return "gültig";
    } catch (const PlanError& error) {
        return error.what();
    }
}

TEST(ValidateChange, GivesTheResultOfAFullValidation) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Project base = baseProject();
    ASSERT_NO_THROW(base.validate());
    // The fixed seed repeats the same changes in each run, so a reported round can be reproduced.
    std::mt19937 random(7);
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    // The first six values must stay numbers, because the room width below picks among just these
    // and calls number() on them.
    std::vector<JSONValue> values{1.5, -1, 0, 600, 20000, nan, "O5", "O0", "", "neu", true, JSONValue()};
    const char* keys[] = {"x", "z", "y", "w", "h", "d", "rot", "id", "supportId", "color", "name"};
    int invalid = 0;
    for (int round = 0; round < 3000; ++round) {
        Project next = base;
        int changes = 1 + pick(3);
        for (int c = 0; c < changes; ++c) {
            PlanRoom& room = next.mutableRooms()[pick(3)];
            switch (pick(10)) {
            case 0: room.setW(values[pick(6)].number()); break;
            case 1: room.raw().set("floor", JSONObject{{"index", pick(2) ? 3 : 200}}); break;
            // Half the time the id is set to itself; otherwise it becomes the first room's id, a
            // duplicate unless this is the first room.
            case 2: room.raw().set("id", pick(2) ? room.id() : next.rooms()[0].id()); break;
            // At most three of the 30 objects go in a round, so the random pick below never faces
            // an empty room.
            case 3: room.mutableItems().pop_back(); break;
            default: {
                PlanObject& o = room.mutableItems()[pick(static_cast<int>(room.items().size()))];
                o.raw().set(keys[pick(std::size(keys))], values[pick(values.size())]);
            }
            }
        }
        std::string full = outcome([&] { next.validate(); });
        std::string changed = outcome([&] { next.validateChange(base); });
        EXPECT_EQ(changed, full) << "round " << round;
        invalid += full != "gültig";
    }
    // Both kinds of outcome were exercised.
    EXPECT_GT(invalid, 300);
    // The two bounds keep the comparison meaningful: if nearly all rounds were valid, or nearly
    // all invalid, equal results would prove little.
    EXPECT_LT(invalid, 2700);
}

TEST(ValidateChange, UnchangedProjectIsValid) {
    Project base = baseProject();
    EXPECT_NO_THROW(base.validateChange(base));
}

} // namespace
