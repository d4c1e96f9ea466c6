#pragma once

#include "project.h"

#include <string>

class QIODevice;

namespace kovela {

// The file forms the editor writes besides the project document. Both only read the project.
namespace Exports {

// A floor plan in millimetres: one closed polyline per room contour (layer "ROOMS") and per
// visible object footprint ("BUILDING" for fixed objects, else "EQUIPMENT"), in site
// coordinates with the plan's z mirrored into y. Lines end with CR LF. Around the polylines
// stands what a drawing of format AC1015 needs to be read strictly: handles and owners,
// subclass markers, the symbol tables, the model and paper space blocks and the root dictionary.
// Throws PlanError "Nicht endliche Zahl" for a coordinate that is not finite.
std::string dxfString(const Project& project);

// A length in the DXF's number form: the shortest text that reads back to the same double,
// always with a fractional part, in exponent form below 0.0001 and from 1e16 on.
std::string dxfNumber(double value);

// The build-up plan: an A4 page per room drawn to a scale of 1:100 · 2^n, then the material
// list in pages of 38 rows. `version` is the application version for the footers.
// Throws PlanError "PDF konnte nicht erstellt werden." when no page can be drawn.
std::string pdfData(const Project& project, const std::string& version);
// The same document written to a device, opened here when it is not; Qt's page box is left
// in whole points. Throws the same PlanError when the device cannot be written.
void writePDF(QIODevice& device, const Project& project, const std::string& version);

// The scale denominator of a room's plan page: 100, doubled until the room fits the plan area.
double planScale(double width, double depth);

} // namespace Exports
} // namespace kovela
