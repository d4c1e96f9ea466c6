// kovela-cli model convert|add with good and hostile model files.
#include "core/model/converted_model.h"
#include "core/model/custom_catalog.h"
#include "core/project_files.h"
#include "scene/model_library.h"

#include "project_fixture.h"
#include "test_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <string>
#include <sys/stat.h>
#include <tiny_gltf.h>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace kovela;
using namespace kovela::core;
using namespace kovela::testing_support;

namespace {

// The sides are 75, 50 and 40 along x, y and z, all different, so a swapped axis shows in the
// measured size. Read as centimetres with y up, they give width 0.75, height 0.50 and depth 0.40.
const char* kCubeObj = "v 0 0 0\nv 75 0 0\nv 75 0 40\nv 0 0 40\nv 0 50 0\nv 75 50 0\nv 75 50 40\nv 0 50 40\n"
                       "f 1 2 3 4\nf 5 8 7 6\nf 1 5 6 2\nf 2 6 7 3\nf 3 7 8 4\nf 4 8 5 1\n";

// The environment text stands before the program name, so the shell applies assignments to this
// one command; a wrapper such as "timeout 20" fits in the same place. Error output is merged into
// the result, where the tests look for messages. Arguments go in unquoted and must not contain
// spaces.
CommandResult run(const std::string& arguments, const std::string& environment = "") {
    return runCommand(environment + " " + std::string(KOVELA_CLI) + " " + arguments + " 2>&1");
}

// Gives each test a folder with a one-room project without objects and a "model" subfolder for the
// input files. Results go beside that subfolder, as out.json or out.glb. The tests check the exit
// status first, then the message and what was written.
class ModelCli : public ::testing::Test {
protected:
    void SetUp() override {
        // The process number keeps test processes that run at the same time apart. Tests within
        // one process reuse the name, which works because TearDown removes the folder before the
        // next SetUp.
        m_dir = fs::temp_directory_path() / ("kovela-model-cli-" + std::to_string(::getpid()));
        fs::create_directories(m_dir / "model");
        ProjectFiles::save(projectOfRooms({R"({"id":"r1","name":"Saal","objects":[]})"}), path("saal.json"),
                           "1");
    }
    void TearDown() override { fs::remove_all(m_dir); }
    std::string path(const std::string& name) const { return (m_dir / name).string(); }
    // "model add" of a file in the model folder into OUT, which a refusal must leave absent.
    CommandResult add(const std::string& file, const std::string& extra = "", const std::string& env = "") {
        // The input is saal.json each time and the result goes to out.json, so a second call
        // starts again from the project without models instead of adding to the first result.
        return run("model add " + path("saal.json") + " " + path("model/" + file) + " -o " +
                       path("out.json") + " --name Stand " + extra,
                   env);
    }
    fs::path m_dir;
};

TEST_F(ModelCli, ConvertsEachFormat) {
    ModelPart part;
    part.positions = {0, 0, 0, 2, 0, 0, 0, 1, 0};
    part.indices = part.workIndices = {0, 1, 2};
    ConvertedModel glb;
    glb.parts.push_back(part);
    struct Case {
        const char* file;
        std::string bytes;
    } cases[] = {
        {"cube.obj", kCubeObj},
        {"tri.stl",
         "solid t\nfacet normal 0 0 1\nouter loop\nvertex 0 0 0\nvertex 2 0 0\nvertex 0 1 0\nendloop\n"
         "endfacet\nendsolid t\n"},
        {"tri.ply",
         "ply\nformat ascii 1.0\nelement vertex 3\nproperty float x\nproperty float y\nproperty float "
         "z\nelement face 1\nproperty list uchar int vertex_indices\nend_header\n0 0 0\n2 0 0\n0 1 0\n3 0 1 "
         "2\n"},
        {"ours.glb", ConvertedModels::write(glb)},
    };
    // The cases share one output file. A failed conversion ends the test at the status check, so
    // the result of the previous case is not read in its place.
    for (const Case& c : cases) {
        writeBytes(m_dir / "model" / c.file, c.bytes);
        CommandResult r =
            run("model convert " + path(std::string("model/") + c.file) + " " + path("out.glb"));
        ASSERT_EQ(r.status, 0) << c.file << ": " << r.out;
        ConvertedModel model = ConvertedModels::read(readBytes(path("out.glb")));
        EXPECT_GT(model.triangleCount(), 0u) << c.file;
        std::array<float, 3> size = model.bounds().size();
        // The longest side is 75 for the cube and 2 for the triangles, in the units of their
        // files. The bound catches a collapsed model, and also a cube scaled from centimetres to
        // metres, which would measure 0.75.
        EXPECT_GT(std::max({size[0], size[1], size[2]}), 0.9f) << c.file;
    }
}

TEST_F(ModelCli, AddsAnOwnModelWithItsMeasuredOrGivenSize) {
    writeBytes(m_dir / "model" / "cube.obj", kCubeObj);
    CommandResult measured = add("cube.obj", "--category Technik");
    ASSERT_EQ(measured.status, 0) << measured.out;
    EXPECT_NE(measured.out.find("gemessen in cm"), std::string::npos) << measured.out;
    Project project = ProjectFiles::load(path("out.json"));
    std::vector<CustomModel> list = CustomCatalog::of(project);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].entry.name, "Stand");
    EXPECT_EQ(list[0].category, "Technik");
    // The measured size is stored in metres: 75 along x becomes the width, 40 along z the depth
    // and 50 along y the height.
    EXPECT_NEAR(list[0].entry.w, 0.75, 1e-6);
    EXPECT_NEAR(list[0].entry.d, 0.40, 1e-6);
    EXPECT_NEAR(list[0].entry.h, 0.50, 1e-6);
    // The project carries two attachments for the model: the source file byte for byte, and the
    // converted form, which must be readable on its own.
    EXPECT_EQ(project.attachment(list[0].original)->bytes, kCubeObj);
    EXPECT_NO_THROW(ConvertedModels::read(project.attachment(list[0].model)->bytes));

    // The three values are width, depth and height, so 3 ends up in h. They replace the measured
    // size, and without --category the model falls under "Ausstattung".
    CommandResult given = add("cube.obj", "--size 2x1x3");
    ASSERT_EQ(given.status, 0) << given.out;
    list = CustomCatalog::of(ProjectFiles::load(path("out.json")));
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].category, "Ausstattung");
    EXPECT_EQ(list[0].entry.w, 2);
    EXPECT_EQ(list[0].entry.h, 3);

    // A malformed option ends with status 2, unlike a refused model, which ends with 1. Here one
    // of the three sizes is missing, and below the category is not an accepted one.
    EXPECT_EQ(add("cube.obj", "--size 2x1").status, 2);
    EXPECT_EQ(add("cube.obj", "--category Küche").status, 2);
}

