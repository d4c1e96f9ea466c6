// kovela-cli as a user runs it: output lines and exit statuses.
#include "core/json_value.h"
#include "core/project_files.h"
#include "editor/exports.h"

#include "test_files.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <sys/wait.h>

namespace fs = std::filesystem;

namespace {

using Result = kovela::testing_support::CommandResult;
using kovela::testing_support::runCommand;

// Runs the tool through the shell and folds stderr into stdout, so `out` holds messages and normal
// output in one text. The arguments are pasted in unquoted: they split at spaces, and a path
// containing a space would arrive as two arguments. No locale is set here, so the German texts the
// tests expect depend on the one the command finds in its environment.
Result run(const std::string& arguments) { return runCommand(std::string(KOVELA_CLI) + " " + arguments + " 2>&1"); }

// Gives a test its own directory with three small inputs: a valid example project, a file that
// breaks off in the middle of its JSON, and one that is valid JSON but has no project data. The
// fixtures for project commands, apply, generated projects and underlays derive from it and add
// their own files beside these.
class CliValidate : public testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs that run at the same time out of each other's
        // directory. Tests within one process reuse the name, which works because TearDown removes
        // the directory first; a leftover gut.json would make copy_file throw, as it does not
        // overwrite by default.
        m_dir = fs::temp_directory_path() / ("kovela-cli-" + std::to_string(::getpid()));
        fs::create_directories(m_dir);
        fs::copy_file(fs::path(KOVELA_SOURCE_DIR) / "examples" / "messestand.json", m_dir / "gut.json");
        // The unnamed stream is destroyed at the end of the statement, which flushes and closes
        // the file before a command reads it.
        std::ofstream(m_dir / "kaputt.json") << "{";
        std::ofstream(m_dir / "leer.json") << "{}";
    }
    void TearDown() override { fs::remove_all(m_dir); }
    std::string path(const char* name) const { return (m_dir / name).string(); }
    fs::path m_dir;
};

// One call gets four files, the valid one first. A bad file does not stop the run: the later ones
// are still reported, in argument order, and the single exit status is 1 although gut.json passed.
TEST_F(CliValidate, ReportsEachFileOnItsOwnLine) {
    Result all = run("validate " + path("gut.json") + " " + path("leer.json") + " " + path("kaputt.json") + " " +
                  path("fehlt.json"));
    EXPECT_EQ(all.status, 1);
    // Compares the whole output, so an additional line or a changed order fails too. The prefix is
    // the path as it was given, while the message for the missing file names just its last part.
    EXPECT_EQ(all.out,
              path("gut.json") + ": gültig (2 Räume, 9 Objekte)\n" + path("leer.json") +
                  ": Raum- und Objektdaten fehlen.\n" + path("kaputt.json") +
                  ": The JSON document has an improper structure: missing or superfluous commas, braces, missing "
                  "keys, etc.\n" +
                  path("fehlt.json") +
                  ": Die Datei „fehlt.json“ konnte nicht geöffnet werden, da sie nicht existiert.\n");
}

