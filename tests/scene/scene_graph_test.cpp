/*
 * Checks the scene library through its public calls: node transforms, the node tree with its
 * revision numbers, materials, tessellated meshes, camera projection and image loading. The
 * helpers at the top turn a mesh into numbers, such as enclosed volume, area facing one way and
 * agreement of winding with normals, so that shapes can be compared with textbook formulas instead
 * of stored vertex lists. Fixtures build a small tree, a camera looking at the origin or a
 * temporary folder anew for each test, and parametrised suites run one body over a table of named
 * cases. Many cases are degenerate input, where the expected result is an unchanged value, an
 * empty mesh or a null pointer.
 */
#include "scene/scene_graph.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QTemporaryDir>

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

using namespace kovela;
using namespace kovela::scene;

namespace {

// GoogleTest finds this printer by argument-dependent lookup, because the case structs it prints
// live in the same unnamed namespace. The constraint limits it to types with a name member;
// without the printer, a failing parameter would be shown as raw bytes.
template <class Case>
requires requires(const Case& c) {
    c.name;
}
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

constexpr float kPi = 3.14159265358979f;
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

::testing::AssertionResult near(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-5f) {
    // A NaN component compares false here, so it counts as a mismatch.
    if (glm::all(glm::lessThanEqual(glm::abs(actual - expected), glm::vec3(tolerance))))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not (" << expected.x << ", "
           << expected.y << ", " << expected.z << ")";
}

::testing::AssertionResult near(const glm::mat4& actual, const glm::mat4& expected, float tolerance = 1e-5f) {
    // glm matrices are indexed column first, so c is the column and r the row in the failure text.
    // The test is written as a negated <= because a NaN difference must fail, and a plain > would
    // let it through.
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            if (!(std::abs(actual[c][r] - expected[c][r]) <= tolerance))
                return ::testing::AssertionFailure() << "element [" << c << "][" << r << "] is "
                                                     << actual[c][r] << ", not " << expected[c][r];
    return ::testing::AssertionSuccess();
}

glm::mat4 rotation(float x, float y, float z) {
    // Matrices apply from right to left, so a point turns about z first, then y, then x. Swapping
    // the factors would change the convention that the transform tests hold the nodes to.
    return glm::rotate(glm::mat4(1), x, {1, 0, 0}) * glm::rotate(glm::mat4(1), y, {0, 1, 0}) *
           glm::rotate(glm::mat4(1), z, {0, 0, 1});
}

// --- Mesh measures ------------------------------------------------------------------------------

glm::vec3 corner(const MeshData& m, std::size_t i) {
    return m.positions[m.indices[i]];
}

// Volume enclosed by a closed mesh whose triangles turn counter-clockwise seen from outside.
double signedVolume(const MeshData& m) {
    // Each triangle adds a · (b × c), six times the signed volume of the tetrahedron it spans with
    // the mesh's origin. Parts outside the solid cancel out, so the origin need not lie inside. A
    // mesh turned inside out gives the same amount with a minus sign. The sum runs in double to
    // keep rounding small.
    double v = 0;
    for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3)
        v += glm::dot(glm::dvec3(corner(m, i)),
                      glm::cross(glm::dvec3(corner(m, i + 1)), glm::dvec3(corner(m, i + 2))));
    return v / 6;
}

// Area of the triangles whose face normal points along `direction`.
double facingArea(const MeshData& m, const glm::vec3& direction) {
    double a = 0;
    for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        // The cross product is as long as twice the triangle's area, hence the halving below.
        const glm::vec3 n = glm::cross(corner(m, i + 1) - corner(m, i), corner(m, i + 2) - corner(m, i));
        // A cosine above 0.999 admits faces within about 2.6° of the direction. A triangle without
        // area normalises to NaN, fails the comparison and adds nothing. The direction has to be a
        // unit vector for the threshold to mean this.
        if (glm::dot(glm::normalize(n), direction) > 0.999f) a += glm::length(n) / 2;
    }
    return a;
}

// Every triangle turns the way its vertex normals point; normals are unit; texcoords within 0…1.
::testing::AssertionResult consistent(const MeshData& m) {
    // The loops below use one index for all three arrays, so the sizes have to agree before
    // anything is read.
    if (m.normals.size() != m.positions.size() || m.texcoords.size() != m.positions.size())
        return ::testing::AssertionFailure() << "attribute counts differ";
    for (std::size_t i = 0; i < m.positions.size(); ++i) {
        if (std::abs(glm::length(m.normals[i]) - 1) > 1e-4f)
            return ::testing::AssertionFailure() << "normal " << i;
        const glm::vec2 t = m.texcoords[i];
        // The negated form makes a NaN coordinate fail. The margin of 1e-6 forgives rounding at
        // the borders.
        if (!(t.x >= -1e-6f && t.x <= 1 + 1e-6f && t.y >= -1e-6f && t.y <= 1 + 1e-6f))
            return ::testing::AssertionFailure() << "texcoord " << i << " is (" << t.x << ", " << t.y << ")";
    }
    for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        // The indices are checked before corner() and the normal lookup use them, since vector
        // access by index does no range check.
        for (int k = 0; k < 3; ++k)
            if (m.indices[i + k] >= m.positions.size())
                return ::testing::AssertionFailure() << "index out of range";
        const glm::vec3 face = glm::cross(corner(m, i + 1) - corner(m, i), corner(m, i + 2) - corner(m, i));
        // Triangles collapsed to a line or point have no facing to compare, so they are passed
        // over and do not fail the mesh.
        if (glm::length(face) < 1e-9f) continue;
        // Only the sign of the dot product matters, so the sum of the three normals does as well
        // as their mean.
        const glm::vec3 normals =
            m.normals[m.indices[i]] + m.normals[m.indices[i + 1]] + m.normals[m.indices[i + 2]];
        if (glm::dot(face, normals) <= 0)
            return ::testing::AssertionFailure() << "triangle " << i / 3 << " turns inwards";
    }
    return ::testing::AssertionSuccess();
}

} // namespace

// --- Transforms ---------------------------------------------------------------------------------