// Every refusal: a German message, status 1, and no project written.
TEST_F(ModelCli, RefusesBadModelsAndChangesNothing) {
    // The space after \x03 ends the escape; without it the "d" of "dies" would be read as another
    // hex digit.
    std::string garbage = "\x01\x02\x03 dies ist kein Modell \xff\xfe";
    // The message is a fragment to be found in the output. The later cases get past plain syntax:
    // "nan" stands where a number may, three equal points form a face without extent, and
    // model.txt holds a good OBJ text, so its extension alone decides.
    struct Case {
        const char* file;
        std::string bytes;
        const char* message;
    } cases[] = {
        {"bad.glb", "glTF" + garbage, "beschädigt"},
        {"bad.gltf", "{\"asset\": {\"version\": \"2.0\"}, \"meshes\": [{]}", "beschädigt"},
        {"bad.obj", garbage, "beschädigt"},
        {"bad.fbx", "Kaydara FBX Binary  \x00" + garbage, "beschädigt"},
        {"bad.dae", "<?xml version=\"1.0\"?><COLLADA><library_geometries><geometry>", "beschädigt"},
        {"bad.3ds", "MM\x10\x00\x00\x00" + garbage, "beschädigt"},
        {"bad.stl", "solid x\nfacet normal\nvertex 1\n", "beschädigt"},
        {"bad.ply", "ply\nformat ascii 1.0\nelement vertex 3\nend_header\n1 2", "beschädigt"},
        {"nan.obj", "v nan 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n", "ungültige Koordinaten"},
        {"point.obj", "v 1 1 1\nv 1 1 1\nv 1 1 1\nf 1 2 3\n", "keine Ausdehnung"},
        {"empty.stl", "", "ist leer"},
        {"model.txt", kCubeObj, "nicht unterstützt"},
    };
    for (const Case& c : cases) {
        writeBytes(m_dir / "model" / c.file, c.bytes);
        CommandResult r = add(c.file);
        EXPECT_EQ(r.status, 1) << c.file << ": " << r.out;
        EXPECT_NE(r.out.find(c.message), std::string::npos) << c.file << ": " << r.out;
        EXPECT_FALSE(fs::exists(path("out.json"))) << c.file;
    }
}

