// For generated valid projects, decoding the encoded bytes gives the same project and the
// same bytes again.
#include "core/project.h"

#include <gtest/gtest.h>

#include <random>

using namespace kovela;
using namespace kovela::core;

namespace {

// Builds a random project that must always pass validate(). One random engine feeds every choice,
// so the order of the calls is part of the result: inserting a draw changes everything generated
// after it for the same seed. The standard leaves the distributions' algorithms and the evaluation
// order of function arguments open, so a seed may give another project with another toolchain.
class Generator {
public:
    explicit Generator(unsigned seed) : m_random(seed) {}

    Project project() {
        Project p("Projekt " + text());
        auto& rooms = p.mutableRooms();
        std::size_t roomCount = pick(1, 4);
        for (std::size_t r = 0; r < roomCount; ++r) {
            // A new Project already contains a room, so the first round changes a copy of it and
            // writes it back; later rounds append.
            PlanRoom room = r == 0 ? rooms[0] : PlanRoom("Raum " + text(), number(1, 80), number(1, 80), number(2, 12));
            // The cast comes before the subtraction because pick() returns an unsigned type: a
            // draw of 0 must give -2, not wrap around.
            room.raw().set("floor", JSONObject{{"index", static_cast<double>(pick(0, 4)) - 2}, {"rise", number(2, 6)}});
            room.raw().set("position", JSONObject{{"x", number(-500, 500)}, {"z", number(-500, 500)}, {"rot", number(-180, 180)}});
            if (pick(0, 1)) room.raw().set("zusatz", anyValue(2));
            std::vector<PlanObject> items;
            std::size_t count = pick(0, 30);
            for (std::size_t i = 0; i < count; ++i) items.push_back(object(items));
            room.setItems(std::move(items));
            if (r == 0)
                rooms[0] = room;
            else
                rooms.push_back(room);
        }
        // Drawn only after all rooms exist, so the active room is one of them.
        p.setActiveRoomID(rooms[pick(0, rooms.size() - 1)].id());
        if (pick(0, 1)) p.raw().set("connections", JSONArray{JSONObject{{"id", "C1"}, {"a", rooms[0].id()}}});
        return p;
    }

private:
    // Both bounds are inclusive, hence the size() - 1 at the callers, which must rule out empty
    // containers first.
    std::size_t pick(std::size_t low, std::size_t high) {
        return std::uniform_int_distribution<std::size_t>(low, high)(m_random);
    }
    double number(double low, double high) { return std::uniform_real_distribution<double>(low, high)(m_random); }

    std::string text() {
        // The pieces mix characters that JSON must escape with multi-byte ones. Joining whole
        // pieces never splits a character, and zero pieces give an empty string.
        static const char* pieces[] = {"a", "Ü", "ß", "/", "\"", "\\", "\n", "😀", " ", "Halle", "\t", "7"};
        std::string s;
        std::size_t n = pick(0, 20);
        for (std::size_t i = 0; i < n; ++i) s += pieces[pick(0, std::size(pieces) - 1)];
        return s;
    }

    JSONValue anyValue(int depth) {
        // Containers are drawn only while depth is above 0, and each level passes depth - 1, so
        // recursion ends. Objects take both 6 and 7 and are twice as likely as arrays.
        switch (pick(0, depth > 0 ? 7 : 4)) {
        case 0: return JSONValue();
        case 1: return JSONValue(pick(0, 1) == 1);
        case 2: return JSONValue(number(-1e6, 1e6));
        // Spreads numbers over many magnitudes. The exponent runs from -1000 to 1000, so the value
        // stays finite.
        case 3: return JSONValue(std::ldexp(number(-1, 1), static_cast<int>(pick(0, 2000)) - 1000));
        case 4: return JSONValue(text());
        case 5: {
            JSONArray a;
            for (std::size_t i = pick(0, 4); i > 0; --i) a.push_back(anyValue(depth - 1));
            return JSONValue(a);
        }
        default: {
            JSONObject o;
            for (std::size_t i = pick(0, 4); i > 0; --i) o.set(text(), anyValue(depth - 1));
            return JSONValue(o);
        }
        }
    }

    PlanObject object(const std::vector<PlanObject>& earlier) {
        static const char* types[] = {"foldchair", "tableround", "stage", "mhspot", "truss", "person"};
        PlanObject o;
        o.setId("O" + std::to_string(m_next++));
        o.setType(types[pick(0, std::size(types) - 1)]);
        if (pick(0, 1)) o.setName(text());
        o.setX(number(-100, 100));
        o.setZ(number(-100, 100));
        o.setY(number(0, 5));
        o.setW(number(0.01, 10));
        o.setH(number(0.01, 10));
        o.setD(number(0.01, 10));
        o.setRotation(number(-360, 360));
        o.setLocked(pick(0, 1) == 1);
        // Supports come only from objects made earlier in the same room, so a support chain can
        // neither form a cycle nor point to a missing object.
        if (!earlier.empty() && pick(0, 2) == 0) o.setSupportID(earlier[pick(0, earlier.size() - 1)].id());
        if (pick(0, 1)) o.raw().set("rental", anyValue(3));
        // The pieces in text() cannot spell "rental", so this extra key never replaces the value
        // set just before.
        if (pick(0, 3) == 0) o.raw().set(text(), anyValue(2));
        return o;
    }

    std::mt19937 m_random;
    // Never reset between rooms, which keeps object identifiers unique across the project.
    std::size_t m_next = 0;
};

TEST(ProjectRoundTrip, DecodingTheEncodedProjectGivesItBack) {
    for (unsigned seed = 1; seed <= 200; ++seed) {
        Project project = Generator(seed).project();
        // Stops at an invalid project, so that a generator mistake is not taken for a round-trip
        // failure. The seed in the message is enough to rebuild the project, since each round
        // starts a new Generator.
        ASSERT_NO_THROW(project.validate()) << "seed " << seed;
        std::string bytes = project.encoded();
        Project back = Project::decode(bytes);
        EXPECT_TRUE(back == project) << "seed " << seed;
        EXPECT_EQ(back.encoded(), bytes) << "seed " << seed;
    }
}

} // namespace