TEST(SceneNodeTransform, EulerAnglesTurnZThenYThenX) {
    const glm::vec3 cases[] = {
        {0.3f, 0, 0}, {0, 0.7f, 0}, {0, 0, -1.1f}, {0.4f, -0.9f, 2.0f}, {kPi / 2, kPi / 2, 0}};
    for (const glm::vec3& angles : cases) {
        auto node = Node::make();
        node->setEulerAngles(angles);
        EXPECT_TRUE(near(node->localTransform(), rotation(angles.x, angles.y, angles.z)));
        // The comparison is exact: the angles must read back just as they were set. That matters
        // in the last case, where y is a quarter turn and many different triples describe the same
        // rotation.
        EXPECT_EQ(node->eulerAngles(), angles);
    }
    // Half a turn about y takes x to −z, then a quarter about x takes −z up to y.
    auto node = Node::make();
    node->setEulerAngles({kPi / 2, kPi / 2, 0});
    EXPECT_TRUE(near(node->convertToWorld({1, 0, 0}), {0, 1, 0}));
}

TEST(SceneNodeTransform, OrientationGivesEulerAnglesOfTheSameTurn) {
    // The last two cases put y at plus or minus a quarter turn, where x and z turn about the same
    // line and the split between them is not unique. For that reason the test compares the
    // resulting matrices and not the angles.
    const glm::vec3 cases[] = {
        {0.3f, -0.2f, 1.0f}, {-2.5f, 1.2f, 0.4f}, {0, kPi / 2, 0.5f}, {0.7f, -kPi / 2, 0}};
    for (const glm::vec3& angles : cases) {
        const glm::quat q = glm::quat_cast(glm::mat3(rotation(angles.x, angles.y, angles.z)));
        auto node = Node::make();
        node->setOrientation(q);
        // A second node takes only the derived angles, so its matrix shows whether they alone
        // rebuild the turn.
        auto again = Node::make();
        again->setEulerAngles(node->eulerAngles());
        EXPECT_TRUE(near(again->localTransform(), rotation(angles.x, angles.y, angles.z), 1e-4f))
            << angles.x << " " << angles.y << " " << angles.z;
    }
}

TEST(SceneNodeTransform, LocalScalesThenTurnsThenMovesAndParentsCompose) {
    auto parent = Node::make();
    parent->setPosition({10, 0, 0});
    parent->setEulerAngles({0, 0, kPi / 2});
    auto child = Node::make();
    child->setPosition({1, 0, 0});
    child->setScale({2, 1, 1});
    parent->addChild(child);

    // The turn takes (1, 0, 0) to (0, 1, 0), and the position then adds 10 to x.
    EXPECT_TRUE(near(parent->convertToWorld({1, 0, 0}), {10, 1, 0}));
    // The child's point (1, 0, 0) is scaled to 2, moved to 3 in the parent, turned onto y.
    EXPECT_TRUE(near(child->convertToWorld({1, 0, 0}), {10, 3, 0}));
    // The child's origin sits at (1, 0, 0) in the parent and so lands on the same spot; its own
    // scale has no say in where it stands.
    EXPECT_TRUE(near(child->worldPosition(), {10, 1, 0}));
    EXPECT_TRUE(near(child->convertFromWorld({10, 3, 0}), {1, 0, 0}));

    // A scale of zero on one axis flattens the child, and its world matrix can no longer be
    // inverted.
    child->setScale({0, 1, 1});
    EXPECT_TRUE(near(child->convertFromWorld({4, 5, 6}), {0, 0, 0})) << "no inverse: the origin, never NaN";

    parent->setOpacity(0.5f);
    child->setOpacity(0.4f);
    // Opacities multiply down the tree: 0.5 × 0.4 = 0.2.
    EXPECT_FLOAT_EQ(child->worldOpacity(), 0.2f);
}

TEST(SceneNodeTransform, OrientTakesOneDirectionOntoAnother) {
    struct Case {
        glm::vec3 from, to;
    };
    // Opposite directions are the hard cases: their cross product is zero and gives no axis, so
    // one has to be chosen. The last case is nearly opposite, where the cross product is tiny and
    // precision suffers. Equal directions must give no turn.
    const Case cases[] = {
        {{1, 0, 0}, {0, 1, 0}},
        {{0, 1, 0}, {0, -1, 0}},
        {{1, 0, 0}, {-1, 0, 0}},
        {{0, 0, 1}, {0, 0, 1}},
        {{0, 1, 0}, glm::normalize(glm::vec3(1, 2, -3))},
        {{1, 0, 0}, glm::normalize(glm::vec3(-1, 0.001f, 0))},
    };
    for (const Case& c : cases) {
        auto node = Node::make();
        node->orient(c.from, c.to);
        EXPECT_TRUE(near(node->orientation() * c.from, c.to, 1e-5f));
        EXPECT_NEAR(glm::length(node->orientation()), 1.0f, 1e-6f);
        // The same turn must survive the way through Euler angles, with a looser tolerance for the
        // extra trigonometry.
        auto again = Node::make();
        again->setEulerAngles(node->eulerAngles());
        EXPECT_TRUE(near(again->convertToWorld(c.from), c.to, 1e-4f));
    }
}

TEST(SceneNodeTransform, NonFiniteValuesNeverReachTheNode) {
    auto node = Node::make();
    node->setPosition({1, 2, 3});
    // From here on each call passes something unusable, and the checks below expect the earlier
    // value to stand. The position was set first so that keeping it can be told apart from
    // resetting it to zero.
    node->setPosition({kNaN, 0, 0});
    node->setScale({1, std::numeric_limits<float>::infinity(), 1});
    node->setEulerAngles({0, kNaN, 0});
    // A quaternion of length zero cannot be normalised, and a zero vector in the next call has no
    // direction to turn from.
    node->setOrientation(glm::quat(0, 0, 0, 0));
    node->orient({0, 0, 0}, {1, 0, 0});
    node->setOpacity(kNaN);
    EXPECT_EQ(node->position(), glm::vec3(1, 2, 3));
    EXPECT_EQ(node->scale(), glm::vec3(1));
    // glm takes w first, so this is the identity and not a half turn about x.
    EXPECT_EQ(node->orientation(), glm::quat(1, 0, 0, 0));
    EXPECT_EQ(node->opacity(), 1.0f);
}

