// kovela-cli model convert|add: own models from 3-D files.
#include "cli/cli_support.h"
#include "cli/model_convert.h"

#include "core/file_io.h"
#include "core/model/custom_catalog.h"
#include "core/plan_error.h"
#include "core/project_files.h"
#include "core/translation.h"
#include "editor/app_resources.h"
#include "editor/language.h"
#include "editor/model/model_import.h"

#include <QCoreApplication>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <new>
#include <sys/resource.h>
#include <thread>

namespace kovela::cli {

namespace {

// 8 × 2^30 = 8589934592 bytes; the shift runs on rlim_t because the result does not fit a 32-bit
// int. The message for std::bad_alloc in convertModel() spells out "8 GB", so the two change
// together.
constexpr rlim_t kMemoryLimit = rlim_t(8) << 30;

// Formats with three decimals, 1.2 becoming "1.200", and hands the text to core::shownNumber() for
// the displayed form. convertModel() also passes lengths here that are still in the units of the
// source file.
std::string metres(double v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.3f", v);
    return core::shownNumber(buffer);
}

// At most ModelLimits::triangles, so an int holds it.
std::string triangles(std::size_t n) {
    return core::translate("Cli", "%n Dreiecke", nullptr, int(n));
}

// Lets tests show that a crashing or hanging importer ends only this process.
void testFault() {
    // Unset or with another value, the variable changes nothing. std::abort() raises no exception,
    // so the handlers in convertModel() cannot turn the crash into an ordinary failure.
    const char* fault = std::getenv("KOVELA_MODEL_CONVERT_FAULT");
    if (!fault) return;
    if (std::string_view(fault) == "crash") std::abort();
    if (std::string_view(fault) == "hang")
        for (;;)
            std::this_thread::sleep_for(std::chrono::seconds(1));
}

// A hostile file may ask an importer for any amount of memory; this process gets a bound, so the
// machine keeps its memory and the importer fails instead. The sanitizers reserve far more
// address space than they use, so their builds keep the default.
void limitMemory() {
#if defined(__SANITIZE_ADDRESS__)
    return;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    return;
#endif
#endif
    // Soft and hard limit are the same, so the process cannot raise its bound again without
    // privileges. Allocations past it fail, which C++ code sees as std::bad_alloc.
    rlimit limit{kMemoryLimit, kMemoryLimit};
    setrlimit(RLIMIT_AS, &limit);
}

int convertModel(const Command& self, std::span<const std::string> args) {
    auto parsed = parse(self, args, {}, {});
    if (!parsed) return Usage;
    if (parsed->positional.size() != 2)
        return usage(self, core::translate("Cli", "eine Modelldatei und das Ziel (.glb) angeben."));
    const std::string& in = parsed->positional[0];
    const std::string& out = parsed->positional[1];
    try {
        testFault();
        // Has to come before the import, since the limit acts on allocations made after it. It
        // stays in force for the rest of the process, writing the output included.
        limitMemory();
        Conversion conversion = convertModelFile(in);
        std::string bytes = core::ConvertedModels::write(conversion.model);
        if (!writeOutput(out, bytes)) return Failed;
        std::array<float, 3> size = conversion.model.bounds().size();
        // Prints x × z × y: the model has y up, so the sides appear as width, depth and height. A
        // box with sides 2, 1, 3 along x, y, z shows as 2 × 3 × 1.
        std::cout << out << ": "
                  << withArgs(core::translate("Cli", "%1 (Arbeitskopie %2), %3 × %4 × %5 Einheiten"),
                              {triangles(conversion.model.triangleCount()),
                               std::to_string(conversion.model.workTriangleCount()), metres(size[0]),
                               metres(size[2]), metres(size[1])})
                  << "\n";
        // Refused files do not make the conversion fail: the model is already written, and the
        // command still returns Success after listing them.
        for (const std::string& file : conversion.refused)
            complain(withArgs(
                core::translate("Cli", "nicht gelesen (außerhalb des Modellordners oder kein Bild): %1"),
                {file}));
    } catch (const std::bad_alloc&) {
        // Caught ahead of std::exception, its base class, whose handler would print just the bare
        // what() text.
        complain(
            withArgs(core::translate("Cli", "„%1“ braucht beim Lesen mehr als 8 GB Speicher und wird nicht "
                                            "übernommen."),
                     {std::filesystem::path(in).filename().string()}));
        return Failed;
    } catch (const std::exception& error) {
        complain(error.what());
        return Failed;
    }
    return Success;
}

int addModel(const Command& self, std::span<const std::string> args) {
    // Options in the second list take a value. The checks below run before the project is loaded,
    // so a wrong call costs no import and writes nothing.
    auto parsed = parse(self, args, {}, {"-o", "--name", "--category", "--size", "--unit"});
    if (!parsed) return Usage;
    if (parsed->positional.size() != 2)
        return usage(self, core::translate("Cli", "ein Projekt und eine Modelldatei angeben."));
    auto out = parsed->value("-o");
    if (!out) return usage(self, core::translate("Cli", "das Ziel mit -o angeben."));
    auto name = parsed->value("--name");
    if (!name || name->empty()) return usage(self, core::translate("Cli", "den Namen mit --name angeben."));
    std::string category = parsed->value("--category").value_or("Ausstattung");
    const auto& categories = core::CatalogTaxonomy::categories();
    if (std::find(categories.begin(), categories.end(), category) == categories.end()) {
        std::string list;
        for (const std::string& c : categories)
            list += (list.empty() ? "" : ", ") + c;
        return usage(self, withArgs(core::translate("Cli", "--category ist eine von: %1."), {list}));
    }
    // Stays empty without --size; the size guessed from the imported model then takes its place
    // further down.
    std::optional<std::array<double, 3>> size;
    if (auto text = parsed->value("--size")) {
        size = core::CustomCatalog::parseSize(*text);
        if (!size)
            return usage(
                self,
                core::translate(
                    "Cli", "--size ist BxTxH in Metern, je über 0 und höchstens 500, z. B. 1.2x0.8x0.75."));
    }
    std::optional<core::ModelUnit> unit;
    if (auto text = parsed->value("--unit")) {
        for (const core::ModelUnit& u : core::CustomCatalog::units())
            if (u.name == *text) unit = u;
        if (!unit) return usage(self, core::translate("Cli", "--unit ist mm, cm, m oder in."));
    }
    Loaded loaded = loadProject(parsed->positional[0]);
    if (!loaded.project) return loaded.status;
    // The model goes into this copy, which is saved to the path from -o, so the project file that
    // was read stays as it is unless both paths are the same.
    core::Project project = *loaded.project;
    const std::string& file = parsed->positional[1];
    // QCoreApplication keeps a reference to argc and uses argv for its whole life, so both are
    // declared before app and outlive it. argv ends with a null pointer, which argc does not
    // count.
    int argc = 1;
    char programName[] = "kovela-cli";
    char* argv[] = {programName, nullptr};
    QCoreApplication app(argc, argv); // the import's own messages go through Qt's translators
    editor::installLanguage(app, editor::currentLanguage());
    try {
        editor::ImportedModel imported =
            editor::ModelImport::convert(file, editor::ModelImport::defaultOptions());
        // Set before guessedSize() is called, so the guess is made with the unit from --unit. A
        // size from --size takes precedence over the guess.
        if (unit) imported.unit = *unit;
        std::array<double, 3> chosen = size.value_or(imported.guessedSize());
        core::CustomModel model = editor::ModelImport::entry(imported, *name, category, chosen);
        core::CustomCatalog::add(project, model, imported.converted, imported.original);
        core::ProjectFiles::save(project, *out, editor::AppResources::version());
        // Reads the entry back from the project, so the report shows what was stored. This relies
        // on add() putting the new model last.
        core::CustomModel added = core::CustomCatalog::of(project).back();
        std::cout << *out << ": "
                  << withArgs(core::translate("Cli", "Eigenes Modell „%1“ (%2, %3 × %4 × %5 m, %6, "
                                                     "gemessen in %7) unter „%8 / %9“"),
                              {added.entry.name, added.entry.type, metres(added.entry.w),
                               metres(added.entry.d), metres(added.entry.h),
                               triangles(imported.model.triangleCount()), imported.unit.name,
                               editor::shownName(category),
                               editor::shownName(std::string(core::CustomCatalog::groupTitle))})
                  << "\n";
    } catch (const std::exception& error) {
        complain(file + ": " + error.what());
        return Failed;
    }
    return Success;
}

} // namespace

int modelCommand(std::span<const std::string> args) {
    const Command& self = command("model");
    // Must precede subspan(1), which is undefined on an empty span.
    if (args.empty()) return usage(self, core::translate("Cli", "convert oder add angeben."));
    std::span<const std::string> rest = args.subspan(1);
    if (args[0] == "convert") return convertModel(self, rest);
    if (args[0] == "add") return addModel(self, rest);
    return usage(self, withArgs(core::translate("Cli", "unbekannter Unterbefehl „%1“ (convert oder add)."),
                                {args[0]}));
}

} // namespace kovela::cli
