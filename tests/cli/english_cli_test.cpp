// kovela-cli in the language of the locale: English help and messages under en_US, German under de_*.
#include "test_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

using kovela::testing_support::CommandResult;
using kovela::testing_support::runCommand;

// The example's stored names are German, which lets the tests tell translated text from project
// content.
const std::string example = std::string(KOVELA_SOURCE_DIR) + "/examples/messestand.json";

// The command under exactly the given locale variables, stdout and stderr together.
CommandResult runWith(const std::string& locale, const std::string& arguments) {
    // The four variables are removed first because a value inherited from the tester's shell could
    // outrank the one under test; LC_ALL, for example, overrides LC_MESSAGES and LANG. `locale`
    // goes into the env call unquoted, so it may hold several assignments separated by spaces, or
    // be empty to run with none.
    return runCommand("env -u LANGUAGE -u LC_ALL -u LC_MESSAGES -u LANG " + locale + " " + KOVELA_CLI + " " +
                      arguments + " 2>&1");
}

CommandResult runEnglish(const std::string& arguments) {
    return runWith("LANG=en_US.UTF-8", arguments);
}

TEST(EnglishCli, HelpSpeaksEnglish) {
    const CommandResult overview = runEnglish("--help");
    EXPECT_EQ(overview.status, 0);
    // These pieces come from different parts of the help: usage line, command list, a command's
    // description and the closing hint.
    for (const char* text :
         {"Usage: kovela-cli COMMAND [ARGUMENTS]", "Commands:", "validate FILE...",
          "Checks project files and folders", "\"kovela-cli COMMAND --help\" shows the help"})
        EXPECT_NE(overview.out.find(text), std::string::npos) << text << "\n" << overview.out;
    // The reverse check catches a help text that is translated just in part, which the searches
    // above would let through.
    for (const char* german : {"Aufruf", "Befehle", "DATEI", "Prüft"})
        EXPECT_EQ(overview.out.find(german), std::string::npos) << german;

    const CommandResult info = runEnglish("info --help");
    EXPECT_EQ(info.status, 0);
    EXPECT_NE(info.out.find("Usage: kovela-cli info FILE [--json]"), std::string::npos) << info.out;
}

TEST(EnglishCli, MessagesAndReportsSpeakEnglish) {
    // A row passes when its text occurs somewhere in the output, so one command can appear in
    // several rows to check separate lines, as venue-check and info do. Statuses mean the same as
    // in German: 2 for a wrong command line, 1 for input that cannot be used. Conflicting options
    // such as --room with --site give 2, while an unknown room on its own gives 1.
    const struct {
        std::string arguments;
        int status;
        std::string text;
    } cases[] = {
        {"gibtsnicht", 2, "kovela-cli: unknown command “gibtsnicht”."},
        {"validate --gibtsnicht " + example, 2, "unknown option “--gibtsnicht”."},
        {"validate", 2, "no file given."},
        {"merge " + example + " " + example, 2, "give the target with -o."},
        {"export xyz " + example, 2, "unknown format “xyz”"},
        {"validate " + example, 0, "valid (2 rooms, 9 objects)"},
        {"venue-check " + example, 0, "Exit width: 0.00 m, required 1.20 m"},
        {"venue-check " + example, 0,
         "Planning aid – does not replace an inspection by the responsible authority."},
        // Core's messages too.
        {"validate /nonexistent/fehlt.json", 1,
         "The file “fehlt.json” could not be opened because it does not exist."},
        {"info " + example, 0, "Objects in total: 9"},
        {"info " + example, 0, "7 objects · active"},
        // Numbers in the English way; the room names are what the user typed.
        {"info " + example, 0,
         "Halle 1 · Erdgeschoss (floor 0) · 20.00 × 16.00 × 6.00 m · 320.0 m² · 7 objects"},
        // Own models: the command's, the converter's and the editor's import's messages.
        {"model", 2, "give convert or add."},
        {"model frob", 2, "unknown subcommand “frob” (convert or add)."},
        {"model convert /nonexistent/stand.obj out.glb", 1, "“stand.obj” is not a readable file."},
        {"model convert " + std::string(KOVELA_SOURCE_DIR) + "/README.md out.glb", 1,
         "“README.md”: The format is not supported"},
        {"model add " + example + " stand.obj -o out.json --name Stand --size 1x2", 2,
         "--size is WxDxH in metres"},
        {"model add " + example + " /nonexistent/stand.obj -o out.json --name Stand", 1,
         "“stand.obj” is not a readable file."},
        // export glb: the command's and the scene's messages.
        {"export glb " + example + " -o out.glb --floor zwei", 2, "invalid floor “zwei” (a whole number)."},
        {"export glb " + example + " -o out.glb --quality ultra", 2, "unknown quality “ultra”"},
        {"export glb " + example + " -o out.glb --room a --site", 2,
         "give only one of --room, --floor and --site."},
        {"export glb " + example + " -o out.glb --floor 7", 1, "There is no room on floor 7."},
        {"export glb " + example + " -o out.glb --room nirgends", 1,
         "The room “nirgends” is not in the project."},
        // The export's headings follow the language; the rows keep the stored names.
        {"materials " + example, 0, "\"Name\";\"Type\";\"Quantity\""},
    };
    // Output and arguments are printed on failure, since the rows share this one check.
    for (const auto& c : cases) {
        const CommandResult result = runEnglish(c.arguments);
        EXPECT_EQ(result.status, c.status) << c.arguments;
        EXPECT_NE(result.out.find(c.text), std::string::npos) << c.arguments << "\n" << result.out;
    }
}

