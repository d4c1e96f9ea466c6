// Placing catalogue entries, dragging, nudging, snapping and rotating objects of the active room.
#include "editor/editor_store.h"
#include "editor/language.h"

#include "core/supports.h"

#include <QCoreApplication>
#include <cmath>
#include <optional>
#include <set>
#include <string_view>
#include <utility>

namespace kovela::editor {

namespace {
// The context of this file's texts in the translation.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(Placement)
};
} // namespace

namespace {

constexpr std::string_view kMovedLabel = "Objekte verschoben";

std::string_view idOf(const core::PlanObject& o) {
    return o.raw().textView("id", "");
}
std::string_view typeOf(const core::PlanObject& o) {
    return o.raw().textView("type", "custom");
}
std::string_view supportOf(const core::PlanObject& o) {
    return o.raw().textView("supportId", "");
}

bool isWallMounted(std::string_view type) {
    return type == "door" || type == "window" || type == "socket" || type == "rollgate" ||
           type == "panoramicwindow";
}

bool isSubStackable(std::string_view type) {
    return type == "speaker" || type == "fullrange" || type == "subwoofer";
}

// Decimal rounding, so 0.25 lands on 0.3 and the file shows 1.2 rather than 1.2000000000000002.
double toGrid(double v) {
    return std::round(v * 10) / 10 + 0.0;
}

long firstIndex(const std::vector<core::PlanObject>& items, std::string_view id) {
    for (std::size_t i = 0; i < items.size(); ++i)
        if (idOf(items[i]) == id) return static_cast<long>(i);
    return -1;
}

// The base of an object as x(), z(), w() and d() read it, in one walk over its sorted members
// instead of four searches: snapping looks at every object of the room.
struct Base {
    double x = 0, z = 0, w = 1, d = 1;
};
Base baseOf(const core::PlanObject& o) {
    Base b;
    for (const core::JSONObject::Entry& m : o.raw()) {
        std::string_view key = m.key();
        if (key.size() != 1 || !m.value().isNumber()) continue;
        switch (key[0]) {
        case 'd':
            b.d = m.value().number();
            break;
        case 'w':
            b.w = m.value().number();
            break;
        case 'x':
            b.x = m.value().number();
            break;
        case 'z':
            b.z = m.value().number();
            return b; // the last of them in key order
        default:
            break;
        }
    }
    return b;
}

bool isCandidate(const core::PlanObject& c, std::string_view ownID, const IdSet& excluding) {
    std::string_view id = idOf(c);
    return id != ownID && !excluding.contains(id) && !c.hidden();
}

// Where syncSupports over the room with the object appended would leave the appended object.
// The usual cases are decided without copying the room; the rest run the sync literally.
void settle(core::PlanObject& object, const std::vector<core::PlanObject>& items,
            std::string_view supportID) {
    long own = firstIndex(items, idOf(object));
    if (own < 0) {
        long s = firstIndex(items, supportID);
        if (s >= 0 && supportOf(items[s]).empty()) {
            // A free-standing support is placed in the first pass and never moved.
            std::vector<core::PlanObject> pair{items[s], object};
            core::Geometry::syncSupports(pair);
            object = std::move(pair[1]);
            return;
        }
    } else {
        // The room's own copy resolves the identifier in the first pass, before the appended one.
        std::string_view ownSupport = supportOf(items[own]);
        if (ownSupport.empty()) return;
        long s = firstIndex(items, ownSupport);
        if (s >= 0 && supportOf(items[s]).empty()) return;
    }
    std::vector<core::PlanObject> all = items;
    all.push_back(object);
    core::Geometry::syncSupports(all);
    object = std::move(all.back());
}

// Whether two lists hold the same identifiers and supports at the same places, so that one
// support plan holds for both. Objects that still share their storage are not read.
bool sameStanding(const std::vector<core::PlanObject>& a, const std::vector<core::PlanObject>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (!a[i].raw().sharesStorageWith(b[i].raw()) &&
            (idOf(a[i]) != idOf(b[i]) || supportOf(a[i]) != supportOf(b[i])))
            return false;
    return true;
}

// editableSelection as it was when the drag began, so that the moving set stays the same for
// the whole drag: on the current preview a glass dropped on a locked table would count as locked
// and jump back at the next mouse move. Supports are found by a scan of `ids`; an index of the
// whole room pays only when many selected objects stand on others.
IdSet editableAtStart(const std::vector<core::PlanObject>& items, const std::vector<std::string_view>& ids,
                      const core::PlanRoom& room, const IdSet& selection) {
    IdSet result;
    if (selection.empty()) return result;
    std::vector<std::size_t> selected;
    std::size_t stacked = 0;
    for (std::size_t i = 0; i < items.size(); ++i)
        if (selection.contains(ids[i])) {
            selected.push_back(i);
            if (!supportOf(items[i]).empty()) ++stacked;
        }
    std::optional<core::ItemIndex> index;
    if (stacked > 8) index.emplace(items);
    auto find = [&](std::string_view id) -> long {
        if (index) return index->find(id);
        for (std::size_t j = 0; j < ids.size(); ++j)
            if (ids[j] == id) return static_cast<long>(j);
        return -1;
    };
    // Without an index isProtected judges the object's own lock and layer; the walk down its
    // supports follows the same rule, a cycle ending it as not protected.
    static const std::vector<core::PlanObject> none;
    const core::ItemIndex ownOnly(none);
    for (std::size_t i : selected) {
        std::set<std::string_view> visited;
        bool locked = false;
        for (long current = static_cast<long>(i); current >= 0 && visited.insert(ids[current]).second;) {
            if (core::Geometry::isProtected(items[current], items, ownOnly, room)) {
                locked = true;
                break;
            }
            std::string_view support = supportOf(items[current]);
            current = support.empty() ? -1 : find(support);
        }
        if (!locked) result.emplace(ids[i]);
    }
    return result;
}

} // namespace

