/*
 * Checks the JSON value type from reading to writing: tolerant access to members, equality,
 * independence of copies, parsing and sorted output. Most tests parse a short text, read or change
 * the value and compare it with a literal, so they rely on the parser that later tests check by
 * itself. Access to a wrong kind yields a neutral value or the fallback, whereas malformed text
 * and numbers that JSON cannot hold raise errors. Changing a nested value takes three steps: read
 * it out, change it, and set it back into its parent.
 */
#include "core/json_io.h"
#include "core/json_value.h"
#include "core/plan_error.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace kovela;
using namespace kovela::core;

namespace {

// Text whose top level is no object does not fail here: object() gives an empty object for other
// kinds, and a reader then sees its member as absent.
JSONObject parseObject(std::string_view text) { return JSONValue::parse(text).object(); }

} // namespace

// ---------------------------------------------------------------------------------------------
// Tolerant readers

struct ReaderCase {
    const char* json;
    const char* expected;
};

class JSONTextReader : public testing::TestWithParam<ReaderCase> {};

// text() uses the fallback only for a missing member. A member of another kind, null included,
// reads as an empty string, so {"name": 5} gives "" and not "Raum".
TEST_P(JSONTextReader, ReadsWithFallbackOnlyWhenAbsent) {
    EXPECT_EQ(parseObject(GetParam().json).text("name", "Raum"), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, JSONTextReader,
                         testing::Values(ReaderCase{"{}", "Raum"}, ReaderCase{R"({"name": 5})", ""},
                                         ReaderCase{R"({"name": null})", ""}, ReaderCase{R"({"name": true})", ""},
                                         ReaderCase{R"({"name": ["a"]})", ""},
                                         ReaderCase{R"({"name": "Raum 1"})", "Raum 1"},
                                         ReaderCase{R"({"name": ""})", ""}));

// Unlike text(), these two return the fallback for a wrong kind as well, and nothing is converted:
// "12" is no number and 1 is no true.
TEST(JSONReaders, NumberAndFlagFallBackOnAnyOtherKind) {
    struct Case {
        const char* json;
        // 16 is the fallback passed below, so no case may use it as a real value, or the two could
        // not be told apart.
        double number;
        bool flag;
    } cases[] = {
        {"{}", 16, false},
        {R"({"w": "12", "locked": 1})", 16, false},
        {R"({"w": 12, "locked": true})", 12, true},
        {R"({"w": null, "locked": null})", 16, false},
        {R"({"w": true, "locked": "true"})", 16, false},
        {R"({"w": -0.5, "locked": false})", -0.5, false},
    };
    for (const Case& c : cases) {
        JSONObject map = parseObject(c.json);
        EXPECT_EQ(map.num("w", 16), c.number) << c.json;
        EXPECT_EQ(map.flag("locked", false), c.flag) << c.json;
    }
}

// ---------------------------------------------------------------------------------------------
// Kinds, key access and equality

TEST(JSONValueKinds, AccessorsGiveNeutralValuesForOtherKinds) {
    JSONValue text("abc");
    EXPECT_EQ(text.number(), 0);
    EXPECT_FALSE(text.boolean());
    EXPECT_TRUE(text.object().empty());
    EXPECT_TRUE(text.array().empty());
    EXPECT_EQ(JSONValue(3.5).string(), "");
    // A key looked up on an array gives null instead of an error, so chains such as
    // value["a"]["b"] need no check of the kind in between.
    EXPECT_TRUE(JSONValue::parse("[1, 2]")["x"].isNull());
}

TEST(JSONValueKinds, ArrayElementsKeepTheirKinds) {
    JSONArray items = JSONValue::parse(R"([1, true, "1", null])").array();
    // Stops the test here if the size is wrong, because the lines below index up to 3.
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0].kind(), JSONKind::Number);
    EXPECT_EQ(items[1].kind(), JSONKind::Bool);
    EXPECT_EQ(items[2].kind(), JSONKind::String);
    EXPECT_EQ(items[3].kind(), JSONKind::Null);
}

TEST(JSONValueKeys, WritingAKeyOnANonObjectReplacesIt) {
    JSONValue value("text");
    // The string is lost: the value becomes an object that holds only the new member.
    value.set("x", 1);
    ASSERT_TRUE(value.isObject());
    EXPECT_EQ(value.object().size(), 1u);
    EXPECT_EQ(value["x"].number(), 1);
}

TEST(JSONValueKeys, WritingNullKeepsAnExplicitMember) {
    JSONValue value = JSONValue::parse(R"({"a": 1})");
    // Setting nullptr stores a JSON null and does not remove the member. Removal is left to erase
    // on the object.
    value.set("a", nullptr);
    EXPECT_TRUE(value.object().contains("a"));
    EXPECT_TRUE(value["a"].isNull());
}

