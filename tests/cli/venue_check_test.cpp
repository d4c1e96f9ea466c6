// kovela-cli venue-check and export escape-plan as a user runs them.
#include "core/json_value.h"

#include "test_files.h"
#include "venue_halls.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;
using kovela::testing_support::baseHall;
using kovela::testing_support::Hall;

namespace {

using Result = kovela::testing_support::CommandResult;
using kovela::testing_support::runCommand;

// Stderr is left out of the result, so the JSON can be parsed as it comes. A test that looks for
// an error message has to append 2>&1 itself.
Result run(const std::string& arguments) {
    return runCommand(std::string(KOVELA_CLI) + " " + arguments);
}

class CliVenue : public testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() / ("kovela-venue-" + std::to_string(::getpid()));
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }
    // Returns the full path, ready to be put into a command line. The stream is a temporary that
    // closes at the end of its statement, so the file is complete before the program reads it.
    std::string write(const char* name, const kovela::core::Project& project) {
        std::ofstream((m_dir / name).string()) << project.encoded();
        return (m_dir / name).string();
    }
    fs::path m_dir;
};

TEST_F(CliVenue, JsonHoldsTheFiguresAndFindings) {
    Hall hall = baseHall();
    // The hall alone passes without findings, as the next test shows. This row of 21 seats exceeds
    // the permitted 20 by one and is the single cause of the finding below.
    hall.row(-5.5 + 0.225, 4, 21);
    Result result = run("venue-check --json " + write("saal.json", hall.project()));
    // Findings give status 1, yet the full report is still printed.
    EXPECT_EQ(result.status, 1);
    kovela::core::JSONValue json = kovela::core::JSONValue::parse(result.out);
    EXPECT_EQ(json["room"].string(), "R");
    EXPECT_EQ(json["rules"].string(), "Muster");
    EXPECT_TRUE(json["applies"].boolean());
    // The base hall counts 243 visitors; the 21 new seats bring them to 264. The required exit
    // width stays at 1.80 m.
    EXPECT_EQ(json["visitors"].number(), 264);
    EXPECT_EQ(json["exitWidth"].number(), 4);
    EXPECT_EQ(json["requiredExitWidth"].number(), 1.8);
    EXPECT_GT(json["longestRoute"].number(), 10);
    ASSERT_EQ(json["findings"].array().size(), 1u);
    const kovela::core::JSONValue& finding = json["findings"].array()[0];
    EXPECT_EQ(finding["rule"].string(), "seatsPerRow");
    EXPECT_EQ(finding["paragraph"].string(), "§ 10 Abs. 6");
    EXPECT_EQ(finding["text"].string(),
              "Reihe mit 21 Plätzen zwischen zwei Gängen, zulässig 20 (§ 10 Abs. 6)");
    // The finding carries the id of each seat in the row, not just one for the row as a whole.
    EXPECT_EQ(finding["objectIds"].array().size(), 21u);
    // The disclaimer belongs to the text report and must not slip into the JSON.
    EXPECT_EQ(result.out.find("Planungshilfe"), std::string::npos);
}

TEST_F(CliVenue, TextNamesFiguresAndTheDisclaimer) {
    std::string file = write("saal.json", baseHall().project());
    Result result = run("venue-check " + file);
    EXPECT_EQ(result.status, 0) << result.out;
    // The lines are compared as one block, which fixes their order and the German decimal comma as
    // well.
    EXPECT_NE(result.out.find("Regelwerk: Muster\nBesucher: 243 (240 Sitzplätze)\nAusgangsbreite: 4,00 m, "
                              "erforderlich 1,80 m\n"),
              std::string::npos)
        << result.out;
    EXPECT_NE(result.out.find(
                  "Keine Befunde.\nPlanungshilfe – ersetzt keine Prüfung durch die zuständige Behörde.\n"),
              std::string::npos);
}

TEST_F(CliVenue, RulesFromTheProjectOrTheOption) {
    Hall hall = baseHall();
    // The chairs of the base hall make way for the tighter block; the other objects stay.
    std::erase_if(hall.items, [](const auto& o) { return o.textView("type", "") == "foldchair"; });
    hall.block(-5.5, -8, 12, 20, 0.9); // 0.40 m passages: enough for Muster, not for the state variant
    kovela::core::Project project = hall.project();
    std::string muster = write("muster.json", project);
    EXPECT_EQ(run("venue-check " + muster).status, 0);
    // Same file as in the call before, so the change from 0 to 1 comes from the option alone.
    EXPECT_EQ(run("venue-check " + muster + " --rules Rheinland-Pfalz").status, 1);
    // Now the project itself names the rule set, and no option is passed.
    project.raw().set("venueRules", "Rheinland-Pfalz");
    std::string state = write("land.json", project);
    Result result = run("venue-check --json " + state);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(kovela::core::JSONValue::parse(result.out)["rules"].string(), "Rheinland-Pfalz");
    // An unknown rule set in the project gives status 1, because the data is at fault. The same
    // name given to --rules is a usage error with status 2, see WrongUsage.
    project.raw().set("venueRules", "Atlantis");
    Result unknown = run("venue-check " + write("atlantis.json", project) + " 2>&1");
    EXPECT_EQ(unknown.status, 1);
    EXPECT_NE(unknown.out.find("Das Regelwerk „Atlantis“ des Projekts gibt es nicht."), std::string::npos);
}

