#pragma once

#include "core/geometry.h"
#include "core/project.h"
#include "core/underlay/underlay.h"

#include <string>
#include <vector>

namespace kovela::core {

// Changes of a project's underlays, as mutations for an undoable edit. Each throws PlanError
// with a German message and leaves the project as it was when it cannot be done.
namespace UnderlayEdits {

// Adds the underlay and its file to the room.
void add(Project& project, const std::string& roomID, const Underlay& underlay, const Attachment& file);
// Sets one member: "name", "x", "z", "rot", "scale", "opacity", "visible", "locked", "page",
// "hiddenLayers" (a list of names); values out of range are refused.
void set(Project& project, const std::string& roomID, const std::string& underlayID, const std::string& key,
         const JSONValue& value);
// Sets "scale" so that the source points under the room points `a` and `b` lie `distance`
// metres apart; the point `a` stays where it is.
void calibrate(Project& project, const std::string& roomID, const std::string& underlayID, Point2 a, Point2 b,
               double distance);
void remove(Project& project, const std::string& roomID, const std::string& underlayID);
// Sets the room's contour ("points") to `contour` in room coordinates.
void setRoomContour(Project& project, const std::string& roomID, const std::vector<Point2>& contour);

} // namespace UnderlayEdits
} // namespace kovela::core
