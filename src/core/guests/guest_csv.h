#pragma once

// Guest lists as spreadsheets write them: CSV or TSV in UTF-8 (with or without BOM), UTF-16 with
// BOM or Windows-1252, read into a table with a guessed column mapping; and the list written back
// as CSV for spreadsheets (UTF-8 with BOM, ";", cells that a spreadsheet would run as a formula
// escaped).

#include "core/guests/guest_list.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace kovela::core {

enum class GuestColumn {
    None,
    FirstName,
    LastName,
    FullName,
    Group,
    Company,
    Menu,
    Table,
    Seat,
    Notes,
    Email,
    Rsvp
};

// A file read into cells, before it becomes guests.
struct GuestTable {
    std::vector<std::string> header;
    std::vector<std::vector<std::string>> rows; // empty lines left out
    char separator = ';';
    std::string encoding;             // "UTF-8", "UTF-16" or "Windows-1252"
    std::vector<GuestColumn> mapping; // one per header cell, guessed
};

// A new guest whose name and group match one already there or one earlier in the file.
struct ImportDuplicate {
    std::size_t guest = 0; // index into GuestImport::guests
    std::string name, group;
    bool withExisting = false; // the match is in the project, not in the file
};

struct GuestImport {
    std::vector<Guest> guests;
    std::vector<ImportDuplicate> duplicates;
    std::size_t skippedRows = 0;      // rows without a name
    std::size_t unresolvedPlaces = 0; // "Tisch" or "Platz" texts that name nothing in the plan
};

namespace GuestCsv {

inline constexpr std::size_t maxFileBytes = 20'000'000;
inline constexpr std::size_t maxRecordBytes = 1'000'000;

// Throws PlanError with a German message for a file that is too large, binary, has an overlong
// line or an unclosed quote.
GuestTable read(std::string_view bytes);
// The file read as above; a file too large is refused before it is read. Throws PlanError or
// FileError.
GuestTable readFile(const std::filesystem::path& path);
// The field a header names, from German and English words; None when it names none.
GuestColumn guessColumn(std::string_view header);
// One mapping for a header: the first column of each field wins.
std::vector<GuestColumn> guessMapping(const std::vector<std::string>& header);
// "Vorname", "Nachname", …; "(ignorieren)" for None. The preview's choices.
std::string columnTitle(GuestColumn column);
const std::vector<GuestColumn>& allColumns();

// Guests from the table's rows by `mapping` (one entry per column), with new identifiers;
// "Tisch" and "Platz" are looked up in the plan. Duplicates are reported, not removed.
// Throws PlanError when no column gives a name.
GuestImport prepare(const Project& project, const GuestTable& table, const std::vector<GuestColumn>& mapping);
// The project's guests followed by the imported ones; duplicates only when `keepDuplicates`.
std::vector<Guest> merged(const std::vector<Guest>& existing, const GuestImport& import, bool keepDuplicates);

// A cell for a spreadsheet: quoted when it holds ";", quotes or line breaks, and prefixed with
// "'" when it would start a formula.
std::string cell(std::string_view text);
// The list: UTF-8 with BOM, ";" separated, CRLF line ends, a header a later import recognises.
std::string write(const std::vector<Guest>& guests, const SeatingIndex& index);
// "Tisch;Menü;Anzahl" per table and menu, then the totals per menu.
std::string writeCatering(const std::vector<CateringRow>& rows);

} // namespace GuestCsv
} // namespace kovela::core
