#pragma once

#include "core/paper/paper.h"
#include "core/project.h"

#include <QImage>
#include <QSize>

#include <optional>
#include <string>
#include <string_view>

class QIODevice;

namespace kovela::editor {

// The layout rules live in core (core/paper); the editor names them as the dialog knows them.
using PaperSize = core::paper::PaperSize;
// Standard: today's rule 1:100·2^n; Automatic: the largest of 1:20, 25, 50, 75, 100, 200, 250,
// 500, 1000 that fits; Fixed: `scale`.
using PlanScaleMode = core::paper::PlanScaleMode;

struct PlanPdfOptions {
    PaperSize paper = PaperSize::A4;
    bool landscape = false;
    PlanScaleMode scaleMode = PlanScaleMode::Standard;
    int scale = 100;         // the denominator when Fixed (one of the list above)
    bool perFloor = false;   // one page per floor, its rooms placed as on the site
    bool labels = true;
    bool materialList = true;
    std::string planner;     // the setting "Planer"; empty: left out
    std::string versionName; // the named version shown, empty when none
};

// The setup plan for printing; it only reads the project.
namespace Exports {

// A plan page per room (or per floor), each split over several pages when the chosen scale does
// not fit the paper, then the material list in pages of 38 rows. With the default options the
// pages are the Part's A4 pages, with a title block, scale bar, north arrow (turned rooms),
// dimension chains, labels and a legend added. `version` is the application version for the
// footers. Throws PlanError "PDF konnte nicht erstellt werden." when no page can be drawn.
std::string pdfData(const core::Project& project, const std::string& version, const PlanPdfOptions& options = {});
// The same document written to a device, opened here when it is not; Qt's page box is left
// in whole points. Throws the same PlanError when the device cannot be written.
void writePDF(QIODevice& device, const core::Project& project, const std::string& version,
              const PlanPdfOptions& options = {});
// The first page, drawn by the same code into an image that fits `size` (keeps the page's
// aspect), for the dialog's live preview.
QImage pdfPreview(const core::Project& project, const std::string& version, const PlanPdfOptions& options,
                  QSize size);

// Text forms shared by the dialog and the command line: "A4".."A0"; parse returns nullopt for
// anything else.
std::string text(PaperSize paper);
std::optional<PaperSize> paperSizeFromText(std::string_view text);

// The scale denominator of a room's plan page: 100, doubled until the room fits the plan area.
double planScale(double width, double depth);

} // namespace Exports
} // namespace kovela::editor