// Fixes the meaning of the statuses for validate: 0 for a valid file, 1 for a file that fails the
// check, 2 for a wrong command line such as no file, an unknown option or an unknown command.
// Asking for help counts as success.
TEST_F(CliValidate, ExitStatuses) {
    EXPECT_EQ(run("validate " + path("gut.json")).status, 0);
    EXPECT_EQ(run("validate " + path("leer.json")).status, 1);
    EXPECT_EQ(run("validate").status, 2);
    EXPECT_EQ(run("validate --gibtsnicht " + path("gut.json")).status, 2);
    EXPECT_EQ(run("gibtsnicht").status, 2);
    EXPECT_EQ(run("").status, 2);
    Result help = run("validate --help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("Aufruf: kovela-cli validate"), std::string::npos);
}

TEST_F(CliValidate, DoubleDashAllowsFileNamesStartingWithADash) {
    fs::copy_file(m_dir / "gut.json", m_dir / "-gut.json");
    // The command changes into the directory so that the argument is the bare name "-gut.json"; a
    // full path would start with a slash and never look like an option. This needs a shell prefix,
    // hence runCommand instead of run.
    EXPECT_EQ(runCommand("cd '" + m_dir.string() + "' && " + KOVELA_CLI + " validate -- -gut.json").out,
              "-gut.json: gültig (2 Räume, 9 Objekte)\n");
}

// ---------------------------------------------------------------------------------------------
// Commands on one project

class CliProject : public CliValidate {
protected:
    std::string example() const { return path("gut.json"); }
    // Reads in binary mode so that comparisons see the exact bytes. A file that cannot be opened
    // yields an empty string, not an error, so two missing files would compare equal; check the
    // command's status before relying on the content.
    std::string slurp(const std::string& file) const {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
};

TEST_F(CliProject, InfoNamesRoomsAndCounts) {
    Result text = run("info " + example());
    EXPECT_EQ(text.status, 0);
    EXPECT_NE(text.out.find("Titel: Messestand Beispiel\n"), std::string::npos) << text.out;
    // The text report uses German decimal commas. The area follows from the sides, 20 × 16 = 320,
    // and the room holds 7 of the 9 objects counted in the total below.
    EXPECT_NE(text.out.find("Halle 1 · Erdgeschoss (Geschoss 0) · 20,00 × 16,00 × 6,00 m · 320,0 m² · 7 Objekte · aktiv"),
              std::string::npos)
        << text.out;
    EXPECT_NE(text.out.find("Objekte gesamt: 9\n"), std::string::npos);

    // Since run merges stderr into the output, a warning printed beside the report would end up in
    // the text that is parsed here.
    Result json = run("info --json " + example());
    kovela::core::JSONValue info = kovela::core::JSONValue::parse(json.out);
    EXPECT_EQ(info["objects"].number(), 9);
    EXPECT_EQ(info["rooms"].array().size(), 2u);
    EXPECT_EQ(info["rooms"].array()[1]["name"].string(), "Foyer");
    // The second room's area is a plain JSON number, without unit or language-dependent
    // formatting.
    EXPECT_EQ(info["rooms"].array()[1]["area"].number(), 72);
}

TEST_F(CliProject, FailuresHaveTheirStatus) {
    // Status 2 covers wrong command lines and input files that do not exist; status 1 covers files
    // that open but hold no usable project, an unknown room and an output folder that is missing.
    // So info gives 2 for fehlt.json but 1 for leer.json, whereas validate reports a missing file
    // with 1. A merge with a single project also counts as wrong usage.
    struct Case {
        std::string arguments;
        int status;
    } cases[] = {
        {"info " + path("fehlt.json"), 2},       {"info " + path("leer.json"), 1},
        {"info " + path("kaputt.json"), 1},      {"info", 2},
        {"info --bunt " + example(), 2},         {"audit " + example() + " --room", 2},
        {"audit " + example() + " --room nirgends", 1},
        {"materials " + example() + " " + example(), 2},
        {"export svg " + example() + " -o x.svg", 2},
        {"export dxf " + example(), 2},          {"merge " + example() + " -o x.json", 2},
        {"merge " + example() + " " + path("fehlt.json") + " -o " + path("m.json"), 2},
        {"apply " + example() + " " + path("fehlt.json") + " -o " + path("a.json"), 2},
        {"materials " + example() + " -o " + path("gibtsnicht/x.csv"), 1},
    };
    for (const Case& c : cases) EXPECT_EQ(run(c.arguments).status, c.status) << c.arguments;
}

// Findings do not change the exit status: the active room has one overlap and still gives 0. A
// caller that wants to know whether something was found has to look at the output, which is empty
// for a room without findings.
TEST_F(CliProject, AuditReportsTheActiveOrTheGivenRoom) {
    Result text = run("audit " + example());
    EXPECT_EQ(text.status, 0);
    EXPECT_EQ(text.out, "Überschneidung: Bühne / Moving Head Spot\n");
    kovela::core::JSONValue json = kovela::core::JSONValue::parse(run("audit --json " + example()).out);
    ASSERT_EQ(json.array().size(), 1u);
    // The JSON form names the two overlapping objects by ID where the text form prints their
    // names.
    EXPECT_EQ(json.array()[0]["objectIDs"].array().size(), 2u);
    Result foyer = run("audit " + example() + " --room A1B2C3D4-0000-4000-8000-000000000002");
    EXPECT_EQ(foyer.status, 0);
    EXPECT_EQ(foyer.out, "");
}

TEST_F(CliProject, MaterialsAndExportsAreTheEditorsBytes) {
    // The project is also loaded in the test process, so that the files the tool writes can be
    // compared with what the library functions return for the same input.
    kovela::core::Project project = kovela::core::ProjectFiles::load(example());
    EXPECT_EQ(run("materials " + example() + " -o " + path("m.csv")).status, 0);
    std::string csv = slurp(path("m.csv"));
    // The CSV starts with the UTF-8 byte order mark. The next check shows that standard output
    // carries the same bytes as the file, mark included.
    EXPECT_EQ(csv.substr(0, 3), "\xEF\xBB\xBF");
    EXPECT_EQ(run("materials " + example()).out, csv);

    EXPECT_EQ(run("export json " + example() + " -o " + path("e.json")).status, 0);
    // The comparison is with the re-encoded project and not with the bytes of gut.json, whose
    // formatting may differ.
    EXPECT_EQ(slurp(path("e.json")), project.encoded());
    EXPECT_EQ(run("export dxf " + example() + " -o " + path("e.dxf")).status, 0);
    EXPECT_EQ(slurp(path("e.dxf")), kovela::core::dxfString(project));
    EXPECT_EQ(run("export pdf " + example() + " -o " + path("e.pdf")).status, 0);
    // pdftotext must be installed; the "-" sends the extracted text to standard output. The PDF is
    // checked by its text, unlike the JSON and DXF exports, which are compared byte for byte.
    Result text = runCommand("pdftotext " + path("e.pdf") + " -");
    EXPECT_NE(text.out.find("Maßstab 1:200 · 20,00 × 16,00 m · 320,0 m² · Höhe 6,00 m"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("Materialliste · alle Räume"), std::string::npos);
}

TEST_F(CliProject, MergeWritesAFileOrAFolder) {
    // The target's ending picks the form: drei.kovela becomes a folder with a manifest.json
    // inside, zwei.json a single file. Merging the same project repeatedly keeps all copies, so
    // three times 2 rooms give 6, and below two times 9 objects give 18.
    Result merged = run("merge " + example() + " " + example() + " " + example() + " -o " + path("drei.kovela"));
    EXPECT_EQ(merged.status, 0) << merged.out;
    kovela::core::Project project = kovela::core::ProjectFiles::load(path("drei.kovela"));
    EXPECT_EQ(project.rooms().size(), 6u);
    EXPECT_TRUE(fs::exists(m_dir / "drei.kovela" / "manifest.json"));
    EXPECT_EQ(run("merge " + example() + " " + example() + " -o " + path("zwei.json")).status, 0);
    EXPECT_EQ(kovela::core::ProjectFiles::load(path("zwei.json")).objectCount(), 18u);
    // A target that is a plain file is no folder to write into.
    std::ofstream(m_dir / "belegt.kovela") << "x";
    EXPECT_EQ(run("merge " + example() + " " + example() + " -o " + path("belegt.kovela")).status, 1);
    // The failed merge must leave the existing file as it was.
    EXPECT_EQ(slurp(path("belegt.kovela")), "x");
}

// ---------------------------------------------------------------------------------------------
// apply

class CliApply : public CliProject {
protected:
    // Writes the steps to steps.json, replacing those of an earlier call, and lets the tool apply
    // them to the example or to the given project. The result goes to out.json, while `out`
    // carries the JSON report with status, error, history and selection that the tests parse.
    Result apply(const std::string& steps, const std::string& project = "") {
        std::ofstream(m_dir / "steps.json") << steps;
        return run("apply " + (project.empty() ? example() : project) + " " + path("steps.json") + " -o " +
                   path("out.json"));
    }
    // Reads the result back from disk, so the tests judge what was written and not just what the
    // report claims. Call it after an apply that succeeded.
    kovela::core::Project saved() { return kovela::core::ProjectFiles::load(path("out.json")); }
};

TEST_F(CliApply, SeatingBlock) {
    Result r = apply(R"([{"op": "seating", "rows": 2, "columns": 4, "gap": 0.9, "aisle": 1.2}])");
    ASSERT_EQ(r.status, 0) << r.out;
    kovela::core::JSONValue report = kovela::core::JSONValue::parse(r.out);
    EXPECT_EQ(report["status"].string(), "8 Sitzplätze erstellt");
    EXPECT_TRUE(report["error"].isNull());
    // The eight seats form a single history entry, so one undo takes back the whole block.
    EXPECT_EQ(report["history"].array().size(), 1u);
    kovela::core::Project project = saved();
    const auto& seats = project.activeRoom().items();
    // The active room has 7 objects and 2 rows × 4 columns add 8, which makes 15. New seats are
    // appended: index 7 is the first one, "1-1", and index 14 the last, "2-4".
    ASSERT_EQ(seats.size(), 15u);
    EXPECT_EQ(seats[7].raw().text("seatNumber", ""), "1-1");
    EXPECT_EQ(seats[14].raw().text("seatNumber", ""), "2-4");
    EXPECT_DOUBLE_EQ(seats[14].x(), 1.47);
}

TEST_F(CliApply, SeatingThatDoesNotFitFails) {
    // The foyer is an L: its cut-away quarter takes the front right seats.
    Result r = apply(R"([{"op": "setRoom", "id": "A1B2C3D4-0000-4000-8000-000000000002"},
                         {"op": "seating", "rows": 2, "columns": 4, "gap": 0.9, "aisle": 1.2}])");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(kovela::core::JSONValue::parse(r.out)["error"].string(),
              "Die Bestuhlung passt mit diesen Maßen nicht in den Raum.");
}

TEST_F(CliApply, DragOntoATable) {
    // The lectern stands on the stage; dragged onto the first table it stands on that.
    Result r = apply(R"([{"op": "select", "id": "3F2C1A9E-0B4D-4C55-9A0E-1D2B3C4D5E02", "individual": true},
                         {"op": "beginDrag"}, {"op": "previewMove", "dx": -5.5, "dz": 8},
                         {"op": "finishDrag"}])");
    ASSERT_EQ(r.status, 0) << r.out;
    kovela::core::JSONValue report = kovela::core::JSONValue::parse(r.out);
    EXPECT_EQ(report["history"].array()[0].string(), "Objekte verschoben");
    EXPECT_EQ(report["selection"].array().size(), 1u);
    kovela::core::Project project = saved();
    // Points at an object of `project`, which is therefore kept in a local variable until the
    // checks are done.
    const kovela::core::PlanObject* lectern = nullptr;
    for (const kovela::core::PlanObject& o : project.activeRoom().items())
        if (o.id() == "3F2C1A9E-0B4D-4C55-9A0E-1D2B3C4D5E02") lectern = &o;
    ASSERT_TRUE(lectern);
    EXPECT_EQ(lectern->supportID(), "3F2C1A9E-0B4D-4C55-9A0E-1D2B3C4D5E03");
    // The drag gives just dx and dz. The height follows from the new support, the table, which
    // lifts the lectern to 0.75.
    EXPECT_DOUBLE_EQ(lectern->y(), 0.75);
}

