#pragma once

#include "core/underlay/attachments.h"
#include "core/underlay/underlay.h"
#include "core/underlay/underlay_geometry.h"

#include <QImage>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace kovela::editor {

// How a file becomes an underlay: what the user chose beside the file.
struct UnderlayImportOptions {
    // Metres per source unit; none takes the DXF's $INSUNITS (millimetres when it has none),
    // 1 cm per pixel for pictures and a 1:100 plan for PDF pages.
    std::optional<double> metresPerUnit;
    int page = 1; // PDF, from 1
};

// What an underlay's source file holds once read: lines for a DXF, a picture otherwise.
struct UnderlaySource {
    std::string format; // "dxf", "pdf", "png", "jpeg"
    std::shared_ptr<const core::UnderlayGeometry> lines;
    // A picture downscaled to at most maxImageSide pixels on its longer side, for drawing.
    QImage image;
    // Width and height of a picture or page in source units (pixels, PDF points).
    double width = 0, height = 0;
};

// A file read for import: the attachment to store and the underlay that refers to it.
struct ImportedUnderlay {
    core::Attachment file;
    core::Underlay underlay;
    UnderlaySource source;
};

namespace UnderlayImport {

// Longest side of a decoded picture; a larger one is read scaled down or refused, never
// decoded at full size.
constexpr int maxImageSide = 8192;
// Source files larger than this are refused before reading.
constexpr std::size_t maxFileBytes = 512u * 1024 * 1024;

// "dxf", "pdf", "png", "jpeg" from the file's first bytes and name; empty when unknown.
std::string formatOf(std::string_view bytes, const std::filesystem::path& name);

// Reads the file and makes its underlay. Throws PlanError or FileError with a German message;
// nothing is changed.
ImportedUnderlay read(const std::filesystem::path& path, const UnderlayImportOptions& options);

// Pages of a PDF file; 0 when it cannot be read (the import then says why).
int pdfPageCount(const std::filesystem::path& path);

// Decodes an underlay's stored file (the page of a PDF). Throws PlanError.
UnderlaySource decode(std::string_view bytes, std::string_view format, int page);

} // namespace UnderlayImport
} // namespace kovela::editor
