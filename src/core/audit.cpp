/*
 * Checks the objects of a room for planning problems, and separately counts the objects of several
 * rooms into a material list that can be written as CSV. The check reads each object's JSON into a
 * flat record, tests the objects one by one, and then compares pairs in a sweep along the x axis.
 * The records and sweep candidates hold string views into the room's objects, so the room must not
 * change while the check runs. For the material list, the rows are built first and then handed to
 * the CSV writer; the two halves share no state.
 */
#include "core/audit.h"

#include "core/translation.h"

#include "core/text_compare.h"
#include "core/uuid.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <unordered_map>
#include <unordered_set>

namespace kovela::core {

// Inside the brackets each name means the parameter, not the member, so the arguments are moved
// into the fields of the same name. The new identifier means that two runs over the same room give
// findings with different ids.
Finding::Finding(std::string title, std::string detail, std::vector<std::string> objectIDs, bool warning)
    : id(newUUID()), title(std::move(title)), detail(std::move(detail)), objectIDs(std::move(objectIDs)),
      warning(warning) {}

namespace Audit {

namespace {

// Falls back from the name to the type, and from there to "custom", so a finding can name an
// object that has neither.
std::string displayName(const PlanObject& o) { return o.raw().text("name", o.raw().textView("type", "custom")); }

// Types that may share space with other objects, such as a rug under a table. They are left out of
// the pair comparison only; the tests on single objects still apply to them.
bool excludedFromOverlap(std::string_view type) {
    static const std::unordered_set<std::string_view> types{"person", "floorzone", "escapepath",    "restrictedzone",
                                                            "cablepath", "rug",     "roundrug"};
    return types.contains(type);
}

// Types that may hang or stand above the floor without naming a support. The lights come from the
// set in Geometry, so a light type added there is covered here too.
bool mountedWithoutSupport(std::string_view type) {
    static const std::unordered_set<std::string_view> types{"truss", "molton", "cameratripod", "hangingbanner"};
    return types.contains(type) || Geometry::lights().contains(type);
}

// What the check reads of one object, picked out in one pass over its sorted members.
struct Fields {
    // The defaults stand for missing members: an object without sizes is a cube of 1 at the
    // origin. The views point into the object's JSON and are valid only as long as that is.
    std::string_view id, type = "custom", support, group;
    double x = 0, y = 0, z = 0, w = 1, h = 1, d = 1, rot = 0;
    bool fixed = false, hidden = false, wall = false;
};

Fields scan(const JSONObject& raw) {
    Fields f;
    // A value that isn't a number leaves the default in place, so a width stored as the text "2"
    // counts as 1.
    auto number = [](const JSONValue& v, double& into) {
        if (v.isNumber()) into = v.number();
    };
    for (const auto& member : raw) {
        std::string_view key = member.key();
        const JSONValue& v = member.value();
        if (key.size() == 1) {
            switch (key[0]) {
            case 'x': number(v, f.x); break;
            case 'y': number(v, f.y); break;
            case 'z': number(v, f.z); break;
            case 'w': number(v, f.w); break;
            case 'h': number(v, f.h); break;
            case 'd': number(v, f.d); break;
            default: break;
            }
        } else if (key == "id") {
            f.id = v.string();
        } else if (key == "rot") {
            number(v, f.rot);
        } else if (key == "type") {
            f.type = v.string();
        } else if (key == "supportId") {
            f.support = v.string();
        } else if (key == "groupId") {
            f.group = v.string();
        } else if (key == "fixed") {
            f.fixed = v.boolean();
        } else if (key == "hidden") {
            f.hidden = v.boolean();
        } else if (key == "wall") {
            // Only the presence of the key matters; its value isn't read.
            f.wall = true;
        }
    }
    return f;
}

// One object in the pair comparison. item is its index in the room's list, minX and maxX bound the
// turned footprint, and bottom and top give its height range.
struct Candidate {
    std::size_t item;
    std::string_view id, support, group;
    double minX, maxX, bottom, top;
    std::array<Point2, 4> footprint;
};

} // namespace

// Findings on single objects come first, in the order of the room's items, followed by the
// overlaps. The cap is tested in the pair loop only, so the first phase can exceed it.
std::vector<Finding> run(const PlanRoom& room) {
    const auto& items = room.items();
    std::vector<Finding> findings;
    std::vector<Point2> contour = room.points();
    JSONObject data = room.data();
    double roomHeight = data.num("h", 4);
    bool outdoor = data.flag("outdoor", false);
    auto single = [](const PlanObject& o) { return std::vector<std::string>{o.id()}; };

    std::vector<Fields> fields;
    fields.reserve(items.size());
    // Support identifiers in use, each marked once an object with that identifier is seen.
    std::unordered_map<std::string_view, bool> supports;
    for (const PlanObject& o : items) {
        fields.push_back(scan(o.raw()));
        if (!fields.back().support.empty()) supports.emplace(fields.back().support, false);
    }
    // A separate pass, because a support may stand later in the list than the object it carries.
    if (!supports.empty())
        for (const Fields& f : fields)
            if (auto found = supports.find(f.id); found != supports.end()) found->second = true;

    std::vector<Candidate> candidates;
    candidates.reserve(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        const PlanObject& o = items[i];
        const Fields& f = fields[i];
        auto corners = footprintOf(f.x, f.z, f.w, f.d, f.rot);

        // at() can't throw here, since each non-empty support was entered into the map above.
        if (!f.support.empty() && !supports.at(f.support))
            findings.emplace_back(translate("Audit", "Träger fehlt"), displayName(o), single(o), true);
        // The loop ends at the first corner outside the contour, so an object is reported at most
        // once however many corners stick out. Objects with a wall member may extend beyond the
        // contour.
        for (const Point2& corner : corners) {
            if (Geometry::contains(corner, contour)) continue;
            if (!f.wall)
                findings.emplace_back(translate("Audit", "Außerhalb des Raums"), displayName(o), single(o),
                                      true);
            break;
        }
        // A tolerance of 1 cm: in a room 4 m high, an object reaching 4.005 m passes and one
        // reaching 4.02 m is reported. Outdoor rooms have no ceiling to exceed.
        if (roomHeight + 0.01 < f.y + f.h && !outdoor)
            findings.emplace_back(translate("Audit", "Raumhöhe überschritten"), displayName(o), single(o),
                                  true);
        if (f.y > 0.05 && f.support.empty() && !f.fixed && !mountedWithoutSupport(f.type))
            findings.emplace_back(
                translate("Audit", "Montagehöhe prüfen"),
                withArgs(translate("Audit", "%1 steht erhöht ohne Trägerbezug."), {displayName(o)}),
                single(o), true);

        // Placed after the tests above so that fixed and hidden objects are still checked on their
        // own and drop out of the pair comparison only.
        if (f.fixed || f.hidden || excludedFromOverlap(f.type)) continue;
        auto [low, high] = std::minmax({corners[0].x, corners[1].x, corners[2].x, corners[3].x});
        candidates.push_back({i, f.id, f.support, f.group, low, high, f.y, f.y + f.h, corners});
    }

    // The sort key is the extent stored under the candidate's identifier: with unique
    // identifiers that is its own extent.
    std::vector<std::uint32_t> order(candidates.size());
    for (std::uint32_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](std::uint32_t a, std::uint32_t b) { return candidates[a].minX < candidates[b].minX; });

