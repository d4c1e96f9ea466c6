#pragma once

#include "core/project.h"
#include "core/render_quality.h"
#include "core/underlay/underlay.h"
#include "core/underlay/underlay_geometry.h"
#include "core/view_mode.h"
#include "scene/scene_graph.h"

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace kovela::scene {

// A venue underlay of a shown room with its decoded source: lines of a DXF, or a picture that
// spans width × height source units (y up).
struct SceneUnderlay {
    std::string roomID;
    core::Underlay underlay;
    std::shared_ptr<const core::UnderlayGeometry> lines;
    ImagePtr image;
    double width = 0, height = 0;
};

// Lines drawn over the active room's plan in the top view, on top of everything: escape routes,
// exits, offending rows. Room coordinates.
struct SceneMark {
    std::vector<core::Point2> points; // a polyline
    bool closed = false;
    Color color;
    friend bool operator==(const SceneMark&, const SceneMark&) = default;
};

// A text flat over the active room's plan in the top view, left end of its baseline at `at`.
struct SceneLabel {
    std::string text;
    core::Point2 at;
    double height = 0.15;
    Color color;
    friend bool operator==(const SceneLabel&, const SceneLabel&) = default;
};

// Everything of an editor's state the scene is built from, as a plain value. Built on every
// sync of a view: the project shares its storage, the rest is small.
struct SceneInputs {
    core::Project project;
    core::ViewMode viewMode = core::ViewMode::Perspective;
    // The floor the building view shows; none: every floor.
    std::optional<int> buildingFloor;
    bool showGrid = true;
    bool showWalls = false;
    bool ambient = false;
    core::RenderQuality quality = core::RenderQuality::Detail;
    bool haze = true;
    double hazeDensity = 0.6;
    // Ids of the selected objects of the active room.
    std::set<std::string, std::less<>> selection;
    // The visible underlays of the shown rooms, decoded by the window.
    std::vector<SceneUnderlay> underlays;
    // Overlays of the active room: escape routes and guests' names (top view only).
    std::vector<SceneMark> marks;
    std::vector<SceneLabel> labels;
    // A change asks for the selection boxes (render) or the camera (fit) again.
    long renderRevision = 0;
    long fitRevision = 0;

    bool detail() const { return quality != core::RenderQuality::Work; }
};

} // namespace kovela::scene
