#pragma once

// Placing object labels on a plan so that they do not overlap, where that is possible.

#include "core/paper/paper.h"

#include <span>
#include <vector>

namespace kovela::core::paper {

// One label to place: the object's box on paper, the preferred lower-left corner of the text
// (the Part's place: the object's centre) and the text's extent, all in points.
struct LabelRequest {
    Box object;
    double x = 0, y = 0;
    Extent size;
};

struct PlacedLabel {
    double x = 0, y = 0;  // lower-left corner of the text
    bool leader = false;  // moved away from its object: draw a line back to it
    bool leftOut = false;  // no free place was found: left out (x, y are the preferred place)
};

struct LabelArea {
    Box bounds;                 // labels stay inside
    std::vector<Box> obstacles; // and off these (legend, dimension chains)
};

// Places the labels in order: the first free one of the preferred place, the middle of the
// object, eight places around the object, then three rings further out (with a leader). Overlap tests go through a uniform
// grid, so 20,000 labels take a fraction of a second. Deterministic.
std::vector<PlacedLabel> placeLabels(std::span<const LabelRequest> labels, const LabelArea& area);

} // namespace kovela::core::paper
