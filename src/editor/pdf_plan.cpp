// The setup plan as a PDF: plan pages per room or per floor, then the material list.
// The layout rules are core/paper; the drawing on a page is editor/paper/page_painter.
#include "editor/pdf_plan.h"

#include "core/audit.h"
#include "core/paper/labels.h"
#include "core/plan_error.h"
#include "core/translation.h"
#include "editor/language.h"
#include "editor/paper/page_painter.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDateTime>
#include <QLocale>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <map>
#include <span>

namespace kovela::editor {

namespace Exports {

namespace paper = core::paper;

// The scale is chosen for A4 portrait whatever paper the export uses: 515 × 600 points is what
// planArea leaves of a 595 × 842 page (595 − 80, 842 − 242). The pages themselves go through
// chooseScale with their real area.
double planScale(double width, double depth) {
    return paper::standardScale(width, depth, {515, 600});
}

std::string text(PaperSize size) {
    return paper::text(size);
}
std::optional<PaperSize> paperSizeFromText(std::string_view text) {
    return paper::paperSizeFromText(text);
}

namespace {

// An upper limit for tall pages; PlanDocument lowers it where the paper is too short for 38 rows.
constexpr int materialRowsPerPage = 38;
// 72 / 2.54 points, rounded. Both the tiling and the marks drawn on the tiles use it, so the
// dashed lines lie where the pieces really overlap.
constexpr double tileOverlap = 28.35; // 1 cm on paper
// Only marked for the translation tools here; each throw translates it, so the message follows the
// language in force at that moment.
const char* const cannotCreate = QT_TRANSLATE_NOOP("Exports", "PDF konnte nicht erstellt werden.");

QString qt(const std::string& text) {
    return QString::fromStdString(text);
}

// printf's %.Nf without the process locale, which Qt sets from the environment.
std::string fixed(double value, int precision) {
    // Fixed notation of the largest double needs 309 digits before the point, so 400 leaves ample
    // room for a sign, the point and the few decimals asked for here. If it still did not fit, the
    // result would be an empty string.
    char buffer[400];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, precision);
    if (result.ec != std::errc()) return "";
    return std::string(buffer, result.ptr);
}

// A caption's number with the language's decimal separator.
QString shown(double value, int precision) {
    return qt(core::shownNumber(fixed(value, precision)));
}

// The first `count` user-perceived characters.
QString firstCharacters(const QString& text, int count) {
    // Cutting at grapheme boundaries keeps an accent or a joined emoji with its base character,
    // where cutting by QChar could split it. A text with fewer than `count` characters reaches the
    // −1 of toNextBoundary and comes back whole.
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype end = 0;
    for (int i = 0; i < count; ++i) {
        qsizetype next = finder.toNextBoundary();
        if (next < 0) return text;
        end = next;
    }
    return text.left(end);
}

QString dateStamp(const QDateTime& now) {
    return shownDateTime(now);
}

QString dateOnly(const QDateTime& now) {
    QLocale locale;
    // The C locale stands for no particular language, so the date is written in ISO order, such as
    // 2024-03-09, instead of in a regional short form.
    if (locale.language() == QLocale::C) return now.toString("yyyy-MM-dd");
    return locale.toString(now.date(), QLocale::ShortFormat);
}

// Rejects NaN and infinities before they reach the minima, maxima and polygons, where a single one
// would spoil the extent of the whole page.
bool finite(core::Point2 p) {
    return std::isfinite(p.x) && std::isfinite(p.z);
}

// What one plan page shows.
struct PlanSheet {
    // The remaining drawing values keep their defaults when this is set, so drawPlanPage checks it
    // before anything else and prints a dash for the scale.
    bool invalid = false; // a room that cannot be drawn: the page says so
    // Borrowed from the project, which has to outlive the sheet.
    std::vector<const core::PlanRoom*> rooms;
    bool world = false;                            // rooms placed as on the site (per floor)
    QString heading;                               // "Halle · Erdgeschoss" or the floor's name
    QString planName;                              // the title block's "Plan"
    double n = 100;                                // scale denominator
    // In the room's own coordinates for a page per room, in site coordinates when `world` is set.
    // The same choice has to be made for each point drawn, which drawPlan does through toWorld.
    double minX = 0, maxX = 0, minZ = 0, maxZ = 0; // the drawn extent in metres
    std::string caption;
    double rotation = 0; // the room's turn, for the north arrow
    paper::Tile tile;
    int tileCount = 1, rows = 1, columns = 1;
};

// The plan area of a page: the Part's (40, 125, 515 × 600) on A4 portrait, the same margins on
// other paper.
paper::Box planArea(double pageWidth, double pageHeight) {
    // 125 points stay free below for caption, scale bar, footer and title block, and 117 above for
    // title and heading. With a height of 842 the area ends at 125 + 600 = 725, and the heading
    // stands at 760.
    return {40, 125, pageWidth - 80, pageHeight - 242};
}

std::vector<core::Point2> worldPoints(const core::PlanRoom& room, std::span<const core::Point2> points) {
    std::vector<core::Point2> result;
    result.reserve(points.size());
    for (core::Point2 p : points)
        result.push_back(room.world(p.x, p.z));
    return result;
}

// Makes one sheet for each printed plan page, already split into tiles, so that the number of
// pages is known before the first one is drawn. Rooms or floors that cannot be drawn still get a
// page, which gives the reason instead of dropping them silently.
std::vector<PlanSheet> planSheets(const core::Project& project, const PlanPdfOptions& options,
                                  paper::Box area) {
    std::vector<PlanSheet> sheets;
    paper::Extent areaExtent{area.width, area.height};
    // Takes the sheet by value and copies it once per tile, so scale, extent and caption must be
    // complete before the call; the copies then differ only in `tile`.
    auto addTiles = [&](PlanSheet sheet) {
        // Points on paper for one metre of the plan: at 1:100 a metre is 1 cm, about 28.35 points,
        // and a 10 m wide room about 283.
        double k = paper::pointsPerMetre / sheet.n;
        paper::Extent drawing{(sheet.maxX - sheet.minX) * k, (sheet.maxZ - sheet.minZ) * k};
        std::vector<paper::Tile> pieces = paper::tiles(drawing, areaExtent, tileOverlap);
        for (const paper::Tile& t : pieces) {
            sheet.tile = t;
            sheet.tileCount = static_cast<int>(pieces.size());
            // Row and column count from 0, and the last piece is taken to hold the highest of
            // both: a last piece at row 1, column 2 means 2 rows and 3 columns.
            sheet.rows = pieces.back().row + 1;
            sheet.columns = pieces.back().column + 1;
            sheets.push_back(sheet);
        }
    };
    if (!options.perFloor) {
        for (const core::PlanRoom& room : project.rooms()) {
            PlanSheet sheet;
            sheet.rooms = {&room};
            sheet.heading = qt(room.name() + " · " + room.floorName());
            sheet.planName = sheet.heading;
            double w = room.w(), d = room.d();
            std::vector<core::Point2> contour = room.points();
            // The comparisons alone would let an infinite width through, hence isfinite as well.
            // An empty contour passes, and drawPlan then simply has no floor to fill for that
            // room.
            bool good = std::isfinite(w) && std::isfinite(d) && w > 0 && d > 0 &&
                        std::all_of(contour.begin(), contour.end(), finite);
            if (!good) {
                sheet.invalid = true;
                sheets.push_back(sheet);
                continue;
            }
            sheet.n = paper::chooseScale(options.scaleMode, options.scale, w, d, areaExtent);
            // A room's origin is its centre, so a 6 m wide room runs from −3 to 3.
            sheet.minX = -w / 2;
            sheet.maxX = w / 2;
            sheet.minZ = -d / 2;
            sheet.maxZ = d / 2;
            // A single room is drawn unturned along its own axes, so north may point anywhere on
            // the page; the arrow needs this angle. Floor sheets keep 0 because their rooms are
            // placed as on the site.
            sheet.rotation = room.rotation();
            sheet.caption =
                QCoreApplication::translate("PdfPlan", "Maßstab 1:%1 · %2 × %3 m · %4 m² · Höhe %5 m")
                    .arg(shown(sheet.n, 0), shown(w, 2), shown(d, 2), shown(room.area(), 1),
                         shown(room.h(), 2))
                    .toStdString();
            addTiles(sheet);
        }
        return sheets;
    }
    // Per floor, in the order of the floors' indices.
    std::map<int, std::vector<const core::PlanRoom*>> floors;
    for (const core::PlanRoom& room : project.rooms())
        floors[room.floorIndex()].push_back(&room);
    // A floor is in the map only because a room was added to it, so rooms.front() exists. The
    // map's key order gives the pages their order.
    for (const auto& [index, rooms] : floors) {
        PlanSheet sheet;
        sheet.world = true;
        sheet.heading = qt(rooms.front()->floorName() + " · ") +
                        QCoreApplication::translate("PdfPlan", "%n Räume", nullptr, int(rooms.size()));
        sheet.planName = qt(rooms.front()->floorName());
        // Starting inverted lets the first point set all four limits. If no point follows, maxX
        // stays below minX, and the check after the loop recognises the floor as empty.
        double minX = std::numeric_limits<double>::infinity(), maxX = -minX, minZ = minX, maxZ = -minX;
        double area = 0, height = 0;
        for (const core::PlanRoom* room : rooms) {
            double w = room->w(), d = room->d();
            std::vector<core::Point2> contour = room->points();
            // One broken room is left out of the extent, the area and the drawing; the floor's
            // other rooms are still printed.
            if (!(std::isfinite(w) && std::isfinite(d) && w > 0 && d > 0)) continue;
            if (!std::all_of(contour.begin(), contour.end(), finite)) continue;
            // The corners of the width × depth rectangle are measured along with the contour, so a
            // room whose contour fills only part of its rectangle still claims the full one. They
            // go through worldPoints first, since a turned room has other outermost points on the
            // site than in its own axes.
            core::Point2 corners[4] = {{-w / 2, -d / 2}, {w / 2, -d / 2}, {w / 2, d / 2}, {-w / 2, d / 2}};
            std::vector<core::Point2> all(corners, corners + 4);
            all.insert(all.end(), contour.begin(), contour.end());
            for (core::Point2 p : worldPoints(*room, all)) {
                if (!finite(p)) continue;
                minX = std::min(minX, p.x);
                maxX = std::max(maxX, p.x);
                minZ = std::min(minZ, p.z);
                maxZ = std::max(maxZ, p.z);
            }
            sheet.rooms.push_back(room);
            // The caption gives the floor's summed room area but its greatest height: rooms of 40
            // m² at 3 m and 25 m² at 4 m read 65 m² and 4 m.
            area += room->area();
            height = std::max(height, room->h());
        }
        // Written as !(a > b) so that NaN also counts as not drawable. The differences are tested
        // because two finite but huge limits can still overflow when subtracted, and the scale is
        // chosen from the difference.
        if (sheet.rooms.empty() || !(maxX > minX) || !(maxZ > minZ) || !std::isfinite(maxX - minX) ||
            !std::isfinite(maxZ - minZ)) {
            sheet.invalid = true;
            sheets.push_back(sheet);
            continue;
        }
        sheet.minX = minX;
        sheet.maxX = maxX;
        sheet.minZ = minZ;
        sheet.maxZ = maxZ;
        sheet.n = paper::chooseScale(options.scaleMode, options.scale, maxX - minX, maxZ - minZ, areaExtent);
        sheet.caption = QCoreApplication::translate("PdfPlan", "Maßstab 1:%1 · %2 × %3 m · %4 m² · Höhe %5 m")
                            .arg(shown(sheet.n, 0), shown(maxX - minX, 2), shown(maxZ - minZ, 2),
                                 shown(area, 1), shown(height, 2))
                            .toStdString();
        addTiles(sheet);
    }
    return sheets;
}

// Texts shared by the pages, built once so that a long export shows the same time on its first and
// last page.
struct DocumentTexts {
    QString title, planFooter, materialFooter, date;
};

// Lays out the whole document in its constructor and then draws any page by index, the plan sheets
// first and the material list after them. Knowing the total beforehand lets each title block state
// it, and lets the preview draw page 0 alone. Drawing is const but uses mutable scratch members,
// so one document must not draw two pages at the same time.
class PlanDocument {
public:
    // Project and options are kept as references and read again while drawing; both must outlive
    // the document and stay unchanged until the last page is drawn.
    PlanDocument(const core::Project& project, const std::string& version, const PlanPdfOptions& options,
                 paper::Extent page)
        : m_project(project), m_options(options), m_page(page), m_area(planArea(page.width, page.height)) {
        QDateTime now = QDateTime::currentDateTime();
        m_texts.title = qt(project.title());
        m_texts.planFooter = qt("Kovela " + version + " · ") + dateStamp(now);
        m_texts.materialFooter =
            QCoreApplication::translate("PdfPlan", "Kovela %1 · feste Einbauten ausgenommen")
                .arg(qt(version));
        m_texts.date = dateOnly(now);
        m_sheets = planSheets(project, options, m_area);
        // Without the material list the rows stay empty, which makes the page count below 0.
        if (options.materialList) m_rows = core::Audit::materialRows(project.rooms());
        // The first row stands 122 points below the top edge and further ones follow every 16
        // points down to 56 above the bottom. A height of 842 would allow 42 rows and is capped at
        // 38; 595, A4 landscape, gives 417 / 16 = 26, plus the first, so 27. The lower limit of 1
        // also keeps the next line from dividing by zero.
        m_rowsPerPage =
            std::clamp(static_cast<int>((page.height - 122 - 56) / 16) + 1, 1, materialRowsPerPage);
        // Division rounded up: 80 rows at 38 a page give 117 / 38 = 3 pages, no rows give 37 / 38
        // = 0.
        m_materialPages = static_cast<int>((m_rows.size() + m_rowsPerPage - 1) / m_rowsPerPage);
    }

