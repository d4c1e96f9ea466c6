#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace kovela::core {

// Locale-aware ordering and search of display text for one locale; safe to share between threads.
class TextCollator {
public:
    // An ICU locale name such as "de_DE"; an unknown name falls back to the root rules.
    explicit TextCollator(std::string_view localeName);
    ~TextCollator();
    TextCollator(const TextCollator&) = delete;
    TextCollator& operator=(const TextCollator&) = delete;

    // <0, 0 or >0. Ignores case, keeps accents apart, compares runs of digits by value.
    int compare(std::string_view a, std::string_view b) const;
    // Whether `query` occurs anywhere in `text`, ignoring case; an empty query occurs everywhere.
    bool contains(std::string_view text, std::string_view query) const;

    const std::string& localeName() const;

    // The collator of the user's locale, built on first use.
    static const TextCollator& user();

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

// The locale for collation from the values of LC_ALL, LC_COLLATE and LANG (each may be null):
// the first one set decides; none, "C" or "POSIX" give "de_DE".
std::string collationLocale(const char* lcAll, const char* lcCollate, const char* lang);

// TextCollator::user().compare and .contains.
int localizedCompare(std::string_view a, std::string_view b);
bool localizedContains(std::string_view text, std::string_view query);

// `text` without white space and line breaks (Unicode White_Space) at either end.
std::string_view trimmedText(std::string_view text);

} // namespace kovela::core
