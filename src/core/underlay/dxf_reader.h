#pragma once

#include "core/underlay/underlay_geometry.h"

#include <string_view>

namespace kovela::core {

// Reads ASCII DXF (R12 to 2018) into underlay geometry.
namespace DxfReader {

// At most this many line segments after blocks are resolved; more is refused, not swapped.
constexpr std::size_t maxSegments = 40'000'000;

// Throws PlanError with a German message for anything that is not a readable ASCII DXF:
// binary or truncated files, coordinates that are not finite or absurdly large, blocks that
// insert themselves, more than maxSegments segments.
UnderlayGeometry read(std::string_view bytes);

// The same, with the entities of a large file cut into at most `pieces` parts that are read at
// once; read() chooses the count from the file's size and the processors it may use. The
// result is the same for every count.
UnderlayGeometry read(std::string_view bytes, unsigned pieces);

// Metres per unit of a $INSUNITS code; 0 for unitless and unknown codes.
double metresPerUnit(int insunits);

} // namespace DxfReader
} // namespace kovela::core
