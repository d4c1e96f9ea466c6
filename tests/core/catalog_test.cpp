/*
 * Pins down the equipment catalogue: the JSON form of an entry, loading a whole file, the taxonomy
 * of categories and groups, the filter rule, sorting by name and the plan object made from an
 * entry. Data comes from the shipped catalogue, loaded once and shared through shippedCatalog(),
 * and from small files below catalogData that cover loading errors. The exact, case-sensitive type
 * string joins a catalogue entry to its taxonomy group. Loading reports failure as an empty list,
 * so several tests first check a size or that a file exists, before an empty result can pass for
 * success. Table-driven suites pair a case struct and its PrintTo with a TEST_P and an array of
 * cases.
 */
#include "core/catalog.h"
#include "test_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>
#include <set>

using namespace kovela;
using namespace kovela::core;
using namespace kovela::testing_support;
namespace fs = std::filesystem;

namespace {

const fs::path catalogData = fs::path(KOVELA_TEST_DATA) / "catalog";

// Loaded on the first call and kept for the rest of the run, so the tests share one list and must
// not depend on changing it. A file that cannot be read gives an empty list here, not an
// exception.
const std::vector<CatalogEntry>& shippedCatalog() {
    static const std::vector<CatalogEntry> entries =
        loadCatalog(fs::path(KOVELA_SOURCE_DIR) / "resources/KovelaResources/catalog.json");
    return entries;
}

// Fixes the sizes, colour and layer, for tests whose result depends on type and name alone.
CatalogEntry entry(std::string type, std::string name) {
    return {std::move(type), std::move(name), 1, 1, 1, "#3a3a3a", "stage"};
}

// Reduces entries to their types, in order, so that one comparison shows both which entries came
// back and their sequence.
std::vector<std::string> typesOf(const std::vector<CatalogEntry>& entries) {
    std::vector<std::string> types;
    for (const CatalogEntry& e : entries)
        types.push_back(e.type);
    return types;
}

// The shipped catalogue and the taxonomy must agree type for type: other parts key on both.
TEST(CatalogShipped, DecodesWholeWithOneEntryPerTaxonomyType) {
    const std::vector<CatalogEntry>& entries = shippedCatalog();
    // Stops here when the file failed to load; otherwise the loop below would report 360 separate
    // mismatches for one cause.
    ASSERT_EQ(entries.size(), 360u);
    std::map<std::string, int> count;
    for (const CatalogEntry& e : entries)
        ++count[e.type];
    for (const CatalogGroup& g : CatalogTaxonomy::groups())
        for (const std::string& type : g.types())
            EXPECT_EQ(count[type], 1) << type;
    // Looking up a missing type with count[type] inserts it with 0. If "ufo" stood in place of
    // "dog", the 360 entries would give 360 keys, the lookup of "dog" would add another, and this
    // would see 361.
    EXPECT_EQ(count.size(), 360u) << "types outside the taxonomy";
}

TEST(CatalogShipped, DefaultsArePlausible) {
    // regex_match must cover the whole string, so a short "#fff" or an eight-digit colour with
    // alpha fails.
    const std::regex hexColor("#[0-9a-fA-F]{6}");
    for (const CatalogEntry& e : shippedCatalog()) {
        // Adds the entry's type to the failure messages of this iteration, since the checks on
        // name, layer and sizes do not print it themselves.
        SCOPED_TRACE(e.type);
        EXPECT_FALSE(e.name.empty());
        EXPECT_FALSE(e.layer.empty());
        EXPECT_TRUE(std::regex_match(e.color, hexColor)) << e.color;
        // Sizes must lie above 0 and at most at 500; the upper bound itself is allowed.
        for (double size : {e.w, e.h, e.d}) {
            EXPECT_GT(size, 0);
            EXPECT_LE(size, 500);
        }
    }
}

TEST(CatalogTaxonomyData, HasSevenCategoriesAndThirtyNineGroupsOf360DistinctTypes) {
    EXPECT_EQ(CatalogTaxonomy::categories(),
              (std::vector<std::string>{"Raum", "Ausstattung", "Technik", "Gastro", "Dekoration",
                                        "Außenbereich", "Personen"}));
    const std::vector<CatalogGroup>& groups = CatalogTaxonomy::groups();
    ASSERT_EQ(groups.size(), 39u);
    // The sets drop duplicates while typeCount keeps them. A type listed in two groups would leave
    // typeCount at 360 only if another were missing, and types.size() would then be 359.
    std::set<std::string> types, ids;
    std::size_t typeCount = 0;
    std::size_t lastCategory = 0;
    for (const CatalogGroup& g : groups) {
        ids.insert(g.id());
        EXPECT_EQ(g.id(), g.category() + "/" + g.title());
        // Groups come category by category, in the order of categories().
        auto category = std::find(CatalogTaxonomy::categories().begin(), CatalogTaxonomy::categories().end(),
                                  g.category());
        // Must hold before the subtraction below: a category that is not found would give index 7,
        // and the groups after it would fail the order check as well.
        ASSERT_NE(category, CatalogTaxonomy::categories().end()) << g.id();
        // The distance is meaningful only if categories() hands out the same vector on each call,
        // because the iterators come from separate calls.
        std::size_t index = category - CatalogTaxonomy::categories().begin();
        // Equal indices are allowed, since a category holds several groups. The sequence 0, 0, 1
        // passes; 0, 1, 0 fails because a category is taken up again.
        EXPECT_GE(index, lastCategory) << g.id();
        lastCategory = index;
        for (const std::string& type : g.types()) {
            // A doubled space in a group's type list turns up as an empty type, so this check
            // catches that slip in the data.
            EXPECT_FALSE(type.empty()) << g.id();
            EXPECT_EQ(type.find(' '), std::string::npos) << g.id();
            types.insert(type);
            ++typeCount;
        }
    }
    EXPECT_EQ(typeCount, 360u);
    EXPECT_EQ(types.size(), 360u);
    EXPECT_EQ(ids.size(), 39u);
    EXPECT_EQ(groups.front().id(), "Raum/Wände & Hallen");
    EXPECT_EQ(groups.back().id(), "Personen/Tiere");
}

TEST(CatalogTaxonomyData, GroupSplitsTypesAtSingleSpaces) {
    CatalogGroup g("Technik", "Test", "a b  c");
    // Two spaces in a row enclose an empty type; the split neither merges separators nor drops the
    // gap. The check for empty types over the real groups relies on this.
    EXPECT_EQ(g.types(), (std::vector<std::string>{"a", "b", "", "c"}));
    EXPECT_EQ(g.id(), "Technik/Test");
}

// One lookup by type, with the id of the group it must find.
struct GroupLookupCase {
    const char* type;
    const char* groupID; // nullptr: no group
};

// GoogleTest finds this overload through the namespace of the struct and uses it to describe the
// parameter. The quotes make "truss " with its trailing space and the empty type visible.
void PrintTo(const GroupLookupCase& c, std::ostream* os) {
    *os << '"' << c.type << '"';
}

class CatalogGroupLookup : public testing::TestWithParam<GroupLookupCase> {};

TEST_P(CatalogGroupLookup, FindsTheGroupByExactType) {
    const CatalogGroup* g = CatalogTaxonomy::group(GetParam().type);
    if (!GetParam().groupID) {
        EXPECT_EQ(g, nullptr);
        // Leaves before the pointer is used, as the cases without a group end with the null check.
        return;
    }
    // ASSERT rather than EXPECT, because the next line dereferences the pointer.
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->id(), GetParam().groupID);
}

