/*
 * Validates edits against the last project that passed, and caches the index and support plan of
 * the active room until its objects change.
 */
#include "editor/document_state.h"

namespace kovela::editor {

void DocumentState::validateChange(const core::Project& next, const core::Project& old) const {
    if (m_validated && *m_validated == old && m_validated->rooms().size() == old.rooms().size()) {
        next.validateChange(old);
    } else {
        next.validate();
    }
    // Reached only when validation did not throw, so a refused project never becomes the basis for
    // a later check.
    m_validated = next;
}

const DocumentState::RoomIndex& DocumentState::activeRoomIndex() const {
    const core::PlanRoom& room = m_project.activeRoom();
    if (!m_roomIndex || !m_roomIndex->room.sharesItemsWith(room)) {
        m_roomIndex = RoomIndex{room, std::make_shared<const core::ItemIndex>(room.items()),
                                std::make_shared<const core::SupportPlan>(room.items())};
    }
    return *m_roomIndex;
}

void DocumentState::keepRoomIndex(const core::PlanRoom& before) {
    if (!m_roomIndex || !m_roomIndex->room.sharesItemsWith(before)) return;
    const core::PlanRoom& now = m_project.activeRoom();
    // Only the room is swapped; index and plan stay. With a different object count the old room
    // remains, and activeRoomIndex compares against that.
    if (now.items().size() == before.items().size()) m_roomIndex->room = now;
}

} // namespace kovela::editor
