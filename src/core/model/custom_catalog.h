#pragma once

#include "core/catalog.h"
#include "core/project.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kovela::core {

// One own model of a project: an entry of its root list "customCatalog", with the catalogue's
// keys, the category it is listed under and the attachments of the converted and the original file.
struct CustomModel {
    CatalogEntry entry;
    std::string category; // one of CatalogTaxonomy::categories()
    std::string model;    // attachment hash of our .glb
    std::string original; // attachment hash of the file the user chose

    // The catalogue keys, "model" and "original" required; an unknown category reads as "Ausstattung".
    static std::optional<CustomModel> decode(const JSONValue& value);
    JSONValue encode() const;
    friend bool operator==(const CustomModel&, const CustomModel&) = default;
};

// A source unit guessed from the model's largest extent and its metres per unit.
struct ModelUnit {
    std::string name; // "mm", "cm", "m", "in"
    double metres = 1;
    friend bool operator==(const ModelUnit&, const ModelUnit&) = default;
};

namespace CustomCatalog {

inline constexpr std::string_view groupTitle = "Eigene Modelle";
inline constexpr std::string_view typePrefix = "own-";

// The valid entries of "customCatalog" in order; others are kept in the file but not listed.
std::vector<CustomModel> of(const Project& project);
// The entry of `type`, if the project has one.
std::optional<CustomModel> find(const Project& project, std::string_view type);
bool isOwnType(std::string_view type);
// A type no entry of the project uses, made from the model's hash.
std::string freshType(const Project& project, std::string_view modelHash);
// Appends the entry and both files; throws PlanError when the entry's sizes are not usable.
void add(Project& project, CustomModel model, const Attachment& converted, const Attachment& original);
// The group "Eigene Modelle" of `category` with the project's own types listed under it.
std::vector<CatalogGroup> groups(const Project& project);

// The unit that makes the largest extent a plausible size for a piece of event equipment.
ModelUnit guessUnit(double largestExtent);
const std::vector<ModelUnit>& units();
// "W×D×H" or "WxDxH" in metres, each above zero and at most 500; none otherwise.
std::optional<std::array<double, 3>> parseSize(std::string_view text);

// A message for every own model whose converted file is missing or cannot be read.
std::vector<std::string> damaged(const Project& project);

} // namespace CustomCatalog
} // namespace kovela::core
