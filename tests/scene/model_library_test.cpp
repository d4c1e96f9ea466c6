/*
 * Checks how ModelLibrary and VerticalAccess turn a plan object's JSON into a node tree, from
 * baked mesh files, from shapes built in code or from models stored in the project. The mesh tests
 * write small files into a temporary folder, load them through the library and inspect geometry,
 * materials and transforms of the nodes that come back. The library keeps one template per type
 * and quality set, so a file has to be in place before its type is first asked for. Broken input
 * must end in a fallback box, a left-out part or finite numbers.
 */
#include "core/model/custom_catalog.h"
#include "scene/model_library.h"
#include "scene/scene_resources.h"

#include <QByteArray>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

using namespace kovela;
using namespace kovela::core;
using namespace kovela::scene;

namespace {

// GoogleTest finds this by argument-dependent lookup and prints a parameter by its name instead of
// its raw bytes. The constraint limits it to types with a name member, so other types keep their
// usual output.
template <class Case>
requires requires(const Case& c) {
    c.name;
}
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

// Supplies the suffix of each parameterised test. GoogleTest accepts letters, digits and
// underscores here and wants the names within one suite to be unique, which binds the name field
// of every case below.
std::string caseName(const auto& info) {
    return info.param.name;
}

// JSON text has no spelling for these values, so the tests put them in through the raw object or
// as bytes of a mesh file.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

PlanObject object(std::string_view json) {
    return PlanObject(JSONValue::parse(json).object());
}

// Returns the matches in the order findAll gives them; tests that index into the result, such as
// the first bay of a truss, depend on that order.
std::vector<Node*> named(Node& root, std::string_view name) {
    return root.findAll([&](const Node& n) { return n.name() == name; });
}

std::vector<Node*> withGeometry(Node& root) {
    return root.findAll([](const Node& n) { return n.geometry() != nullptr; });
}

const MaterialData& materialOf(const Node& node) {
    return node.geometry()->material()->data();
}

Color diffuseOf(const Node& node) {
    const Color* c = materialOf(node).diffuse.color();
    // A diffuse value that is not a plain colour yields -1 in each channel. No parsed colour
    // equals that, so the comparison fails with a message instead of following a null pointer.
    return c ? *c : Color{-1, -1, -1, -1};
}

// Starts inside out, so the first point sets both corners. The lower limit is written as -max()
// because min() of a floating type is the smallest positive number.
struct Bounds {
    glm::vec3 min{std::numeric_limits<float>::max()};
    glm::vec3 max{-std::numeric_limits<float>::max()};
};

// World bounds of every geometry below the root, from the corners of each mesh's bounds.
Bounds worldBounds(Node& root) {
    Bounds b;
    for (Node* node : withGeometry(root)) {
        const MeshData& mesh = *node->geometry()->mesh();
        // Each bit of the counter picks the low or high end of one axis. The corners are
        // transformed one by one, since a turned or mirrored node can swap which of them is
        // outermost. Without geometry the box stays inside out.
        for (int corner = 0; corner < 8; ++corner) {
            glm::vec3 local{corner & 1 ? mesh.boundsMax.x : mesh.boundsMin.x,
                            corner & 2 ? mesh.boundsMax.y : mesh.boundsMin.y,
                            corner & 4 ? mesh.boundsMax.z : mesh.boundsMin.z};
            glm::vec3 world = node->convertToWorld(local);
            b.min = glm::min(b.min, world);
            b.max = glm::max(b.max, world);
        }
    }
    return b;
}

::testing::AssertionResult near(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-4f) {
    // The tolerance holds per axis, not for the distance. A NaN component compares as false and so
    // counts as a failure.
    if (glm::all(glm::lessThanEqual(glm::abs(actual - expected), glm::vec3(tolerance))))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not (" << expected.x << ", "
           << expected.y << ", " << expected.z << ")";
}

// The two ends of a rod (a cylinder along its local y) in the frame of `frame`.
std::pair<glm::vec3, glm::vec3> rodEnds(const Node& rod, const Node& frame) {
    // Going through world space lets the rod and the frame sit at any depth in the same tree. The
    // result describes the centre line without the radius, and a shape that is not a cylinder
    // throws in std::get.
    float half = std::get<CylinderShape>(rod.geometry()->shape()).height / 2;
    return {frame.convertFromWorld(rod.convertToWorld({0, -half, 0})),
            frame.convertFromWorld(rod.convertToWorld({0, half, 0}))};
}

// --- Mesh files ---------------------------------------------------------------------------------

std::string base64(const void* data, std::size_t size) {
    return QByteArray(static_cast<const char*>(data), qsizetype(size)).toBase64().toStdString();
}

// A part with a valid unit quad (two triangles) facing +z, unless changed.
JSONObject part(std::string_view color, bool tint = false) {
    // Four vertices at 12 bytes make 48 bytes, or 64 base64 characters, and six indices make 24
    // bytes, or 32 characters. Both byte counts are divisible by three, so no padding appears,
    // which the damaged variants below build on.
    std::vector<float> p{0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0};
    std::vector<float> n{0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1};
    std::vector<std::uint32_t> i{0, 1, 2, 0, 2, 3};
    return JSONObject{{"color", color},
                      {"opacity", 1},
                      {"metalness", 0.1},
                      {"roughness", 0.5},
                      {"tint", tint},
                      {"p", base64(p.data(), p.size() * 4)},
                      {"n", base64(n.data(), n.size() * 4)},
                      {"i", base64(i.data(), i.size() * 4)}};
}

// Takes the object by value, so the caller's part stays unchanged and calls can be nested to alter
// several fields.
JSONObject with(JSONObject o, std::string_view key, JSONValue value) {
    o.set(key, std::move(value));
    return o;
}

JSONObject without(JSONObject o, std::string_view key) {
    o.erase(key);
    return o;
}

// The type inside the file is the same "x" for every model written here, while the tests load them
// as "lamp" or "stool": the file name decides which type is found, not this field.
std::string modelFile(std::initializer_list<JSONValue> parts) {
    return JSONValue(JSONObject{{"type", "x"}, {"parts", JSONArray(parts)}}).sorted();
}

// A resource folder of its own for each test.
class MeshFolder {
public:
    // Places the file where the library looks for it, <type>.json in the folder of the chosen
    // quality set. Binary mode keeps damaged or padded contents byte for byte. Writing the same
    // type again replaces the file.
    void write(std::string_view type, const std::string& bytes, bool studio = false) {
        std::filesystem::path folder = root() / (studio ? "StudioMeshes" : "Meshes");
        std::filesystem::create_directories(folder);
        std::ofstream(folder / (std::string(type) + ".json"), std::ios::binary) << bytes;
    }
    std::filesystem::path root() const { return m_dir.path().toStdString(); }

private:
    // The directory is deleted with this member, so the folder object has to live until the last
    // load from it.
    QTemporaryDir m_dir;
};

const Color kRed = Color::hex("#ff0000");

// --- Fallback box and the template cache --------------------------------------------------------

TEST(ModelLibraryMesh, MissingTypeIsABoxOfItsSizeAndIsLookedForOnce) {
    // The two flags of model() are detail and studio, in this order. Templates are keyed by type
    // and quality set.
    MeshFolder folder;
    ModelLibrary library(folder.root(), {});
    NodePtr box =
        library.model(object(R"({"type":"kiosk","w":2,"h":1.5,"d":0.5,"color":"#ff0000"})"), false, false);
    Bounds b = worldBounds(*box);
    // The model stands on y = 0 and is centred in x and z, so w = 2 spans -1 to 1 and d = 0.5
    // spans -0.25 to 0.25.
    EXPECT_TRUE(near(b.min, {-1, 0, -0.25f}));
    EXPECT_TRUE(near(b.max, {1, 1.5f, 0.25f}));
    ASSERT_EQ(withGeometry(*box).size(), 1u);
    EXPECT_EQ(diffuseOf(*withGeometry(*box)[0]), kRed);
    EXPECT_EQ(library.templates().size(), 1u);
    EXPECT_TRUE(library.templates().contains("kiosk:work"));

    // The file appearing later is not seen: the key was loaded (as empty) once.
    folder.write("kiosk", modelFile({part("#00ff00")}));
    // Detail shares the work template, so this call adds no key and still gets the box.
    NodePtr second = library.model(object(R"({"type":"kiosk"})"), true, false);
    EXPECT_EQ(withGeometry(*second).size(), 1u);
    EXPECT_TRUE(std::holds_alternative<BoxShape>(withGeometry(*second)[0]->geometry()->shape()));
    EXPECT_EQ(library.templates().size(), 1u);
    EXPECT_EQ(library.loadedStudioCount(), 0);

    // The studio set is its own key, and it does find the file of its own folder only.
    library.model(object(R"({"type":"kiosk"})"), false, true);
    EXPECT_EQ(library.templates().size(), 2u);
    // The studio folder holds no kiosk file, yet the load counts: the counter follows the keys
    // tried, not the files found.
    EXPECT_EQ(library.loadedStudioCount(), 1);
}

TEST(ModelLibraryMesh, FlatZonesNeverLookForAFile) {
    MeshFolder folder;
    // A valid file lies ready for the type, so a lookup would show as another shape and as an
    // entry in the template cache.
    folder.write("floorzone", modelFile({part("#00ff00")}));
    ModelLibrary library(folder.root(), {});
    for (const char* type : {"floorzone", "escapepath", "restrictedzone", "cablepath"}) {
        NodePtr model = library.model(object(std::string(R"({"w":4,"h":0.01,"d":3,"type":")") + type + "\"}"),
                                      false, false);
        ASSERT_EQ(withGeometry(*model).size(), 1u) << type;
        const auto& box = std::get<BoxShape>(withGeometry(*model)[0]->geometry()->shape());
        EXPECT_FLOAT_EQ(box.height, 0.015f) << type; // the slab is never thinner than 1.5 cm
    }
    EXPECT_TRUE(library.templates().empty());
}

// --- Rejected files and dropped parts -----------------------------------------------------------

struct FileCase {
    std::string name;
    std::string bytes;
};

// Covers faults that discard the whole file, in contrast to ModelLibraryDroppedPart, where the
// other parts survive. An empty template is what makes model() fall back to the box.
class ModelLibraryRejectedFile : public ::testing::TestWithParam<FileCase> {};

TEST_P(ModelLibraryRejectedFile, GivesABox) {
    MeshFolder folder;
    folder.write("lamp", GetParam().bytes);
    ModelLibrary library(folder.root(), {});
    EXPECT_TRUE(library.load("lamp", false)->children().empty());
    NodePtr model = library.model(object(R"({"type":"lamp"})"), false, false);
    ASSERT_EQ(withGeometry(*model).size(), 1u);
    EXPECT_TRUE(std::holds_alternative<BoxShape>(withGeometry(*model)[0]->geometry()->shape()));
}

// A missing or wrongly typed field in one part rejects the file even when the part before it is
// valid. The other cases break the outer structure: no type, parts that are no array, a top level
// that is no object, or text that is no complete JSON.
INSTANTIATE_TEST_SUITE_P(
    Files, ModelLibraryRejectedFile,
    ::testing::Values(
        FileCase{"PartWithoutTint", modelFile({part("#00ff00"), without(part("#0000ff"), "tint")})},
        FileCase{"OpacityAsString", modelFile({part("#00ff00"), with(part("#0000ff"), "opacity", "1")})},
        FileCase{"TintAsNumber", modelFile({with(part("#00ff00"), "tint", 1)})},
        FileCase{"ColorAsNumber", modelFile({with(part("#00ff00"), "color", 7)})},
        FileCase{"PartNotAnObject", modelFile({part("#00ff00"), JSONValue(3)})},
        FileCase{"NoType", R"({"parts":[]})"}, FileCase{"PartsNotAnArray", R"({"type":"lamp","parts":{}})"},
        FileCase{"TopLevelArray", "[]"}, FileCase{"NotJSON", "\x89PNG\r\n\x1a\n binary"},
        FileCase{"TruncatedJSON", modelFile({part("#00ff00")}).substr(0, 60)}, FileCase{"Empty", ""}),
    caseName<::testing::TestParamInfo<FileCase>>);

TEST(ModelLibraryMesh, AFileLargerThan64MiBIsNotRead) {
    // A valid file, but padded beyond what a mesh file may be.
    std::string bytes = modelFile({part("#00ff00")});
    MeshFolder folder;
    folder.write("small", bytes);
    // Fills the text with blanks to 67,108,864 + 1 bytes, one beyond 64 MiB. Blanks after the
    // closing brace keep the JSON valid, and the small copy loads, so the size alone makes the
    // difference.
    bytes.append((64u << 20) + 1 - bytes.size(), ' ');
    folder.write("large", bytes);
    ModelLibrary library(folder.root(), {});
    EXPECT_EQ(library.load("small", false)->children().size(), 1u);
    EXPECT_TRUE(library.load("large", false)->children().empty());
}

struct PartCase {
    std::string name;
    JSONObject bad;
};

// Covers parts whose fields have the right types but whose data cannot be used. These are skipped
// one at a time, while the file as a whole stays accepted.
class ModelLibraryDroppedPart : public ::testing::TestWithParam<PartCase> {};

TEST_P(ModelLibraryDroppedPart, OnlyThatPartIsLeftOut) {
    MeshFolder folder;
    // The bad part comes first, so a loader that stopped at it would return nothing; the green
    // colour then shows that the survivor is the good part.
    folder.write("lamp", modelFile({GetParam().bad, part("#00ff00")}));
    ModelLibrary library(folder.root(), {});
    NodePtr tmpl = library.load("lamp", false);
    ASSERT_EQ(tmpl->children().size(), 1u);
    EXPECT_EQ(diffuseOf(*tmpl->children()[0]), Color::hex("#00ff00"));
}

// Encodes the arrays as they are and compares no counts, which is what allows missing normals,
// indices out of range and an empty index list.
JSONObject bytesPart(std::vector<float> p, std::vector<float> n, std::vector<std::uint32_t> i) {
    JSONObject o = part("#0000ff");
    o.set("p", base64(p.data(), p.size() * 4));
    o.set("n", base64(n.data(), n.size() * 4));
    o.set("i", base64(i.data(), i.size() * 4));
    return o;
}

// The strings are copies, since the part they are read from is a temporary that is gone after the
// line. They hold the encoded arrays of the valid quad, so each variant below differs from good
// data in one place.
const std::string kQuadP(part("#000000")["p"].string());
const std::string kQuadN(part("#000000")["n"].string());
const std::string kQuadI(part("#000000")["i"].string());

// Overwrites as many characters as it is given and keeps the length, so a case built with it fails
// for its characters and not for its size.
std::string replaced(std::string text, std::size_t at, std::string_view by) {
    return text.replace(at, by.size(), by);
}

// The first five cases break the base64 text: a complete index triple takes 16 characters, for
// instance, and "MissingPadding" has 15. The rest decode well but hold unusable data, such as
// index 3 with three vertices, where 2 is the highest allowed.
INSTANTIATE_TEST_SUITE_P(
    Parts, ModelLibraryDroppedPart,
    ::testing::Values(PartCase{"LineBreakInBase64",
                               with(part("#0000ff"), "p", kQuadP.substr(0, 8) + "\n" + kQuadP.substr(8))},
                      PartCase{"MissingPadding", with(part("#0000ff"), "i", "AAAAAAEAAAACAAA")},
                      PartCase{"BlankInBase64", with(part("#0000ff"), "p", replaced(kQuadP, 8, " "))},
                      PartCase{"UrlAlphabet", with(part("#0000ff"), "n", replaced(kQuadN, 5, "-"))},
                      PartCase{"PaddingInTheMiddle", with(part("#0000ff"), "i", replaced(kQuadI, 4, "AA=="))},
                      PartCase{"IndexOutOfRange", bytesPart({0, 0, 0, 1, 0, 0, 0, 1, 0},
                                                            {0, 0, 1, 0, 0, 1, 0, 0, 1}, {0, 1, 3})},
                      PartCase{"FewerNormalsThanPositions",
                               bytesPart({0, 0, 0, 1, 0, 0, 0, 1, 0}, {0, 0, 1, 0, 0, 1}, {0, 1, 2})},
                      PartCase{"NaNPosition", bytesPart({0, 0, 0, float(kNaN), 0, 0, 0, 1, 0},
                                                        {0, 0, 1, 0, 0, 1, 0, 0, 1}, {0, 1, 2})},
                      PartCase{"InfiniteNormal", bytesPart({0, 0, 0, 1, 0, 0, 0, 1, 0},
                                                           {0, 0, float(kInf), 0, 0, 1, 0, 0, 1}, {0, 1, 2})},
                      PartCase{"NoTriangles",
                               bytesPart({0, 0, 0, 1, 0, 0, 0, 1, 0}, {0, 0, 1, 0, 0, 1, 0, 0, 1}, {})}),
    caseName<::testing::TestParamInfo<PartCase>>);

TEST(ModelLibraryMesh, TypeCannotNameAFileOutsideTheMeshFolder) {
    MeshFolder folder;
    folder.write("lamp", modelFile({part("#00ff00")}));
    // With "sub" present, the path sub/../lamp leads to the existing lamp file on disk. Without
    // the folder it could fail in the file system alone, and the test would show nothing about the
    // check of the type name.
    std::filesystem::create_directories(folder.root() / "Meshes" / "sub");
    ModelLibrary library(folder.root(), {});
    EXPECT_TRUE(library.load("sub/../lamp", false)->children().empty());
    EXPECT_TRUE(library.load("", false)->children().empty());
    EXPECT_EQ(library.load("lamp", false)->children().size(), 1u);
}

// The fixture is encoded independently of the code (little-endian floats and indices).
TEST(ModelLibraryMesh, DecodesTheBakedLayout) {
    MeshFolder folder;
    // If the fixture cannot be opened, an empty file is written, which gives an empty template, so
    // the test ends at the size check below.
    std::ifstream in(std::filesystem::path(KOVELA_TEST_DATA) / "meshes" / "triangle.json", std::ios::binary);
    folder.write("triangle", std::string(std::istreambuf_iterator<char>(in), {}));
    ModelLibrary library(folder.root(), {});
    NodePtr tmpl = library.load("triangle", false);
    ASSERT_EQ(tmpl->children().size(), 1u);
    const Node& child = *tmpl->children()[0];
    const MeshData& mesh = *std::get<MeshShape>(child.geometry()->shape()).mesh;
    ASSERT_EQ(mesh.positions.size(), 3u);
    EXPECT_EQ(mesh.positions[2], glm::vec3(0, 1, 0.5f));
    EXPECT_EQ(mesh.normals[1], glm::vec3(0, 0, 1));
    EXPECT_EQ(mesh.indices, (std::vector<std::uint32_t>{0, 1, 2}));
    EXPECT_TRUE(child.castsShadow());
    const MaterialData& m = materialOf(child);
    EXPECT_EQ(m.name, "detail");
    EXPECT_EQ(m.lightingModel, LightingModel::PhysicallyBased);
    EXPECT_EQ(*m.diffuse.color(), Color::hex("#336699"));
    EXPECT_DOUBLE_EQ(*m.metalness.number(), 0.25);
    EXPECT_DOUBLE_EQ(*m.roughness.number(), 0.5);
    EXPECT_DOUBLE_EQ(m.transparency, 1);
    EXPECT_FALSE(m.doubleSided);
}

// A byte count that leaves remainder 1 when divided by three is padded with "==", remainder 2 with
// "=". Here 36 + 1 = 37 and 36 + 2 = 38 bytes give one of each.
TEST(ModelLibraryMesh, PaddedBase64AndTrailingBytesAreAccepted) {
    std::vector<float> p{0, 0, 0, 1, 0, 0, 1, 1, 0};
    std::vector<float> n{0, 0, 1, 0, 0, 1, 0, 0, 1};
    std::vector<std::uint32_t> i{0, 1, 2};
    // One and two bytes beyond whole elements: "==" and "=" padding, bytes that count for nothing.
    std::string pb(reinterpret_cast<const char*>(p.data()), 36),
        nb(reinterpret_cast<const char*>(n.data()), 36), ib(reinterpret_cast<const char*>(i.data()), 12);
    pb += '\x7f';
    nb += "\x01\x02";
    ib += '\x09';
    JSONObject padded = part("#00ff00");
    padded.set("p", base64(pb.data(), pb.size()));
    padded.set("n", base64(nb.data(), nb.size()));
    padded.set("i", base64(ib.data(), ib.size()));
    ASSERT_TRUE(padded["p"].string().ends_with("=="));
    ASSERT_TRUE(padded["n"].string().ends_with("=") && !padded["n"].string().ends_with("=="));
    MeshFolder folder;
    folder.write("padded", modelFile({padded}));
    ModelLibrary library(folder.root(), {});
    NodePtr tmpl = library.load("padded", false);
    ASSERT_EQ(tmpl->children().size(), 1u);
    const MeshData& mesh = *tmpl->children()[0]->geometry()->mesh();
    // 37 bytes hold nine whole floats and one byte over, so three positions remain. The 13 index
    // bytes likewise give three indices.
    EXPECT_EQ(mesh.positions.size(), 3u);
    EXPECT_EQ(mesh.indices.size(), 3u);
}

TEST(ModelLibraryMesh, OpacityAndRoughnessRules) {
    MeshFolder folder;
    // Opacity below 1 makes the part double-sided, so its back faces show through, and a roughness
    // of 0.05 is raised to 0.22.
    folder.write("vase", modelFile({with(with(part("#00ff00"), "opacity", 0.5), "roughness", 0.05)}));
    ModelLibrary library(folder.root(), {});
    NodePtr tmpl = library.load("vase", false);
    const MaterialData& m = materialOf(*tmpl->children()[0]);
    EXPECT_TRUE(m.doubleSided);
    EXPECT_DOUBLE_EQ(m.transparency, 0.5);
    EXPECT_DOUBLE_EQ(*m.roughness.number(), 0.22);
}

TEST(ModelLibraryMesh, TexturesAreBoxProjectedInMetresOfTheCatalogueSize) {
    // Position (0.5, 0.25, 0.1), once per dominant normal axis.
    std::vector<float> p{0.5f, 0.25f, 0.1f, 0.5f, 0.25f, 0.1f, 0.5f, 0.25f, 0.1f};
    // The largest component by absolute value selects the plane: x, then y, then z. The two
    // negative ones check that the sign does not matter. The vectors need no unit length for this
    // comparison.
    std::vector<float> n{0.9f, 0.1f, 0.2f, 0.1f, -0.9f, 0.2f, 0.1f, 0.2f, -0.9f};
    MeshFolder folder;
    folder.write("desk", modelFile({bytesPart(p, n, {0, 1, 2})}));
    CatalogEntry first{"desk", "Desk", 2, 1, 0.5, "#ffffff", "other"};
    CatalogEntry duplicate{"desk", "Desk", 9, 9, 9, "#ffffff", "other"};
    ModelLibrary library(folder.root(), {first, duplicate});
    EXPECT_EQ(library.scales().at("desk").w, 2); // the first entry of a type wins

    NodePtr tmpl = library.load("desk", false);
    // Mesh coordinates are multiplied by the catalogue size of 2 × 1 × 0.5. For the first vertex z
    // = 0.1 gives u = 0.1 × 0.5 = 0.05 and y = 0.25 gives v = 0.25 × 1. For the second, x = 0.5
    // gives u = 0.5 × 2 = 1.
    const MeshData& mesh = *tmpl->children()[0]->geometry()->mesh();
    ASSERT_EQ(mesh.texcoords.size(), 3u);
    EXPECT_FLOAT_EQ(mesh.texcoords[0].x, 0.05f); // |nx| > |nz|: u from z × d
    EXPECT_FLOAT_EQ(mesh.texcoords[0].y, 0.25f); // v from y × h
    EXPECT_FLOAT_EQ(mesh.texcoords[1].x, 1.0f);  // u from x × w
    EXPECT_FLOAT_EQ(mesh.texcoords[1].y, 0.05f); // |ny| dominant: v from z × d
    EXPECT_FLOAT_EQ(mesh.texcoords[2].x, 1.0f);
    EXPECT_FLOAT_EQ(mesh.texcoords[2].y, 0.25f);

    ModelLibrary unknown(folder.root(), {}); // a type without entry measures in units
    EXPECT_FLOAT_EQ(unknown.load("desk", false)->children()[0]->geometry()->mesh()->texcoords[1].x, 0.5f);
}

// --- Instances ----------------------------------------------------------------------------------

TEST(ModelLibraryMesh, TintPartsTakeTheObjectColourPerInstance) {
    MeshFolder folder;
    folder.write("stool", modelFile({part("#00ff00", true), part("#0000ff")}));
    ModelLibrary library(folder.root(), {});
    NodePtr red =
        library.model(object(R"({"type":"stool","color":"#ff0000","w":2,"h":3,"d":4})"), false, false);
    NodePtr teal = library.model(object(R"({"type":"stool","color":"#008080"})"), false, false);

    // The object's size becomes the node's scale, since baked meshes are stored at unit size.
    EXPECT_EQ(red->scale(), glm::vec3(2, 3, 4));
    std::vector<Node*> redParts = withGeometry(*red), tealParts = withGeometry(*teal);
    ASSERT_EQ(redParts.size(), 2u);
    ASSERT_EQ(tealParts.size(), 2u);
    EXPECT_EQ(diffuseOf(*redParts[0]), kRed);
    EXPECT_EQ(diffuseOf(*redParts[1]), Color::hex("#0000ff"));
    EXPECT_EQ(diffuseOf(*tealParts[0]), Color::hex("#008080"));
    // Even the part that takes no tint has its own material in each instance.
    EXPECT_NE(redParts[1]->geometry()->material(), tealParts[1]->geometry()->material());
    // The template keeps its file colour and shares its vertex data with the instances.
    const NodePtr& tmpl = library.templates().at("stool:work");
    EXPECT_EQ(diffuseOf(*tmpl->children()[0]), Color::hex("#00ff00"));
    EXPECT_EQ(redParts[0]->geometry()->mesh(), tmpl->children()[0]->geometry()->mesh());
    red->visit([](const Node& n) { EXPECT_EQ(n.categoryMask(), 1u); });
}

struct PoseCase {
    std::string name;
    std::string json;
    float scaleY, positionY;
};

// Both types get a mesh file, so the scale is read from a baked model. The chair shows that the
// pose field has an effect on persons only among the types tried.
class ModelLibraryPose : public ::testing::TestWithParam<PoseCase> {};

TEST_P(ModelLibraryPose, SeatedPersonsSitLower) {
    MeshFolder folder;
    folder.write("person", modelFile({part("#00ff00")}));
    folder.write("chair", modelFile({part("#00ff00")}));
    ModelLibrary library(folder.root(), {});
    NodePtr model = library.model(object(GetParam().json), false, false);
    EXPECT_FLOAT_EQ(model->scale().y, GetParam().scaleY);
    EXPECT_FLOAT_EQ(model->position().y, GetParam().positionY);
}

// Sitting lowers the height to 70 %: 2 × 0.7 = 1.4. The node is then raised to the seat height,
// which is 0.45 when the field is missing or is not a number.
INSTANTIATE_TEST_SUITE_P(
    Poses, ModelLibraryPose,
    ::testing::Values(
        PoseCase{"Seated", R"({"type":"person","h":1.8,"personPose":"seated"})", 1.8f * 0.7f, 0.45f},
        PoseCase{"SeatHeight", R"({"type":"person","h":2,"personPose":"seated","seatHeight":0.6})", 1.4f,
                 0.6f},
        PoseCase{"TextSeatHeight", R"({"type":"person","h":2,"personPose":"seated","seatHeight":"x"})", 1.4f,
                 0.45f},
        PoseCase{"Standing", R"({"type":"person","h":1.8,"personPose":"standing"})", 1.8f, 0},
        PoseCase{"SeatedChair", R"({"type":"chair","h":0.9,"personPose":"seated"})", 0.9f, 0}),
    caseName<::testing::TestParamInfo<PoseCase>>);

// --- Truss --------------------------------------------------------------------------------------

struct TrussCase {
    std::string name;
    std::string system;
    std::size_t chords, lacing;
};

// A truss of 1 m has four bays of 0.25 m, so the lacing count is four times the rods per bay: two
// for F32, three for F33 and F34.
class ModelLibraryTruss : public ::testing::TestWithParam<TrussCase> {};

TEST_P(ModelLibraryTruss, ChordsAndLacingBySystem) {
    NodePtr truss =
        ModelLibrary::truss(object(R"({"type":"truss","w":1,"system":")" + GetParam().system + "\"}"), false);
    EXPECT_EQ(named(*truss, "chord").size(), GetParam().chords);
    EXPECT_EQ(named(*truss, "lacing").size(), GetParam().lacing);
}

INSTANTIATE_TEST_SUITE_P(Systems, ModelLibraryTruss,
                         ::testing::Values(TrussCase{"F31", "F31", 1, 0}, TrussCase{"F32", "F32", 2, 4 * 2},
                                           TrussCase{"F33", "F33", 3, 4 * 3},
                                           TrussCase{"F34", "F34", 4, 4 * 3},
                                           // Another name takes the F34 chords but laces all four.
                                           TrussCase{"Other", "F35", 4, 4 * 4}),
                         caseName<::testing::TestParamInfo<TrussCase>>);

TEST(ModelLibraryTrussShape, F34LacesChordsZeroTwoAndThree) {
    // Without a system the object is built as F34. The second argument asks for detail, which
    // raises the segments around a lacing rod to 16 and around a chord to 24.
    NodePtr truss = ModelLibrary::truss(object(R"({"type":"truss","w":1})"), true);
    Node& segment = *named(*truss, "segment").at(0);
    std::vector<Node*> lacing = named(*truss, "lacing");
    ASSERT_EQ(lacing.size(), 12u);
    // First bay, from x −0.5 to −0.25: chord 0 → 1, chord 2 → 3, chord 3 → 0.
    const glm::vec3 expected[3][2] = {{{-0.5f, -0.12f, -0.12f}, {-0.25f, -0.12f, 0.12f}},
                                      {{-0.5f, 0.12f, -0.12f}, {-0.25f, 0.12f, 0.12f}},
                                      {{-0.5f, 0.12f, 0.12f}, {-0.25f, -0.12f, -0.12f}}};
    for (int k = 0; k < 3; ++k) {
        auto [a, b] = rodEnds(*lacing[k], segment);
        EXPECT_TRUE(near(a, expected[k][0])) << k;
        EXPECT_TRUE(near(b, expected[k][1])) << k;
        EXPECT_EQ(std::get<CylinderShape>(lacing[k]->geometry()->shape()).radialSegments, 16);
    }
    EXPECT_EQ(std::get<CylinderShape>(named(*truss, "chord")[0]->geometry()->shape()).radialSegments, 24);
    EXPECT_EQ(std::get<CylinderShape>(named(*truss, "chord")[0]->geometry()->shape()).radius, 0.025f);
}

TEST(ModelLibraryTrussShape, UprightTrussStandsFromTheBasePlane) {
    // Upright, the length comes from h, so w = 7 has no influence. The ends of the rods' centre
    // lines must run from 0 to 3.
    NodePtr truss = ModelLibrary::truss(object(R"({"type":"truss","w":7,"h":3,"upright":true})"), false);
    float low = 1e9f, high = -1e9f;
    for (Node* rod : withGeometry(*truss)) {
        auto [a, b] = rodEnds(*rod, *truss);
        low = std::min({low, a.y, b.y});
        high = std::max({high, a.y, b.y});
    }
    EXPECT_NEAR(low, 0, 1e-4);
    EXPECT_NEAR(high, 3, 1e-4);
    EXPECT_EQ(named(*truss, "lacing").size(), 12u * 3); // 12 bays of 3 m
}

struct ArmsCase {
    std::string name;
    std::string json;
    // A multiset keeps equal arms apart, so a cross with two arms of 1 m is told from a tee with
    // one.
    std::multiset<float> segmentLengths;
};

class ModelLibraryTrussArms : public ::testing::TestWithParam<ArmsCase> {};

TEST_P(ModelLibraryTrussArms, SegmentsOfTheShape) {
    NodePtr truss = ModelLibrary::truss(object(GetParam().json), false);
    std::multiset<float> lengths;
    for (Node* segment : named(*truss, "segment")) {
        Node& chord = *named(*segment, "chord").at(0);
        // Lengths are rounded to a millimetre because the sets are compared exactly, and an arm
        // computed as 0.99999 would not equal 1.
        lengths.insert(std::round(std::get<CylinderShape>(chord.geometry()->shape()).height * 1000) / 1000);
    }
    EXPECT_EQ(lengths, GetParam().segmentLengths);
}

// The long arm takes the width of 4. Each side arm reaches from the centre to half the depth, 2 /
// 2 = 1. With depth 0 the side arms are left out, and a length of 0.5 mm gives no segment at all.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ModelLibraryTrussArms,
    ::testing::Values(
        ArmsCase{"Straight", R"({"type":"truss","w":4,"d":2})", {4}},
        // Three arms: the long one through the middle and one towards +z; "upright" does not set the length.
        ArmsCase{"Tee", R"({"type":"truss","shape":"tee","w":4,"d":2,"h":9,"upright":true})", {1, 4}},
        ArmsCase{"Cross", R"({"type":"truss","shape":"cross","w":4,"d":2})", {1, 1, 4}},
        ArmsCase{"CrossWithoutDepth", R"({"type":"truss","shape":"cross","w":4,"d":0})", {4}},
        ArmsCase{"ZeroLength", R"({"type":"truss","w":0.0005})", {}}),
    caseName<::testing::TestParamInfo<ArmsCase>>);

TEST(ModelLibraryTrussShape, DetailTreatsEveryRodButWorkDoesNot) {
    // The library gets no folder and no catalogue: trusses are built in code, and the empty
    // template map at the end confirms that no file was looked for.
    ModelLibrary library(std::filesystem::path(), {});
    PlanObject truss = object(R"({"type":"truss","w":0.5,"color":"#ff0000"})");
    NodePtr work = library.model(truss, false, false), detail = library.model(truss, true, false);
    for (Node* rod : withGeometry(*work)) {
        EXPECT_EQ(materialOf(*rod).lightingModel, LightingModel::Blinn);
        EXPECT_EQ(diffuseOf(*rod), kRed);
        EXPECT_DOUBLE_EQ(*materialOf(*rod).metalness.number(), 0.7);
        EXPECT_DOUBLE_EQ(*materialOf(*rod).roughness.number(), 0.35);
    }
    for (Node* rod : withGeometry(*detail))
        EXPECT_EQ(materialOf(*rod).lightingModel, LightingModel::PhysicallyBased);
    EXPECT_TRUE(library.templates().empty());
}

// --- Moving heads -------------------------------------------------------------------------------

struct HeadCase {
    std::string name;
    std::string type;
    bool studio;
    std::size_t cells, flatLenses, fins;
};

// Studio quality builds the front from single round lens cells and adds fins, work quality uses
// one flat box as the lens. The counts in the cases pin both forms.
class ModelLibraryMovingHead : public ::testing::TestWithParam<HeadCase> {};

TEST_P(ModelLibraryMovingHead, LensesByTypeAndQuality) {
    const HeadCase& c = GetParam();
    // Pan is given and tilt is not, so the yoke turns by 90° about y while the head keeps its
    // default tilt of -0.18 rad. The two angles sit on different nodes, with the head below the
    // yoke.
    PlanObject head =
        object(R"({"type":")" + c.type +
               R"(","w":0.4,"h":0.6,"d":0.3,"headPan":90,"lightLevel":0.5,"lightColor":"#ff0000"})");
    ModelLibrary library(std::filesystem::path(), {});
    NodePtr model = library.model(head, false, c.studio);
    EXPECT_EQ(named(*model, "lens-cell").size(), c.cells);
    EXPECT_EQ(named(*model, "lens").size(), c.flatLenses);
    EXPECT_EQ(named(*model, "fin").size(), c.fins);

    Node* yoke = model->find("yoke");
    Node* headNode = model->find("head");
    ASSERT_TRUE(yoke && headNode);
    EXPECT_EQ(headNode->parent(), yoke);
    EXPECT_TRUE(near(yoke->eulerAngles(), {0, float(M_PI / 2), 0}));
    EXPECT_TRUE(near(headNode->eulerAngles(), {-0.18f, 0, 0}));
    // The head is hung at 66 % of the fixture's height: 0.66 × 0.6 = 0.396.
    EXPECT_FLOAT_EQ(headNode->position().y, 0.66f * 0.6f);

    // The set differs by quality but the rule does not: the light colour is both the lens colour
    // and its glow.
    std::vector<Node*> lenses = c.studio ? named(*model, "lens-cell") : named(*model, "lens");
    for (Node* lens : lenses) {
        const MaterialData& m = materialOf(*lens);
        EXPECT_EQ(*m.diffuse.color(), kRed);
        EXPECT_EQ(*m.emission.color(), kRed);
        EXPECT_DOUBLE_EQ(m.emission.intensity, 0.2);
    }
    if (!c.studio) {
        EXPECT_FLOAT_EQ(std::get<BoxShape>(lenses.at(0)->geometry()->shape()).length, 0.008f);
    }
    // In work quality there are no fins, so this loop then checks nothing; the count above covers
    // that case.
    for (Node* fin : named(*model, "fin"))
        EXPECT_EQ(std::get<BoxShape>(fin->geometry()->shape()).chamferSegments, 6);
    for (Node* base : named(*model, "base"))
        EXPECT_EQ(std::get<BoxShape>(base->geometry()->shape()).chamferSegments, c.studio ? 6 : 2);
}

INSTANTIATE_TEST_SUITE_P(Heads, ModelLibraryMovingHead,
                         ::testing::Values(HeadCase{"WashStudio", "mhwash", true, 7, 0, 5},
                                           HeadCase{"SpotStudio", "mhspot", true, 1, 0, 5},
                                           HeadCase{"WashWork", "mhwash", false, 0, 1, 0},
                                           HeadCase{"BeamWork", "mhbeam", false, 0, 1, 0}),
                         caseName<::testing::TestParamInfo<HeadCase>>);

TEST(ModelLibraryMovingHeadCells, WashCellsRingTheCentre) {
    NodePtr model = ModelLibrary::movingHead(object(R"({"type":"mhwash","w":1,"d":2})"), false, true);
    std::vector<Node*> cells = named(*model, "lens-cell");
    ASSERT_EQ(cells.size(), 7u);
    EXPECT_TRUE(near(cells[0]->position(), {0, 0, 0.88f}));
    EXPECT_FLOAT_EQ(std::get<CylinderShape>(cells[0]->geometry()->shape()).radius, 0.065f);
    // The first cell is the centre one. The third stands at 60° on the ring of radius 0.145, so x
    // = 0.145 × 0.5 = 0.0725 and y = 0.145 × 0.866, about 0.1256.
    EXPECT_TRUE(near(cells[2]->position(), {0.145f * 0.5f, 0.145f * std::sqrt(3.0f) / 2, 0.88f}));
    NodePtr spot = ModelLibrary::movingHead(object(R"({"type":"mhspot","w":1})"), false, true);
    EXPECT_FLOAT_EQ(std::get<CylinderShape>(named(*spot, "lens-cell")[0]->geometry()->shape()).radius,
                    0.215f);
}

// --- Escalators, landings and elevators ---------------------------------------------------------

struct EscalatorCase {
    std::string name;
    std::string json;
    float rise;
    std::size_t steps;
};

// Rise and step count are what the object's fields decide; the other numbers in the test follow
// from these two.
class ModelLibraryEscalator : public ::testing::TestWithParam<EscalatorCase> {};

TEST_P(ModelLibraryEscalator, RiseAndSteps) {
    NodePtr model = VerticalAccess::model(object(GetParam().json), false, false);
    std::vector<Node*> landings = named(*model, "landing");
    ASSERT_EQ(landings.size(), 2u);
    // The second landing is the upper one. Its position lies 0.06 below the rise.
    EXPECT_NEAR(landings[1]->position().y, GetParam().rise - 0.06f, 1e-5);
    EXPECT_EQ(named(*model, "tread").size(), GetParam().steps);
    EXPECT_EQ(named(*model, "riser").size(), GetParam().steps);
    EXPECT_EQ(named(*model, "panel").size(), 2 * GetParam().steps);
    EXPECT_TRUE(named(*model, "groove").empty());
    // The last tread's top reaches the top landing's top, less half a step.
    float top = named(*model, "tread").back()->position().y + 0.035f;
    // For a rise of 1.9 and 12 steps, half a step is (1.9 - 0.12) / 12 / 2, about 0.074, which
    // puts the last tread's top near 1.826.
    float half = (GetParam().rise - 0.12f) / float(GetParam().steps) / 2;
    EXPECT_NEAR(top, GetParam().rise - half, 1e-4);
}

// Without verticalRise the rise follows from the object, 1.9 here. A value of 0.2 is raised to the
// least rise of 0.4. Twelve steps serve the two short runs, and the long one takes 16.
INSTANTIATE_TEST_SUITE_P(
    Escalators, ModelLibraryEscalator,
    ::testing::Values(
        EscalatorCase{"RiseFromHeight", R"({"type":"escalator","h":3,"d":2})", 1.9f, 12},
        EscalatorCase{"LowestRise", R"({"type":"escalator","h":3,"d":2,"verticalRise":0.2})", 0.4f, 12},
        EscalatorCase{"LongRun", R"({"type":"escalator","h":3,"d":6,"verticalRise":4})", 4, 16}),
    caseName<::testing::TestParamInfo<EscalatorCase>>);

TEST(ModelLibraryVerticalAccess, StudioAddsGroovesAndFinerRails) {
    PlanObject escalator = object(R"({"type":"escalator","h":3,"d":2})");
    NodePtr studio = VerticalAccess::model(escalator, false, true);
    NodePtr work = VerticalAccess::model(escalator, false, false);
    // Nine grooves on each of the 12 treads make 108 nodes, which work quality does without.
    EXPECT_EQ(named(*studio, "groove").size(), 9u * 12);
    for (Node* rail : named(*studio, "handrail"))
        EXPECT_EQ(std::get<CylinderShape>(rail->geometry()->shape()).radialSegments, 24);
    for (Node* rail : named(*work, "handrail"))
        EXPECT_EQ(std::get<CylinderShape>(rail->geometry()->shape()).radialSegments, 12);
    EXPECT_GT(std::get<BoxShape>(named(*studio, "tread")[0]->geometry()->shape()).chamferRadius, 0);
    EXPECT_EQ(std::get<BoxShape>(named(*work, "tread")[0]->geometry()->shape()).chamferRadius, 0);
}

// With verticalLanding set, the same type builds a flat piece instead of a flight: five
// geometries, no treads, and a plate that reaches 0.1 below the base plane.
TEST(ModelLibraryVerticalAccess, LandingIsAPlateWithBalustrades) {
    NodePtr landing = VerticalAccess::model(
        object(R"({"type":"escalator","verticalLanding":true,"w":2,"d":3})"), false, false);
    EXPECT_EQ(withGeometry(*landing).size(), 5u);
    EXPECT_TRUE(named(*landing, "tread").empty());
    Bounds b = worldBounds(*landing);
    EXPECT_TRUE(near(b.min, {-1, -0.1f, -1.5f}));
    EXPECT_NEAR(b.max.y, 1.03f, 1e-4);
}

TEST(ModelLibraryVerticalAccess, ElevatorGlassAndSteel) {
    ModelLibrary library(std::filesystem::path(), {});
    PlanObject cabin = object(R"({"type":"elevator","w":2,"h":3,"d":2,"color":"#ff0000"})");
    NodePtr work = library.model(cabin, false, false);
    // In work quality the roof takes the object's colour and the posts are metallic to 0.65;
    // detail turns both into steel with 0.9.
    EXPECT_EQ(diffuseOf(*named(*work, "roof").at(0)), kRed);
    EXPECT_DOUBLE_EQ(*materialOf(*named(*work, "post").at(0)).metalness.number(), 0.65);

    NodePtr elevator = library.model(cabin, true, false);
    EXPECT_FLOAT_EQ(named(*elevator, "roof")[0]->position().y, 2.94f);
    std::vector<Node*> glass = named(*elevator, "wall"), doors = named(*elevator, "door");
    // Walls and doors are checked together, since both are panes and must share one glass material
    // rule.
    glass.insert(glass.end(), doors.begin(), doors.end());
    ASSERT_EQ(glass.size(), 5u);
    for (Node* pane : glass) {
        const MaterialData& m = materialOf(*pane);
        EXPECT_DOUBLE_EQ(m.transparency, 0.22);
        EXPECT_TRUE(m.doubleSided);
        // Panes that wrote depth could hide what is drawn after them, such as the cabin's inside
        // or the pane behind.
        EXPECT_FALSE(m.writesDepth);
        EXPECT_EQ(m.transparencyMode, TransparencyMode::DualLayer);
        EXPECT_DOUBLE_EQ(*m.roughness.number(), 0.08); // glass is left alone outside studio quality
    }
    // Every other box went through the surface treatment as steel, whatever its colour.
    for (const char* name : {"post", "roof", "call-panel"}) {
        const MaterialData& m = materialOf(*named(*elevator, name).at(0));
        EXPECT_EQ(m.lightingModel, LightingModel::PhysicallyBased) << name;
        EXPECT_DOUBLE_EQ(*m.metalness.number(), 0.9) << name;
    }
    EXPECT_FLOAT_EQ(named(*elevator, "door")[0]->position().y, 2.4f / 2 + 0.12f);
    elevator->visit([](const Node& n) { EXPECT_EQ(n.categoryMask(), 1u); });
}

// --- Values that are not numbers ----------------------------------------------------------------

struct HostileCase {
    std::string name;
    std::string type;
    std::string extra;
};

// Each type stands for another way of building a model, and none may pass a value on that is not
// finite, as a single one spoils the bounds and transforms above it.
class ModelLibraryHostileValues : public ::testing::TestWithParam<HostileCase> {};

bool finite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Looks at the local transform of each node and at the bounds of its mesh, and names the node in
// the message.
void expectFinite(Node& root) {
    root.visit([](const Node& n) {
        EXPECT_TRUE(finite(n.position())) << n.name();
        EXPECT_TRUE(finite(n.scale())) << n.name();
        EXPECT_TRUE(finite(n.eulerAngles())) << n.name();
        EXPECT_TRUE(finite({n.orientation().x, n.orientation().y, n.orientation().z}) &&
                    std::isfinite(n.orientation().w))
            << n.name();
        if (n.geometry()) {
            EXPECT_TRUE(finite(n.geometry()->mesh()->boundsMin)) << n.name();
            EXPECT_TRUE(finite(n.geometry()->mesh()->boundsMax)) << n.name();
        }
    });
}

TEST_P(ModelLibraryHostileValues, NeverReachTheGraph) {
    MeshFolder folder;
    folder.write("person", modelFile({part("#00ff00", true)}));
    ModelLibrary library(folder.root(), {});
    // 1e300 is a finite double, but it is beyond the range of float and turns infinite when
    // narrowed, so a check made on the double alone would let it through.
    for (double bad : {kNaN, kInf, -kInf, 1e300}) {
        // The object is built anew for each bad value, and the eight fields are all set to it at
        // once, whether or not the type uses them.
        PlanObject o = object(R"({"type":")" + GetParam().type + "\"" + GetParam().extra + "}");
        for (const char* key :
             {"w", "h", "d", "headPan", "headTilt", "lightLevel", "seatHeight", "verticalRise"})
            o.raw().set(key, bad);
        for (bool studio : {false, true})
            expectFinite(*library.model(o, false, studio));
    }
}

// The extra JSON selects a variant within a type, such as the cross-shaped truss or the landing,
// which are built along other paths than the plain form.
INSTANTIATE_TEST_SUITE_P(Types, ModelLibraryHostileValues,
                         ::testing::Values(HostileCase{"Box", "kiosk", ""},
                                           HostileCase{"Mesh", "person", R"(,"personPose":"seated")"},
                                           HostileCase{"Truss", "truss", R"(,"shape":"cross")"},
                                           HostileCase{"UprightTruss", "truss", R"(,"upright":true)"},
                                           HostileCase{"MovingHead", "mhwash", ""},
                                           HostileCase{"Escalator", "escalator", ""},
                                           HostileCase{"Landing", "escalator", R"(,"verticalLanding":true)"},
                                           HostileCase{"Elevator", "elevator", ""}),
                         caseName<::testing::TestParamInfo<HostileCase>>);

TEST(ModelLibraryRod, SpansItsTwoPoints) {
    // The points lie 2 apart along z, so the cylinder, which is built along y, has to be both
    // turned and moved to the middle.
    NodePtr rod = ModelLibrary::rod({1, 2, 3}, {1, 2, 5}, 0.1f, kRed, 8);
    NodePtr root = Node::make();
    root->addChild(rod);
    auto [a, b] = rodEnds(*rod, *root);
    EXPECT_TRUE(near(a, {1, 2, 3}));
    EXPECT_TRUE(near(b, {1, 2, 5}));
    // Two equal points give no direction to normalise. The rod must still sit at the point, with a
    // finite orientation.
    NodePtr point = ModelLibrary::rod({1, 1, 1}, {1, 1, 1}, 0.1f, kRed, 8);
    EXPECT_EQ(point->position(), glm::vec3(1));
    expectFinite(*point);
}

TEST(ModelLibraryFloats, CopiesWholeFloatsOnly) {
    float values[2] = {1.5f, -2.25f};
    std::string bytes(reinterpret_cast<const char*>(values), 8);
    // The three bytes after two whole floats are dropped, and input shorter than four bytes gives
    // an empty list.
    EXPECT_EQ(ModelLibrary::floats(bytes + "xyz"), (std::vector<float>{1.5f, -2.25f}));
    EXPECT_TRUE(ModelLibrary::floats("abc").empty());
}

// Without configuration a build reads the source tree's folder and catalogue; once the caches have
// read it, only the same folder may be configured again: another one would reach them too late.
TEST(SceneResources, FixedOnceRead) {
    // This reads state shared by the whole process, so the resources are fixed from here on for
    // any test that runs later in the same process.
    const SceneResources& used = SceneResources::current();
    EXPECT_EQ(used.root, std::filesystem::path(KOVELA_SOURCE_DIR) / "resources" / "KovelaResources");
    ASSERT_NE(used.catalog, nullptr);
    EXPECT_FALSE(used.catalog->empty());
    EXPECT_FALSE(ModelLibrary::shared().scales().empty());

    // The detour over "x/.." names the same folder with another text, so the comparison has to
    // work on the normalised path. Passing no catalogue along with it leaves the loaded one in
    // place.
    const std::filesystem::path sameFolder = used.root.parent_path() / "x" / ".." / used.root.filename();
    EXPECT_NO_THROW(SceneResources::configure({sameFolder, nullptr}));
    EXPECT_THROW(SceneResources::configure({"/elsewhere/KovelaResources", nullptr}), std::logic_error);
    EXPECT_EQ(SceneResources::current().root, used.root);
    EXPECT_FALSE(SceneResources::current().catalog->empty());
}

} // namespace

// --- Own models ---------------------------------------------------------------------------------

namespace {

// A box from (1, 2, 3) to (5, 4, 4) in source units: twelve triangles, a work copy of two.
ConvertedModel sourceBox() {
    ModelPart part;
    // Eight corners as x, y, z triples, the first four on the lower face at y = 2 and the last
    // four at y = 4. Both index lists point into these, so the work copy shares its vertices with
    // the full mesh.
    part.positions = {1, 2, 3, 5, 2, 3, 5, 2, 4, 1, 2, 4, 1, 4, 3, 5, 4, 3, 5, 4, 4, 1, 4, 4};
    part.normals.assign(part.positions.size(), 0.577f);
    part.indices = {0, 1, 2, 0, 2, 3, 4, 6, 5, 4, 7, 6, 0, 4, 5, 0, 5, 1,
                    1, 5, 6, 1, 6, 2, 2, 6, 7, 2, 7, 3, 3, 7, 4, 3, 4, 0};
    // These are the first two triangles of the full list, the lower face alone. The corners above
    // it remain among the positions.
    part.workIndices = {0, 1, 2, 0, 2, 3};
    ConvertedModel model;
    model.parts.push_back(part);
    model.materials.push_back({{0, 0, 1, 1}, 0, 0.5f, {}, {}});
    // The number is an index into the model's materials, where the blue one is the first entry.
    model.parts[0].material = 0;
    return model;
}

// The entry's type is left empty, and add() stores the model in the project under a type the
// callers read back from CustomCatalog::of(). The converted text is not checked here, which lets a
// test pass in a broken one.
Project projectWithOwnModel(const std::string& converted) {
    Project project("Messe");
    CustomModel model;
    model.entry = {"", "Stand", 2, 1, 0.5, "#0000ff", "furniture"};
    model.category = "Ausstattung";
    CustomCatalog::add(project, model, {"stand.glb", "model/gltf-binary", converted}, {"stand.obj", "", "v"});
    return project;
}

// Indices come in threes, so a third of their number is the triangle count, summed over the
// geometries found below the root.
std::size_t triangles(Node& root) {
    std::size_t n = 0;
    for (Node* node : withGeometry(root))
        n += node->geometry()->mesh()->indices.size() / 3;
    return n;
}

} // namespace

TEST(ModelLibraryOwnModel, FillsTheObjectsBoxWithTheWorkCopyOrAllTriangles) {
    Project project = projectWithOwnModel(ConvertedModels::write(sourceBox()));
    std::string type = CustomCatalog::of(project)[0].entry.type;
    ModelLibrary library(std::filesystem::temp_directory_path(), {});
    // Own models become known to the library through this call, so it must come before the first
    // model() for their type.
    library.registerOwnModels(project);
    PlanObject placed = object(R"({"type":")" + type + R"(","w":2,"h":1,"d":0.5})");
    for (bool detail : {false, true}) {
        NodePtr model = library.model(placed, detail, false);
        // The source box of 4 × 2 × 1 is fitted to 2 × 1 × 0.5, a factor of one half on each axis.
        // It is also moved: x from 1 to 5 becomes -1 to 1, and y from 2 to 4 becomes 0 to 1. The
        // flat work copy must give the same box.
        Bounds b = worldBounds(*model);
        EXPECT_TRUE(near(b.min, {-1, 0, -0.25f})) << detail;
        EXPECT_TRUE(near(b.max, {1, 1, 0.25f})) << detail;
        EXPECT_EQ(triangles(*model), detail ? 12u : 2u);
        EXPECT_EQ(diffuseOf(*withGeometry(*model)[0]), (Color{0, 0, 1, 1}));
    }
    EXPECT_EQ(library.ownModelProblem(type), "");
}

// The text begins like a binary glTF file but has no usable content. The object still gets a box
// to show, and the reason is kept per type for ownModelProblem().
TEST(ModelLibraryOwnModel, ADamagedFileIsTheFallbackBoxWithItsReason) {
    Project project = projectWithOwnModel("glTF and then nothing");
    std::string type = CustomCatalog::of(project)[0].entry.type;
    ModelLibrary library(std::filesystem::temp_directory_path(), {});
    library.registerOwnModels(project);
    NodePtr model = library.model(object(R"({"type":")" + type + R"(","w":2,"h":1,"d":0.5})"), true, false);
    ASSERT_EQ(withGeometry(*model).size(), 1u);
    EXPECT_TRUE(std::holds_alternative<BoxShape>(withGeometry(*model)[0]->geometry()->shape()));
    // rfind with position 0 tests for a prefix, so the message may go on with details after these
    // words.
    EXPECT_EQ(library.ownModelProblem(type).rfind("Das Modell ist beschädigt", 0), 0u);
}