// The misses differ from a real type by one detail each: capitals, a missing last letter or a
// trailing space. They show that the lookup neither folds case nor trims nor accepts a prefix, and
// that an empty type has no group.
const GroupLookupCase groupLookupCases[] = {{"truss", "Technik/Bühne & Traversen"},
                                            {"siteSlidinggate", "Außenbereich/Absperrungen & Tore"},
                                            {"siteslidinggate", nullptr},
                                            {"Truss", nullptr},
                                            {"trus", nullptr},
                                            {"truss ", nullptr},
                                            {"", nullptr},
                                            {"expohall", "Raum/Wände & Hallen"},
                                            {"dog", "Personen/Tiere"},
                                            {"videobooth360", "Ausstattung/Spiel & Unterhaltung"},
                                            {"importedmodel", "Technik/Transport & Lager"}};

INSTANTIATE_TEST_SUITE_P(, CatalogGroupLookup, testing::ValuesIn(groupLookupCases));

// Compares addresses, not contents: group() must point into the list that groups() returns, so a
// pointer to an equal copy would fail.
TEST(CatalogTaxonomyData, GroupOfEveryTypeIsTheGroupListingIt) {
    for (const CatalogGroup& g : CatalogTaxonomy::groups())
        for (const std::string& type : g.types())
            EXPECT_EQ(CatalogTaxonomy::group(type), &g) << type;
}

