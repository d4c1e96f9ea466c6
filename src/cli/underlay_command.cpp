// kovela-cli underlay add|list: venue underlays of a project file.
#include "cli/cli_support.h"

#include "core/translation.h"

#include "core/project_files.h"
#include "core/underlay/underlay_edits.h"
#include "editor/app_resources.h"
#include "editor/underlay/underlay_state.h"

#include <charconv>
#include <cstdio>
#include <iostream>

namespace kovela::cli {

namespace {

// Accepts the text only when from_chars consumes all of it. "0.5" gives 0.5, but "0.5m" and "0,5"
// stop early and give nullopt, as does an empty text. from_chars ignores the locale, so the
// decimal sign is a point on every system. It also reads "inf" and "nan" as numbers, which is why
// isfinite is tested as well.
std::optional<double> number(const std::string& text) {
    double v = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

// Checks every option before the project is loaded, so a mistyped call ends in a usage message
// without opening a file. The edit happens in memory, and the result goes to the path given with
// -o, which is required.
int addUnderlay(const Command& self, std::span<const std::string> args) {
    auto parsed = parse(self, args, {}, {"-o", "--room", "--units", "--scale", "--page"});
    if (!parsed) return Usage;
    if (parsed->positional.size() != 2)
        return usage(self, core::translate("Cli", "ein Projekt und eine Datei angeben."));
    auto out = parsed->value("-o");
    if (!out) return usage(self, core::translate("Cli", "das Ziel mit -o angeben."));
    editor::UnderlayImportOptions options;
    if (auto units = parsed->value("--units")) {
        static const std::pair<const char*, double> table[] = {
            {"mm", 0.001}, {"cm", 0.01}, {"m", 1}, {"in", 0.0254}};
        auto found =
            std::find_if(std::begin(table), std::end(table), [&](auto& e) { return *units == e.first; });
        if (found == std::end(table))
            return usage(self, core::translate("Cli", "--units ist mm, cm, m oder in."));
        options.metresPerUnit = found->second;
    }
    if (auto scale = parsed->value("--scale")) {
        // A value in metresPerUnit shows here that --units was given, so this block has to stay
        // below the one for --units. Both options set the same field, and accepting both would let
        // the later one win silently.
        if (options.metresPerUnit)
            return usage(self, core::translate("Cli", "--units und --scale schließen einander aus."));
        std::optional<double> v = number(*scale);
        // Zero and negative factors are refused: zero would collapse the drawing to a point, and a
        // negative one would mirror it.
        if (!v || !(*v > 0))
            return usage(self, core::translate("Cli", "--scale ist eine positive Zahl (Meter je Einheit)."));
        options.metresPerUnit = v;
    }
    if (auto page = parsed->value("--page")) {
        std::optional<double> v = number(*page);
        // The page is read as a double, so "2.0" and "1e2" count as 2 and 100, while "2.5" fails
        // the comparison with floor. The upper limit also keeps the cast to int within range.
        if (!v || *v < 1 || *v != std::floor(*v) || *v > 100000)
            return usage(self, core::translate("Cli", "--page ist eine Seitenzahl ab 1."));
        options.page = static_cast<int>(*v);
    }
    Loaded loaded = loadProject(parsed->positional[0]);
    if (!loaded.project) return loaded.status;
    core::Project project = *loaded.project;
    // Without --room the underlay goes into the project's active room.
    std::string roomID = parsed->value("--room").value_or(project.activeRoom().id());
    const core::PlanRoom* room = nullptr;
    for (const core::PlanRoom& r : project.rooms())
        if (r.id() == roomID) room = &r;
    if (!room) {
        complain(withArgs(core::translate("Cli", "Raum „%1“ gibt es in %2 nicht."),
                          {roomID, parsed->positional[0]}));
        return Failed;
    }
    // Copied before the edit, because adding the underlay changes the project and the room pointer
    // must not be relied on afterwards.
    std::string roomName = room->name();
    try {
        // Read, add and save run in this order so that a file that can't be imported, or an edit
        // that throws, ends in the handler before anything is written to the output path.
        editor::ImportedUnderlay imported = editor::UnderlayImport::read(parsed->positional[1], options);
        core::UnderlayEdits::add(project, roomID, imported.underlay, imported.file);
        core::ProjectFiles::save(project, *out, editor::AppResources::version());
        // A source without line data, such as a picture, reports 0 elements.
        std::size_t entities = imported.source.lines ? imported.source.lines->entityCount : 0;
        std::cout << *out << ": "
                  << withArgs(core::translate("Cli", "Hallenplan „%1“ (%2, %3 Elemente) in Raum „%4“"),
                              {imported.underlay.name(), imported.underlay.format(), std::to_string(entities),
                               roomName})
                  << "\n";
    } catch (const std::exception& error) {
        complain(parsed->positional[1] + ": " + error.what());
        return Failed;
    }
    return Success;
}

// Prints one text line per underlay, or collects all of them into one JSON array. An underlay
// whose source can't be read stays in the list with 0 elements, no layers and no extents; it only
// turns the exit status to Failed.
int listUnderlays(const Command& self, std::span<const std::string> args) {
    auto parsed = parse(self, args, {"--json"}, {});
    if (!parsed) return Usage;
    if (parsed->positional.size() != 1)
        return usage(self, core::translate("Cli", "genau ein Projekt angeben."));
    Loaded loaded = loadProject(parsed->positional[0]);
    if (!loaded.project) return loaded.status;
    const core::Project& project = *loaded.project;
    editor::UnderlayState state;
    core::JSONArray list;
    int status = Success;
    for (const core::PlanRoom& room : project.rooms()) {
        for (const core::Underlay& u : room.underlays()) {
            // A null source is tested again at each later use, since the loop body goes on after
            // the complaint.
            std::shared_ptr<const editor::UnderlaySource> source = state.source(project, u);
            if (!source) {
                complain(state.lastError());
                status = Failed;
            }
            std::size_t entities = 0;
            core::JSONArray layers;
            // Every layer, off ones too, as the file holds them; pictures span their pixels.
            core::Extents sourceBox, roomBox;
            if (source && source->lines) {
                entities = source->lines->entityCount;
                for (const core::UnderlayLayer& l : source->lines->layers)
                    layers.push_back(core::JSONValue(l.name));
                sourceBox = source->lines->extents();
            } else if (source) {
                // A picture has its top edge at y = 0 and extends downwards into negative y. One
                // of 800 by 600 pixels spans x from 0 to 800 and y from -600 to 0.
                sourceBox = {0, -source->height, source->width, 0};
            }
            // All four corners are mapped because two opposite ones don't bound a turned drawing.
            // With a unit square turned by 45 degrees, (0,0) and (1,1) can land on the same x,
            // while the other two corners lie about 0.71 to either side. An empty source box
            // leaves roomBox empty too.
            if (!sourceBox.empty())
                for (auto [x, y] : {std::pair{sourceBox.minX, sourceBox.minY},
                                    {sourceBox.maxX, sourceBox.minY},
                                    {sourceBox.minX, sourceBox.maxY},
                                    {sourceBox.maxX, sourceBox.maxY}}) {
                    core::Point2 p = u.toRoom(x, y);
                    // The box type knows only x and y, so its y holds the room's z here. That is
                    // why minY and maxY are written as minZ and maxZ below.
                    roomBox.add(p.x, p.z);
                }
            // The "extents" key is present in every entry; without a box it carries a default JSON
            // value instead of an object.
            core::JSONValue extents = roomBox.empty()
                                          ? core::JSONValue()
                                          : core::JSONValue(core::JSONObject{{"minX", roomBox.minX},
                                                                             {"minZ", roomBox.minY},
                                                                             {"maxX", roomBox.maxX},
                                                                             {"maxZ", roomBox.maxY}});
            if (parsed->has("--json")) {
                list.push_back(core::JSONObject{{"room", room.id()},
                                                {"id", u.id()},
                                                {"name", u.name()},
                                                {"format", u.format()},
                                                {"entities", entities},
                                                {"layers", layers},
                                                {"extents", extents}});
                continue;
            }
            std::cout << room.name() << " · " << u.name() << " (" << u.format() << ") · "
                      << core::translate("Cli", "%n Elemente", nullptr, int(entities)) << " · "
                      << core::translate("Cli", "%n Ebenen", nullptr, int(layers.size()));
            if (!roomBox.empty())
                std::cout << " · "
                          << withArgs(core::translate("Cli", "(%1; %2) bis (%3; %4) m"),
                                      {core::shownNumber(roomBox.minX, 3), core::shownNumber(roomBox.minY, 3),
                                       core::shownNumber(roomBox.maxX, 3),
                                       core::shownNumber(roomBox.maxY, 3)});
            std::cout << " · " << u.id() << "\n";
        }
    }
    // Written once after the loop, so the output is a single JSON document, and a project without
    // underlays yields an empty array.
    if (parsed->has("--json")) std::cout << core::JSONValue(list).sorted() << "\n";
    return status;
}

} // namespace

// Removes the subcommand's name and passes on the remaining arguments. Both subcommands share one
// Command, so their usage messages come from the same entry.
int underlayCommand(std::span<const std::string> args) {
    const Command& self = command("underlay");
    if (args.empty()) return usage(self, core::translate("Cli", "add oder list angeben."));
    std::span<const std::string> rest = args.subspan(1);
    if (args[0] == "add") return addUnderlay(self, rest);
    if (args[0] == "list") return listUnderlays(self, rest);
    return usage(
        self, withArgs(core::translate("Cli", "unbekannter Unterbefehl „%1“ (add oder list)."), {args[0]}));
}

} // namespace kovela::cli
