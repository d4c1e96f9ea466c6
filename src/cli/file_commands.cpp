// Commands that write files: export and merge.
#include "cli/cli_support.h"

#include "core/translation.h"

#include "core/plan_error.h"
#include "core/project_files.h"
#include "editor/app_resources.h"
#include "editor/exports.h"
#include "editor/guests/guest_pdf.h"
#include "editor/language.h"

#include <QGuiApplication>

#include <charconv>
#include <iostream>

namespace kovela::cli {

// Checks the whole command line before any project is read, so a mistyped option costs no loading
// time and leaves OUT untouched. "escape-plan" and "glb" are handed on to functions of their own;
// the other formats are turned into bytes here and go through writeOutput. Wrong arguments end in
// Usage, a failing export or write in Failed.
int exportCommand(std::span<const std::string> args) {
    const Command& self = command("export");
    // parse gets the options of all formats at once, so it accepts "--paper" next to "dxf". The
    // checks further down tie each group of options to its format; a new option must be added both
    // here and to one of them.
    auto parsed = parse(self, args, {"--landscape", "--per-floor", "--no-labels", "--no-materials", "--site"},
                        {"-o", "--paper", "--scale", "--rules", "--room", "--floor", "--quality"});
    if (!parsed) return Usage;
    if (parsed->positional.size() != 2)
        return usage(self, core::translate("Cli", "Format und eine Datei angeben."));
    const std::string& format = parsed->positional[0];
    // The two guest formats share this flag only for the check of the format name; which PDF is
    // built is decided again near the end.
    bool guestPdf = format == "seating" || format == "placecards";
    if (format != "dxf" && format != "pdf" && format != "json" && format != "escape-plan" &&
        format != "glb" && !guestPdf)
        return usage(self,
                     withArgs(core::translate("Cli", "unbekanntes Format „%1“ (dxf, pdf, json, escape-plan, "
                                                     "seating, placecards oder glb)."),
                              {format}));
    auto out = parsed->value("-o");
    if (!out) return usage(self, core::translate("Cli", "die Ausgabedatei mit -o angeben."));
    if (parsed->has("--rules") && format != "escape-plan")
        return usage(self, core::translate("Cli", "ein Regelwerk gibt es nur für escape-plan."));
    editor::PlanPdfOptions options;
    bool pdfOptions = parsed->has("--paper") || parsed->has("--scale") || parsed->has("--landscape") ||
                      parsed->has("--per-floor") || parsed->has("--no-labels") ||
                      parsed->has("--no-materials");
    if (pdfOptions && format != "pdf")
        return usage(self, core::translate("Cli", "Papier, Maßstab und Seiten gibt es nur für pdf."));
    bool modelOptions =
        parsed->has("--room") || parsed->has("--floor") || parsed->has("--site") || parsed->has("--quality");
    if (modelOptions && format != "glb")
        return usage(self,
                     core::translate("Cli", "Raum, Geschoss, Gelände und Qualität gibt es nur für glb."));
    // These two branches must come after the checks above and before the PDF options are read.
    // Both functions load the project themselves and rely on there being exactly two positional
    // arguments.
    if (format == "escape-plan") return exportEscapePlan(*parsed, *out);
    if (format == "glb") return exportGlb(*parsed, *out);
    if (auto paper = parsed->value("--paper")) {
        std::string upper = *paper;
        // Only a two-character text is changed: "a3" becomes "A3", while anything longer is looked
        // up as typed. The error message quotes the text the user entered, not this copy.
        if (upper.size() == 2 && upper[0] == 'a') upper[0] = 'A'; // "a3" on the command line
        std::optional<editor::PaperSize> size = editor::Exports::paperSizeFromText(upper);
        if (!size)
            return usage(self, withArgs(core::translate(
                                            "Cli", "unbekanntes Papierformat „%1“ (A4, A3, A2, A1 oder A0)."),
                                        {*paper}));
        options.paper = *size;
    }
    if (auto scale = parsed->value("--scale")) {
        if (*scale == "auto") {
            options.scaleMode = editor::PlanScaleMode::Automatic;
        } else {
            // "1:50" and "50" both leave "50". The number must use up all the digits: "50x" parses
            // as 50 but stops at the x and is refused, as is "1:", which leaves nothing. A clean
            // number such as 30 still fails when it is not a listed scale.
            std::string digits = scale->starts_with("1:") ? scale->substr(2) : *scale;
            int n = 0;
            auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
            if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() ||
                !core::paper::isListedScale(n))
                return usage(self,
                             withArgs(core::translate("Cli", "ungültiger Maßstab „%1“ (20, 25, 50, 75, 100, "
                                                             "200, 250, 500, 1000 oder auto)."),
                                      {*scale}));
            options.scaleMode = editor::PlanScaleMode::Fixed;
            options.scale = n;
        }
    }
    options.landscape = parsed->has("--landscape");
    options.perFloor = parsed->has("--per-floor");
    // Labels and the material list are on unless switched off, hence the negation, unlike the two
    // flags above.
    options.labels = !parsed->has("--no-labels");
    options.materialList = !parsed->has("--no-materials");
    Loaded loaded = loadProject(parsed->positional[1]);
    if (!loaded.project) return loaded.status;
    try {
        // The result is built completely in memory before writeOutput is called, so an export that
        // throws leaves an existing OUT as it was.
        std::string bytes;
        if (format == "json") {
            bytes = loaded.project->encoded();
        } else if (format == "dxf") {
            bytes = core::dxfString(*loaded.project);
        } else {
            // Text in a PDF needs fonts, which come with a GUI application without a screen.
            if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
            // QGuiApplication keeps references to argc and argv, so they are named variables
            // declared before it and outlive it. The platform variable has to be set before the
            // constructor runs, since that is when Qt chooses its platform; a value set by the
            // user is kept.
            int argc = 1;
            char name[] = "kovela-cli";
            char* argv[] = {name, nullptr};
            QGuiApplication app(argc, argv);
            editor::installLanguage(app, editor::currentLanguage());
            if (format == "seating")
                bytes =
                    editor::GuestExports::seatingChartPdf(*loaded.project, editor::AppResources::version());
            else if (format == "placecards")
                bytes = editor::GuestExports::placeCardsPdf(*loaded.project, editor::AppResources::version());
            else
                bytes = editor::Exports::pdfData(*loaded.project, editor::AppResources::version(), options);
        }
        return writeOutput(*out, bytes) ? Success : Failed;
    } catch (const std::exception& error) {
        complain(error.what());
        return Failed;
    }
}