TEST_F(CliApply, UndoAfterADeleteGivesTheDocumentBack) {
    Result r = apply(R"([{"op": "selectAll"}, {"op": "delete"}, {"op": "undo"}])");
    ASSERT_EQ(r.status, 0) << r.out;
    kovela::core::JSONValue report = kovela::core::JSONValue::parse(r.out);
    EXPECT_EQ(report["status"].string(), "Rückgängig: Auswahl gelöscht");
    EXPECT_EQ(report["future"].array()[0].string(), "Auswahl gelöscht");
    // Undo restores the content but the project still counts as changed. The undone step moves to
    // "future", from where it could be repeated.
    EXPECT_TRUE(report["dirty"].boolean());
    // Both sides are loaded and encoded the same way, so differences in the formatting of the
    // example file do not matter.
    EXPECT_EQ(saved().encoded(), kovela::core::ProjectFiles::load(example()).encoded());
}

TEST_F(CliApply, PlacementAndAudit) {
    // The chair is placed at x 3.04 but ends at exactly 3, so place rounds the position to a grid.
    // The setObject step carries no ID. Four steps leave two history entries: starting a placement
    // and running the audit are not recorded.
    Result r = apply(R"([{"op": "startPlacement", "type": "foldchair"}, {"op": "place", "x": 3.04, "z": 5.01},
                         {"op": "setObject", "key": "name", "value": "Gaststuhl"}, {"op": "runAudit"}])");
    ASSERT_EQ(r.status, 0) << r.out;
    kovela::core::JSONValue report = kovela::core::JSONValue::parse(r.out);
    EXPECT_EQ(report["history"], kovela::core::JSONValue(kovela::core::JSONArray{"Klappstuhl platziert",
                                                                                 "Eigenschaften geändert"}));
    // The untouched room already has one finding, so the added chair brings no further one.
    EXPECT_EQ(report["status"].string(), "1 Hinweis – geometrische Planungsprüfung");
    kovela::core::Project project = saved();
    // A placed object is appended to the room's list, which makes it the last one.
    EXPECT_EQ(project.activeRoom().items().back().x(), 3);
}