// 15 and 16 bytes lie on either side of the change of storage. The last string is built with its
// length, since a plain literal would end at the NUL, and the value has to keep all three bytes.
TEST(JSONValueStrings, ShortAndLongStringsReadBack) {
    // Strings up to 15 bytes live inside the value, longer ones in shared storage.
    for (std::string s : {std::string(), std::string("a"), std::string(15, 'x'), std::string(16, 'y'),
                          std::string("Straße mit Ümläuten und mehr Text"), std::string("a\0b", 3)}) {
        JSONValue v(s);
        EXPECT_EQ(v.string(), s);
        JSONValue copy = v;
        EXPECT_EQ(copy.string(), s);
        EXPECT_EQ(copy, v);
    }
}

// Numbers compare by value, so 1 equals 1.0 and 0 equals -0.0, but kinds never mix: 1 differs from
// true and from "1". Order counts in arrays, and a null member is not the same as a missing one.
TEST(JSONValueEquality, ComparesByKindAndContent) {
    struct Case {
        const char* a;
        const char* b;
        bool equal;
    } cases[] = {
        {R"({"a": 1})", R"({"a": 1.0})", true},
        {R"({"a": 1})", R"({"a": true})", false},
        {R"([1, 2])", R"([2, 1])", false},
        {R"([1, 2])", R"([1, 2])", true},
        {R"({"a": 0})", R"({"a": -0.0})", true},
        {R"({"a": null})", R"({})", false},
        {R"({"a": {"b": [1, {"c": "x"}]}})", R"({"a": {"b": [1, {"c": "x"}]}})", true},
        {R"({"a": {"b": [1, {"c": "x"}]}})", R"({"a": {"b": [1, {"c": "y"}]}})", false},
        {R"("1")", "1", false},
        {"null", "null", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(JSONValue::parse(c.a) == JSONValue::parse(c.b), c.equal) << c.a << " vs " << c.b;
}

TEST(JSONValueEquality, NaNEqualsNothing) {
    double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_FALSE(JSONValue(nan) == JSONValue(nan));
    // The rule reaches into containers: two objects built alike differ as soon as they hold a NaN.
    EXPECT_FALSE((JSONObject{{"a", nan}}) == (JSONObject{{"a", nan}}));
}

TEST(JSONValueSharing, ChangingACopyNeverShowsInTheOriginal) {
    JSONValue original = JSONValue::parse(R"({"a": {"b": [1, 2]}, "c": "long enough to be shared"})");
    JSONValue copy = original;
    // Changing inner alone does not reach copy, which is why it is set back below. The original
    // must keep its array through both steps.
    JSONValue inner = copy["a"];
    inner.set("b", "changed");
    copy.set("a", inner);
    EXPECT_EQ(original["a"]["b"].array().size(), 2u);
    EXPECT_EQ(copy["a"]["b"].string(), "changed");

    JSONArray list = original["a"]["b"].array();
    JSONArray other = list;
    // at() gives write access to an element, so the array has to part from list before the change
    // shows.
    other.at(0) = JSONValue("x");
    other.push_back(3);
    EXPECT_EQ(list[0].number(), 1);
    EXPECT_EQ(list.size(), 2u);
    EXPECT_EQ(other.size(), 3u);
}

TEST(JSONObjectEdits, KeepsKeysSortedAndUnique) {
    JSONObject map;
    // "d" is set twice, so six calls leave five members, and they come out sorted whatever the
    // order of insertion.
    for (const char* key : {"w", "d", "a", "zz", "d", "b"}) map.set(key, key);
    std::vector<std::string> keys;
    for (const auto& member : map) keys.emplace_back(member.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"a", "b", "d", "w", "zz"}));
    EXPECT_TRUE(map.erase("d"));
    // erase reports whether it removed something, so a second call for the same key gives false.
    EXPECT_FALSE(map.erase("d"));
    EXPECT_FALSE(map.contains("d"));
    EXPECT_EQ(map.size(), 4u);
}

// ---------------------------------------------------------------------------------------------
// Reading JSON text

TEST(JSONParse, DuplicateKeysKeepTheLastValue) {
    EXPECT_EQ(JSONValue::parse(R"({"a": 1, "b": 2, "a": 3})")["a"].number(), 3);
}

TEST(JSONParse, IntegersBeyond64BitsReadAsDoubles) {
    EXPECT_EQ(JSONValue::parse(R"({"a": 123456789012345678901234567890})")["a"].number(), 1.2345678901234568e29);
    // Twenty nines do not fit into 64 bits, and the nearest double is -1e20. The same kind of
    // digits inside quotes, as below, stay text and lose nothing.
    EXPECT_EQ(JSONValue::parse("[-99999999999999999999]").array()[0].number(), -1e20);
    EXPECT_EQ(JSONValue::parse(R"({"a": "123456789012345678901234567890"})")["a"].string(),
              "123456789012345678901234567890");
}