// --- Tree and revisions -------------------------------------------------------------------------

class SceneNodeTree : public ::testing::Test {
protected:
    // Builds root with the children a and c, in that order, and b below a. The tests rely on this
    // order and on b being two levels down.
    void SetUp() override {
        root = Node::make("root");
        a = Node::make("a");
        b = Node::make("b");
        c = Node::make("c");
        root->addChild(a);
        a->addChild(b);
        root->addChild(c);
    }
    // The fixture holds its own pointer to each node, so nodes taken out of the tree stay alive
    // for the checks.
    NodePtr root, a, b, c;
};

TEST_F(SceneNodeTree, ChangesMarkTheNodeAndEveryAncestor) {
    const auto rootRevision = root->revision(), aRevision = a->revision(), cSubtree = c->subtreeRevision();
    b->setPosition({1, 0, 0});
    // Comparing b with root works because revisions of different nodes are drawn from one rising
    // count, which currentRevision() reports.
    EXPECT_GT(b->revision(), rootRevision);
    EXPECT_EQ(b->subtreeRevision(), b->revision());
    // The subtree revision of an ancestor takes on the number of the change below it, so comparing
    // one number at the root tells whether anything beneath has changed.
    EXPECT_EQ(a->subtreeRevision(), b->revision());
    EXPECT_EQ(root->subtreeRevision(), b->revision());
    EXPECT_EQ(a->revision(), aRevision) << "an ancestor's own revision stays";
    EXPECT_EQ(root->revision(), rootRevision);
    EXPECT_EQ(c->subtreeRevision(), cSubtree) << "siblings are not marked";
    EXPECT_LE(b->revision(), currentRevision());

    // The three setters repeat values the node already has, and the revision must stay put, or
    // users of the revision would redo work for nothing.
    const auto before = b->revision();
    b->setPosition({1, 0, 0});
    b->setHidden(false);
    b->setName("b");
    EXPECT_EQ(b->revision(), before) << "setting the same value is no change";
    // touch() raises the revision without any value changing, and it marks the ancestors just as a
    // real change does.
    b->touch();
    EXPECT_GT(b->revision(), before);
    EXPECT_EQ(root->subtreeRevision(), b->revision());
}

TEST_F(SceneNodeTree, StructureChangesMarkOldAndNewParents) {
    const auto aRevision = a->revision(), cRevision = c->revision(), bRevision = b->revision();
    c->addChild(b); // moves b from a to c
    EXPECT_EQ(b->parent(), c.get());
    EXPECT_TRUE(a->children().empty());
    EXPECT_GT(a->revision(), aRevision);
    EXPECT_GT(c->revision(), cRevision);
    EXPECT_GT(b->revision(), bRevision);
    // The move is the latest change anywhere, so the root's subtree must carry the newest number
    // handed out.
    EXPECT_EQ(root->subtreeRevision(), currentRevision());

    // Holds the revision from before the removal, first for c and further down for root.
    auto removed = c->revision();
    b->removeFromParent();
    EXPECT_EQ(b->parent(), nullptr);
    EXPECT_GT(c->revision(), removed);
    EXPECT_EQ(root->subtreeRevision(), c->revision()) << "a removal below marks the ancestors";

    removed = root->revision();
    root->removeAllChildren();
    EXPECT_GT(root->revision(), removed);
    // The nodes outlive their removal through the fixture's pointers, so their parent links have
    // to be cleared as well.
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_EQ(c->parent(), nullptr);
    EXPECT_TRUE(root->children().empty());
}

TEST_F(SceneNodeTree, AddingTwiceMovesToTheEndAndCyclesAreRefused) {
    // Adding a child that is already there turns the order a, c into c, a, without listing a
    // twice.
    root->addChild(a);
    ASSERT_EQ(root->children().size(), 2u);
    EXPECT_EQ(root->children()[0], c);
    EXPECT_EQ(root->children()[1], a);

    // Root is an ancestor of b, so taking it as a child would close a loop and tree walks would
    // not end. Adding a node to itself is the shortest such loop, and a null child is ignored.
    b->addChild(root);
    b->addChild(b);
    a->addChild(nullptr);
    EXPECT_EQ(root->parent(), nullptr);
    EXPECT_TRUE(b->children().empty());
    EXPECT_EQ(a->children().size(), 1u);
}

TEST_F(SceneNodeTree, DestroyedParentLetsGoOfItsChildren) {
    // Both the tree and the fixture own a, so it has to leave the tree before reset() can destroy
    // it. Node b lives on through the fixture and must not keep a pointer to its dead parent.
    a->removeFromParent();
    a.reset();
    EXPECT_EQ(b->parent(), nullptr);
    EXPECT_NO_FATAL_FAILURE(b->removeFromParent());
}

TEST_F(SceneNodeTree, FindsDepthFirstParentsBeforeChildren) {
    // The numbers follow neither the order of naming nor plain name order in the result: d is
    // number 4 but lies below b, so it is visited before c, which is number 3.
    b->setName("object:2");
    c->setName("object:3");
    a->setName("object:1");
    auto d = Node::make("object:4");
    b->addChild(d);

    std::vector<std::string> names;
    for (Node* n : root->findWithPrefix("object:"))
        names.push_back(n->name());
    EXPECT_EQ(names, (std::vector<std::string>{"object:1", "object:2", "object:4", "object:3"}));
    EXPECT_EQ(root->find("object:4"), d.get());
    EXPECT_EQ(root->find("root"), root.get());
    EXPECT_EQ(root->find("nothing"), nullptr);
    // The nodes without children are d and c.
    EXPECT_EQ(root->findAll([](const Node& n) { return n.children().empty(); }).size(), 2u);

    int visited = 0;
    // as_const picks the visit that hands out const nodes. It counts the starting node too: root,
    // a, b, d and c make five.
    std::as_const(*root).visit([&](const Node&) { ++visited; });
    EXPECT_EQ(visited, 5);
}

