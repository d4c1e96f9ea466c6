/*
 * Reads catalogue entries from JSON, turns them into new plan objects, and sorts object types into
 * a fixed table of categories and groups by which entries can be filtered. Reading is all or
 * nothing: a malformed element, or one of the errors handled here, gives an empty list. The type
 * string links the two halves, since an entry doesn't store its group but finds it through an
 * index built once from the table. A filter call looks up that group and then tests category,
 * group and search text in this order.
 */
#include "core/catalog.h"

#include "core/file_io.h"
#include "core/json_io.h"
#include "core/plan_error.h"
#include "core/text_compare.h"
#include "core/uuid.h"

#include <algorithm>
#include <unordered_map>

namespace kovela::core {

namespace {

// Far above any real catalogue; stops a wrong path from mapping a huge file.
constexpr std::size_t maxCatalogBytes = 50 * 1024 * 1024;

// One bad element discards the whole list, so a caller never works with part of a catalogue. An
// empty array and a damaged one give the same result.
std::vector<CatalogEntry> decodeCatalogValue(const JSONValue& value) {
    if (!value.isArray()) return {};
    JSONArray elements = value.array();
    std::vector<CatalogEntry> entries;
    entries.reserve(elements.size());
    for (const JSONValue& element : elements) {
        std::optional<CatalogEntry> entry = CatalogEntry::decode(element);
        if (!entry) return {};
        entries.push_back(std::move(*entry));
    }
    return entries;
}

} // namespace

// All seven members must be present with the right JSON type; otherwise there is no entry. Further
// members are ignored, and the numbers are taken as they stand, without a check of their range.
std::optional<CatalogEntry> CatalogEntry::decode(const JSONValue& value) {
    if (!value.isObject()) return std::nullopt;
    const JSONValue& type = value["type"];
    const JSONValue& name = value["name"];
    const JSONValue& w = value["w"];
    const JSONValue& h = value["h"];
    const JSONValue& d = value["d"];
    const JSONValue& color = value["color"];
    const JSONValue& layer = value["layer"];
    if (!type.isString() || !name.isString() || !w.isNumber() || !h.isNumber() || !d.isNumber() ||
        !color.isString() || !layer.isString())
        return std::nullopt;
    // The strings are copied, so an entry doesn't depend on the JSON value it came from.
    return CatalogEntry{
        std::string(type.string()),  std::string(name.string()), w.number(), h.number(), d.number(),
        std::string(color.string()), std::string(layer.string())};
}

// Writes the same seven keys that decode() requires, so an encoded entry can be decoded again. A
// new required member has to be added in both places.
JSONValue CatalogEntry::encode() const {
    return JSONObject{{"type", type}, {"name", name},   {"w", w},        {"h", h},
                      {"d", d},       {"color", color}, {"layer", layer}};
}

// Each call makes a separate object with a fresh identifier, placed at the origin without
// rotation. Some types then receive additional members and sizes that replace those of the
// catalogue.
PlanObject CatalogEntry::instance() const {
    JSONObject raw{{"id", newUUID()}, {"type", type}, {"name", name}, {"w", w}, {"h", h},   {"d", d},
                   {"color", color},  {"x", 0},       {"y", 0},       {"z", 0}, {"rot", 0}, {"layer", layer}};
    // A truss takes its height and depth from here: whatever h and d the entry has, the object
    // gets 0.29 for both. Its w still comes from the entry, next to the separate length of 2.0.
    if (type == "truss") {
        raw.set("system", "F34");
        raw.set("shape", "straight");
        raw.set("length", 2.0);
        raw.set("h", 0.29);
        raw.set("d", 0.29);
    } else if (type == "stage") {
        // A stage starts with a leg height of 0.4 and a total height of 0.49, which replaces the
        // entry's h; width and depth stay those of the entry.
        raw.set("legHeight", 0.4);
        raw.set("h", 0.49);
    }
    return PlanObject(std::move(raw));
}

// Only a syntax error becomes an empty list here; any other exception reaches the caller.
std::vector<CatalogEntry> decodeCatalog(std::string_view bytes) {
    try {
        return decodeCatalogValue(JSONValue::parse(bytes));
    } catch (const JSONSyntaxError&) {
        return {};
    }
}

// File errors, plan errors and syntax errors all end in an empty list, so the caller can't tell a
// missing file from an empty catalogue and has to cope with having no entries.
std::vector<CatalogEntry> loadCatalog(const std::filesystem::path& path) {
    try {
        FileBytes bytes = readFile(path, maxCatalogBytes, "Katalog zu groß");
        // The entries own their strings, so nothing in the result refers to bytes after it is
        // freed on return.
        return decodeCatalogValue(parseJSON(bytes.data(), bytes.size(), bytes.capacity()));
    } catch (const FileError&) {
        return {};
    } catch (const PlanError&) {
        return {};
    } catch (const JSONSyntaxError&) {
        return {};
    }
}

// Works on its own copy, which a caller can avoid by moving the list in. Entries with equal names
// keep their previous order.
std::vector<CatalogEntry> sortedByName(std::vector<CatalogEntry> entries) {
    std::stable_sort(entries.begin(), entries.end(), [](const CatalogEntry& a, const CatalogEntry& b) {
        return localizedCompare(a.name, b.name) < 0;
    });
    return entries;
}

// The id is built from the members because the parameters have already been moved from. This needs
// m_category and m_title to be declared before m_id, since members are initialised in order of
// declaration. An example is "Gastro/Buffet & Service".
CatalogGroup::CatalogGroup(std::string category, std::string title, std::string_view types)
    : m_category(std::move(category)), m_title(std::move(title)), m_id(m_category + "/" + m_title) {
    // Splits at single spaces. For "horse dog" the first round finds the space at 5 and takes
    // "horse"; the second starts at 6, finds none and takes "dog". There space is npos, and substr
    // cuts the oversized length to the rest of the text. Two spaces in a row would produce an
    // empty type.
    for (std::size_t start = 0;;) {
        std::size_t space = types.find(' ', start);
        m_types.emplace_back(types.substr(start, space - start));
        if (space == std::string_view::npos) break;
        start = space + 1;
    }
}

// The names must match the first column of groups() exactly, since matchesIn() compares them as
// text. "Alle" and "Favoriten" aren't listed, as they are filters rather than categories of the
// table.
const std::vector<std::string>& CatalogTaxonomy::categories() {
    static const std::vector<std::string> names{"Raum",       "Ausstattung",  "Technik", "Gastro",
                                                "Dekoration", "Außenbereich", "Personen"};
    return names;
}

// Each row gives the category, the title and the types separated by spaces. Where a list runs over
// several lines, the compiler joins the pieces, so each piece but the last must end with a space
// or two types would merge into one. Changing a category or title also changes the group's id.
const std::vector<CatalogGroup>& CatalogTaxonomy::groups() {
    static const std::vector<CatalogGroup> table{
        {"Raum", "Wände & Hallen",
         "expohall expowall expoarc partition exhibitionwall meetingcabin storagecabin pillar custom"},
        {"Raum", "Türen, Tore & Fenster",
         "door window rollgate exhibitiondoor panoramicwindow autoslidingdoor doubledoor archeddoor "
         "slidingdoor"},
        {"Raum", "Treppen & Aufzüge",
         "stairs step escalator elevator metalstairs terrainramp sitebridge underpass"},
        {"Raum", "Böden & Planungsflächen", "floorzone escapepath restrictedzone"},
        {"Raum", "Sanitär & Anschlüsse", "wcfixture sink watercold waterhot socket toilettrailer"},
        {"Ausstattung", "Tische",
         "industrialbartable standinground standingsquare banquet beertable tableround tablesquare "
         "coffeetable sidetable"},
        {"Ausstattung", "Stühle & Sitzmöbel",
         "industrialhigh industriallow foldchair crossback cinemaseat officechair executivechair sofa2 sofa3 "
         "armchair pouf beanbag loungebench deckchair palletsofa"},
        {"Ausstattung", "Theken, Regale & Vitrinen",
         "bar cagebar shelflow shelfhigh shelfopen sideboard sideboardwide standcabinet showcase "
         "productplinth"},
        {"Ausstattung", "Einlass & Information",
         "queue entryportal ticketcounter registrationdesk infostand mapboard wayfinder hallnumber "
         "meetingpoint entrygate receptiondesk ticketscanner turnstile infostele"},
        {"Ausstattung", "Garderobe & Schließfächer", "coatrack rackmirror lockers"},
        {"Ausstattung", "Spiel & Unterhaltung",
         "dartboard footballgoal basketballhoop foosball billiardtable tabletennis photobooth photomirror "
         "videobooth360"},
        {"Ausstattung", "Sicherheit & Entsorgung",
         "trash extinguisher firstaid firstaidstation aed exitlight exitpendant exitsign"},
        {"Technik", "Licht & Effekte",
         "batteryled standspot ledstrip ledbar ledpar fresnel profile mhspot mhwash mhbeam blinder strobe "
         "fog hazer laser confetti fan lightmixer mobilefloodmast"},
        {"Technik", "Ton & Mikrofone",
         "speaker subwoofer linearray fullrange monitor microphone micstand wirelessmic receiver dibox "
         "soundmixer"},
        {"Technik", "Bühne & Traversen",
         "truss plate stage lectern rigballast trussclamp safetywire stagetrailer stagesteps circletruss "
         "chainmotor molton"},
        {"Technik", "Video & Computer",
         "projector screen screenstand videowall tv55 tv75 touchdisplay cameratripod laptop tablet"},
        {"Technik", "DJ & Instrumente",
         "bassamp drums guitar bass acoustic amp pedalboard piano keyboard grandpiano djcontroller cdj3000x "
         "djmixer djbooth djtable turntable"},
        {"Technik", "Strom & Kabel", "generator cablemat cablebridge cablepath powerdistributor"},
        {"Technik", "Transport & Lager",
         "palletjack rack flightcase transportcart europallet palletbox meshbox rollcontainer handtruck "
         "loadingramp storagecontainer forklift wheelloader importedmodel"},
        {"Gastro", "Kaffee & Getränke",
         "tap espresso grinder beertapbar mulledwinetap drinkstation drinkdispenser drinkvending"},
        {"Gastro", "Küche & Zubereitung",
         "combioven fryer doublefryer waffleiron crepeplate pizzaoven popcornmachine snackvending "
         "stainlesstable steelwallcabinet"},
        {"Gastro", "Kühlung & Spülen",
         "fridge glassfridge freezer mobilesink dishwasher icemaker cakecasewide cakecasetall coldtrailer "
         "freshwatertank wastewatertank"},
        {"Gastro", "Buffet & Service", "buffetstation chafingdish servingcart"},
        {"Gastro", "Geschirr & Tischwäsche",
         "placesetting wineglass waterglass dinnerplate cutlery clothwhite clothblack clothred "
         "tableclothwhite tableclothsand tablerunner"},
        {"Gastro", "Verkaufsstände & Fahrzeuge",
         "foodtruck foodstand drinkstand coffeestand beercart vendorhut apecart foodtrailer"},
        {"Dekoration", "Pflanzen & Blumen",
         "plantsmall plantbush plantstrelitzia plantpalm plantsnake plantwall flowerpink flowerwhite "
         "flowerwild flowersmedium flowerslarge flowerslow"},
        {"Dekoration", "Teppiche & Stoffe",
         "rug roundrug loungerug loungeruground ceilingdrape ceilingcanopy redcarpet acousticpanel"},
        {"Dekoration", "Werbung & Beschilderung",
         "expoblend brochurerack rollup lightwall bannerstand flag beachflag adstele lightbox ceilingsign "
         "pavementsign hangingbanner fencebanner"},
        {"Dekoration", "Leuchten & Kerzen",
         "mirrorball stringedison stringwarm stringcold floorlamp arclamp pillarcandle glasscandle"},
        {"Außenbereich", "Straßen & Verkehr",
         "asphaltpath pavedpath curb trafficisland groundmarking crosswalk trafficlight roundabout "
         "drainchannel gully"},
        {"Außenbereich", "Bus, Taxi & Fahrzeuge",
         "taxistand taxicar taxivan busstop citybus coachbus cargovan limousine estatecar helicopter bicycle "
         "ebike escooter"},
        {"Außenbereich", "Parken & Anlieferung", "parkingbay loadingzone bikerack parkingmeter evcharger"},
        {"Außenbereich", "Absperrungen & Tore",
         "swinggate siteSlidinggate barrierarm bollard concretebarrier vehicleblock constructionfence "
         "crowdbarrier fencefoot"},
        {"Außenbereich", "Bäume & Gelände",
         "treeoak treebirch treemaple treepine treespruce treepoplar deciduoustree shrub hedge flowerbed "
         "gravelpatch grasspatch terrainlevel terrainslope pond lake"},
        {"Außenbereich", "Aufenthalt & Wetterschutz",
         "beerbench awning parkbench streetlamp gazebo parasol stretchtent patioheater heaterpyramid "
         "heaterelectric"},
        {"Personen", "Besucher & Familien",
         "person wheelchairperson strollerperson childperson travelsuitcase travelbackpack"},
        {"Personen", "Gruppen & Warteschlangen", "talkpair talktrio queuefour queuesix"},
        {"Personen", "Personal & Technikteam", "counterstaff techniciankneel techniciancarry"},
        {"Personen", "Tiere", "horse dog"}};
    // The table is constant and lives until the program ends, so pointers to its groups may be
    // kept.
    return table;
}

// Returns null for a type that stands in no group. The index is built on the first call, and later
// calls only look up.
const CatalogGroup* CatalogTaxonomy::group(std::string_view type) {
    // Keys view the type names inside groups(), which live to the end of the program.
    static const std::unordered_map<std::string_view, const CatalogGroup*> index = [] {
        std::unordered_map<std::string_view, const CatalogGroup*> map;
        // The loop has to go by reference: the map stores the addresses of the groups and views of
        // their strings, and with copies both would dangle after each round.
        for (const CatalogGroup& g : groups())
            for (const std::string& t : g.types())
                map.emplace(t, &g); // the first group wins
        return map;
    }();
    auto it = index.find(type);
    return it == index.end() ? nullptr : it->second;
}

// Looks up the group for the entry's type on each call. Code that already holds the group can call
// matchesIn() directly and save the lookup.
bool CatalogTaxonomy::matches(const CatalogEntry& entry, std::string_view category, std::string_view groupID,
                              std::string_view query, const FavoriteSet& favorites) {
    return matchesIn(group(entry.type), entry, category, groupID, query, favorites);
}

// An entry has to pass all three filters. g may be null for a type outside the table: such an
// entry can still appear under "Alle" and "Favoriten", but not under a named category or once a
// group is chosen.
bool CatalogTaxonomy::matchesIn(const CatalogGroup* g, const CatalogEntry& entry, std::string_view category,
                                std::string_view groupID, std::string_view query, const FavoriteSet& favorites) {
    // Favourites are stored by type, so marking one type covers all entries that share it.
    bool inCategory = category == "Alle"        ? true
                      : category == "Favoriten" ? favorites.contains(entry.type)
                                                : g && g->category() == category;
    if (!inCategory) return false;
    // An empty groupID means no restriction to a group.
    if (!groupID.empty() && !(g && g->id() == groupID)) return false;
    // A query made up only of blanks is trimmed to nothing and lets everything through, like an
    // empty one.
    std::string_view needle = trimmedText(query);
    if (needle.empty()) return true;
    // Name and type are searched as one text, so "truss" finds an entry by its type even when the
    // displayed name is German. The space between them keeps the end of the name from running into
    // the type and matching by accident.
    return localizedContains(entry.name + " " + entry.type, needle);
}

} // namespace kovela::core
