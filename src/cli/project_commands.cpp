// Commands that read one project: info, audit and materials.
#include "cli/cli_support.h"

#include "core/translation.h"

#include "core/audit.h"

#include <cstdio>
#include <iostream>

namespace kovela::cli {

namespace {

// The text report writes numbers as the language does; --json keeps points.
std::string fixed(double value, int decimals) {
    return core::shownNumber(value, decimals);
}

} // namespace

// Prints a summary of a project without changing it. A wrong call returns Usage, and a file that
// does not load returns the status loadProject() gives.
int infoCommand(std::span<const std::string> args) {
    const Command& self = command("info");
    // The first list names switches without a value, the second options that take one.
    auto parsed = parse(self, args, {"--json"}, {});
    if (!parsed) return Usage;
    if (parsed->positional.size() != 1)
        return usage(self, core::translate("Cli", "genau eine Datei angeben."));
    Loaded loaded = loadProject(parsed->positional[0]);
    if (!loaded.project) return loaded.status;
    // Refers into loaded, which has to stay alive as long as project is used.
    const core::Project& project = *loaded.project;

    // Returns before the text report, so the two forms do not mix and the JSON can be parsed
    // whole.
    if (parsed->has("--json")) {
        core::JSONArray rooms;
        // The values go in unrounded, whereas the text report shows sides with two decimals and
        // areas with one. Scripts read these keys, so renaming one breaks them.
        for (const core::PlanRoom& room : project.rooms())
            rooms.push_back(core::JSONObject{{"id", room.id()},
                                             {"name", room.name()},
                                             {"floorIndex", room.floorIndex()},
                                             {"floorName", room.floorName()},
                                             {"w", room.w()},
                                             {"d", room.d()},
                                             {"h", room.h()},
                                             {"area", room.area()},
                                             {"objects", room.items().size()}});
        core::JSONObject info{{"title", project.title()},
                              {"id", project.id()},
                              {"activeRoomId", project.activeRoomID()},
                              {"rooms", rooms},
                              {"objects", project.objectCount()}};
        std::cout << core::JSONValue(info).sorted() << "\n";
        return Success;
    }
    std::cout << core::translate("Cli", "Titel: ") << project.title() << "\n"
              << core::translate("Cli", "Kennung: ") << project.id() << "\n"
              << core::translate("Cli", "Räume: ") << project.rooms().size() << "\n";
    // One line per room; the room whose id equals that of activeRoom() gets the marker at its end.
    for (const core::PlanRoom& room : project.rooms()) {
        std::cout << "  " << room.name() << " · " << room.floorName() << core::translate("Cli", " (Geschoss ")
                  << room.floorIndex() << ") · " << fixed(room.w(), 2) << " × " << fixed(room.d(), 2) << " × "
                  << fixed(room.h(), 2) << " m · " << fixed(room.area(), 1) << " m² · "
                  << core::translate("Cli", "%n Objekte", nullptr, int(room.items().size()))
                  << (room.id() == project.activeRoom().id() ? core::translate("Cli", " · aktiv") : "")
                  << "\n";
    }
    std::cout << core::translate("Cli", "Objekte gesamt: ") << project.objectCount() << "\n";
    return Success;
}

// Runs the audit on a single room, the one from --room or the one chosenRoom() picks without it.
// Findings are a result and not a failure: the command returns Success with or without them.
int auditCommand(std::span<const std::string> args) {
    const Command& self = command("audit");
    auto parsed = parse(self, args, {"--json"}, {"--room"});
    if (!parsed) return Usage;
    if (parsed->positional.size() != 1)
        return usage(self, core::translate("Cli", "genau eine Datei angeben."));
    Loaded loaded = loadProject(parsed->positional[0]);
    if (!loaded.project) return loaded.status;
    const core::Project& project = *loaded.project;

    const core::PlanRoom* room = chosenRoom(project, parsed->value("--room"));
    if (!room) {
        // Dereferences the --room value, so this branch counts on chosenRoom() returning null just
        // when the option was given.
        complain(withArgs(core::translate("Cli", "Der Raum „%1“ ist nicht im Projekt."),
                          {*parsed->value("--room")}));
        return Failed;
    }
    std::vector<core::Finding> findings = core::Audit::run(*room);
    if (parsed->has("--json")) {
        core::JSONArray list;
        for (const core::Finding& f : findings) {
            // The object ids appear in the JSON alone; the text lines carry title and detail. With
            // no findings the JSON is an empty array and the text output is empty.
            core::JSONArray ids;
            for (const std::string& id : f.objectIDs)
                ids.push_back(id);
            list.push_back(core::JSONObject{{"title", f.title}, {"detail", f.detail}, {"objectIDs", ids}});
        }
        std::cout << core::JSONValue(list).sorted() << "\n";
    } else {
        for (const core::Finding& f : findings)
            std::cout << f.title << ": " << f.detail << "\n";
    }
    return Success;
}

// Puts the materials of all rooms in the project into one CSV text, not just those of the active
// room. The result of writeOutput() decides between Success and Failed.
int materialsCommand(std::span<const std::string> args) {
    const Command& self = command("materials");
    auto parsed = parse(self, args, {}, {"-o"});
    if (!parsed) return Usage;
    if (parsed->positional.size() != 1)
        return usage(self, core::translate("Cli", "genau eine Datei angeben."));
    Loaded loaded = loadProject(parsed->positional[0]);
    if (!loaded.project) return loaded.status;
    std::string csv = core::Audit::materialCSV(core::Audit::materialRows(loaded.project->rooms()));
    // Without -o the target is "-", the usual name for standard output.
    return writeOutput(parsed->value("-o").value_or("-"), csv) ? Success : Failed;
}

} // namespace kovela::cli