TEST_F(CliApply, BadStepsStopWithUsageAndWriteNothing) {
    // Messages count steps from 1, so the incomplete rotate after a valid selectAll is reported as
    // step 2. The rows cover an unknown operation, a missing argument, a wrong type (the string
    // "1" for a number), a document that is not a list and an unknown catalogue type.
    struct Case {
        const char* steps;
        const char* message;
    } cases[] = {
        {R"([{"op": "zaubern"}])", "Schritt 1: unbekannte Operation „zaubern“."},
        {R"([{"op": "selectAll"}, {"op": "rotate"}])", "Schritt 2 („rotate“): das Argument „angle“ fehlt."},
        {R"([{"op": "place", "x": "1", "z": 0}])", "Schritt 1 („place“): das Argument „x“ hat den falschen Typ."},
        {R"({"op": "undo"})", "Die Schritte müssen eine JSON-Liste sein."},
        {R"([{"op": "startPlacement", "type": "einhorn"}])", "der Typ „einhorn“ steht nicht im Katalog."},
    };
    for (const Case& c : cases) {
        // Clears the result before the run so that the check below speaks about this case alone.
        // Removing a file that does not exist is no error.
        fs::remove(m_dir / "out.json");
        Result r = apply(c.steps);
        EXPECT_EQ(r.status, 2) << c.steps;
        EXPECT_NE(r.out.find(c.message), std::string::npos) << r.out;
        EXPECT_FALSE(fs::exists(m_dir / "out.json")) << c.steps;
    }
}

