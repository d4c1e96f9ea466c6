// Guests in an open project: their operations and undo, guests following and losing their
// seats, and the seating chart and place cards checked with the real PDF tools.
#include "editor/guests/guest_operations.h"
#include "editor/guests/guest_pdf.h"
#include "editor/language.h"
#include "editor_fixture.h"

#include "core/plan_error.h"
#include "guest_fixture.h"
#include "test_files.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <regex>

using namespace kovela;
using namespace kovela::core;
using namespace kovela::editor;
using namespace kovela::testing_support;

namespace {

// Exercises guest handling on a sample banquet project, first through the editor's store and then
// through the PDF exports. The store tests run an operation, read the guest list back out of the
// project, and compare encoded projects to show that undo restores the earlier state. The export
// tests write the PDF to a temporary file and let command-line tools extract its text, page data
// and structure. The texts checked are German by default, so the one test that installs English
// puts German back before its checks.
class GuestStoreTest : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        Project project = banquetProject();
        // The three guests cover the ways a place can be stored: eva has a seat and its table,
        // otto only a seat, pia only a table. Later tests rely on these exact places, so changing
        // one here shifts their expected results.
        Guests::setList(project,
                        {guest("eva", "Eva", "Braun", "Familie", "a1", "ta"),
                         guest("otto", "Otto", "Weiß", "", "r1"), guest("pia", "Pia", "Roth", "", "", "tb")});
        makeStore(project);
    }
    std::vector<Guest> guests() { return Guests::list(store().project()); }
    // Returns a copy, so editing it leaves the store untouched until updateGuest is called. An
    // unknown id gives a default Guest, not a failure, which is why the tests also check the size
    // of the list.
    Guest byId(const std::string& id) {
        for (const Guest& g : guests())
            if (g.id == id) return g;
        return {};
    }
};

TEST_F(GuestStoreTest, OperationsAreUndoableStepsWithTheirLabels) {
    // Taken before the first operation, as the state the undo loop at the end has to reach again.
    std::string before = store().project().encoded();
    Guest ada = guest("", "Ada", "Lovelace", "Technik");
    ada.menu = "Vegan";
    std::string id = GuestOperations::addGuest(store(), ada);
    EXPECT_EQ(store().status(), "Gast hinzugefügt");
    EXPECT_EQ(Guests::menus(store().project()), std::vector<std::string>{"Vegan"});
    EXPECT_FALSE(id.empty());

    EXPECT_TRUE(GuestOperations::assignGuest(store(), id, "a2"));
    EXPECT_EQ(store().status(), "Gast zugewiesen");
    EXPECT_EQ(byId(id).seatId, "a2");
    // Only the seat was given; the table is filled in from it, so a2 brings ta along.
    EXPECT_EQ(byId(id).tableId, "ta");
    // Onto an occupied seat: the guest there gives it up.
    EXPECT_TRUE(GuestOperations::assignGuest(store(), "pia", "a1"));
    EXPECT_EQ(byId("pia").seatId, "a1");
    EXPECT_FALSE(byId("eva").assigned());
    // A table alone.
    EXPECT_TRUE(GuestOperations::assignGuest(store(), "eva", "tb"));
    EXPECT_EQ(byId("eva").tableId, "tb");
    // Pia took a1 and left eva without a place. Given a table alone, eva must not keep a seat id
    // from before.
    EXPECT_TRUE(byId("eva").seatId.empty());
    // Not a place: nothing changes, the user is told.
    std::size_t steps = store().history().size();
    // The refusal is visible in three ways: a false result, an error text, and a history of
    // unchanged length, so undo never meets an empty step.
    EXPECT_FALSE(GuestOperations::assignGuest(store(), "eva", "lamp"));
    EXPECT_EQ(store().error(), "Gäste können nur Sitzplätzen und Tischen zugewiesen werden.");
    EXPECT_EQ(store().history().size(), steps);

    // Starts from the stored guest so that updateGuest changes the notes and keeps the other
    // fields.
    Guest changed = byId("otto");
    changed.notes = "Rollstuhl";
    GuestOperations::updateGuest(store(), changed);
    EXPECT_EQ(store().status(), "Gast geändert");
    GuestOperations::unassignGuest(store(), "otto");
    EXPECT_EQ(store().status(), "Zuweisung aufgehoben");
    // Two guests go in one call under one counted label. Of the four in the list, eva and pia
    // remain.
    GuestOperations::deleteGuests(store(), {"otto", id});
    EXPECT_EQ(store().status(), "2 Gäste gelöscht");
    EXPECT_EQ(guests().size(), 2u);

    // Unwinds the operations one by one until the history is empty. Comparing the encoded project
    // then catches a leftover in any stored part, such as Ada's menu, which a look at the guests
    // alone would miss.
    while (!store().history().empty())
        store().undo();
    EXPECT_EQ(store().project().encoded(), before);
}