TEST_F(ModelCli, ACrashingOrHangingImporterEndsOnlyItsProcess) {
    // The model is a good one, so a failure can come only from the fault requested through the
    // environment.
    writeBytes(m_dir / "model" / "cube.obj", kCubeObj);
    CommandResult crashed = add("cube.obj", "", "KOVELA_MODEL_CONVERT_FAULT=crash");
    // An ordinary status 1 together with a message shows that the command itself outlived the
    // crashed import.
    EXPECT_EQ(crashed.status, 1);
    EXPECT_NE(crashed.out.find("Der Import von „cube.obj“ ist abgestürzt"), std::string::npos) << crashed.out;
    // The limit of 400 ms keeps the test short and appears in the message as "0,4 s", with a
    // German decimal comma.
    CommandResult hung =
        add("cube.obj", "", "KOVELA_MODEL_CONVERT_FAULT=hang KOVELA_MODEL_CONVERT_TIMEOUT_MS=400");
    EXPECT_EQ(hung.status, 1);
    EXPECT_NE(hung.out.find("dauerte länger als 0,4 s und wurde abgebrochen"), std::string::npos) << hung.out;
    EXPECT_FALSE(fs::exists(path("out.json")));
}

TEST_F(ModelCli, HugeFilesAreRefusedBeforeReading) {
    // Sparse files: their size is all they have.
    auto sparse = [&](const std::string& name, std::uint64_t size, std::string_view head) {
        // The head is written first because resize_file needs an existing file; it then extends
        // the file to the wanted size with zeros.
        writeBytes(m_dir / "model" / name, head);
        fs::resize_file(m_dir / "model" / name, size);
    };
    // The cast comes before the shift because 2 << 30 is 2^31, one more than a 32-bit int can
    // hold.
    sparse("huge.obj", std::uint64_t(2) << 30, "v 0 0 0\n");
    CommandResult huge = add("huge.obj");
    EXPECT_EQ(huge.status, 1);
    EXPECT_NE(huge.out.find("ist zu groß"), std::string::npos) << huge.out;

    // A binary STL of 10,000,001 triangles, 500 MB.
    std::string header(80, ' ');
    std::uint32_t count = 10'000'001;
    header.append(reinterpret_cast<const char*>(&count), 4);
    // A binary STL has an 80-byte header, a 4-byte count and 50 bytes per triangle: 84 +
    // 10,000,001 * 50 = 500,000,134 bytes. The length agrees with the count, so the refusal must
    // come from the number of triangles, one above the limit.
    sparse("many.stl", 84 + std::uint64_t(count) * 50, header);
    CommandResult many = run("model convert " + path("model/many.stl") + " " + path("out.glb"));
    EXPECT_EQ(many.status, 1);
    EXPECT_NE(many.out.find("10000001 Dreiecke; erlaubt sind höchstens 10 Millionen"), std::string::npos)
        << many.out;
    EXPECT_FALSE(fs::exists(path("out.glb")));
}

