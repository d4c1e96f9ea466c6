// venue-check: the assembly-venue check of one room.
#include "cli/cli_support.h"

#include "core/translation.h"

#include "core/venue/venue_check.h"
#include "editor/app_resources.h"
#include "editor/escape_plan.h"
#include "editor/language.h"

#include <QGuiApplication>
#include <sstream>

#include <cmath>
#include <iostream>

namespace kovela::cli {

namespace {

// Lengths in the JSON output: centimetres are what a plan can hold.
double metres(double value) {
    // Adding 0.0 turns a negative zero into a plain one: -0.004 becomes -0.4, rounds to -0.0 and
    // would otherwise appear as "-0" in the JSON.
    return std::round(value * 100) / 100 + 0.0;
}

} // namespace

// Picks the rules by precedence: the --rules option, then the project's "venueRules" text, then
// the default name. The result points into book, so the caller must keep book alive and unchanged
// while using it. A null result means status has been set and the message given; on success status
// is left as it was.
const core::VenueRules* venueRules(const Command& command, const Arguments& arguments,
                                   const core::Project& project, std::vector<core::VenueRules>& book,
                                   int& status) {
    try {
        book = core::VenueRuleBook::load(editor::AppResources::root() / "venue-rules.json");
    } catch (const std::exception& error) {
        complain(error.what());
        status = Failed;
        return nullptr;
    }
    if (auto wanted = arguments.value("--rules")) {
        const core::VenueRules* rules = core::VenueRuleBook::find(book, *wanted);
        // An unknown name in the option is a mistake in the call and gets the usage message. An
        // unknown name stored in the project is reported further down as a failure of the data.
        if (!rules)
            status = usage(command,
                           withArgs(core::translate("Cli", "Das Regelwerk „%1“ gibt es nicht."), {*wanted}));
        return rules;
    }
    std::string name = project.raw().text("venueRules", core::VenueRuleBook::defaultName);
    const core::VenueRules* rules = core::VenueRuleBook::find(book, name);
    if (!rules) {
        complain(withArgs(core::translate("Cli", "Das Regelwerk „%1“ des Projekts gibt es nicht."), {name}));
        status = Failed;
    }
    return rules;
}

// Takes the project from the second positional argument, so the caller has to make sure that there
// are at least two. The rules are settled before the GUI application is created, so a wrong rule
// name costs no Qt start.
int exportEscapePlan(const Arguments& arguments, const std::string& out) {
    const Command& self = command("export");
    Loaded loaded = loadProject(arguments.positional[1]);
    if (!loaded.project) return loaded.status;
    std::vector<core::VenueRules> book;
    int status = Success;
    const core::VenueRules* rules = venueRules(self, arguments, *loaded.project, book, status);
    if (!rules) return status;
    try {
        // Text in a PDF needs fonts, which come with a GUI application without a screen.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        // QGuiApplication keeps references to argc and argv, so these locals are declared before
        // it and outlive it. The platform is chosen in its constructor, which is why the
        // environment variable is set first; a value set by the user stays in force.
        int argc = 1;
        char name[] = "kovela-cli";
        char* argv[] = {name, nullptr};
        QGuiApplication app(argc, argv);
        // The language has to be installed before the plan is drawn, since the texts are
        // translated while the PDF is built.
        editor::installLanguage(app, editor::currentLanguage());
        std::string bytes =
            editor::Exports::escapePlanPdf(*loaded.project, *rules, editor::AppResources::version());
        return writeOutput(out, bytes) ? Success : Failed;
    } catch (const std::exception& error) {
        complain(error.what());
        return Failed;
    }
}

// The exit status carries the result of the check: Success means no findings, Failed means at
// least one, in text and JSON mode alike. A script can rely on it without reading the output.
int venueCheckCommand(std::span<const std::string> args) {
    const Command& self = command("venue-check");
    auto parsed = parse(self, args, {"--json"}, {"--room", "--rules"});
    if (!parsed) return Usage;
    if (parsed->positional.size() != 1)
        return usage(self, core::translate("Cli", "genau eine Datei angeben."));
    Loaded loaded = loadProject(parsed->positional[0]);
    if (!loaded.project) return loaded.status;
    const core::Project& project = *loaded.project;

    const core::PlanRoom* room = chosenRoom(project, parsed->value("--room"));
    // The message reads the option's value directly, which relies on chosenRoom returning null
    // only when --room was given.
    if (!room)
        return usage(self, withArgs(core::translate("Cli", "Der Raum „%1“ ist nicht im Projekt."),
                                    {*parsed->value("--room")}));

    std::vector<core::VenueRules> book;
    int status = Success;
    const core::VenueRules* rules = venueRules(self, *parsed, project, book, status);
    if (!rules) return status;

    // Messages from the check are passed on before the result and have no influence on the exit
    // status, which depends on the findings alone.
    core::VenueReport report = core::VenueCheck::run(*room, *rules);
    for (const std::string& message : report.messages)
        complain(message);
    if (parsed->has("--json")) {
        core::JSONArray findings;
        for (const core::VenueFinding& f : report.findings) {
            core::JSONArray ids;
            for (const std::string& id : f.objectIDs)
                ids.push_back(id);
            findings.push_back(core::JSONObject{
                {"rule", f.rule}, {"paragraph", f.paragraph}, {"text", f.text}, {"objectIds", ids}});
        }
        // Lengths pass through metres(), so 1.2349 is written as 1.23. The comparison of width and
        // requirement was already made on the unrounded values in the report.
        core::JSONObject out{{"room", report.room},
                             {"rules", report.rules},
                             {"applies", report.applies},
                             {"visitors", report.visitors},
                             {"exitWidth", metres(report.exitWidth)},
                             {"requiredExitWidth", metres(report.requiredExitWidth)},
                             {"longestRoute", metres(report.longestRoute)},
                             {"findings", findings}};
        std::cout << core::JSONValue(out).sorted() << "\n";
    } else {
        using core::VenueCheck::decimal;
        std::cout << withArgs(core::translate("Cli", "Raum: %1"), {room->name()}) << "\n"
                  << withArgs(core::translate("Cli", "Regelwerk: %1"), {rules->name()}) << "\n"
                  << withArgs(core::translate("Cli", "Besucher: %1 (%2 Sitzplätze)"),
                              {std::to_string(report.visitors), std::to_string(report.seats)})
                  << "\n"
                  << withArgs(core::translate("Cli", "Ausgangsbreite: %1 m, erforderlich %2 m"),
                              {decimal(report.exitWidth, 2), decimal(report.requiredExitWidth, 2)})
                  << "\n"
                  << withArgs(core::translate("Cli", "Längster Rettungsweg: %1 m, zulässig %2 m"),
                              {decimal(report.longestRoute, 1), decimal(report.routeLimit, 0)})
                  << "\n";
        if (!report.applies) {
            std::ostringstream limit;
            // The limit comes from the chosen rules, under a separate key for outdoor rooms, with
            // 200 as fallback. The stream prints a whole number as "200", where std::to_string on
            // a double would give "200.000000".
            limit << rules->number("scope", room->outdoor() ? "outdoorVisitors" : "visitors", 200);
            std::cout << withArgs(core::translate(
                                      "Cli",
                                      "Die Versammlungsstättenverordnung gilt nicht: höchstens %1 Besucher."),
                                  {limit.str()})
                      << "\n";
        } else if (report.findings.empty())
            std::cout << core::translate("Cli", "Keine Befunde.") << "\n";
        // Findings are listed even when the regulation doesn't apply; the line about no findings
        // appears only when it does.
        for (const core::VenueFinding& f : report.findings)
            std::cout << "- " << f.text << "\n";
        // Only the pointer is passed on, so the disclaimer has to be zero-terminated, as a string
        // literal is.
        std::cout << core::translate("VenueCheck", core::VenueCheck::disclaimer.data()) << "\n";
    }
    return report.findings.empty() ? Success : Failed;
}

} // namespace kovela::cli