// Text reports count and write numbers as the language does; --json keeps points.
TEST(EnglishCli, ReportsOfModelsAndHallPlansCountAndWriteNumbersInTheLanguage) {
    // The process id keeps test programs running side by side apart. The directory holds the
    // model, its converted copy and the plan used by the rows below.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("kovela-english-cli-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // A single triangle, 2 wide along x and 1.5 high along y. The report gives its size as 2 × 0 ×
    // 1.5, so the height along y comes last and the depth along z is 0.
    kovela::testing_support::writeBytes(dir / "tri.obj", "v 0 0 0\nv 2 0 0\nv 0 1.5 0\nf 1 2 3\n");
    // Both languages run the same conversion, so the second run has to replace the tri.glb left by
    // the first.
    const std::string convert =
        "model convert " + (dir / "tri.obj").string() + " " + (dir / "tri.glb").string();
    const std::string plan = (dir / "plan.json").string();
    // Stops here if the drawing could not be added, because the list rows need the plan it writes.
    ASSERT_EQ(
        runEnglish("underlay add " + example + " " + KOVELA_UNDERLAY_DXF + "/r2000-cm.dxf -o " + plan).status,
        0);
    // The same reports appear under both locales to show what changes: the words, the decimal mark
    // and, for coordinates, the separator. German writes (-1,000; -20,000) with a semicolon
    // because the comma is already the decimal mark. The JSON rows run under the German locale and
    // expect plain numbers; the comma after -1 and 72 is JSON's own separator.
    const struct {
        const char* locale;
        std::string arguments;
        const char* text;
    } cases[] = {
        {"LANG=en_US.UTF-8", convert, "1 triangle (work copy 1), 2.000 × 0.000 × 1.500 units"},
        {"LANG=de_DE.UTF-8", convert, "1 Dreiecke (Arbeitskopie 1), 2,000 × 0,000 × 1,500 Einheiten"},
        {"LANG=en_US.UTF-8", "underlay list " + plan,
         "(dxf) · 15 elements · 6 layers · (-1.000, -20.000) to (30.000, 2.000) m"},
        {"LANG=de_DE.UTF-8", "underlay list " + plan,
         "(dxf) · 15 Elemente · 6 Ebenen · (-1,000; -20,000) bis (30,000; 2,000) m"},
        {"LANG=de_DE.UTF-8", "underlay list --json " + plan, "\"minX\": -1,"},
        {"LANG=de_DE.UTF-8", "info --json " + example, "\"area\": 72,"},
    };
    for (const auto& c : cases) {
        const CommandResult result = runWith(c.locale, c.arguments);
        EXPECT_EQ(result.status, 0) << c.arguments << "\n" << result.out;
        EXPECT_NE(result.out.find(c.text), std::string::npos) << c.locale << " " << c.arguments << "\n"
                                                              << result.out;
    }
    // There is no fixture to clean up here, so the test removes its directory itself.
    std::filesystem::remove_all(dir);
}

TEST(EnglishCli, TheLocaleChoosesTheLanguage) {
    // The rows show which variable wins: LC_MESSAGES outranks LANG, and LANGUAGE outranks LANG,
    // with its first entry en_GB chosen before de. The region does not matter, as de_AT gives
    // German like de_DE. With the C locale or no variable at all, the help is in English.
    const struct {
        const char* locale;
        const char* text;
    } cases[] = {
        {"LANG=de_DE.UTF-8", "Aufruf: kovela-cli BEFEHL"},
        {"LANG=C.UTF-8", "Usage: kovela-cli COMMAND"},
        {"", "Usage: kovela-cli COMMAND"},
        {"LANG=en_US.UTF-8 LC_MESSAGES=de_AT.UTF-8", "Aufruf: kovela-cli BEFEHL"},
        {"LANG=de_DE.UTF-8 LANGUAGE=en_GB:de", "Usage: kovela-cli COMMAND"},
    };
    for (const auto& c : cases)
        EXPECT_NE(runWith(c.locale, "--help").out.find(c.text), std::string::npos) << c.locale;
}

} // namespace
