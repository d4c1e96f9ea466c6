/*
 * Draws named vector symbols in a chosen colour and stroke width. A name leads through a table
 * loaded once to a file, which is read and measured at its first use and then kept in a
 * process-wide cache behind a mutex. Painting works on a copy of the cached bytes: it rewrites
 * stroke widths and colour as text and lets a fresh SVG renderer draw the result, so the cached
 * symbol stays as it was read. A name or file that fails ends in an empty path, a null symbol or
 * no drawing.
 */
#include "ui/icons/system_symbols.h"

#include "editor/app_resources.h"
#include "ui/icons/catalog_icons.h"

#include <QByteArray>
#include <QFile>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>

#include <algorithm>
#include <memory>
#include <mutex>

namespace kovela::ui {

namespace {

// One symbol file as read: its bytes, the drawing's own box and the width of its first stroke.
struct Symbol {
    QByteArray bytes;
    QRectF viewBox;
    double strokeWidth = 0;
};

const QRegularExpression& strokeWidthPattern() {
    // Group 1 captures the number alone, so scaledStrokes can replace it and leave the attribute
    // name and quotes as they are.
    static const QRegularExpression pattern(QStringLiteral("stroke-width=\"([0-9.]+)\""));
    return pattern;
}

std::shared_ptr<const Symbol> readSymbol(const std::filesystem::path& path) {
    QFile file(QString::fromStdString(path.string()));
    if (!file.open(QIODevice::ReadOnly)) return nullptr;
    auto symbol = std::make_shared<Symbol>();
    symbol->bytes = file.readAll();
    QSvgRenderer renderer(symbol->bytes);
    if (!renderer.isValid()) return nullptr;
    symbol->viewBox = renderer.viewBoxF();
    // paint() divides by the box's width and height, so a drawing without area is refused here.
    if (symbol->viewBox.isEmpty()) return nullptr;
    QRegularExpressionMatch width = strokeWidthPattern().match(QString::fromUtf8(symbol->bytes));
    // Without a match the width stays 0, which turns off stroke scaling in paint().
    if (width.hasMatch()) symbol->strokeWidth = width.captured(1).toDouble();
    return symbol;
}

// Symbol files are read once each, when first drawn; a file that does not read is remembered
// as missing so that a broken resource costs one attempt, not one per repaint.
std::shared_ptr<const Symbol> symbolNamed(std::string_view name) {
    static std::mutex mutex;
    static std::map<std::string, std::shared_ptr<const Symbol>, std::less<>> cache;
    // Held while the file is read, so two threads asking for the same new name cannot both read
    // it.
    std::lock_guard lock(mutex);
    auto it = cache.find(name);
    if (it != cache.end()) return it->second;
    std::filesystem::path path = SystemSymbols::file(name);
    std::shared_ptr<const Symbol> symbol = path.empty() ? nullptr : readSymbol(path);
    cache.emplace(std::string(name), symbol);
    return symbol;
}

// Every stroke width multiplied by `factor`, keeping their proportions to each other.
QByteArray scaledStrokes(const QByteArray& bytes, double factor) {
    QString text = QString::fromUtf8(bytes);
    QString out;
    qsizetype last = 0;
    auto matches = strokeWidthPattern().globalMatch(text);
    while (matches.hasNext()) {
        QRegularExpressionMatch match = matches.next();
        // Copies what lies between the previous number and this one. With factor 0.75, widths 2
        // and 1 become 1.5 and 0.75.
        out += QStringView(text).mid(last, match.capturedStart(1) - last);
        out += QString::number(match.captured(1).toDouble() * factor, 'g', 6);
        last = match.capturedEnd(1);
    }
    out += QStringView(text).mid(last);
    return out.toUtf8();
}

} // namespace

SystemSymbols::Table SystemSymbols::load(const std::filesystem::path& file) {
    // The same rule as the icon mapping: one JSON object of strings.
    return CatalogIcons::load(file);
}

const SystemSymbols::Table& SystemSymbols::table() {
    static const Table value =
        load(editor::AppResources::root() / std::string(folderName) / std::string(tableName));
    return value;
}

bool SystemSymbols::known(std::string_view name) {
    return table().contains(name);
}

std::filesystem::path SystemSymbols::file(std::string_view name) {
    const Table& symbols = table();
    auto it = symbols.find(name);
    if (it == symbols.end()) return {};
    return editor::AppResources::root() / std::string(folderName) / it->second;
}

void SystemSymbols::paint(QPainter& painter, std::string_view name, const QRectF& in, const QColor& color,
                          double lineWidth) {
    std::shared_ptr<const Symbol> symbol = symbolNamed(name);
    if (!symbol || in.isEmpty()) return;

    // The smaller ratio makes both sides fit: a 24 × 24 box in 48 × 36 gets min(2, 1.5) = 1.5 and
    // is drawn 36 × 36.
    double scale = std::min(in.width() / symbol->viewBox.width(), in.height() / symbol->viewBox.height());
    QSizeF fitted = symbol->viewBox.size() * scale;
    QRectF target(in.center() - QPointF(fitted.width() / 2, fitted.height() / 2), fitted);

    QByteArray bytes = symbol->bytes;
    if (lineWidth > 0 && symbol->strokeWidth > 0) {
        // Dividing by the scale turns points into drawing units. For width 1.5, scale 0.75 and
        // first stroke 2, the factor is 1.5 / 0.75 / 2 = 1.
        bytes = scaledStrokes(bytes, lineWidth / scale / symbol->strokeWidth);
    }
    // The hex form carries no alpha, so the painter's opacity below supplies it.
    bytes.replace("currentColor", color.name(QColor::HexRgb).toUtf8());
    QSvgRenderer renderer(bytes);
    if (!renderer.isValid()) return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setOpacity(painter.opacity() * color.alphaF());
    renderer.render(&painter, target);
    painter.restore();
}

QImage SystemSymbols::image(std::string_view name, int pixels, const QColor& color, double lineWidth) {
    // At least one pixel, because a painter cannot work on a null image.
    QImage image(std::max(pixels, 1), std::max(pixels, 1), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    paint(painter, name, QRectF(0, 0, pixels, pixels), color, lineWidth);
    return image;
}

} // namespace kovela::ui
