#pragma once

#include "core/json_value.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kovela::core {

// One rule of a regulation: its id, paragraph and numbers, as the rules file gives them.
struct VenueRule {
    std::string id;
    std::string paragraph;
    JSONObject numbers; // the rule's map; number(key) reads it
    double number(std::string_view key, double fallback) const { return numbers.num(key, fallback); }
};

// The rules of one regulation (a state's variant already merged over its base).
class VenueRules {
public:
    VenueRules() = default;
    VenueRules(std::string name, std::string title, std::vector<VenueRule> rules);

    const std::string& name() const { return m_name; }
    const std::string& title() const { return m_title; }
    const std::vector<VenueRule>& rules() const { return m_rules; }
    // The rule with that id; an empty rule (every number at its fallback) when the set lacks it.
    const VenueRule& rule(std::string_view id) const;
    double number(std::string_view id, std::string_view key, double fallback) const {
        return rule(id).number(key, fallback);
    }
    const std::string& paragraph(std::string_view id) const { return rule(id).paragraph; }

private:
    std::string m_name;
    std::string m_title;
    std::vector<VenueRule> m_rules;
};

// The rule sets of a rules file, in file order.
namespace VenueRuleBook {

inline constexpr std::string_view defaultName = "Muster";

// Decodes the file's text; a set with "base" takes every rule of that (earlier) set and
// replaces members rule by rule. Throws std::runtime_error with a German message when the
// text is not a rules file.
std::vector<VenueRules> decode(std::string_view text);
// As decode for the file at `path`; the message names the file when it cannot be read.
std::vector<VenueRules> load(const std::filesystem::path& path);
const VenueRules* find(const std::vector<VenueRules>& sets, std::string_view name);

} // namespace VenueRuleBook
} // namespace kovela::core