// One call of the filter. An empty groupID or query sets no limit, "Alle" admits every category,
// and "Favoriten" admits the types in `favorites`; neither of these two words is among the
// taxonomy's categories.
struct MatchCase {
    const char* label;
    const char* type;
    const char* category;
    const char* groupID;
    const char* query;
    FavoriteSet favorites;
    bool expected;
};

void PrintTo(const MatchCase& c, std::ostream* os) {
    *os << c.label;
}

class CatalogMatches : public testing::TestWithParam<MatchCase> {};

TEST_P(CatalogMatches, FollowsTheFilterRule) {
    const MatchCase& c = GetParam();
    // The name never contains the type, so a type hit shows the type is searched.
    CatalogEntry e = entry(c.type, "Bühnenpodest");
    // Name and type are searched as one text joined by a space: "podest stage" spans the end of
    // "Bühnenpodest" and the start of the type "stage". With the type "ufo", the same query would
    // find nothing.
    EXPECT_EQ(CatalogTaxonomy::matches(e, c.category, c.groupID, c.query, c.favorites), c.expected);
}

// Category, group and query must all agree, so a favourite still fails on a foreign group or an
// unmatched query. The query ignores case, umlauts included, and loses white space at its ends but
// not inside: " \t stage\r\n" finds "stage", "st age" does not. A type outside the taxonomy passes
// under "Alle" or as a favourite, but fails as soon as a real category or a group is asked for.
const MatchCase matchCases[] = {
    {"query finds the type", "stage", "Alle", "", "stage", {}, true},
    {"query in capitals", "stage", "Alle", "", "STAGE", {}, true},
    {"query inside the name", "stage", "Alle", "", "NENPOD", {}, true},
    {"query with umlaut in capitals", "stage", "Alle", "", "BÜHNE", {}, true},
    {"query across name and type", "stage", "Alle", "", "podest stage", {}, true},
    {"query trimmed", "stage", "Alle", "", " \t stage\r\n", {}, true},
    {"inner spaces kept", "stage", "Alle", "", "st age", {}, false},
    {"query absent", "stage", "Alle", "", "traverse", {}, false},
    {"spaces only in own category", "stage", "Technik", "", "   ", {}, true},
    {"other category", "stage", "Raum", "", "", {}, false},
    {"category compared exactly", "stage", "technik", "", "", {}, false},
    {"own group", "stage", "Alle", "Technik/Bühne & Traversen", "", {}, true},
    {"other group", "stage", "Alle", "Technik/Licht & Effekte", "", {}, false},
    {"group title alone is no id", "stage", "Alle", "Bühne & Traversen", "", {}, false},
    {"own group under other category", "stage", "Raum", "Technik/Bühne & Traversen", "", {}, false},
    {"favourites empty", "stage", "Favoriten", "", "", {}, false},
    {"favourite", "stage", "Favoriten", "", "", {"stage"}, true},
    {"favourites compared exactly", "stage", "Favoriten", "", "", {"Stage"}, false},
    {"other favourite", "stage", "Favoriten", "", "", {"truss"}, false},
    {"favourite in own group", "stage", "Favoriten", "Technik/Bühne & Traversen", "", {"stage"}, true},
    {"favourite in other group", "stage", "Favoriten", "Technik/Licht & Effekte", "", {"stage"}, false},
    {"favourite failing the query", "stage", "Favoriten", "", "traverse", {"stage"}, false},
    {"unknown type under Alle", "ufo", "Alle", "", "", {}, true},
    {"unknown type with a group", "ufo", "Alle", "Technik/Bühne & Traversen", "", {}, false},
    {"unknown type under a category", "ufo", "Technik", "", "", {}, false},
    {"unknown favourite", "ufo", "Favoriten", "", "", {"ufo"}, true},
    {"capital S type in its category", "siteSlidinggate", "Außenbereich", "", "", {}, true},
    {"lower-case spelling has no category", "siteslidinggate", "Außenbereich", "", "", {}, false}};

