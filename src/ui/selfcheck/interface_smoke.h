#pragma once

#include <filesystem>

namespace kovela::editor {
class EditorStore;
}

namespace kovela::ui {

// The interface self-check: a picture of the view, a bar placed, copied, pasted, undone and
// redone, the project saved, reopened and exported, and "result.json" with the counts.
namespace InterfaceSmoke {

// Runs the check on the editor at once, writing into `output`. True when the report is written
// and the reopened project holds as many objects as the saved one.
bool run(editor::EditorStore& store, const std::filesystem::path& output);

} // namespace InterfaceSmoke
} // namespace kovela::ui
