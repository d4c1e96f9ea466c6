// "kovela-cli export glb" as a user runs it, and its files judged by the Khronos glTF validator.
#include "core/json_value.h"

#include "test_files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using kovela::testing_support::runCommand;

// Must stay above the two paths below: globals in one file are initialised in order, and both are
// built from it.
const fs::path source = KOVELA_SOURCE_DIR;
const std::string messestand = (source / "examples" / "messestand.json").string();
const std::string plan = (source / "tests" / "scene" / "data" / "gltf" / "plan.json").string();

// Gives a test an empty directory for its exports and removes it afterwards. The projects
// themselves are read from the source tree.
class CliGlb : public testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() / ("kovela-glb-" + std::to_string(::getpid()));
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }
    std::string out(const std::string& name) const { return (m_dir / name).string(); }
    fs::path m_dir;
};

// `name` serves both as the label shown on failure and as the name of the exported file, so it has
// to be unique and usable in a path. `arguments` is appended to the command as it is; an empty
// string exports with the default options.
struct ValidatorCase {
    const char* name;
    std::string project;
    std::string arguments;
};

// Rooms, floors and the site in every quality, with moving heads on a truss, standing fixtures,
// textured floors and furniture, hidden objects and layers.
const ValidatorCase validatorCases[] = {
    {"messestand-work", messestand, "--quality work"},
    {"messestand-detail", messestand, ""},
    {"messestand-studio", messestand, "--quality studio"},
    {"plan-room-detail", plan, "--room A0000000-0000-4000-8000-000000000001"},
    {"plan-floor-studio", plan, "--floor 1 --quality studio"},
    {"plan-site-work", plan, "--site --quality work"},
    {"plan-site-detail", plan, "--site --quality detail"},
};

TEST_F(CliGlb, TheValidatorFindsNoErrorInAnyExport) {
    // Node.js is optional on a test machine. Without it the test is skipped, not failed, before
    // anything is exported.
    if (runCommand("command -v node >/dev/null 2>&1").status != 0)
        GTEST_SKIP()
            << "node fehlt: der glTF-Validator läuft mit Node.js (scripts/install-deps installiert es).";
    const std::string validator = (source / "tools" / "gltf-validator" / "validate.js").string();
    // The harness itself: a cut-off file is an error to the validator.
    std::string cut = out("abgeschnitten.glb");
    // "-o -" sends the model to standard output and head keeps its first 600 bytes. The status of
    // a pipe is that of its last command, so this asserts that head succeeded.
    ASSERT_EQ(runCommand(std::string(KOVELA_CLI) + " export glb " + messestand +
                         " -o - --quality work | head -c 600 > " + cut)
                  .status,
              0);
    auto refused = runCommand("node " + validator + " " + cut + " 2>&1");
    EXPECT_EQ(refused.status, 1) << refused.out;
    // Proves that the validator reports errors through this path before the loop relies on finding
    // none. The default of 0 makes a report without the count fail.
    EXPECT_GT(kovela::core::JSONValue::parse(refused.out).object()["issues"].object().num("numErrors", 0), 0);

    for (const ValidatorCase& c : validatorCases) {
        SCOPED_TRACE(c.name);
        std::string file = out(std::string(c.name) + ".glb");
        auto exported = runCommand(std::string(KOVELA_CLI) + " export glb " + c.project + " -o " + file +
                                   " " + c.arguments + " 2>&1");
        ASSERT_EQ(exported.status, 0) << exported.out;
        ASSERT_TRUE(fs::exists(file));
        auto report = runCommand("node " + validator + " " + file + " 2>&1");
        // 2: the validator did not run (not installed, unreadable file); 1: the file has errors.
        ASSERT_NE(report.status, 2) << report.out;
        kovela::core::JSONValue json = kovela::core::JSONValue::parse(report.out);
        const kovela::core::JSONObject& issues = json.object()["issues"].object();
        // Here the default is -1, so a report that lacks the count fails instead of looking like
        // zero errors.
        EXPECT_EQ(issues.num("numErrors", -1), 0) << report.out;
        EXPECT_EQ(report.status, 0);
        // The validator read the whole model.
        const kovela::core::JSONObject& info = json.object()["info"].object();
        // An export without any geometry could be free of errors too, so the model must contain
        // triangles and a default scene.
        EXPECT_GT(info.num("totalTriangleCount", 0), 0);
        EXPECT_TRUE(info.flag("hasDefaultScene", false));
    }
}

TEST_F(CliGlb, BadOptionsAreRefusedInGermanAndWriteNothing) {
    struct Case {
        std::string arguments;
        int status;
        std::string message;
    };
    // Options that are malformed or exclude each other give 2. Well-formed ones that match nothing
    // in the project, an unknown room or a floor without rooms, give 1. A floor has to be a whole
    // number, so "1.5" is refused as "erster" is.
    const Case cases[] = {
        {"--quality fein", 2, "unbekannte Qualität „fein“ (work, detail oder studio)."},
        {"--floor erster", 2, "ungültiges Geschoss „erster“ (eine ganze Zahl)."},
        {"--floor 1.5", 2, "ungültiges Geschoss „1.5“ (eine ganze Zahl)."},
        {"--room A0000000-0000-4000-8000-000000000001 --site", 2,
         "nur eines von --room, --floor und --site angeben."},
        {"--floor 1 --site", 2, "nur eines von --room, --floor und --site angeben."},
        {"--paper A3", 2, "Papier, Maßstab und Seiten gibt es nur für pdf."},
        {"--room GIBTS-NICHT", 1, "Der Raum „GIBTS-NICHT“ ist nicht im Projekt."},
        {"--floor 7", 1, "Im Geschoss 7 liegt kein Raum."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        std::string file = out("fehler.glb");
        auto result = runCommand(std::string(KOVELA_CLI) + " export glb " + plan + " -o " + file + " " +
                                 c.arguments + " 2>&1");
        EXPECT_EQ(result.status, c.status);
        EXPECT_NE(result.out.find(c.message), std::string::npos) << result.out;
        // The rows share one target that is never removed between them, so a file written by one
        // would show up in those after it.
        EXPECT_FALSE(fs::exists(file));
    }
    // The model options belong to glb only.
    auto dxf = runCommand(std::string(KOVELA_CLI) + " export dxf " + plan + " -o " + out("plan.dxf") +
                          " --quality work 2>&1");
    EXPECT_EQ(dxf.status, 2);
    EXPECT_NE(dxf.out.find("Raum, Geschoss, Gelände und Qualität gibt es nur für glb."), std::string::npos);
    EXPECT_FALSE(fs::exists(out("plan.dxf")));
    // A file that holds no project.
    auto broken = runCommand(std::string(KOVELA_CLI) + " export glb " + out("fehlt.json") + " -o " +
                             out("fehlt.glb") + " 2>&1");
    // A project file that does not exist gives 2, as in the other commands that read a project,
    // and leaves no target behind.
    EXPECT_EQ(broken.status, 2);
    EXPECT_FALSE(fs::exists(out("fehlt.glb")));
}

TEST_F(CliGlb, WritesToStandardOutputAsGlb) {
    // stderr is not redirected here, so no message can mix with the model's bytes. A binary glTF
    // file begins with the four characters "glTF", which is all that head lets through. The status
    // checked next is head's, as the last command in the pipe.
    auto result = runCommand(std::string(KOVELA_CLI) + " export glb " + messestand +
                             " -o - --quality work | head -c 4");
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, "glTF");
}

} // namespace