// GoogleTest numbers these cases in array order. The labels contain spaces, which a test name may
// not, so they reach the output through PrintTo.
INSTANTIATE_TEST_SUITE_P(, CatalogMatches, testing::ValuesIn(matchCases));

// A query of spaces is trimmed to nothing and must then behave like no query: it neither hides
// entries of the category nor lets in others.
TEST(CatalogMatchesShipped, SpacesOnlyQueryKeepsExactlyTheCategory) {
    // Reports a catalogue that failed to load as such, rather than as a mismatch of counts at the
    // end.
    ASSERT_FALSE(shippedCatalog().empty());
    std::size_t shown = 0, technikTypes = 0;
    for (const CatalogGroup& g : CatalogTaxonomy::groups())
        if (g.category() == "Technik") technikTypes += g.types().size();
    for (const CatalogEntry& e : shippedCatalog()) {
        bool technik = CatalogTaxonomy::group(e.type)->category() == "Technik";
        EXPECT_EQ(CatalogTaxonomy::matches(e, "Technik", "", "   ", {}), technik) << e.type;
        // The bool adds 1 or 0, so this counts the catalogue entries in "Technik", to be compared
        // with the number of types the taxonomy lists there.
        shown += technik;
    }
    EXPECT_EQ(shown, technikTypes);
}

// An empty favourite set means that nothing is shown; it must not be taken for a filter that is
// switched off.
TEST(CatalogMatchesShipped, FavouritesWithEmptySetShowNothing) {
    for (const CatalogEntry& e : shippedCatalog())
        EXPECT_FALSE(CatalogTaxonomy::matches(e, "Favoriten", "", "", {})) << e.type;
}

// An entry and the JSON object its instance must equal; the id is left out because it differs on
// every call.
struct InstanceCase {
    const char* label;
    CatalogEntry entry;
    const char* expected; // the object without "id"
};

void PrintTo(const InstanceCase& c, std::ostream* os) {
    *os << c.label;
}

class CatalogInstance : public testing::TestWithParam<InstanceCase> {};

TEST_P(CatalogInstance, HasExactlyTheKeysOfANewObject) {
    PlanObject object = GetParam().entry.instance();
    // A copy, so removing the id below leaves the object itself unchanged.
    JSONObject raw = object.raw();
    // The id has the form of a random (version 4) UUID in capitals: the third block starts with 4
    // and the fourth with 8, 9, A or B.
    EXPECT_TRUE(
        std::regex_match(object.id(), std::regex("[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-"
                                                 "[0-9A-F]{12}")))
        << object.id();
    raw.erase("id");
    // Both sides are written with sorted keys, so key order does not matter, while an extra or a
    // missing key fails.
    EXPECT_EQ(JSONValue(raw).sorted(), JSONValue::parse(GetParam().expected).sorted());
}