// ---------------------------------------------------------------------------------------------
// The benchmarks' reference projects from tools/make-reference-project.py

class ReferenceProject : public CliProject {
protected:
    // Takes the number of rooms, the objects per room and the target file, with options after
    // them. The script's path is quoted for the shell, the arguments are not.
    Result generate(const std::string& arguments) {
        return runCommand(std::string("python3 '") + KOVELA_SOURCE_DIR + "/tools/make-reference-project.py' " +
                          arguments + " 2>&1");
    }
};

TEST_F(ReferenceProject, ValidWithExactlyTheObjectsAskedFor) {
    // 19 and 20 end just before and on the first light, 25 and 101 in a table's chairs.
    struct Case {
        // `items` counts per room, so {3, 101} means 303 objects in total. The rows with 0 and 1
        // also exercise plural and singular: "0 Objekte" but "1 Objekt", and "1 Raum" but "2
        // Räume".
        int rooms, items;
    } cases[] = {{1, 0}, {1, 1}, {2, 19}, {2, 20}, {1, 25}, {3, 101}};
    for (Case c : cases) {
        std::string file = path("r.json");
        ASSERT_EQ(generate(std::to_string(c.rooms) + " " + std::to_string(c.items) + " " + file).status, 0);
        const int objects = c.rooms * c.items;
        EXPECT_EQ(run("validate " + file).out,
                  file + ": gültig (" + std::to_string(c.rooms) + (c.rooms == 1 ? " Raum, " : " Räume, ") +
                      std::to_string(objects) + (objects == 1 ? " Objekt)\n" : " Objekte)\n"))
            << c.rooms << " x " << c.items;
    }
}