TEST_F(SceneNodeTree, CloneCopiesNodesAndSharesGeometryLightsAndCameras) {
    auto geometry = scene::Geometry::make(BoxShape{}, Material::make());
    auto light = std::make_shared<Light>();
    b->setGeometry(geometry);
    b->setPosition({1, 2, 3});
    b->setCategoryMask(2);
    c->setLight(light);

    // Copied nodes must get revisions newer than this one, so that a copy is never taken for
    // something already seen.
    const auto before = currentRevision();
    NodePtr copy = root->clone();
    ASSERT_EQ(copy->children().size(), 2u);
    Node* copyB = copy->find("b");
    ASSERT_NE(copyB, nullptr);
    EXPECT_NE(copyB, b.get());
    // The copied b must hang below the copied a, not point back into the original tree.
    EXPECT_EQ(copyB->parent(), copy->children()[0].get());
    // These two compare pointers: geometry and light are shared, so an edit to either shows in
    // both trees.
    EXPECT_EQ(copyB->geometry(), geometry);
    EXPECT_EQ(copy->find("c")->light(), light);
    EXPECT_EQ(copyB->position(), glm::vec3(1, 2, 3));
    EXPECT_EQ(copyB->categoryMask(), 2u);
    EXPECT_GT(copyB->revision(), before);
    EXPECT_EQ(copy->parent(), nullptr);

    // Changes to the copy's own values and to its child list must leave the original alone.
    copyB->setPosition({0, 0, 0});
    EXPECT_EQ(b->position(), glm::vec3(1, 2, 3));
    copy->find("a")->removeAllChildren();
    EXPECT_EQ(a->children().size(), 1u);
}

// --- Materials and geometry ---------------------------------------------------------------------

TEST(SceneMaterial, TransparentWhenItMustBlendOrNotHide) {
    struct Case {
        const char* name;
        // The edits are lambdas without captures, which convert to a plain function pointer.
        void (*edit)(MaterialData&);
        bool transparent;
    };
    // Each case starts from a default material and makes one edit, so one reason alone must be
    // enough. The last two show what does not count: switching off the depth test, and replacing
    // what lies behind without blending.
    const Case cases[] = {
        {"default", [](MaterialData&) {}, false},
        {"transparency", [](MaterialData& d) { d.transparency = 0.26; }, true},
        {"no depth write", [](MaterialData& d) { d.writesDepth = false; }, true},
        {"additive", [](MaterialData& d) { d.blendMode = BlendMode::Add; }, true},
        {"translucent colour",
         [](MaterialData& d) {
             // The material's transparency is left as it is; an alpha of one half in the colour is
             // enough by itself.
             d.diffuse.contents = Color{1, 0, 0, 0.5};
         },
         true},
        {"no depth test only", [](MaterialData& d) { d.readsDepth = false; }, false},
        {"replace", [](MaterialData& d) { d.blendMode = BlendMode::Replace; }, false},
    };
    for (const Case& c : cases) {
        auto m = Material::make();
        c.edit(m->edit());
        EXPECT_EQ(m->isTransparent(), c.transparent) << c.name;
    }
}

TEST(SceneGeometryMaterials, AlwaysOneMaterialAndEditsRaiseTheRevision) {
    // Built without a material, and below with a null one: both must end up with a usable default,
    // so callers can read material() without checking for null.
    scene::Geometry none(BoxShape{});
    ASSERT_EQ(none.materials().size(), 1u);
    EXPECT_NE(none.material(), nullptr);

    auto g = scene::Geometry::make(SphereShape{}, nullptr);
    ASSERT_EQ(g->materials().size(), 1u);
    EXPECT_NE(g->material(), nullptr);

    const auto before = g->revision();
    auto red = Material::make();
    // Null entries are dropped, which leaves a list of one with red in front.
    g->setMaterials({nullptr, red});
    EXPECT_GT(g->revision(), before);
    ASSERT_EQ(g->materials().size(), 1u);
    EXPECT_EQ(g->material(), red);

    const auto copy = g->copy();
    // A copy shares the mesh and the materials by pointer.
    EXPECT_EQ(copy->mesh(), g->mesh());
    EXPECT_EQ(copy->material(), red);
}

// --- Tessellation -------------------------------------------------------------------------------

namespace {
// The volume is that of the ideal shape, and the relative tolerance covers what flat facets cut
// off. A regular polygon of 48 sides, for example, covers about 0.29% less than its circle, well
// within the 1% allowed for the cylinder.
struct ShapeCase {
    std::string name;
    GeometryShape shape;
    glm::vec3 min, max;
    double volume;
    double tolerance; // relative
};
} // namespace

class SceneTessellation : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(SceneTessellation, ClosedOutwardFacingAndOfTheRightSize) {
    const ShapeCase& c = GetParam();
    const MeshPtr mesh = tessellate(c.shape);
    ASSERT_NE(mesh, nullptr);
    ASSERT_FALSE(mesh->indices.empty());
    EXPECT_EQ(mesh->indices.size() % 3, 0u);
    // The bounds are checked more tightly than the volume, so vertices must reach the full extent
    // on each axis even where the surface is faceted.
    EXPECT_TRUE(near(mesh->boundsMin, c.min, 1e-4f));
    EXPECT_TRUE(near(mesh->boundsMax, c.max, 1e-4f));
    EXPECT_TRUE(consistent(*mesh));
    EXPECT_NEAR(signedVolume(*mesh), c.volume, c.volume * c.tolerance);
    // The comparison is of pointers, and the first mesh is still held here. It shows that a mesh
    // in use is shared, not that an unused one is kept.
    EXPECT_EQ(tessellate(c.shape), mesh) << "equal parameters share one mesh";
}

// The triangle case has legs of 2 and √3 at a right angle, so its area is √3 and its volume at
// depth 0.5 is about 0.866.
const float kRoot3 = std::sqrt(3.0f);