    int pageCount() const { return static_cast<int>(m_sheets.size()) + m_materialPages; }

    // Draws page `index` (from 0).
    void draw(paper_draw::PagePainter& page, int index) const {
        if (index < static_cast<int>(m_sheets.size()))
            drawPlanPage(page, m_sheets[index], index + 1);
        else
            drawMaterialPage(page, index - static_cast<int>(m_sheets.size()), index + 1);
    }

private:
    // Draws the block at the lower right, as wide as the page's own texts allow. `leftLimit` is
    // where those texts end plus a gap. The note about omitted labels reads m_skippedLabels, so a
    // plan page has to place its labels first.
    void titleBlock(paper_draw::PagePainter& page, const QString& plan, const std::string& scale, int number,
                    double leftLimit, const std::string& part = {}) const {
        paper::TitleBlockInput input;
        input.project = m_project.title();
        input.roomOrFloor = plan.toStdString();
        input.scale = scale;
        input.date = m_texts.date.toStdString();
        input.versionName = m_options.versionName;
        input.planner = m_options.planner;
        input.page = number;
        input.part = part;
        input.note =
            m_skippedLabels > 0
                ? QCoreApplication::translate("PdfPlan", "%n Beschriftungen ausgelassen (kein Platz)",
                                              nullptr, int(m_skippedLabels))
                      .toStdString()
                : std::string();
        input.pages = pageCount();
        double right = m_page.width - 38;
        // On A4 portrait `right` is 557: a limit of 240 leaves 317 and gives the full 300, a limit
        // of 400 gives 157, and a limit of 480 leaves 77, too narrow for a block.
        double width = std::min(300.0, right - leftLimit);
        if (width < 90) return; // no room beside the Part's texts
        std::vector<paper::TitleField> fields = paper::titleFields(input);
        // Eleven points a row, capped from the seventh field on (77 becomes 72). The block hangs
        // from y = 121, just under the plan area, and so ends at 49 or higher, above the page
        // number's base at 38.
        double height = std::min(72.0, 11.0 * static_cast<double>(fields.size()));
        page.titleBlock({right - width, 121 - height, width, height}, fields);
    }

