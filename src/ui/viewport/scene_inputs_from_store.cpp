/*
 * Copies the editor store's state into the inputs a scene is built from, and adds the overlays of
 * the top view. sceneInputs fills the plain fields first, then asks which rooms are shown and
 * gathers their underlays, and last appends escape routes and guest names as marks and labels.
 * Picture conversion and the venue check are kept in function-local statics shared by all callers.
 * The code puts no lock around these, so the calls belong on one thread.
 */
#include "ui/viewport/scene_inputs_from_store.h"

#include "core/guests/guest_list.h"
#include "core/plan_object.h"
#include "core/venue/venue_check.h"
#include "editor/app_resources.h"
#include "editor/escape_plan.h"
#include "editor/editor_store.h"
#include "scene/scene_coordinator.h"
#include "scene/scene_resources.h"

#include <QImage>

#include <array>
#include <cstring>
#include <map>
#include <optional>
#include <unordered_map>

namespace kovela::ui {
namespace {

// A decoded picture as the scene's pixels, converted once per picture however often the view
// syncs: the source keeps its QImage, this keeps the copy while any scene uses it.
scene::ImagePtr sceneImage(const QImage& picture) {
    // Weak pointers, so this map never keeps pixels alive: once the last scene drops an image, the
    // next request converts it again. Copies of one QImage share a cacheKey, and changing the
    // pixels gives a new one.
    static std::map<qint64, std::weak_ptr<const scene::Image>> converted;
    if (picture.isNull()) return nullptr;
    auto found = converted.find(picture.cacheKey());
    if (found != converted.end())
        if (scene::ImagePtr image = found->second.lock()) return image;
    // Expired entries are swept only on a miss, which keeps the map from growing with every
    // picture ever shown while hits stay cheap.
    std::erase_if(converted, [](const auto& entry) { return entry.second.expired(); });
    QImage rgba = picture.convertToFormat(QImage::Format_RGBA8888);
    auto image = std::make_shared<scene::Image>();
    image->width = rgba.width();
    image->height = rgba.height();
    image->rgba8.resize(std::size_t(rgba.width()) * std::size_t(rgba.height()) * 4);
    // Copied row by row because a QImage row may be padded, while the target is packed: in a
    // picture 100 pixels wide, row 2 starts at byte 800.
    for (int y = 0; y < rgba.height(); ++y)
        std::memcpy(image->rgba8.data() + std::size_t(y) * std::size_t(rgba.width()) * 4, rgba.constScanLine(y),
                    std::size_t(rgba.width()) * 4);
    converted[picture.cacheKey()] = image;
    return image;
}

// The venue check of the active room, run again only when the room or the rule set changed.
const core::VenueReport* venueReport(const core::Project& project) {
    // Holds a copy of the room, not a pointer, so a later edit shows up as a difference when the
    // two are compared. Rule sets are compared by name.
    struct Cached {
        core::PlanRoom room;
        std::string rules;
        core::VenueReport report;
    };
    // One slot for the whole program. The returned pointer leads into it, so a report must not be
    // kept across a later call, which may overwrite it.
    static std::optional<Cached> cached;
    if (project.rooms().empty()) return nullptr;
    const core::PlanRoom& room = project.activeRoom();
    try {
        const core::VenueRules& rules = editor::Exports::projectVenueRules(project);
        // The new entry is complete before it replaces the old one, so a check that throws leaves
        // the previous report in the slot, and the caller gets null.
        if (!cached || cached->rules != rules.name() || !(cached->room == room))
            cached = Cached{room, rules.name(), core::VenueCheck::run(room, rules)};
    } catch (const std::exception&) {
        return nullptr; // no rule set: no overlay; the tools sheet says why
    }
    return &cached->report;
}

std::string metres(double value) {
    return core::VenueCheck::decimal(value, 1) + " m";
}

} // namespace

// Appends to both lists and leaves what they already hold; without a report it adds nothing.
void addEscapeRoutes(const core::Project& project, std::vector<scene::SceneMark>& marks,
                     std::vector<scene::SceneLabel>& labels) {
    const core::VenueReport* report = venueReport(project);
    if (!report) return;
    const scene::Color route = scene::Color::hex("#d9480f"), exit = scene::Color::hex("#1e9e4a"),
                       offending = scene::Color::hex("#d62828");
    for (const core::EscapeRoute& way : report->longestRoutes) {
        // A line needs two points, and the label below takes the first one, so an empty route must
        // not get that far.
        if (way.points.size() < 2) continue;
        marks.push_back({way.points, false, route});
        labels.push_back({metres(way.length), way.points.front(), 0.35, route});
    }
    // A report exists only for a project with rooms, so there is an active room here.
    const core::PlanRoom& room = project.activeRoom();
    // The fallback square has a minimum side, but the label keeps the true width: an exit 0.2 wide
    // gets a 0.3 square and a label made from 0.2.
    for (const core::VenueExit& door : report->exits) {
        // The exit's footprint where the object is found, else a square of its width.
        std::array<core::Point2, 4> corners =
            core::footprintOf(door.center.x, door.center.z, std::max(door.width, 0.3), std::max(door.width, 0.3), 0);
        for (const core::PlanObject& object : room.items())
            if (object.id() == door.objectID) {
                // The object's own size and rotation replace the square. Its depth is raised to at
                // least 0.1 so that a thin door still shows as an area: 0.9 by 0.05 is drawn as
                // 0.9 by 0.1.
                corners = core::footprintOf(object.x(), object.z(), object.w(), std::max(object.d(), 0.1),
                                            object.rotation());
                break;
            }
        std::vector<core::Point2> outline(corners.begin(), corners.end());
        marks.push_back({outline, true, exit});
        labels.push_back({metres(door.width), {door.center.x + 0.2, door.center.z - 0.2}, 0.3, exit});
    }
    for (const core::SeatRow& row : report->rows)
        if (row.offending) marks.push_back({{row.start, row.end}, false, offending});
}

void addGuestNames(const core::Project& project, std::vector<scene::SceneLabel>& labels) {
    if (project.rooms().empty() || !core::Guests::any(project)) return;
    const core::PlanRoom& room = project.activeRoom();
    std::unordered_map<std::string, const core::PlanObject*> objects;
    // Indexed once so that each guest is a lookup rather than a search through the room. Where two
    // objects share an id, emplace keeps the first.
    for (const core::PlanObject& object : room.items()) objects.emplace(object.id(), &object);
    const scene::Color ink = scene::Color::hex("#1f3a2e");
    // Guests at a table without a seat of their own: listed beside the table.
    std::unordered_map<std::string, int> atTable;
    for (const core::Guest& guest : core::Guests::list(project)) {
        if (guest.declined()) continue;
        // The seat wins over the table. A seat id that is not in the active room falls through to
        // the table, and a guest with neither here gets no label.
        if (auto seat = objects.find(guest.seatId); !guest.seatId.empty() && seat != objects.end()) {
            const core::PlanObject& o = *seat->second;
            labels.push_back({guest.displayName(), {o.x() - o.w() / 2, o.z() + 0.06}, 0.12, ink});
        } else if (auto table = objects.find(guest.tableId); !guest.tableId.empty() && table != objects.end()) {
            const core::PlanObject& o = *table->second;
            // The counter starts at 0 for a new table and moves each further name down by 0.18.
            // For a table at z = 2 with depth 1, the names stand at z = 1.68, 1.86 and so on.
            int line = atTable[guest.tableId]++;
            labels.push_back({guest.displayName(), {o.x() - o.w() / 2, o.z() - o.d() / 2 + 0.18 * (line + 1)}, 0.14,
                              ink});
        }
    }
}

std::vector<scene::SceneUnderlay> sceneUnderlays(const editor::EditorStore& store,
                                                 const std::vector<core::PlanRoom>& rooms) {
    std::vector<scene::SceneUnderlay> result;
    const core::Project& project = store.project();
    for (const core::PlanRoom& room : rooms) {
        for (const core::Underlay& underlay : room.underlays()) {
            if (!underlay.visible()) continue;
            std::shared_ptr<const editor::UnderlaySource> source = store.underlays().source(project, underlay);
            if (!source) continue;
            scene::SceneUnderlay shown{room.id(), underlay, source->lines, nullptr, source->width, source->height};
            // Lines take precedence: the image is converted only when the source has none, and
            // otherwise stays null.
            if (!source->lines) shown.image = sceneImage(source->image);
            result.push_back(std::move(shown));
        }
    }
    return result;
}

scene::SceneInputs sceneInputs(const editor::EditorStore& store) {
    scene::SceneInputs inputs;
    inputs.project = store.project();
    inputs.viewMode = store.viewMode();
    inputs.buildingFloor = store.buildingFloor();
    inputs.showGrid = store.showGrid();
    inputs.showWalls = store.showWalls();
    inputs.ambient = store.ambient();
    inputs.quality = store.quality();
    inputs.haze = store.haze();
    inputs.hazeDensity = store.hazeDensity();
    inputs.selection = store.selection();
    inputs.renderRevision = store.renderRevision();
    inputs.fitRevision = store.fitRevision();
    // shownRooms receives the inputs filled so far, so this must stay below the assignments above.
    inputs.underlays = sceneUnderlays(store, scene::SceneCoordinator::shownRooms(inputs));
    // In other view modes nothing is appended to marks and labels, and neither the venue check nor
    // the guest list is consulted.
    if (inputs.viewMode == core::ViewMode::Top) {
        if (store.showEscapeRoutes()) addEscapeRoutes(inputs.project, inputs.marks, inputs.labels);
        if (store.showLabels()) addGuestNames(inputs.project, inputs.labels);
    }
    return inputs;
}

void configureSceneResources() {
    scene::SceneResources::configure({editor::AppResources::root(), editor::AppResources::catalog()});
}

} // namespace kovela::ui
