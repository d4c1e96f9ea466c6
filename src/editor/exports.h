#pragma once

// The file forms the editor writes besides the project document: the DXF floor plan (core) and
// the PDF build-up plan. The store's export operations write them, with JSON, CSV and PNG.
#include "core/dxf_writer.h"
#include "editor/pdf_plan.h"

#include <functional>
#include <string>

namespace kovela::editor {

class EditorStore;

// Save dialog (the project's title with `suffix`), then `content`, written in one step, then
// `status`; a failure becomes the store's error. The store's exports use it, and so does the
// window for a file only a higher layer can make (the 3-D model).
void exportFile(EditorStore& store, const std::string& suffix, const std::string& fileType,
                const std::function<std::string()>& content, const std::string& status);

} // namespace kovela::editor
