/*
 * Keeps a scene graph in step with a project. update() picks the rooms to show, compares keys and
 * shared storage with what it built last, and rebuilds where they differ: room nodes first, then
 * underlays, marks and objects inside them, then selection boxes, lights and, on a new view mode
 * or fit revision, the camera. Room view and building view have separate roots, keys and node
 * maps, and one root at a time hangs under the world node. The maps hold raw pointers into the
 * tree, so they must be cleared whenever the room nodes are dropped.
 */
#include "scene/scene_coordinator.h"

#include "core/supports.h"
#include "scene/building_overview.h"
#include "scene/detail_materials.h"
#include "scene/model_library.h"
#include "scene/native_lighting.h"
#include "scene/scene_resources.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <numbers>
#include <unordered_set>

namespace kovela::scene {
namespace {

constexpr float pi = std::numbers::pi_v<float>;
// Texts of a venue drawing shown in the views, at most.
constexpr std::size_t maxUnderlayTexts = 400;

// NaN and both infinities become the fallback, so one bad number in a project cannot spread
// through transforms or bounds.
double finite(double v, double fallback = 0) {
    return std::isfinite(v) ? v : fallback;
}

std::string_view qualityWord(core::RenderQuality q) {
    return core::profile(q).rawValue;
}

MaterialPtr plainMaterial(std::string_view hexColor) {
    MaterialData data;
    data.diffuse.contents = Color::hex(hexColor);
    return Material::make(std::move(data));
}

void setMaskDeep(Node& node, unsigned mask) {
    node.visit([mask](Node& n) { n.setCategoryMask(mask); });
}

// A number in the shortest form that reads back the same, for keys.
void appendNumber(std::string& out, double v) {
    // The shortest form of a double takes at most 24 characters, so the buffer suffices. The comma
    // after each number keeps neighbours apart: 1 then 23 gives "1,23,", while 12 then 3 gives
    // "12,3,".
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
    out.append(buffer, ec == std::errc() ? end : buffer);
    out += ',';
}

// An object without a "layer" entry counts as being on the layer "other", so hiding "other" hides
// it too.
bool layerHidden(const core::PlanObject& object, const std::vector<std::string>& hidden) {
    if (hidden.empty()) return false;
    std::string_view layer = object.raw().textView("layer", "other");
    return std::find(hidden.begin(), hidden.end(), layer) != hidden.end();
}

// Orientation for a camera at eye that looks at target, along its own −z axis. quatLookAtRH needs
// a unit direction, hence the normalize, and up must not be parallel to that direction.
glm::quat lookRotation(const glm::vec3& eye, const glm::vec3& target, const glm::vec3& up) {
    glm::vec3 dir = target - eye;
    // Eye and target in the same place give no direction, and normalizing a zero vector would
    // yield NaN, so the identity rotation is returned.
    if (glm::length(dir) < 1e-9f) return glm::quat(1, 0, 0, 0);
    return glm::quatLookAtRH(glm::normalize(dir), up);
}

} // namespace

// Builds the fixed skeleton of the scene. The building root is created but not attached;
// showBuilding() hangs it in place of the room root when needed. Lights and camera sit beside the
// world node, not under it, so swapping the rooms never touches them.
SceneCoordinator::SceneCoordinator()
    : m_buildingRoot(Node::make("building")), m_world(Node::make("world")), m_roomRoot(Node::make("rooms")),
      m_selectionRoot(Node::make("selection")), m_ghost(Node::make("ghost")),
      m_lighting(Node::make("lighting")), m_camera(Node::make("camera")) {
    const NodePtr& root = m_scene.root();
    root->addChild(m_world);
    m_world->addChild(m_roomRoot);
    m_world->addChild(m_selectionRoot);
    m_world->addChild(m_ghost);
    root->addChild(m_lighting);
    root->addChild(m_camera);
    auto camera = std::make_shared<Camera>();
    camera->orthographic = false;
    camera->near = 0.05;
    camera->far = 5000;
    camera->fieldOfView = 45;
    m_camera->setCamera(std::move(camera));
    m_scene.setBackground(Color::hex("#e8ede9"));
    m_scene.setEnvironment(std::nullopt, 0.7);
}

// The building view shows the rooms of one floor, the other views just the active room. The empty
// check must come before activeRoom(), as it does wherever this code asks for the active room.
std::vector<core::PlanRoom> SceneCoordinator::shownRooms(const SceneInputs& inputs) {
    const core::Project& project = inputs.project;
    if (inputs.viewMode == core::ViewMode::Building) return project.roomsOnFloor(inputs.buildingFloor);
    if (project.rooms().empty()) return {};
    return {project.activeRoom()};
}

// Call with the current inputs whenever they may have changed; steps whose inputs are the same
// return early. The order matters: rooms must exist before underlays, marks and objects can be
// hung in them, and the project's own models are registered before any model is asked for.
void SceneCoordinator::update(const SceneInputs& inputs, ViewportState& view) {
    const bool building = inputs.viewMode == core::ViewMode::Building;
    showBuilding(building);
    std::vector<core::PlanRoom> rooms = shownRooms(inputs);
    ModelLibrary::shared().registerOwnModels(inputs.project);

    // Room key: the display switches, the mode, the quality and every shown room's shape.
    std::string key;
    key.reserve(64 + rooms.size() * 128);
    key += inputs.showGrid ? 'G' : 'g';
    key += inputs.showWalls ? 'W' : 'w';
    // The mode is part of the key because walls, grid, labels and placement depend on it. Going
    // from the perspective view to the top view therefore rebuilds the room nodes.
    key += text(inputs.viewMode);
    key += '|';
    key += qualityWord(inputs.quality);
    for (const core::PlanRoom& room : rooms) {
        key += '|';
        key += room.id();
        key += ':';
        appendNumber(key, room.w());
        appendNumber(key, room.d());
        appendNumber(key, room.h());
        for (core::Point2 p : room.points()) {
            appendNumber(key, p.x);
            appendNumber(key, p.z);
        }
        key += room.floorColor();
        key += ',';
        appendNumber(key, room.position().x);
        appendNumber(key, room.position().z);
        appendNumber(key, room.rotation());
        appendNumber(key, room.floorIndex());
        key += room.outdoor() ? 'O' : 'o';
        if (inputs.viewMode == core::ViewMode::Building) {
            appendNumber(key, inputs.project.floorElevation(room));
            key += room.name(); // the label
        }
    }
    if (building) {
        // The room view's scene stays as it is, for the way back.
        const bool rebuilt = key != m_buildingKey;
        // The key is moved from inside this branch, so the comparison has to be stored first. The
        // flag also tells the building's objects that their container nodes are new ones.
        if (rebuilt) {
            m_buildingKey = std::move(key);
            rebuildRooms(rooms, inputs);
        }
        fillUnderlays(inputs, m_buildingUnderlays);
        m_buildingObjects.update(rooms, inputs.quality, rebuilt,
                                 [this](const std::string& id) { return buildingObjectsNode(id); });
    } else {
        // A changed key drops the room nodes with all that hangs in them. rebuildRooms() also
        // resets the remembered state of underlays, overlay and objects, which makes the three
        // calls below fill the new containers.
        if (key != m_roomKey) {
            m_roomKey = std::move(key);
            rebuildRooms(rooms, inputs);
        }
        updateUnderlays(inputs);
        updateOverlay(inputs);
        updateObjects(inputs, rooms);
    }
    highlight(inputs);
    updateLighting(inputs, view);

    // The camera is framed anew on the first update, on a change of view mode and on a new fit
    // revision. In between it is left where it is, so edits do not move the user's view.
    if (!m_lastView || *m_lastView != inputs.viewMode || m_lastFit != inputs.fitRevision) {
        fit(inputs, view);
        m_lastView = inputs.viewMode;
        m_lastFit = inputs.fitRevision;
    }
}

// The camera is copied by value, so the saved state does not follow later changes to the live one.
SceneCoordinator::PointOfView SceneCoordinator::pointOfView() const {
    return {m_camera->position(), m_camera->orientation(), *m_camera->camera(), m_lastView, m_lastFit};
}

// Restores the remembered view mode and fit revision along with the camera. Without them the next
// update() could take the state for a new one and call fit(), which would overwrite the restored
// position.
void SceneCoordinator::setPointOfView(const PointOfView& pointOfView) {
    m_camera->setPosition(pointOfView.position);
    m_camera->setOrientation(pointOfView.orientation);
    m_camera->setCamera(std::make_shared<Camera>(pointOfView.camera));
    m_camera->touch();
    m_lastView = pointOfView.lastView;
    m_lastFit = pointOfView.lastFit;
}

void SceneCoordinator::showBuilding(bool building) {
    // The flag alone is not enough: the root it names must also be attached before the swap can be
    // skipped.
    if (building == m_buildingShown && (building ? m_buildingRoot : m_roomRoot)->parent()) return;
    m_buildingShown = building;
    // Only the shown view's rooms hang in the scene: the other one is neither drawn nor hit.
    (building ? m_roomRoot : m_buildingRoot)->removeFromParent();
    NodePtr shown = building ? m_buildingRoot : m_roomRoot;
    if (shown->parent() != m_world.get()) {
        // In the rooms' place, before the selection and the ghost.
        std::vector<NodePtr> after;
        // A copy of the child list, since detaching nodes changes the list being walked. The
        // copied pointers also keep the selection and ghost nodes alive while they have no parent.
        for (const NodePtr& child : m_world->children())
            after.push_back(child);
        for (const NodePtr& child : after)
            child->removeFromParent();
        m_world->addChild(shown);
        for (NodePtr& child : after)
            m_world->addChild(std::move(child));
    }
}

// Null for a room that is not in the building view. The pointer is valid until the next rebuild of
// the building's rooms, which clears this map.
Node* SceneCoordinator::buildingObjectsNode(const std::string& roomID) const {
    auto found = m_buildingObjectsNodes.find(roomID);
    return found == m_buildingObjectsNodes.end() ? nullptr : found->second;
}

// Passes a lookup by room id instead of node pointers, so the container is found at the time it is
// needed and a rebuild in between leaves no stale pointer behind.
bool SceneCoordinator::pollBuilding() {
    return m_buildingObjects.poll([this](const std::string& id) { return buildingObjectsNode(id); });
}

void SceneCoordinator::waitForBuilding() {
    m_buildingObjects.wait([this](const std::string& id) { return buildingObjectsNode(id); });
}

// Objects placed in the view that is shown now; the other view's count is ignored even though its
// nodes may still exist.
std::size_t SceneCoordinator::shownObjectCount() const {
    return m_buildingShown ? m_buildingObjects.placed() : m_objectNodes.size();
}

// Drops and recreates the room nodes of one view: slab, grid, walls and label, plus empty
// containers for underlays, marks and objects. References pick the root and maps of the view at
// hand, so the other view's nodes stay untouched.
void SceneCoordinator::rebuildRooms(const std::vector<core::PlanRoom>& rooms, const SceneInputs& inputs) {
    const core::ViewMode mode = inputs.viewMode;
    const bool building = mode == core::ViewMode::Building;
    Node& target = building ? *m_buildingRoot : *m_roomRoot;
    UnderlayNodes& underlayNodes = building ? m_buildingUnderlays : m_roomUnderlays;
    TextMap<Node*>& objectsNodes = building ? m_buildingObjectsNodes : m_objectsNodes;
    if (!building) {
        // Every container hangs below a room node: dropping the rooms drops them all at once.
        m_objectNodes.clear();
        m_objectKeys.clear();
        m_entries.clear();
        m_roomObjects.clear();
        m_overlayNode = nullptr;
        m_overlayBuilt = false;
    }
    // The maps point into the nodes that removeAllChildren() is about to release, so they are
    // emptied with them. Setting built to false makes fillUnderlays() run even when the underlays
    // themselves have not changed.
    objectsNodes.clear();
    underlayNodes.nodes.clear();
    underlayNodes.built = false;
    target.removeAllChildren();

    const core::RenderQuality quality = inputs.quality;
    for (const core::PlanRoom& room : rooms) {
        const std::string id = room.id();
        NodePtr roomNode = Node::make("room:" + id);
        if (mode == core::ViewMode::Building) {
            // Rooms are placed and turned only in the building view. Elsewhere the room stands at
            // the origin in its own coordinates, which is why objects, marks and underlays can use
            // room coordinates directly.
            core::Point2 p = room.position();
            roomNode->setPosition(
                {float(finite(p.x)), float(finite(inputs.project.floorElevation(room))), float(finite(p.z))});
            roomNode->setEulerAngles({0, float(finite(room.rotation()) * pi / 180), 0});
        }
        target.addChild(roomNode);

        const std::vector<core::Point2> points = room.points();
        // Fallback sizes for values that are not finite. The outline comes from the points
        // instead; these sizes serve the texture scale, the wall height and the label's place.
        const double w = finite(room.w(), 16), d = finite(room.d(), 12), h = finite(room.h(), 4);

        // Floor slab.
        ExtrudedShape slab;
        slab.depth = 0.08f;
        // The contour is drawn in x and y with y = −z. Turning the slab by −90° about x maps (x,
        // y, 0) to (x, 0, −y), so a corner at z = 6 is drawn at y = −6 and ends at z = 6 again.
        // Without the sign the floor would be mirrored.
        for (core::Point2 p : points)
            slab.contour.emplace_back(float(finite(p.x)), float(-finite(p.z)));
        MaterialPtr floorMaterial = plainMaterial(room.floorColor());
        floorMaterial->edit().roughness.contents = 0.92;
        // Work quality keeps the plain coloured floor; the other qualities add textures for the
        // chosen finish.
        if (quality != core::RenderQuality::Work) {
            std::string finish = room.data().text("floorFinish", "concrete");
            // Finishes other than wood and carpet fall back to concrete, so an unknown word in the
            // project still gets a material.
            std::string_view kind = finish == "wood" ? "wood" : finish == "carpet" ? "fabric" : "concrete";
            DetailMaterials::shared().apply(*floorMaterial, "floor", kind,
                                            quality == core::RenderQuality::Studio);
            MaterialData& m = floorMaterial->edit();
            // All three maps get the same scale, so colour, relief and roughness stay aligned with
            // each other at any room size.
            glm::vec3 scale{float(w), float(d), 1};
            m.diffuse.scale = scale;
            m.normal.scale = scale;
            m.roughness.scale = scale;
        }
        NodePtr floor = Node::make(Geometry::make(std::move(slab), floorMaterial), "floor:" + id);
        floor->setEulerAngles({-pi / 2, 0, 0});
        floor->setPosition({0, -0.08f, 0});
        floor->setCategoryMask(AuxiliaryCategory);
        roomNode->addChild(floor);

        if (inputs.showGrid && mode != core::ViewMode::Building) roomNode->addChild(grid(room));

        // Walls would only hide or clutter the plan from above, so the top view has none. Outdoor
        // areas have none either, and a single point makes no wall.
        if (inputs.showWalls && mode != core::ViewMode::Top && !room.outdoor() && points.size() >= 2) {
            MaterialData wallData;
            wallData.diffuse.contents = Color::hex("#d5dcd5");
            wallData.transparency = 0.26;
            wallData.doubleSided = true;
            // A see-through wall that wrote depth would hide whatever is drawn behind it
            // afterwards.
            wallData.writesDepth = false;
            MaterialPtr wallMaterial = Material::make(std::move(wallData));
            for (std::size_t i = 0; i < points.size(); ++i) {
                // The modulo closes the outline: with four corners, the wall at i = 3 runs from
                // corner 3 back to corner 0.
                core::Point2 a = points[i], b = points[(i + 1) % points.size()];
                double dx = b.x - a.x, dz = b.z - a.z;
                double length = std::hypot(dx, dz);
                // A corner with NaN or infinity makes the length non-finite. Just the walls that
                // touch this corner are left out, the rest still stand.
                if (!std::isfinite(length)) continue;
                NodePtr wall = Node::make(
                    Geometry::make(BoxShape{float(length), float(h), 0.08f, 0, 1}, wallMaterial), "wall");
                // The box is centred on its own origin, so it goes to the middle of the edge and
                // up by half the height: a wall 4 high has its centre at 2 and stands on the
                // floor.
                wall->setPosition({float((a.x + b.x) / 2), float(h / 2), float((a.z + b.z) / 2)});
                // The box is long in x. A turn by θ about y sends +x to (cos θ, −sin θ) in x and
                // z, hence the minus: an edge straight along +z has atan2 = 90°, is turned by −90°
                // and then points along +z.
                wall->setEulerAngles({0, float(-std::atan2(dz, dx)), 0});
                wall->setCategoryMask(AuxiliaryCategory);
                roomNode->addChild(wall);
            }
        }

        NodePtr underlays = Node::make("underlays:" + id);
        roomNode->addChild(underlays);
        // A plain pointer; the room node owns the container. The entry is valid as long as the
        // room node hangs under its root.
        underlayNodes.nodes[id] = underlays.get();

        // Marks go into the first room node. Outside the building view at most one room is shown,
        // so that is the active room.
        if (mode != core::ViewMode::Building && !m_overlayNode) {
            NodePtr overlay = Node::make("overlay:" + id);
            roomNode->addChild(overlay);
            m_overlayNode = overlay.get();
        }

        NodePtr objects = Node::make("objects:" + id);
        roomNode->addChild(objects);
        objectsNodes[id] = objects.get();

        if (mode == core::ViewMode::Building) {
            TextShape label;
            label.text = room.raw().text("name", "Raum");
            label.fontSize = 1;
            label.extrusion = 0;
            label.flatness = 0.5f;
            label.semibold = true;
            NodePtr text =
                Node::make(Geometry::make(std::move(label), plainMaterial("#2d5345")), "label:" + id);
            text->setScale({0.3f, 0.3f, 0.3f});
            text->setEulerAngles({-pi / 2, 0, 0});
            // Laid flat near the corner at −x and +z: a room of 16 by 12 has its label start at
            // (−8, 6). The height of 0.1 keeps it clear of the slab and the underlay.
            text->setPosition({float(-w / 2), 0.1f, float(d / 2)});
            text->setCategoryMask(AuxiliaryCategory);
            roomNode->addChild(text);
        }
    }
}

// Lines one unit apart, at whole numbers counted from the room's centre, all in a single line
// mesh. The grid covers the rectangle of width and depth, not the room's actual outline.
NodePtr SceneCoordinator::grid(const core::PlanRoom& room) {
    const double w = finite(room.w(), 16), d = finite(room.d(), 12);
    auto mesh = std::make_shared<MeshData>();
    mesh->primitive = MeshData::Primitive::Lines;
    auto line = [&](float x0, float z0, float x1, float z1) {
        auto i = std::uint32_t(mesh->positions.size());
        mesh->positions.emplace_back(x0, 0, z0);
        mesh->positions.emplace_back(x1, 0, z1);
        mesh->indices.push_back(i);
        mesh->indices.push_back(i + 1);
    };
    // A room of absurd size still gets a grid of bounded cost.
    const double limit = 5000;
    // Caps half the size at 5000, which bounds each direction to 10001 lines however large the
    // room claims to be.
    const double hw = std::min(w / 2, limit), hd = std::min(d / 2, limit);
    // Rounding outwards puts the lines on whole numbers: widths of 15 and 16 both run from −8 to
    // 8, which is 17 lines.
    for (double x = std::floor(-hw); x <= std::ceil(hw); x += 1)
        line(float(x), float(-hd), float(x), float(hd));
    for (double z = std::floor(-hd); z <= std::ceil(hd); z += 1)
        line(float(-hw), float(z), float(hw), float(z));
    mesh->computeBounds();

    MaterialData data;
    data.diffuse.contents = Color::hex("#728a7b");
    data.transparency = 0.22;
    data.lightingModel = LightingModel::Constant;
    NodePtr node = Node::make(Geometry::make(MeshShape{std::move(mesh)}, Material::make(std::move(data))),
                              "grid:" + room.id());
    // The flat layers are stacked by tiny heights to keep them from flickering into each other:
    // underlay 0.002, its texts 0.003, grid 0.004, marks 0.05, labels 0.06. A new layer needs a
    // height of its own.
    node->setPosition({0, 0.004f, 0});
    node->setCategoryMask(AuxiliaryCategory);
    node->setCastsShadow(false);
    return node;
}

namespace {

bool sameUnderlay(const SceneUnderlay& a, const SceneUnderlay& b) {
    return a.roomID == b.roomID && a.lines == b.lines && a.image == b.image && a.width == b.width &&
           a.height == b.height && a.underlay == b.underlay;
}

} // namespace

void SceneCoordinator::updateUnderlays(const SceneInputs& inputs) {
    fillUnderlays(inputs, m_roomUnderlays);
}

// Refills the underlay containers of one view. Both views use it, each with its own nodes and its
// own remembered list, so switching views does not force a rebuild.
void SceneCoordinator::fillUnderlays(const SceneInputs& inputs, UnderlayNodes& underlays) {
    // The sizes are compared first because std::equal, given a single iterator for the second
    // list, reads as many items from it as the first list has. The comparison goes by position, so
    // a new order of the same underlays also rebuilds.
    if (underlays.built && inputs.underlays.size() == underlays.last.size() &&
        std::equal(inputs.underlays.begin(), inputs.underlays.end(), underlays.last.begin(), sameUnderlay))
        return;
    for (auto& [id, node] : underlays.nodes)
        node->removeAllChildren();
    for (const SceneUnderlay& underlay : inputs.underlays) {
        // The inputs may name rooms that are not shown; those have no container here and are
        // passed over, as are invisible underlays.
        auto found = underlays.nodes.find(underlay.roomID);
        if (found == underlays.nodes.end() || !underlay.underlay.visible()) continue;
        if (NodePtr node = underlayNode(underlay)) found->second->addChild(std::move(node));
    }
    // The whole list is remembered, including the entries that drew nothing, so the same input is
    // not worked through again on the next update.
    underlays.last = inputs.underlays;
    underlays.built = true;
}

// Rebuilds all marks and labels of the overlay when either list differs from the last one; there
// is no partial update.
void SceneCoordinator::updateOverlay(const SceneInputs& inputs) {
    if (m_overlayBuilt && inputs.marks == m_lastMarks && inputs.labels == m_lastLabels) return;
    m_lastMarks = inputs.marks;
    m_lastLabels = inputs.labels;
    // Set even when there is no overlay node, so an empty project does not repeat the work. The
    // next rebuildRooms() clears the flag, and the marks then appear in the new room.
    m_overlayBuilt = true;
    if (!m_overlayNode) return;
    m_overlayNode->removeAllChildren();
    // Over everything: no depth test, drawn after the plan.
    auto overlayMaterial = [](const Color& color) {
        MaterialData data;
        data.name = "overlay";
        data.diffuse.contents = color;
        data.lightingModel = LightingModel::Constant;
        data.readsDepth = false;
        data.writesDepth = false;
        data.transparency = 0.999;
        data.doubleSided = true;
        return Material::make(std::move(data));
    };
    auto finish = [](Node& node) {
        node.setCategoryMask(AuxiliaryCategory);
        node.setCastsShadow(false);
        // Above the 100 of the selection boxes, so marks and labels are drawn after these as well.
        node.setRenderingOrder(1000);
    };
    // One line mesh per colour.
    std::vector<std::pair<Color, std::shared_ptr<MeshData>>> meshes;
    for (const SceneMark& mark : inputs.marks) {
        if (mark.points.size() < 2) continue;
        // A linear search, as marks tend to share few colours. Lines of equal colour end up in one
        // mesh with one material instead of a node for each mark.
        auto found =
            std::find_if(meshes.begin(), meshes.end(), [&](const auto& m) { return m.first == mark.color; });
        if (found == meshes.end()) {
            auto mesh = std::make_shared<MeshData>();
            mesh->primitive = MeshData::Primitive::Lines;
            meshes.emplace_back(mark.color, mesh);
            found = meshes.end() - 1;
        }
        MeshData& mesh = *found->second;
        const std::size_t n = mark.points.size();
        // A closed mark has as many segments as points, an open one has one fewer. With four
        // points, closed runs i = 0 to 3 and joins point 3 to point 0; open stops after i = 2.
        for (std::size_t i = 0; i + (mark.closed ? 0 : 1) < n; ++i) {
            core::Point2 a = mark.points[i], b = mark.points[(i + 1) % n];
            // One NaN or infinity among the four coordinates makes the sum non-finite, so a single
            // test covers them all. Just this segment is dropped.
            if (!std::isfinite(a.x + a.z + b.x + b.z)) continue;
            auto index = std::uint32_t(mesh.positions.size());
            mesh.positions.emplace_back(float(a.x), 0, float(a.z));
            mesh.positions.emplace_back(float(b.x), 0, float(b.z));
            mesh.indices.push_back(index);
            mesh.indices.push_back(index + 1);
        }
    }
    for (auto& [color, mesh] : meshes) {
        // Happens when every segment of this colour was dropped; an empty mesh has no bounds to
        // compute.
        if (mesh->positions.empty()) continue;
        mesh->computeBounds();
        NodePtr node = Node::make(Geometry::make(MeshShape{mesh}, overlayMaterial(color)), "marks");
        node->setPosition({0, 0.05f, 0});
        finish(*node);
        m_overlayNode->addChild(std::move(node));
    }
    for (const SceneLabel& label : inputs.labels) {
        // Written as a negation so that a NaN height is rejected too: a comparison with NaN is
        // false.
        if (label.text.empty() || !(label.height > 0) || !std::isfinite(label.at.x + label.at.z)) continue;
        TextShape shape;
        shape.text = label.text;
        shape.fontSize = 1;
        shape.extrusion = 0;
        shape.flatness = 0.5f;
        shape.semibold = true;
        NodePtr node = Node::make(Geometry::make(std::move(shape), overlayMaterial(label.color)), "label");
        node->setEulerAngles({-pi / 2, 0, 0});
        node->setPosition({float(label.at.x), 0.06f, float(label.at.z)});
        // The text is shaped at font size 1 and the node's scale gives it its real height, in room
        // units.
        node->setScale({float(label.height), float(label.height), float(label.height)});
        finish(*node);
        m_overlayNode->addChild(std::move(node));
    }
}

// Builds the node for one venue drawing or picture, or returns null when there is nothing to draw,
// which the caller must check. When both lines and an image are present, the lines are used.
NodePtr SceneCoordinator::underlayNode(const SceneUnderlay& input) {
    const core::Underlay& underlay = input.underlay;
    const double scale = underlay.scale();
    // The scale divides the size of the point crosses further down, so zero has to be stopped
    // here; a negative scale would mirror the drawing.
    if (!std::isfinite(scale) || scale <= 0) return nullptr;
    // An opacity that is not finite becomes 0.5, others are limited to the range 0 to 1.
    const float opacity = float(std::clamp(finite(underlay.opacity(), 0.5), 0.0, 1.0));

    // Source units relative to an origin in the mesh, y flipped onto −z; the node scales them to
    // metres and turns and places them as the underlay says, a hair above the floor so objects
    // and the grid draw over it.
    NodePtr node = Node::make("underlay:" + underlay.id());
    double originX = input.lines ? input.lines->originX : 0, originY = input.lines ? input.lines->originY : 0;
    // The mesh holds offsets from the drawing's origin, so that origin itself is converted to room
    // coordinates and becomes the node's position. Scale and rotation then act around it. A
    // picture has its origin at (0, 0).
    core::Point2 origin = underlay.toRoom(originX, originY);
    node->setPosition({float(finite(origin.x)), 0.002f, float(finite(origin.z))});
    node->setEulerAngles({0, float(finite(underlay.rotation()) * std::numbers::pi / 180), 0});
    // Height is left unscaled, otherwise a drawing in millimetres with scale 0.001 would press the
    // texts' small lift of 0.001 down to nothing.
    node->setScale({float(scale), 1, float(scale)});
    node->setCategoryMask(AuxiliaryCategory);
    node->setCastsShadow(false);

    if (input.lines) {
        auto mesh = std::make_shared<MeshData>();
        mesh->primitive = MeshData::Primitive::Lines;
        // Counts vertices in advance to avoid regrowing large buffers. A segment has two. A point
        // is two numbers and becomes four vertices, so three points, stored as six numbers, need
        // twelve: twice the size of the list.
        std::size_t count = 0;
        for (const core::UnderlayLayer& layer : input.lines->layers)
            if (layer.on && !underlay.layerHidden(layer.name))
                count += layer.segmentCount() * 2 + layer.points.size() * 2;
        mesh->positions.reserve(count);
        mesh->indices.reserve(count);
        // A point shows as a small cross of 0.1 m.
        const float cross = float(0.05 / scale);
        for (const core::UnderlayLayer& layer : input.lines->layers) {
            if (!layer.on || underlay.layerHidden(layer.name)) continue;
            // Four numbers make one segment: x and y of its start, then of its end. The bound i +
            // 3 leaves out an incomplete group at the end of the list.
            for (std::size_t i = 0; i + 3 < layer.segments.size(); i += 4) {
                mesh->positions.emplace_back(layer.segments[i], 0, -layer.segments[i + 1]);
                mesh->positions.emplace_back(layer.segments[i + 2], 0, -layer.segments[i + 3]);
            }
            // The arm length is given in source units because the node scales it back: at scale
            // 0.001 it is 50 units, which shows as 0.05 m on each side of the point.
            for (std::size_t i = 0; i + 1 < layer.points.size(); i += 2) {
                float x = layer.points[i], z = -layer.points[i + 1];
                mesh->positions.emplace_back(x - cross, 0, z);
                mesh->positions.emplace_back(x + cross, 0, z);
                mesh->positions.emplace_back(x, 0, z - cross);
                mesh->positions.emplace_back(x, 0, z + cross);
            }
        }
        if (mesh->positions.empty()) return nullptr;
        // No vertex is shared, so the indices simply count up and each pair of neighbours forms
        // one line.
        mesh->indices.resize(mesh->positions.size());
        for (std::uint32_t i = 0; i < mesh->indices.size(); ++i)
            mesh->indices[i] = i;
        mesh->computeBounds();
        MaterialData data;
        data.name = "underlay";
        data.diffuse.contents = Color::hex("#3c4a43");
        data.lightingModel = LightingModel::Constant;
        data.transparency = opacity;
        data.writesDepth = false;
        MaterialPtr material = Material::make(std::move(data));
        node->setGeometry(Geometry::make(MeshShape{std::move(mesh)}, material));
        // Texts flat on the floor, as many as stay cheap: room names and exit marks read, a
        // drawing full of dimension texts does not bury the frame.
        std::size_t texts = 0;
        for (const core::UnderlayLayer& layer : input.lines->layers) {
            if (!layer.on || underlay.layerHidden(layer.name)) continue;
            for (const core::UnderlayText& text : layer.texts) {
                // The counter runs across all layers. The break leaves just the current layer's
                // loop, but each later layer stops at its first text for the same reason, so the
                // limit holds for the whole drawing.
                if (texts >= maxUnderlayTexts) break;
                // Rejects zero, negative, NaN and infinite heights before they reach the node's
                // scale. Such texts do not count towards the limit.
                if (text.text.empty() || !(text.height > 0) || !std::isfinite(text.height)) continue;
                TextShape shape;
                shape.text = text.text;
                shape.fontSize = 1;
                shape.extrusion = 0;
                shape.flatness = 0.5f;
                // The labels share the line mesh's material, so they take on the same colour and
                // opacity.
                NodePtr label = Node::make(Geometry::make(std::move(shape), material), "text");
                label->setPosition({text.x, 0.001f, -text.y});
                label->setEulerAngles({-pi / 2, 0, float(finite(text.angle) * std::numbers::pi / 180)});
                // Heights are in source units, and the parent node scales them on: a text 250 high
                // in a drawing with scale 0.001 comes out 0.25 m high.
                label->setScale({text.height, text.height, text.height});
                label->setCategoryMask(AuxiliaryCategory);
                label->setCastsShadow(false);
                node->addChild(std::move(label));
                ++texts;
            }
        }
        return node;
    }

    if (input.image && input.width > 0 && input.height > 0) {
        auto mesh = std::make_shared<MeshData>();
        const float w = float(input.width), h = float(input.height);
        // The picture spans (0, 0) to (width, height) source units, its top row at y = height.
        mesh->positions = {{0, 0, -h}, {w, 0, -h}, {w, 0, 0}, {0, 0, 0}};
        mesh->normals.assign(4, glm::vec3(0, 1, 0));
        // Texture row 0 belongs to the picture's top edge, which lies at z = −h, so the picture
        // reads upright when seen from above with −z up.
        mesh->texcoords = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        // Both triangles run counter-clockwise seen from above, which agrees with the upward
        // normals.
        mesh->indices = {0, 2, 1, 0, 3, 2};
        mesh->computeBounds();
        MaterialData data;
        data.name = "underlay";
        data.diffuse.contents = input.image;
        data.diffuse.sampling.mip = Filter::Linear;
        data.lightingModel = LightingModel::Constant;
        data.transparency = opacity;
        data.doubleSided = true;
        data.writesDepth = false;
        node->setGeometry(Geometry::make(MeshShape{std::move(mesh)}, Material::make(std::move(data))));
        return node;
    }
    return nullptr;
}

// Brings the object nodes in line with the rooms' items while reusing as much as possible. An item
// with unchanged storage at the same index is taken over as it is; an edited one with the same
// geometry key just gets its transform updated; a new key builds a new model. Entries not met in
// this pass are removed at the end.
void SceneCoordinator::updateObjects(const SceneInputs& inputs, const std::vector<core::PlanRoom>& rooms) {
    const core::RenderQuality quality = inputs.quality;
    const bool detail = quality != core::RenderQuality::Work;
    const bool studio = quality == core::RenderQuality::Studio;
    // The quality belongs to the key, since the same object gets a different model at each level
    // of detail.
    const std::string qualitySuffix = std::string("|quality:") + std::string(qualityWord(quality));
    // Each pass has its own number. An entry stamped with it was met in this pass, an older stamp
    // means its object is gone or hidden.
    const std::uint64_t generation = ++m_generation;
    std::size_t visibleCount = 0;
    // Stands for an object that was left out (hidden) the last time.
    static ObjectEntry skipped;

    for (const core::PlanRoom& room : rooms) {
        const std::string roomID = room.id();
        auto found = m_objectsNodes.find(roomID);
        if (found == m_objectsNodes.end()) continue;
        Node* objectsNode = found->second;
        // Empty on a room's first pass, so the comparison by index finds nothing and each item
        // takes the long way.
        RoomObjects& last = m_roomObjects[roomID];
        std::vector<std::string> hidden = hiddenLayers(room);
        const bool sameLayers = hidden == last.hiddenLayers;
        const std::vector<core::PlanObject>& items = room.items();
        const std::vector<core::PlanObject>& before = last.room.items();
        // Items that are passed over below keep this placeholder, so the entries always match the
        // items index for index.
        std::vector<ObjectEntry*> entries(items.size(), &skipped);
        std::optional<core::ItemIndex> ownIndex;

        for (std::size_t i = 0; i < items.size(); ++i) {
            const core::PlanObject& object = items[i];
            const core::JSONObject& raw = object.raw();
            // The same map at the same place as last time: nothing about this object changed.
            if (sameLayers && i < before.size() && i < last.entries.size() &&
                raw.sharesStorageWith(before[i].raw())) {
                // Was hidden last time, and neither the object nor the hidden layers have changed,
                // so it still is. It gets no stamp and is not counted.
                ObjectEntry* entry = last.entries[i];
                if (entry == &skipped) continue;
                if (entry->seen != generation) ++visibleCount;
                entry->seen = generation;
                entries[i] = entry;
                // The entry holds a plain pointer, while adding a child needs a shared one;
                // shared_from_this() supplies it from the node's existing owner.
                if (entry->container->parent() != objectsNode)
                    objectsNode->addChild(entry->container->shared_from_this());
                continue;
            }
            if (raw.flag("hidden", false) || layerHidden(object, hidden)) continue;

            std::string_view idView = raw.textView("id", "");
            auto entryIt = m_entries.find(idView);
            ObjectEntry* entry = entryIt == m_entries.end() ? nullptr : &entryIt->second;
            // The same storage at a different index means the object merely moved within the list;
            // its model is still right and no key has to be made.
            if (!entry || !entry->raw.sharesStorageWith(raw)) {
                // Hanging lights are built upside down, which the shape key alone does not say.
                bool hanging = false;
                if (object.isLight()) {
                    if (auto support = object.supportID()) {
                        // The index over the room's items is built at the first light that has a
                        // support, so rooms without one do not pay for it.
                        if (!ownIndex) ownIndex.emplace(items);
                        long at = ownIndex->find(*support);
                        hanging = at >= 0 && items[std::size_t(at)].type() == "truss";
                    }
                }
                std::string key = geometryKey(object) + qualitySuffix + (hanging ? "|hanging" : "");
                std::string id(idView);
                // An edit that leaves the key the same, such as one that does not affect the
                // shape, keeps the model and goes straight to the transform below.
                if (!entry || m_objectKeys[id] != key) {
                    if (entry) entry->container->removeFromParent();
                    NodePtr node = Node::make("object:" + id);
                    NodePtr model = ModelLibrary::shared().model(object, detail, studio);
                    if (hanging) {
                        // Upside down and raised by its height, around the model's own placement.
                        NodePtr turned = Node::make("hanging");
                        turned->setEulerAngles({0, 0, pi});
                        // The half turn about z sends height y to −y, and raising it by h gives h
                        // − y: in a lamp 0.5 high, a part at 0.1 ends up at 0.4, and the whole
                        // still fills the range from 0 to 0.5.
                        turned->setPosition({0, float(finite(object.h(), 1)), 0});
                        turned->addChild(std::move(model));
                        model = std::move(turned);
                    }
                    node->addChild(std::move(model));
                    objectsNode->addChild(node);
                    // Pointers to entries are kept in the lists built here and in those of earlier
                    // passes, so the map must not move its elements when it grows.
                    entry = &m_entries[id];
                    entry->container = node.get();
                    m_objectNodes[id] = std::move(node);
                    m_objectKeys[id] = std::move(key);
                }
                entry->raw = raw;
            }
            // Counted on the first stamp only. Two items with the same id share one entry and must
            // count once, or the comparison with the number of entries below would be off.
            if (entry->seen != generation) ++visibleCount;
            entry->seen = generation;
            entries[i] = entry;
            Node* container = entry->container;
            if (container->parent() != objectsNode) objectsNode->addChild(container->shared_from_this());
            glm::vec3 position{float(finite(object.x())), float(finite(object.y())),
                               float(finite(object.z()))};
            // Transforms are written only when they differ, so an edit that does not move the
            // object leaves its node alone.
            if (container->position() != position) container->setPosition(position);
            glm::vec3 angles{0, float(finite(object.rotation()) * std::numbers::pi / 180), 0};
            if (container->eulerAngles() != angles) container->setEulerAngles(angles);
        }
        // Keeping a copy of the room lets the next pass see by shared storage which objects were
        // not edited.
        last.room = room;
        last.hiddenLayers = std::move(hidden);
        last.entries = std::move(entries);
    }

    // Each stamped entry was counted once, so equal numbers mean that all were met and the sweep
    // can be skipped. With three entries and two visible objects, one is stale and is removed.
    if (visibleCount != m_entries.size()) {
        for (auto it = m_entries.begin(); it != m_entries.end();) {
            if (it->second.seen == generation) {
                ++it;
                continue;
            }
            it->second.container->removeFromParent();
            m_objectNodes.erase(it->first);
            m_objectKeys.erase(it->first);
            // The maps are keyed by the same id and have to be cleaned up together, or an object
            // that comes back would meet leftovers of its old state.
            m_geometryKeys.erase(it->first);
            it = m_entries.erase(it);
        }
        // Remembered places may point at entries just removed; they are rebuilt next time.
        for (auto& [id, last] : m_roomObjects)
            for (ObjectEntry*& e : last.entries)
                if (e != &skipped && e->seen != generation) e = &skipped, last.room = core::PlanRoom();
    }
}

// The object's own key text, cached by id. A cached text is valid as long as the object still
// shares the storage it was made from; otherwise it is made again and replaces the old one.
std::string SceneCoordinator::geometryKey(const core::PlanObject& object) {
    // Kept across room rebuilds: a quality change rebuilds every model but no key text.
    auto found = m_geometryKeys.find(object.raw().textView("id", ""));
    if (found != m_geometryKeys.end() && found->second.first.sharesStorageWith(object.raw()))
        return found->second.second;
    std::string key = object.geometryKey();
    m_geometryKeys[object.id()] = {object.raw(), key};
    return key;
}

// Draws a wire box around each selected object of the active room. The boxes hang under their own
// node, so rebuilding the rooms does not remove them; a new render revision, selection or view
// mode does rebuild them.
void SceneCoordinator::highlight(const SceneInputs& inputs) {
    if (inputs.renderRevision == m_lastRevision && inputs.selection == m_lastSelection &&
        m_highlightView == inputs.viewMode)
        return;
    m_lastRevision = inputs.renderRevision;
    m_lastSelection = inputs.selection;
    m_highlightView = inputs.viewMode;
    m_selectionRoot->removeAllChildren();
    // Comes after the old boxes are cleared, so entering the building view or emptying the project
    // leaves no box behind.
    if (inputs.viewMode == core::ViewMode::Building || inputs.project.rooms().empty()) return;

    for (const core::PlanObject& object : inputs.project.activeRoom().items()) {
        if (!inputs.selection.count(object.raw().textView("id", ""))) continue;
        // The extra 0.05 puts the box 0.025 outside the object on each side, so its lines do not
        // coincide with the object's faces.
        const float w = float(finite(object.w(), 1)) + 0.05f, h = float(finite(object.h(), 1)) + 0.05f,
                    d = float(finite(object.d(), 1)) + 0.05f;
        auto mesh = std::make_shared<MeshData>();
        mesh->primitive = MeshData::Primitive::Lines;
        // The bits of i choose the corner: bit 0 for x, bit 1 for y, bit 2 for z. Corner 5 is
        // binary 101 and lies at +x, −y, +z. The edges below rely on this numbering.
        for (int i = 0; i < 8; ++i)
            mesh->positions.emplace_back((i & 1 ? 0.5f : -0.5f) * w, (i & 2 ? 0.5f : -0.5f) * h,
                                         (i & 4 ? 0.5f : -0.5f) * d);
        // The twelve edges: pairs of corners that differ in one bit.
        for (std::uint32_t a = 0; a < 8; ++a)
            for (std::uint32_t bit : {1u, 2u, 4u})
                if (!(a & bit)) {
                    mesh->indices.push_back(a);
                    mesh->indices.push_back(a | bit);
                }
        mesh->computeBounds();
        MaterialData data;
        data.diffuse.contents = Color::hex(object.locked() ? "#d39a44" : "#278566");
        data.lightingModel = LightingModel::Constant;
        // Without a depth test the box stays visible when other objects stand in front of it.
        data.readsDepth = false;
        NodePtr box = Node::make(Geometry::make(MeshShape{std::move(mesh)}, Material::make(std::move(data))),
                                 "selection:" + object.id());
        box->setRenderingOrder(100);
        box->setCategoryMask(AuxiliaryCategory);
        box->setCastsShadow(false);
        // The object's y is its underside, while the box is centred on its origin, so half the
        // height is added: an object at y = 0 and 2 high has its box centred at 1.
        box->setPosition({float(finite(object.x())), float(finite(object.y()) + finite(object.h(), 1) / 2),
                          float(finite(object.z()))});
        box->setEulerAngles({0, float(finite(object.rotation()) * std::numbers::pi / 180), 0});
        m_selectionRoot->addChild(std::move(box));
    }
}

// Writes the image settings for the quality and mood into the given camera and leaves its
// placement and projection alone, so it can serve both the scene's own camera and a different one
// in use by the viewport.
void SceneCoordinator::applyRenderSettings(Camera& camera, const SceneInputs& inputs, bool ambient) const {
    const bool detail = inputs.detail();
    const bool studio = inputs.quality == core::RenderQuality::Studio;
    camera.wantsHDR = detail || ambient;
    camera.exposureAdaptation = false;
    camera.bloomIntensity = ambient ? 0.7 : 0;
    camera.bloomThreshold = 1.0;
    // Not in the building view: its radius is far below a pixel there, and on a large plan the
    // pass is a fifth of the frame.
    camera.ambientOcclusionIntensity = detail && inputs.viewMode != core::ViewMode::Building ? 0.6 : 0;
    camera.ambientOcclusionRadius = studio ? 0.22 : 0.15;
    camera.ambientOcclusionBias = 0.015;
    // Darkens the detailed daylight view by 0.8; the ambient view and the plain one keep their
    // exposure.
    camera.exposureOffset = detail && !ambient ? -0.8 : 0;
}

// Rebuilds lights, background, environment and the image settings together when the key or the
// active room changes. All of them sit behind the same early return, so a new input that affects
// any of them has to go into the key.
void SceneCoordinator::updateLighting(const SceneInputs& inputs, ViewportState& view) {
    // The ambient mood applies in the perspective view alone; the top and building views stay
    // bright even when it is switched on.
    const bool ambient = inputs.ambient && inputs.viewMode == core::ViewMode::Perspective;
    const core::Project& project = inputs.project;
    std::string key;
    key += ambient ? 'A' : 'a';
    key += project.rooms().empty() ? std::string() : project.activeRoomID();
    key += '|';
    key += text(inputs.viewMode);
    key += '|';
    key += qualityWord(inputs.quality);
    key += inputs.haze ? 'H' : 'h';
    appendNumber(key, inputs.hazeDensity);
    // The lights follow the active room alone: an edit elsewhere (the title, another room) leaves
    // its storage shared with the copy kept here, and a frame of a large room is not redrawn for it.
    const core::PlanRoom* room = project.rooms().empty() ? nullptr : &project.activeRoom();
    // The room's own data and its items are compared separately, and both must still be shared.
    // Without a room, the state is unchanged if none was kept last time either.
    const bool sameRoom = room ? m_lightRoom && m_lightRoom->raw().sharesStorageWith(room->raw()) &&
                                     m_lightRoom->sharesItemsWith(*room)
                               : !m_lightRoom;
    if (key == m_lightKey && sameRoom) return;
    m_lightKey = std::move(key);
    m_lightRoom = room ? std::optional<core::PlanRoom>(*room) : std::nullopt;

    const bool detail = inputs.detail();
    const bool studio = inputs.quality == core::RenderQuality::Studio;
    // With no room there is nothing to light, and the lights of the last room must not stay
    // behind.
    if (!project.rooms().empty())
        NativeLighting::build(*m_lighting, project.activeRoom(), ambient, detail, inputs.haze,
                              finite(inputs.hazeDensity), studio);
    else
        m_lighting->removeAllChildren();

    m_scene.setBackground(Color::hex(ambient ? "#10171f" : "#e8ede9"));
    // The environment image lights the detailed daylight view. The ambient view leaves it out so
    // that the room's own lights carry the picture, and the plain view does without it.
    if (detail && !ambient)
        m_scene.setEnvironment(SceneResources::current().root / "Materials" / "studio-small-02-2k.hdr", 0.35);
    else
        m_scene.setEnvironment(std::nullopt, 0);

    applyRenderSettings(*m_camera->camera(), inputs, ambient);
    m_camera->touch();
    // The viewport may be looking through another camera node than the one owned here; that one
    // gets the same settings, while the own camera is not written twice.
    if (view.pointOfView && view.pointOfView != m_camera.get() && view.pointOfView->camera()) {
        applyRenderSettings(*view.pointOfView->camera(), inputs, ambient);
        view.pointOfView->touch();
    }

    // Studio takes 8 samples where the viewport allows it and 4 otherwise; the detailed level
    // takes 4 and the plain one 2.
    if (studio)
        view.antialiasing = view.maxSamples >= 8 ? 8 : 4;
    else
        view.antialiasing = detail ? 4 : 2;
    view.temporalAntialiasing = studio;
    Camera& camera = *m_camera->camera();
    // The camera repeats what was just set on the viewport; the two must agree.
    camera.multisampling = view.antialiasing;
    camera.temporalAntialiasing = studio;
    camera.jitter = studio;
}

// Frames the shown rooms: collects their corners, takes the bounding rectangle and places the
// camera by its size and the shape of the viewport. It then makes the own camera the viewport's
// point of view.
void SceneCoordinator::fit(const SceneInputs& inputs, ViewportState& view) {
    const core::Project& project = inputs.project;
    const core::ViewMode mode = inputs.viewMode;
    std::vector<core::Point2> points;
    if (mode == core::ViewMode::Building) {
        for (const core::PlanRoom& room : project.roomsOnFloor(inputs.buildingFloor)) {
            // Turns each corner as the room node's rotation about y does, then shifts it by the
            // room's position. At 90° the corner (1, 0) goes to (0, −1). The signs must match the
            // node's, or the frame would miss turned rooms.
            const double r = finite(room.rotation()) * std::numbers::pi / 180;
            const core::Point2 p = room.position();
            for (core::Point2 q : room.points())
                points.push_back({p.x + q.x * std::cos(r) + q.z * std::sin(r),
                                  p.z + q.z * std::cos(r) - q.x * std::sin(r)});
        }
    } else if (!project.rooms().empty()) {
        points = project.activeRoom().points();
    }
    // One NaN or infinite corner would spoil the bounds, so such points are removed first.
    std::erase_if(points, [](core::Point2 p) { return !std::isfinite(p.x) || !std::isfinite(p.z); });

    // Used when no point is left: a rectangle of 16 by 12 around the origin, the same size as the
    // fallback for a room.
    double minX = -8, maxX = 8, minZ = -6, maxZ = 6;
    if (!points.empty()) {
        minX = maxX = points[0].x;
        minZ = maxZ = points[0].z;
        for (core::Point2 p : points) {
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
            minZ = std::min(minZ, p.z);
            maxZ = std::max(maxZ, p.z);
        }
    }
    const glm::dvec3 c{(minX + maxX) / 2, 0, (minZ + maxZ) / 2};
    const double xExtent = maxX - minX, zExtent = maxZ - minZ;
    const double s = std::max(xExtent, zExtent);
    // Width over height of the viewport. The inner limit avoids dividing by zero before the
    // viewport has a size, the outer one keeps a very narrow window from sending the camera far
    // away.
    const double a = std::max(double(view.size.x) / std::max(double(view.size.y), 1.0), 0.4);
    // Moves the camera back in narrow windows, where the width limits the view: at an aspect of
    // 0.6 the factor is 2, from 1.2 upwards it is 1, and at the lowest aspect it reaches 3.
    const double k = std::max(1.2 / a, 1.0);

    Camera& camera = *m_camera->camera();
    camera.orthographic = mode == core::ViewMode::Top;
    // Takes whichever direction needs more room. For 16 by 12 at an aspect of 4:3 both come to
    // 7.44; a narrower window makes the width decide.
    camera.orthographicScale = std::max(0.62 * zExtent, 0.62 * xExtent / a);

    glm::vec3 eye, target, up;
    if (mode == core::ViewMode::Top) {
        // Looks down from at least 50, so a small room is still seen from well above. The size on
        // screen comes from the orthographic scale, not from this height.
        eye = {float(c.x), float(std::max(2 * s, 50.0)), float(c.z + 0.001)};
        target = glm::vec3(c);
        // The view is straight down, so the usual up along y would be almost parallel to it; −z
        // points up the screen instead.
        up = {0, 0, -1};
    } else {
        // A raised view from the +x, +z side, at a distance in proportion to the size: s = 16 and
        // k = 1 give an offset of (12.8, 13.6, 16.8) from the centre.
        eye = {float(c.x + 0.8 * s * k), float(0.85 * s * k), float(c.z + 1.05 * s * k)};
        target = {float(c.x), mode == core::ViewMode::Building ? 2.0f : 0.6f, float(c.z)};
        up = {0, 1, 0};
    }
    m_camera->setPosition(eye);
    m_camera->setOrientation(lookRotation(eye, target, up));
    m_camera->touch();
    view.pointOfView = m_camera.get();
    view.orbitTarget = {float(c.x), 0, float(c.z)};
    view.inertia = true;
}

// Shows a half-transparent preview of the given object, or removes it when given null. The old
// preview is dropped on each call, so at most one exists.
void SceneCoordinator::ghost(const core::PlanObject* object) {
    m_ghost->removeAllChildren();
    if (!object) return;
    // The plainest form of the model, whatever the quality of the view; a preview is replaced
    // often.
    NodePtr model = ModelLibrary::shared().model(*object, false, false);
    NodePtr holder = Node::make("ghost-model");
    holder->setPosition({float(finite(object->x())), float(finite(object->y())), float(finite(object->z()))});
    holder->setEulerAngles({0, float(finite(object->rotation()) * std::numbers::pi / 180), 0});
    holder->addChild(std::move(model));
    holder->setOpacity(0.45f);
    // The mask is set on the holder and all nodes below it, after the model has been added, since
    // a node added later would be missed.
    setMaskDeep(*holder, AuxiliaryCategory);
    holder->visit([](Node& n) { n.setCastsShadow(false); });
    m_ghost->addChild(std::move(holder));
}

} // namespace kovela::scene
