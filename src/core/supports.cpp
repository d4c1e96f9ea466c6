/*
 * Keeps objects that stand on others in place, and follows the same links when a selection grows,
 * a lock is checked or objects are copied. An object names its support by identifier and stores an
 * offset in the support's own frame. attach writes that link; syncSupports turns it back into
 * positions by building a SupportPlan and applying it, supports before what they carry.
 * Identifiers may repeat in a list, and a reference then means the first object that has it.
 */
#include "core/supports.h"

#include "core/uuid.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace kovela::core {

ItemIndex::ItemIndex(const std::vector<PlanObject>& items) {
    // The map keys are views into the texts of m_ids. Reserving the full size keeps its elements
    // from moving while the map is filled.
    m_ids.reserve(items.size());
    m_first.reserve(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        const JSONValue& id = items[i].raw()["id"];
        m_ids.push_back(id.isString() ? id : JSONValue(""));
        // emplace leaves an existing key alone, so the first position wins. Objects without a text
        // identifier are listed under the empty one.
        m_first.emplace(m_ids.back().string(), static_cast<long>(i));
    }
}

long ItemIndex::find(std::string_view id) const {
    auto found = m_first.find(id);
    return found == m_first.end() ? -1 : found->second;
}

namespace {

// Writes a number only when it differs, so that objects already in place keep sharing their
// storage with earlier versions of the document.
void setNumber(PlanObject& item, std::string_view key, double value) {
    const JSONValue* current = item.raw().find(key);
    if (current && current->isNumber()) {
        double old = current->number();
        // Compares bits, not values: an unchanged NaN is not written again, while 0 replacing -0
        // is.
        if (std::memcmp(&old, &value, sizeof value) == 0) return;
    }
    item.raw().set(key, value);
}

// Reads the support's present pose, so the support must be placed first. The offset is turned by
// the support's rotation and added to its position: an offset of x 1, z 0 on a support at (2, 3)
// turned by 90 degrees gives x = 2 and z = 3 - 1 = 2. Missing offset members count as 0, and the
// summed rotation is not wrapped at 360.
void place(PlanObject& item, const PlanObject& support) {
    JSONObject offset = item.raw()["supportOffset"].object();
    double ox = offset.num("x", 0), oz = offset.num("z", 0), orot = offset.num("rot", 0), oy = offset.num("y", 0);
    double sx = support.x(), sz = support.z(), srot = support.rotation(), sy = support.y(), sh = support.h();
    double t = srot * M_PI / 180;
    setNumber(item, "x", ox * std::cos(t) + oz * std::sin(t) + sx);
    setNumber(item, "z", oz * std::cos(t) - ox * std::sin(t) + sz);
    setNumber(item, "rot", srot + orot);
    std::string_view supportType = support.raw().textView("type", "custom");
    std::string_view type = item.raw().textView("type", "custom");
    // A person on a seat keeps the support's base height and ignores the offset's y; the seat
    // height carries the difference. A sofa 0.9 high gives 0.45, another seat of that height
    // 0.495.
    if (Geometry::seats().contains(supportType) && type == "person") {
        setNumber(item, "y", sy);
        if (item.raw()["personPose"].string() != "seated" || !item.raw()["personPose"].isString())
            item.raw().set("personPose", "seated");
        setNumber(item, "seatHeight", sh * (supportType.starts_with("sofa") ? 0.5 : 0.55));
    } else if (supportType == "subwoofer" && (type == "speaker" || type == "fullrange")) {
        // The pole goes on top of the subwoofer: base 0, height 0.6 and the default pole of 1 put
        // the speaker at 1.6.
        setNumber(item, "y", sy + sh + item.raw().num("poleHeight", 1));
    } else {
        setNumber(item, "y", sy + sh + oy);
    }
}

} // namespace

