#pragma once

#include "core/plan_room.h"

#include <string>
#include <string_view>
#include <vector>

namespace kovela::core {

// One result of the planning check: what is wrong with which objects.
struct Finding {
    Finding(std::string title, std::string detail, std::vector<std::string> objectIDs, bool warning);

    std::string id; // fresh for every finding
    std::string title;
    std::string detail;
    std::vector<std::string> objectIDs;
    bool warning = true;
};

// One line of the material list.
struct MaterialRow {
    std::string name;
    std::string type;
    int count = 0;
    friend bool operator==(const MaterialRow&, const MaterialRow&) = default;
};

// The planning check of a room and the material list of a project.
namespace Audit {

// At most this many findings come from the overlap phase's cap.
inline constexpr std::size_t findingCap = 300;

std::vector<Finding> run(const PlanRoom& room);

std::vector<MaterialRow> materialRows(const std::vector<PlanRoom>& rooms);
// One CSV field, quoted, with a leading apostrophe where a spreadsheet would see a formula.
std::string quoteCSV(std::string_view text);
// The material CSV file: byte order mark, header, one line per row, CR LF between lines.
std::string materialCSV(const std::vector<MaterialRow>& rows);

} // namespace Audit
} // namespace kovela::core