TEST_F(GuestStoreTest, GuestsFollowTheirSeatAndLoseItWhenItIsDeletedUntilUndo) {
    // Moving the chair moves nothing in the list: the guest is wherever the chair is.
    store().select("a1", false, true);
    store().nudge(0.5, 0);
    EXPECT_EQ(byId("eva").seatId, "a1");
    SeatingIndex moved(store().project());
    // The chair stood at x = -6.1; the nudge of 0.5 brings it to -5.6. The index is built after
    // the move because it has to read the new position from the project.
    EXPECT_DOUBLE_EQ(moved.seat("a1")->center.x, -5.6);

    // Captured after the nudge, so two undos take back the two deletions and leave the chair where
    // it was moved.
    std::string withSeats = store().project().encoded();
    store().select("r1", false, true);
    store().deleteSelection();
    EXPECT_FALSE(byId("otto").assigned());
    EXPECT_EQ(guests().size(), 3u); // unassigned, not lost
    EXPECT_EQ(byId("eva").seatId, "a1");

    store().select("tb", false, true);
    store().deleteSelection();
    // Pia had no seat, only table tb, so deleting a table must also clear guests assigned to it
    // directly.
    EXPECT_FALSE(byId("pia").assigned());

    store().undo();
    store().undo();
    EXPECT_EQ(store().project().encoded(), withSeats);
    EXPECT_EQ(byId("otto").seatId, "r1");
    EXPECT_EQ(byId("pia").tableId, "tb");
    // Redo repeats the earlier of the two deletions, that of r1, and the loss of otto's seat has
    // to come with it.
    store().redo();
    EXPECT_FALSE(byId("otto").assigned());
}

TEST_F(GuestStoreTest, AutomaticPlacementReportsWhoIsLeftAndUndoesInOneStep) {
    for (int i = 0; i < 14; ++i)
        GuestOperations::addGuest(store(), guest("", "Gast", std::to_string(i), "Verein"));
    std::string before = store().project().encoded();
    std::size_t left = GuestOperations::autoPlace(store());
    // The 14 added here and the three from SetUp make 17. Eva already sits on a1 and is expected
    // to stay there.
    EXPECT_EQ(left, 3u); // 17 guests, 14 seats
    EXPECT_EQ(store().status(), "Automatisch platziert · 3 Gäste ohne Platz");
    // The status line carries the number left over, while the history label stays without it.
    EXPECT_EQ(store().history().back().label, "Automatisch platziert");
    EXPECT_EQ(byId("eva").seatId, "a1");
    store().undo();
    EXPECT_EQ(store().project().encoded(), before);
}