// The truss and stage entries carry sizes that differ from the expected ones, which makes the
// override visible: the truss comes in with h 3.0 and d 1.5 and leaves with 0.29 for both, and the
// stage's h changes from 1.0 to 0.49. Their w is kept, and the truss's "length" is 2.0 even though
// its w is 3.
const InstanceCase instanceCases[] = {
    {"plain",
     {"foldchair", "Klappstuhl", 0.45, 0.8, 0.5, "#d0d0d0", "furniture"},
     R"({"type": "foldchair", "name": "Klappstuhl", "w": 0.45, "h": 0.8, "d": 0.5,
       "color": "#d0d0d0", "x": 0, "y": 0, "z": 0, "rot": 0, "layer": "furniture"})"},
    {"truss",
     {"truss", "Traverse", 3, 3.0, 1.5, "#b8bcc2", "rigging"},
     R"({"type": "truss", "name": "Traverse", "w": 3, "h": 0.29, "d": 0.29,
       "color": "#b8bcc2", "x": 0, "y": 0, "z": 0, "rot": 0, "layer": "rigging",
       "system": "F34", "shape": "straight", "length": 2.0})"},
    {"stage",
     {"stage", "Bühnenpodest", 2, 1.0, 1.25, "#3a3a3a", "stage"},
     R"({"type": "stage", "name": "Bühnenpodest", "w": 2, "h": 0.49, "d": 1.25,
       "color": "#3a3a3a", "x": 0, "y": 0, "z": 0, "rot": 0, "layer": "stage",
       "legHeight": 0.4})"},
    // Overrides go by the exact type, not by a prefix or the group.
    {"stagesteps",
     {"stagesteps", "Bühnentreppe", 1, 0.6, 0.8, "#555555", "stage"},
     R"({"type": "stagesteps", "name": "Bühnentreppe", "w": 1, "h": 0.6, "d": 0.8,
       "color": "#555555", "x": 0, "y": 0, "z": 0, "rot": 0, "layer": "stage"})"}};

INSTANTIATE_TEST_SUITE_P(, CatalogInstance, testing::ValuesIn(instanceCases));

TEST(CatalogInstanceIds, EachCallHasAFreshIdAndOtherwiseTheSameObject) {
    CatalogEntry truss{"truss", "Traverse", 2, 0.29, 0.29, "#b8bcc2", "rigging"};
    PlanObject first = truss.instance(), second = truss.instance();
    EXPECT_NE(first.id(), second.id());
    // With the ids made equal, the comparison below covers everything else.
    second.setId(first.id());
    EXPECT_EQ(first, second);
}

TEST(CatalogEntryCodec, EncodesTheSevenKeysAndDecodesThemBack) {
    CatalogEntry e{"stage", "Bühnenpodest", 2, 0.4, 1.25, "#3a3a3a", "stage"};
    JSONValue json = e.encode();
    EXPECT_EQ(json.sorted(), JSONValue::parse(R"({"type": "stage", "name": "Bühnenpodest", "w": 2, "h": 0.4,
                                                 "d": 1.25, "color": "#3a3a3a", "layer": "stage"})")
                                 .sorted());
    // decode returns an optional, so an empty result also counts as unequal to the entry.
    EXPECT_EQ(CatalogEntry::decode(json), e);
}

// One way to spoil a valid entry: drop a key, or give it a value of another kind.
struct BadEntryCase {
    const char* key;
    JSONValue replacement;
    bool remove; // true: the key is left out, `replacement` unused
};

// The parentheses keep the conditional together, since << binds more tightly than ?: does.
void PrintTo(const BadEntryCase& c, std::ostream* os) {
    *os << c.key << (c.remove ? " missing" : " as " + JSONValue(JSONObject{{"v", c.replacement}}).sorted());
}

class CatalogEntryDecodeFails : public testing::TestWithParam<BadEntryCase> {};

TEST_P(CatalogEntryDecodeFails, OnAMissingKeyOrWrongKind) {
    // Starts from an entry that is valid as a whole, so the one key changed below is the only
    // reason for decode to refuse it.
    JSONObject object =
        CatalogEntry{"stage", "Bühnenpodest", 2, 0.4, 1, "#3a3a3a", "stage"}.encode().object();
    if (GetParam().remove)
        object.erase(GetParam().key);
    else
        object.set(GetParam().key, GetParam().replacement);
    EXPECT_EQ(CatalogEntry::decode(JSONValue(object)), std::nullopt);
}

// Each of the seven keys is dropped once and given a wrong kind once. Nothing is converted or
// filled in: the text "2" is no width and true is no depth.
const BadEntryCase badEntryCases[] = {{"type", {}, true},
                                      {"name", {}, true},
                                      {"w", {}, true},
                                      {"h", {}, true},
                                      {"d", {}, true},
                                      {"color", {}, true},
                                      {"layer", {}, true},
                                      {"type", JSONValue(5), false},
                                      {"name", JSONValue(JSONArray{}), false},
                                      {"w", JSONValue("2"), false},
                                      {"h", JSONValue(), false},
                                      {"d", JSONValue(true), false},
                                      {"color", JSONValue(JSONObject{}), false},
                                      {"layer", JSONValue(false), false}};

