// A decoded project merged with itself keeps its own rooms first and adds a copy of each.
#include "core/plan_error.h"
#include "core/project.h"
#include "core/project_files.h"
#include "fuzz_check.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

using namespace kovela;
using namespace kovela::core;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Project project;
    try {
        project = Project::decode({reinterpret_cast<const char*>(data), size});
    } catch (const PlanError&) {
        return 0;
    } catch (const JSONSyntaxError&) {
        return 0;
    }
    Project merged = ProjectFiles::merged(project, project);
    const auto& rooms = project.rooms();
    fuzz::check(merged.rooms().size() == 2 * rooms.size(), "the merge does not double the rooms");
    for (std::size_t i = 0; i < rooms.size(); ++i)
        fuzz::check(merged.rooms()[i] == rooms[i], "the merge changed a room of the receiving project");
    fuzz::check(merged.id() == project.id(), "the merge changed the project identifier");
    try {
        merged.validate(); // the editor rejects a merge that does not validate; only crashes count
    } catch (const PlanError&) {
    }
    return 0;
}
