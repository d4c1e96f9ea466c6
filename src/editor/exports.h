#pragma once

// The file forms the editor writes besides the project document: the DXF floor plan (core) and
// the PDF build-up plan. The store's export operations write them, with JSON, CSV and PNG.
#include "dxf_writer.h"
#include "pdf_plan.h"
