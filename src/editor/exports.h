#pragma once

// The file forms the editor writes besides the project document: the DXF floor plan (core) and
// the PDF build-up plan. The store's export operations write them, with JSON, CSV and PNG.
#include "core/dxf_writer.h"
#include "editor/pdf_plan.h"
