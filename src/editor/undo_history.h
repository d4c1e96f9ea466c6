#pragma once

#include "core/project.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace kovela::editor {

// One undo or redo entry: the whole document as it was, and the name of the change.
struct HistoryState {
    core::Project project;
    std::string label;
};

// The undo and redo stacks of one window, with the starts of a drag and of a live preview. It only
// keeps the books; the store applies the documents it hands back and tells the views.
class UndoHistory {
public:
    // The depth `record` holds the undo stack to.
    static constexpr std::size_t limit = 50;

    // What a live preview started from, and the label of its last change.
    struct PreviewStart {
        core::Project project;
        std::vector<HistoryState> history;
        std::vector<HistoryState> future;
        bool dirty = false;
        std::string status;
        std::optional<std::string> label;
    };

    const std::vector<HistoryState>& history() const { return m_history; }
    const std::vector<HistoryState>& future() const { return m_future; }

    // Records a change from `before` and drops the future. Past the limit the oldest entry goes,
    // one entry only: a stack that grew past it otherwise shrinks by one per change.
    void record(core::Project before, std::string label);
    // As `record`, but not held to the limit: a drag is recorded whole.
    void recordUnlimited(core::Project before, std::string label);
    // Steps back: the last entry leaves the undo stack and `current` goes onto the redo stack under
    // its label. Returns the entry to show; none (and no change) when there is nothing to undo.
    std::optional<HistoryState> undo(core::Project current);
    // The mirror image of `undo`, not held to the limit.
    std::optional<HistoryState> redo(core::Project current);

    // The document as it was when the current drag began; the first call of a drag wins.
    const std::optional<core::Project>& dragInitial() const { return m_dragInitial; }
    void beginDrag(const core::Project& current);
    // Ends the drag and hands back its start; none when no drag runs.
    std::optional<core::Project> endDrag();

    bool previewing() const { return m_preview.has_value(); }
    // Keeps the stacks with the given document state; nothing when a preview runs already.
    void beginPreview(const core::Project& project, bool dirty, const std::string& status);
    // A change during a preview: the entry a kept preview leaves is named after the last one.
    void notePreviewChange(const std::string& label);
    // Ends the preview and hands back its start; none when no preview runs.
    std::optional<PreviewStart> endPreview();
    // A kept preview: the stacks of its start with one entry for the whole preview, no future.
    void keepPreview(PreviewStart start);
    // A cancelled preview: the stacks as they were at its start.
    void restorePreview(PreviewStart& start);

private:
    std::vector<HistoryState> m_history; // oldest first
    std::vector<HistoryState> m_future;  // oldest first
    std::optional<core::Project> m_dragInitial;
    std::optional<PreviewStart> m_preview;
};

} // namespace kovela::editor
