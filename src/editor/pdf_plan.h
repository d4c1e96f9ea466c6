#pragma once

#include "core/project.h"

#include <string>

class QIODevice;

namespace kovela::editor {

// The build-up plan for printing; it only reads the project.
namespace Exports {

// An A4 page per room drawn to a scale of 1:100 · 2^n, then the material list in pages of 38
// rows. `version` is the application version for the footers.
// Throws PlanError "PDF konnte nicht erstellt werden." when no page can be drawn.
std::string pdfData(const core::Project& project, const std::string& version);
// The same document written to a device, opened here when it is not; Qt's page box is left
// in whole points. Throws the same PlanError when the device cannot be written.
void writePDF(QIODevice& device, const core::Project& project, const std::string& version);

// The scale denominator of a room's plan page: 100, doubled until the room fits the plan area.
double planScale(double width, double depth);

} // namespace Exports
} // namespace kovela::editor
