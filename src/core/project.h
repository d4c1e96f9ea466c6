#pragma once

#include "core/json_value.h"
#include "core/plan_room.h"
#include "core/shared_list.h"
#include "core/underlay/attachments.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kovela::core {

// The whole document: the root map, the rooms and the project identifier. Copies share their
// rooms until one of them changes, so a copy costs the same for ten objects or a million.
class Project {
public:
    static constexpr std::size_t maxDocumentBytes = 200'000'000;

    // No rooms; not valid until rooms are added.
    Project() = default;
    // A new project with one room, "Raum 1".
    explicit Project(std::string_view title);

    // Reads, repairs the active room and validates a document. `capacity` bytes from the start
    // may be read, so a buffer with spare room at the end is parsed in place.
    // Throws PlanError, or JSONSyntaxError for text that is not JSON.
    static Project decode(std::string_view bytes);
    static Project decode(const char* data, std::size_t size, std::size_t capacity);

    // Throws PlanError with the first failure.
    void validate() const;
    // The same result as validate(), for a project made from `previousValid` (which passed
    // validate()) by changing objects in place: only what changed is checked when it can be.
    void validateChange(const Project& previousValid) const;
    // The document to write.
    JSONValue json() const;
    // `json` written with the sorted settings; throws PlanError "Nicht endliche Zahl".
    std::string encoded() const;

    // The root map without "rooms", "room" and "items", which are written from the rooms.
    const JSONObject& raw() const { return m_raw; }
    JSONObject& raw() { return m_raw; }
    const std::vector<PlanRoom>& rooms() const { return m_rooms.get(); }
    std::vector<PlanRoom>& mutableRooms() { return m_rooms.mutate(); }
    const std::string& id() const { return m_id; }
    void setId(std::string id) {
        m_id = std::move(id);
        m_raw.set("nativeProjectId", m_id);
    }

    std::string title() const { return m_raw.text("title", "Neuer Aufbau"); }
    void setTitle(std::string_view v) { m_raw.set("title", v); }
    std::string activeRoomID() const;
    void setActiveRoomID(std::string_view v) { m_raw.set("activeRoomId", v); }
    std::size_t activeIndex() const;
    // Only for projects with rooms.
    const PlanRoom& activeRoom() const { return rooms().at(activeIndex()); }
    void setActiveRoom(PlanRoom room) { mutableRooms().at(activeIndex()) = std::move(room); }

    // The root member "attachments": files carried by hash. An entry that no underlay and no
    // "customCatalog" entry refers to is left out when the project is written.
    JSONObject attachments() const { return m_raw["attachments"].object(); }
    std::optional<Attachment> attachment(std::string_view hash) const {
        return Attachments::find(attachments(), hash);
    }
    // Stores `file` and returns its hash; the same bytes are stored once.
    std::string addAttachment(const Attachment& file);
    // The hashes that members refer to.
    std::vector<std::string> usedAttachments() const;

    std::vector<int> floorIndices() const;
    std::vector<PlanRoom> roomsOnFloor(std::optional<int> floor) const;
    // Height of the room's floor level above the ground floor.
    double floorElevation(const PlanRoom& room) const;
    std::size_t objectCount() const;

    friend bool operator==(const Project& a, const Project& b) {
        return a.m_id == b.m_id && a.m_raw == b.m_raw && a.m_rooms == b.m_rooms;
    }

private:
    JSONObject m_raw;
    SharedList<PlanRoom> m_rooms;
    std::string m_id;
};

} // namespace kovela::core