void EditorStore::startPlacement(const core::CatalogEntry& entry) {
    setPending(entry);
    setSelection({});
    setFocusedObjectID(std::nullopt);
    if (m_view.viewMode == core::ViewMode::Building) setViewMode(core::ViewMode::Perspective);
    setStatus(Text::tr("%1: im Plan klicken · Esc bricht ab")
                  .arg(QString::fromStdString(shownName(entry.name)))
                  .toStdString());
}

void EditorStore::place(core::Point2 point) {
    if (!m_view.pending) return;
    core::CatalogEntry entry = *m_view.pending;
    core::PlanObject object = entry.instance();
    object.setX(point.x);
    object.setZ(point.z);
    applySnap(object, {});
    std::string id = object.id();
    perform(entry.name + " platziert", [&object](core::Project& project) {
        if (project.rooms().empty()) return;
        project.mutableRooms()[project.activeIndex()].mutableItems().push_back(object);
    });
    // Even a rejected placement ends the placement mode.
    setSelection({id});
    setFocusedObjectID(id);
    setPending(std::nullopt);
}

void EditorStore::beginDrag() {
    m_undo.beginDrag(project());
}

void EditorStore::previewMove(double dx, double dz, bool bypass) {
    const std::optional<core::Project>& dragStart = m_undo.dragInitial();
    if (!dragStart || dragStart->rooms().empty()) return;
    const core::Project& start = *dragStart;
    const core::PlanRoom& startRoom = start.activeRoom();
    const std::vector<core::PlanObject>& initial = startRoom.items();
    std::vector<core::PlanObject> items = initial;

    // Views into the drag start, which stays untouched while `items` is changed.
    std::vector<std::string_view> ids(initial.size());
    std::vector<std::size_t> stacked; // objects standing on another
    for (std::size_t i = 0; i < initial.size(); ++i) {
        ids[i] = idOf(initial[i]);
        if (!supportOf(initial[i]).empty()) stacked.push_back(i);
    }
    IdSet editable = editableAtStart(initial, ids, startRoom, m_view.selection);
    IdSet closure = editable;
    // selectionClosure without groups: only stacked objects can join.
    for (bool added = true; added;) {
        added = false;
        for (std::size_t i : stacked)
            if (!closure.contains(ids[i]) && closure.contains(supportOf(initial[i]))) {
                closure.emplace(ids[i]);
                added = true;
            }
    }

    std::vector<std::size_t> moved;
    long snapped = -1;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (!closure.contains(ids[i])) continue;
        if (snapped < 0 && editable.size() == 1 && ids[i] == *editable.begin())
            snapped = static_cast<long>(i);
        moved.push_back(i);
        core::PlanObject& o = items[i];
        o.setX(o.x() + dx);
        o.setZ(o.z() + dz);
        std::string_view support = supportOf(initial[i]);
        if (support.empty() || !closure.contains(support)) {
            o.raw().erase("supportId");
            o.raw().erase("supportOffset");
        }
    }

    // Bypassing equals snapping switched off, and applySnap then does nothing at all.
    if (snapped >= 0 && !bypass && m_view.snap) {
        core::PlanObject object = items[snapped];
        double x = object.x(), z = object.z();
        applySnap(object, closure);
        double ex = object.x() - x, ez = object.z() - z;
        items[snapped] = std::move(object);
        if (ex != 0 || ez != 0)
            for (std::size_t i : moved) {
                if (static_cast<long>(i) == snapped) continue;
                items[i].setX(items[i].x() + ex);
                items[i].setZ(items[i].z() + ez);
            }
    }

    // While what stands on what is as in the preview shown, its support plan holds and the room
    // need not be worked out again on every mouse move.
    bool keepPlan = !project().rooms().empty() && sameStanding(items, project().activeRoom().items());
    core::PlanRoom shown = keepPlan ? project().activeRoom() : core::PlanRoom();
    if (keepPlan)
        activeRoomIndex().plan->apply(items);
    else
        core::Geometry::syncSupports(items);

    core::Project next = start;
    core::PlanRoom room = startRoom;
    room.setItems(std::move(items));
    next.setActiveRoom(std::move(room));
    setProject(std::move(next));
    if (keepPlan) keepRoomIndex(shown);
    setRenderRevision(renderRevision() + 1);
}

