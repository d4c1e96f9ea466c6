#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace kovela::core {

// Texts a user reads are written in German, the source language; the application decides how
// they reach the user's language. Core knows no Qt, so the program hands in the function that
// translates (it calls Qt's translators); without one every text stays German.
//
// `context` and `source` are string literals: lupdate collects them from the calls.
using TranslateFunction = std::string (*)(const char* context, const char* source, const char* disambiguation,
                                          int n);

void setTranslateFunction(TranslateFunction function);

// The text in the user's language; with n >= 0 the plural form for n, "%n" replaced by it.
std::string translate(const char* context, const char* source, const char* disambiguation = nullptr,
                      int n = -1);

// The text with %1, %2, … replaced by the values in order.
std::string withArgs(std::string text, std::initializer_list<std::string_view> values);

// Marks a text where a table defines it; translate() turns it into the user's language later.
#define KOVELA_TRANSLATE_NOOP(context, source) source

// Numbers shown to the user use the decimal separator of the interface's language (a comma in
// German); files always use a point. The application sets it along with the translator.
void setDecimalComma(bool comma);
bool decimalComma();

// A number with a fixed count of decimals as the user reads it ("0,45" or "0.45").
std::string shownNumber(double value, int decimals);
// The separator applied to a number already formatted with a point.
std::string shownNumber(std::string_view formatted);

} // namespace kovela::core