TEST_F(ModelCli, FilesOutsideTheModelFolderAreNeverRead) {
    // A pipe blocks whoever opens it for reading: a conversion that touched it would hang.
    ASSERT_EQ(::mkfifo(path("secret.png").c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo(path("outside.mtl").c_str(), 0600), 0);
    fs::create_directories(m_dir / "model" / "tex");
    writeBytes(m_dir / "model" / "inner.mtl", "newmtl red\nKd 1 0 0\nmap_Kd ../secret.png\n");
    // One model tries two ways out: a material library above the folder, and a library inside it
    // whose picture path climbs out with "..".
    writeBytes(m_dir / "model" / "stand.obj",
               std::string("mtllib ../outside.mtl\nmtllib inner.mtl\nusemtl red\n") + kCubeObj);
    // The link's own path lies inside the folder and only its target is outside, so comparing the
    // written path with the folder would not be enough.
    fs::create_symlink(path("secret.png"), m_dir / "model" / "link.png");
    writeBytes(m_dir / "model" / "linked.mtl", "newmtl red\nKd 1 0 0\nmap_Kd link.png\n");
    writeBytes(m_dir / "model" / "linked.obj", std::string("mtllib linked.mtl\nusemtl red\n") + kCubeObj);
    // A picture inside the folder is embedded.
    const std::string png(
        "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x01\x00"
        "\x00\x00\x01\x08\x02\x00\x00\x00\x90\x77\x53\xde\x00\x00\x00\x0c\x49\x44\x41\x54\x78"
        "\x9c\x63\xf8\xcf\xc0\x00\x00\x03\x01\x01\x00\xc9\xfe\x92\xef\x00\x00\x00\x00\x49\x45"
        "\x4e\x44\xae\x42\x60\x82",
        69);
    // The picture contains NUL bytes, so the string is built with its length of 69; without it the
    // text would end at the first NUL.
    writeBytes(m_dir / "model" / "tex" / "red.png", png);
    writeBytes(m_dir / "model" / "own.mtl", "newmtl red\nKd 1 1 1\nmap_Kd tex/red.png\n");
    writeBytes(m_dir / "model" / "own.obj",
               std::string("mtllib own.mtl\nusemtl red\nvt 0 0\nvt 1 0\nvt 1 1\n") +
                   "v 0 0 0\nv 1 0 0\nv 1 1 0\nf 1/1 2/2 3/3\n");
    CommandResult inside = run("model convert " + path("model/own.obj") + " " + path("out.glb"));
    ASSERT_EQ(inside.status, 0) << inside.out;
    ConvertedModel textured = ConvertedModels::read(readBytes(path("out.glb")));
    ASSERT_EQ(textured.materials.size(), 1u);
    // The picture is embedded byte for byte, not encoded again.
    EXPECT_EQ(textured.materials[0].image, png);
    EXPECT_EQ(textured.materials[0].imageMime, "image/png");
    // Three corners with two coordinates each.
    EXPECT_EQ(textured.parts[0].texcoords.size(), 6u);
    // Our format is plain glTF 2.0: the Khronos validator finds nothing wrong with it.
    if (runCommand("command -v node >/dev/null 2>&1").status == 0) {
        // Runs only where node is installed; elsewhere the test goes on without this check.
        CommandResult report = runCommand("node " + std::string(KOVELA_SOURCE_DIR) +
                                          "/tools/gltf-validator/validate.js " + path("out.glb"));
        EXPECT_EQ(report.status, 0) << report.out;
        EXPECT_NE(report.out.find("\"numErrors\": 0"), std::string::npos) << report.out;
    }

    for (const char* file : {"stand.obj", "linked.obj"}) {
        // If the conversion blocks on a pipe, timeout ends it after 20 seconds with a status other
        // than 0, so the test fails instead of hanging.
        CommandResult r =
            run("model convert " + path(std::string("model/") + file) + " " + path("out.glb"), "timeout 20");
        ASSERT_EQ(r.status, 0) << file << ": " << r.out;
        // A file left out is no error: the conversion succeeds, says so in its output and leaves
        // the material without a picture.
        EXPECT_NE(r.out.find("nicht gelesen"), std::string::npos) << r.out;
        ConvertedModel model = ConvertedModels::read(readBytes(path("out.glb")));
        for (const ModelMaterial& m : model.materials)
            EXPECT_TRUE(m.image.empty()) << file;
    }
}

} // namespace