int mergeCommand(std::span<const std::string> args) {
    const Command& self = command("merge");
    auto parsed = parse(self, args, {}, {"-o"});
    if (!parsed) return Usage;
    if (parsed->positional.size() < 2)
        return usage(self, core::translate("Cli", "mindestens zwei Dateien angeben."));
    auto out = parsed->value("-o");
    if (!out) return usage(self, core::translate("Cli", "das Ziel mit -o angeben."));
    Loaded first = loadProject(parsed->positional[0]);
    if (!first.project) return first.status;
    // The first project is the base that the others are merged into, one after the other from left
    // to right: for A B C the result is merged(merged(A, B), C). The order of the files on the
    // command line therefore matters, and the input files are only read.
    core::Project merged = *first.project;
    for (std::size_t i = 1; i < parsed->positional.size(); ++i) {
        Loaded next = loadProject(parsed->positional[i]);
        // The first file that cannot be loaded ends the command with its own status, before
        // anything is saved.
        if (!next.project) return next.status;
        merged = core::ProjectFiles::merged(merged, *next.project);
    }
    try {
        core::ProjectFiles::save(merged, *out, editor::AppResources::version());
    } catch (const std::exception& error) {
        complain(*out + ": " + error.what());
        return Failed;
    }
    // The summary appears only after a successful save and counts the merged project, not what the
    // later files added.
    std::cout << *out << ": " << core::translate("Cli", "%n Räume", nullptr, int(merged.rooms().size()))
              << ", " << core::translate("Cli", "%n Objekte", nullptr, int(merged.objectCount())) << "\n";
    return Success;
}

} // namespace kovela::cli
