/*
 * Keeps a project's own models in the list "customCatalog" of the project's JSON, with no cache
 * beside it: the list is walked and decoded anew on each lookup. add checks the entry, stores the
 * converted and the original file as attachments and appends an entry that refers to them by what
 * addAttachment returned. find, groups and damaged start from that list, and damaged follows the
 * reference back to the file. guessUnit and parseSize stand apart and work on plain numbers and
 * text.
 */
#include "core/model/custom_catalog.h"

#include "core/model/converted_model.h"
#include "core/plan_error.h"
#include "core/translation.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace kovela::core {

namespace {

// In metres. add and parseSize share this bound through usableSize; the message in add spells the
// 500 out and has to change with it.
constexpr double kMaxSize = 500;

bool usableSize(double v) {
    return std::isfinite(v) && v > 0 && v <= kMaxSize;
}

} // namespace

std::optional<CustomModel> CustomModel::decode(const JSONValue& value) {
    std::optional<CatalogEntry> entry = CatalogEntry::decode(value);
    if (!entry || !value["model"].isString() || !value["original"].isString()) return std::nullopt;
    // A type without the prefix is dropped here, so a catalogue type written into this list does
    // not come out as an own model.
    if (!CustomCatalog::isOwnType(entry->type)) return std::nullopt;
    std::string category = value["category"].isString() ? std::string(value["category"].string()) : "";
    const auto& known = CatalogTaxonomy::categories();
    // Only the result changes, the project's JSON keeps the old text. Without a known category the
    // model would be in no group, since groups goes through the known categories.
    if (std::find(known.begin(), known.end(), category) == known.end()) category = "Ausstattung";
    return CustomModel{std::move(*entry), std::move(category), std::string(value["model"].string()),
                       std::string(value["original"].string())};
}

JSONValue CustomModel::encode() const {
    // The catalogue keys and the three extra ones share one flat object, which is the shape decode
    // reads.
    JSONObject raw = entry.encode().object();
    raw.set("category", category);
    raw.set("model", model);
    raw.set("original", original);
    return JSONValue(std::move(raw));
}

std::vector<CustomModel> CustomCatalog::of(const Project& project) {
    std::vector<CustomModel> out;
    for (const JSONValue& v : project.raw()["customCatalog"].array())
        if (auto m = CustomModel::decode(v)) out.push_back(std::move(*m));
    return out;
}

std::optional<CustomModel> CustomCatalog::find(const Project& project, std::string_view type) {
    if (!isOwnType(type)) return std::nullopt;
    // The first entry with this type decides: if it does not decode, the result is none and later
    // entries are not tried.
    for (const JSONValue& v : project.raw()["customCatalog"].array())
        if (v["type"].isString() && v["type"].string() == type) return CustomModel::decode(v);
    return std::nullopt;
}

bool CustomCatalog::isOwnType(std::string_view type) {
    // 4 is the length of typePrefix, so the bare "own-" is no type while "own-a" is. A longer
    // prefix needs another number here.
    return type.starts_with(typePrefix) && type.size() > 4;
}

std::string CustomCatalog::freshType(const Project& project, std::string_view modelHash) {
    std::string base = std::string(typePrefix) + std::string(modelHash.substr(0, 12));
    std::vector<CustomModel> existing = of(project);
    auto taken = [&](const std::string& type) {
        return std::any_of(existing.begin(), existing.end(),
                           [&](const CustomModel& m) { return m.entry.type == type; });
    };
    // A hash starting with 0123456789abcdef gives own-0123456789ab; if that is taken,
    // own-0123456789ab-2 follows, then -3. Models whose hashes share the first 12 characters thus
    // still get different types.
    std::string type = base;
    for (int n = 2; taken(type); ++n)
        type = base + "-" + std::to_string(n);
    return type;
}

void CustomCatalog::add(Project& project, CustomModel model, const Attachment& converted,
                        const Attachment& original) {
    // Both checks come before the first change to the project, so a refused model leaves no
    // attachments behind.
    if (!usableSize(model.entry.w) || !usableSize(model.entry.d) || !usableSize(model.entry.h))
        throw PlanError(translate(
            "CustomCatalog", "Die Größe des Modells muss je Richtung über 0 und höchstens 500 m liegen."));
    if (model.entry.name.empty())
        throw PlanError(translate("CustomCatalog", "Das Modell braucht einen Namen."));
    model.model = project.addAttachment(converted);
    model.original = project.addAttachment(original);
    // Needs model.model from above, as the type is made from it. A type the caller has set is kept
    // as it is.
    if (model.entry.type.empty()) model.entry.type = freshType(project, model.model);
    // The array is copied, extended and set back as a whole, so entries that do not decode survive
    // the addition.
    JSONArray list = project.raw()["customCatalog"].array();
    list.push_back(model.encode());
    project.raw().set("customCatalog", JSONValue(std::move(list)));
}