// The whole input has to be one JSON value: "1 2" and "{} x" fail although they begin with a valid
// one. Numbers outside the range of a double, invalid UTF-8 and a leading byte order mark are
// refused as well.
TEST(JSONParse, RefusesTextThatIsNotJSON) {
    const char* cases[] = {"",        "{",       "[1,]",         "{\"a\" 1}",   "01",     "tru",
                           "{} x",    "1 2",     "\"\\x\"",      "[1e400]",     "{\"a\":}", "[\"\xff\"]",
                           "\xef\xbb\xbf{}", "NaN", "[1, 2", "{\"a\": 1,}"};
    for (const char* text : cases) EXPECT_THROW(JSONValue::parse(text), JSONSyntaxError) << text;
}

// Depth must end in a catchable error and not in an exhausted stack. 500 levels are still
// accepted, so the limit does not hit ordinary documents.
TEST(JSONParse, DeepNestingFailsInsteadOfCrashing) {
    std::string deep = std::string(100000, '[') + std::string(100000, ']');
    EXPECT_THROW(JSONValue::parse(deep), JSONSyntaxError);
    std::string fine = std::string(500, '[') + std::string(500, ']');
    EXPECT_NO_THROW(JSONValue::parse(fine));
}

TEST(JSONParse, UnescapesStrings) {
    EXPECT_EQ(JSONValue::parse(R"(["a\/b\n\u00fc\ud83d\ude00"])").array()[0].string(), "a/b\nü😀");
}

// ---------------------------------------------------------------------------------------------
// Writing JSON text

TEST(JSONWrite, SortsKeysAtEveryDepthAndKeepsSlashes) {
    // Both objects list their keys out of order, to show that sorting goes below the top level.
    // The array keeps its order.
    JSONValue value = JSONValue::parse(R"({"w": 1, "d": {"z": "a/b", "x": [true, null]}})");
    EXPECT_EQ(value.sorted(), "{\n"
                              "  \"d\": {\n"
                              "    \"x\": [\n"
                              "      true,\n"
                              "      null\n"
                              "    ],\n"
                              "    \"z\": \"a/b\"\n"
                              "  },\n"
                              "  \"w\": 1\n"
                              "}");
}

TEST(JSONWrite, EscapesOnlyQuotesBackslashesAndControlCharacters) {
    // The length 13 counts bytes: five escaped characters, a space, two for ü, the slash and four
    // for the emoji. The space also ends the \x01 escape.
    JSONValue value(std::string("\"\\\n\t\x01 ü/😀", 13));
    EXPECT_EQ(value.sorted(), "\"\\\"\\\\\\n\\t\\u0001 ü/😀\"");
}

// No language rules apply: Z (U+005A) comes before a (U+0061), and ä (U+00E4) after z (U+007A).
TEST(JSONWrite, SortsKeysByCodePoint) {
    JSONValue value = JSONValue::parse(R"({"ä": 1, "z": 2, "Z": 3, "a": 4})");
    EXPECT_EQ(value.sorted(), "{\n  \"Z\": 3,\n  \"a\": 4,\n  \"z\": 2,\n  \"ä\": 1\n}");
}

TEST(JSONWrite, EmptyContainers) {
    EXPECT_EQ(JSONValue::parse(R"({"a": [], "b": {}})").sorted(), "{\n  \"a\": [],\n  \"b\": {}\n}");
}

TEST(JSONWrite, NumbersRoundTripExactly) {
    double numbers[] = {0.1,
                        1.0 / 3,
                        -28,
                        1e21,
                        5e-324,
                        std::numeric_limits<double>::max(),
                        -std::numeric_limits<double>::max(),
                        123456789.125,
                        -0.0,
                        4711};
    for (double n : numbers) {
        std::string text = JSONValue(JSONArray{n}).sorted();
        double back = JSONValue::parse(text).array()[0].number();
        EXPECT_EQ(back, n) << text;
        // -0.0 equals 0.0, so the comparison above would not notice a lost sign.
        EXPECT_EQ(std::signbit(back), std::signbit(n)) << text;
    }
    EXPECT_EQ(JSONValue(4711).sorted(), "4711");
    EXPECT_EQ(JSONValue(0.75).sorted(), "0.75");
}

// The error has to leave the caller's string untouched, so output may reach it only once the whole
// value has been written.
TEST(JSONWrite, NonFiniteNumbersFailWithoutPartialOutput) {
    for (double bad : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                       -std::numeric_limits<double>::infinity()}) {
        // "a" sorts before "b", so the writer has good members behind it when it meets the bad
        // number. Output written straight into the string would show there.
        JSONValue value = JSONValue::parse(R"({"a": [1, 2], "b": {"c": 0}})");
        JSONValue inner = value["b"];
        // JSON text cannot express these numbers, so the value is put in by hand after parsing.
        inner.set("c", bad);
        value.set("b", inner);
        std::string out = "kept";
        try {
            writeSorted(value, out);
            ADD_FAILURE() << "no error";
        } catch (const PlanError& error) {
            EXPECT_STREQ(error.what(), "Nicht endliche Zahl");
        }
        EXPECT_EQ(out, "kept");
    }
}
