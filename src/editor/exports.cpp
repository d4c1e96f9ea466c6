// Exports of the open project: JSON, material CSV, DXF plan, PDF build-up plan and PNG picture.
#include "exports.h"

#include "app_resources.h"
#include "audit.h"
#include "editor_store.h"
#include "file_io.h"
#include "plan_error.h"

#include <QBuffer>
#include <QColor>
#include <QDateTime>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QLocale>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPolygonF>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <span>
#include <utility>

namespace kovela {

namespace Exports {

// --- DXF --------------------------------------------------------------------------------------

std::string dxfNumber(double value) {
    if (!std::isfinite(value)) throw PlanError("Nicht endliche Zahl");
    double magnitude = std::abs(value);
    bool exponent = magnitude != 0 && (magnitude < 1e-4 || magnitude >= 1e16);
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value,
                                exponent ? std::chars_format::scientific : std::chars_format::fixed);
    std::string text(buffer, result.ptr);
    if (!exponent && text.find('.') == std::string::npos) text += ".0";
    return text;
}

namespace {

// Writes group code / value pairs and numbers the objects it writes: a drawing of the AC1015
// form needs a handle on every object, the owner's handle on each and the next free handle in
// the header ($HANDSEED).
class DXFWriter {
public:
    void line(std::string_view text) {
        m_out += text;
        m_out += "\r\n";
    }
    void pair(std::string_view code, std::string_view value) {
        line(code);
        line(value);
    }
    void pairs(std::initializer_list<std::pair<std::string_view, std::string_view>> list) {
        for (auto [code, value] : list)
            pair(code, value);
    }
    std::string handle() {
        char buffer[20];
        auto result = std::to_chars(buffer, buffer + sizeof buffer, m_next++, 16);
        std::string text(buffer, result.ptr);
        for (char& c : text)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return text;
    }
    std::string nextHandle() const {
        DXFWriter copy;
        copy.m_next = m_next;
        return copy.handle();
    }
    // The head of an object: its type, handle, owner and subclass markers.
    void object(std::string_view type, std::string_view handleCode, const std::string& handle,
                std::string_view owner, std::initializer_list<std::string_view> subclasses) {
        pair("0", type);
        pair(handleCode, handle);
        pair("330", owner);
        for (std::string_view subclass : subclasses)
            pair("100", subclass);
    }
    // A table whose entries are written by `entries`, each getting the table's handle as owner.
    template <typename Entries>
    std::string table(std::string_view name, int count, Entries entries,
                      std::initializer_list<std::string_view> subclasses = {"AcDbSymbolTable"}) {
        std::string own = handle();
        pair("0", "TABLE");
        pair("2", name);
        pair("5", own);
        pair("330", "0");
        for (std::string_view subclass : subclasses)
            pair("100", subclass);
        pair("70", std::to_string(count));
        entries(own);
        pair("0", "ENDTAB");
        return own;
    }
    // A closed polyline of room-local points, placed on the site by the room's transform.
    void polygon(const PlanRoom& room, std::span<const Point2> points, std::string_view layer,
                 double elevation, const std::string& owner) {
        pair("0", "LWPOLYLINE");
        pair("5", handle());
        pair("330", owner);
        pair("100", "AcDbEntity");
        pair("8", layer);
        pair("100", "AcDbPolyline");
        pair("90", std::to_string(points.size()));
        pair("70", "1");
        pair("38", dxfNumber(elevation * 1000));
        for (Point2 p : points) {
            Point2 site = room.world(p.x, p.z);
            pair("10", dxfNumber(site.x * 1000));
            pair("20", dxfNumber(-site.z * 1000));
        }
    }
    std::string take() { return std::move(m_out); }

private:
    std::string m_out;
    unsigned long long m_next = 1;
};

void section(DXFWriter& dxf, std::string_view name) {
    dxf.pair("0", "SECTION");
    dxf.pair("2", name);
}

void endSection(DXFWriter& dxf) {
    dxf.pair("0", "ENDSEC");
}

// The symbol tables a drawing of this version must hold: the active viewport, the three basic
// line types, layer "0" and the three plan layers, the standard text and dimension styles, the
// application "ACAD" and the records of model and paper space. Returns the handles of the
// model space and paper space block records.
std::pair<std::string, std::string> writeTables(DXFWriter& dxf) {
    section(dxf, "TABLES");
    dxf.table("VPORT", 1, [&](const std::string& table) {
        dxf.object("VPORT", "5", dxf.handle(), table, {"AcDbSymbolTableRecord", "AcDbViewportTableRecord"});
        dxf.pair("2", "*ACTIVE");
        dxf.pair("70", "0");
        dxf.pairs({{"10", "0.0"},  {"20", "0.0"},  {"11", "1.0"}, {"21", "1.0"},    {"12", "0.0"},
                   {"22", "0.0"},  {"13", "0.0"},  {"23", "0.0"}, {"14", "10.0"},   {"24", "10.0"},
                   {"15", "10.0"}, {"25", "10.0"}, {"16", "0.0"}, {"26", "0.0"},    {"36", "1.0"},
                   {"17", "0.0"},  {"27", "0.0"},  {"37", "0.0"}, {"40", "1000.0"}, {"41", "1.0"},
                   {"42", "50.0"}, {"43", "0.0"},  {"44", "0.0"}, {"50", "0.0"},    {"51", "0.0"},
                   {"71", "0"},    {"72", "100"},  {"73", "1"},   {"74", "3"},      {"75", "0"},
                   {"76", "0"},    {"77", "0"},    {"78", "0"}});
    });
    dxf.table("LTYPE", 3, [&](const std::string& table) {
        for (auto [name, description] : std::initializer_list<std::pair<const char*, const char*>>{
                 {"ByBlock", ""}, {"ByLayer", ""}, {"Continuous", "Solid line"}}) {
            dxf.object("LTYPE", "5", dxf.handle(), table,
                       {"AcDbSymbolTableRecord", "AcDbLinetypeTableRecord"});
            dxf.pair("2", name);
            dxf.pair("70", "0");
            dxf.pair("3", description);
            dxf.pair("72", "65");
            dxf.pair("73", "0");
            dxf.pair("40", "0.0");
        }
    });
    dxf.table("LAYER", 4, [&](const std::string& table) {
        for (const char* name : {"0", "ROOMS", "BUILDING", "EQUIPMENT"}) {
            dxf.object("LAYER", "5", dxf.handle(), table, {"AcDbSymbolTableRecord", "AcDbLayerTableRecord"});
            dxf.pair("2", name);
            dxf.pair("70", "0");
            dxf.pair("62", "7");
            dxf.pair("6", "Continuous");
        }
    });
    dxf.table("STYLE", 1, [&](const std::string& table) {
        dxf.object("STYLE", "5", dxf.handle(), table, {"AcDbSymbolTableRecord", "AcDbTextStyleTableRecord"});
        dxf.pairs({{"2", "Standard"},
                   {"70", "0"},
                   {"40", "0.0"},
                   {"41", "1.0"},
                   {"50", "0.0"},
                   {"71", "0"},
                   {"42", "2.5"},
                   {"3", "txt"},
                   {"4", ""}});
    });
    dxf.table("VIEW", 0, [](const std::string&) {});
    dxf.table("UCS", 0, [](const std::string&) {});
    dxf.table("APPID", 1, [&](const std::string& table) {
        dxf.object("APPID", "5", dxf.handle(), table, {"AcDbSymbolTableRecord", "AcDbRegAppTableRecord"});
        dxf.pair("2", "ACAD");
        dxf.pair("70", "0");
    });
    // A dimension style carries its handle under group code 105.
    dxf.table("DIMSTYLE", 1,
              [&](const std::string& table) {
                  dxf.object("DIMSTYLE", "105", dxf.handle(), table,
                             {"AcDbSymbolTableRecord", "AcDbDimStyleTableRecord"});
                  dxf.pair("2", "Standard");
                  dxf.pair("70", "0");
              },
              {"AcDbSymbolTable", "AcDbDimStyleTable"});
    std::pair<std::string, std::string> records;
    dxf.table("BLOCK_RECORD", 2, [&](const std::string& table) {
        for (std::string* record : {&records.first, &records.second}) {
            *record = dxf.handle();
            dxf.object("BLOCK_RECORD", "5", *record, table,
                       {"AcDbSymbolTableRecord", "AcDbBlockTableRecord"});
            dxf.pair("2", record == &records.first ? "*Model_Space" : "*Paper_Space");
        }
    });
    endSection(dxf);
    return records;
}

// The two empty blocks of model space and paper space; their content is the ENTITIES section.
void writeBlocks(DXFWriter& dxf, const std::pair<std::string, std::string>& records) {
    section(dxf, "BLOCKS");
    for (bool paper : {false, true}) {
        const std::string& record = paper ? records.second : records.first;
        const char* name = paper ? "*Paper_Space" : "*Model_Space";
        dxf.object("BLOCK", "5", dxf.handle(), record, {"AcDbEntity"});
        if (paper) dxf.pair("67", "1");
        dxf.pair("8", "0");
        dxf.pair("100", "AcDbBlockBegin");
        dxf.pair("2", name);
        dxf.pair("70", "0");
        dxf.pair("10", "0.0");
        dxf.pair("20", "0.0");
        dxf.pair("30", "0.0");
        dxf.pair("3", name);
        dxf.pair("1", "");
        dxf.object("ENDBLK", "5", dxf.handle(), record, {"AcDbEntity"});
        if (paper) dxf.pair("67", "1");
        dxf.pair("8", "0");
        dxf.pair("100", "AcDbBlockEnd");
    }
    endSection(dxf);
}

// The root dictionary and the (empty) dictionary of groups it must name.
void writeObjects(DXFWriter& dxf) {
    section(dxf, "OBJECTS");
    std::string root = dxf.handle(), groups = dxf.handle();
    dxf.object("DICTIONARY", "5", root, "0", {"AcDbDictionary"});
    dxf.pair("281", "1");
    dxf.pair("3", "ACAD_GROUP");
    dxf.pair("350", groups);
    dxf.object("DICTIONARY", "5", groups, root, {"AcDbDictionary"});
    dxf.pair("281", "1");
    endSection(dxf);
}

} // namespace

std::string dxfString(const Project& project) {
    DXFWriter body;
    section(body, "CLASSES");
    endSection(body);
    auto records = writeTables(body);
    writeBlocks(body, records);
    section(body, "ENTITIES");
    for (const PlanRoom& room : project.rooms()) {
        double elevation = project.floorElevation(room);
        body.polygon(room, room.points(), "ROOMS", elevation, records.first);
        for (const PlanObject& object : room.items()) {
            if (object.hidden()) continue;
            body.polygon(room, object.footprint(), object.fixed() ? "BUILDING" : "EQUIPMENT",
                         elevation + object.y(), records.first);
        }
    }
    endSection(body);
    writeObjects(body);
    body.pair("0", "EOF");

    DXFWriter dxf;
    for (const char* header : {"0", "SECTION", "2", "HEADER", "9", "$ACADVER", "1", "AC1015", "9",
                               "$INSUNITS", "70", "4", "9", "$HANDSEED", "5"})
        dxf.line(header);
    dxf.line(body.nextHandle());
    endSection(dxf);
    return dxf.take() + body.take();
}

// --- PDF --------------------------------------------------------------------------------------

double planScale(double width, double depth) {
    constexpr double pointsPerMetre = 2834.64567;
    double n = 100;
    while (width * pointsPerMetre / n > 515 || depth * pointsPerMetre / n > 600)
        n *= 2;
    return n;
}

namespace {

constexpr int materialRowsPerPage = 38;
const char* const cannotCreate = "PDF konnte nicht erstellt werden.";

QString qt(const std::string& text) {
    return QString::fromStdString(text);
}

// printf's %.Nf without the process locale, which Qt sets from the environment.
std::string fixed(double value, int precision) {
    char buffer[400];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, precision);
    if (result.ec != std::errc()) return "";
    return std::string(buffer, result.ptr);
}

QColor colorOr(const std::string& text, const char* fallback) {
    QColor color = QColor::fromString(text);
    return color.isValid() ? color : QColor::fromString(fallback);
}

// The first `count` user-perceived characters.
QString firstCharacters(const QString& text, int count) {
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype end = 0;
    for (int i = 0; i < count; ++i) {
        qsizetype next = finder.toNextBoundary();
        if (next < 0) return text;
        end = next;
    }
    return text.left(end);
}

std::string labelOf(const PlanObject& object) {
    std::string seat = object.raw().text("seatNumber", "");
    return seat.empty() ? object.name() : seat;
}

// Numeric date and short time as the user's locale writes them.
QString dateStamp(const QDateTime& now) {
    QLocale locale = QLocale::system();
    // Qt's C locale spells the month out and adds seconds; ISO 8601 is its numeric form.
    if (locale.language() == QLocale::C) return now.toString("yyyy-MM-dd HH:mm");
    return locale.toString(now.date(), QLocale::ShortFormat) + " " +
           locale.toString(now.time(), QLocale::ShortFormat);
}

// Draws in page points with the origin at the lower left, as the layout is given.
class PageDrawer {
public:
    PageDrawer(QPainter& painter, double pageHeight)
        : m_painter(painter), m_height(pageHeight),
          m_font(QFontDatabase::systemFont(QFontDatabase::GeneralFont)) {
        m_font.setStyleHint(QFont::SansSerif);
    }

