#pragma once

#include "core/json_value.h"
#include "core/plan_object.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace kovela::core {

// The favourite object types of an editor; looked up by string_view without a copy.
using FavoriteSet = std::set<std::string, std::less<>>;

// One template of the catalogue: the defaults of a new object of its type.
struct CatalogEntry {
    std::string type;
    std::string name;
    double w = 0;
    double h = 0;
    double d = 0;
    std::string color;
    std::string layer;

    const std::string& id() const { return type; }

    // All seven keys required, sizes as numbers and the rest as strings; other keys are ignored.
    static std::optional<CatalogEntry> decode(const JSONValue& value);
    JSONValue encode() const;

    // A new object with a fresh id at the origin; trusses and stages get their own defaults.
    PlanObject instance() const;

    friend bool operator==(const CatalogEntry&, const CatalogEntry&) = default;
};

// The entries of a catalogue file in file order; empty when the bytes are not a JSON array or
// any element is not a valid entry.
std::vector<CatalogEntry> decodeCatalog(std::string_view bytes);
// As decodeCatalog for the file at `path`; empty when it cannot be read.
std::vector<CatalogEntry> loadCatalog(const std::filesystem::path& path);

// The entries in ascending name order by localizedCompare; equal names keep their order.
std::vector<CatalogEntry> sortedByName(std::vector<CatalogEntry> entries);

// One group of the built-in taxonomy: the object types under a title within a category.
class CatalogGroup {
public:
    // `types` is split at single spaces.
    CatalogGroup(std::string category, std::string title, std::string_view types);

    const std::string& category() const { return m_category; }
    const std::string& title() const { return m_title; }
    const std::vector<std::string>& types() const { return m_types; }
    // Category and title joined by "/", e.g. "Raum/Wände & Hallen".
    const std::string& id() const { return m_id; }

    friend bool operator==(const CatalogGroup&, const CatalogGroup&) = default;

private:
    std::string m_category;
    std::string m_title;
    std::vector<std::string> m_types;
    std::string m_id;
};

// The fixed classification of object types into categories and groups, and the catalogue filter.
class CatalogTaxonomy {
public:
    CatalogTaxonomy() = delete;

    static const std::vector<std::string>& categories();
    static const std::vector<CatalogGroup>& groups();
    // The first group holding `type`, compared exactly; null when there is none.
    static const CatalogGroup* group(std::string_view type);

    // `category` is "Alle", "Favoriten" or a category name; an empty `groupID` means all groups;
    // `query` is searched, trimmed and ignoring case, in the name and type.
    static bool matches(const CatalogEntry& entry, std::string_view category, std::string_view groupID,
                        std::string_view query, const FavoriteSet& favorites);
    // As matches, with the group the entry belongs to given (own models are in no fixed group).
    static bool matchesIn(const CatalogGroup* group, const CatalogEntry& entry, std::string_view category,
                          std::string_view groupID, std::string_view query, const FavoriteSet& favorites);
};

} // namespace kovela::core