TEST_F(GuestStoreTest, ImportAddsGuestsAsOneStepAndABadFileChangesNothing) {
    QTemporaryDir dir;
    std::string path = dir.filePath("gaeste.csv").toStdString();
    writeBytes(path, "Vorname;Nachname;Gruppe;Menü\nEva;Braun;Familie;Fisch\nUdo;Sand;;Vegan\n");
    std::optional<GuestTable> table = GuestOperations::readGuestFile(store(), path);
    ASSERT_TRUE(table);
    GuestImport import = GuestCsv::prepare(store().project(), *table, table->mapping);
    ASSERT_EQ(import.duplicates.size(), 1u); // Eva Braun, Familie is there
    // With false, the duplicate found by prepare is skipped, so of the two rows only Udo is added:
    // 3 + 1 = 4 guests.
    GuestOperations::importGuests(store(), import, false);
    EXPECT_EQ(store().status(), "1 Gast importiert");
    EXPECT_EQ(guests().size(), 4u);
    // Only the guests taken bring their menus: the skipped duplicate's "Fisch" stays out.
    EXPECT_EQ(Guests::menus(store().project()), std::vector<std::string>{"Vegan"});

    std::string now = store().project().encoded();
    // The length is passed explicitly because the text begins with a NUL byte; built from the
    // pointer alone, the string would be empty. Three control bytes and six letters make 9.
    writeBytes(path, std::string("\0\1\2binary", 9));
    EXPECT_FALSE(GuestOperations::readGuestFile(store(), path));
    ASSERT_TRUE(store().error());
    EXPECT_NE(store().error()->find("Binärdaten"), std::string::npos);
    EXPECT_EQ(store().project().encoded(), now);
}

TEST_F(GuestStoreTest, TheSelectedSeatOrTableIsTheOfferedPlace) {
    store().select("a3", false, true);
    EXPECT_EQ(GuestOperations::selectedPlace(store()), "a3");
    store().select("lamp", false, true);
    // The lamp is neither seat nor table, so there is no place to offer even though something is
    // selected.
    EXPECT_FALSE(GuestOperations::selectedPlace(store()));
}

// --- Paper ---------------------------------------------------------------------------------------

class GuestPdfTest : public ::testing::Test {
protected:
    // Every call overwrites the same out.pdf, so only the last PDF written is on disk. The path
    // comes back in single quotes, ready to be put into a shell command.
    std::string file(const std::string& pdf) {
        std::string path = m_dir.filePath("out.pdf").toStdString();
        writeBytes(path, pdf);
        return "'" + path + "'";
    }
    std::string text(const std::string& pdf) {
        return runCommand("pdftotext -layout -enc UTF-8 " + file(pdf) + " -").out;
    }
    std::string info(const std::string& pdf) { return runCommand("pdfinfo " + file(pdf)).out; }
    // Judges by qpdf's message, not its exit code; error output is merged in so that the whole
    // report is searched.
    bool clean(const std::string& pdf) {
        return runCommand("qpdf --check " + file(pdf) + " 2>&1")
                   .out.find("No syntax or stream encoding errors") != std::string::npos;
    }
    // One guest for each case the exports tell apart: Zoë with seat and table, Bernd with a seat
    // only, Carla with a table only, and Dora with no place, who declined through rsvp "nein".
    static Project seated() {
        Project project = banquetProject();
        std::vector<Guest> list = {guest("1", "Zoë", "Ähnlich", "Familie", "a1", "ta"),
                                   guest("2", "Bernd", "Albers", "", "r2"),
                                   guest("3", "Carla", "Oster", "", "", "tb"), guest("4", "Dora", "Nimmer")};
        list[0].menu = "Vegan";
        list[1].menu = "Fisch";
        list[3].rsvp = "nein";
        Guests::setList(project, list);
        return project;
    }
    QTemporaryDir m_dir;
};

