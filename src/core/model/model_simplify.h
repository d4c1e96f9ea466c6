#pragma once

#include "core/model/converted_model.h"

#include <cstddef>

namespace kovela::core::ModelSimplify {

// Fills every part's work indices with a simplified copy of its triangles, at most `budget`
// triangles over the whole model, shared out by each part's share of the triangles. A model
// within the budget keeps its triangles.
void makeWorkCopy(ConvertedModel& model, std::size_t budget = ModelLimits::workTriangles);

} // namespace kovela::core::ModelSimplify