INSTANTIATE_TEST_SUITE_P(
    , SceneTessellation,
    ::testing::Values(ShapeCase{"Box", BoxShape{2, 1, 3}, {-1, -0.5f, -1.5f}, {1, 0.5f, 1.5f}, 6, 1e-6},
                      ShapeCase{"ChamferedBox",
                                BoxShape{2, 1, 3, 0.2f, 4},
                                {-1, -0.5f, -1.5f},
                                {1, 0.5f, 1.5f},
                                // inner box, face slabs, quarter-round edges, corner sphere
                                1.6 * 0.6 * 2.6 + 2 * 0.2 * (1.6 * 0.6 + 0.6 * 2.6 + 2.6 * 1.6) +
                                    M_PI * 0.04 * (1.6 + 0.6 + 2.6) + 4.0 / 3 * M_PI * 0.008,
                                0.01},
                      // One segment is rounded up to two, meeting at 45°.
                      ShapeCase{"OneChamferSegment",
                                BoxShape{1, 1, 1, 0.1f, 1},
                                {-0.5f, -0.5f, -0.5f},
                                {0.5f, 0.5f, 0.5f},
                                0.512 + 0.2 * 3 * 0.64 + M_PI * 0.01 * 2.4 + 4.0 / 3 * M_PI * 0.001,
                                0.02},
                      ShapeCase{"RoundedToTheMiddle",
                                BoxShape{1, 1, 1, 5, 8},
                                {-0.5f, -0.5f, -0.5f},
                                {0.5f, 0.5f, 0.5f},
                                4.0 / 3 * M_PI * 0.125,
                                0.03},
                      ShapeCase{"Cylinder",
                                CylinderShape{0.5f, 2, 48},
                                {-0.5f, -1, -0.5f},
                                {0.5f, 1, 0.5f},
                                M_PI * 0.25 * 2,
                                0.01},
                      ShapeCase{"Cone",
                                ConeShape{0, 0.5f, 1, 48},
                                {-0.5f, -0.5f, -0.5f},
                                {0.5f, 0.5f, 0.5f},
                                M_PI * 0.25 / 3,
                                0.01},
                      ShapeCase{"UpsideDownCone",
                                ConeShape{0.5f, 0, 1, 48},
                                {-0.5f, -0.5f, -0.5f},
                                {0.5f, 0.5f, 0.5f},
                                M_PI * 0.25 / 3,
                                0.01},
                      ShapeCase{"Frustum",
                                ConeShape{0.25f, 0.5f, 1, 48},
                                {-0.5f, -0.5f, -0.5f},
                                {0.5f, 0.5f, 0.5f},
                                M_PI / 3 * (0.25 + 0.125 + 0.0625),
                                0.01},
                      ShapeCase{"Sphere", SphereShape{1, 48}, {-1, -1, -1}, {1, 1, 1}, 4.0 / 3 * M_PI, 0.02},
                      ShapeCase{"Torus",
                                TorusShape{1, 0.25f, 48, 24},
                                {-1.25f, -0.25f, -1.25f},
                                {1.25f, 0.25f, 1.25f},
                                2 * M_PI* M_PI * 0.0625,
                                0.02},
                      ShapeCase{"Triangle",
                                ExtrudedShape{{{0, 0}, {2, 0}, {0, kRoot3}}, 0.5f},
                                {0, 0, -0.25f},
                                {2, kRoot3, 0.25f},
                                kRoot3 * 0.5,
                                1e-5}),
    [](const auto& info) { return info.param.name; });

TEST(SceneTessellationShapes, ParametersDecideWhichMeshIsShared) {
    // Both meshes stay alive until the comparison is done, so a freed address cannot be reused and
    // make two different meshes look like one.
    EXPECT_NE(tessellate(BoxShape{1, 2, 3}), tessellate(BoxShape{1, 2, 4}));
    EXPECT_NE(tessellate(CylinderShape{0.5f, 1, 48}), tessellate(CylinderShape{0.5f, 1, 24}));
    EXPECT_EQ(tessellate(ExtrudedShape{{{0, 0}, {1, 0}, {0, 1}}, 1}),
              tessellate(ExtrudedShape{{{0, 0}, {1, 0}, {0, 1}}, 1}));
    EXPECT_NE(tessellate(ExtrudedShape{{{0, 0}, {1, 0}, {0, 1}}, 1}),
              tessellate(ExtrudedShape{{{0, 0}, {1, 0}, {0, 2}}, 1}));
    EXPECT_EQ(scene::Geometry(TorusShape{}).mesh(), scene::Geometry(TorusShape{}).mesh());
    // Without chamfer the segment count makes no difference.
    EXPECT_EQ(tessellate(BoxShape{1, 1, 1, 0, 1}), tessellate(BoxShape{1, 1, 1, 0, 6}));
}

TEST(SceneTessellationShapes, PlainBoxHasFourCornersPerFace) {
    const MeshPtr box = tessellate(BoxShape{1, 1, 1});
    // Six faces with four corners each make 24, and two triangles per face make 36 indices.
    // Corners cannot be shared between faces, because each face needs its own normal there.
    EXPECT_EQ(box->positions.size(), 24u);
    EXPECT_EQ(box->indices.size(), 36u);
    for (const glm::vec3& dir : {glm::vec3(1, 0, 0), glm::vec3(0, -1, 0), glm::vec3(0, 0, 1)})
        EXPECT_NEAR(facingArea(*box, dir), 1.0, 1e-6);
}

TEST(SceneTessellationShapes, ChamferedBoxLiesOnItsRoundedSurface) {
    const BoxShape shape{2, 1, 3, 0.2f, 6};
    const MeshPtr box = tessellate(shape);
    // Half the size less the chamfer on each axis: 1 − 0.2, 0.5 − 0.2 and 1.5 − 0.2.
    const glm::vec3 inner(0.8f, 0.3f, 1.3f);
    for (std::size_t i = 0; i < box->positions.size(); ++i) {
        const glm::vec3 p = box->positions[i];
        // Clamping gives the nearest point of the inner box. On a flat face, an edge or a corner
        // alike, the surface lies one radius away from it, and the offset gives the normal. A
        // vertex at (0.5, 0.5, 1), for instance, clamps to (0.5, 0.3, 1), with the offset (0, 0.2,
        // 0).
        const glm::vec3 onInner = glm::clamp(p, -inner, inner);
        ASSERT_NEAR(glm::length(p - onInner), 0.2f, 1e-5f) << i;
        ASSERT_TRUE(near(box->normals[i], glm::normalize(p - onInner), 1e-4f)) << i;
    }
    // The flat parts keep their full size.
    EXPECT_NEAR(facingArea(*box, {0, 1, 0}), 1.6 * 2.6, 1e-4);
}

