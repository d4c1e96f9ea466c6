#pragma once

#include "core/catalog.h"
#include "core/render_quality.h"
#include "core/view_mode.h"

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace kovela::editor {

using IdSet = std::set<std::string, std::less<>>;

// The catalogue's category filter: every entry, one category of the taxonomy, or the favourites.
enum class CatalogCategory {
    All,
    Room,
    Furnishing,
    Technology,
    Catering,
    Decoration,
    Outdoor,
    People,
    Favorites
};
// The tab of the tools sheet.
enum class PlanningTool { Check, Seating, Material, Power, Tasks };

// "Alle", the taxonomy's category names, "Favoriten": what the catalogue panel shows and takes.
const std::string& text(CatalogCategory category);
std::optional<CatalogCategory> catalogCategoryFromText(std::string_view text);
// "Prüfung", "Bestuhlung", "Material", "Strom", "Aufgaben".
const std::string& text(PlanningTool tool);
std::optional<PlanningTool> planningToolFromText(std::string_view text);

// How one window shows its project: what is chosen, which view and display options, which panels
// and sheet, and the catalogue's filter. Plain values; the store notifies when it assigns them.
struct ViewState {
    IdSet selection;
    std::optional<std::string> focusedObjectID;
    std::optional<core::CatalogEntry> pending;
    std::string search;
    CatalogCategory catalogCategory = CatalogCategory::All;
    std::string catalogGroupID;
    std::optional<int> buildingFloor;
    core::ViewMode viewMode = core::ViewMode::Perspective;
    bool showGrid = true;
    bool showWalls = false;
    bool showLabels = false;
    bool showEscapeRoutes = false;
    bool snap = true;
    bool ambient = false;
    core::RenderQuality quality = core::RenderQuality::Detail;
    bool haze = true;
    double hazeDensity = 0.6;
    bool showCatalog = true;
    bool showInspector = true;
    std::optional<core::SheetKind> sheet;
    PlanningTool selectedTool = PlanningTool::Check;
};

} // namespace kovela::editor
