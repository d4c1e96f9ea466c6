/*
 * Orders, searches and trims display text with ICU. Comparison goes through a collator, while
 * search folds both texts to a common form and looks for one in the other, so the two do not share
 * rules. A TextCollator fixes its locale when built; the free functions use the one shared
 * instance that collationLocale picks from the environment. Collators are lent out per call, and
 * the folded query is kept per thread, so concurrent calls do not get in each other's way.
 */
#include "core/text_compare.h"

#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <stdexcept>
#include <vector>

namespace kovela::core {

namespace {

constexpr const char* defaultLocale = "de_DE";

icu::StringPiece piece(std::string_view s) {
    return {s.data(), static_cast<int32_t>(s.size())};
}

// Composed before and after folding, so that precomposed and combining spellings fold alike
// (also the Turkic İ), and a query "a" does not match the base of an "ä".
icu::UnicodeString folded(std::string_view s, std::uint32_t options) {
    // `text` is kept unchanged, so that plain folding of it can stand in when normalizing fails.
    // Full case folding may change the length: "Straße" becomes "strasse" and is found by
    // "STRASSE".
    icu::UnicodeString text = icu::UnicodeString::fromUTF8(piece(s));
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
    if (U_FAILURE(status)) return text.foldCase(options);
    icu::UnicodeString result = nfc->normalize(text, status);
    result.foldCase(options);
    // ICU calls do nothing once `status` holds a failure, so the one check below covers both
    // normalizing steps.
    result = nfc->normalize(result, status);
    return U_SUCCESS(status) ? result : text.foldCase(options);
}

std::unique_ptr<icu::Collator> makeCollator(const icu::Locale& locale) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Collator> collator(icu::Collator::createInstance(locale, status));
    if (U_FAILURE(status)) {
        // Must be cleared, or the second attempt would return at once because of the first
        // failure.
        status = U_ZERO_ERROR;
        collator.reset(icu::Collator::createInstance(icu::Locale::getRoot(), status));
    }
    if (U_FAILURE(status) || !collator) throw std::runtime_error("Keine Sortierregeln verfügbar");
    // Secondary strength: case is ignored, accents still order "Ahre" before "Ähre".
    collator->setStrength(icu::Collator::SECONDARY);
    // Runs of digits count as numbers, which puts "Raum 2" before "Raum 10".
    collator->setAttribute(UCOL_NUMERIC_COLLATION, UCOL_ON, status);
    return collator;
}

} // namespace

struct TextCollator::Impl {
    std::string localeName;
    std::uint32_t foldOptions = U_FOLD_CASE_DEFAULT;
    std::unique_ptr<icu::Collator> prototype;
    // Idle clones of the prototype: each call borrows one, so no collator is used by two
    // threads at once and none is built per call.
    std::mutex mutex;
    // Grows to the largest number of compare calls that ran at the same time, and is kept from
    // then on.
    std::vector<std::unique_ptr<icu::Collator>> idle;

    std::unique_ptr<icu::Collator> borrow() {
        {
            std::lock_guard lock(mutex);
            if (!idle.empty()) {
                std::unique_ptr<icu::Collator> collator = std::move(idle.back());
                idle.pop_back();
                return collator;
            }
        }
        // Cloned after the lock is released, so other threads need not wait for it. The prototype
        // itself is never lent out.
        return std::unique_ptr<icu::Collator>(prototype->clone());
    }

    void giveBack(std::unique_ptr<icu::Collator> collator) {
        std::lock_guard lock(mutex);
        idle.push_back(std::move(collator));
    }
};

TextCollator::TextCollator(std::string_view localeName) : m_impl(std::make_unique<Impl>()) {
    // ICU needs a terminated string, which a string_view does not promise.
    icu::Locale locale = icu::Locale::createCanonical(std::string(localeName).c_str());
    m_impl->localeName = locale.getName();
    std::string_view language = locale.getLanguage();
    // Turkic languages fold I to dotless ı and İ to i.
    if (language == "tr" || language == "az") m_impl->foldOptions = U_FOLD_CASE_EXCLUDE_SPECIAL_I;
    m_impl->prototype = makeCollator(locale);
}

TextCollator::~TextCollator() = default;

// Texts that differ only in case give 0, so a caller that needs a fixed order among them must
// break the tie itself. If ICU reports an error, the plain byte order decides.
int TextCollator::compare(std::string_view a, std::string_view b) const {
    std::unique_ptr<icu::Collator> collator = m_impl->borrow();
    UErrorCode status = U_ZERO_ERROR;
    UCollationResult result = collator->compareUTF8(piece(a), piece(b), status);
    m_impl->giveBack(std::move(collator));
    return U_SUCCESS(status) ? static_cast<int>(result) : a.compare(b);
}

bool TextCollator::contains(std::string_view text, std::string_view query) const {
    if (query.empty()) return true;
    // A filter tests one query against many texts in a row; fold it once.
    struct FoldedQuery {
        std::uint32_t options = 0;
        std::string query;
        icu::UnicodeString folded;
        bool valid = false;
    };
    // Shared by all collators used on this thread. The folded form depends only on the query and
    // the fold options, so both make up the key and the locale need not.
    thread_local FoldedQuery last;
    if (!last.valid || last.options != m_impl->foldOptions || last.query != query) {
        last.options = m_impl->foldOptions;
        last.query.assign(query);
        last.folded = folded(query, m_impl->foldOptions);
        last.valid = true;
    }
    if (last.folded.isEmpty()) return true;
    return folded(text, m_impl->foldOptions).indexOf(last.folded) >= 0;
}

const std::string& TextCollator::localeName() const {
    return m_impl->localeName;
}

const TextCollator& TextCollator::user() {
    // Built once, even when several threads come first together; later changes to the environment
    // have no effect.
    static const TextCollator collator(
        collationLocale(std::getenv("LC_ALL"), std::getenv("LC_COLLATE"), std::getenv("LANG")));
    return collator;
}

std::string collationLocale(const char* lcAll, const char* lcCollate, const char* lang) {
    for (const char* value : {lcAll, lcCollate, lang}) {
        // An empty variable counts as unset, as in POSIX.
        if (!value || !*value) continue;
        icu::Locale locale = icu::Locale::createCanonical(value);
        std::string_view language = locale.getLanguage();
        // The first variable that is set settles the matter: LC_ALL "C" with LANG "fr_FR" gives
        // the default, not French.
        if (locale.isBogus() || language.empty() || language == "c" || language == "posix") break;
        return locale.getName();
    }
    return defaultLocale;
}

int localizedCompare(std::string_view a, std::string_view b) {
    return TextCollator::user().compare(a, b);
}

bool localizedContains(std::string_view text, std::string_view query) {
    return TextCollator::user().contains(text, query);
}

// The result is a view into `text` and lives no longer than its bytes. Both loops step by whole
// code points; a malformed sequence gives a negative value, counts as text and stops the trimming.
std::string_view trimmedText(std::string_view text) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    auto length = static_cast<std::int32_t>(text.size());
    std::int32_t start = 0;
    while (start < length) {
        std::int32_t next = start;
        UChar32 c;
        U8_NEXT(bytes, next, length, c);
        if (c < 0 || !u_isUWhiteSpace(c)) break;
        start = next;
    }
    std::int32_t end = length;
    // Going back stops at `start`, so text that is all white space ends as an empty view.
    while (end > start) {
        std::int32_t previous = end;
        UChar32 c;
        U8_PREV(bytes, start, previous, c);
        if (c < 0 || !u_isUWhiteSpace(c)) break;
        end = previous;
    }
    return text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start));
}

} // namespace kovela::core
