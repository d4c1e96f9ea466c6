/*
 * Adds up the electrical load of one circuit and reads and changes the build tasks kept in the
 * active room's data. No state is held here: it lives in the EditorStore and its project, and
 * powerBudget only reads the room it is given. Task changes run inside store.perform, where copies
 * of the room and its data are edited and set back. assignPower goes through setObject instead,
 * which edits the selected objects.
 */
#include "editor/planning_tools.h"

#include "core/uuid.h"
#include "editor/editor_store.h"

#include <QCoreApplication>
#include <algorithm>
#include <charconv>
#include <cmath>

namespace kovela::editor::PlanningTools {

namespace {
// The context of this file's texts in the translation.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(PlanningTools)
};
} // namespace

double PowerBudget::fill() const {
    // The negated comparison also sends a NaN capacity this way, so the division never sees zero.
    // A load without capacity counts as full. Otherwise 920 W on 230 V × 16 A gives 920 / 3680 =
    // 0.25.
    if (!(capacity > 0)) return load > 0 ? 1.0 : 0.0;
    return std::clamp(load / capacity, 0.0, 1.0);
}

PowerBudget powerBudget(const core::PlanRoom& room, std::string_view circuit, double voltage, double amps) {
    PowerBudget budget;
    budget.capacity = voltage * amps;
    for (const core::PlanObject& item : room.items()) {
        const core::JSONObject& raw = item.raw();
        if (raw.textView("circuitId", "") != circuit) continue;
        double watts = raw.num("powerWatts", 0);
        // An object on the circuit without "powerWatts" adds 0 to the load but is still listed as
        // a device.
        budget.load += watts;
        budget.devices.push_back({item.id(), raw.text("name", raw.textView("type", "custom")), watts});
    }
    return budget;
}

std::optional<double> wattsFromText(std::string_view text) {
    std::string plain(text);
    std::replace(plain.begin(), plain.end(), ',', '.');
    double value = 0;
    const char* end = plain.data() + plain.size();
    auto [stop, error] = std::from_chars(plain.data(), end, value);
    // The whole text has to be consumed: "2,5" gives 2.5, while "40 W" stops at the space and
    // "1.234,5" at its second point, so both give none.
    if (error != std::errc() || stop != end || plain.empty()) return std::nullopt;
    // from_chars also accepts "inf" and "nan", which must not reach a load sum.
    if (!std::isfinite(value) || value < 0) return std::nullopt;
    return value;
}

void assignPower(EditorStore& store, std::string_view wattsText, const std::string& circuit) {
    std::optional<double> watts = wattsFromText(wattsText);
    // Checked before either change, so a bad number cannot leave the circuit assigned without its
    // watts.
    if (!watts) return;
    store.setObject("powerWatts", core::JSONValue(*watts));
    store.setObject("circuitId", core::JSONValue(circuit));
}

std::vector<core::JSONValue> tasks(const EditorStore& store) {
    if (store.project().rooms().empty()) return {};
    const core::JSONValue& list = store.project().activeRoom().data()["buildTasks"];
    if (!list.isArray()) return {};
    core::JSONArray array = list.array();
    return std::vector<core::JSONValue>(array.begin(), array.end());
}

void addTask(EditorStore& store, const std::string& title) {
    if (title.empty() || store.selection().empty() || store.project().rooms().empty()) return;
    core::JSONArray targets;
    // Takes the selection as it is, not just its editable part, so protected objects can be
    // targets too.
    for (const std::string& id : store.selection())
        targets.push_back(core::JSONValue(id));
    core::JSONValue task(core::JSONObject{{"id", core::JSONValue(core::newUUID())},
                                          {"title", core::JSONValue(title)},
                                          {"targetIds", core::JSONValue(std::move(targets))},
                                          {"status", core::JSONValue("todo")},
                                          {"assignee", core::JSONValue("")},
                                          {"notes", core::JSONValue("")},
                                          {"start", core::JSONValue("")},
                                          {"duration", core::JSONValue(30)}});
    store.perform(Text::tr("Aufgabe hinzugefügt").toStdString(), [&task](core::Project& project) {
        core::PlanRoom room = project.activeRoom();
        core::JSONObject data = room.data();
        const core::JSONValue& existing = data["buildTasks"];
        // A missing or non-array "buildTasks" is replaced by a new list that holds just this task.
        core::JSONArray list = existing.isArray() ? existing.array() : core::JSONArray();
        list.push_back(task);
        data.set("buildTasks", core::JSONValue(std::move(list)));
        // Room, data and list are copies, so each has to be written back into its owner or the new
        // task is lost.
        room.setData(std::move(data));
        project.setActiveRoom(std::move(room));
    });
}

void toggleTask(EditorStore& store, std::size_t index) {
    if (store.project().rooms().empty()) return;
    store.perform(Text::tr("Aufgabe aktualisiert").toStdString(), [index](core::Project& project) {
        core::PlanRoom room = project.activeRoom();
        core::JSONObject data = room.data();
        const core::JSONValue& existing = data["buildTasks"];
        // The index is checked against the list being changed; a stale one leaves the project as
        // it was.
        if (!existing.isArray() || index >= existing.array().size()) return;
        core::JSONArray list = existing.array();
        core::JSONValue& task = list.at(index);
        if (!task.isObject()) return;
        // Any status other than the string "done", even a missing one, counts as open and becomes
        // "done".
        bool done = task["status"].isString() && task["status"].string() == "done";
        task.set("status", core::JSONValue(done ? "todo" : "done"));
        data.set("buildTasks", core::JSONValue(std::move(list)));
        room.setData(std::move(data));
        project.setActiveRoom(std::move(room));
    });
}

void showObjects(EditorStore& store, const std::vector<std::string>& ids) {
    store.setSelection(IdSet(ids.begin(), ids.end()));
    // The focus follows the order of the given list, which the set built above need not keep.
    store.setFocusedObjectID(ids.empty() ? std::nullopt : std::optional<std::string>(ids.front()));
    store.setSheet(std::nullopt);
}

} // namespace kovela::editor::PlanningTools
