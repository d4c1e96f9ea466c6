#include "document_state.h"

namespace kovela {

void DocumentState::validateChange(const Project& next, const Project& old) const {
    if (m_validated && *m_validated == old && m_validated->rooms().size() == old.rooms().size()) {
        next.validateChange(old);
    } else {
        next.validate();
    }
    m_validated = next;
}

const DocumentState::RoomIndex& DocumentState::activeRoomIndex() const {
    const PlanRoom& room = m_project.activeRoom();
    if (!m_roomIndex || !m_roomIndex->room.sharesItemsWith(room)) {
        m_roomIndex = RoomIndex{room, std::make_shared<const ItemIndex>(room.items()),
                                std::make_shared<const SupportPlan>(room.items())};
    }
    return *m_roomIndex;
}

void DocumentState::keepRoomIndex(const PlanRoom& before) {
    if (!m_roomIndex || !m_roomIndex->room.sharesItemsWith(before)) return;
    const PlanRoom& now = m_project.activeRoom();
    if (now.items().size() == before.items().size()) m_roomIndex->room = now;
}

} // namespace kovela