    std::unordered_set<std::string> reported;
    // Sweep in order of minX: once b begins to the right of a's maxX, so do all candidates after
    // it, and the inner loop can stop. If a spans 0 to 2, a b starting at 2.5 ends it.
    for (std::size_t i = 0; i < order.size(); ++i) {
        const Candidate& a = candidates[order[i]];
        for (std::size_t j = i + 1; j < order.size(); ++j) {
            const Candidate& b = candidates[order[j]];
            if (b.minX > a.maxX) break;
            // An object may touch or enter the support that carries it, whichever of the two comes
            // first in the sweep.
            if ((!a.support.empty() && a.support == b.id) || (!b.support.empty() && b.support == a.id)) continue;
            if (!a.group.empty() && a.group == b.group) continue;
            // The height shared by both objects, negative when there is a gap. A lamp standing at
            // 0.75 on a table 0.75 high shares 0 and passes; at 0.74 it shares 0.01, and the
            // footprints decide.
            double overlapHeight = std::min(a.top, b.top) - std::max(a.bottom, b.bottom);
            if (overlapHeight > 0.005 && Geometry::overlaps(a.footprint, b.footprint, 0)) {
                // The smaller identifier goes first, so a pair gives the same key in either order.
                // Where identifiers occur twice, repeated pairs collapse into one finding.
                std::string key = a.id < b.id ? std::string(a.id) + std::string(b.id)
                                              : std::string(b.id) + std::string(a.id);
                if (reported.insert(key).second)
                    findings.emplace_back("Überschneidung",
                                          displayName(items[a.item]) + " / " + displayName(items[b.item]),
                                          std::vector{std::string(a.id), std::string(b.id)}, true);
            }
            // The cap counts all findings, including those from the first phase, and leaves both
            // loops at once.
            if (findings.size() >= findingCap) return findings;
        }
    }
    return findings;
}

namespace {

// Writes the shortest text that reads back as the same double, so different sizes never share a
// key. It needs at most 24 characters, so the buffer suffices.
void appendNumber(std::string& key, double value) {
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    key.append(buffer, result.ptr);
}

} // namespace

// Groups objects by name, type, width, depth, height and colour. Two equal chairs give one row
// with count 2, while a chair in another colour gets its own row, although the row itself shows
// only name and type. Fixed objects and the skipped types aren't counted.
std::vector<MaterialRow> materialRows(const std::vector<PlanRoom>& rooms) {
    static const std::unordered_set<std::string_view> skipped{"person", "cablepath", "escapepath", "restrictedzone"};
    std::map<std::string, MaterialRow> rows;
    for (const PlanRoom& room : rooms) {
        for (const PlanObject& o : room.items()) {
            if (o.fixed()) continue;
            std::string type = o.type();
            if (skipped.contains(type)) continue;
            std::string name = o.raw().text("name", type);
            std::string key = name + "|" + type + "|";
            appendNumber(key, o.w());
            key += "|";
            appendNumber(key, o.d());
            key += "|";
            appendNumber(key, o.h());
            key += "|" + o.color();
            // try_emplace inserts a row with count 0 only for a new key, so the increment below is
            // right for new and known keys alike.
            auto [row, added] = rows.try_emplace(key, MaterialRow{name, type, 0});
            ++row->second.count;
        }
    }
    std::vector<MaterialRow> result;
    result.reserve(rows.size());
    for (auto& [key, row] : rows) result.push_back(std::move(row));
    // The map yields the rows in key order, and the stable sort keeps that order among equal
    // names, so the list comes out the same on every run.
    std::stable_sort(result.begin(), result.end(), [](const MaterialRow& a, const MaterialRow& b) {
        return localizedCompare(a.name, b.name) < 0;
    });
    return result;
}

// Doubles each quote inside the text, so a"b becomes "a""b". The apostrophe depends on the first
// character alone: "-5 cm" is written as "'-5 cm", while "5-6" stays as it is.
std::string quoteCSV(std::string_view text) {
    std::string out = "\"";
    if (!text.empty() && std::string_view("=+@-").find(text.front()) != std::string_view::npos) out += '\'';
    for (char c : text) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
    return out;
}

// Fields are separated by semicolons, and the byte order mark lets spreadsheets recognise UTF-8.
// The line break is written before each row, so the file ends without one and an empty list gives
// just the header.
std::string materialCSV(const std::vector<MaterialRow>& rows) {
    std::string out = "\xEF\xBB\xBF";
    // The headings in the interface's language; the rows keep the stored names and types.
    out += quoteCSV(translate("MaterialList", "Bezeichnung")) + ";" +
           quoteCSV(translate("MaterialList", "Typ")) + ";" + quoteCSV(translate("MaterialList", "Menge"));
    for (const MaterialRow& row : rows)
        out += "\r\n" + quoteCSV(row.name) + ";" + quoteCSV(row.type) + ";" + quoteCSV(std::to_string(row.count));
    return out;
}

} // namespace Audit
} // namespace kovela::core