    QPointF at(double x, double y) const { return {x, m_height - y}; }

    // `(x, y)` is the lower-left corner of the text's line box.
    void text(double x, double y, const QString& text, double size, bool bold) {
        QFont font = m_font;
        font.setPointSizeF(size);
        font.setWeight(bold ? QFont::Bold : QFont::Normal);
        m_painter.setFont(font);
        m_painter.setPen(QColor::fromString("#203c30"));
        QFontMetricsF metrics(font, m_painter.device());
        m_painter.drawText(at(x, y) - QPointF(0, metrics.descent()), text);
    }

    void polygon(const QPolygonF& polygon, const QColor& fill) {
        QPen pen(QColor::fromString("#53675b"), 0.4);
        pen.setJoinStyle(Qt::MiterJoin);
        m_painter.setPen(pen);
        m_painter.setBrush(fill);
        m_painter.drawPolygon(polygon);
    }

    void fillPage() { m_painter.fillRect(m_painter.window(), Qt::white); }

private:
    QPainter& m_painter;
    double m_height;
    QFont m_font;
};

void drawPlanPage(PageDrawer& page, const PlanRoom& room, const QString& title, const QString& footer,
                  int number) {
    page.fillPage();
    page.text(38, 785, title, 19, true);
    page.text(38, 760, qt(room.name() + " · " + room.floorName()), 12, false);

    double n = planScale(room.w(), room.d());
    double k = 2834.64567 / n;
    auto drawn = [&](Point2 p) { return page.at(297.5 + k * p.x, 425 - k * p.z); };
    auto path = [&](std::span<const Point2> points) {
        QPolygonF polygon;
        for (Point2 p : points)
            polygon << drawn(p);
        return polygon;
    };

    std::vector<Point2> contour = room.points();
    if (!contour.empty()) page.polygon(path(contour), colorOr(room.floorColor(), "#d8d9d3"));
    for (const PlanObject& object : room.items()) {
        if (object.hidden()) continue;
        page.polygon(path(object.footprint()), colorOr(object.color(), "#8ca59b"));
        if (object.showLabel())
            page.text(297.5 + k * object.x(), 425 - k * object.z(), qt(labelOf(object)), 6, false);
    }

    std::string caption = "Maßstab 1:" + fixed(n, 0) + " · " + fixed(room.w(), 2) + " × " +
                          fixed(room.d(), 2) + " m · " + fixed(room.area(), 1) + " m² · Höhe " +
                          fixed(room.h(), 2) + " m";
    page.text(38, 91, qt(caption), 10, true);
    page.text(38, 72, "Drucken bei 100 % · äußere Modellumrisse · Planungsstand ohne fachliche Freigabe", 8,
              false);
    page.text(38, 38, footer, 8, false);
    page.text(540, 38, QString::number(number), 8, false);
}

void drawMaterialPage(PageDrawer& page, std::span<const MaterialRow> rows, const QString& title,
                      const QString& footer, int number) {
    page.text(38, 785, title, 18, true);
    page.text(38, 757, "Materialliste · alle Räume", 12, true);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        double y = 720 - 16 * static_cast<double>(i);
        page.text(38, y, firstCharacters(qt(rows[i].name), 68), 9, false);
        page.text(510, y, QString::number(rows[i].count) + " ×", 9, false);
    }
    page.text(38, 38, footer, 8, false);
    page.text(540, 38, QString::number(number), 8, false);
}

