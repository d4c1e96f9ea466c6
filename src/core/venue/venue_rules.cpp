/*
 * Turns the JSON text of a rules file into rule sets and looks up sets by name and rules by id.
 * load reads the file and passes its text to decode, which builds the sets in file order. While
 * doing so it runs find over the sets already built, both to refuse a repeated name and to fetch
 * the base a variant starts from.
 */
#include "core/venue/venue_rules.h"

#include "core/file_io.h"
#include "core/translation.h"

#include <algorithm>
#include <stdexcept>

namespace kovela::core {

VenueRules::VenueRules(std::string name, std::string title, std::vector<VenueRule> rules)
    : m_name(std::move(name)), m_title(std::move(title)), m_rules(std::move(rules)) {}

const VenueRule& VenueRules::rule(std::string_view id) const {
    for (const VenueRule& r : m_rules)
        if (r.id == id) return r;
    // Static because the function returns a reference, which has to outlive the call.
    static const VenueRule none;
    return none;
}

namespace VenueRuleBook {

std::vector<VenueRules> decode(std::string_view text) {
    JSONValue root;
    try {
        root = JSONValue::parse(text);
    } catch (const std::exception&) {
        throw std::runtime_error(translate("VenueRules", "Die Regeldatei ist kein gültiges JSON."));
    }
    const JSONValue& sets = root["ruleSets"];
    if (!sets.isArray() || sets.array().empty())
        throw std::runtime_error(
            translate("VenueRules", "Die Regeldatei enthält keine Regelwerke („ruleSets“)."));
    std::vector<VenueRules> result;
    for (const JSONValue& set : sets.array()) {
        JSONObject map = set.object();
        std::string name = map.text("name", "");
        if (name.empty())
            throw std::runtime_error(
                translate("VenueRules", "Ein Regelwerk der Regeldatei hat keinen Namen."));
        // find stops at the first match, so a second set of the same name could never be reached.
        if (find(result, name))
            throw std::runtime_error(withArgs(
                translate("VenueRules", "Das Regelwerk „%1“ steht zweimal in der Regeldatei."), {name}));
        std::vector<VenueRule> rules;
        if (map.contains("base")) {
            std::string base = map.text("base", "");
            // Only the sets decoded so far are searched, so a base must stand earlier in the file
            // and a set cannot build on itself.
            const VenueRules* parent = find(result, base);
            if (!parent)
                throw std::runtime_error(
                    withArgs(translate("VenueRules", "Das Regelwerk „%1“ baut auf dem unbekannten „%2“ auf."),
                             {name, base}));
            // A copy, so the merge below leaves the parent's own rules alone. It is taken before
            // emplace_back, which may move the sets and leave parent dangling.
            rules = parent->rules();
        }
        for (const JSONValue& entry : map["rules"].array()) {
            JSONObject ruleMap = entry.object();
            std::string id = ruleMap.text("id", "");
            if (id.empty())
                throw std::runtime_error(
                    withArgs(translate("VenueRules", "Eine Regel von „%1“ hat keine Kennung."), {name}));
            auto existing =
                std::find_if(rules.begin(), rules.end(), [&](const VenueRule& r) { return r.id == id; });
            if (existing == rules.end()) {
                rules.push_back({id, ruleMap.text("paragraph", ""), ruleMap});
                continue;
            }
            // Members the entry leaves out keep their inherited value: a = 1, b = 2 merged with an
            // entry holding b = 3 gives a = 1, b = 3.
            for (const auto& member : ruleMap)
                existing->numbers.set(member.key(), member.value());
            existing->paragraph = existing->numbers.text("paragraph", existing->paragraph);
        }
        result.emplace_back(name, map.text("title", name), std::move(rules));
    }
    return result;
}

std::vector<VenueRules> load(const std::filesystem::path& path) {
    try {
        FileBytes bytes = readFile(path, 16 << 20, translate("VenueRules", "Die Regeldatei ist zu groß."));
        return decode(bytes.view());
    } catch (const std::exception& error) {
        // Read and decode failures both arrive here, and the inner message follows the path as %2.
        throw std::runtime_error(
            withArgs(translate("VenueRules", "Regeldatei „%1“: %2"), {path.string(), error.what()}));
    }
}

// The pointer leads into sets, so it holds only until that vector is changed or destroyed.
const VenueRules* find(const std::vector<VenueRules>& sets, std::string_view name) {
    for (const VenueRules& set : sets)
        if (set.name() == name) return &set;
    return nullptr;
}

} // namespace VenueRuleBook
} // namespace kovela::core
