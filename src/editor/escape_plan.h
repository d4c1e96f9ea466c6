#pragma once

#include "core/project.h"
#include "core/venue/venue_rules.h"

#include <string>

namespace kovela::editor::Exports {

// The "Bestuhlungs- und Rettungswegeplan" of the active room as a one-page PDF: seats (rows that
// break a rule in red), exits in green with their widths, the five longest escape routes with
// their lengths, the capacity table and the disclaimer. 1:100 on the smallest paper from A4 to A0
// (landscape) that holds the room, else 1:200; a room larger than A0 at 1:200 is drawn at the
// scale that fits A0. Throws PlanError "PDF konnte nicht erstellt werden." when nothing can be
// written.
std::string escapePlanPdf(const core::Project& project, const core::VenueRules& rules,
                          const std::string& version);

// The project's rule set ("venueRules", default "Muster") from the resources' venue-rules.json.
// Throws PlanError with a German message when the file or the set is missing.
const core::VenueRules& projectVenueRules(const core::Project& project);

} // namespace kovela::editor::Exports