TEST_F(GuestPdfTest, SeatingChartHasThePlanTheIndexTheTableListsAndTheKitchenCounts) {
    std::string pdf = GuestExports::seatingChartPdf(seated(), "1");
    ASSERT_TRUE(clean(pdf));
    std::string t = text(pdf);
    EXPECT_NE(t.find("Sitzplan · Saal"), std::string::npos);
    EXPECT_NE(t.find("Wer sitzt wo"), std::string::npos);
    // Alphabetical by last name: Ähnlich before Albers (German order), Nimmer, Oster.
    std::size_t a = t.find("Ähnlich, Zoë"), b = t.find("Albers, Bernd"), n = t.find("Nimmer, Dora"),
                o = t.find("Oster, Carla");
    ASSERT_NE(a, std::string::npos);
    EXPECT_LT(a, b);
    EXPECT_LT(b, n);
    EXPECT_LT(n, o);
    // Bernd's place is the stored seat label "1-2" alone, with no table before it.
    EXPECT_TRUE(std::regex_search(t, std::regex("Albers, Bernd\\s+1-2")));
    EXPECT_TRUE(std::regex_search(t, std::regex("Ähnlich, Zoë\\s+Familie\\s+Tisch A\\s+Platz 1")));
    EXPECT_TRUE(std::regex_search(t, std::regex("Nimmer, Dora\\s+abgesagt")));
    EXPECT_NE(t.find("Tischlisten"), std::string::npos);
    EXPECT_NE(t.find("Tisch A · 1 Gast"), std::string::npos);
    EXPECT_NE(t.find("Menüs je Tisch"), std::string::npos) << t;
    EXPECT_TRUE(std::regex_search(t, std::regex("Gesamt\\s+Vegan\\s+1")));
    // The plan page names guests at their seats.
    std::size_t plan = t.find("Sitzplan · Saal"), index = t.find("Wer sitzt wo");
    // The text is cut off where the index begins. There the name is written "Albers, Bernd", so
    // "Bernd Albers" in this part can only come from the plan.
    EXPECT_NE(t.substr(plan, index - plan).find("Bernd Albers"), std::string::npos);
    // A4 in points, landscape.
    EXPECT_NE(info(pdf).find("842 x 595"), std::string::npos) << info(pdf);
}

TEST_F(GuestPdfTest, TheEnglishSeatingChartNamesMadeUpPlacesInEnglishAndStoredOnesAsTheyAre) {
    using kovela::editor::Language;
    kovela::editor::installLanguage(*QCoreApplication::instance(), Language::English);
    const std::string t = text(GuestExports::seatingChartPdf(seated(), "1"));
    // The language is set for the whole application. The PDF text is already extracted here, so
    // German can return before a check fails.
    kovela::editor::installLanguage(*QCoreApplication::instance(), Language::German);
    EXPECT_TRUE(std::regex_search(t, std::regex("Ähnlich, Zoë\\s+Familie\\s+Tisch A\\s+Seat 1"))) << t;
    EXPECT_TRUE(std::regex_search(t, std::regex("Oster, Carla\\s+Table 2"))) << t;
    EXPECT_TRUE(std::regex_search(t, std::regex("Albers, Bernd\\s+1-2"))) << t;
    EXPECT_EQ(t.find("Platz 1"), std::string::npos) << t;
    EXPECT_EQ(t.find("Tisch 2"), std::string::npos) << t;
}

TEST_F(GuestPdfTest, PlaceCardsAreA4WithSixCardsAPageAndNoneForDeclinedGuests) {
    Project project = seated();
    std::vector<Guest> list = Guests::list(project);
    for (int i = 0; i < 5; ++i)
        list.push_back(guest("x" + std::to_string(i), "Extra", std::to_string(i)));
    Guests::setList(project, list);
    std::string pdf = GuestExports::placeCardsPdf(project, "1");
    ASSERT_TRUE(clean(pdf));
    // Four seated guests plus five extras, less Dora, make 8 cards: six on the first page, two on
    // the second. Nine would also need two pages, so her absence is checked by name below.
    EXPECT_TRUE(std::regex_search(info(pdf), std::regex("Pages:\\s+2\n"))) << info(pdf); // 8 cards
    EXPECT_NE(info(pdf).find("595 x 842"), std::string::npos);
    std::string t = text(pdf);
    EXPECT_NE(t.find("Zoë Ähnlich"), std::string::npos);
    EXPECT_NE(t.find("Tisch A"), std::string::npos);
    EXPECT_EQ(t.find("Dora Nimmer"), std::string::npos);
}

TEST_F(GuestPdfTest, NoGuestsIsAClearMessage) {
    try {
        GuestExports::seatingChartPdf(banquetProject(), "1");
        // Reached only when nothing was thrown; without it a silent success would pass.
        ADD_FAILURE();
    } catch (const PlanError& e) {
        EXPECT_STREQ(e.what(), "Keine Gäste im Projekt.");
    }
    EXPECT_THROW(GuestExports::placeCardsPdf(banquetProject(), "1"), PlanError);
}

} // namespace