    void drawPlanPage(paper_draw::PagePainter& page, const PlanSheet& sheet, int number) const {
        // Cleared here because an invalid sheet or an export without labels never sets it, and the
        // title block would otherwise repeat the previous page's count.
        m_skippedLabels = 0;
        page.fillPage();
        page.text(38, m_page.height - 57, page.elided(m_texts.title, 19, true, m_page.width - 76), 19, true);
        page.text(38, m_page.height - 82, page.elided(sheet.heading, 12, false, m_page.width - 76), 12,
                  false);

        // Right end of the widest text beside the title block, from which its left limit is taken.
        double textsRight = 0;
        if (sheet.invalid) {
            QString reason =
                sheet.world
                    ? QCoreApplication::translate(
                          "PdfPlan", "Dieses Geschoss kann nicht gezeichnet werden: kein Raum hat eine "
                                     "endliche Breite und Tiefe über 0 m.")
                    : QCoreApplication::translate(
                          "PdfPlan", "Dieser Raum kann nicht gezeichnet werden: Breite und Tiefe müssen "
                                     "endliche Werte über 0 m sein.");
            page.wrappedText({m_area.x, m_area.top() - 60, m_area.width, 40}, reason, 11, true);
        } else {
            // Has to come before the title block, which reports the labels left out here.
            drawPlan(page, sheet);
            QString caption = qt(sheet.caption);
            page.text(38, 91, caption, 10, true);
            textsRight = 38 + page.width(caption, 10, true);
        }
        QString advice = QCoreApplication::translate(
            "PdfPlan", "Drucken bei 100 % · äußere Modellumrisse · Planungsstand ohne fachliche Freigabe");
        page.text(38, 72, advice, 8, false);
        textsRight = std::max(textsRight, 38 + page.width(advice, 8, false));
        page.text(38, 38, m_texts.planFooter, 8, false);
        page.text(m_page.width - 55, 38, QString::number(number), 8, false);
        std::string part;
        // Only pieces of a larger plan carry a part number, counted from 1: row 0, column 1 of a 2
        // × 3 split reads "1/2 von 2×3".
        if (sheet.tileCount > 1)
            part = QCoreApplication::translate("PdfPlan", "%1/%2 von %3×%4 (Zeile/Spalte)")
                       .arg(sheet.tile.row + 1)
                       .arg(sheet.tile.column + 1)
                       .arg(sheet.rows)
                       .arg(sheet.columns)
                       .toStdString();
        titleBlock(page, sheet.planName, sheet.invalid ? "–" : "1:" + fixed(sheet.n, 0), number,
                   textsRight + 12, part);
    }

