/*
 * Edits the venue underlays of a room and can turn an outline taken from one into the room's
 * contour. The edits of an existing underlay go through change(), which copies the room's list,
 * lets a callback alter or check one entry, and writes the list back at the end. A callback that
 * throws therefore discards its half-done work with the copy. Adding and setting the contour look
 * up the room themselves and write only after their own checks have passed.
 */
#include "core/underlay/underlay_edits.h"
#include "core/translation.h"

#include "core/plan_error.h"

#include <algorithm>
#include <cmath>

namespace kovela::core::UnderlayEdits {

namespace {

// The reference points into the project's own rooms, so writing through it changes the project
// directly. The first room with a matching id wins.
PlanRoom& roomOf(Project& project, const std::string& roomID) {
    for (PlanRoom& room : project.mutableRooms())
        if (room.id() == roomID) return room;
    throw PlanError(translate("UnderlayEdits", "Der Raum des Hallenplans wurde nicht gefunden."));
}

// `f` gets both the copied list and the iterator into it, so that it can alter the entry or erase
// it.
template <class F>
void change(Project& project, const std::string& roomID, const std::string& underlayID, F&& f) {
    PlanRoom& room = roomOf(project, roomID);
    std::vector<Underlay> list = room.underlays();
    auto it = std::find_if(list.begin(), list.end(), [&](const Underlay& u) { return u.id() == underlayID; });
    if (it == list.end()) throw PlanError(translate("UnderlayEdits", "Der Hallenplan wurde nicht gefunden."));
    // `it` may be invalid once `f` returns, because remove() erases through it; use only `list`
    // from here on.
    f(list, it);
    room.setUnderlays(list);
}

// The type is tested before number() is read. NaN and infinity are refused here, so callers only
// need to check the range.
double finite(const JSONValue& v, const std::string& key) {
    if (!v.isNumber() || !std::isfinite(v.number()))
        throw PlanError(withArgs(translate("UnderlayEdits", "„%1“ muss eine Zahl sein."), {key}));
    return v.number();
}

} // namespace

void add(Project& project, const std::string& roomID, const Underlay& underlay, const Attachment& file) {
    PlanRoom& room = roomOf(project, roomID);
    std::vector<Underlay> list = room.underlays();
    list.push_back(underlay);
    room.setUnderlays(list);
    project.addAttachment(file);
}

void set(Project& project, const std::string& roomID, const std::string& underlayID, const std::string& key,
         const JSONValue& value) {
    change(project, roomID, underlayID, [&](std::vector<Underlay>&, std::vector<Underlay>::iterator u) {
        if (key == "name") {
            if (!value.isString() || value.string().empty())
                throw PlanError(translate("UnderlayEdits", "Der Hallenplan braucht einen Namen."));
            u->setName(value.string());
        } else if (key == "x" || key == "z" || key == "rot") {
            // The key doubles as the name of the raw member, so these names must match the ones
            // Underlay reads.
            double v = finite(value, key);
            if (std::abs(v) > 1e6)
                throw PlanError(
                    withArgs(translate("UnderlayEdits", "„%1“ liegt außerhalb des Plans."), {key}));
            u->raw().set(key, v);
        } else if (key == "scale") {
            double v = finite(value, key);
            if (!(v > 0 && v <= 1e6))
                throw PlanError(translate("UnderlayEdits", "Der Maßstab muss größer als null sein."));
            u->setScale(v);
        } else if (key == "opacity") {
            // Unlike the other numbers, a finite opacity out of range is clamped rather than
            // refused: 1.7 is stored as 1.
            u->setOpacity(std::clamp(finite(value, key), 0.0, 1.0));
        } else if (key == "visible" || key == "locked") {
            if (!value.isBool())
                throw PlanError(
                    withArgs(translate("UnderlayEdits", "„%1“ muss wahr oder falsch sein."), {key}));
            u->raw().set(key, value);
        } else if (key == "page") {
            double v = finite(value, key);
            // The comparison with floor() refuses fractions: 2.5 differs from 2, while 3 passes.
            if (v < 1 || v != std::floor(v))
                throw PlanError(translate("UnderlayEdits", "Die Seite muss eine ganze Zahl ab 1 sein."));
            u->setPage(static_cast<int>(v));
        } else if (key == "hiddenLayers") {
            std::vector<std::string> names;
            // Entries that are not strings are skipped without an error.
            for (const JSONValue& n : value.array())
                if (n.isString()) names.emplace_back(n.string());
            u->setHiddenLayers(names);
        } else {
            throw PlanError(withArgs(
                translate("UnderlayEdits", "Unbekannte Eigenschaft eines Hallenplans: „%1“."), {key}));
        }
    });
}

void calibrate(Project& project, const std::string& roomID, const std::string& underlayID, Point2 a, Point2 b,
               double distance) {
    change(project, roomID, underlayID, [&](std::vector<Underlay>&, std::vector<Underlay>::iterator u) {
        if (!(distance > 0 && std::isfinite(distance)))
            throw PlanError(translate("UnderlayEdits", "Die Länge muss größer als null sein."));
        // Both source points must be taken before the scale changes, since toSource() depends on
        // the current placement. For example, at scale 0.001 two room points 2 m apart are 2000
        // source units apart; a distance of 3 then gives the scale 0.0015.
        Point2 sa = u->toSource(a), sb = u->toSource(b);
        double sourceLength = sa.distance(sb);
        if (!(sourceLength > 0))
            throw PlanError(translate("UnderlayEdits", "Zum Kalibrieren zwei verschiedene Punkte wählen."));
        double scale = distance / sourceLength;
        u->setScale(scale);
        // Keep the first point in place: move the placement by how far it went.
        Point2 moved = u->toRoom(sa.x, sa.z);
        // Without rotation and with x at 0, a point at a.x = 1 has source x 1000 and lands at 1.5
        // under the new scale 0.0015, so x becomes 0 + 1 - 1.5 = -0.5 and the point is back at 1.
        u->setX(u->x() + a.x - moved.x);
        u->setZ(u->z() + a.z - moved.z);
    });
}

void remove(Project& project, const std::string& roomID, const std::string& underlayID) {
    change(project, roomID, underlayID,
           [&](std::vector<Underlay>& list, std::vector<Underlay>::iterator u) { list.erase(u); });
}

namespace {

// Drops corners closer than a millimetre to the line through their neighbours: a wall drawn
// in pieces or an arc's fine steps give fewer corners that a room contour can hold.
std::vector<Point2> simplified(std::vector<Point2> p) {
    bool changed = true;
    // Removing a corner gives its neighbours a new line to be measured against, so passes repeat
    // until one removes nothing. Three corners are always left, as fewer enclose no area.
    while (changed && p.size() > 3) {
        changed = false;
        for (std::size_t i = 0; i < p.size() && p.size() > 3; ++i) {
            // The outline is closed, so the indices wrap around. Adding the size before
            // subtracting 1 keeps the unsigned index from underflowing at i = 0.
            Point2 a = p[(i + p.size() - 1) % p.size()], b = p[i], c = p[(i + 1) % p.size()];
            double len = a.distance(c);
            // The cross product is twice the triangle's area; divided by the base a–c it gives the
            // height of b. With a (0, 0), b (2, 0.0005) and c (4, 0) that is 0.002 / 4 = 0.0005,
            // so b is dropped. If a and c coincide there is no line, and the distance to a counts
            // instead.
            double off = len > 0 ? std::abs((c.x - a.x) * (b.z - a.z) - (c.z - a.z) * (b.x - a.x)) / len
                                 : a.distance(b);
            if (off < 0.001) {
                // The next corner slides into place i and is passed over by ++i; setting `changed`
                // makes sure another pass looks at it.
                p.erase(p.begin() + static_cast<long>(i));
                changed = true;
            }
        }
    }
    return p;
}

} // namespace

void setRoomContour(Project& project, const std::string& roomID, const std::vector<Point2>& given) {
    // Simplifying comes first, so the limit of 200 and the polygon check apply to the corners that
    // would really be stored.
    std::vector<Point2> contour = simplified(given);
    if (contour.size() > 200)
        throw PlanError(
            withArgs(translate("UnderlayEdits", "Der Umriss aus dem Hallenplan hat %1 Ecken; eine "
                                                "Raumkontur hat höchstens 200."),
                     {std::to_string(contour.size())}));
    if (!Geometry::validPolygon(contour))
        throw PlanError(
            translate("UnderlayEdits", "Der Umriss aus dem Hallenplan ist keine gültige Raumkontur."));
    PlanRoom& room = roomOf(project, roomID);
    // Works on a copy of the room's data and replaces only "points", as a list of [x, z] pairs;
    // the other members are carried over.
    JSONObject data = room.data();
    JSONArray points;
    points.reserve(contour.size());
    for (Point2 p : contour)
        points.push_back(JSONValue(JSONArray{JSONValue(p.x), JSONValue(p.z)}));
    data.set("points", JSONValue(std::move(points)));
    room.setData(std::move(data));
}

} // namespace kovela::core::UnderlayEdits
