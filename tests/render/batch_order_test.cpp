// The order in which batches are drawn, on plain data: no OpenGL context needed.
#include "render/batch_order.h"

#include <glm/gtc/matrix_transform.hpp>

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

using namespace kovela::scene;
using namespace kovela::render;

namespace kovela {
namespace {

// A batch as the draw list holds it: its rendering order, whether it blends, and where it is.
struct Placed {
    int order;
    bool transparent;
    BoundingBox bounds;
};

Placed opaque(float z, int order = 0) {
    return {order, false, {{-0.5f, -0.5f, z - 0.5f}, {0.5f, 0.5f, z + 0.5f}}};
}

Placed glass(float z, int order = 0, float x = 0) {
    return {order, true, {{x - 0.5f, -0.5f, z - 0.5f}, {x + 0.5f, 0.5f, z + 0.5f}}};
}

struct OrderCase {
    const char* name;
    std::vector<Placed> list;
    std::vector<std::size_t> drawn; // indices into the list, in drawing order
};

void PrintTo(const OrderCase& c, std::ostream* os) {
    *os << c.name;
}

class BatchOrder : public testing::TestWithParam<OrderCase> {};

// The camera at the origin looking along −z.
TEST_P(BatchOrder, DrawsTheVisibleBatchesInOrder) {
    const OrderCase& c = GetParam();
    std::vector<DrawBatch> batches;
    for (const Placed& p : c.list) {
        DrawBatch b;
        b.order = p.order;
        b.transparent = p.transparent;
        b.bounds = p.bounds;
        batches.push_back(b);
    }
    const glm::mat4 view = glm::lookAt(glm::vec3(0), glm::vec3(0, 0, -1), glm::vec3(0, 1, 0));
    const glm::mat4 projection = glm::perspective(glm::radians(60.0f), 1.0f, 0.1f, 100.0f);
    std::vector<std::size_t> drawn;
    for (const DrawBatch* b : batchOrder(batches, view, projection))
        drawn.push_back(std::size_t(b - batches.data()));
    EXPECT_EQ(drawn, c.drawn);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BatchOrder,
    testing::Values(
        OrderCase{"nothing", {}, {}},
        // The list holds them by material state already; depth does not reorder them.
        OrderCase{"opaque keep the list's order", {opaque(-5), opaque(-20), opaque(-10)}, {0, 1, 2}},
        OrderCase{"transparent far to near", {glass(-5), glass(-20), glass(-10)}, {1, 2, 0}},
        OrderCase{"equal depths keep the list's order", {glass(-10), glass(-10), glass(-10)}, {0, 1, 2}},
        OrderCase{"opaque first, then transparent far to near",
                  {opaque(-5), opaque(-30), glass(-5), glass(-20)},
                  {0, 1, 3, 2}},
        // Haze cones (order 10) come after the transparent nodes however near these are, and
        // overlays (order 100) last.
        OrderCase{"each rendering order sorted on its own",
                  {glass(-20), glass(-5), glass(-5, 10), glass(-20, 10), opaque(-30, 100), glass(-40, 100)},
                  {0, 1, 3, 2, 4, 5}},
        OrderCase{"outside the view dropped",
                  {opaque(10), opaque(-5), opaque(-200), glass(-5, 0, 100), glass(-10)},
                  {1, 4}},
        OrderCase{"a run whose first batch is outside the view", {glass(10), glass(-5), glass(-20)}, {2, 1}},
        OrderCase{"a flat floor is drawn, an empty batch is not",
                  {Placed{0, false, {{-5, -1, -15}, {5, -1, -5}}}, Placed{0, false, BoundingBox{}}},
                  {0}}));

} // namespace
} // namespace kovela
