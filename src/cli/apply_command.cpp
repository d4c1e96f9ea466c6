// apply: editor operations without a window, from a JSON list of steps.
#include "cli/cli_support.h"

#include "core/translation.h"

#include "core/file_io.h"
#include "core/plan_error.h"
#include "core/project_files.h"
#include "editor/app_resources.h"
#include "editor/editor_store.h"
#include "editor/headless_window.h"
#include "editor/language.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <functional>
#include <iostream>
#include <map>

namespace kovela::cli {

namespace {

// A step that cannot run as written: unknown operation or missing argument.
struct StepError {
    // Complete text for the user: each throw in this file puts where() in front, so the catch in
    // applyCommand prints it unchanged.
    std::string message;
};

// Typed access to the arguments of one step. Each getter goes through required(), so a missing key
// or a wrong JSON kind ends as a StepError that names the step, and an operation can use what it
// gets without checking the kind again.
class Step {
public:
    // Keeps only a reference to the step, so the JSON object must outlive this one; applyCommand
    // holds it in a local variable for the length of the call.
    Step(const core::JSONObject& step, std::size_t number) : m_step(step), m_number(number) {}

    // Tells an absent key from a present value of the wrong kind, with a message for each. A JSON
    // null counts as present and passes only where the caller lists Null. The result refers into
    // the step and lives no longer than it.
    const core::JSONValue& required(const char* key, std::initializer_list<core::JSONKind> kinds) const {
        const core::JSONValue* v = m_step.find(key);
        if (!v)
            throw StepError{where() + withArgs(core::translate("Cli", "das Argument „%1“ fehlt."), {key})};
        for (core::JSONKind kind : kinds)
            if (v->kind() == kind) return *v;
        throw StepError{where() +
                        withArgs(core::translate("Cli", "das Argument „%1“ hat den falschen Typ."), {key})};
    }
    double number(const char* key) const { return required(key, {core::JSONKind::Number}).number(); }
    std::string text(const char* key) const {
        return std::string(required(key, {core::JSONKind::String}).string());
    }
    // The fallback stands in for an absent key only; a key that is present with another kind, even
    // null, is still refused.
    bool flag(const char* key, bool fallback) const {
        if (!m_step.contains(key)) return fallback;
        return required(key, {core::JSONKind::Bool}).boolean();
    }
    // JSON numbers arrive as double, so the range is checked before the cast: 3.0 gives 3, while
    // 2.5 differs from its truncated value and is refused. The bound of 1e9 fits a 32-bit int,
    // which keeps the cast defined; infinity fails the bound, and NaN fails the first test because
    // it equals nothing.
    int whole(const char* key) const {
        double n = number(key);
        if (n != std::trunc(n) || std::abs(n) > 1e9)
            throw StepError{where() +
                            withArgs(core::translate("Cli", "das Argument „%1“ muss eine ganze Zahl sein."),
                                     {std::string(key)})};
        return static_cast<int>(n);
    }
    // Prefix of every step message. A second step with the operation rotate and no angle reads:
    // Schritt 2 („rotate“): das Argument „angle“ fehlt.
    std::string where() const {
        return withArgs(core::translate("Cli", "Schritt %1 („%2“): "),
                        {std::to_string(m_number), std::string(m_step.textView("op", ""))});
    }

private:
    const core::JSONObject& m_step;
    // Counted from 1, as the messages show it.
    std::size_t m_number;
};

using Operation = std::function<void(editor::EditorStore&, const Step&)>;

// The operation names a step may use, each with the store call it stands for. The table is built
// on the first call and then shared. The transparent comparison std::less<> lets contains and find
// take a string_view without building a string; applyCommand relies on that in both of its passes.
const std::map<std::string, Operation, std::less<>>& operations() {
    static const std::map<std::string, Operation, std::less<>> table{
        {"select",
         [](editor::EditorStore& s, const Step& a) {
             // The key must be there, but it may be null: null passes an empty optional to the
             // store instead of an identifier.
             const core::JSONValue& id = a.required("id", {core::JSONKind::String, core::JSONKind::Null});
             std::optional<std::string> target;
             if (id.isString()) target = std::string(id.string());
             s.select(target, a.flag("extend", false), a.flag("individual", false));
         }},
        {"selectAll", [](editor::EditorStore& s, const Step&) { s.selectAll(); }},
        {"startPlacement",
         [](editor::EditorStore& s, const Step& a) {
             std::string type = a.text("type");
             // The step names only a type, while the store wants the whole catalogue entry, so the
             // first entry of that type is taken. Leaving the loop without a match means the type
             // is unknown, which is the step's error.
             for (const core::CatalogEntry& entry : s.catalog())
                 if (entry.type == type) return s.startPlacement(entry);
             throw StepError{
                 a.where() +
                 withArgs(core::translate("Cli", "der Typ „%1“ steht nicht im Katalog."), {type})};
         }},
        {"place",
         [](editor::EditorStore& s, const Step& a) {
             s.place(core::Point2{a.number("x"), a.number("z")});
         }},
        {"beginDrag", [](editor::EditorStore& s, const Step&) { s.beginDrag(); }},
        {"previewMove",
         [](editor::EditorStore& s, const Step& a) {
             s.previewMove(a.number("dx"), a.number("dz"), a.flag("bypass", false));
         }},
        {"finishDrag", [](editor::EditorStore& s, const Step& a) { s.finishDrag(a.flag("cancel", false)); }},
        {"nudge", [](editor::EditorStore& s, const Step& a) { s.nudge(a.number("dx"), a.number("dz")); }},
        {"copy", [](editor::EditorStore& s, const Step&) { s.copy(); }},
        {"paste", [](editor::EditorStore& s, const Step&) { s.paste(); }},
        {"cut", [](editor::EditorStore& s, const Step&) { s.cut(); }},
        {"duplicate", [](editor::EditorStore& s, const Step&) { s.duplicate(); }},
        {"delete", [](editor::EditorStore& s, const Step&) { s.deleteSelection(); }},
        {"group", [](editor::EditorStore& s, const Step&) { s.group(); }},
        {"ungroup", [](editor::EditorStore& s, const Step&) { s.ungroup(); }},
        {"lock", [](editor::EditorStore& s, const Step&) { s.lockSelection(); }},
        {"rotate", [](editor::EditorStore& s, const Step& a) { s.rotate(a.number("angle")); }},
        {"setObject",
         [](editor::EditorStore& s, const Step& a) {
             // All JSON kinds are listed, so here only a missing value is refused, not its kind.
             s.setObject(a.text("key"), a.required("value", {core::JSONKind::Null, core::JSONKind::Bool,
                                                             core::JSONKind::Number, core::JSONKind::String,
                                                             core::JSONKind::Array, core::JSONKind::Object}));
         }},
        {"setRoomValue",
         [](editor::EditorStore& s, const Step& a) {
             s.setRoomValue(a.text("key"),
                            a.required("value", {core::JSONKind::Null, core::JSONKind::Bool,
                                                 core::JSONKind::Number, core::JSONKind::String,
                                                 core::JSONKind::Array, core::JSONKind::Object}));
         }},
        {"setTitle", [](editor::EditorStore& s, const Step& a) { s.setTitle(a.text("title")); }},
        {"addRoom", [](editor::EditorStore& s, const Step&) { s.addRoom(); }},
        {"duplicateRoom", [](editor::EditorStore& s, const Step&) { s.duplicateRoom(); }},
        {"addFloor", [](editor::EditorStore& s, const Step&) { s.addFloor(); }},
        {"setRoom", [](editor::EditorStore& s, const Step& a) { s.setRoom(a.text("id")); }},
        {"setBuildingFloor",
         [](editor::EditorStore& s, const Step& a) {
             const core::JSONValue& index =
                 a.required("index", {core::JSONKind::Number, core::JSONKind::Null});
             // Null becomes an empty optional; a number must also pass whole(), so an index of 1.5
             // is refused although its kind is right.
             s.setBuildingFloor(index.isNull() ? std::nullopt : std::optional<int>(a.whole("index")));
         }},
        {"seating",
         [](editor::EditorStore& s, const Step& a) {
             // C++ does not fix the order in which call arguments are evaluated, so with several
             // bad arguments any one of them may be the one reported.
             s.seating(a.whole("rows"), a.whole("columns"), a.number("gap"), a.number("aisle"));
         }},
        {"setSnap", [](editor::EditorStore& s,
                       const Step& a) { s.setSnap(a.required("on", {core::JSONKind::Bool}).boolean()); }},
        {"undo", [](editor::EditorStore& s, const Step&) { s.undo(); }},
        {"redo", [](editor::EditorStore& s, const Step&) { s.redo(); }},
        {"runAudit", [](editor::EditorStore& s, const Step&) { s.runAudit(); }},
    };
    return table;
}

// State of the store after the last step, as the JSON object that applyCommand prints. Undo and
// redo entries appear by label only, not with their contents.
core::JSONValue report(const editor::EditorStore& store) {
    core::JSONArray selection, history, future, findings;
    for (const std::string& id : store.selection())
        selection.push_back(id);
    for (const editor::HistoryState& h : store.history())
        history.push_back(h.label);
    for (const editor::HistoryState& h : store.future())
        future.push_back(h.label);
    for (const core::Finding& f : store.findings()) {
        core::JSONArray ids;
        for (const std::string& id : f.objectIDs)
            ids.push_back(id);
        findings.push_back(core::JSONObject{{"title", f.title}, {"detail", f.detail}, {"objectIDs", ids}});
    }
    // An absent value is written as JSON null, so the keys error and focused are present in every
    // report.
    auto optional = [](const std::optional<std::string>& v) {
        return v ? core::JSONValue(*v) : core::JSONValue();
    };
    return core::JSONValue(core::JSONObject{{"status", store.status()},
                                            {"error", optional(store.error())},
                                            {"selection", selection},
                                            {"focused", optional(store.focusedObjectID())},
                                            {"history", history},
                                            {"future", future},
                                            {"dirty", store.dirty()},
                                            {"findings", findings}});
}

} // namespace

// Checks the command line and the step list first, then loads the project, runs the steps in order
// on one store, saves the result to the -o target and prints the report. Usage is returned for a
// bad call or step list, Failed for an error in the store or while saving.
int applyCommand(std::span<const std::string> args) {
    const Command& self = command("apply");
    auto parsed = parse(self, args, {}, {"-o"});
    if (!parsed) return Usage;
    if (parsed->positional.size() != 2)
        return usage(self, core::translate("Cli", "eine Projektdatei und eine Datei mit Schritten angeben."));
    auto out = parsed->value("-o");
    if (!out) return usage(self, core::translate("Cli", "das Ziel mit -o angeben."));

    core::JSONArray steps;
    try {
        core::FileBytes bytes =
            core::readFile(parsed->positional[1], 50'000'000,
                           core::translate("Cli", "Die Datei mit den Schritten ist zu groß."));
        core::JSONValue value = core::JSONValue::parse(bytes.view());
        if (!value.isArray()) {
            complain(parsed->positional[1] + ": " +
                     core::translate("Cli", "Die Schritte müssen eine JSON-Liste sein."));
            return Usage;
        }
        // The list is kept outside the try block, since both the check and the run below go
        // through it.
        steps = value.array();
    } catch (const std::exception& error) {
        complain(parsed->positional[1] + ": " + error.what());
        return Usage;
    }
    // Every step is checked before the first one runs.
    for (std::size_t i = 0; i < steps.size(); ++i) {
        core::JSONObject step = steps[i].object();
        std::string_view op = step.textView("op", "");
        // Only the operation name is looked up here; arguments are checked when the step runs. A
        // step without op yields the empty name, which is not in the table and is refused as
        // unknown.
        if (!steps[i].isObject() || !operations().contains(op)) {
            complain(withArgs(core::translate("Cli", "Schritt %1: unbekannte Operation „%2“."),
                              {std::to_string(i + 1), std::string(op)}));
            return Usage;
        }
    }

    Loaded loaded = loadProject(parsed->positional[0]);
    if (!loaded.project) return loaded.status;

    // QCoreApplication keeps a reference to argc and uses argv for its whole life, so both are
    // locals that outlive it. The name is a writable array because argv holds char pointers.
    int argc = 1;
    char name[] = "kovela-cli";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv); // the store's timer; no event loop runs, so no draft is written
    editor::installLanguage(app, editor::currentLanguage());
    // Declaration order matters from here on: locals are destroyed in reverse, so the store goes
    // before the window and settings it was given, and the settings go before the folder that
    // holds their file.
    QTemporaryDir preferences; // the user's preferences stay untouched
    QSettings settings(preferences.filePath("prefs.ini"), QSettings::IniFormat);
    editor::HeadlessWindow window;
    editor::EditorStore store(
        *loaded.project, editor::EditorStore::Environment{{}, &settings, editor::AppResources::catalog()});
    store.setWindow(&window);

    for (std::size_t i = 0; i < steps.size(); ++i) {
        core::JSONObject step = steps[i].object();
        try {
            // The find needs no test for the end of the table, because the pass above has refused
            // every unknown name.
            operations().find(step.textView("op", ""))->second(store, Step(step, i + 1));
        } catch (const StepError& error) {
            complain(error.message);
            // Leaves before the save: the steps already run have changed only the store, and no
            // project is written to the target.
            return Usage;
        }
    }

    // Only an error still set after the last step counts. It decides the exit status but does not
    // stop the save, so the target can be written even when the command returns Failed.
    int status = store.error() ? Failed : Success;
    try {
        core::ProjectFiles::save(store.project(), *out, editor::AppResources::version());
    } catch (const std::exception& error) {
        complain(*out + ": " + error.what());
        status = Failed;
    }
    // Printed after a failed save too, so the caller can still read what the steps did; the status
    // tells whether the command succeeded.
    std::cout << report(store).sorted() << "\n";
    return status;
}

} // namespace kovela::cli