std::vector<CatalogGroup> CustomCatalog::groups(const Project& project) {
    std::vector<CatalogGroup> out;
    std::vector<CustomModel> models = of(project);
    for (const std::string& category : CatalogTaxonomy::categories()) {
        // The types of one category go into one string with blanks between them, as in "own-a
        // own-b", in the order of the project's list. A category without own models gets no group.
        std::string types;
        for (const CustomModel& m : models)
            if (m.category == category) types += (types.empty() ? "" : " ") + m.entry.type;
        if (!types.empty()) out.emplace_back(category, std::string(groupTitle), types);
    }
    return out;
}

const std::vector<ModelUnit>& CustomCatalog::units() {
    // guessUnit picks by position, so mm, cm and m must stay in the first three places. Inches are
    // never guessed.
    static const std::vector<ModelUnit> table{{"mm", 0.001}, {"cm", 0.01}, {"m", 1}, {"in", 0.0254}};
    return table;
}

ModelUnit CustomCatalog::guessUnit(double largestExtent) {
    // Equipment is a few centimetres to a few tens of metres: read in metres, a number above 50
    // is more likely centimetres, and above 500 millimetres.
    if (largestExtent > 500) return units()[0];
    // Both bounds are exclusive: 50 still counts as metres and 500 as centimetres. An extent of
    // 180 is taken as 1.8 m, one of 1200 as 1.2 m.
    if (largestExtent > 50) return units()[1];
    return units()[2];
}

std::optional<std::array<double, 3>> CustomCatalog::parseSize(std::string_view text) {
    std::array<double, 3> out{};
    std::size_t at = 0;
    for (int k = 0; k < 3; ++k) {
        // A separator stands before the second and the third number. The sign × takes two bytes in
        // UTF-8, hence the step of 2.
        if (k > 0) {
            if (text.substr(at).starts_with("x") || text.substr(at).starts_with("X"))
                at += 1;
            else if (text.substr(at).starts_with("\u00d7"))
                at += 2;
            else
                return std::nullopt;
        }
        // Runs to the next separator, \xc3 being the first byte of ×, or to the end of the text,
        // where substr clamps the length.
        std::string part(text.substr(at, text.find_first_of("xX\xc3", at) - at));
        for (char& c : part)
            if (c == ',') c = '.';
        double v = 0;
        auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), v);
        // from_chars has to use up the whole part, so "2 x1x1" fails on the blank and "1,000.5" on
        // its second point. It also reads "inf", which usableSize refuses.
        if (part.empty() || error != std::errc() || end != part.data() + part.size() || !usableSize(v))
            return std::nullopt;
        out[std::size_t(k)] = v;
        at += part.size();
    }
    // Text left over after the third number, as in "1x2x3x4", refuses the whole input.
    if (at != text.size()) return std::nullopt;
    return out;
}

std::vector<std::string> CustomCatalog::damaged(const Project& project) {
    std::vector<std::string> messages;
    for (const CustomModel& m : of(project)) {
        // Only the converted file is looked up; a missing original gives no message.
        std::optional<Attachment> file = project.attachment(m.model);
        std::string why;
        if (!file) {
            why = translate("CustomCatalog", "Die Modelldatei fehlt.");
        } else {
            // Only a PlanError becomes a message, any other exception leaves the function. A file
            // that reads well but holds no triangles is reported too.
            try {
                ConvertedModel model = ConvertedModels::read(file->bytes);
                if (model.triangleCount() == 0)
                    why = translate("CustomCatalog", "Das Modell enthält keine Dreiecke.");
            } catch (const PlanError& error) {
                why = error.what();
            }
        }
        if (!why.empty())
            messages.push_back(
                withArgs(translate("CustomCatalog", "Eigenes Modell „%1“ wird als Quader gezeigt. %2"),
                         {m.entry.name, why}));
    }
    return messages;
}

} // namespace kovela::core