TEST(SceneTessellationShapes, BadParametersGiveUsableMeshes) {
    // The list mixes negative, zero and NaN sizes, segment counts far too small or too large,
    // contours with no area and a mesh shape without a mesh. None of them may give null, a
    // non-finite position or an index out of range.
    const GeometryShape shapes[] = {
        BoxShape{-1, kNaN, 2, 3, -5},
        BoxShape{1, 0, 1},
        CylinderShape{0.5f, 1, 1},
        CylinderShape{0.5f, 1, 1 << 30},
        ConeShape{0, 0, 1, 8},
        SphereShape{kNaN, -3},
        TorusShape{1, 0.25f, 0, 0},
        ExtrudedShape{{}, 1},
        ExtrudedShape{{{0, 0}, {1, 1}}, 1},
        ExtrudedShape{{{0, 0}, {1, 1}, {2, 2}, {kNaN, 3}}, 1},
        MeshShape{},
    };
    for (const auto& shape : shapes) {
        const MeshPtr mesh = tessellate(shape);
        ASSERT_NE(mesh, nullptr);
        for (const auto& p : mesh->positions)
            ASSERT_TRUE(std::isfinite(p.x + p.y + p.z));
        for (std::uint32_t i : mesh->indices)
            ASSERT_LT(i, mesh->positions.size());
        // The cap is meant for the cylinder with 1 << 30 segments, which has to be limited before
        // memory is asked for.
        EXPECT_LE(mesh->positions.size(), 2'000'000u);
    }
    EXPECT_TRUE(tessellate(ExtrudedShape{{{0, 0}, {1, 1}, {2, 2}}, 1})->indices.empty()) << "a straight line";
}

namespace {
struct ContourCase {
    std::string name;
    std::vector<glm::vec2> contour;
};
} // namespace

class SceneExtrudedContour : public ::testing::TestWithParam<ContourCase> {};

// An L of area 3 however it is given: either way round, with the start repeated at the end,
// with points repeated and with a point in the middle of an edge.
TEST_P(SceneExtrudedContour, ConcaveLIsFilledExactly) {
    // The L is a 2 × 1 bar with a unit square on top. It has one inward corner, so a simple fan of
    // triangles from an arbitrary point could spill outside and get the area wrong.
    const auto& contour = GetParam().contour;
    const MeshPtr slab = tessellate(ExtrudedShape{contour, 0.5f});
    EXPECT_TRUE(consistent(*slab));
    EXPECT_NEAR(facingArea(*slab, {0, 0, 1}), 3.0, 1e-5);
    EXPECT_NEAR(facingArea(*slab, {0, 0, -1}), 3.0, 1e-5);
    EXPECT_NEAR(signedVolume(*slab), 1.5, 1e-5);
    // Walls: the perimeter of 8 times the depth.
    double walls = 0;
    // The edges of the L run along the axes, so these four directions take in each wall: 2 + 1 + 1
    // + 1 + 1 + 2 = 8.
    for (const glm::vec3& d :
         {glm::vec3(1, 0, 0), glm::vec3(-1, 0, 0), glm::vec3(0, 1, 0), glm::vec3(0, -1, 0)})
        walls += facingArea(*slab, d);
    EXPECT_NEAR(walls, 8 * 0.5, 1e-5);

    const MeshPtr flat = tessellate(ExtrudedShape{contour, 0});
    // At depth zero only the front face is left. A polygon of six corners splits into four
    // triangles, so this count also shows that surplus points were dropped: the nine of
    // RepeatedAndStraight lose two repeats and the one in mid-edge.
    EXPECT_EQ(flat->indices.size(), 4u * 3);
    EXPECT_NEAR(facingArea(*flat, {0, 0, 1}), 3.0, 1e-5);
    EXPECT_EQ(flat->boundsMin.z, 0);
    EXPECT_EQ(flat->boundsMax.z, 0);
    for (const auto& n : flat->normals)
        EXPECT_EQ(n, glm::vec3(0, 0, 1));
}

// Clockwise lists the first contour backwards, so the winding has to be recognised and evened out.
// Closed begins at the inward corner and repeats it at the end.
INSTANTIATE_TEST_SUITE_P(
    , SceneExtrudedContour,
    ::testing::Values(ContourCase{"CounterClockwise", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}},
                      ContourCase{"Clockwise", {{0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}, {0, 0}}},
                      ContourCase{"Closed", {{1, 1}, {1, 2}, {0, 2}, {0, 0}, {2, 0}, {2, 1}, {1, 1}}},
                      ContourCase{"RepeatedAndStraight",
                                  {{0, 0}, {0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}}),
    [](const auto& info) { return info.param.name; });

TEST(SceneTessellationShapes, TextIsAQuadWithItsAlphaMask) {
    const MeshPtr label = tessellate(TextShape{"Raum", 1, 0, 0.5f, true});
    ASSERT_EQ(label->positions.size(), 4u);
    ASSERT_NE(label->mask, nullptr);
    const Image& mask = *label->mask;
    ASSERT_GT(mask.width, 0);
    ASSERT_GT(mask.height, 0);
    ASSERT_EQ(mask.rgba8.size(), std::size_t(mask.width) * std::size_t(mask.height) * 4);
    EXPECT_FALSE(mask.hdr);
    int inked = 0;
    // Starts at the fourth byte and steps by four, so it reads just the alpha values. The two
    // limits below rule out a mask that is blank and one that is filled throughout.
    for (std::size_t i = 3; i < mask.rgba8.size(); i += 4)
        inked += mask.rgba8[i] > 128;
    EXPECT_GT(inked, 50);
    EXPECT_LT(inked, mask.width * mask.height);
    EXPECT_EQ(mask.rgba8[0], 255) << "white, the alpha carries the glyphs";

    // From (0, −descent) to (advance, ascent) in units of the font size.
    EXPECT_EQ(label->boundsMin.x, 0);
    EXPECT_LT(label->boundsMin.y, 0);
    EXPECT_GT(label->boundsMax.y, 0.5f);
    EXPECT_LT(label->boundsMax.y - label->boundsMin.y, 2.0f);
    EXPECT_GT(label->boundsMax.x, 1.0f);
    EXPECT_LT(label->boundsMax.x, 4.0f);
    // The quad must have the same proportions as its mask, or the letters would be drawn
    // stretched.
    EXPECT_NEAR(label->boundsMax.x / (label->boundsMax.y - label->boundsMin.y),
                double(mask.width) / mask.height, 0.01);
    EXPECT_TRUE(consistent(*label));

    const MeshPtr bigger = tessellate(TextShape{"Raum", 2, 0, 0.5f, true});
    // The width grows in step with the font size.
    EXPECT_NEAR(bigger->boundsMax.x, 2 * label->boundsMax.x, 1e-5);
    EXPECT_TRUE(tessellate(TextShape{}).get()->positions.empty());
}