INSTANTIATE_TEST_SUITE_P(, CatalogEntryDecodeFails, testing::ValuesIn(badEntryCases));

TEST(CatalogEntryCodec, DecodeRefusesAValueThatIsNoObject) {
    EXPECT_EQ(CatalogEntry::decode(JSONValue(JSONArray{})), std::nullopt);
    EXPECT_EQ(CatalogEntry::decode(JSONValue("stage")), std::nullopt);
}

// A file below catalogData and the types it must yield, in file order.
struct CatalogFileCase {
    const char* file;
    std::vector<std::string> types;
};

void PrintTo(const CatalogFileCase& c, std::ostream* os) {
    *os << c.file;
}

class CatalogFile : public testing::TestWithParam<CatalogFileCase> {};

TEST_P(CatalogFile, GivesAllEntriesInFileOrderOrNone) {
    fs::path path = catalogData / GetParam().file;
    // Needed because loadCatalog gives an empty list for a missing file: without this check, the
    // cases that expect no types would pass with their file gone.
    ASSERT_TRUE(fs::exists(path)) << path;
    std::vector<CatalogEntry> loaded = loadCatalog(path);
    EXPECT_EQ(typesOf(loaded), GetParam().types);
    EXPECT_EQ(decodeCatalog(readBytes(path)), loaded);
}

// One bad entry rejects the whole file instead of being skipped, and a valid empty array gives the
// same empty list as a rejected file. The type "ufo" loads although no group lists it, so decoding
// does not consult the taxonomy.
const CatalogFileCase catalogFileCases[] = {{"three_entries.json", {"stage", "ufo", "foldchair"}},
                                            {"empty_array.json", {}},
                                            {"missing_layer.json", {}},
                                            {"size_as_text.json", {}},
                                            {"element_not_object.json", {}},
                                            {"object_root.json", {}},
                                            {"truncated.json", {}}};

INSTANTIATE_TEST_SUITE_P(, CatalogFile, testing::ValuesIn(catalogFileCases));

// The file cases above compare types alone; this one covers the remaining fields, with the sizes
// in the order w, h, d.
TEST(CatalogFileFields, KeepsEveryFieldOfAnEntry) {
    std::vector<CatalogEntry> entries = loadCatalog(catalogData / "three_entries.json");
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0], (CatalogEntry{"stage", "Bühnenpodest", 2, 0.4, 1, "#3a3a3a", "stage"}));
}

// A missing file, a folder in place of a file, and empty text each end in an empty list; an
// exception would fail the test.
TEST(CatalogFileErrors, UnreadablePathGivesEmptyCatalogue) {
    EXPECT_TRUE(loadCatalog(catalogData / "no_such_file.json").empty());
    EXPECT_TRUE(loadCatalog(catalogData).empty());
    EXPECT_TRUE(decodeCatalog("").empty());
}

// "Stuhl 2" comes before "Stuhl 10" because digits compare by value; plain text order would put
// "10" first. "Apfel" and "apfel" count as equal, so their order in the input decides.
TEST(CatalogSort, OrdersByNameIgnoringCaseAndByNumberValueKeepingTies) {
    std::vector<CatalogEntry> entries{entry("t1", "Stuhl 10"), entry("t2", "Apfel"), entry("t3", "Stuhl 2"),
                                      entry("t4", "apfel"), entry("t5", "Banane")};
    EXPECT_EQ(typesOf(sortedByName(entries)), (std::vector<std::string>{"t2", "t4", "t5", "t3", "t1"}));
    // Swaps the two equal names in the input. Only t2 and t4 change places in the result, which
    // shows a stable sort rather than a tie broken by capitals.
    std::swap(entries[1], entries[3]);
    EXPECT_EQ(typesOf(sortedByName(entries)), (std::vector<std::string>{"t4", "t2", "t5", "t3", "t1"}));
}

} // namespace
