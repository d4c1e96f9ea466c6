/*
 * Checks the locale-aware text helpers: ordering and substring search through TextCollator, the
 * choice of a collation locale from environment values, and trimming. Most checks are tables of
 * cases fed through parameterized suites, where each row becomes its own test and a PrintTo
 * overload describes it in failure messages. The German collator is one shared constant object,
 * used by the tables and by the thread test; other locales get a collator of their own inside
 * their test.
 */
#include "core/text_compare.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

using namespace kovela;
using namespace kovela::core;

namespace {

// The function-local static is built once, on first use, and C++ makes that initialization
// thread-safe. Callers get a reference to the same object, so they must not expect a fresh
// collator.
const TextCollator& german() {
    static const TextCollator collator("de_DE");
    return collator;
}

// Reduces a comparison result to -1, 0 or 1, so the tables do not depend on its magnitude: 7 gives
// 1 - 0 = 1, and -3 gives 0 - 1 = -1.
int sign(int v) {
    return (v > 0) - (v < 0);
}

struct OrderCase {
    const char* a;
    const char* b;
    int expected; // sign of compare(a, b)
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// OrderCase. Without it a failure would show the raw bytes of the struct.
void PrintTo(const OrderCase& c, std::ostream* os) {
    *os << '"' << c.a << "\" vs \"" << c.b << '"';
}

class TextCompareOrder : public testing::TestWithParam<OrderCase> {};

TEST_P(TextCompareOrder, OrdersLikeAFileBrowserBothWays) {
    EXPECT_EQ(sign(german().compare(GetParam().a, GetParam().b)), GetParam().expected);
    // Swapping the arguments must flip the sign, which catches an ordering that contradicts
    // itself; an expected 0 stays 0.
    EXPECT_EQ(sign(german().compare(GetParam().b, GetParam().a)), -GetParam().expected);
}

// Digits count as numbers: "Stuhl 2" precedes "Stuhl 10" although the character 2 is greater than
// 1. An umlaut matters only once the base letters tie: "Ähre" precedes "Ahrf" because e comes
// before f, while "Ahre" and "Ähre" tie and the plain A goes first.
const OrderCase orderCases[] = {{"Stuhl 2", "Stuhl 10", -1},
                                {"Stuhl 9", "Stuhl 10", -1},
                                {"Tisch 2 m", "Tisch 10 m", -1},
                                {"Stuhl", "Stuhl 2", -1},
                                {"apfel", "Apfel", 0},
                                {"APFEL", "apfel", 0},
                                // Byte order puts every capital before "a".
                                {"apfel", "Banane", -1},
                                {"Ähre", "Ahrf", -1},
                                {"Ähre", "Bahn", -1},
                                {"Zebra", "Ähre", 1},
                                {"Ahre", "Ähre", -1},
                                {"", "a", -1},
                                {"", "", 0}};

INSTANTIATE_TEST_SUITE_P(, TextCompareOrder, testing::ValuesIn(orderCases));

// Swedish treats Ä as a separate letter after Z, German as a variant of A. The same pair must
// therefore give opposite signs, which shows that the locale name reaches the collator.
TEST(TextCompareLocale, SwedishSortsUmlautAfterZ) {
    TextCollator swedish("sv_SE");
    EXPECT_GT(swedish.compare("Ähre", "Zebra"), 0);
    EXPECT_LT(german().compare("Ähre", "Zebra"), 0);
}

struct ContainsCase {
    const char* text;
    const char* query;
    bool expected;
};

void PrintTo(const ContainsCase& c, std::ostream* os) {
    *os << '"' << c.text << "\" / \"" << c.query << '"';
}

class TextCompareContains : public testing::TestWithParam<ContainsCase> {};

TEST_P(TextCompareContains, IgnoresCaseAnywhereInTheText) {
    EXPECT_EQ(german().contains(GetParam().text, GetParam().query), GetParam().expected);
}

// Case is ignored but accents are not, so "buhne" does not find "Bühne". "STRASSE" finds "Straße"
// only under full case folding, where ß becomes ss and the text grows by a letter. An empty query
// matches any text here, even an empty one.
const ContainsCase containsCases[] = {{"Bühnenpodest stage", "stage", true},
                                      {"Bühnenpodest stage", "STAGE", true},
                                      {"Bühnenpodest stage", "NENPOD", true},
                                      {"Bühnenpodest", "BÜHNE", true},
                                      {"Straße", "STRASSE", true},
                                      {"Bühne", "buhne", false},
                                      {"Stuhl", "stühle", false},
                                      {"Stuhl", "", true},
                                      {"", "", true},
                                      {"", "a", false},
                                      // Combining and precomposed spellings of ü are the same letter.
                                      {"Bu\u0308hne", "BÜHNE", true},
                                      {"Bühne", "bu\u0308h", true},
                                      // A base letter alone does not match inside a decomposed umlaut.
                                      {"Bu\u0308hne", "bu", false}};

INSTANTIATE_TEST_SUITE_P(, TextCompareContains, testing::ValuesIn(containsCases));

TEST(TextCompareLocale, TurkishFoldsDottedAndDotlessI) {
    TextCollator turkish("tr_TR");
    EXPECT_TRUE(turkish.contains("ISPARTA", "ısparta"));
    EXPECT_TRUE(turkish.contains("İzmir", "izmir"));
    EXPECT_FALSE(german().contains("ISPARTA", "ısparta"));
    EXPECT_TRUE(german().contains("ISPARTA", "isparta"));
}

TEST(TextCompareLocale, UnknownLocaleStillIgnoresCaseAndCountsNumbers) {
    TextCollator unknown("xx_YY");
    EXPECT_EQ(unknown.compare("apfel", "Apfel"), 0);
    EXPECT_LT(unknown.compare("Stuhl 2", "Stuhl 10"), 0);
}

// A null pointer stands for an unset variable and is kept apart from an empty string, since both
// occur in the table.
struct LocaleCase {
    const char* lcAll;
    const char* lcCollate;
    const char* lang;
    const char* expected;
};

void PrintTo(const LocaleCase& c, std::ostream* os) {
    // Building a std::string from a null pointer is undefined, so the null case has to be tested
    // first.
    auto show = [](const char* v) { return v ? std::string("\"") + v + "\"" : std::string("unset"); };
    *os << show(c.lcAll) << ' ' << show(c.lcCollate) << ' ' << show(c.lang);
}

class TextCompareEnvironment : public testing::TestWithParam<LocaleCase> {};

TEST_P(TextCompareEnvironment, FirstSetVariableDecides) {
    const LocaleCase& c = GetParam();
    EXPECT_EQ(collationLocale(c.lcAll, c.lcCollate, c.lang), c.expected);
}

// Columns run from highest to lowest precedence. An empty value passes the decision on, but "C"
// makes it: with lcAll "C" the result is de_DE even though sv_SE follows. The encoding suffix is
// cut off, so "sv_SE.UTF-8" gives "sv_SE".
const LocaleCase localeCases[] = {{nullptr, nullptr, nullptr, "de_DE"},
                                  {"", "", "", "de_DE"},
                                  {nullptr, nullptr, "C", "de_DE"},
                                  {nullptr, nullptr, "POSIX", "de_DE"},
                                  {nullptr, nullptr, "C.UTF-8", "de_DE"},
                                  {nullptr, nullptr, "en_US.UTF-8", "en_US"},
                                  {nullptr, "sv_SE.UTF-8", "en_US.UTF-8", "sv_SE"},
                                  {"fr_FR.UTF-8", "sv_SE.UTF-8", "en_US.UTF-8", "fr_FR"},
                                  {"", "sv_SE.UTF-8", "en_US.UTF-8", "sv_SE"},
                                  {"C", "sv_SE.UTF-8", "en_US.UTF-8", "de_DE"}};

INSTANTIATE_TEST_SUITE_P(, TextCompareEnvironment, testing::ValuesIn(localeCases));

struct TrimCase {
    const char* text;
    const char* expected;
};

void PrintTo(const TrimCase& c, std::ostream* os) {
    *os << '"' << c.text << '"';
}

class TextCompareTrim : public testing::TestWithParam<TrimCase> {};

TEST_P(TextCompareTrim, RemovesWhiteSpaceAndLineBreaksAtBothEnds) {
    EXPECT_EQ(trimmedText(GetParam().text), GetParam().expected);
}

// White space may take several bytes in UTF-8, so trimming has to work on whole characters; the
// rows with ü check that a multi-byte letter at the edge survives intact. Inner spaces stay.
const TrimCase trimCases[] = {{"  stage \n", "stage"},
                              {"\t\r\n stage", "stage"},
                              {"st age", "st age"},
                              {" \t\r\n ", ""},
                              {"", ""},
                              // No-break space, line separator, ideographic space.
                              {"\u00A0Bühne\u2028", "Bühne"},
                              {"\u3000ü\u3000", "ü"},
                              {"ü", "ü"}};

INSTANTIATE_TEST_SUITE_P(, TextCompareTrim, testing::ValuesIn(trimCases));

TEST(TextCompareThreads, OneCollatorServesSeveralThreads) {
    const TextCollator& collator = german();
    std::vector<std::thread> threads;
    // Each thread counts in its own element, so no lock is needed. The vector must keep its size
    // while the threads run, because growing would move the elements.
    std::vector<int> failures(4, 0);
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&collator, &failures, t] {
            // Odd threads search for "STAGE" and even ones for "bühne", so different queries run
            // on the one collator at the same time.
            for (int i = 0; i < 2000; ++i) {
                if (collator.compare("Stuhl 2", "Stuhl 10") >= 0) ++failures[t];
                if (collator.compare("apfel", "APFEL") != 0) ++failures[t];
                if (!collator.contains("Bühnenpodest stage", t % 2 ? "STAGE" : "bühne")) ++failures[t];
            }
        });
    // Joining comes before reading the counters, and a std::thread destroyed while still joinable
    // would terminate the program.
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(failures, std::vector<int>(4, 0));
}

} // namespace
