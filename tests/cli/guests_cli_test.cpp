// kovela-cli guests … and export seating|placecards as a user runs them.
#include "core/guests/guest_list.h"
#include "core/project_files.h"

#include "guest_fixture.h"
#include "test_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace kovela::core;
using namespace kovela::testing_support;

namespace {

// Stderr is folded into stdout, so a test finds the program's error messages in out too. The
// arguments go to the shell unquoted, which means a path with a space in it would fall apart into
// two arguments.
CommandResult run(const std::string& arguments) {
    return runCommand(std::string(KOVELA_CLI) + " " + arguments + " 2>&1");
}

class GuestsCli : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run side by side out of each other's files.
        // Tests within one process get the same name again, which works because TearDown removes
        // the directory after each of them.
        m_dir = fs::temp_directory_path() / ("kovela-guests-cli-" + std::to_string(::getpid()));
        fs::create_directories(m_dir);
        ProjectFiles::save(banquetProject(), path("saal.json"), "1");
        // Each row has a job: Eva names a table, Otto shares her group but has none, and Pia comes
        // twice so that one row is a duplicate. The first header may follow the byte order mark
        // directly because V is not a hex digit; a column starting with A to F would be swallowed
        // by the \xBF escape.
        writeBytes(path("gaeste.csv"), "\xEF\xBB\xBFVorname;Nachname;Gruppe;Menü;Tisch\n"
                                       "Eva;Braun;Familie;Fisch;Tisch A\n"
                                       "Otto;Braun;Familie;Vegan;\n"
                                       "Pia;Roth;;;\n"
                                       "Pia;Roth;;;\n");
    }
    void TearDown() override { fs::remove_all(m_dir); }
    std::string path(const char* name) const { return (m_dir / name).string(); }
    fs::path m_dir;
};

// The commands form a chain: import writes mit-gaesten.json, assign turns that into
// platziert.json, and the lists and exports read the latter. The first two statuses are therefore
// asserted, since nothing after them means anything without their files.
TEST_F(GuestsCli, ImportAssignListAndPrint) {
    CommandResult imported = run("guests import " + path("saal.json") + " " + path("gaeste.csv") + " -o " +
                                 path("mit-gaesten.json"));
    ASSERT_EQ(imported.status, 0) << imported.out;
    EXPECT_NE(imported.out.find("Dublette: Pia Roth – übersprungen"), std::string::npos) << imported.out;
    // Four data rows less the second Pia make three guests.
    EXPECT_NE(imported.out.find("3 Gäste importiert, 1 Dubletten"), std::string::npos) << imported.out;
    Project project = ProjectFiles::load(path("mit-gaesten.json"));
    ASSERT_EQ(Guests::list(project).size(), 3u);
    // The file gives the table by its name, Tisch A; the project stores the id of that table, ta.
    EXPECT_EQ(Guests::list(project)[0].tableId, "ta");
    // Pia's empty menu adds no entry of its own.
    EXPECT_EQ(Guests::menus(project), (std::vector<std::string>{"Fisch", "Vegan"}));

    CommandResult assigned =
        run("guests assign " + path("mit-gaesten.json") + " -o " + path("platziert.json"));
    ASSERT_EQ(assigned.status, 0) << assigned.out;
    EXPECT_NE(assigned.out.find("3 Gäste platziert, 0 Gäste ohne Platz"), std::string::npos) << assigned.out;

    CommandResult list = run("guests list " + path("platziert.json"));
    ASSERT_EQ(list.status, 0);
    // Eva had Tisch A; Otto of her group joins her there.
    EXPECT_NE(list.out.find("Braun, Eva (Familie) · Tisch A · Platz 1 · Fisch\n"), std::string::npos)
        << list.out;
    EXPECT_NE(list.out.find("Braun, Otto (Familie) · Tisch A · Platz 2 · Vegan\n"), std::string::npos)
        << list.out;

    CommandResult csv = run("guests list " + path("platziert.json") + " --csv");
    EXPECT_EQ(csv.out.substr(0, 3), "\xEF\xBB\xBF");
    // The CSV export ends its lines with CRLF, and offen stands in the row although the imported
    // file had no such column.
    EXPECT_NE(csv.out.find("Eva;Braun;Familie;Fisch;offen;Tisch A;Platz 1;;\r\n"), std::string::npos)
        << csv.out;
    CommandResult json = run("guests list " + path("platziert.json") + " --json");
    EXPECT_NE(json.out.find("\"table\": \"Tisch A\""), std::string::npos) << json.out;

    CommandResult catering = run("guests catering " + path("platziert.json"));
    EXPECT_NE(catering.out.find("Tisch A;Fisch;1\r\n"), std::string::npos) << catering.out;

    // Both formats write to the same out.pdf. On the second pass the seating plan still lies
    // there, so the status has to be asserted before the text is read.
    for (const char* format : {"seating", "placecards"}) {
        CommandResult pdf =
            run(std::string("export ") + format + " " + path("platziert.json") + " -o " + path("out.pdf"));
        ASSERT_EQ(pdf.status, 0) << format << ": " << pdf.out;
        EXPECT_NE(runCommand("pdftotext -enc UTF-8 '" + path("out.pdf") + "' -").out.find("Eva Braun"),
                  std::string::npos)
            << format;
    }
}

TEST_F(GuestsCli, BadInputLeavesNoFileAndSaysWhy) {
    // The length 12 must be given: built from the bare literal, the string would end at the first
    // zero byte and lose the last four bytes.
    writeBytes(path("bild.csv"), std::string("\x89PNG\r\n\x1a\n\0\0\0\r", 12));
    CommandResult binary =
        run("guests import " + path("saal.json") + " " + path("bild.csv") + " -o " + path("neu.json"));
    EXPECT_EQ(binary.status, 1);
    EXPECT_NE(binary.out.find("Binärdaten"), std::string::npos) << binary.out;
    EXPECT_FALSE(fs::exists(path("neu.json")));

    // The same output name serves again. The check above has shown that it does not exist, so a
    // file found now would come from this command.
    CommandResult missing =
        run("guests import " + path("saal.json") + " " + path("fehlt.csv") + " -o " + path("neu.json"));
    EXPECT_EQ(missing.status, 1);
    EXPECT_FALSE(fs::exists(path("neu.json")));

    // The command line is right but the project holds no guests, hence status 1. Status 2 is kept
    // for wrong calls, as below.
    CommandResult noGuests = run("export seating " + path("saal.json") + " -o " + path("leer.pdf"));
    EXPECT_EQ(noGuests.status, 1);
    EXPECT_NE(noGuests.out.find("Keine Gäste im Projekt."), std::string::npos) << noGuests.out;

    // In turn: no subcommand, an unknown one, no output file, and two output formats at once. The
    // input files exist, so the status comes from the arguments.
    EXPECT_EQ(run("guests").status, 2);
    EXPECT_EQ(run("guests tanzen " + path("saal.json")).status, 2);
    EXPECT_EQ(run("guests import " + path("saal.json") + " " + path("gaeste.csv")).status, 2); // no -o
    EXPECT_EQ(run("guests list " + path("saal.json") + " --json --csv").status, 2);
}

} // namespace