void EditorStore::finishDrag(bool cancel) {
    std::optional<core::Project> dragStart = m_undo.endDrag();
    if (!dragStart) return;
    core::Project start = std::move(*dragStart);
    if (cancel) {
        setProject(std::move(start));
        setRenderRevision(renderRevision() + 1);
        return;
    }
    if (project() == start) return;
    // A drag is recorded whole and unvalidated, and is not held to the depth limit.
    m_undo.recordUnlimited(std::move(start), std::string(kMovedLabel));
    historyAndFutureChanged();
    changed(std::string(kMovedLabel));
}

void EditorStore::applySnap(core::PlanObject& object, const IdSet& excluding) const {
    if (!m_view.snap) return;
    // A line of the venue's plan within 0.15 m beats the grid.
    std::optional<core::UnderlaySnap> onUnderlay;
    if (!project().rooms().empty() && !project().activeRoom().underlays().empty())
        onUnderlay = core::UnderlayQueries::snap(m_underlays.placed(project(), project().activeRoom()),
                                                 {object.x(), object.z()});
    object.setX(onUnderlay ? onUnderlay->point.x : toGrid(object.x()));
    object.setZ(onUnderlay ? onUnderlay->point.z : toGrid(object.z()));
    if (project().rooms().empty()) return;
    const core::PlanRoom& room = project().activeRoom();
    const std::vector<core::PlanObject>& items = room.items();
    // Copies: the object's own map may change below.
    const std::string ownID(idOf(object));
    const std::string type(typeOf(object));
    const double x = object.x(), y = object.y(), z = object.z(), w = object.w(), d = object.d();
    const bool person = type == "person", truss = type == "truss", wallMounted = isWallMounted(type);

    // One pass finds the highest support, the first near plate and the first aligning neighbour;
    // the rules then take them in their order. Cheap tests on the position come first.
    const core::PlanObject* support = nullptr;
    double supportTop = 0;
    const core::PlanObject* plate = nullptr;
    std::optional<std::pair<bool, double>> aligned; // along x?, the new coordinate
    for (const core::PlanObject& c : items) {
        auto [cx, cz, cw, cd] = baseOf(c);
        double reach = (std::abs(cw) + std::abs(cd)) / 2 + 1e-4; // at least half the diagonal
        if (!(std::abs(x - cx) > reach || std::abs(z - cz) > reach) &&
            (c.isSurface() || (person && c.isSeat())) && core::Geometry::contains({x, z}, c.footprint()) &&
            ((w <= 1.5 * cw && d <= 1.5 * cd) || person ||
             (isSubStackable(type) && typeOf(c) == "subwoofer")) &&
            isCandidate(c, ownID, excluding)) {
            double top = c.y() + c.h();
            if (!support || top > supportTop) {
                support = &c;
                supportTop = top;
            }
        }
        if (truss && !plate && core::Point2{x, z}.distance({cx, cz}) < 0.5 && typeOf(c) == "plate" &&
            isCandidate(c, ownID, excluding))
            plate = &c;
        if (!wallMounted && !aligned) {
            std::optional<std::pair<bool, double>> hit;
            if (std::abs(z - cz) < (d + cd) / 2) {
                double a = cx - (cw + w) / 2, b = cx + (cw + w) / 2;
                if (std::abs(x - a) < 0.18)
                    hit = {true, a};
                else if (std::abs(x - b) < 0.18)
                    hit = {true, b};
            }
            if (!hit && std::abs(x - cx) < (w + cw) / 2) {
                double a = cz - (cd + d) / 2, b = cz + (cd + d) / 2;
                if (std::abs(z - a) < 0.18)
                    hit = {false, a};
                else if (std::abs(z - b) < 0.18)
                    hit = {false, b};
            }
            if (hit && std::abs(c.y() - y) < 0.15 && std::fmod(c.rotation(), 90) == 0 &&
                supportOf(c).empty() && isCandidate(c, ownID, excluding))
                aligned = hit;
        }
    }

    if (support) {
        if (typeOf(*support) == "subwoofer" && isSubStackable(type)) {
            object.setX(support->x());
            object.setZ(support->z());
            object.setRotation(support->rotation());
        }
        core::Geometry::attach(object, *support);
        settle(object, items, idOf(*support));
        return;
    }

    if (plate) {
        object.raw().set("upright", true);
        object.setH(object.raw().num("length", w));
        object.setW(0.29);
        object.setD(0.29);
        object.setX(plate->x());
        object.setZ(plate->z());
        core::Geometry::attach(object, *plate);
        object.setY(plate->y() + plate->h());
        return;
    }

    if (wallMounted) {
        double hw = room.w() / 2, hd = room.d() / 2;
        const double distances[] = {std::abs(x + hw), std::abs(x - hw), std::abs(z + hd), std::abs(z - hd)};
        int wall = 0;
        for (int i = 1; i < 4; ++i)
            if (distances[i] < distances[wall]) wall = i;
        static constexpr const char* names[] = {"left", "right", "back", "front"};
        object.raw().set("wall", names[wall]);
        object.setFixed(true);
        if (wall < 2) {
            object.setX(wall == 0 ? -hw : hw);
            object.setRotation(90);
        } else {
            object.setZ(wall == 2 ? -hd : hd);
            object.setRotation(0);
        }
        return;
    }

    if (aligned) {
        if (aligned->first)
            object.setX(aligned->second);
        else
            object.setZ(aligned->second);
    }
}

