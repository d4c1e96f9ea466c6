/*
 * Translates the category and tool enums to their German names and back through one fixed table
 * each. Names are found by position, values by a linear search, so both directions agree as long
 * as the table is right.
 */
#include "editor/view_state.h"

#include <array>
#include <utility>

namespace kovela::editor {

namespace {

// Strings, not views: the store hands its category and tool out as `const std::string&`.
const std::array<std::pair<CatalogCategory, std::string>, 9>& categoryTexts() {
    // The rows must follow the order of the enum, since text() uses the enum value as the index:
    // Catering is 4 and finds "Gastro". The table is static so that the references handed out stay
    // valid.
    static const std::array<std::pair<CatalogCategory, std::string>, 9> table{{
        {CatalogCategory::All, "Alle"},
        {CatalogCategory::Room, "Raum"},
        {CatalogCategory::Furnishing, "Ausstattung"},
        {CatalogCategory::Technology, "Technik"},
        {CatalogCategory::Catering, "Gastro"},
        {CatalogCategory::Decoration, "Dekoration"},
        {CatalogCategory::Outdoor, "Außenbereich"},
        {CatalogCategory::People, "Personen"},
        {CatalogCategory::Favorites, "Favoriten"},
    }};
    return table;
}

const std::array<std::pair<PlanningTool, std::string>, 5>& toolTexts() {
    static const std::array<std::pair<PlanningTool, std::string>, 5> table{{
        {PlanningTool::Check, "Prüfung"},
        {PlanningTool::Seating, "Bestuhlung"},
        {PlanningTool::Material, "Material"},
        {PlanningTool::Power, "Strom"},
        {PlanningTool::Tasks, "Aufgaben"},
    }};
    return table;
}

template <typename Table>
auto fromText(const Table& table, std::string_view t)
    -> std::optional<typename Table::value_type::first_type> {
    for (const auto& [value, name] : table)
        if (name == t) return value;
    // The comparison is exact, so "alle" or an empty string gives none rather than a default.
    return std::nullopt;
}

} // namespace

const std::string& text(CatalogCategory category) {
    return categoryTexts()[static_cast<int>(category)].second;
}
std::optional<CatalogCategory> catalogCategoryFromText(std::string_view t) {
    return fromText(categoryTexts(), t);
}

const std::string& text(PlanningTool tool) {
    // Indexed without a check: a new tool needs its row in the table at the same position.
    return toolTexts()[static_cast<int>(tool)].second;
}
std::optional<PlanningTool> planningToolFromText(std::string_view t) {
    return fromText(toolTexts(), t);
}

} // namespace kovela::editor
