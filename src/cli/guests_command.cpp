// kovela-cli guests import|assign|list|catering: the guest list of a project file.
#include "cli/cli_support.h"

#include "core/translation.h"

#include "core/guests/auto_seating.h"
#include "core/guests/guest_csv.h"
#include "core/project_files.h"
#include "core/text_compare.h"
#include "editor/app_resources.h"

#include <algorithm>
#include <iostream>

namespace kovela::cli {

namespace {

// Saves for the subcommands that change a project. The reason for a failure is printed here, so
// callers only have to return Failed.
bool save(const core::Project& project, const std::string& out) {
    try {
        core::ProjectFiles::save(project, out, editor::AppResources::version());
        return true;
    } catch (const std::exception& error) {
        complain(out + ": " + error.what());
        return false;
    }
}

// Gives a translated phrase with the number in it, which callers insert for %1 or %2. Going
// through %n lets the translation choose singular or plural for each count separately, even when
// one sentence holds two of them.
std::string guestCount(std::size_t n) {
    return core::translate("Cli", "%n Gäste", nullptr, int(n));
}

// Reads the guest list into a prepared import, merges it with the guests already in the project
// and saves the result to OUT. The changes are made on a copy in memory, so the project file stays
// as it is unless OUT names the same path.
int importGuests(const Command& self, std::span<const std::string> args) {
    auto parsed = parse(self, args, {}, {"-o", "--duplicates"});
    if (!parsed) return Usage;
    if (parsed->positional.size() != 2)
        return usage(self, core::translate("Cli", "ein Projekt und eine Gästeliste angeben."));
    auto out = parsed->value("-o");
    if (!out) return usage(self, core::translate("Cli", "das Ziel mit -o angeben."));
    // Without the option duplicates are skipped. Any other word is refused here, so further down a
    // comparison with "add" is enough to tell the two cases apart.
    std::string duplicates = parsed->value("--duplicates").value_or("skip");
    if (duplicates != "skip" && duplicates != "add")
        return usage(self, core::translate("Cli", "--duplicates ist skip oder add."));
    Loaded loaded = loadProject(parsed->positional[0]);
    if (!loaded.project) return loaded.status;
    core::Project project = *loaded.project;
    // Declared outside the try block because the merge and the summary below need it. The block
    // covers only reading and preparing, so its message can name the guest list as the cause.
    core::GuestImport import;
    try {
        core::GuestTable table = core::GuestCsv::readFile(parsed->positional[1]);
        import = core::GuestCsv::prepare(project, table, table.mapping);
    } catch (const std::exception& error) {
        complain(parsed->positional[1] + ": " + error.what());
        return Failed;
    }
    // The earlier guests must be fetched before setList replaces them; their number is needed
    // again for the summary.
    std::vector<core::Guest> existing = core::Guests::list(project);
    std::vector<core::Guest> merged = core::GuestCsv::merged(existing, import, duplicates == "add");
    core::Guests::setList(project, merged);
    core::Guests::addMenusOf(project, merged);
    // Duplicates are listed on stderr, so stdout carries just the summary line. They are named
    // before saving and thus appear even when the save fails.
    for (const core::ImportDuplicate& d : import.duplicates)
        std::cerr << core::translate("Cli", "Dublette: ") << d.name
                  << (d.group.empty() ? "" : " (" + d.group + ")")
                  << (duplicates == "add" ? core::translate("Cli", " – übernommen")
                                          : core::translate("Cli", " – übersprungen"))
                  << "\n";
    if (!save(project, *out)) return Failed;
    // The number imported is the growth of the list: 40 guests before and 52 after give 12. With
    // "--duplicates add" the adopted duplicates are part of that growth. The additions that follow
    // are left out when their count is zero.
    std::cout << *out << ": "
              << withArgs(core::translate("Cli", "%1 importiert"),
                          {guestCount(merged.size() - existing.size())});
    if (!import.duplicates.empty())
        std::cout << ", " << core::translate("Cli", "%n Dubletten", nullptr, int(import.duplicates.size()));
    if (import.skippedRows)
        std::cout << ", " << core::translate("Cli", "%n Zeilen ohne Namen", nullptr, int(import.skippedRows));
    if (import.unresolvedPlaces)
        std::cout << ", "
                  << core::translate("Cli", "%n Plätze nicht gefunden", nullptr,
                                     int(import.unresolvedPlaces));
    std::cout << "\n";
    return Success;
}

// Seats the guests of one project automatically and saves it to OUT. Guests left without a place
// are reported in the summary but do not make the command fail; the status is still Success.
int assignGuests(const Command& self, std::span<const std::string> args) {
    auto parsed = parse(self, args, {}, {"-o"});
    if (!parsed) return Usage;
    if (parsed->positional.size() != 1)
        return usage(self, core::translate("Cli", "genau ein Projekt angeben."));
    auto out = parsed->value("-o");
    if (!out) return usage(self, core::translate("Cli", "das Ziel mit -o angeben."));
    Loaded loaded = loadProject(parsed->positional[0]);
    if (!loaded.project) return loaded.status;
    core::Project project = *loaded.project;
    core::AutoSeatingResult result = core::autoSeat(project, core::Guests::list(project));
    // The seating comes back as a new guest list in the result; without this call the saved
    // project would still hold the old one.
    core::Guests::setList(project, result.guests);
    if (!save(project, *out)) return Failed;
    std::cout << *out << ": "
              << withArgs(core::translate("Cli", "%1 platziert, %2 ohne Platz"),
                          {guestCount(result.placed), guestCount(result.unplaced)})
              << "\n";
    return Success;
}

// Prints the guests as text, JSON or CSV without changing the project. JSON and CSV return before
// the sort below and so keep the order stored in the project; only the text form is sorted by
// name.
int listGuests(const Command& self, std::span<const std::string> args) {
    auto parsed = parse(self, args, {"--json", "--csv"}, {});
    if (!parsed) return Usage;
    if (parsed->positional.size() != 1)
        return usage(self, core::translate("Cli", "genau ein Projekt angeben."));
    if (parsed->has("--json") && parsed->has("--csv"))
        return usage(self, core::translate("Cli", "--json oder --csv, nicht beides."));
    Loaded loaded = loadProject(parsed->positional[0]);
    if (!loaded.project) return loaded.status;
    std::vector<core::Guest> guests = core::Guests::list(*loaded.project);
    // The guests and the index must come from the same project, since the index turns each guest's
    // place into the table and seat labels used in all three forms.
    core::SeatingIndex index(*loaded.project);
    if (parsed->has("--csv"))
        return writeOutput("-", core::GuestCsv::write(guests, index)) ? Success : Failed;
    if (parsed->has("--json")) {
        core::JSONArray list;
        for (const core::Guest& g : guests) {
            core::JSONObject entry = g.json();
            // The labels are added to the guest's own JSON so that a reader of the output need not
            // look up the places in the project.
            entry.set("table", index.tableLabel(g));
            entry.set("seat", index.seatLabel(g));
            list.push_back(std::move(entry));
        }
        std::cout << core::JSONValue(list).sorted() << "\n";
        return Success;
    }
    // The sort is stable, so guests whose names compare equal stay in their stored order and the
    // output is the same from run to run.
    std::stable_sort(guests.begin(), guests.end(), [](const core::Guest& a, const core::Guest& b) {
        return core::localizedCompare(a.sortName(), b.sortName()) < 0;
    });
    for (const core::Guest& g : guests) {
        std::cout << g.sortName();
        if (!g.group.empty()) std::cout << " (" << g.group << ")";
        // Someone without a place is marked as declined or as still unseated. Empty parts are left
        // out together with their separator: group "A", table "T1", seat "3" and no menu give
        // "NAME (A) · T1 · 3".
        if (!g.assigned())
            std::cout << " · "
                      << (g.declined() ? core::translate("Cli", "abgesagt")
                                       : core::translate("Cli", "ohne Platz"));
        std::string table = index.tableLabel(g), seat = index.seatLabel(g);
        if (!table.empty()) std::cout << " · " << table;
        if (!seat.empty()) std::cout << " · " << seat;
        if (!g.menu.empty()) std::cout << " · " << g.menu;
        std::cout << "\n";
    }
    return Success;
}

int cateringList(const Command& self, std::span<const std::string> args) {
    auto parsed = parse(self, args, {}, {"-o"});
    if (!parsed) return Usage;
    if (parsed->positional.size() != 1)
        return usage(self, core::translate("Cli", "genau ein Projekt angeben."));
    Loaded loaded = loadProject(parsed->positional[0]);
    if (!loaded.project) return loaded.status;
    std::vector<core::Guest> guests = core::Guests::list(*loaded.project);
    std::string csv =
        core::GuestCsv::writeCatering(core::cateringCounts(guests, core::SeatingIndex(*loaded.project)));
    // Without -o the CSV goes to stdout, because "-" is the name writeOutput understands for it.
    return writeOutput(parsed->value("-o").value_or("-"), csv) ? Success : Failed;
}

} // namespace

// The first argument picks the subcommand, and the rest goes to it without that word, so its
// positional arguments count from 0. All subcommands share the one "guests" entry and therefore
// print the same usage text.
int guestsCommand(std::span<const std::string> args) {
    const Command& self = command("guests");
    // This check must come first: both subspan(1) and args[0] need at least one argument.
    if (args.empty())
        return usage(self, core::translate("Cli", "import, assign, list oder catering angeben."));
    std::span<const std::string> rest = args.subspan(1);
    if (args[0] == "import") return importGuests(self, rest);
    if (args[0] == "assign") return assignGuests(self, rest);
    if (args[0] == "list") return listGuests(self, rest);
    if (args[0] == "catering") return cateringList(self, rest);
    return usage(
        self,
        withArgs(core::translate("Cli", "unbekannter Unterbefehl „%1“ (import, assign, list oder catering)."),
                 {args[0]}));
}

} // namespace kovela::cli