// Starts from a bare hall instead of the base hall, to stay within the 200 visitors up to which
// the regulation does not apply. That is no finding, so the status is 0.
TEST_F(CliVenue, SmallRoomSaysTheRegulationDoesNotApply) {
    Hall hall;
    hall.doorLeft(0, 0.9);
    hall.block(-5.5, -8, 5, 20);
    Result result = run("venue-check " + write("klein.json", hall.project()));
    EXPECT_EQ(result.status, 0);
    EXPECT_NE(result.out.find("Die Versammlungsstättenverordnung gilt nicht: höchstens 200 Besucher.\n"),
              std::string::npos)
        << result.out;
}

TEST_F(CliVenue, WrongUsage) {
    std::string file = write("saal.json", baseHall().project());
    // In turn: no file, unknown rule set, unknown room, unknown option, option without its value,
    // two files, and a file that does not exist. The first entry is wrapped in std::string because
    // a braced list in a range-for needs elements of one type.
    for (const std::string& args :
         {std::string("venue-check"), "venue-check " + file + " --rules Atlantis",
          "venue-check " + file + " --room nirgends", "venue-check " + file + " --bunt",
          "venue-check " + file + " --rules", "venue-check " + file + " " + file,
          "venue-check " + (m_dir / "fehlt.json").string()})
        EXPECT_EQ(run(args + " 2>/dev/null").status, 2) << args;
    // As run drops stderr, the match also shows that the help goes to stdout.
    Result help = run("venue-check --help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("Aufruf: kovela-cli venue-check DATEI"), std::string::npos);
}

TEST_F(CliVenue, BrokenContourIsToldNotFatal) {
    Hall hall = baseHall();
    // The first and third edges are the two diagonals of the rectangle and cross at the origin, so
    // the outline is no simple polygon.
    hall.contour = "[[-20,-15],[20,15],[20,-15],[-20,15]]";
    Result result = run("venue-check " + write("kreuz.json", hall.project()) + " 2>&1");
    // Whether the result is 0 or 1 is left open; it must just not count as a usage error, and the
    // message has to name the contour.
    EXPECT_NE(result.status, 2);
    EXPECT_NE(result.out.find("Raumkontur"), std::string::npos) << result.out;
}

TEST_F(CliVenue, EscapePlanPdf) {
    Hall hall = baseHall();
    hall.row(-5.5 + 0.225, 4, 21);
    std::string file = write("saal.json", hall.project());
    std::string pdf = (m_dir / "plan.pdf").string();
    // The hall breaks the row rule, for which venue-check returns 1. The export still succeeds and
    // prints the finding on the plan.
    Result result = run("export escape-plan " + file + " -o " + pdf + " 2>&1");
    ASSERT_EQ(result.status, 0) << result.out;
    EXPECT_NE(runCommand("qpdf --check " + pdf + " 2>&1").out.find("No syntax or stream encoding errors"),
              std::string::npos);
    std::string text = runCommand("pdftotext -layout " + pdf + " -").out;
    // Each text is looked for on its own, so the layout may change without breaking the test.
    for (const char* expected :
         {"Bestuhlungs- und Rettungswegeplan", "Maßstab 1:100", "Muster", "Besucher", "264", "Ausgang 2,00 m",
          "Planungshilfe – ersetzt keine Prüfung durch die zuständige Behörde.",
          "Reihe mit 21 Plätzen zwischen zwei Gängen"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
    // 40 × 30 m at 1:100 needs A2 (landscape).
    std::string info = runCommand("pdfinfo " + pdf).out;
    // At 1:100 the hall measures 400 × 300 mm. A3 is 420 × 297 mm and 3 mm short on one side; A2
    // with 594 × 420 mm is the next size, 1684 × 1191 points when rounded.
    EXPECT_NE(info.find("1684 x 1191 pts (A2)"), std::string::npos) << info;

    // The first call fails on the unknown name. The second uses a valid one but fails because
    // export pdf does not take --rules.
    EXPECT_EQ(run("export escape-plan " + file + " -o " + pdf + " --rules Atlantis 2>/dev/null").status, 2);
    EXPECT_EQ(run("export pdf " + file + " -o " + pdf + " --rules Muster 2>/dev/null").status, 2);
}

} // namespace
