/*
 * Maps view modes and sheet kinds to fixed texts and back through two constant tables, each
 * serving both directions.
 */
#include "core/view_mode.h"

#include "core/translation.h"

#include <array>
#include <utility>

namespace kovela::core {

namespace {
// Rows must follow the order of the enumerators, because text() uses the enum value as index: Top
// is 1 and finds "Grundriss". A new enumerator needs its row at the same position and a larger
// array size.
constexpr std::array<std::pair<ViewMode, std::string_view>, 3> viewModes{
    {{ViewMode::Perspective, KOVELA_TRANSLATE_NOOP("ViewMode", "3D")},
     {ViewMode::Top, KOVELA_TRANSLATE_NOOP("ViewMode", "Grundriss")},
     {ViewMode::Building, KOVELA_TRANSLATE_NOOP("ViewMode", "Gebäude")}}};
constexpr std::array<std::pair<SheetKind, std::string_view>, 9> sheetKinds{
    {{SheetKind::Templates, "templates"},
     {SheetKind::Projects, "projects"},
     {SheetKind::Tools, "tools"},
     {SheetKind::Help, "help"},
     {SheetKind::Versions, "versions"},
     {SheetKind::Commands, "commands"},
     {SheetKind::PdfExport, "pdfExport"},
     {SheetKind::Settings, "settings"},
     {SheetKind::Guests, "guests"}}};
} // namespace

std::string_view text(ViewMode mode) { return viewModes[static_cast<int>(mode)].second; }
std::string_view text(SheetKind kind) { return sheetKinds[static_cast<int>(kind)].second; }

// The match is exact, including case; an unknown text gives nullopt, leaving the default to the
// caller.
std::optional<ViewMode> viewModeFromText(std::string_view t) {
    for (const auto& [mode, name] : viewModes)
        if (name == t) return mode;
    return std::nullopt;
}

std::optional<SheetKind> sheetKindFromText(std::string_view t) {
    for (const auto& [kind, name] : sheetKinds)
        if (name == t) return kind;
    return std::nullopt;
}

} // namespace kovela::core
