/*
 * Moves whole-project snapshots between an undo and a redo stack. An undo or redo takes the newest
 * entry from one stack and puts the current project on the other under the same label, while a new
 * change empties the redo stack. A drag or preview holds its starting state apart until it is
 * ended; a preview's start then goes to keepPreview or restorePreview.
 */
#include "editor/undo_history.h"

#include <utility>

namespace kovela::editor {

namespace {

void trimmed(std::vector<HistoryState>& history) {
    if (history.size() > UndoHistory::limit) history.erase(history.begin());
}

} // namespace

void UndoHistory::record(core::Project before, std::string label) {
    m_history.push_back({std::move(before), std::move(label)});
    trimmed(m_history);
    m_future.clear();
}

void UndoHistory::recordUnlimited(core::Project before, std::string label) {
    m_history.push_back({std::move(before), std::move(label)});
    m_future.clear();
}

std::optional<HistoryState> UndoHistory::undo(core::Project current) {
    if (m_history.empty()) return std::nullopt;
    HistoryState entry = std::move(m_history.back());
    m_history.pop_back();
    m_future.push_back({std::move(current), entry.label});
    return entry;
}

std::optional<HistoryState> UndoHistory::redo(core::Project current) {
    if (m_future.empty()) return std::nullopt;
    HistoryState entry = std::move(m_future.back());
    m_future.pop_back();
    m_history.push_back({std::move(current), entry.label});
    return entry;
}

void UndoHistory::beginDrag(const core::Project& current) {
    if (!m_dragInitial) m_dragInitial = current;
}

std::optional<core::Project> UndoHistory::endDrag() {
    std::optional<core::Project> start = std::move(m_dragInitial);
    // Moving from an optional leaves it engaged, so without this reset the drag would still seem
    // to run and the next beginDrag would be ignored.
    m_dragInitial.reset();
    return start;
}

void UndoHistory::beginPreview(const core::Project& project, bool dirty, const std::string& status) {
    if (m_preview) return;
    m_preview = PreviewStart{project, m_history, m_future, dirty, status, std::nullopt};
}

void UndoHistory::notePreviewChange(const std::string& label) {
    if (m_preview) m_preview->label = label;
}

std::optional<UndoHistory::PreviewStart> UndoHistory::endPreview() {
    std::optional<PreviewStart> start = std::move(m_preview);
    m_preview.reset();
    return start;
}

void UndoHistory::keepPreview(PreviewStart start) {
    m_history = std::move(start.history);
    // Entries recorded during the preview are gone with the old stack. With 20 entries at the
    // start and 7 changes tried, 21 remain. The label is empty when no change was noted.
    m_history.push_back({std::move(start.project), start.label.value_or(std::string())});
    trimmed(m_history);
    m_future.clear();
}

void UndoHistory::restorePreview(PreviewStart& start) {
    m_history = std::move(start.history);
    m_future = std::move(start.future);
}

} // namespace kovela::editor