// The views and the slot map point into `items` and are used only in here. The members hold
// nothing but numbers, so the plan can outlive the list it was built from.
SupportPlan::SupportPlan(const std::vector<PlanObject>& items) : m_limit(std::min<std::size_t>(items.size(), 99)) {
    // Only the identifiers of standing objects and of their supports take part; each gets a
    // slot. Most rooms have few standing objects, so the passes touch little.
    const std::size_t n = items.size();
    std::vector<std::string_view> supportIDs(n);
    bool anyStanding = false;
    for (std::size_t i = 0; i < n; ++i) {
        supportIDs[i] = items[i].raw().textView("supportId", "");
        anyStanding = anyStanding || !supportIDs[i].empty();
    }
    if (!anyStanding) return;
    std::vector<std::string_view> ids(n);
    std::unordered_map<std::string_view, std::size_t> slots;
    for (std::size_t i = 0; i < n; ++i) {
        // Filled for free objects as well, since the next loop looks up each object's slot by it.
        ids[i] = items[i].raw().textView("id", "");
        if (supportIDs[i].empty()) continue;
        // Slots stay dense from 0, because a known identifier adds no entry. For a lamp on a
        // table, listed in that order, the lamp gets slot 0 and the table slot 1.
        slots.emplace(ids[i], slots.size());
        slots.emplace(supportIDs[i], slots.size());
    }
    constexpr long none = -1;
    std::vector<long> slotOf(n, none);
    std::vector<long> firstWithSlot(slots.size(), none);
    for (std::size_t i = 0; i < n; ++i) {
        auto found = slots.find(ids[i]);
        if (found == slots.end()) continue;
        slotOf[i] = static_cast<long>(found->second);
        if (firstWithSlot[found->second] == none) firstWithSlot[found->second] = static_cast<long>(i);
    }
    for (std::size_t i = 0; i < n; ++i) {
        if (slotOf[i] == none) continue; // free, and no standing object cares about it
        m_relevant.push_back(static_cast<std::uint32_t>(i));
        m_slot.push_back(static_cast<std::uint32_t>(slotOf[i]));
        if (supportIDs[i].empty()) {
            m_support.push_back(-2);
            m_supportSlot.push_back(none);
            continue;
        }
        // Stays -1 when no object in the list has the support's identifier.
        long s = firstWithSlot[slots.at(supportIDs[i])];
        m_support.push_back(s);
        // Only a support that itself stands on something has to be waited for; a free one is
        // already in place.
        m_supportSlot.push_back(s >= 0 && !supportIDs[s].empty() ? slotOf[s] : none);
    }
    m_slots = slots.size();
}

// Goes over the list until a pass places nothing. With C on B, B on A and A free, listed in that
// order, the first pass places B, the second C, and the third ends the loop. Objects in a support
// cycle, or in a stack whose lowest support is missing, never become ready and keep their pose.
// m_limit allows at most 100 passes.
void SupportPlan::apply(std::vector<PlanObject>& items) const {
    std::vector<bool> resolved(m_slots, false); // by identifier, as the rule says
    for (std::size_t pass = 0;; ++pass) {
        bool progress = false;
        for (std::size_t k = 0; k < m_relevant.size(); ++k) {
            std::uint32_t slot = m_slot[k];
            // Once one object has resolved an identifier, later objects with the same one are
            // skipped.
            if (resolved[slot]) continue;
            long s = m_support[k];
            if (s == -2) {
                resolved[slot] = true; // a free object anchors its stack
                continue;
            }
            if (s < 0) continue;
            if (m_supportSlot[k] >= 0 && !resolved[m_supportSlot[k]]) continue;
            place(items[m_relevant[k]], items[static_cast<std::size_t>(s)]);
            resolved[slot] = true;
            progress = true;
        }
        if (!progress || pass == m_limit) break;
    }
}