TEST_F(ReferenceProject, GlassesStandOnTablesAndEveryTwentiethObjectIsALight) {
    ASSERT_EQ(generate("2 120 " + path("r.json")).status, 0);
    kovela::core::Project project = kovela::core::ProjectFiles::load(path("r.json"));
    for (const kovela::core::PlanRoom& room : project.rooms()) {
        // Built anew for each room, so a glass whose table stands in the other room would not be
        // found.
        std::map<std::string, const kovela::core::PlanObject*> byID;
        for (const kovela::core::PlanObject& o : room.items())
            byID[o.id()] = &o;
        int glasses = 0;
        for (std::size_t i = 0; i < room.items().size(); ++i) {
            const kovela::core::PlanObject& o = room.items()[i];
            // Positions count from 0, so the lights are at 19, 39 and so on up to 119: six in a
            // room of 120.
            EXPECT_EQ(o.raw().contains("lightColor"), i % 20 == 19) << i;
            if (!o.supportID()) continue;
            ++glasses;
            // Must stop the test before the lookup below, because operator[] would insert a null
            // pointer for an unknown ID and the next line would dereference it.
            ASSERT_TRUE(byID.contains(*o.supportID())) << i;
            const kovela::core::PlanObject& table = *byID[*o.supportID()];
            EXPECT_EQ(table.type(), "tableround");
            EXPECT_EQ(o.x(), table.x());
            EXPECT_EQ(o.z(), table.z());
            // A glass shares its table's centre and stands at the height of the table top.
            EXPECT_EQ(o.y(), table.h());
        }
        EXPECT_EQ(glasses, 6); // on every second of the 12 tables begun
    }
}

TEST_F(ReferenceProject, SameSeedSameBytes) {
    // Called without a seed, and expected to match the file made with seed 7, which fixes 7 as the
    // default. A different seed has to change the bytes. The asserted statuses matter because
    // slurp returns an empty string for a file that was not written.
    ASSERT_EQ(generate("2 50 " + path("a.json")).status, 0);
    ASSERT_EQ(generate("2 50 " + path("b.json") + " --seed 7").status, 0);
    ASSERT_EQ(generate("2 50 " + path("c.json") + " --seed 8").status, 0);
    EXPECT_EQ(slurp(path("a.json")), slurp(path("b.json")));
    EXPECT_NE(slurp(path("a.json")), slurp(path("c.json")));
}

TEST_F(ReferenceProject, RefusesWhatTheProgramDoesNotOpenAndWritesNothing) {
    for (const char* counts : {"0 10", "101 10", "1 20001", "1 -1", "1 viele"}) {
        // The leading "--" ends the options, so that "-1" reaches the script as a count and is
        // refused for its value, not as an unknown option.
        EXPECT_EQ(generate(std::string("-- ") + counts + " " + path("r.json")).status, 2) << counts;
        EXPECT_FALSE(fs::exists(path("r.json"))) << counts;
    }
}

} // namespace

// --- underlay ------------------------------------------------------------------------------------

class CliUnderlay : public CliValidate {
protected:
    const fs::path drawings = KOVELA_UNDERLAY_DXF;
    // Looks up one drawing in expected.json by its name without the ending. The object is returned
    // by value, so it stays valid after the parsed document is gone.
    kovela::core::JSONObject expected(const char* name) {
        std::ifstream in(drawings / "expected.json");
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return kovela::core::JSONValue::parse(text)[name].object();
    }
};