    // Draws from back to front: floors, underlays, objects, then dimensions, legend and labels.
    // The later steps depend on the earlier ones, since chains and legend become obstacles that
    // the labels have to avoid.
    void drawPlan(paper_draw::PagePainter& page, const PlanSheet& sheet) const {
        double k = paper::pointsPerMetre / sheet.n;
        double drawW = (sheet.maxX - sheet.minX) * k, drawH = (sheet.maxZ - sheet.minZ) * k;
        // Page position of a drawing coordinate: centred where it fits, the tile's window where not.
        double originX =
            drawW <= m_area.width ? m_area.x + m_area.width / 2 - drawW / 2 : m_area.x - sheet.tile.x;
        // Each axis is decided on its own, so a long, shallow plan is centred vertically while its
        // tiles step sideways. A tile starting at 400 moves the drawing 400 points towards the
        // origin, which brings that strip into the area.
        double originY =
            drawH <= m_area.height ? m_area.y + m_area.height / 2 - drawH / 2 : m_area.y - sheet.tile.y;
        // Gives the same values as above when the drawing fits. It matters only where a drawing
        // slightly larger than the area was still kept as one piece, which is then centred and not
        // aligned to the edge.
        if (!sheet.world && sheet.tileCount == 1) {
            // Exactly the Part's mapping: the room's origin at the area's centre.
            originX = m_area.x + m_area.width / 2 - drawW / 2;
            originY = m_area.y + m_area.height / 2 - drawH / 2;
        }
        // Solves Mapping for its offsets so that minX lands on originX and maxZ, the lowest line
        // on paper, on originY. With k = 50, minX = −3 and originX = 100 the offset is 250, and x
        // = −3 maps to 250 − 150 = 100.
        paper_draw::Mapping map{k, originX - k * sheet.minX, originY + k * sheet.maxZ};
        bool tiled = sheet.tileCount > 1;
        // Objects outside the room (or a piece's neighbours) never reach the page's texts.
        page.clip(m_area);

        // `drawn`, `objectBoxes` and m_anchors are filled together and share one index; an object
        // that is skipped must be missing from all three.
        std::vector<const core::PlanObject*> drawn;
        std::vector<paper::Box> objectBoxes;
        // The bounds of all floors in page points, y up; they stay infinite while no contour point
        // has been seen.
        double roomLeft = std::numeric_limits<double>::infinity(), roomRight = -roomLeft,
               roomBottom = roomLeft, roomTop = -roomLeft;
        std::vector<double> chainX, chainZ;
        auto toWorld = [&](const core::PlanRoom& room, std::vector<core::Point2> points) {
            return sheet.world ? worldPoints(room, points) : points;
        };
        // All floors are filled before any object is drawn, so on a floor plan no room's floor
        // covers a neighbour's furniture.
        for (const core::PlanRoom* room : sheet.rooms) {
            std::vector<core::Point2> contour = toWorld(*room, room->points());
            if (!contour.empty()) {
                page.polygon(map.polygon(contour), paper_draw::colorOr(room->floorColor(), "#d8d9d3"));
                for (core::Point2 p : contour) {
                    QPointF q = map.point(p);
                    roomLeft = std::min(roomLeft, q.x());
                    roomRight = std::max(roomRight, q.x());
                    roomBottom = std::min(roomBottom, q.y());
                    roomTop = std::max(roomTop, q.y());
                    // The dimension chains take their stops in metres, not in points, because they
                    // print real lengths and map the positions themselves.
                    chainX.push_back(p.x);
                    chainZ.push_back(p.z);
                }
            }
        }
        // The venue's plan over the floors, under every object.
        page.drawUnderlays(m_project, sheet.rooms, map, sheet.world);
        page.beginObjects();
        for (const core::PlanRoom* room : sheet.rooms) {
            for (const core::PlanObject& object : room->items()) {
                // Hidden objects vanish from the legend and the labels too, since both work from
                // `drawn`.
                if (object.hidden()) continue;
                std::array<core::Point2, 4> corners = object.footprint();
                std::vector<core::Point2> footprint(corners.begin(), corners.end());
                if (!std::all_of(footprint.begin(), footprint.end(), finite)) continue;
                footprint = toWorld(*room, footprint);
                QPolygonF polygon = map.polygon(footprint);
                page.objectPolygon(polygon, object.color());
                // With y pointing up, QRectF's y() is the smaller value and so the lower edge,
                // which is the lower-left corner a Box expects.
                QRectF r = polygon.boundingRect();
                drawn.push_back(&object);
                // The label's preferred place is the object's (x, z), as the Part draws it.
                core::Point2 anchor = sheet.world ? room->world(object.x(), object.z()) : object.center();
                QPointF a = map.point(anchor);
                objectBoxes.push_back({r.x(), r.y(), r.width(), r.height()});
                m_anchors.push_back(a);
            }
        }
        page.endObjects();
        // The dimension chains sit outside the room and may reach beyond the plan area, so
        // clipping ends before them.
        page.clip(std::nullopt);

        bool haveRoom = std::isfinite(roomLeft);
        if (!haveRoom) {
            double cx = map.point({sheet.minX, sheet.maxZ}).x(), cy = map.point({sheet.minX, sheet.maxZ}).y();
            roomLeft = cx;
            roomTop = cy;
            roomRight = cx + drawW;
            roomBottom = cy - drawH;
        }
        std::vector<paper::Box> obstacles;
        // A tile shows only part of the room, so overall dimensions would run off the page; tiles
        // get overlap marks instead.
        if (haveRoom && !tiled) {
            // Dimension chains above and left of the room, outside its contour.
            page.horizontalChain(paper::dimensionChain(chainX), map, roomTop + 10);
            page.verticalChain(paper::dimensionChain(chainZ), map, roomLeft - 10);
            // Keeps labels off the 24-point bands holding the chains. With the room's top at 500
            // the upper band covers 504 to 528 around the chain at 510; the left one mirrors it
            // from 28 to 4 points beside the room.
            obstacles.push_back({roomLeft - 4, roomTop + 4, roomRight - roomLeft + 8, 24});
            obstacles.push_back({roomLeft - 28, roomBottom - 4, 24, roomTop - roomBottom + 8});
        }

        // The legend in the largest free strip of the plan area beside the drawing.
        if (!tiled) {
            std::vector<paper::LegendRow> rows = paper::legendRows(drawn);
            if (!rows.empty()) {
                // The occupied box is the room together with its chains: 28 points more on the
                // left, 4 on the right, 4 below and 26 above.
                std::optional<paper::Box> box = page.legend(
                    rows, m_area,
                    {roomLeft - 28, roomBottom - 4, roomRight - roomLeft + 32, roomTop - roomBottom + 30});
                // Registered before the labels are placed, so that none lands on the legend.
                // Without a result there is nothing to avoid.
                if (box) obstacles.push_back(*box);
            }
        }

        if (m_options.labels && !drawn.empty()) {
            std::vector<paper::LabelRequest> requests;
            std::vector<QString> texts;
            requests.reserve(drawn.size());
            texts.reserve(drawn.size());
            // Measured at the size PagePainter::labels draws with, regular 6; a different size
            // here would reserve the wrong space.
            double labelHeight = page.lineHeight(6, false);
            for (std::size_t i = 0; i < drawn.size(); ++i) {
                QString label = qt(paper::labelText(*drawn[i]));
                // An object without label text keeps its entry, so texts and requests stay aligned
                // with `drawn`.
                if (label.isEmpty()) label = " ";
                paper::LabelRequest request;
                request.object = objectBoxes[i];
                request.x = m_anchors[i].x();
                request.y = m_anchors[i].y();
                request.size = {page.labelWidth(label), labelHeight};
                requests.push_back(request);
                texts.push_back(std::move(label));
            }
            paper::LabelArea labelArea{m_area, obstacles};
            std::vector<paper::PlacedLabel> placed = paper::placeLabels(requests, labelArea);
            // Labels and their leader lines are confined to the plan area like the objects they
            // belong to.
            page.clip(m_area);
            page.labels(texts, requests, placed);
            page.clip(std::nullopt);
            m_skippedLabels = static_cast<int>(std::count_if(
                placed.begin(), placed.end(), [](const paper::PlacedLabel& p) { return p.leftOut; }));
        }
        // The anchors are a member and outlive this page. Left in place, they would shift the next
        // page's indices against its fresh `drawn` list and put labels at the wrong objects.
        m_anchors.clear();

        if (tiled) page.overlapMarks(m_area, sheet.tile, sheet.rows, sheet.columns, tileOverlap);

        // Scale bar and north arrow in the band under the plan area.
        paper::ScaleBar bar = paper::scaleBar(sheet.n, 150);
        double barEnd = page.scaleBar(40, 107, bar);
        double north = sheet.world ? 0 : sheet.rotation;
        // The arrow appears only where up on the page is not north. Full turns count as none: 360
        // and −720 leave a remainder of 0, while 90 draws the arrow.
        if (std::isfinite(north) && std::fmod(std::fabs(north), 360.0) > 1e-9)
            page.northArrow(barEnd + 24, 113, north);
    }

