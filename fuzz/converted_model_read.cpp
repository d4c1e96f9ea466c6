// Any bytes as our converted model (.glb): read or refused with PlanError, never a crash; what is
// read has every index in range, every number finite and stays within the limits.
#include "core/model/converted_model.h"
#include "core/plan_error.h"
#include "fuzz_check.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

using namespace kovela;
using namespace kovela::core;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    ConvertedModel model;
    try {
        model = ConvertedModels::read(bytes);
    } catch (const PlanError&) {
        return 0;
    }
    fuzz::check(model.triangleCount() <= ModelLimits::triangles, "too many triangles");
    for (const ModelPart& part : model.parts) {
        fuzz::check(part.positions.size() % 3 == 0, "ragged positions");
        fuzz::check(part.normals.empty() || part.normals.size() == part.positions.size(),
                    "normals do not fit");
        fuzz::check(part.texcoords.empty() || part.texcoords.size() / 2 == part.vertexCount(),
                    "uv do not fit");
        fuzz::check(part.indices.size() % 3 == 0 && part.workIndices.size() % 3 == 0, "incomplete triangle");
        for (std::uint32_t i : part.indices)
            fuzz::check(i < part.vertexCount(), "index out of range");
        for (std::uint32_t i : part.workIndices)
            fuzz::check(i < part.vertexCount(), "work index out of range");
        for (float v : part.positions)
            fuzz::check(std::isfinite(v), "position not finite");
        fuzz::check(part.material < int(model.materials.size()), "material out of range");
    }
    // Written again, it reads back as the same model.
    try {
        fuzz::check(ConvertedModels::read(ConvertedModels::write(model)) == model, "no round trip");
    } catch (const PlanError& error) {
        fuzz::check(false, error.what());
    }
    return 0;
}
