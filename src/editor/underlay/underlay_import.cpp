/*
 * Turns a picked DXF, PDF, PNG or JPEG into an attachment to store, an underlay that refers to it
 * by hash, and its lines or picture for drawing. An import reads the file into memory once;
 * format, hash, attachment and decoded source come from those same bytes. A stored file later goes
 * through the same decode step, with the format and page kept in its underlay.
 */
#include "editor/underlay/underlay_import.h"

#include "core/file_io.h"
#include "core/plan_error.h"
#include "core/underlay/dxf_reader.h"

#include <QBuffer>
#include <QByteArray>
#include <QCoreApplication>
#include <QImageReader>

// Qt PDF over Poppler's Qt 6 binding: on a page of 20,000 lines at 150 dpi Qt PDF took 4.7-6.8 s
// where Poppler took 9.5-12.8 s (same run, same page); both tell a locked document apart.
#include <QPdfDocument>

#include <algorithm>
#include <cmath>

namespace kovela::editor::UnderlayImport {

namespace {
// The context of this file's texts in the translation.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(UnderlayImport)
};
} // namespace

namespace {

std::string lowerExtension(const std::filesystem::path& name) {
    std::string e = name.extension().string();
    // tolower is undefined for negative values such as a plain char above 127 may have, hence the
    // unsigned char.
    std::transform(e.begin(), e.end(), e.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return e;
}

std::string mimeOf(std::string_view format) {
    if (format == "dxf") return "image/vnd.dxf";
    if (format == "pdf") return "application/pdf";
    if (format == "png") return "image/png";
    return "image/jpeg";
}

// width and height report the size in the file even when the picture comes back smaller, so a
// scale in metres per pixel still refers to the file's own pixels.
QImage readPicture(std::string_view bytes, const char* format, double& width, double& height) {
    // Wraps the bytes without copying them, so they must outlive the reader.
    QByteArray data = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    QSize size = reader.size();
    if (!size.isValid() || size.isEmpty())
        throw core::PlanError("Das Bild kann nicht gelesen werden: die Datei ist beschädigt oder kein " +
                              std::string(format == std::string_view("png") ? "PNG" : "JPEG") + "-Bild.");
    width = size.width();
    height = size.height();
    if (std::max(size.width(), size.height()) > maxImageSide) {
        // JPEG decodes straight to the smaller size; other readers would first decode the whole
        // picture, which for 30,000 px squared is gigabytes: those are refused.
        if (std::string_view(format) != "jpeg" || !reader.supportsOption(QImageIOHandler::ScaledSize))
            throw core::PlanError("Das Bild ist mit " + std::to_string(size.width()) + " × " +
                                  std::to_string(size.height()) + " Pixeln zu groß. Bitte auf höchstens " +
                                  std::to_string(maxImageSide) + " Pixel Kantenlänge verkleinern.");
        // A JPEG of 10000 × 5000 is decoded at 8192 × 4096, while width and height stay 10000 and
        // 5000.
        reader.setScaledSize(size.scaled(maxImageSide, maxImageSide, Qt::KeepAspectRatio));
    }
    QImage image = reader.read();
    if (image.isNull())
        throw core::PlanError("Das Bild kann nicht gelesen werden: " + reader.errorString().toStdString());
    return image;
}

QImage readPage(std::string_view bytes, int page, double& width, double& height) {
    QByteArray data(bytes.data(), static_cast<qsizetype>(bytes.size()));
    // Declared before the document and so destroyed after it, because the document reads from this
    // buffer while it renders.
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QPdfDocument doc;
    doc.load(&buffer);
    // Tested before the status: a locked document is not Ready either and would get the general
    // message below.
    if (doc.error() == QPdfDocument::Error::IncorrectPassword ||
        doc.error() == QPdfDocument::Error::UnsupportedSecurityScheme)
        throw core::PlanError(
            "Die PDF-Datei ist mit einem Kennwort geschützt und kann nicht als Hallenplan dienen.");
    if (doc.status() != QPdfDocument::Status::Ready)
        throw core::PlanError(Text::tr("Die PDF-Datei kann nicht gelesen werden.").toStdString());
    if (page < 1 || page > doc.pageCount())
        throw core::PlanError("Die PDF-Datei hat keine Seite " + std::to_string(page) + " (sie hat " +
                              std::to_string(doc.pageCount()) + ").");
    QSizeF points = doc.pagePointSize(page - 1);
    width = points.width();
    height = points.height();
    // Written as a negation so that NaN is refused too; the division below needs a positive side.
    if (!(width > 0 && height > 0))
        throw core::PlanError(Text::tr("Die Seite der PDF-Datei hat keine Größe.").toStdString());
    // 150 dpi unless the longer side would then exceed maxImageSide. An A4 page, 842 points high,
    // gets 1754 pixels; a side of 7200 points drops to 81.92 dpi and 8192 pixels.
    double dpi = std::min(150.0, 72.0 * maxImageSide / std::max(width, height));
    QSize pixels(std::max(1, static_cast<int>(width * dpi / 72)),
                 std::max(1, static_cast<int>(height * dpi / 72)));
    QImage image = doc.render(page - 1, pixels);
    if (image.isNull())
        throw core::PlanError(
            Text::tr("Die Seite der PDF-Datei kann nicht gezeichnet werden.").toStdString());
    return image;
}

} // namespace

// The content goes before the name: a PNG called "plan.jpg" is "png". DXF has no signature test
// here and is known by its extension alone. With empty bytes the name decides, which
// chooseUnderlay relies on.
std::string formatOf(std::string_view bytes, const std::filesystem::path& name) {
    if (bytes.starts_with("%PDF-")) return "pdf";
    if (bytes.starts_with("\x89PNG\r\n\x1a\n")) return "png";
    if (bytes.starts_with("\xff\xd8\xff")) return "jpeg";
    std::string e = lowerExtension(name);
    if (e == ".dxf") return "dxf";
    if (e == ".pdf") return "pdf";
    if (e == ".png") return "png";
    if (e == ".jpg" || e == ".jpeg") return "jpeg";
    return {};
}

int pdfPageCount(const std::filesystem::path& path) {
    QPdfDocument doc;
    doc.load(QString::fromStdString(path.string()));
    return doc.status() == QPdfDocument::Status::Ready ? doc.pageCount() : 0;
}

// A DXF fills `lines` and leaves the image null and the size 0; the other formats leave `lines`
// null, which UnderlayState::index takes as having nothing to snap to. `page` matters for PDF
// alone.
UnderlaySource decode(std::string_view bytes, std::string_view format, int page) {
    UnderlaySource source;
    source.format = std::string(format);
    if (format == "dxf")
        source.lines = std::make_shared<core::UnderlayGeometry>(core::DxfReader::read(bytes));
    else if (format == "png")
        source.image = readPicture(bytes, "png", source.width, source.height);
    else if (format == "jpeg")
        source.image = readPicture(bytes, "jpeg", source.width, source.height);
    else if (format == "pdf")
        source.image = readPage(bytes, page, source.width, source.height);
    else
        throw core::PlanError(Text::tr("Hallenpläne können DXF, PDF, PNG oder JPEG sein.").toStdString());
    return source;
}

ImportedUnderlay read(const std::filesystem::path& path, const UnderlayImportOptions& options) {
    // Read once into memory: a file that vanishes or changes while read fails here, whole.
    core::FileBytes file = core::readFile(
        path, maxFileBytes, "Der Hallenplan ist größer als 512 MB und kann nicht importiert werden.");
    std::string_view bytes(file.data(), file.size());
    std::string format = formatOf(bytes, path);
    if (format.empty())
        throw core::PlanError("„" + path.filename().string() +
                              "“ ist kein Hallenplan: erwartet werden DXF-, PDF-, PNG- oder JPEG-Dateien.");
    // Refuses zero, negative, NaN and infinite scales before the costly decoding.
    if (options.metresPerUnit && !(*options.metresPerUnit > 0 && std::isfinite(*options.metresPerUnit)))
        throw core::PlanError(Text::tr("Der Maßstab muss eine positive Zahl sein.").toStdString());
    ImportedUnderlay out;
    out.source = decode(bytes, format, options.page);
    // The user's scale wins over the format's default. For a PDF, a point is 0.0254 / 72 m on
    // paper, times 100 about 0.0353 m, so the 842 points of an A4 page stand for some 29.7 m.
    double scale = 0;
    if (options.metresPerUnit)
        scale = *options.metresPerUnit;
    else if (format == "dxf")
        scale = out.source.lines->metresPerUnit;
    else if (format == "pdf")
        scale = 0.0254 / 72 * 100; // a plan at 1:100 until calibrated
    else
        scale = 0.01;
    out.file = core::Attachment{path.filename().string(), mimeOf(format), std::string(bytes)};
    std::string name = path.stem().string();
    out.underlay = core::Underlay::make(name.empty() ? "Hallenplan" : name, format,
                                        core::Attachments::sha256Hex(bytes), scale);
    if (format == "pdf") out.underlay.setPage(options.page);
    return out;
}

} // namespace kovela::editor::UnderlayImport
