// apply: editor operations without a window, from a JSON list of steps.
#include "cli_support.h"

#include "app_resources.h"
#include "editor_store.h"
#include "file_io.h"
#include "headless_window.h"
#include "plan_error.h"
#include "project_files.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <functional>
#include <iostream>
#include <map>

namespace kovela::cli {

namespace {

// A step that cannot run as written: unknown operation or missing argument.
struct StepError {
    std::string message;
};

class Step {
public:
    Step(const JSONObject& step, std::size_t number) : m_step(step), m_number(number) {}

    const JSONValue& required(const char* key, std::initializer_list<JSONKind> kinds) const {
        const JSONValue* v = m_step.find(key);
        if (!v) throw StepError{where() + "das Argument „" + key + "“ fehlt."};
        for (JSONKind kind : kinds)
            if (v->kind() == kind) return *v;
        throw StepError{where() + "das Argument „" + key + "“ hat den falschen Typ."};
    }
    double number(const char* key) const { return required(key, {JSONKind::Number}).number(); }
    std::string text(const char* key) const { return std::string(required(key, {JSONKind::String}).string()); }
    bool flag(const char* key, bool fallback) const {
        if (!m_step.contains(key)) return fallback;
        return required(key, {JSONKind::Bool}).boolean();
    }
    int whole(const char* key) const {
        double n = number(key);
        if (n != std::trunc(n) || std::abs(n) > 1e9)
            throw StepError{where() + "das Argument „" + std::string(key) + "“ muss eine ganze Zahl sein."};
        return static_cast<int>(n);
    }
    std::string where() const {
        return "Schritt " + std::to_string(m_number) + " („" + std::string(m_step.textView("op", "")) + "“): ";
    }

private:
    const JSONObject& m_step;
    std::size_t m_number;
};

using Operation = std::function<void(EditorStore&, const Step&)>;

const std::map<std::string, Operation, std::less<>>& operations() {
    static const std::map<std::string, Operation, std::less<>> table{
        {"select",
         [](EditorStore& s, const Step& a) {
             const JSONValue& id = a.required("id", {JSONKind::String, JSONKind::Null});
             std::optional<std::string> target;
             if (id.isString()) target = std::string(id.string());
             s.select(target, a.flag("extend", false), a.flag("individual", false));
         }},
        {"selectAll", [](EditorStore& s, const Step&) { s.selectAll(); }},
        {"startPlacement",
         [](EditorStore& s, const Step& a) {
             std::string type = a.text("type");
             for (const CatalogEntry& entry : s.catalog())
                 if (entry.type == type) return s.startPlacement(entry);
             throw StepError{a.where() + "der Typ „" + type + "“ steht nicht im Katalog."};
         }},
        {"place", [](EditorStore& s, const Step& a) { s.place(Point2{a.number("x"), a.number("z")}); }},
        {"beginDrag", [](EditorStore& s, const Step&) { s.beginDrag(); }},
        {"previewMove",
         [](EditorStore& s, const Step& a) { s.previewMove(a.number("dx"), a.number("dz"), a.flag("bypass", false)); }},
        {"finishDrag", [](EditorStore& s, const Step& a) { s.finishDrag(a.flag("cancel", false)); }},
        {"nudge", [](EditorStore& s, const Step& a) { s.nudge(a.number("dx"), a.number("dz")); }},
        {"copy", [](EditorStore& s, const Step&) { s.copy(); }},
        {"paste", [](EditorStore& s, const Step&) { s.paste(); }},
        {"cut", [](EditorStore& s, const Step&) { s.cut(); }},
        {"duplicate", [](EditorStore& s, const Step&) { s.duplicate(); }},
        {"delete", [](EditorStore& s, const Step&) { s.deleteSelection(); }},
        {"group", [](EditorStore& s, const Step&) { s.group(); }},
        {"ungroup", [](EditorStore& s, const Step&) { s.ungroup(); }},
        {"lock", [](EditorStore& s, const Step&) { s.lockSelection(); }},
        {"rotate", [](EditorStore& s, const Step& a) { s.rotate(a.number("angle")); }},
        {"setObject",
         [](EditorStore& s, const Step& a) {
             s.setObject(a.text("key"), a.required("value", {JSONKind::Null, JSONKind::Bool, JSONKind::Number,
                                                             JSONKind::String, JSONKind::Array, JSONKind::Object}));
         }},
        {"setRoomValue",
         [](EditorStore& s, const Step& a) {
             s.setRoomValue(a.text("key"), a.required("value", {JSONKind::Null, JSONKind::Bool, JSONKind::Number,
                                                                JSONKind::String, JSONKind::Array, JSONKind::Object}));
         }},
        {"setTitle", [](EditorStore& s, const Step& a) { s.setTitle(a.text("title")); }},
        {"addRoom", [](EditorStore& s, const Step&) { s.addRoom(); }},
        {"duplicateRoom", [](EditorStore& s, const Step&) { s.duplicateRoom(); }},
        {"addFloor", [](EditorStore& s, const Step&) { s.addFloor(); }},
        {"setRoom", [](EditorStore& s, const Step& a) { s.setRoom(a.text("id")); }},
        {"setBuildingFloor",
         [](EditorStore& s, const Step& a) {
             const JSONValue& index = a.required("index", {JSONKind::Number, JSONKind::Null});
             s.setBuildingFloor(index.isNull() ? std::nullopt : std::optional<int>(a.whole("index")));
         }},
        {"seating",
         [](EditorStore& s, const Step& a) {
             s.seating(a.whole("rows"), a.whole("columns"), a.number("gap"), a.number("aisle"));
         }},
        {"setSnap", [](EditorStore& s, const Step& a) { s.setSnap(a.required("on", {JSONKind::Bool}).boolean()); }},
        {"undo", [](EditorStore& s, const Step&) { s.undo(); }},
        {"redo", [](EditorStore& s, const Step&) { s.redo(); }},
        {"runAudit", [](EditorStore& s, const Step&) { s.runAudit(); }},
    };
    return table;
}

JSONValue report(const EditorStore& store) {
    JSONArray selection, history, future, findings;
    for (const std::string& id : store.selection()) selection.push_back(id);
    for (const HistoryState& h : store.history()) history.push_back(h.label);
    for (const HistoryState& h : store.future()) future.push_back(h.label);
    for (const Finding& f : store.findings()) {
        JSONArray ids;
        for (const std::string& id : f.objectIDs) ids.push_back(id);
        findings.push_back(JSONObject{{"title", f.title}, {"detail", f.detail}, {"objectIDs", ids}});
    }
    auto optional = [](const std::optional<std::string>& v) { return v ? JSONValue(*v) : JSONValue(); };
    return JSONValue(JSONObject{{"status", store.status()},
                                {"error", optional(store.error())},
                                {"selection", selection},
                                {"focused", optional(store.focusedObjectID())},
                                {"history", history},
                                {"future", future},
                                {"dirty", store.dirty()},
                                {"findings", findings}});
}

} // namespace

int applyCommand(std::span<const std::string> args) {
    const Command& self = command("apply");
    auto parsed = parse(self, args, {}, {"-o"});
    if (!parsed) return Usage;
    if (parsed->positional.size() != 2) return usage(self, "eine Projektdatei und eine Datei mit Schritten angeben.");
    auto out = parsed->value("-o");
    if (!out) return usage(self, "das Ziel mit -o angeben.");

    JSONArray steps;
    try {
        FileBytes bytes = readFile(parsed->positional[1], 50'000'000, "Die Datei mit den Schritten ist zu groß.");
        JSONValue value = JSONValue::parse(bytes.view());
        if (!value.isArray()) {
            complain(parsed->positional[1] + ": Die Schritte müssen eine JSON-Liste sein.");
            return Usage;
        }
        steps = value.array();
    } catch (const std::exception& error) {
        complain(parsed->positional[1] + ": " + error.what());
        return Usage;
    }
    // Every step is checked before the first one runs.
    for (std::size_t i = 0; i < steps.size(); ++i) {
        JSONObject step = steps[i].object();
        std::string_view op = step.textView("op", "");
        if (!steps[i].isObject() || !operations().contains(op)) {
            complain("Schritt " + std::to_string(i + 1) + ": unbekannte Operation „" + std::string(op) + "“.");
            return Usage;
        }
    }

    Loaded loaded = loadProject(parsed->positional[0]);
    if (!loaded.project) return loaded.status;

    int argc = 1;
    char name[] = "kovela-cli";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv); // the store's timer; no event loop runs, so no draft is written
    QTemporaryDir preferences;        // the user's preferences stay untouched
    QSettings settings(preferences.filePath("prefs.ini"), QSettings::IniFormat);
    HeadlessWindow window;
    EditorStore store(*loaded.project, EditorStore::Environment{{}, &settings, AppResources::catalog()});
    store.setWindow(&window);

    for (std::size_t i = 0; i < steps.size(); ++i) {
        JSONObject step = steps[i].object();
        try {
            operations().find(step.textView("op", ""))->second(store, Step(step, i + 1));
        } catch (const StepError& error) {
            complain(error.message);
            return Usage;
        }
    }

    int status = store.error() ? Failed : Success;
    try {
        ProjectFiles::save(store.project(), *out, AppResources::version());
    } catch (const std::exception& error) {
        complain(*out + ": " + error.what());
        status = Failed;
    }
    std::cout << report(store).sorted() << "\n";
    return status;
}

} // namespace kovela::cli