void EditorStore::rotate(double angle) {
    IdSet ids = editableSelection();
    if (ids.empty()) return;
    perform(Text::tr("Auswahl gedreht").toStdString(), [&ids, angle](core::Project& project) {
        std::vector<core::PlanObject>& items = project.mutableRooms()[project.activeIndex()].mutableItems();
        // Objects standing on another turned object follow it through syncSupports.
        std::vector<std::size_t> roots;
        core::Point2 centre;
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (!ids.contains(idOf(items[i])) || ids.contains(supportOf(items[i]))) continue;
            roots.push_back(i);
            centre = centre + items[i].center();
        }
        if (!roots.empty()) centre = {centre.x / roots.size(), centre.z / roots.size()};
        for (std::size_t i : roots) {
            core::PlanObject& o = items[i];
            core::Point2 turned = (o.center() - centre).rotated(angle);
            o.setX(centre.x + turned.x);
            o.setZ(centre.z + turned.z);
            o.setRotation(o.rotation() + angle);
        }
        core::Geometry::syncSupports(items);
    });
}

void EditorStore::nudge(double dx, double dz) {
    beginDrag();
    previewMove(dx, dz, true);
    finishDrag(false);
}

void EditorStore::cancelInteraction() {
    m_underlays.pick() = {};
    setPending(std::nullopt);
    if (dragInitial()) finishDrag(true);
    setStatus(Text::tr("Bereit").toStdString());
}

} // namespace kovela::editor