    void drawMaterialPage(paper_draw::PagePainter& page, int materialPage, int number) const {
        // This page has no labels; without the reset its title block would carry the note of the
        // last plan page.
        m_skippedLabels = 0;
        double top = m_page.height;
        page.text(38, top - 57, page.elided(m_texts.title, 18, true, m_page.width - 76), 18, true);
        page.text(38, top - 85, QCoreApplication::translate("PdfPlan", "Materialliste · alle Räume"), 12,
                  true);
        std::size_t first = static_cast<std::size_t>(materialPage) * m_rowsPerPage;
        // The page count was rounded up from the same row count, so `first` lies within the rows
        // and the subtraction cannot wrap. With 80 rows at 38 a page, the third page starts at 76
        // and holds 4.
        std::size_t count = std::min<std::size_t>(m_rowsPerPage, m_rows.size() - first);
        double countX = m_page.width - 85;
        for (std::size_t i = 0; i < count; ++i) {
            double y = top - 122 - 16 * static_cast<double>(i);
            const core::MaterialRow& row = m_rows[first + i];
            // Limited twice: to 68 characters, then to the width available. Starting at 38 with a
            // width of countX − 44, the name ends at least 6 points before the count column.
            page.text(38, y, page.elided(firstCharacters(qt(row.name), 68), 9, false, countX - 44), 9, false);
            page.text(countX, y, QString::number(row.count) + " ×", 9, false);
        }
        page.text(38, 38, m_texts.materialFooter, 8, false);
        page.text(m_page.width - 55, 38, QString::number(number), 8, false);
        // The test for 0 avoids count − 1 wrapping around, as the type is unsigned.
        double lastRow = top - 122 - 16 * static_cast<double>(count == 0 ? 0 : count - 1);
        // The title block reaches up to 121, so it is drawn only while the last row stays clear of
        // it. At a height of 842, 37 rows end at 144 and leave room; 38 end at 128 and the block
        // is omitted.
        if (lastRow > 128)
            titleBlock(page, QCoreApplication::translate("PdfPlan", "Materialliste"), "–", number,
                       38 + page.width(m_texts.materialFooter, 8, false) + 12);
    }

