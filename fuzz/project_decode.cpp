// Any bytes as a project document: a decoded project validates and survives a round trip
// through its own encoding unchanged.
#include "core/plan_error.h"
#include "core/project.h"
#include "fuzz_check.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

using namespace kovela;
using namespace kovela::core;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    Project project;
    try {
        project = Project::decode(bytes);
    } catch (const PlanError&) {
        return 0;
    } catch (const JSONSyntaxError&) {
        return 0;
    }
    std::string first;
    try {
        project.validate();
        first = project.encoded();
    } catch (const PlanError& error) {
        fuzz::fail(error.what()); // decode already validated, so neither may fail
    }
    Project again;
    try {
        again = Project::decode(first);
    } catch (const std::exception& error) {
        fuzz::fail(error.what());
    }
    fuzz::check(again == project, "decoding the encoded project gives another project");
    fuzz::check(again.encoded() == first, "encoding is not stable");
    return 0;
}
