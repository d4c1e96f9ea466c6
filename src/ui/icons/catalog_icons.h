#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>

namespace kovela::ui {

// Which icon each object type shows: read from "icons.json" among the resources, so that
// pictures change without a new program.
class CatalogIcons {
public:
    using Mapping = std::map<std::string, std::string, std::less<>>;

    CatalogIcons() = delete;

    // The icon name of the types: the file "icons.json" of the resource folder, read once on
    // first use from any thread; empty when the file is missing or not an object of strings.
    static const Mapping& mapping();
    // The glyph kinds with a drawing of their own.
    static const std::set<std::string, std::less<>>& custom();

    // The icon name of `type`; "shippingbox" for a type without one.
    static std::string_view iconName(std::string_view type);
    // Whether `name` names something that can be drawn: an "@" followed by a kind of custom(),
    // or a symbol of the vendored symbol set.
    static bool known(std::string_view name);

    // The reading rule on any file: the members of one JSON object whose values are all strings,
    // else (missing, unreadable, not JSON, not such an object) the empty mapping.
    static Mapping load(const std::filesystem::path& file);

    static constexpr std::string_view fallbackName = "shippingbox";
    static constexpr char glyphMark = '@';
};

} // namespace kovela::ui