    const core::Project& m_project;
    const PlanPdfOptions& m_options;
    paper::Extent m_page;
    paper::Box m_area;
    DocumentTexts m_texts;
    std::vector<PlanSheet> m_sheets;
    std::vector<core::MaterialRow> m_rows;
    int m_rowsPerPage = materialRowsPerPage;
    int m_materialPages = 0;
    // Scratch space of drawPlan, empty between pages.
    mutable std::vector<QPointF> m_anchors;
    mutable int m_skippedLabels = 0; // labels of the last plan drawn that found no free place
};

QPageSize pageSizeOf(PaperSize size) {
    switch (size) {
    case PaperSize::A4:
        return QPageSize(QPageSize::A4);
    case PaperSize::A3:
        return QPageSize(QPageSize::A3);
    case PaperSize::A2:
        return QPageSize(QPageSize::A2);
    case PaperSize::A1:
        return QPageSize(QPageSize::A1);
    case PaperSize::A0:
        return QPageSize(QPageSize::A0);
    }
    // Reached only by a value outside the enumeration. The switch has no default, so a compiler
    // can warn when a new paper size is not handled.
    return QPageSize(QPageSize::A4);
}

// Qt keeps page sizes in whole points; A4 is 595.28 × 841.89. The box is rewritten in place,
// with text of the same length, so the cross-reference offsets stay right.
void setExactPageBox(QByteArray& pdf, const PlanPdfOptions& options) {
    // Searches for the box as Qt writes it, with the rounded size and six decimals, and replaces
    // each occurrence, one for each page. "595.000000" and "595.280000" are equally long. Where
    // rounding adds a digit, as from 999.6 to 1000, the lengths differ and the file keeps its
    // rounded box.
    paper::Extent exact = paper::paperExtent(options.paper, options.landscape);
    auto box = [](double w, double h) {
        return "\n/MediaBox [0 0 " + fixed(w, 6) + " " + fixed(h, 6) + "]\n>>\nendobj";
    };
    std::string rounded = box(std::round(exact.width), std::round(exact.height));
    std::string precise = box(exact.width, exact.height);
    if (rounded.size() != precise.size()) return;
    pdf.replace(QByteArray::fromStdString(rounded), QByteArray::fromStdString(precise));
}

} // namespace

// Streams the document to the device page by page and throws PlanError when the device, the
// painter or a new page fails; output already written stays in the device. A closed device is
// opened here and not closed again. The page box keeps Qt's whole points; only pdfData makes it
// exact.
void writePDF(QIODevice& device, const core::Project& project, const std::string& version,
              const PlanPdfOptions& options) {
    // Qt's writer takes any device and would drop every byte on one that cannot be written.
    if (!device.isOpen() && !device.open(QIODevice::WriteOnly))
        throw core::PlanError(QCoreApplication::translate("Exports", cannotCreate).toStdString());
    // Catches a device the caller had already opened for reading only.
    if (!device.isWritable())
        throw core::PlanError(QCoreApplication::translate("Exports", cannotCreate).toStdString());
    QPdfWriter writer(&device);
    writer.setResolution(72); // one device unit is one point
    // Set before the painter begins, because that starts the first page. Zero margins put the
    // painter's origin in the paper's corner, which the layout's coordinates rely on.
    writer.setPageLayout(QPageLayout(pageSizeOf(options.paper),
                                     options.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                                     QMarginsF(0, 0, 0, 0), QPageLayout::Point));
    writer.setTitle(qt(project.title()));
    writer.setCreator(qt("Kovela " + version));

    QPainter painter;
    if (!painter.begin(&writer))
        throw core::PlanError(QCoreApplication::translate("Exports", cannotCreate).toStdString());
    // The page as Qt lays it out; its bottom edge is the origin of the layout's coordinates.
    QRectF full = writer.pageLayout().fullRectPoints();
    paper::Extent page{full.width(), full.height()};
    // One painter object serves all pages, so its cached brushes and label widths carry over from
    // page to page.
    paper_draw::PagePainter drawer(painter, page.height, /*pdf*/ true);
    PlanDocument document(project, version, options, page);
    for (int i = 0; i < document.pageCount(); ++i) {
        // begin() has already opened the first page, so a new one is requested only from the
        // second on. With no rooms and no material rows the loop does not run, and the file holds
        // one blank page.
        if (i > 0 && !writer.newPage())
            throw core::PlanError(QCoreApplication::translate("Exports", cannotCreate).toStdString());
        document.draw(drawer, i);
    }
    // Ending the painter completes the PDF, so a failure here means an unfinished file and is
    // reported like the others.
    if (!painter.end())
        throw core::PlanError(QCoreApplication::translate("Exports", cannotCreate).toStdString());
}

std::string pdfData(const core::Project& project, const std::string& version, const PlanPdfOptions& options) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly))
        throw core::PlanError(QCoreApplication::translate("Exports", cannotCreate).toStdString());
    writePDF(buffer, project, version, options);
    // The buffer writes into `bytes`, so it is closed before the finished data is edited.
    buffer.close();
    setExactPageBox(bytes, options);
    return bytes.toStdString();
}

