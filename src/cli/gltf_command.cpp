// "export glb": the 3-D view of a room, a floor or the site as a binary glTF file.
#include "cli/cli_support.h"
#include "core/plan_error.h"
#include "core/translation.h"
#include "editor/app_resources.h"
#include "scene/gltf_export.h"
#include "scene/scene_resources.h"

#include <charconv>
#include <exception>
#include <iostream>

namespace kovela::cli {

// Called by exportCommand, which has already made sure that positional[1] exists. The options are
// filled in and checked first, then the project is loaded and written.
int exportGlb(const Arguments& arguments, const std::string& out) {
    const Command& self = command("export");
    // Each bool counts as 0 or 1, so "--room a --site" gives 2 and is refused. With a sum of 0 the
    // scope keeps its default.
    int scopes = int(arguments.has("--room")) + int(arguments.has("--floor")) + int(arguments.has("--site"));
    if (scopes > 1)
        return usage(self, core::translate("Cli", "nur eines von --room, --floor und --site angeben."));
    scene::GltfExportOptions options;
    if (auto room = arguments.value("--room")) {
        options.scope.kind = scene::GltfScope::Kind::Room;
        options.scope.roomID = *room;
    }
    if (auto floor = arguments.value("--floor")) {
        int n = 0;
        auto [end, error] = std::from_chars(floor->data(), floor->data() + floor->size(), n);
        // The whole text must be a number: "-1" is accepted, while "1.5" stops at the point and
        // "+1" is not read by from_chars at all. A number too large for int sets error.
        if (floor->empty() || error != std::errc() || end != floor->data() + floor->size())
            return usage(self, withArgs(core::translate("Cli", "ungültiges Geschoss „%1“ (eine ganze Zahl)."),
                                        {*floor}));
        options.scope.kind = scene::GltfScope::Kind::Floor;
        options.scope.floor = n;
    }
    if (arguments.has("--site")) options.scope.kind = scene::GltfScope::Kind::Site;
    if (auto quality = arguments.value("--quality")) {
        std::optional<core::RenderQuality> chosen = core::renderQualityFromRaw(*quality);
        if (!chosen)
            return usage(
                self, withArgs(core::translate("Cli", "unbekannte Qualität „%1“ (work, detail oder studio)."),
                               {*quality}));
        options.quality = *chosen;
    }

    // The room ID or floor has not been compared with the project up to here; the exporter
    // receives it as given.
    Loaded loaded = loadProject(arguments.positional[1]);
    if (!loaded.project) return loaded.status;
    try {
        // The models and textures an installed program ships, as in the editor.
        scene::SceneResources::configure({editor::AppResources::root(), editor::AppResources::catalog()});
        // The resources must be configured before this call. An exception from either step ends in
        // Failed with nothing written.
        return writeOutput(out, scene::GltfExport::glb(*loaded.project, options)) ? Success : Failed;
    } catch (const std::exception& error) {
        complain(error.what());
        return Failed;
    }
}

} // namespace kovela::cli