TEST_F(CliUnderlay, AddedDrawingsListWithEzdxfsExtentsInRoomMetres) {
    struct Case {
        const char* drawing;
        const char* units; // "" takes the file's own
        // The factor the tool should end up using, whether read from the file or forced by
        // --units. The last row overrides the units of r12-mm with centimetres, so one drawing
        // unit counts as 0.01 m.
        double metresPerUnit;
    };
    for (const Case& c :
         {Case{"r2000-cm", "", 0.01}, Case{"r2018-mm", "", 0.001}, Case{"r12-mm", "--units cm", 0.01}}) {
        std::string source = (drawings / (std::string(c.drawing) + ".dxf")).string();
        // Starts from gut.json again in each round and reuses the target mit.kovela, so the list
        // below has to hold exactly one underlay, not a growing number.
        Result added = run("underlay add " + path("gut.json") + " " + source + " -o " + path("mit.kovela") +
                           " " + c.units);
        ASSERT_EQ(added.status, 0) << added.out;
        Result listed = run("underlay list " + path("mit.kovela") + " --json");
        ASSERT_EQ(listed.status, 0) << listed.out;
        kovela::core::JSONValue list = kovela::core::JSONValue::parse(listed.out);
        ASSERT_EQ(list.array().size(), 1u);
        const kovela::core::JSONValue& u = list.array()[0];
        kovela::core::JSONObject want = expected(c.drawing);
        // The default of -1 cannot equal a real count, so a missing entry in expected.json fails
        // instead of passing unnoticed.
        EXPECT_EQ(u["entities"].number(), want.num("entities", -1)) << c.drawing;
        EXPECT_EQ(u["layers"].array().size(), want["layers"].array().size()) << c.drawing;
        // Source y up is room z down; flattening may stay inside a curve by a centimetre.
        const kovela::core::JSONArray box = want["extents"].array();
        // The tolerance is a good centimetre at the drawing's own scale and grows with a forced
        // one: with 0.001 expected and 0.01 used, it becomes 0.101 m.
        double s = c.metresPerUnit, tol = 0.0101 * s / want.num("metresPerUnit", 1);
        // The expected box is ordered min x, min y, max x, max y. Negating y swaps the limits, so
        // minZ comes from max y and maxZ from min y: a drawing from y -2 m to 20 m lies between z
        // -20 and z 2.
        EXPECT_NEAR(u["extents"]["minX"].number(), box[0].number() * s, tol) << c.drawing;
        EXPECT_NEAR(u["extents"]["maxX"].number(), box[2].number() * s, tol) << c.drawing;
        EXPECT_NEAR(u["extents"]["minZ"].number(), -box[3].number() * s, tol) << c.drawing;
        EXPECT_NEAR(u["extents"]["maxZ"].number(), -box[1].number() * s, tol) << c.drawing;
    }
}

TEST_F(CliUnderlay, BadInputFailsWithoutWriting) {
    std::string source = (drawings / "r2000-cm.dxf").string();
    struct Case {
        std::string arguments;
        int status;
        const char* says;
    };
    // Status 1 stands for input that cannot be used, such as invalid coordinates or an unknown
    // room; status 2 for a wrong command line, including a scale of 0 and --scale together with
    // --units.
    const Case cases[] = {
        {"underlay add " + path("gut.json") + " " + (drawings / "nan.dxf").string() + " -o " + path("x.json"),
         1, "ungültige Koordinaten"},
        {"underlay add " + path("gut.json") + " " + source + " -o " + path("x.json") + " --room gibtsnicht",
         1, "Raum „gibtsnicht“"},
        {"underlay add " + path("gut.json") + " " + source + " -o " + path("x.json") + " --units km", 2,
         "--units"},
        {"underlay add " + path("gut.json") + " " + source + " -o " + path("x.json") + " --scale 0", 2,
         "--scale"},
        {"underlay add " + path("gut.json") + " " + source + " -o " + path("x.json") + " --scale 1 --units m",
         2, "schließen einander aus"},
        {"underlay add " + path("gut.json") + " " + source, 2, "-o"},
        {"underlay entfernen " + path("gut.json"), 2, "add oder list"},
    };
    for (const Case& c : cases) {
        Result r = run(c.arguments);
        EXPECT_EQ(r.status, c.status) << c.arguments << "\n" << r.out;
        EXPECT_NE(r.out.find(c.says), std::string::npos) << r.out;
        // No row may create the target. As x.json is not removed between rows, a file written by
        // one would also fail those after it.
        EXPECT_FALSE(fs::exists(path("x.json")));
    }
}
