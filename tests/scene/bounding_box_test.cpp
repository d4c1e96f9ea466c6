// The rules of the one bounding box that scene and renderer share: what is empty, and how boxes
// grow.
#include "scene/bounding_box.h"
#include "scene/mesh_intersection.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>

using namespace kovela;
using namespace kovela::scene;

namespace {

// Growing from a default box, which is empty, gives the tightest box around the points in any
// order; an empty list leaves the box empty.
BoundingBox around(std::initializer_list<glm::vec3> points) {
    BoundingBox b;
    for (const glm::vec3& p : points)
        b.expand(p);
    return b;
}

const BoundingBox unit = around({{0, 0, 0}, {1, 1, 1}});

struct EmptinessCase {
    const char* name;
    BoundingBox box;
    bool empty;
    float surfaceArea;
};

// GoogleTest finds this overload by argument-dependent lookup, so a failing case is reported by
// its name instead of its raw bytes.
void PrintTo(const EmptinessCase& c, std::ostream* os) {
    *os << c.name;
}

class BoundingBoxEmptiness : public testing::TestWithParam<EmptinessCase> {};

// The area is checked beside emptiness because the plain formula goes wrong on an inverted box:
// extents 1, −1, 1 would give 2 × (−1 − 1 + 1) = −2, while 0 is expected.
TEST_P(BoundingBoxEmptiness, IsEmptyOnlyWhenInvertedOnSomeAxis) {
    const EmptinessCase& c = GetParam();
    EXPECT_EQ(c.box.isEmpty(), c.empty);
    EXPECT_FLOAT_EQ(c.box.surfaceArea(), c.surfaceArea);
}

// Zero thickness is not empty. The 2 × 3 panel counts both faces, 2 × 3 × 2 = 12, while a line or
// a point has area 0 and still holds points.
INSTANTIATE_TEST_SUITE_P(
    Cases, BoundingBoxEmptiness,
    testing::Values(EmptinessCase{"default", BoundingBox{}, true, 0},
                    EmptinessCase{"one point", around({{1, 2, 3}}), false, 0},
                    EmptinessCase{"unit cube", unit, false, 6},
                    EmptinessCase{"flat panel of zero thickness", around({{0, 0, 0}, {2, 0, 3}}), false, 12},
                    EmptinessCase{"line of zero width", around({{0, 0, 0}, {4, 0, 0}}), false, 0},
                    // A box that is only inverted on y holds no point, whatever x says.
                    EmptinessCase{"inverted on y only", BoundingBox{{0, 1, 0}, {1, 0, 1}}, true, 0},
                    EmptinessCase{"inverted on z only", BoundingBox{{0, 0, 1}, {1, 1, 0}}, true, 0}));

struct ExpandCase {
    const char* name;
    BoundingBox start;
    BoundingBox by;
    BoundingBox expected;
};

void PrintTo(const ExpandCase& c, std::ostream* os) {
    *os << c.name;
}

class BoundingBoxExpand : public testing::TestWithParam<ExpandCase> {};

// An empty box must be neutral on either side of the union, otherwise merging in a node without
// geometry would distort the result.
TEST_P(BoundingBoxExpand, UnionOfBoxes) {
    const ExpandCase& c = GetParam();
    BoundingBox b = c.start;
    b.expand(c.by);
    EXPECT_EQ(b, c.expected);
    EXPECT_EQ(b.isEmpty(), c.expected.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BoundingBoxExpand,
    testing::Values(
        ExpandCase{"empty by box", BoundingBox{}, unit, unit},
        ExpandCase{"box by empty", unit, BoundingBox{}, unit},
        ExpandCase{"empty by empty", BoundingBox{}, BoundingBox{}, BoundingBox{}},
        ExpandCase{"disjoint boxes", unit, around({{3, -1, 0}, {4, 0, 2}}), around({{0, -1, 0}, {4, 1, 2}})},
        ExpandCase{"box inside", around({{-1, -1, -1}, {2, 2, 2}}), unit, around({{-1, -1, -1}, {2, 2, 2}})},
        ExpandCase{"flat by point off its plane", around({{0, 0, 0}, {1, 0, 1}}), around({{0.5f, 2, 0.5f}}),
                   around({{0, 0, 0}, {1, 2, 1}})}));

// The default box must not behave like a point at the origin: that would leave max at (0, 5, 7)
// here instead of (−2, 5, 7).
TEST(BoundingBoxExpand, FirstPointMakesThePointBox) {
    BoundingBox b;
    b.expand(glm::vec3(-2, 5, 7));
    EXPECT_EQ(b.min, glm::vec3(-2, 5, 7));
    EXPECT_EQ(b.max, glm::vec3(-2, 5, 7));
    EXPECT_EQ(b.centre(), glm::vec3(-2, 5, 7));
}

// The expected entry is compared only when enters is true; the misses carry 0 as a filler.
struct RayCase {
    const char* name;
    BoundingBox box;
    glm::vec3 origin;
    glm::vec3 direction;
    bool enters;
    float entry;
};

void PrintTo(const RayCase& c, std::ostream* os) {
    *os << c.name;
}

class BoundingBoxRay : public testing::TestWithParam<RayCase> {};

TEST_P(BoundingBoxRay, EntersWithinLimit) {
    const RayCase& c = GetParam();
    const Ray ray(c.origin, c.direction);
    // Starting at −1 exposes a hit that is reported without writing the distance, since no case
    // expects a negative entry.
    float entry = -1;
    EXPECT_EQ(ray.enters(c.box, 100, entry), c.enters);
    if (c.enters) {
        EXPECT_NEAR(entry, c.entry, 1e-5f);
    }
}

// From z 5 the cube's face at z 1 is 4 away. A ray starting inside enters at 0, not at the exit
// distance 0.5, and from z 200 the face is 199 away, past the limit of 100. Each direction has two
// zero components, so rays parallel to the faces are covered throughout.
INSTANTIATE_TEST_SUITE_P(
    Cases, BoundingBoxRay,
    testing::Values(
        RayCase{"through the cube", unit, {0.5f, 0.5f, 5}, {0, 0, -1}, true, 4},
        RayCase{"from inside", unit, {0.5f, 0.5f, 0.5f}, {1, 0, 0}, true, 0},
        RayCase{"cube behind", unit, {0.5f, 0.5f, 5}, {0, 0, 1}, false, 0},
        RayCase{"beside the cube", unit, {2, 0.5f, 5}, {0, 0, -1}, false, 0},
        RayCase{"beyond the limit", unit, {0.5f, 0.5f, 200}, {0, 0, -1}, false, 0},
        RayCase{"empty box on the ray", BoundingBox{}, {0, 0, 5}, {0, 0, -1}, false, 0},
        RayCase{"flat floor from above", around({{0, 0, 0}, {2, 0, 2}}), {1, 3, 1}, {0, -1, 0}, true, 3},
        RayCase{"flat floor missed", around({{0, 0, 0}, {2, 0, 2}}), {3, 3, 1}, {0, -1, 0}, false, 0}));

} // namespace