// Qt keeps page sizes in whole points; A4 is 595.28 × 841.89. The box is rewritten in place,
// with text of the same length, so the cross-reference offsets stay right.
void setExactA4(QByteArray& pdf) {
    static constexpr char rounded[] = "\n/MediaBox [0 0 595.000000 842.000000]\n>>\nendobj";
    static constexpr char exact[] = "\n/MediaBox [0 0 595.280000 841.890000]\n>>\nendobj";
    static_assert(sizeof rounded == sizeof exact);
    pdf.replace(QByteArrayView(rounded), QByteArrayView(exact));
}

} // namespace

void writePDF(QIODevice& device, const Project& project, const std::string& version) {
    // Qt's writer takes any device and would drop every byte on one that cannot be written.
    if (!device.isOpen() && !device.open(QIODevice::WriteOnly)) throw PlanError(cannotCreate);
    if (!device.isWritable()) throw PlanError(cannotCreate);
    QPdfWriter writer(&device);
    writer.setResolution(72); // one device unit is one point
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                                     QPageLayout::Point));
    writer.setTitle(qt(project.title()));
    writer.setCreator(qt("Kovela " + version));

    QPainter painter;
    if (!painter.begin(&writer)) throw PlanError(cannotCreate);
    // The page as Qt lays it out; its bottom edge is the origin of the layout's coordinates.
    PageDrawer page(painter, writer.pageLayout().fullRectPoints().height());

    QString title = qt(project.title());
    QString planFooter = qt("Kovela " + version + " · ") + dateStamp(QDateTime::currentDateTime());
    int number = 0;
    auto nextPage = [&] {
        if (number > 0 && !writer.newPage()) throw PlanError(cannotCreate);
        return ++number;
    };

    for (const PlanRoom& room : project.rooms())
        drawPlanPage(page, room, title, planFooter, nextPage());

    std::vector<MaterialRow> rows = Audit::materialRows(project.rooms());
    QString materialFooter = qt("Kovela " + version + " · feste Einbauten ausgenommen");
    std::span<const MaterialRow> rest(rows);
    while (!rest.empty()) {
        std::size_t count = std::min<std::size_t>(rest.size(), materialRowsPerPage);
        drawMaterialPage(page, rest.first(count), title, materialFooter, nextPage());
        rest = rest.subspan(count);
    }
    if (!painter.end()) throw PlanError(cannotCreate);
}

