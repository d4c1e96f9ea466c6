#pragma once

#include <optional>
#include <string_view>

namespace kovela::core {

// What the planning area shows.
enum class ViewMode { Perspective, Top, Building };
// The modal sheet of a window.
enum class SheetKind { Templates, Projects, Tools, Help, Versions, Commands, PdfExport, Settings, Guests };

// "3D", "Grundriss", "Gebäude": the stored form and the title.
std::string_view text(ViewMode mode);
std::optional<ViewMode> viewModeFromText(std::string_view text);
std::string_view text(SheetKind kind);
std::optional<SheetKind> sheetKindFromText(std::string_view text);

} // namespace kovela::core
