/*
 * Turns a CSV or TSV guest list into guests with places in a plan, and guests or catering counts
 * back into CSV. On the way in the bytes are decoded to UTF-8, split into records at a detected
 * separator and given a guessed column mapping. prepare takes the mapping as its own argument, so
 * a caller can correct the guess first; it resolves table and seat labels against the plan and
 * notes duplicates by index. merged then joins the result with the existing guests and needs those
 * indices unchanged.
 */
#include "core/guests/guest_csv.h"
#include "core/translation.h"

#include "core/file_io.h"
#include "core/plan_error.h"
#include "core/text_compare.h"
#include "core/uuid.h"

#include <unicode/unistr.h>
#include <unicode/ustring.h>

#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <unordered_map>

namespace kovela::core {

namespace GuestCsv {

namespace {

// Kept as source text and translated where it is used. The limit is written out in the text, so
// the text has to follow maxFileBytes.
const char* const tooLarge =
    KOVELA_TRANSLATE_NOOP("GuestCsv", "Die Datei ist zu groß für eine Gästeliste (höchstens 20 MB).");

bool validUTF8(std::string_view bytes) {
    if (bytes.empty()) return true;
    UErrorCode status = U_ZERO_ERROR;
    // UTF-16 never needs more units than UTF-8 has bytes, so the buffer is long enough and a
    // failure points to malformed text.
    std::vector<UChar> buffer(bytes.size() + 1);
    int32_t length = 0;
    u_strFromUTF8(buffer.data(), static_cast<int32_t>(buffer.size()), &length, bytes.data(),
                  static_cast<int32_t>(bytes.size()), &status);
    return U_SUCCESS(status);
}

std::string convert(std::string_view bytes, const char* codepage) {
    icu::UnicodeString text(bytes.data(), static_cast<int32_t>(bytes.size()), codepage);
    std::string result;
    text.toUTF8String(result);
    return result;
}

// The text as UTF-8 and the name of the encoding it came in.
std::pair<std::string, std::string> decodeText(std::string_view bytes) {
    // A byte order mark settles the encoding or, for UTF-8, is simply cut off. Left in, it would
    // stick to the first heading, which guessColumn would then not know.
    auto starts = [&](std::string_view bom) { return bytes.substr(0, bom.size()) == bom; };
    if (starts("\xEF\xBB\xBF"))
        bytes.remove_prefix(3);
    else if (starts("\xFF\xFE"))
        return {convert(bytes.substr(2), "UTF-16LE"), "UTF-16"};
    else if (starts("\xFE\xFF"))
        return {convert(bytes.substr(2), "UTF-16BE"), "UTF-16"};
    // Comes after the UTF-16 branches, because UTF-16 stores plain Latin letters with a zero byte
    // each and would be refused here.
    if (bytes.find('\0') != std::string_view::npos)
        throw PlanError(translate(
            "GuestCsv", "Die Datei ist keine Gästeliste: sie enthält Binärdaten. Bitte als CSV oder TSV "
                        "(Text) speichern."));
    // UTF-8 is tried first because Windows-1252 text with umlauts is hardly ever valid UTF-8: its
    // "ü" is the single byte FC, which is malformed there. Tried the other way round, a UTF-8 "ü"
    // would come out as two wrong characters.
    if (validUTF8(bytes)) return {std::string(bytes), "UTF-8"};
    return {convert(bytes, "windows-1252"), "Windows-1252"};
}

// Records of a CSV text: quotes around fields, "" inside them, line breaks inside quotes kept.
std::vector<std::vector<std::string>> records(std::string_view text, char separator) {
    // Walks the text once; while `quoted` is true, separators and line breaks are content. The
    // input "a""b";c gives the two fields a"b and c.
    std::vector<std::vector<std::string>> result;
    std::vector<std::string> record;
    std::string field;
    // `line` counts the lines seen and `recordLine` keeps the one the current record began on.
    // They differ once a quoted field spans lines, and the error messages name the latter.
    std::size_t recordBytes = 0, line = 1, recordLine = 1;
    bool quoted = false, wasQuoted = false;
    auto endField = [&] {
        record.push_back(std::move(field));
        field.clear();
        wasQuoted = false;
    };
    auto endRecord = [&] {
        endField();
        // Rows without text are dropped, also those made of separators alone such as ";;;".
        bool empty = std::all_of(record.begin(), record.end(),
                                 [](const std::string& f) { return trimmedText(f).empty(); });
        if (!empty) result.push_back(std::move(record));
        record.clear();
        recordBytes = 0;
        recordLine = line;
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        // Bounds the whole record and not the single field, so a quote opened by mistake is
        // stopped here instead of swallowing the rest of a large file.
        if (++recordBytes > maxRecordBytes)
            throw PlanError(
                withArgs(translate("GuestCsv", "Zeile %1 ist zu lang (höchstens 1 MB je Zeile). Ist das "
                                               "wirklich eine Gästeliste?"),
                         {std::to_string(recordLine)}));
        if (quoted) {
            if (c == '"') {
                if (i + 1 < text.size() && text[i + 1] == '"') {
                    field += '"';
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                if (c == '\n') ++line;
                field += c;
            }
            continue;
        }
        // A quote opens a field only at its very start; later in the text, as in 5" x 7, it is an
        // ordinary character.
        if (c == '"' && field.empty() && !wasQuoted) {
            quoted = wasQuoted = true;
        } else if (c == separator) {
            endField();
        } else if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            ++line;
            endRecord();
        } else {
            field += c;
        }
    }
    if (quoted)
        throw PlanError(
            withArgs(translate("GuestCsv", "Ein Anführungszeichen in Zeile %1 wird nicht geschlossen."),
                     {std::to_string(recordLine)}));
    // The last record may end without a line break. After a trailing break both are empty and no
    // further record is made.
    if (!field.empty() || !record.empty()) endRecord();
    return result;
}

// The separator that splits the first line most often outside quotes; tab, then ";", then ",".
char detectSeparator(std::string_view text) {
    std::array<std::size_t, 3> counts{};
    const char candidates[3] = {'\t', ';', ','};
    bool quoted = false;
    // Counts up to the end of the first line that holds a candidate, so a title line without one
    // does not decide. A doubled quote flips the state twice and so changes nothing.
    for (char c : text) {
        if (c == '"') quoted = !quoted;
        if (quoted) continue;
        if (c == '\n' || c == '\r') {
            if (counts[0] + counts[1] + counts[2] > 0) break;
            continue;
        }
        for (int k = 0; k < 3; ++k)
            if (c == candidates[k]) ++counts[k];
    }
    // Starts from ";", which stays the answer when no candidate occurs, as in a file with a single
    // column. For "a;b,c" the counts are 1 and 1 and ";" stays; in a tie between tab and ";" the
    // tab wins.
    int best = 1;
    for (int k : {0, 1, 2})
        if (counts[k] > counts[best] || (counts[k] == counts[best] && k < best && counts[k] > 0)) best = k;
    return candidates[best];
}

// Case and common punctuation do not count: "E-Mail" becomes "email" and "Tisch-Nr." becomes
// "tischnr". prepare compares guests in the same form. Removing single bytes leaves umlauts whole,
// since multi-byte UTF-8 characters contain no ASCII bytes.
std::string normalizedHeader(std::string_view header) {
    icu::UnicodeString text =
        icu::UnicodeString::fromUTF8(icu::StringPiece(header.data(), static_cast<int32_t>(header.size())));
    text.foldCase();
    std::string folded;
    text.toUTF8String(folded);
    std::string result;
    for (char c : folded)
        if (c != ' ' && c != '-' && c != '_' && c != '.' && c != ':' && c != '*') result += c;
    return result;
}

// A leading apostrophe that an export put before a formula character goes again.
std::string unescapedCell(std::string_view text) {
    std::string_view t = trimmedText(text);
    // Undoes what cell() puts in front: "'-5" becomes "-5", while the apostrophe of "'n Name"
    // stays because no formula character follows it.
    if (t.size() >= 2 && t[0] == '\'' && std::string_view("=+-@").find(t[1]) != std::string_view::npos)
        t.remove_prefix(1);
    return std::string(t);
}

} // namespace

GuestTable read(std::string_view bytes) {
    if (bytes.size() > maxFileBytes) throw PlanError(translate("GuestCsv", tooLarge));
    GuestTable table;
    auto [text, encoding] = decodeText(bytes);
    table.encoding = encoding;
    table.separator = detectSeparator(text);
    std::vector<std::vector<std::string>> all = records(text, table.separator);
    if (all.empty()) throw PlanError(translate("GuestCsv", "Die Datei enthält keine Zeilen."));
    table.header = std::move(all.front());
    for (std::string& h : table.header)
        h = std::string(trimmedText(h));
    table.rows.assign(std::make_move_iterator(all.begin() + 1), std::make_move_iterator(all.end()));
    table.mapping = guessMapping(table.header);
    return table;
}

GuestTable readFile(const std::filesystem::path& path) {
    // Qualified because the readFile of this namespace hides the one in core. Passing the limit on
    // lets a file that is too large be refused before it is loaded.
    FileBytes bytes = core::readFile(path, maxFileBytes, translate("GuestCsv", tooLarge));
    return read(bytes.view());
}

GuestColumn guessColumn(std::string_view header) {
    // Keys have to be in the form normalizedHeader returns, in lower case and without hyphens or
    // spaces; an entry "e-mail" would never be found.
    static const std::map<std::string, GuestColumn, std::less<>> words = {
        {"vorname", GuestColumn::FirstName},
        {"firstname", GuestColumn::FirstName},
        {"first", GuestColumn::FirstName},
        {"givenname", GuestColumn::FirstName},
        {"nachname", GuestColumn::LastName},
        {"lastname", GuestColumn::LastName},
        {"last", GuestColumn::LastName},
        {"surname", GuestColumn::LastName},
        {"familyname", GuestColumn::LastName},
        {"familienname", GuestColumn::LastName},
        {"name", GuestColumn::FullName},
        {"gast", GuestColumn::FullName},
        {"guest", GuestColumn::FullName},
        {"fullname", GuestColumn::FullName},
        {"gruppe", GuestColumn::Group},
        {"group", GuestColumn::Group},
        {"firma", GuestColumn::Company},
        {"company", GuestColumn::Company},
        {"unternehmen", GuestColumn::Company},
        {"organisation", GuestColumn::Company},
        {"organization", GuestColumn::Company},
        {"menü", GuestColumn::Menu},
        {"menu", GuestColumn::Menu},
        {"menue", GuestColumn::Menu},
        {"essen", GuestColumn::Menu},
        {"meal", GuestColumn::Menu},
        {"tisch", GuestColumn::Table},
        {"table", GuestColumn::Table},
        {"tischnummer", GuestColumn::Table},
        {"tischnr", GuestColumn::Table},
        {"platz", GuestColumn::Seat},
        {"seat", GuestColumn::Seat},
        {"sitzplatz", GuestColumn::Seat},
        {"platznummer", GuestColumn::Seat},
        {"notiz", GuestColumn::Notes},
        {"notizen", GuestColumn::Notes},
        {"notes", GuestColumn::Notes},
        {"note", GuestColumn::Notes},
        {"bemerkung", GuestColumn::Notes},
        {"bemerkungen", GuestColumn::Notes},
        {"email", GuestColumn::Email},
        {"mail", GuestColumn::Email},
        {"emailadresse", GuestColumn::Email},
        {"zusage", GuestColumn::Rsvp},
        {"rsvp", GuestColumn::Rsvp},
        {"teilnahme", GuestColumn::Rsvp},
    };
    auto it = words.find(normalizedHeader(header));
    return it == words.end() ? GuestColumn::None : it->second;
}

std::vector<GuestColumn> guessMapping(const std::vector<std::string>& header) {
    std::vector<GuestColumn> mapping;
    std::set<GuestColumn> taken;
    for (const std::string& h : header) {
        GuestColumn c = guessColumn(h);
        // Each field goes to the first column that asks for it: the headings "Name", "Gast" and
        // "Tisch" map to FullName, None and Table. None itself may repeat.
        if (c != GuestColumn::None && !taken.insert(c).second) c = GuestColumn::None;
        mapping.push_back(c);
    }
    return mapping;
}

const std::vector<GuestColumn>& allColumns() {
    static const std::vector<GuestColumn> columns = {
        GuestColumn::None,  GuestColumn::FirstName, GuestColumn::LastName, GuestColumn::FullName,
        GuestColumn::Group, GuestColumn::Company,   GuestColumn::Menu,     GuestColumn::Table,
        GuestColumn::Seat,  GuestColumn::Notes,     GuestColumn::Email,    GuestColumn::Rsvp};
    return columns;
}

std::string columnTitle(GuestColumn column) {
    // The headings of write() come from here, so a changed title also has to be known to
    // guessColumn, or an exported list is no longer matched on the way back.
    switch (column) {
    case GuestColumn::None:
        return translate("GuestCsv", "(ignorieren)");
    case GuestColumn::FirstName:
        return translate("GuestCsv", "Vorname");
    case GuestColumn::LastName:
        return translate("GuestCsv", "Nachname");
    case GuestColumn::FullName:
        return translate("GuestCsv", "Name");
    case GuestColumn::Group:
        return translate("GuestCsv", "Gruppe");
    case GuestColumn::Company:
        return translate("GuestCsv", "Firma");
    case GuestColumn::Menu:
        return translate("GuestCsv", "Menü");
    case GuestColumn::Table:
        return translate("GuestCsv", "Tisch");
    case GuestColumn::Seat:
        return translate("GuestCsv", "Platz");
    case GuestColumn::Notes:
        return translate("GuestCsv", "Notiz");
    case GuestColumn::Email:
        return translate("GuestCsv", "E-Mail");
    case GuestColumn::Rsvp:
        return translate("GuestCsv", "Zusage");
    }
    return "";
}

GuestImport prepare(const Project& project, const GuestTable& table,
                    const std::vector<GuestColumn>& mapping) {
    auto has = [&](GuestColumn c) { return std::find(mapping.begin(), mapping.end(), c) != mapping.end(); };
    if (!has(GuestColumn::FirstName) && !has(GuestColumn::LastName) && !has(GuestColumn::FullName))
        throw PlanError(translate(
            "GuestCsv", "Keine Spalte mit Namen: bitte einer Spalte „Vorname“, „Nachname“ oder „Name“ "
                        "zuordnen."));
    bool groupColumn = has(GuestColumn::Group);
    SeatingIndex index(project);
    // Plan labels to objects: tables by label (also "Tisch 3" for "3"), seats by label per table.
    // A made-up label is known in German and English whatever the interface's language, after
    // the labels as shown, which win.
    std::unordered_map<std::string, std::string> tables;
    // emplace keeps the first entry for a key. With two tables of the same label the earlier one
    // gets the guests, and the number forms added next cannot displace a label shown in the plan.
    for (const SeatingIndex::Table& t : index.tables())
        tables.emplace(t.label, t.id);
    for (const SeatingIndex::Table& t : index.tables())
        if (t.numbered)
            for (std::string& form : SeatingIndex::numberedTableForms(std::to_string(t.number)))
                tables.emplace(std::move(form), t.id);
    std::map<std::pair<std::string, std::string>, std::string> seats; // (table id, label) → seat
    std::map<std::string, std::string> anySeat;                       // label → first seat with it
    for (const SeatingIndex::Seat& s : index.seats())
        if (!s.label.empty()) {
            seats.emplace(std::pair{s.tableId, s.label}, s.id);
            anySeat.emplace(s.label, s.id);
        }
    for (const SeatingIndex::Seat& s : index.seats())
        if (s.place > 0)
            for (const std::string& form : SeatingIndex::numberedSeatForms(std::to_string(s.place))) {
                seats.emplace(std::pair{s.tableId, form}, s.id);
                anySeat.emplace(form, s.id);
            }

    GuestImport result;
    // Identity of a guest for finding duplicates: both names and the group in normalised form, so
    // "Anna-Lena" equals "anna lena", but the same name in another group is a different guest. The
    // \x1f between the parts keeps "An" + "Nab" apart from "Ann" + "ab".
    auto key = [](const Guest& g) {
        return normalizedHeader(g.firstName) + "\x1f" + normalizedHeader(g.lastName) + "\x1f" +
               normalizedHeader(g.group);
    };
    std::set<std::string> existing, seen;
    for (const Guest& g : Guests::list(project))
        existing.insert(key(g));
    // Covers only claims within this import; seats held by guests already in the plan are dealt
    // with in merged.
    std::set<std::string> takenSeats;
    for (const auto& row : table.rows) {
        Guest g;
        std::string tableText, seatText, company;
        // Rows may be shorter or longer than the mapping: missing cells leave their field empty
        // and surplus cells are ignored.
        for (std::size_t c = 0; c < mapping.size() && c < row.size(); ++c) {
            std::string v = unescapedCell(row[c]);
            if (v.empty()) continue;
            switch (mapping[c]) {
            case GuestColumn::None:
                break;
            case GuestColumn::FirstName:
                g.firstName = v;
                break;
            case GuestColumn::LastName:
                g.lastName = v;
                break;
            case GuestColumn::FullName:
                // "Muster, Eva" is read as last name first. Without a comma the last space
                // divides, so "Eva Maria Muster" gives "Eva Maria" and "Muster"; a single word
                // counts as the last name.
                if (std::size_t comma = v.find(','); comma != std::string::npos) {
                    g.lastName = std::string(trimmedText(std::string_view(v).substr(0, comma)));
                    g.firstName = std::string(trimmedText(std::string_view(v).substr(comma + 1)));
                } else if (std::size_t space = v.rfind(' '); space != std::string::npos) {
                    g.firstName = std::string(trimmedText(std::string_view(v).substr(0, space)));
                    g.lastName = v.substr(space + 1);
                } else {
                    g.lastName = v;
                }
                break;
            case GuestColumn::Group:
                g.group = v;
                break;
            case GuestColumn::Company:
                company = v;
                break;
            case GuestColumn::Menu:
                g.menu = v;
                break;
            case GuestColumn::Table:
                tableText = v;
                break;
            case GuestColumn::Seat:
                seatText = v;
                break;
            case GuestColumn::Notes:
                g.notes = v;
                break;
            case GuestColumn::Email:
                g.email = v;
                break;
            case GuestColumn::Rsvp:
                g.rsvp = Guests::normalizedRsvp(v);
                break;
            }
        }
        // Leaves before any seat is claimed, so a row without a name cannot take a place from a
        // later guest.
        if (g.firstName.empty() && g.lastName.empty()) {
            ++result.skippedRows;
            continue;
        }
        // Decided after all cells are read, as the group may stand in a later column than the
        // company. The company serves as the group only when the row has none; otherwise it goes
        // into the notes.
        if (!company.empty()) {
            if (!groupColumn || g.group.empty())
                g.group = company;
            else {
                const std::string said = withArgs(translate("GuestCsv", "Firma: %1"), {company});
                g.notes = g.notes.empty() ? said : g.notes + " · " + said;
            }
        }
        if (!tableText.empty()) {
            auto t = tables.find(tableText);
            // "3" for "Tisch 3" or "Table 3".
            for (const std::string& form : SeatingIndex::numberedTableForms(tableText))
                if (t == tables.end()) t = tables.find(form);
            if (t != tables.end())
                g.tableId = t->second;
            else
                ++result.unresolvedPlaces;
        }
        if (!seatText.empty()) {
            std::string seat;
            // The table is part of the key, so it has to be settled before the seat. The label as
            // written is tried first, the number forms only while no seat is found.
            if (auto s = seats.find({g.tableId, seatText}); s != seats.end()) seat = s->second;
            for (const std::string& form : SeatingIndex::numberedSeatForms(seatText))
                if (auto s2 = seats.find({g.tableId, form}); seat.empty() && s2 != seats.end())
                    seat = s2->second;
            // Tried only while the guest has no table, so a seat label never moves a guest away
            // from a table that the row named and that was found.
            if (seat.empty() && g.tableId.empty())
                if (auto s3 = anySeat.find(seatText); s3 != anySeat.end()) seat = s3->second;
            // One guest per seat: a second claim stays unplaced.
            if (!seat.empty() && takenSeats.insert(seat).second) {
                g.seatId = seat;
                if (g.tableId.empty()) g.tableId = index.seat(seat)->tableId;
            } else {
                ++result.unresolvedPlaces;
            }
        }
        g.id = newUUID();
        std::string k = key(g);
        // Duplicates stay in the list and are only noted, by the index the guest is about to get,
        // so this has to run before push_back. The last value tells a match in the plan from one
        // earlier in the file.
        if (existing.contains(k) || seen.contains(k))
            result.duplicates.push_back(
                {result.guests.size(), g.displayName(), g.group, existing.contains(k)});
        seen.insert(k);
        result.guests.push_back(std::move(g));
    }
    return result;
}

std::vector<Guest> merged(const std::vector<Guest>& existing, const GuestImport& import,
                          bool keepDuplicates) {
    std::vector<Guest> result = existing;
    std::set<std::size_t> dropped;
    if (!keepDuplicates)
        for (const ImportDuplicate& d : import.duplicates)
            dropped.insert(d.guest);
    // A seat an existing guest holds stays theirs.
    std::set<std::string> held;
    for (const Guest& g : existing)
        if (!g.seatId.empty()) held.insert(g.seatId);
    for (std::size_t i = 0; i < import.guests.size(); ++i) {
        if (dropped.contains(i)) continue;
        Guest g = import.guests[i];
        // insert either claims the seat or reports it as held; in the latter case only the seat is
        // cleared and the guest keeps the table.
        if (!g.seatId.empty() && !held.insert(g.seatId).second) g.seatId.clear();
        result.push_back(std::move(g));
    }
    return result;
}

std::string cell(std::string_view text) {
    std::string value(text);
    // Spreadsheets take text that begins with "=", "+", "-" or "@" as a formula. With the
    // apostrophe it no longer does: "-5" is written as "'-5".
    if (!value.empty() && std::string_view("=+-@\t\r").find(value[0]) != std::string_view::npos)
        value.insert(value.begin(), '\'');
    // Only the separator that write() uses, quotes and line breaks call for quoting; a comma does
    // not. The text a"b becomes "a""b".
    if (value.find_first_of(";\"\r\n") == std::string::npos) return value;
    std::string quoted = "\"";
    for (char c : value) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

std::string write(const std::vector<Guest>& guests, const SeatingIndex& index) {
    // The byte order mark lets spreadsheets recognise UTF-8, and decodeText removes it again.
    std::string out = "\xEF\xBB\xBF";
    // The headings in the user's language; guessColumn reads them back in either.
    bool firstHeading = true;
    for (GuestColumn c :
         {GuestColumn::FirstName, GuestColumn::LastName, GuestColumn::Group, GuestColumn::Menu,
          GuestColumn::Rsvp, GuestColumn::Table, GuestColumn::Seat, GuestColumn::Email, GuestColumn::Notes}) {
        if (!firstHeading) out += ';';
        firstHeading = false;
        out += cell(columnTitle(c));
    }
    out += "\r\n";
    for (const Guest& g : guests) {
        // The order has to match the headings above, as fields are tied to them by position alone.
        const std::string fields[] = {g.firstName,         g.lastName,         g.group, g.menu, g.rsvp,
                                      index.tableLabel(g), index.seatLabel(g), g.email, g.notes};
        bool first = true;
        for (const std::string& f : fields) {
            if (!first) out += ';';
            first = false;
            out += cell(f);
        }
        out += "\r\n";
    }
    return out;
}

std::string writeCatering(const std::vector<CateringRow>& rows) {
    std::string out = "\xEF\xBB\xBF";
    out += cell(columnTitle(GuestColumn::Table)) + ";" + cell(columnTitle(GuestColumn::Menu)) + ";" +
           cell(translate("GuestCsv", "Anzahl")) + "\r\n";
    // Sums each menu over all rows: 2 at one table and 3 at another give one closing line with 5.
    // The map puts these lines in the byte order of the menu names.
    std::map<std::string, std::size_t> totals;
    for (const CateringRow& r : rows) {
        out += cell(r.table) + ";" + cell(r.menu) + ";" + std::to_string(r.count) + "\r\n";
        totals[r.menu] += r.count;
    }
    const std::string total = cell(translate("GuestCsv", "Gesamt"));
    for (const auto& [menu, count] : totals)
        out += total + ";" + cell(menu) + ";" + std::to_string(count) + "\r\n";
    return out;
}

} // namespace GuestCsv
} // namespace kovela::core
