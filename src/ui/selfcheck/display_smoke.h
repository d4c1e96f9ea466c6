#pragma once

#include "core/catalog.h"
#include "ui/icons/catalog_icons.h"
#include "ui/selfcheck/self_check.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kovela::editor {
class EditorStore;
}

namespace kovela::ui {

// The display self-check: a small light studio shown in every quality, mood and view, with the
// lights, haze cones, textures and camera the 3-D view really built, and the icon sheet.
namespace DisplaySmoke {

inline constexpr int delayMilliseconds = 1200;

// The catalogue types the studio is made of, in the order they are placed.
const std::vector<std::string>& studioTypes();
// The studio types the catalogue lacks; the studio cannot be built while one is missing.
std::vector<std::string> missingTypes(const std::vector<core::CatalogEntry>& catalog);
// What the process says then.
std::string missingMessage(const std::vector<std::string>& missing);

// "Lichtstudio · Spot, Wash & Beam": one room with a stage, a truss, furniture and three moving
// heads; none when the catalogue lacks one of its types.
std::optional<core::Project> example();
std::optional<core::Project> example(const std::vector<core::CatalogEntry>& catalog);

// The entries of the mapping whose icon cannot be drawn, as type + ":" + icon name, in map order.
// An "@" name needs a glyph of its kind, any other a symbol of that name.
std::vector<std::string> invalidIcons(const CatalogIcons::Mapping& mapping,
                                      const std::function<bool(std::string_view)>& hasGlyph,
                                      const std::function<bool(std::string_view)>& hasSymbol);
// The program's own glyphs and symbols.
std::vector<std::string> invalidIcons(const CatalogIcons::Mapping& mapping);

// One type per icon, the alphabetically first of the types sharing it, in ascending order.
std::vector<std::string> atlasTypes(const CatalogIcons::Mapping& mapping);

std::vector<SelfCheck::ScriptedRun::Step> steps();

// The verdict of the records: every icon drawable, eight records, three haze cones only where
// haze shows in perspective, studio textures and models loaded, a level camera after the top
// view, and the fallback light once the fixtures are gone.
bool passed(const std::vector<std::string>& invalidIcons, const std::vector<core::JSONValue>& records);
// "unchanged" in each of the first seven records (the eighth removes the fixtures).
bool geometryUnchanged(const std::vector<core::JSONValue>& records);

// Drives the editor through the steps, 1.2 s apart, and writes pictures, "icons.png" and
// "display-result.json" into `output`. `done` gets the verdict at the end.
void run(editor::EditorStore& store, const std::filesystem::path& output,
         SelfCheck::ScriptedRun::Done done = {});

} // namespace DisplaySmoke
} // namespace kovela::ui
