#pragma once

#include "core/plan_object.h"
#include "core/plan_room.h"

#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kovela::core {

// Finds the first object of a list with a given identifier, as every rule of the plan does.
class ItemIndex {
public:
    explicit ItemIndex(const std::vector<PlanObject>& items);
    // Position of the first object with this identifier, or -1.
    long find(std::string_view id) const;

private:
    std::vector<JSONValue> m_ids; // keeps the texts the keys below point into alive
    std::unordered_map<std::string_view, long> m_first;
};

// How the objects of a list stand on each other, worked out once: which objects take part,
// what each stands on. It holds for every list with the same identifiers and supports at the
// same places, so a list edited in other members can be placed again without working it out.
class SupportPlan {
public:
    explicit SupportPlan(const std::vector<PlanObject>& items);
    // Does what syncSupports does, for a list this plan holds for.
    void apply(std::vector<PlanObject>& items) const;
    bool empty() const { return m_relevant.empty(); }

private:
    std::vector<std::uint32_t> m_relevant; // positions that take part, in list order
    std::vector<std::uint32_t> m_slot;     // per relevant position: its identifier's slot
    std::vector<long> m_support;           // per relevant position: its support's position; -1 none, -2 free
    std::vector<long> m_supportSlot;       // per relevant position: the slot its support must have resolved, or -1
    std::size_t m_slots = 0;
    std::size_t m_limit = 0;
};

namespace Geometry {

// The identifiers extended by the objects standing on them and, if asked, by their groups.
std::set<std::string> selectionClosure(const std::set<std::string>& ids, const std::vector<PlanObject>& items,
                                       bool groups);

// Whether the object, or anything it stands on, is locked or on a locked layer of the room.
bool isProtected(const PlanObject& object, const std::vector<PlanObject>& items, const PlanRoom& room);
bool isProtected(const PlanObject& object, const std::vector<PlanObject>& items, const ItemIndex& index,
                 const PlanRoom& room);

// Puts every object that stands on another where its support and offset say.
void syncSupports(std::vector<PlanObject>& items);

// Makes `object` stand on `support`, keeping its present pose.
void attach(PlanObject& object, const PlanObject& support);

// Copies of the objects with fresh identifiers (or the same, when `newIDs` is false) and fresh
// groups; references among the copied objects follow their copies. An identifier given twice
// gives each of its objects an identifier of its own; references to it follow the first.
std::vector<PlanObject> copy(const std::vector<PlanObject>& objects, bool newIDs);

} // namespace Geometry
} // namespace kovela::core