std::string pdfData(const Project& project, const std::string& version) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly)) throw PlanError(cannotCreate);
    writePDF(buffer, project, version);
    buffer.close();
    setExactA4(bytes);
    return bytes.toStdString();
}

} // namespace Exports

// --- Store operations -------------------------------------------------------------------------

namespace {

// Save dialog, content, one-step write, then status; a failure becomes the editor's error.
void exportFile(EditorStore& store, const std::string& suffix, const std::string& fileType,
                const std::function<std::string()>& content, const std::string& status) {
    WindowInterface* window = store.window();
    if (!window) return;
    std::string title = store.project().title();
    // A title is no file name yet: a slash would name a folder, an empty one a hidden file.
    std::replace(title.begin(), title.end(), '/', '-');
    if (title.empty()) title = "Neuer Aufbau";
    std::optional<std::filesystem::path> location = window->chooseSaveLocation(title + suffix, fileType);
    if (!location || location->empty()) return;
    try {
        writeFileAtomically(*location, content());
    } catch (const PlanError& error) {
        store.setError(error.errorDescription());
        return;
    } catch (const std::exception& error) {
        store.setError(error.what());
        return;
    }
    store.setStatus(status);
}

} // namespace

void EditorStore::exportJSON() {
    exportFile(
        *this, ".json", "json", [this] { return project().encoded(); }, "Projekt als JSON exportiert");
}

void EditorStore::exportMaterials() {
    exportFile(
        *this, "-Material.csv", "csv",
        [this] { return Audit::materialCSV(Audit::materialRows(project().rooms())); },
        "Materialliste exportiert");
}

void EditorStore::exportDXF() {
    exportFile(
        *this, ".dxf", "dxf", [this] { return Exports::dxfString(project()); },
        "DXF in Millimetern exportiert");
}

void EditorStore::exportPDF() {
    exportFile(
        *this, "-Aufbauplan.pdf", "pdf",
        [this] { return Exports::pdfData(project(), AppResources::version()); },
        "Aufbauplan als PDF exportiert");
}

void EditorStore::exportImage() {
    exportFile(
        *this, ".png", "png",
        [this] {
            std::optional<std::string> png = window()->viewportPNG(quality() == RenderQuality::Studio);
            if (!png || png->empty()) throw PlanError("Die Ansicht ist noch nicht bereit.");
            return std::move(*png);
        },
        "PNG exportiert");
}

} // namespace kovela