QImage pdfPreview(const core::Project& project, const std::string& version, const PlanPdfOptions& options,
                  QSize size) {
    paper::Extent exact = paper::paperExtent(options.paper, options.landscape);
    // Rounded to whole points like Qt's page size, so the preview gets the same layout as the PDF.
    paper::Extent page{std::round(exact.width), std::round(exact.height)};
    if (size.width() <= 0 || size.height() <= 0) return {};
    // The smaller ratio makes the whole page fit. For 595 × 421 pixels and A4 portrait the ratios
    // are 1 and 0.5, giving an image of 297 × 421; a very narrow size still gets at least one
    // pixel each way.
    double scale = std::min(size.width() / page.width, size.height() / page.height);
    QSize pixels(std::max(1, static_cast<int>(std::floor(page.width * scale))),
                 std::max(1, static_cast<int>(std::floor(page.height * scale))));
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    // One unit a point before scaling, as on the PDF writer set to 72 dots per inch.
    image.setDotsPerMeterX(2835);
    image.setDotsPerMeterY(2835);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.scale(scale, scale);
    paper_draw::PagePainter drawer(painter, page.height, /*pdf*/ false);
    PlanDocument document(project, version, options, page);
    // Only the first page is drawn, though the whole document is laid out, so its title block
    // shows the true number of pages. An empty document leaves the image white.
    if (document.pageCount() > 0) document.draw(drawer, 0);
    painter.end();
    return image;
}

} // namespace Exports

} // namespace kovela::editor
