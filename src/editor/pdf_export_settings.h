#pragma once

#include "core/project.h"
#include "editor/pdf_plan.h"

#include <QSettings>

#include <string>

namespace kovela::editor {

// The PDF export's choices as the user left them last, and the planner named on every plan. They
// live in the application's settings, not in the project: they belong to the person printing.
namespace PdfExportSettings {

// The remembered choices; a value that is missing or not understood falls back to its default.
// The planner and the version name are not choices of the export: see `forProject`.
PlanPdfOptions remembered(const QSettings& settings);
void remember(QSettings& settings, const PlanPdfOptions& options);

// The setting "Planer": the name in the title block of every plan.
std::string planner(const QSettings& settings);
void setPlanner(QSettings& settings, const std::string& name);

// The options completed for one project: the planner from the settings, and the version name
// when the project was restored from or saved as a named version.
PlanPdfOptions forProject(PlanPdfOptions options, const QSettings& settings, const core::Project& project);

// The scale denominators a user may choose, in the order the dialog lists them.
const std::vector<int>& fixedScales();

} // namespace PdfExportSettings
} // namespace kovela::editor
