/*
 * Turns source texts and numbers into what the user reads. A text goes through the function the
 * program has set or, without one, stays as it is with the count filled in. That function and the
 * decimal separator are global atomics, so threads may read them while another sets them.
 */
#include "core/translation.h"

#include <atomic>
#include <charconv>

namespace kovela::core {

namespace {

std::atomic<TranslateFunction> translateFunction{nullptr};
// German is the source language, so numbers start with its comma.
std::atomic<bool> comma{true};

std::string untranslated(const char* source, int n) {
    std::string text = source ? source : "";
    if (n < 0) return text;
    const std::string count = std::to_string(n);
    // The search goes on behind the inserted count: with n = 12, "%n von %n" becomes "12 von 12".
    for (std::size_t at = text.find("%n"); at != std::string::npos; at = text.find("%n", at + count.size()))
        text.replace(at, 2, count);
    return text;
}

} // namespace

void setTranslateFunction(TranslateFunction function) {
    translateFunction.store(function);
}

std::string translate(const char* context, const char* source, const char* disambiguation, int n) {
    if (TranslateFunction function = translateFunction.load())
        return function(context, source, disambiguation, n);
    return untranslated(source, n);
}

std::string withArgs(std::string text, std::initializer_list<std::string_view> values) {
    int number = 1;
    for (std::string_view value : values) {
        // The first value replaces the first "%1", the second "%2"; a value whose marker is absent
        // is dropped and the numbering goes on.
        const std::string marker = "%" + std::to_string(number++);
        if (const auto at = text.find(marker); at != std::string::npos)
            text.replace(at, marker.size(), value);
    }
    return text;
}

void setDecimalComma(bool value) {
    comma.store(value);
}

bool decimalComma() {
    return comma.load();
}

std::string shownNumber(double value, int decimals) {
    // to_chars ignores the C locale, which Qt sets from the environment. The largest double has
    // 309 digits before the point.
    char buffer[400];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    // More decimals than the buffer holds give an empty text, not a cut number.
    if (result.ec != std::errc()) return "";
    return shownNumber(std::string_view(buffer, result.ptr));
}

std::string shownNumber(std::string_view formatted) {
    std::string text(formatted);
    if (decimalComma())
        for (char& c : text)
            if (c == '.') c = ',';
    return text;
}

} // namespace kovela::core
