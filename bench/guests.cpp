// Figures for the guest list on a gala of 10,000 seats (250 round tables of ten and 75 rows of
// 100 chairs): importing 10,000 guests from CSV (target <= 0.5 s), placing them automatically
// (target <= 1 s) and the seating chart PDF of all of them (target <= 5 s).
#include "core/guests/auto_seating.h"
#include "core/guests/guest_csv.h"
#include "core/project.h"
#include "editor/guests/guest_pdf.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include <cmath>
#include <string>

using namespace kovela;
using namespace kovela::core;

namespace {

// The position goes in as the centre of the object: `gala` lays chairs out around a table's own x
// and z. The height is 0.8 for tables and chairs alike.
PlanObject object(const std::string& id, const char* type, double x, double z, double w, double d) {
    return PlanObject(
        JSONObject{{"id", id}, {"type", type}, {"x", x}, {"z", z}, {"w", w}, {"d", d}, {"h", 0.8}});
}

// Builds 2,500 chairs at tables and 7,500 in rows. `room` is a local value, so its size and items
// reach the project only through `setActiveRoom` at the end.
Project gala() {
    Project project("Gala");
    PlanRoom room = project.rooms().front();
    room.setW(140);
    room.setD(90);
    std::vector<PlanObject> items;
    // 250 round tables with ten chairs each, in a block of 25 × 10.
    for (int t = 0; t < 250; ++t) {
        // The remainder picks the column and the integer division the row. Table 249 gets column
        // 24 and row 9, so its centre is (11.8, -11.2).
        double cx = -65 + (t % 25) * 3.2, cz = -40 + (t / 25) * 3.2;
        items.push_back(object("t" + std::to_string(t), "tableround", cx, cz, 1.8, 1.8));
        for (int c = 0; c < 10; ++c) {
            // Ten chairs stand 36 degrees apart on a circle of radius 1.25, outside the table's
            // 0.9. The angle is in radians here and turned into degrees for `setRotation`.
            double a = c * 2 * M_PI / 10;
            PlanObject chair = object("t" + std::to_string(t) + "c" + std::to_string(c), "foldchair",
                                      cx + 1.25 * std::cos(a), cz + 1.25 * std::sin(a), 0.45, 0.5);
            chair.setRotation(a * 180 / M_PI);
            items.push_back(chair);
        }
    }
    // 75 rows of 100 numbered chairs.
    for (int r = 0; r < 75; ++r)
        for (int c = 0; c < 100; ++c) {
            // The rows reach from x = -30 to 24.45 and from z = -8 to 40.1. They start behind the
            // last ring of table chairs, whose centres end near z = -9.95, so the two blocks do
            // not overlap.
            PlanObject chair = object("r" + std::to_string(r) + "c" + std::to_string(c), "foldchair",
                                      -30 + c * 0.55, -8 + r * 0.65, 0.45, 0.5);
            // All row chairs share one group and have numbers from "1-1" to "75-100"; the chairs
            // at tables get neither value.
            chair.raw().set("groupId", "block");
            chair.raw().set("seatNumber", std::to_string(r + 1) + "-" + std::to_string(c + 1));
            items.push_back(chair);
        }
    room.setItems(std::move(items));
    project.setActiveRoom(room);
    return project;
}

// 10,000 guests in groups of 1 to 12, a menu each, as a spreadsheet writes them.
std::string guestCsv() {
    std::string csv = "\xEF\xBB\xBFVorname;Nachname;Gruppe;Menü;E-Mail;Zusage\r\n";
    const char* menus[] = {"Fleisch", "Fisch", "Vegetarisch", "Vegan"};
    int group = 0, left = 0;
    for (int i = 0; i < 10000; ++i) {
        if (left == 0) {
            ++group;
            // Since 7 and 12 share no factor, any twelve successive groups have each size from 1
            // to 12 once. Group 1 has 8 guests, group 2 has 3.
            left = 1 + (group * 7) % 12;
        }
        --left;
        // Surnames repeat after 997 guests, while first names and mail addresses stay unique. The
        // menu changes with each guest, not with each group.
        csv += "Gast" + std::to_string(i) + ";Müller-" + std::to_string(i % 997) + ";Gruppe " +
               std::to_string(group) + ";" + menus[i % 4] + ";gast" + std::to_string(i) +
               "@example.org;ja\r\n";
    }
    return csv;
}

void ImportGuests(benchmark::State& state) {
    Project project = gala();
    std::string csv = guestCsv();
    std::size_t guests = 0;
    for (auto _ : state) {
        // Parsing the text and turning the table into guests are both timed; building the project
        // and the CSV text is not.
        GuestTable table = GuestCsv::read(csv);
        GuestImport import = GuestCsv::prepare(project, table, table.mapping);
        guests = import.guests.size();
        benchmark::DoNotOptimize(import);
    }
    state.counters["guests"] = static_cast<double>(guests);
    state.counters["csv_MB"] = static_cast<double>(csv.size()) / 1e6;
}
BENCHMARK(ImportGuests)->Iterations(5)->Unit(benchmark::kMillisecond); // target <= 500 ms

Project galaWithGuests() {
    Project project = gala();
    GuestTable table = GuestCsv::read(guestCsv());
    Guests::setList(project, GuestCsv::prepare(project, table, table.mapping).guests);
    return project;
}

void AutoSeat(benchmark::State& state) {
    Project project = galaWithGuests();
    // The list is read once before the loop, so the timing covers the seating alone.
    std::vector<Guest> guests = Guests::list(project);
    std::size_t placed = 0, unplaced = 0;
    for (auto _ : state) {
        AutoSeatingResult result = autoSeat(project, guests);
        placed = result.placed;
        unplaced = result.unplaced;
        benchmark::DoNotOptimize(result);
    }
    state.counters["placed"] = static_cast<double>(placed);
    state.counters["unplaced"] = static_cast<double>(unplaced);
}
BENCHMARK(AutoSeat)->Iterations(5)->Unit(benchmark::kMillisecond); // target <= 1000 ms

void SeatingChart(benchmark::State& state) {
    Project project = galaWithGuests();
    // The chart needs seated guests, so the seating result is stored in the project before the
    // timed loop.
    Guests::setList(project, autoSeat(project, Guests::list(project)).guests);
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string pdf = editor::GuestExports::seatingChartPdf(project, "bench");
        bytes = pdf.size();
    }
    state.counters["pdf_MB"] = static_cast<double>(bytes) / 1e6;
}
BENCHMARK(SeatingChart)->Iterations(2)->Unit(benchmark::kMillisecond); // target <= 5000 ms

} // namespace

int main(int argc, char** argv) {
    // Fonts come with a GUI application; no screen is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt picks its platform plugin in this constructor, so the variable must be set before it.
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
