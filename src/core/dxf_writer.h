#pragma once

#include "core/project.h"

#include <string>

namespace kovela::core {

// The floor plan as a drawing for CAD programs, in millimetres: one closed polyline per room contour (layer
// "ROOMS") and per visible object footprint ("BUILDING" for fixed objects, else "EQUIPMENT"), in site
// coordinates with the plan's z mirrored into y. Lines end with CR LF. Around the polylines
// stands what a drawing of format AC1015 needs to be read strictly: handles and owners,
// subclass markers, the symbol tables, the model and paper space blocks and the root dictionary.
// Throws PlanError "Nicht endliche Zahl" for a coordinate that is not finite.
std::string dxfString(const Project& project);

// A length in the DXF's number form: the shortest text that reads back to the same double,
// always with a fractional part, in exponent form below 0.0001 and from 1e16 on.
std::string dxfNumber(double value);

} // namespace kovela::core
