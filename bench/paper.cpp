// Figures for plans on paper: the PDF setup plan of the ≈195 MB reference project (19 halls of
// 20,000 objects) on A3 against decoding the same file in the same run (target ratio <= 5),
// label placement for one hall of 20,000 objects (target <= 1 s), and the export dialog's
// preview of the example project (aim < 150 ms).
#include "core/paper/labels.h"
#include "core/project.h"
#include "core/project_files.h"
#include "editor/pdf_plan.h"
#include "reference.h"

#include <benchmark/benchmark.h>

#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <vector>

namespace fs = std::filesystem;
using namespace kovela;
using namespace kovela::core;

namespace {

using Clock = std::chrono::steady_clock;

double seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Decoding the reference file, then its PDF plan on A3 with the window's other defaults.
void PdfExportA3(benchmark::State& state) {
    fs::path file = referenceProject(19, 20000);
    editor::PlanPdfOptions options;
    options.paper = editor::PaperSize::A3;
    std::vector<double> decode, pdf;
    std::size_t bytes = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        Project project = ProjectFiles::load(file);
        decode.push_back(seconds(start));
        start = Clock::now();
        std::string data = editor::Exports::pdfData(project, "bench", options);
        pdf.push_back(seconds(start));
        bytes = data.size();
        state.SetIterationTime(pdf.back());
    }
    state.counters["decode_s"] = median(decode);
    state.counters["pdf_s"] = median(pdf);
    state.counters["pdf_MB"] = static_cast<double>(bytes) / 1e6;
    state.counters["ratio"] = median(pdf) / median(decode); // target <= 5
}
BENCHMARK(PdfExportA3)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

// The labels of one hall of 20,000 objects, measured as the plan measures them, placed on an
// A3 plan area at the automatic scale.
void LabelPlacement(benchmark::State& state) {
    Project project = ProjectFiles::load(referenceProject(1, 20000));
    const PlanRoom& room = project.rooms().front();
    paper::Extent page = paper::paperExtent(paper::PaperSize::A3, false);
    paper::Box area{40, 125, page.width - 80, page.height - 242};
    double n = paper::automaticScale(room.w(), room.d(), {area.width, area.height});
    double k = paper::pointsPerMetre / n;
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPointSizeF(6);
    QFontMetricsF metrics(font);
    std::vector<paper::LabelRequest> requests;
    for (const PlanObject& object : room.items()) {
        if (object.hidden()) continue;
        double left = 1e300, right = -1e300, bottom = 1e300, top = -1e300;
        for (Point2 p : object.footprint()) {
            double x = area.x + area.width / 2 + k * p.x, y = area.y + area.height / 2 - k * p.z;
            left = std::min(left, x);
            right = std::max(right, x);
            bottom = std::min(bottom, y);
            top = std::max(top, y);
        }
        QString text = QString::fromStdString(paper::labelText(object));
        requests.push_back({{left, bottom, right - left, top - bottom},
                            area.x + area.width / 2 + k * object.x(),
                            area.y + area.height / 2 - k * object.z(),
                            {metrics.horizontalAdvance(text), metrics.ascent() + metrics.descent()}});
    }
    std::size_t leftOut = 0;
    for (auto _ : state) {
        std::vector<paper::PlacedLabel> placed = paper::placeLabels(requests, {area, {}});
        leftOut = static_cast<std::size_t>(
            std::count_if(placed.begin(), placed.end(), [](const paper::PlacedLabel& p) { return p.leftOut; }));
        benchmark::DoNotOptimize(placed);
    }
    state.counters["labels"] = static_cast<double>(requests.size());
    state.counters["left_out"] = static_cast<double>(leftOut);
    state.counters["scale"] = n;
}
BENCHMARK(LabelPlacement)->Iterations(5)->Unit(benchmark::kMillisecond); // target <= 1000 ms

// The dialog's preview of the example project: the first page into a 600 × 600 image.
void Preview(benchmark::State& state) {
    Project project = ProjectFiles::load(fs::path(KOVELA_SOURCE_DIR) / "examples" / "messestand.json");
    editor::PlanPdfOptions options;
    for (auto _ : state) benchmark::DoNotOptimize(editor::Exports::pdfPreview(project, "bench", options, {600, 600}));
}
BENCHMARK(Preview)->Iterations(20)->Unit(benchmark::kMillisecond); // aim < 150 ms

} // namespace

int main(int argc, char** argv) {
    // Fonts come with a GUI application; no screen is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