namespace Geometry {

namespace {

// These views point into the object's own data, so copy turns them into strings before it changes
// the object.
std::string_view idOf(const PlanObject& o) { return o.raw().textView("id", ""); }
std::string_view supportOf(const PlanObject& o) { return o.raw().textView("supportId", ""); }
std::string_view groupOf(const PlanObject& o) { return o.raw().textView("groupId", ""); }

} // namespace

std::set<std::string> selectionClosure(const std::set<std::string>& ids, const std::vector<PlanObject>& items,
                                       bool groups) {
    // The transparent comparison lets the set be searched with string views without building a
    // string each time.
    std::set<std::string, std::less<>> result(ids.begin(), ids.end());
    while (true) {
        // Rebuilt each round, because objects added in the last one may bring in new groups. If a
        // table is selected and the lamp on it belongs to a group, the lamp joins first and the
        // rest of its group one round later. Each further round needs a new identifier, so the
        // loop ends.
        std::set<std::string_view> groupSet;
        if (groups)
            for (const PlanObject& item : items)
                if (!groupOf(item).empty() && result.contains(idOf(item))) groupSet.insert(groupOf(item));
        bool added = false;
        for (const PlanObject& item : items) {
            std::string_view id = idOf(item);
            if (result.contains(id)) continue;
            std::string_view support = supportOf(item);
            std::string_view group = groupOf(item);
            if ((!support.empty() && result.contains(support)) ||
                (groups && !group.empty() && groupSet.contains(group))) {
                result.emplace(id);
                added = true;
            }
        }
        if (!added) break;
    }
    return {result.begin(), result.end()};
}

bool isProtected(const PlanObject& object, const std::vector<PlanObject>& items, const PlanRoom& room) {
    // Indexes the whole list for this one answer; to test many objects of one list, build an
    // ItemIndex once and use the other overload.
    return isProtected(object, items, ItemIndex(items), room);
}

// Walks down from the object through its supports and stops at the first lock. The walk ends
// unprotected at a free object, at a support that is not in the list, or on meeting an identifier
// again, when everything passed so far has been found unlocked.
bool isProtected(const PlanObject& object, const std::vector<PlanObject>& items, const ItemIndex& index,
                 const PlanRoom& room) {
    JSONObject layers = room.data()["layers"].object();
    std::set<std::string_view> visited;
    const PlanObject* current = &object;
    while (true) {
        if (!visited.insert(idOf(*current)).second) return false; // a support cycle
        if (current->raw()["locked"].boolean()) return true;
        const JSONValue& layer = layers[current->raw().textView("layer", "other")];
        if (layer.object().flag("locked", false)) return true;
        std::string_view support = supportOf(*current);
        if (support.empty()) return false;
        long next = index.find(support);
        if (next < 0) return false;
        current = &items[static_cast<std::size_t>(next)];
    }
}

namespace {

} // namespace

void syncSupports(std::vector<PlanObject>& items) {
    SupportPlan plan(items);
    if (!plan.empty()) plan.apply(items);
}

// Writes only the link and moves nothing. The negative angle undoes the turn that place applies,
// so x, z and rotation come out as they are now; the zero y puts the object on the support's top
// at the next syncSupports.
void attach(PlanObject& object, const PlanObject& support) {
    double dx = object.x() - support.x(), dz = object.z() - support.z();
    double t = -support.rotation() * M_PI / 180;
    object.raw().set("supportId", support.raw().textView("id", ""));
    object.raw().set("supportOffset", JSONObject{{"x", dx * std::cos(t) + dz * std::sin(t)},
                                                 {"z", dz * std::cos(t) - dx * std::sin(t)},
                                                 {"rot", object.rotation() - support.rotation()},
                                                 {"y", 0}});
}

// The first loop settles all new identifiers, so the second can also redirect references to
// objects later in the list. Two objects that share A become X and Y, and references to A lead to
// X. The result keeps the input order.
std::vector<PlanObject> copy(const std::vector<PlanObject>& objects, bool newIDs) {
    std::unordered_map<std::string, std::string> idMap;    // old identifier → its first copy's
    std::unordered_map<std::string, std::string> groupMap; // old group → new group
    std::vector<std::string> ownIDs;
    ownIDs.reserve(objects.size());
    for (const PlanObject& o : objects) {
        std::string id(idOf(o));
        std::string fresh = newIDs ? newUUID() : id;
        idMap.emplace(id, fresh);
        ownIDs.push_back(std::move(fresh));
        std::string group(groupOf(o));
        if (!group.empty() && !groupMap.contains(group)) groupMap.emplace(group, newUUID());
    }
    std::vector<PlanObject> copies;
    copies.reserve(objects.size());
    for (std::size_t i = 0; i < objects.size(); ++i) {
        PlanObject c = objects[i];
        c.raw().set("id", ownIDs[i]);
        std::string support(supportOf(c));
        if (!support.empty()) {
            auto found = idMap.find(support);
            if (found != idMap.end())
                c.raw().set("supportId", found->second);
            else
                c.raw().erase("supportId");
        }
        std::string group(groupOf(c));
        if (!group.empty()) c.raw().set("groupId", groupMap.at(group));
        for (const char* key : {"connectionId", "lightAim", "circuitId"}) {
            const JSONValue& v = c.raw()[key];
            if (!v.isString()) continue;
            auto found = idMap.find(std::string(v.string()));
            if (found != idMap.end()) c.raw().set(key, found->second);
        }
        copies.push_back(std::move(c));
    }
    return copies;
}

} // namespace Geometry
} // namespace kovela::core
