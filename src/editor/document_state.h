#pragma once

#include "core/project.h"
#include "core/supports.h"

#include <filesystem>
#include <memory>
#include <optional>

namespace kovela::editor {

// The open document of one window: the project, the file it is bound to, whether it has unsaved
// changes, and what is worked out from the project and kept while it still holds.
class DocumentState {
public:
    // The identifier index and support plan of the active room's objects.
    struct RoomIndex {
        core::PlanRoom room; // the room they were made for; its objects' storage identifies it
        std::shared_ptr<const core::ItemIndex> index;
        std::shared_ptr<const core::SupportPlan> plan;
    };

    explicit DocumentState(core::Project project) : m_project(std::move(project)) {}

    const core::Project& project() const { return m_project; }
    void setProject(core::Project project) { m_project = std::move(project); }
    const std::optional<std::filesystem::path>& currentURL() const { return m_currentURL; }
    void setCurrentURL(std::optional<std::filesystem::path> url) { m_currentURL = std::move(url); }
    bool dirty() const { return m_dirty; }
    void setDirty(bool dirty) { m_dirty = dirty; }

    // Validates `next`, a change of `old`, and throws its PlanError. When `old` is the last project
    // that passed, only what changed is checked.
    void validateChange(const core::Project& next, const core::Project& old) const;

    // Worked out once and kept while the objects keep their identifiers and supports in place.
    const RoomIndex& activeRoomIndex() const;
    // After a change that kept every identifier and support of the active room in place, the
    // index made for `before` holds for the room as it is now.
    void keepRoomIndex(const core::PlanRoom& before);

private:
    core::Project m_project;
    std::optional<std::filesystem::path> m_currentURL;
    bool m_dirty = false;
    // The last project that passed validation, so a change is checked by what it touched.
    mutable std::optional<core::Project> m_validated;
    mutable std::optional<RoomIndex> m_roomIndex;
};

} // namespace kovela::editor
