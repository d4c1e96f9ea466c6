/*
 * Reads and writes a project as one JSON document or as a folder with a manifest beside the
 * document, and merges two projects in memory. Loading hands the file's bytes to Project::decode;
 * saving validates first and then writes the text of Project::encoded. Merging copies the second
 * project's objects, draws up maps from old to new identifiers for objects, rooms and connections,
 * and rewrites references through these maps before it appends to a copy of the first project. The
 * merged project is checked when it is saved, not before.
 */
#include "core/project_files.h"

#include "core/file_io.h"
#include "core/json_io.h"
#include "core/plan_error.h"
#include "core/supports.h"
#include "core/uuid.h"

#include <algorithm>
#include <set>
#include <unordered_map>

namespace kovela::core::ProjectFiles {

namespace fs = std::filesystem;

Project load(const fs::path& path) {
    std::error_code error;
    // With an error code is_directory returns false instead of throwing, so a path that does not
    // exist goes on to readFile like a plain file.
    bool folder = fs::is_directory(path, error);
    fs::path file = folder ? path / "project.json" : path;
    FileBytes bytes = readFile(file, Project::maxDocumentBytes, "Die Projektdatei ist größer als 200 MB.");
    return Project::decode(bytes.data(), bytes.size(), bytes.capacity());
}

std::string manifest(const Project& project, std::string_view version) {
    JSONObject map{
        {"format", "Kovela"}, {"schemaVersion", 1}, {"appVersion", version}, {"projectID", project.id()}};
    return JSONValue(std::move(map)).sorted();
}

namespace {

// "Plan.JSON" counts as a file; a path without an extension gives an empty text and so means a
// folder. The cast to unsigned char is needed because tolower is undefined for negative values.
bool isJSONPath(const fs::path& path) {
    std::string extension = path.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".json";
}

} // namespace

void save(const Project& project, const fs::path& path, std::string_view version) {
    // Comes before the target is touched, so a project that fails leaves what is on disk as it
    // was.
    project.validate();
    if (isJSONPath(path)) {
        writeFileAtomically(path, project.encoded());
        return;
    }
    std::error_code error;
    fs::file_status status = fs::status(path, error);
    if (fs::exists(status) && !fs::is_directory(status))
        throw PlanError("Am Ziel liegt bereits eine normale Datei. Bitte einen anderen Namen wählen.");
    // Sets the error code anew, so what status() left there for a path not yet existing does not
    // count. A folder already there is no error.
    fs::create_directories(path, error);
    if (error) throw FileError(fileErrorMessage(path, error.value(), true), error.value());
    writeFileAtomically(path / "manifest.json", manifest(project, version));
    writeFileAtomically(path / "project.json", project.encoded());
}

Project merged(const Project& a, const Project& b) {
    std::vector<PlanObject> all;
    for (const PlanRoom& room : b.rooms())
        all.insert(all.end(), room.items().begin(), room.items().end());
    // One call for the objects of all rooms, so a reference into another room follows its copy as
    // well. The steps below pair objects and copies by position.
    std::vector<PlanObject> copies = Geometry::copy(all, true);

    // Old object identifier → its copy's (the first object with an identifier wins).
    std::unordered_map<std::string, std::string> objectMap;
    for (std::size_t i = 0; i < all.size(); ++i)
        objectMap.emplace(all[i].id(), copies[i].id());
    std::unordered_map<std::string, std::string> roomMap;
    std::vector<std::string> newRoomIDs;
    for (const PlanRoom& room : b.rooms()) {
        // Kept by position as well as in the map: of two rooms with the same old identifier each
        // gets its own new one, and references go to the first.
        newRoomIDs.push_back(newUUID());
        roomMap.emplace(room.id(), newRoomIDs.back());
    }
    // One new identifier per distinct old connection identifier, so that shared identifiers
    // stay shared and the merge never fails.
    JSONArray connections = b.raw()["connections"].array();
    std::unordered_map<std::string, std::string> connectionMap;
    for (const JSONValue& c : connections) {
        std::string old = c.isObject() ? c.object().text("id", "") : std::string();
        if (!connectionMap.contains(old)) connectionMap.emplace(old, newUUID());
    }

    auto remap = [](const std::unordered_map<std::string, std::string>& map, JSONObject& target,
                    std::string_view key) {
        // A member that is no string, or names something outside the map, keeps its value.
        const JSONValue& v = target[key];
        if (!v.isString()) return;
        auto found = map.find(std::string(v.string()));
        if (found != map.end()) target.set(key, found->second);
    };

    Project result = a;
    auto& rooms = result.mutableRooms();
    std::size_t next = 0;
    for (std::size_t r = 0; r < b.rooms().size(); ++r) {
        const PlanRoom& old = b.rooms()[r];
        PlanRoom room = old;
        room.raw().set("id", newRoomIDs[r]);
        // The copies lie one room after the other: rooms of 3 and 2 objects take copies 0 to 2 and
        // 3 to 4.
        std::vector<PlanObject> items(copies.begin() + next, copies.begin() + next + old.items().size());
        next += old.items().size();
        for (PlanObject& item : items)
            if (item.raw()["connectionId"].isString()) remap(connectionMap, item.raw(), "connectionId");
        room.setItems(std::move(items));

        const JSONValue& data = room.raw()["room"];
        if (data.isObject() && !data.object().empty() && data.object().contains("visitorLinks")) {
            JSONObject map = data.object();
            JSONArray links;
            for (const JSONValue& link : map["visitorLinks"].array()) {
                if (!link.isObject()) {
                    links.push_back(link);
                    continue;
                }
                JSONObject l = link.object();
                remap(objectMap, l, "sourceId");
                remap(objectMap, l, "targetId");
                remap(roomMap, l, "targetRoomId"); // a room of the receiving project stays as it is
                links.push_back(JSONValue(std::move(l)));
            }
            map.set("visitorLinks", JSONValue(std::move(links)));
            // Replaces the value `data` refers to, so the work above is done on a copy and `data`
            // is not used afterwards.
            room.raw().set("room", JSONValue(std::move(map)));
        }
        rooms.push_back(std::move(room));
    }

    JSONArray merged = a.raw()["connections"].array();
    for (const JSONValue& c : connections) {
        JSONObject element = c.isObject() ? c.object() : JSONObject();
        std::string old = c.isObject() ? c.object().text("id", "") : std::string();
        // Cannot fail: the first loop over the connections entered each identifier, worked out in
        // the same way.
        element.set("id", connectionMap.at(old));
        remap(roomMap, element, "a");
        remap(roomMap, element, "b");
        merged.push_back(JSONValue(std::move(element)));
    }
    result.raw().set("connections", JSONValue(std::move(merged)));
    // The merged rooms' underlays keep their files: attachments are keyed by content, so one
    // hash never names two files.
    JSONObject files = result.attachments();
    for (const auto& entry : b.attachments())
        if (!files.contains(entry.key())) files.set(entry.key(), entry.value());
    if (!files.empty()) result.raw().set("attachments", JSONValue(std::move(files)));
    // The merged rooms' own models come along; a type both have is the same file (types are
    // made from the file's hash), and the receiving project's entry stays.
    JSONArray own = a.raw()["customCatalog"].array();
    std::set<std::string, std::less<>> types;
    for (const JSONValue& entry : own)
        if (entry["type"].isString()) types.emplace(entry["type"].string());
    bool added = false;
    // The set takes in new types as it goes, so a type listed twice in `b` is added once. Entries
    // without a text as type are left out.
    for (const JSONValue& entry : b.raw()["customCatalog"].array())
        if (entry["type"].isString() && types.emplace(entry["type"].string()).second) {
            own.push_back(entry);
            added = true;
        }
    if (added) result.raw().set("customCatalog", JSONValue(std::move(own)));
    return result;
}

} // namespace kovela::core::ProjectFiles