TEST(SceneTessellationShapes, GivenMeshIsUsedAsItIs) {
    auto lines = std::make_shared<MeshData>();
    lines->primitive = MeshData::Primitive::Lines;
    lines->positions = {{0, 0, 0}, {1, 0, 0}};
    lines->indices = {0, 1};
    const MeshPtr given = lines;
    // The very same pointer comes back. The line mesh has no normals, and none may be added to it.
    EXPECT_EQ(tessellate(MeshShape{given}), given);
    EXPECT_TRUE(lines->normals.empty());
    // A shape without a mesh yields an empty one and not null.
    EXPECT_TRUE(tessellate(MeshShape{})->positions.empty());

    lines->computeBounds();
    EXPECT_EQ(lines->boundsMax, glm::vec3(1, 0, 0));
}

// --- Camera and projection ----------------------------------------------------------------------

namespace {
struct ProjectionCase {
    std::string name;
    bool orthographic;
};
} // namespace

class SceneProjection : public ::testing::TestWithParam<ProjectionCase> {
protected:
    // The camera looks along its own negative z axis, so turning that axis towards the target aims
    // it at the origin. The node itself already exists, made by the member initialiser before this
    // runs.
    void SetUp() override {
        auto camera = std::make_shared<Camera>();
        camera->orthographic = GetParam().orthographic;
        camera->orthographicScale = 4;
        cameraNode->setCamera(camera);
        cameraNode->setPosition(eye);
        cameraNode->orient({0, 0, -1}, glm::normalize(target - eye));
    }
    NodePtr cameraNode = Node::make("camera");
    const glm::vec3 eye{3, 6, 10};
    const glm::vec3 target{0, 0, 0};
    const glm::vec2 viewport{1440, 920};
};

TEST_P(SceneProjection, UnprojectUndoesProject) {
    const glm::vec3 points[] = {{0, 0, 0}, {1, 2, -3}, {-2, 0.5f, 1}, {0.3f, -1, 4}};
    for (const glm::vec3& p : points) {
        // The result holds pixels in x and y and the depth in z, which unproject needs to find the
        // way back to a single point.
        const glm::vec3 screen = Scene::project(*cameraNode, viewport, p);
        EXPECT_GT(screen.z, 0);
        EXPECT_LT(screen.z, 1);
        EXPECT_TRUE(near(Scene::unproject(*cameraNode, viewport, screen), p, 1e-3f));
    }
    // The target is in the middle; a point above it is higher up on the screen (smaller y).
    EXPECT_TRUE(near(Scene::project(*cameraNode, viewport, target),
                     {720, 460, Scene::project(*cameraNode, viewport, target).z}, 1e-2f));
    EXPECT_LT(Scene::project(*cameraNode, viewport, {0, 1, 0}).y, 460);
    EXPECT_GT(Scene::project(*cameraNode, viewport, glm::vec3(1, 0, 0) - glm::vec3(0, 0, 0)).x, 720);
}

// The pixel (720, 460) is the middle of the 1440 × 920 viewport, so the ray has to run along the
// line from the eye to the target.
TEST_P(SceneProjection, RayStartsAtTheCameraAndPointsThroughThePixel) {
    const auto [origin, direction] = Scene::ray(*cameraNode, viewport, {720, 460});
    EXPECT_TRUE(near(direction, glm::normalize(target - eye), 1e-4f));
    // Perspective rays leave from the eye. Orthographic ones run side by side and start at a
    // different place for each pixel, so their origin is not compared with the eye.
    if (!GetParam().orthographic) {
        EXPECT_TRUE(near(origin, eye, 1e-3f));
    }
    const auto [cornerOrigin, cornerDirection] = Scene::ray(*cameraNode, viewport, {0, 0});
    EXPECT_NEAR(glm::length(cornerDirection), 1, 1e-5f);
    // Whatever point is taken along the ray must project back to the pixel it came from; 5 units
    // is an arbitrary distance.
    const glm::vec3 onRay = cornerOrigin + cornerDirection * 5.0f;
    const glm::vec3 screen = Scene::project(*cameraNode, viewport, onRay);
    // The depth is set to zero because only the pixel is of interest.
    EXPECT_TRUE(near({screen.x, screen.y, 0}, glm::vec3(0), 1e-2f));
    if (GetParam().orthographic) {
        EXPECT_TRUE(near(cornerDirection, direction, 1e-5f));
    }
}

INSTANTIATE_TEST_SUITE_P(, SceneProjection,
                         ::testing::Values(ProjectionCase{"Perspective", false},
                                           ProjectionCase{"Orthographic", true}),
                         [](const auto& info) { return info.param.name; });

TEST(SceneCamera, OrthographicScaleIsHalfTheHeight) {
    Camera camera;
    camera.orthographic = true;
    camera.orthographicScale = 5;
    // A scale of 5 puts the top edge at y = 5, and an aspect ratio of 2 puts the right edge at x =
    // 10. The point (10, 5) therefore lands on the corner (1, 1). Its depth is compared with
    // itself and so left out.
    const glm::mat4 p = camera.projection(2);
    EXPECT_TRUE(
        near(glm::vec3(p * glm::vec4(10, 5, -1, 1)), {1, 1, glm::vec3(p * glm::vec4(10, 5, -1, 1)).z}));
    // Bad aspect ratios and planes still give a usable matrix.
    Camera bad;
    // Negative planes in the wrong order, a NaN angle and, below, an aspect ratio of zero would
    // each put a division by zero or a NaN into a plain projection formula.
    bad.near = -1;
    bad.far = -2;
    bad.fieldOfView = kNaN;
    const glm::mat4 q = bad.projection(0);
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            EXPECT_TRUE(std::isfinite(q[c][r]));
}

