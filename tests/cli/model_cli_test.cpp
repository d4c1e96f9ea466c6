// kovela-cli model convert|add with good and hostile model files.
#include "core/model/converted_model.h"
#include "core/model/custom_catalog.h"
#include "core/project_files.h"

#include "project_fixture.h"
#include "test_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace kovela::core;
using namespace kovela::testing_support;

namespace {

const char* kCubeObj = "v 0 0 0\nv 75 0 0\nv 75 0 40\nv 0 0 40\nv 0 50 0\nv 75 50 0\nv 75 50 40\nv 0 50 40\n"
                       "f 1 2 3 4\nf 5 8 7 6\nf 1 5 6 2\nf 2 6 7 3\nf 3 7 8 4\nf 4 8 5 1\n";

CommandResult run(const std::string& arguments, const std::string& environment = "") {
    return runCommand(environment + " " + std::string(KOVELA_CLI) + " " + arguments + " 2>&1");
}

class ModelCli : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() / ("kovela-model-cli-" + std::to_string(::getpid()));
        fs::create_directories(m_dir / "model");
        ProjectFiles::save(projectOfRooms({R"({"id":"r1","name":"Saal","objects":[]})"}), path("saal.json"),
                           "1");
    }
    void TearDown() override { fs::remove_all(m_dir); }
    std::string path(const std::string& name) const { return (m_dir / name).string(); }
    // "model add" of a file in the model folder into OUT, which a refusal must leave absent.
    CommandResult add(const std::string& file, const std::string& extra = "", const std::string& env = "") {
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
    for (const Case& c : cases) {
        writeBytes(m_dir / "model" / c.file, c.bytes);
        CommandResult r =
            run("model convert " + path(std::string("model/") + c.file) + " " + path("out.glb"));
        ASSERT_EQ(r.status, 0) << c.file << ": " << r.out;
        ConvertedModel model = ConvertedModels::read(readBytes(path("out.glb")));
        EXPECT_GT(model.triangleCount(), 0u) << c.file;
        std::array<float, 3> size = model.bounds().size();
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
    EXPECT_NEAR(list[0].entry.w, 0.75, 1e-6);
    EXPECT_NEAR(list[0].entry.d, 0.40, 1e-6);
    EXPECT_NEAR(list[0].entry.h, 0.50, 1e-6);
    EXPECT_EQ(project.attachment(list[0].original)->bytes, kCubeObj);
    EXPECT_NO_THROW(ConvertedModels::read(project.attachment(list[0].model)->bytes));

    CommandResult given = add("cube.obj", "--size 2x1x3");
    ASSERT_EQ(given.status, 0) << given.out;
    list = CustomCatalog::of(ProjectFiles::load(path("out.json")));
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].category, "Ausstattung");
    EXPECT_EQ(list[0].entry.w, 2);
    EXPECT_EQ(list[0].entry.h, 3);

    EXPECT_EQ(add("cube.obj", "--size 2x1").status, 2);
    EXPECT_EQ(add("cube.obj", "--category Küche").status, 2);
}

// Every refusal: a German message, status 1, and no project written.
TEST_F(ModelCli, RefusesBadModelsAndChangesNothing) {
    std::string garbage = "\x01\x02\x03 dies ist kein Modell \xff\xfe";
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
    writeBytes(m_dir / "model" / "cube.obj", kCubeObj);
    CommandResult crashed = add("cube.obj", "", "KOVELA_MODEL_CONVERT_FAULT=crash");
    EXPECT_EQ(crashed.status, 1);
    EXPECT_NE(crashed.out.find("Der Import von „cube.obj“ ist abgestürzt"), std::string::npos) << crashed.out;
    CommandResult hung =
        add("cube.obj", "", "KOVELA_MODEL_CONVERT_FAULT=hang KOVELA_MODEL_CONVERT_TIMEOUT_MS=400");
    EXPECT_EQ(hung.status, 1);
    EXPECT_NE(hung.out.find("dauerte länger als 0,4 s und wurde abgebrochen"), std::string::npos) << hung.out;
    EXPECT_FALSE(fs::exists(path("out.json")));
}

TEST_F(ModelCli, HugeFilesAreRefusedBeforeReading) {
    // Sparse files: their size is all they have.
    auto sparse = [&](const std::string& name, std::uint64_t size, std::string_view head) {
        writeBytes(m_dir / "model" / name, head);
        fs::resize_file(m_dir / "model" / name, size);
    };
    sparse("huge.obj", std::uint64_t(2) << 30, "v 0 0 0\n");
    CommandResult huge = add("huge.obj");
    EXPECT_EQ(huge.status, 1);
    EXPECT_NE(huge.out.find("ist zu groß"), std::string::npos) << huge.out;

    // A binary STL of 10,000,001 triangles, 500 MB.
    std::string header(80, ' ');
    std::uint32_t count = 10'000'001;
    header.append(reinterpret_cast<const char*>(&count), 4);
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
    writeBytes(m_dir / "model" / "stand.obj",
               std::string("mtllib ../outside.mtl\nmtllib inner.mtl\nusemtl red\n") + kCubeObj);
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
    writeBytes(m_dir / "model" / "tex" / "red.png", png);
    writeBytes(m_dir / "model" / "own.mtl", "newmtl red\nKd 1 1 1\nmap_Kd tex/red.png\n");
    writeBytes(m_dir / "model" / "own.obj",
               std::string("mtllib own.mtl\nusemtl red\nvt 0 0\nvt 1 0\nvt 1 1\n") +
                   "v 0 0 0\nv 1 0 0\nv 1 1 0\nf 1/1 2/2 3/3\n");
    CommandResult inside = run("model convert " + path("model/own.obj") + " " + path("out.glb"));
    ASSERT_EQ(inside.status, 0) << inside.out;
    ConvertedModel textured = ConvertedModels::read(readBytes(path("out.glb")));
    ASSERT_EQ(textured.materials.size(), 1u);
    EXPECT_EQ(textured.materials[0].image, png);
    EXPECT_EQ(textured.materials[0].imageMime, "image/png");
    EXPECT_EQ(textured.parts[0].texcoords.size(), 6u);

    for (const char* file : {"stand.obj", "linked.obj"}) {
        CommandResult r =
            run("model convert " + path(std::string("model/") + file) + " " + path("out.glb"), "timeout 20");
        ASSERT_EQ(r.status, 0) << file << ": " << r.out;
        EXPECT_NE(r.out.find("nicht gelesen"), std::string::npos) << r.out;
        ConvertedModel model = ConvertedModels::read(readBytes(path("out.glb")));
        for (const ModelMaterial& m : model.materials)
            EXPECT_TRUE(m.image.empty()) << file;
    }
}

} // namespace
