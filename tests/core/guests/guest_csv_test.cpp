// Guest lists from spreadsheets: encodings, separators, quotes, headers, bad files; and the
// list written back so that a spreadsheet runs nothing.
#include "core/guests/guest_csv.h"

#include "core/plan_error.h"
#include "guest_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace kovela::core;
using namespace kovela::testing_support;

namespace {

using Rows = std::vector<std::vector<std::string>>;

struct TableCase {
    const char* name;
    // The UTF-16 case needs a string of explicit length, as a plain literal would end at its first
    // zero byte. Its 20 bytes are a byte order mark of two and nine characters of two each.
    std::string bytes;
    // Taken from the header line. A header with a single column shows no separator, and a
    // semicolon is then reported, as in the UTF-16 case.
    char separator;
    // The encoding the bytes came in; the cells are expected as UTF-8 whatever it was. The
    // Windows-1252 case has no byte order mark and is not valid UTF-8; its byte 0x80 is the euro
    // sign.
    std::string encoding;
    std::vector<std::string> header;
    // Data rows only, without blank ones, which include rows of just separators and spaces. A row
    // keeps its own length: "Eva" under three headers stays one cell, so code that picks cells by
    // column must check the row's size.
    Rows rows;
};

// GoogleTest finds this through the type's namespace and prints the name in failure messages;
// without it the case would appear as raw bytes.
void PrintTo(const TableCase& c, std::ostream* os) {
    *os << c.name;
}

class GuestTableRead : public ::testing::TestWithParam<TableCase> {};

TEST_P(GuestTableRead, GivesHeaderAndRows) {
    const TableCase& c = GetParam();
    GuestTable table = GuestCsv::read(c.bytes);
    EXPECT_EQ(table.separator, c.separator);
    EXPECT_EQ(table.encoding, c.encoding);
    EXPECT_EQ(table.header, c.header);
    EXPECT_EQ(table.rows, c.rows);
}

// Quotes protect separators and line breaks, and a doubled quote inside them stands for one. The
// file may end without a line break, and CRLF leaves no carriage return in the last cell.
INSTANTIATE_TEST_SUITE_P(
    Files, GuestTableRead,
    ::testing::Values(TableCase{"Utf8Semicolon",
                                "Vorname;Nachname\nJürgen;Groß\n",
                                ';',
                                "UTF-8",
                                {"Vorname", "Nachname"},
                                {{"Jürgen", "Groß"}}},
                      TableCase{"Utf8BomCrlf",
                                "\xEF\xBB\xBFName,Gruppe\r\nAda Lovelace,Technik\r\n",
                                ',',
                                "UTF-8",
                                {"Name", "Gruppe"},
                                {{"Ada Lovelace", "Technik"}}},
                      TableCase{"Windows1252",
                                "Vorname;Nachname\n\xC4nne;M\xFCller \x80\n",
                                ';',
                                "Windows-1252",
                                {"Vorname", "Nachname"},
                                {{"Änne", "Müller €"}}},
                      TableCase{"Utf16WithBom",
                                std::string("\xFF\xFEN\0a\0m\0e\0\n\0\xDC\0l\0i\0\n\0", 20),
                                ';',
                                "UTF-16",
                                {"Name"},
                                {{"Üli"}}},
                      TableCase{"Tab",
                                "First name\tLast name\tNotes\nGrace\tHopper\ta; b, c\n",
                                '\t',
                                "UTF-8",
                                {"First name", "Last name", "Notes"},
                                {{"Grace", "Hopper", "a; b, c"}}},
                      // The header decides: commas inside a quoted header cell do not count.
                      TableCase{"QuotedHeaderComma",
                                "\"Name, voll\";Gruppe\nA;B\n",
                                ';',
                                "UTF-8",
                                {"Name, voll", "Gruppe"},
                                {{"A", "B"}}},
                      TableCase{"QuotesAndLineBreaks",
                                "Name;Notiz\n\"Max \"\"Mäx\"\" Muster\";\"Zeile 1\nZeile 2\"\nEva;\"a;b\"\n",
                                ';',
                                "UTF-8",
                                {"Name", "Notiz"},
                                {{"Max \"Mäx\" Muster", "Zeile 1\nZeile 2"}, {"Eva", "a;b"}}},
                      TableCase{"EmptyLinesAndNoFinalBreak",
                                "Name;Gruppe\n\n;\nEva;X\n  ; \nOtto;Y",
                                ';',
                                "UTF-8",
                                {"Name", "Gruppe"},
                                {{"Eva", "X"}, {"Otto", "Y"}}},
                      TableCase{"ShortRow",
                                "Vorname;Nachname;Menü\nEva\n",
                                ';',
                                "UTF-8",
                                {"Vorname", "Nachname", "Menü"},
                                {{"Eva"}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Matching ignores case (also of Ü), outer blanks, a final colon, and whether a blank or an
// underscore joins the words. "Vorname" and "Nachname" both contain "name" but must not become
// FullName. An unknown header gives None.
TEST(GuestTableHeaders, GuessesGermanAndEnglishWords) {
    struct Case {
        const char* header;
        GuestColumn column;
    } cases[] = {
        {"Vorname", GuestColumn::FirstName},
        {"First name", GuestColumn::FirstName},
        {"first_name", GuestColumn::FirstName},
        {"Nachname", GuestColumn::LastName},
        {"Last Name", GuestColumn::LastName},
        {"Name", GuestColumn::FullName},
        {"Gruppe", GuestColumn::Group},
        {"Group", GuestColumn::Group},
        {"Firma", GuestColumn::Company},
        {"Company", GuestColumn::Company},
        {"Menü", GuestColumn::Menu},
        {"MENÜ", GuestColumn::Menu},
        {"Essen", GuestColumn::Menu},
        {"Menu", GuestColumn::Menu},
        {"Tisch", GuestColumn::Table},
        {"Table", GuestColumn::Table},
        {"Platz", GuestColumn::Seat},
        {"Seat", GuestColumn::Seat},
        {"Notiz", GuestColumn::Notes},
        {"Notes", GuestColumn::Notes},
        {"E-Mail", GuestColumn::Email},
        {"Email", GuestColumn::Email},
        {"Zusage", GuestColumn::Rsvp},
        {"RSVP", GuestColumn::Rsvp},
        {" Vorname: ", GuestColumn::FirstName},
        {"Telefon", GuestColumn::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GuestCsv::guessColumn(c.header), c.column) << c.header;
    // A second column of the same field is left for the user to map.
    EXPECT_EQ(GuestCsv::guessMapping({"Name", "E-Mail", "Email"}),
              (std::vector<GuestColumn>{GuestColumn::FullName, GuestColumn::Email, GuestColumn::None}));
}

TEST(GuestTableBadFiles, RefuseWithGermanMessages) {
    struct Case {
        const char* name;
        std::string bytes;
        const char* message;
    } cases[] = {
        {"binary", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), "Binärdaten"},
        {"too large", std::string(GuestCsv::maxFileBytes + 1, 'a'), "zu groß"},
        {"long line", "Name\n" + std::string(10'000'000, 'x') + "\n", "Zeile 2 ist zu lang"},
        {"unclosed quote", "Name;Notiz\nEva;\"offen\nund weiter\n", "Zeile 2 wird nicht geschlossen"},
        {"nothing", "\n\n  \n", "keine Zeilen"},
    };
    for (const Case& c : cases) {
        try {
            GuestCsv::read(c.bytes);
            ADD_FAILURE() << c.name << " was read";
        } catch (const PlanError& e) {
            // Only a fragment is compared, so the wording around it may change. The plain
            // EXPECT_THROW gives no access to the message, hence the try block.
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.name << ": " << e.what();
        }
    }
}

// --- From rows to guests ------------------------------------------------------------------------

GuestImport importText(const Project& project, const std::string& text) {
    GuestTable table = GuestCsv::read(text);
    // Uses the mapping that came with the table from the read, so these tests depend on the header
    // guesses as well.
    return GuestCsv::prepare(project, table, table.mapping);
}

TEST(GuestImportRows, SplitsNamesMapsFieldsAndFindsPlacesInThePlan) {
    Project project = banquetProject();
    // The five rows give four guests: the last has a menu but no name and is skipped. An unknown
    // table or seat does not drop a row; it is counted, twice for the fourth row, and the guest
    // still comes in.
    GuestImport import = importText(project, "Name;Firma;Essen;Tisch;Platz;Zusage;E-Mail\n"
                                             "Ada Lovelace;Analytical;Vegan;Tisch A;;ja;ada@example.org\n"
                                             "\"Hopper, Grace\";Navy;;2;;nein;\n"
                                             "Alan Turing;;Fisch;;1-3;x;\n"
                                             "Nobody;;;Tisch Z;9-9;;\n"
                                             ";;Fleisch;;;;\n");
    ASSERT_EQ(import.guests.size(), 4u);
    EXPECT_EQ(import.skippedRows, 1u);
    EXPECT_EQ(import.unresolvedPlaces, 2u); // "Tisch Z" and seat "9-9"
    const Guest& ada = import.guests[0];
    EXPECT_EQ(ada.firstName, "Ada");
    EXPECT_EQ(ada.lastName, "Lovelace");
    EXPECT_EQ(ada.group, "Analytical"); // the company groups when there is no group column
    EXPECT_EQ(ada.menu, "Vegan");
    EXPECT_EQ(ada.rsvp, "ja");
    EXPECT_EQ(ada.email, "ada@example.org");
    EXPECT_EQ(ada.tableId, "ta");
    EXPECT_TRUE(ada.seatId.empty());
    // A comma in the name puts the last name first; without one, the name splits at the blank.
    EXPECT_EQ(import.guests[1].firstName, "Grace");
    EXPECT_EQ(import.guests[1].lastName, "Hopper");
    EXPECT_EQ(import.guests[1].tableId, "tb"); // "2" is "Tisch 2"
    EXPECT_EQ(import.guests[1].rsvp, "nein");
    EXPECT_EQ(import.guests[2].seatId, "r3");
    // An empty reply cell becomes the open state, not an empty text.
    EXPECT_EQ(import.guests[3].rsvp, "offen");
    EXPECT_FALSE(import.guests[0].id.empty());
    EXPECT_NE(import.guests[0].id, import.guests[1].id);
}

TEST(GuestImportRows, WithoutANameColumnNothingIsImported) {
    GuestTable table = GuestCsv::read("Gruppe;Menü\nA;B\n");
    // The guess gives group and menu, and neither can name a guest, so the call throws instead of
    // returning an empty import.
    EXPECT_THROW(GuestCsv::prepare(banquetProject(), table, table.mapping), PlanError);
    // Mapping the column by hand makes it work.
    GuestImport import =
        GuestCsv::prepare(banquetProject(), table, {GuestColumn::FullName, GuestColumn::Menu});
    ASSERT_EQ(import.guests.size(), 1u);
    // A full name of a single word goes to the last name.
    EXPECT_EQ(import.guests[0].lastName, "A");
}

TEST(GuestImportRows, ReportsDuplicatesInTheFileAndWithTheProjectAndLetsTheUserChoose) {
    Project project = banquetProject();
    Guests::setList(project, {guest("g1", "Eva", "Braun", "Familie")});
    GuestImport import = importText(project,
                                    "Vorname;Nachname;Gruppe\n"
                                    "eva;BRAUN;Familie\n"  // the project's, case aside
                                    "Eva;Braun;Kollegen\n" // another group: not a duplicate
                                    "Otto;Weiß;\n"
                                    "Otto;Weiß;\n");
    // Entries carry an index into import.guests. Row 0 matches the guest in the project; of the
    // equal rows 2 and 3 only the later is reported, so leaving duplicates out still keeps one of
    // them.
    ASSERT_EQ(import.duplicates.size(), 2u);
    EXPECT_EQ(import.duplicates[0].guest, 0u);
    EXPECT_TRUE(import.duplicates[0].withExisting);
    EXPECT_EQ(import.duplicates[1].guest, 3u);
    EXPECT_FALSE(import.duplicates[1].withExisting);
    // One guest in the project plus four from the file less two duplicates makes 3; with
    // duplicates kept it is 1 + 4 = 5.
    EXPECT_EQ(GuestCsv::merged(Guests::list(project), import, false).size(), 3u);
    EXPECT_EQ(GuestCsv::merged(Guests::list(project), import, true).size(), 5u);
}

TEST(GuestImportRows, ASeatHeldStaysWithItsGuest) {
    Project project = banquetProject();
    Guests::setList(project, {guest("g1", "Eva", "Braun", "", "r1")});
    GuestImport import = importText(project, "Name;Platz\nOtto Weiß;1-1\nPia Roth;1-2\nUdo Sand;1-2\n");
    // The project's guests come first and the file's follow in their order, and a seat stays with
    // the first guest that has it. A later one is still added, only without a seat, so no seat is
    // held twice.
    std::vector<Guest> all = GuestCsv::merged(Guests::list(project), import, true);
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[0].seatId, "r1");
    EXPECT_TRUE(all[1].seatId.empty());
    EXPECT_EQ(all[2].seatId, "r2");
    EXPECT_TRUE(all[3].seatId.empty()); // the file gave 1-2 twice
}

// --- Writing -------------------------------------------------------------------------------------

TEST(GuestCsvWrite, EscapesFormulasAndQuotesAndReadsBack) {
    // A text that begins with =, +, - or @ gets an apostrophe in front, so that a spreadsheet
    // takes it as text; phone numbers are caught as well. A cell with a semicolon, quote or line
    // break is wrapped in quotes and its inner quotes are doubled. The apostrophe belongs inside
    // those quotes, as the first row shows.
    struct Case {
        const char* text;
        const char* cell;
    } cases[] = {
        {"=HYPERLINK(\"http://x\";\"y\")", "\"'=HYPERLINK(\"\"http://x\"\";\"\"y\"\")\""},
        {"+49 30 1234", "'+49 30 1234"},
        {"-1+1", "'-1+1"},
        {"@SUM(A1)", "'@SUM(A1)"},
        {"Müller; Anna", "\"Müller; Anna\""},
        {"Zeile\nZwei", "\"Zeile\nZwei\""},
        {"plain", "plain"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GuestCsv::cell(c.text), c.cell) << c.text;

    Project project = banquetProject();
    Guest evil = guest("g1", "=HYPERLINK(\"http://x\")", "Müller; Anna", "Gäste", "a2", "ta");
    evil.notes = "Zeile 1\nZeile 2";
    evil.menu = "Vegan";
    Guests::setList(project, {evil});
    std::string csv = GuestCsv::write(Guests::list(project), SeatingIndex(project));
    // The UTF-8 byte order mark, by which a spreadsheet can recognise the encoding and show
    // umlauts correctly.
    EXPECT_EQ(csv.substr(0, 3), "\xEF\xBB\xBF");
    EXPECT_EQ(csv.find("\n="), std::string::npos);
    EXPECT_EQ(csv.find(";="), std::string::npos);

    // What was written reads back as the same guest at the same place.
    GuestImport back = importText(banquetProject(), csv);
    ASSERT_EQ(back.guests.size(), 1u);
    EXPECT_EQ(back.guests[0].firstName, evil.firstName);
    EXPECT_EQ(back.guests[0].lastName, evil.lastName);
    EXPECT_EQ(back.guests[0].notes, evil.notes);
    EXPECT_EQ(back.guests[0].menu, "Vegan");
    // Looked up again in a newly built project, so the file has to name table and seat in a form
    // the import resolves.
    EXPECT_EQ(back.guests[0].tableId, "ta");
    EXPECT_EQ(back.guests[0].seatId, "a2");
}

TEST(GuestCsvWrite, CateringCountsPerTableAndMenuWithTotals) {
    Project project = banquetProject();
    // Guests 1, 2 and 5 have only a seat, and the table they count for follows from it; guest 3
    // has a table without a seat, guest 4 neither.
    std::vector<Guest> guests = {guest("1", "A", "A", "", "a1"), guest("2", "B", "B", "", "a2"),
                                 guest("3", "C", "C", "", "", "tb"), guest("4", "D", "D"),
                                 guest("5", "E", "E", "", "a3")};
    guests[0].menu = "Fisch";
    guests[1].menu = "Vegan";
    guests[2].menu = "Fisch";
    guests[4].menu = "Fisch";
    guests[4].rsvp = "nein"; // declined: no plate
    Guests::setList(project, guests);
    std::string csv = GuestCsv::writeCatering(cateringCounts(Guests::list(project), SeatingIndex(project)));
    // The exact text also fixes the CRLF line ends and the order: tables, guests without one, then
    // totals per menu. Both parts count four plates, 1 + 1 + 1 + 1 and 2 + 1 + 1; had the fifth
    // guest not declined, Tisch A would have two of Fisch.
    EXPECT_EQ(csv, "\xEF\xBB\xBF"
                   "Tisch;Menü;Anzahl\r\n"
                   "Tisch A;Fisch;1\r\n"
                   "Tisch A;Vegan;1\r\n"
                   "Tisch 2;Fisch;1\r\n"
                   "ohne Tisch;ohne Menü;1\r\n"
                   "Gesamt;Fisch;2\r\n"
                   "Gesamt;Vegan;1\r\n"
                   "Gesamt;ohne Menü;1\r\n");
}

} // namespace