// --- A room exported to .glb and brought back as an own model -----------------------------------

namespace {

// The world box of a glTF file read on its own: every mesh's POSITION bounds (which the format
// requires exactly) through its node's transforms.
std::pair<glm::dvec3, glm::dvec3> glbBounds(const std::string& bytes) {
    tinygltf::TinyGLTF gltf;
    // Pictures play no part in the box.
    gltf.SetImageLoader([](tinygltf::Image*, const int, std::string*, std::string*, int, int,
                           const unsigned char*, int, void*) { return true; },
                        nullptr);
    tinygltf::Model model;
    std::string error, warning;
    EXPECT_TRUE(gltf.LoadBinaryFromMemory(&model, &error, &warning,
                                          reinterpret_cast<const unsigned char*>(bytes.data()),
                                          unsigned(bytes.size())))
        << error;
    // The box starts inverted so that the first corner sets both ends. If no triangles are found
    // it stays inverted, and the size hi - lo is negative.
    glm::dvec3 lo(1e30), hi(-1e30);
    // A std::function, because the lambda has to call itself for the children, handing each the
    // world transform of its parent.
    std::function<void(int, const glm::dmat4&)> visit = [&](int index, const glm::dmat4& parent) {
        const tinygltf::Node& node = model.nodes[std::size_t(index)];
        glm::dmat4 local(1);
        // A glTF node has either a matrix or separate translation, rotation and scale. Absent
        // parts are empty vectors and keep the identity values set below.
        if (node.matrix.size() == 16) {
            local = glm::make_mat4(node.matrix.data());
        } else {
            glm::dvec3 t(0), s(1);
            glm::dquat r(1, 0, 0, 0);
            if (node.translation.size() == 3)
                t = {node.translation[0], node.translation[1], node.translation[2]};
            // glTF stores a quaternion as x, y, z, w, while the glm constructor takes w first.
            if (node.rotation.size() == 4)
                r = glm::dquat(node.rotation[3], node.rotation[0], node.rotation[1], node.rotation[2]);
            if (node.scale.size() == 3) s = {node.scale[0], node.scale[1], node.scale[2]};
            // Scale acts first, then rotation, then translation. With scale 2 and shift 3, x = 1
            // goes to 5; the reverse order would give 8.
            local = glm::translate(glm::dmat4(1), t) * glm::mat4_cast(r) * glm::scale(glm::dmat4(1), s);
        }
        glm::dmat4 world = parent * local;
        if (node.mesh >= 0)
            for (const tinygltf::Primitive& p : model.meshes[std::size_t(node.mesh)].primitives) {
                if (p.mode != TINYGLTF_MODE_TRIANGLES) continue;
                const tinygltf::Accessor& a = model.accessors[std::size_t(p.attributes.at("POSITION"))];
                // Each bit of the number picks minimum or maximum on one axis: corner 5 (binary
                // 101) is maximum x, minimum y, maximum z. All eight are needed because after a
                // rotation any of them can be the outermost. For a mesh turned at an oblique angle
                // the result may be larger than the box of its vertices.
                for (int corner = 0; corner < 8; ++corner) {
                    glm::dvec4 c(corner & 1 ? a.maxValues[0] : a.minValues[0],
                                 corner & 2 ? a.maxValues[1] : a.minValues[1],
                                 corner & 4 ? a.maxValues[2] : a.minValues[2], 1);
                    glm::dvec3 w(world * c);
                    lo = glm::min(lo, w);
                    hi = glm::max(hi, w);
                }
            }
        for (int child : node.children)
            visit(child, world);
    };
    // defaultScene is -1 when the file names none; the first scene is then used.
    for (int root : model.scenes[std::size_t(std::max(model.defaultScene, 0))].nodes)
        visit(root, glm::dmat4(1));
    return {lo, hi};
}

TEST_F(ModelCli, ARoomExportedToGlbComesBackAsAnOwnModelOfTheSameBox) {
    const std::string messestand = std::string(KOVELA_SOURCE_DIR) + "/examples/messestand.json";
    // The export goes into the model folder because add() takes its input from there.
    CommandResult exported = run("export glb " + messestand + " -o " + path("model/raum.glb"));
    ASSERT_EQ(exported.status, 0) << exported.out;
    auto [lo, hi] = glbBounds(readBytes(path("model/raum.glb")));
    glm::dvec3 size = hi - lo;
    ASSERT_GT(size.x, 1) << "the room's floor at least";

    // glTF lengths are metres. Naming the unit keeps the entry's size directly comparable with the
    // box read from the file.
    CommandResult added = add("raum.glb", "--unit m");
    ASSERT_EQ(added.status, 0) << added.out;
    Project project = ProjectFiles::load(path("out.json"));
    CustomModel own = CustomCatalog::of(project).at(0);
    // Height is compared with y and depth with z, since y points up in glTF. The tolerance is one
    // millimetre.
    EXPECT_NEAR(own.entry.w, size.x, 1e-3);
    EXPECT_NEAR(own.entry.h, size.y, 1e-3);
    EXPECT_NEAR(own.entry.d, size.z, 1e-3);

    // Placed where the room was, the drawn model covers the same box.
    PlanObject placed = own.entry.instance();
    // A placed object is positioned by its centre in x and z and by its underside in y. A box from
    // -2 to 4 in x is therefore placed at 1.
    placed.setX((lo.x + hi.x) / 2);
    placed.setY(lo.y);
    placed.setZ((lo.z + hi.z) / 2);
    scene::ModelLibrary library(fs::temp_directory_path(), {});
    // The library has to know the project's own models before it is asked for one below.
    library.registerOwnModels(project);
    scene::NodePtr model = library.model(placed, true, false);
    // The holder carries the placement, so the world coordinates taken below include the position
    // in the room.
    scene::NodePtr holder = scene::Node::make();
    holder->setPosition({float(placed.x()), float(placed.y()), float(placed.z())});
    holder->addChild(model);
    glm::dvec3 drawnLo(1e30), drawnHi(-1e30);
    for (scene::Node* node : holder->findAll([](const scene::Node& n) { return n.geometry() != nullptr; })) {
        const scene::MeshData& mesh = *node->geometry()->mesh();
        // This box comes from the drawn vertices themselves, not from stored bounds, so it checks
        // the whole way from export through conversion to drawing against glbBounds.
        for (const glm::vec3& p : mesh.positions) {
            glm::dvec3 w(node->convertToWorld(p));
            drawnLo = glm::min(drawnLo, w);
            drawnHi = glm::max(drawnHi, w);
        }
    }
    // Both ends are compared on each axis, so a model of the right size in the wrong place fails
    // too.
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(drawnLo[k], lo[k], 1e-3) << k;
        EXPECT_NEAR(drawnHi[k], hi[k], 1e-3) << k;
    }
}

} // namespace
