#include "ui/icons/catalog_icons.h"

#include "core/file_io.h"
#include "core/json_io.h"
#include "core/json_value.h"
#include "editor/app_resources.h"
#include "ui/icons/object_glyph.h"
#include "ui/icons/system_symbols.h"

namespace kovela::ui {

namespace {

// Far above any real mapping; a larger file is not an icon mapping.
constexpr std::size_t kMaxBytes = 16 * 1024 * 1024;

} // namespace

CatalogIcons::Mapping CatalogIcons::load(const std::filesystem::path& file) {
    try {
        core::FileBytes bytes = core::readFile(file, kMaxBytes, "icons.json zu groß");
        core::JSONValue root = core::parseJSON(bytes.data(), bytes.size(), bytes.capacity());
        if (!root.isObject()) return {};
        Mapping mapping;
        for (const auto& member : root.object()) {
            // One member of another kind spoils the whole file: a half-read mapping would hide
            // the fault behind icons that merely look odd.
            if (!member.value().isString()) return {};
            mapping.emplace(std::string(member.key()), std::string(member.value().string()));
        }
        return mapping;
    } catch (...) {
        return {};
    }
}

const CatalogIcons::Mapping& CatalogIcons::mapping() {
    static const Mapping value = load(editor::AppResources::root() / "icons.json");
    return value;
}

const std::set<std::string, std::less<>>& CatalogIcons::custom() {
    static const std::set<std::string, std::less<>> value(ObjectGlyph::kinds().begin(),
                                                          ObjectGlyph::kinds().end());
    return value;
}

std::string_view CatalogIcons::iconName(std::string_view type) {
    const Mapping& icons = mapping();
    auto it = icons.find(type);
    return it == icons.end() ? fallbackName : std::string_view(it->second);
}

bool CatalogIcons::known(std::string_view name) {
    if (!name.empty() && name.front() == glyphMark) return custom().contains(name.substr(1));
    return SystemSymbols::known(name);
}

} // namespace kovela::ui