// --- Images -------------------------------------------------------------------------------------

namespace {

// Bitwise CRC-32 as PNG uses it, starting from all ones and inverted at the end.
std::uint32_t crc32(const QByteArray& bytes) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (char ch : bytes) {
        // The cast keeps a negative char from being sign-extended over the upper bits.
        crc ^= std::uint8_t(ch);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// PNG stores numbers with the highest byte first: 13 becomes 00 00 00 0D.
void appendBigEndian(QByteArray& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.append(char((v >> shift) & 0xFF));
}

// A PNG signature and header declaring the size, and nothing else.
QByteArray pngHeader(std::uint32_t width, std::uint32_t height) {
    // The chunk begins with its type because the checksum covers type and data, but not the
    // length.
    QByteArray chunk("IHDR");
    appendBigEndian(chunk, width);
    appendBigEndian(chunk, height);
    // Eight bits per channel, colour type 6 for RGBA, then the standard compression and filter
    // methods and no interlacing.
    chunk.append(char(8)).append(char(6)).append(char(0)).append(char(0)).append(char(0));
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    // The length counts the data alone: two sizes of four bytes and five single bytes, without the
    // type.
    appendBigEndian(png, 13);
    png.append(chunk);
    appendBigEndian(png, crc32(chunk));
    return png;
}

void write(const std::filesystem::path& file, const QByteArray& bytes) {
    // Binary mode keeps line-feed bytes inside image data from being translated on some platforms.
    // The stream closes on return, so the file is complete before a test loads it.
    std::ofstream out(file, std::ios::binary);
    out.write(bytes.data(), bytes.size());
}

} // namespace

class SceneImage : public ::testing::Test {
protected:
    std::filesystem::path path(const char* name) const {
        return std::filesystem::path(dir.path().toStdString()) / name;
    }
    // The folder and its contents are deleted with the fixture, so files do not leak from one test
    // into the next.
    QTemporaryDir dir;
};

TEST_F(SceneImage, DecodesPngToRgbaRows) {
    QImage image(2, 2, QImage::Format_ARGB32);
    image.setPixel(0, 0, qRgba(255, 0, 0, 255));
    // Half-transparent blue must come back with blue still at 255, which would show if the loader
    // handed out colours multiplied by their alpha.
    image.setPixel(1, 0, qRgba(0, 0, 255, 128));
    image.setPixel(0, 1, qRgba(0, 255, 0, 255));
    image.setPixel(1, 1, qRgba(0, 0, 0, 0));
    ASSERT_TRUE(image.save(QString::fromStdString(path("a.png").string())));

    const ImagePtr loaded = Image::load(path("a.png"));
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->width, 2);
    EXPECT_EQ(loaded->height, 2);
    EXPECT_FALSE(loaded->hdr);
    ASSERT_EQ(loaded->rgba8.size(), 16u);
    const std::vector<std::uint8_t> firstRow(loaded->rgba8.begin(), loaded->rgba8.begin() + 8);
    EXPECT_EQ(firstRow, (std::vector<std::uint8_t>{255, 0, 0, 255, 0, 0, 255, 128}));
    // The second row starts at byte 8, so byte 9 is the green of its first pixel.
    EXPECT_EQ(loaded->rgba8[9], 255) << "the second row is green";

    // The image has four pixels and the limit is three, so loading is refused although the file is
    // sound.
    EXPECT_EQ(Image::load(path("a.png"), 3), nullptr) << "more pixels than allowed";
}

TEST_F(SceneImage, DecodesRadianceHdrToFloats) {
    QByteArray hdr("#?RADIANCE\nFORMAT=32-bit_rle_rgbe\n\n-Y 1 +X 2\n");
    // RGBE: mantissas with a shared exponent; 128 + 1 gives values of mantissa / 128.
    hdr.append("\x80\x40\x00\x81", 4).append("\x00\x00\x80\x80", 4);
    write(path("sky.hdr"), hdr);
    const ImagePtr loaded = Image::load(path("sky.hdr"));
    ASSERT_NE(loaded, nullptr);
    EXPECT_TRUE(loaded->hdr);
    EXPECT_EQ(loaded->width, 2);
    EXPECT_EQ(loaded->height, 1);
    // Two pixels with three floats each; the format has no alpha.
    ASSERT_EQ(loaded->rgb32f.size(), 6u);
    // A mantissa of 128 with exponent byte 129 gives 128 / 256 × 2 = 1, and 64 gives 0.5. In the
    // second pixel, blue has mantissa 128 with exponent byte 128, which is 0.5. The tolerance
    // leaves room for decoders that add half a step to the mantissa.
    EXPECT_NEAR(loaded->rgb32f[0], 1.0f, 0.01f);
    EXPECT_NEAR(loaded->rgb32f[1], 0.5f, 0.01f);
    EXPECT_NEAR(loaded->rgb32f[5], 0.5f, 0.01f);
    EXPECT_TRUE(loaded->rgba8.empty());
}

TEST_F(SceneImage, AnythingButAnImageGivesNone) {
    QByteArray png;
    {
        // The buffer lives in its own block, so it is closed before the bytes are used.
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        QImage image(64, 64, QImage::Format_RGB32);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                image.setPixel(x, y, qRgb(x * 4, y * 4, (x * y) & 255));
        image.save(&buffer, "PNG");
    }
    // The first half keeps a valid signature and header, so the damage only shows once the pixels
    // are decoded.
    write(path("truncated.png"), png.left(png.size() / 2));
    write(path("text.png"), "not an image at all\n");
    write(path("empty.png"), "");
    // The header is well formed and its checksum right, but it announces ten billion pixels, some
    // 40 GB as RGBA. The loader has to return null here, not try to hold them.
    write(path("huge.png"), pngHeader(100000, 100000));
    write(path("zero.png"), pngHeader(0, 10));
    // A folder named like an image can exist at a path without being readable as a file.
    std::filesystem::create_directory(path("folder.png"));

    for (const char* name :
         {"missing.png", "truncated.png", "text.png", "empty.png", "huge.png", "zero.png", "folder.png"})
        EXPECT_EQ(Image::load(path(name)), nullptr) << name;
}
