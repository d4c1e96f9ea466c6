// Any bytes as a DXF underlay: read or refused with PlanError, never a crash; what is read is
// finite and can be indexed, snapped to and traced.
#include "core/plan_error.h"
#include "core/underlay/dxf_reader.h"
#include "core/underlay/underlay_index.h"
#include "fuzz_check.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

using namespace kovela;
using namespace kovela::core;

namespace {

void checkGeometry(const UnderlayGeometry& g) {
    fuzz::check(std::isfinite(g.originX) && std::isfinite(g.originY), "origin not finite");
    fuzz::check(g.metresPerUnit > 0, "no unit");
    for (const UnderlayLayer& l : g.layers) {
        fuzz::check(l.segments.size() % 4 == 0 && l.points.size() % 2 == 0, "ragged coordinates");
        for (float v : l.segments)
            fuzz::check(std::isfinite(v), "segment not finite");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // Large files are read in pieces at once; small inputs take that path only when asked.
    try {
        checkGeometry(DxfReader::read(bytes, 3));
    } catch (const PlanError&) {
    }
    std::shared_ptr<UnderlayGeometry> g;
    try {
        g = std::make_shared<UnderlayGeometry>(DxfReader::read(bytes));
    } catch (const PlanError&) {
        return 0;
    }
    checkGeometry(*g);
    UnderlayIndex index(g, {});
    Extents e = index.extents();
    if (!e.empty()) {
        double cx = (e.minX + e.maxX) / 2, cy = (e.minY + e.maxY) / 2;
        index.snap(cx, cy, (e.maxX - e.minX) / 10 + 1);
        index.contourAround(cx, cy);
    }
    return 0;
}
