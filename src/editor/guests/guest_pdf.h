#pragma once

// The printed outputs of the guest list, on the page painter of the setup plan: the seating
// chart (each room's plan with names at seats and tables, the index "Wer sitzt wo", the lists
// per table and the catering counts) and the place cards.

#include "core/project.h"

#include <string>

namespace kovela::editor::GuestExports {

// A4 landscape. Throws PlanError "PDF konnte nicht erstellt werden." when it cannot be written,
// and "Keine Gäste im Projekt." when there is nobody to seat.
std::string seatingChartPdf(const core::Project& project, const std::string& version);
// A4 portrait, six cards of 95 × 90 mm a page with crop marks; each card folds at its middle
// to stand 45 mm high and shows the name and table on both sides. Declined guests get none.
std::string placeCardsPdf(const core::Project& project, const std::string& version);

} // namespace kovela::editor::GuestExports
