// The guest list on paper: the seating chart and the place cards, drawn with the setup plan's
// page painter.
#include "editor/guests/guest_pdf.h"

#include "core/guests/guest_list.h"
#include "core/paper/paper.h"
#include "core/plan_error.h"
#include "core/text_compare.h"
#include "editor/paper/page_painter.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <map>

namespace kovela::editor::GuestExports {

namespace {

namespace paper = core::paper;
using core::Guest;
using core::SeatingIndex;

// The macro only marks the text for translation and leaves it unchanged, which is why each throw
// passes it through translate with the same "Exports" context.
const char* const cannotCreate = QT_TRANSLATE_NOOP("Exports", "PDF konnte nicht erstellt werden.");
// Points per millimetre: 72 points and 25.4 mm both make an inch, so 1 mm is about 2.83 points.
constexpr double millimetre = 72.0 / 25.4;

QString qt(const std::string& text) {
    return QString::fromStdString(text);
}

// Opens a PDF writer on a buffer with pages of `size` and points as units, runs `draw` and
// returns the bytes.
std::string writePdf(const core::Project& project, const std::string& version,
                     QPageLayout::Orientation orientation,
                     const std::function<void(QPdfWriter&, QPainter&, paper::Extent)>& draw) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly))
        throw core::PlanError(QCoreApplication::translate("Exports", cannotCreate).toStdString());
    {
        // The inner block destroys the painter and then the writer before the buffer is closed and
        // its bytes are read. The same order holds when draw throws.
        QPdfWriter writer(&buffer);
        // At 72 dots per inch one painter unit is one point, so the layout figures below can be
        // used as points directly.
        writer.setResolution(72);
        writer.setPageLayout(
            QPageLayout(QPageSize(QPageSize::A4), orientation, QMarginsF(0, 0, 0, 0), QPageLayout::Point));
        writer.setTitle(qt(project.title()));
        writer.setCreator(qt("Kovela " + version));
        QPainter painter;
        if (!painter.begin(&writer))
            throw core::PlanError(QCoreApplication::translate("Exports", cannotCreate).toStdString());
        // The full sheet without margins, for A4 landscape 842 by 595 points. The drawing code
        // keeps its own distance from the edges.
        QRectF full = writer.pageLayout().fullRectPoints();
        draw(writer, painter, {full.width(), full.height()});
        // Ending the painter finishes the document, so a failure here is raised instead of
        // returning incomplete bytes.
        if (!painter.end())
            throw core::PlanError(QCoreApplication::translate("Exports", cannotCreate).toStdString());
    }
    buffer.close();
    return bytes.toStdString();
}

bool finite(core::Point2 p) {
    return std::isfinite(p.x) && std::isfinite(p.z);
}

// The pages of the seating chart, one call per page.
class SeatingChart {
public:
    // Settles all paging up front, since pageCount() and draw() must agree on it. The order
    // matters: the row capacity comes before the page counts, and the table lines are built before
    // they are counted.
    SeatingChart(const core::Project& project, paper::Extent page)
        : m_project(project), m_page(page), m_index(project), m_guests(core::Guests::list(project)) {
        for (std::size_t i = 0; i < m_guests.size(); ++i)
            m_sorted.push_back(i);
        // Sorts positions and leaves m_guests in place, because m_bySeat and m_byTable refer to
        // guests by position too. Guests with equal names keep their list order.
        std::stable_sort(m_sorted.begin(), m_sorted.end(), [&](std::size_t a, std::size_t b) {
            return core::localizedCompare(m_guests[a].sortName(), m_guests[b].sortName()) < 0;
        });
        // A guest with a seat goes into m_bySeat alone, even though a table is set as well, so the
        // plan does not repeat the name under the table's label.
        for (std::size_t i = 0; i < m_guests.size(); ++i)
            if (!m_guests[i].seatId.empty())
                m_bySeat[m_guests[i].seatId].push_back(i);
            else if (!m_guests[i].tableId.empty())
                m_byTable[m_guests[i].tableId].push_back(i);
        // Rooms with a seat or table, else every room.
        for (std::size_t r = 0; r < project.rooms().size(); ++r) {
            bool places = std::any_of(m_index.seats().begin(), m_index.seats().end(),
                                      [&](const SeatingIndex::Seat& s) { return s.room == r; }) ||
                          std::any_of(m_index.tables().begin(), m_index.tables().end(),
                                      [&](const SeatingIndex::Table& t) { return t.room == r; });
            if (places) m_rooms.push_back(r);
        }
        if (m_rooms.empty())
            for (std::size_t r = 0; r < project.rooms().size(); ++r)
                m_rooms.push_back(r);
        // The 150 points cover the heading above the rows and the margin below them. On A4
        // landscape (595 - 150) / 13 gives 34 rows. The lower limit of 1 keeps the divisions that
        // follow from dividing by zero.
        m_rowsPerPage = std::max(1, static_cast<int>((page.height - 150) / rowHeight));
        // Division rounded up: with 34 rows a page, 34 guests need one page and 35 need two. An
        // empty list gives zero pages.
        m_indexPages = (static_cast<int>(m_guests.size()) + m_rowsPerPage - 1) / m_rowsPerPage;
        buildTableLines();
        m_tablePages = (static_cast<int>(m_tableLines.size()) + m_rowsPerPage - 1) / m_rowsPerPage;
        m_catering = core::cateringCounts(m_guests, m_index);
        // Sums are taken before the total rows are appended, so totals are not counted again.
        // Fisch with 3 at one table and 2 at another adds a last row of 5; the map puts the totals
        // in order of menu name.
        std::map<std::string, std::size_t> totals;
        for (const core::CateringRow& row : m_catering)
            totals[row.menu] += row.count;
        for (const auto& [menu, count] : totals)
            m_catering.push_back({"Gesamt", menu, count});
        // At least one page, so the catering sheet with its headings appears even when there are
        // no rows.
        m_cateringPages =
            std::max(1, (static_cast<int>(m_catering.size()) + m_rowsPerPage - 1) / m_rowsPerPage);
    }

    // The sections follow in this order, and draw() takes the index apart in the same order;
    // change both together.
    int pageCount() const {
        return static_cast<int>(m_rooms.size()) + m_indexPages + m_tablePages + m_cateringPages;
    }

    // Each failed test takes the section's pages off the index, which leaves the page number
    // within the next section. With 2 room pages, 3 index pages and 1 table page, index 5 becomes
    // 3, then 0, the first table list.
    void draw(paper_draw::PagePainter& page, int index) {
        page.fillPage();
        int rooms = static_cast<int>(m_rooms.size());
        if (index < rooms)
            drawPlan(page, m_project.rooms()[m_rooms[index]]);
        else if ((index -= rooms) < m_indexPages)
            drawIndex(page, index);
        else if ((index -= m_indexPages) < m_tablePages)
            drawTableLists(page, index);
        else
            drawCatering(page, index - m_tablePages);
        page.text(38, 24, qt("Kovela · " + m_project.title()), 8, false);
        // Counts calls, not the index passed in, so the printed numbers are right when pages are
        // drawn once each and in ascending order.
        page.text(m_page.width - 55, 24, QString::number(m_pageNumber++), 8, false);
    }

private:
    // Used both for the row capacity and for placing the rows, so the two stay in step.
    static constexpr double rowHeight = 13;

    // Heights passed to the page painter count up from the bottom edge, hence the subtraction from
    // the page height here and the falling y of the rows in the lists.
    void heading(paper_draw::PagePainter& page, const QString& title) {
        page.text(38, m_page.height - 50, page.elided(qt(m_project.title()), 17, true, m_page.width - 76), 17,
                  true);
        page.text(38, m_page.height - 72, page.elided(title, 12, false, m_page.width - 76), 12, false);
    }

    std::string names(const std::vector<std::size_t>& guests) const {
        std::string text;
        for (std::size_t g : guests)
            text += (text.empty() ? "" : ", ") + m_guests[g].displayName();
        return text;
    }

    void drawPlan(paper_draw::PagePainter& page, const core::PlanRoom& room) {
        heading(page, QCoreApplication::translate("GuestPdf", "Sitzplan · %1").arg(qt(room.name())));
        paper::Box area{40, 50, m_page.width - 80, m_page.height - 140};
        std::vector<core::Point2> contour = room.points();
        // Starts with the limits reversed, so the first finite point sets all four. A contour
        // without one leaves the maximum below the minimum and fails the test that follows.
        double minX = std::numeric_limits<double>::infinity(), maxX = -minX, minZ = minX, maxZ = -minX;
        for (core::Point2 p : contour)
            if (finite(p)) {
                minX = std::min(minX, p.x);
                maxX = std::max(maxX, p.x);
                minZ = std::min(minZ, p.z);
                maxZ = std::max(maxZ, p.z);
            }
        // Turns away rooms without width or depth, which would make the scale divide by zero, and
        // extents so large that the difference overflows. The page still appears, with a note, so
        // the page count holds.
        if (!(maxX > minX && maxZ > minZ) || !std::isfinite(maxX - minX) || !std::isfinite(maxZ - minZ)) {
            page.text(area.x, area.top() - 40,
                      QCoreApplication::translate("GuestPdf", "Dieser Raum kann nicht gezeichnet werden."),
                      11, true);
            return;
        }
        // The whole room on one page, as large as it fits: names need every point they get.
        double k = std::min(area.width / (maxX - minX), area.height / (maxZ - minZ));
        // Centres the room in the area when x is drawn at offX + k * x and z at offY - k * z. With
        // k = 2, x from 10 to 110 and an area 762 wide starting at 40, offX is 301: the room runs
        // from 321 to 521, with 281 points free on either side.
        double offX = area.x + (area.width - k * (maxX - minX)) / 2 - k * minX;
        double offY = area.y + (area.height + k * (maxZ - minZ)) / 2 + k * minZ;
        paper_draw::Mapping map{k, offX, offY};
        // Keeps the drawing inside the area. It has to be lifted again before the closing note,
        // which stands at height 38, below the area's lower edge at 50.
        page.clip(area);
        page.polygon(map.polygon(contour), paper_draw::colorOr(room.floorColor(), "#d8d9d3"));
        page.beginObjects();
        for (const core::PlanObject& object : room.items()) {
            if (object.hidden()) continue;
            std::array<core::Point2, 4> corners = object.footprint();
            // One corner that is not a finite number leaves out that object alone; the rest of the
            // room is still drawn.
            if (!std::all_of(corners.begin(), corners.end(), finite)) continue;
            bool seated = object.isSeat() && m_bySeat.contains(object.id());
            page.objectPolygon(map.polygon(corners), seated ? "#f4f1e8" : object.color());
        }
        page.endObjects();
        // Names at their seats; tables with their label and the guests given only the table.
        for (const SeatingIndex::Seat& seat : m_index.seats()) {
            // Compares addresses, not contents, so rooms that look alike stay apart. This works
            // because draw() passes an element of this same rooms() list.
            if (&m_project.rooms()[seat.room] != &room) continue;
            auto found = m_bySeat.find(seat.id);
            if (found == m_bySeat.end()) continue;
            const core::PlanObject& object = room.items()[seat.item];
            // Up to three seats wide; a longer name gets a smaller size first, then an ellipsis.
            double width = std::max(std::max(object.w(), object.d()) * k * 3, 8.0);
            // Follows the seat's shorter side within 1.5 to 7 points. A seat 0.45 by 0.45 at k =
            // 40 is 18 points wide, which gives a size of 5.76 and a name width of 54.
            double size = std::clamp(std::min(object.w(), object.d()) * k * 0.32, 1.5, 7.0);
            QString full = qt(names(found->second));
            double natural = page.width(full, size, false);
            // Shrinks in proportion to the overrun: 90 points of text in a width of 54 takes size
            // 5.76 to about 3.46. Where the floor of 1.5 is reached, the elision below does the
            // rest.
            if (natural > width) size = std::max(1.5, size * width / natural);
            QString name = page.elided(full, size, false, width);
            QPointF at = map.point(seat.center);
            // Measured again after the elision, as the shortened name has its own width. The
            // baseline sits a third of the size below the centre, so the letters straddle it.
            page.text(at.x() - page.width(name, size, false) / 2, at.y() - size / 3, name, size, false);
        }
        for (const SeatingIndex::Table& table : m_index.tables()) {
            if (&m_project.rooms()[table.room] != &room) continue;
            const core::PlanObject& object = room.items()[table.item];
            // A table 1.8 by 0.9 at k = 40 gets a label of 7.2 points and a guest list of 5.04
            // below it, cut to 68.4 points, 95 percent of the table's width.
            double size = std::clamp(std::min(object.w(), object.d()) * k * 0.2, 2.0, 9.0);
            QPointF at = map.point(table.center);
            QString label = qt(table.label);
            page.text(at.x() - page.width(label, size, true) / 2, at.y() + size * 0.2, label, size, true);
            auto found = m_byTable.find(table.id);
            if (found == m_byTable.end()) continue;
            double small = size * 0.7;
            QString list = page.elided(qt(names(found->second)), small, false, object.w() * k * 0.95);
            page.text(at.x() - page.width(list, small, false) / 2, at.y() - small * 1.2, list, small, false);
        }
        page.clip(std::nullopt);
        // Counts across the whole project, so each drawable room's page carries the same figures.
        std::size_t seated = 0;
        for (const Guest& g : m_guests)
            if (g.assigned()) ++seated;
        page.text(
            38, 38,
            QCoreApplication::translate(
                "GuestPdf",
                "%1 von %2 Gästen mit Platz · Namen in alphabetischer Folge im Verzeichnis „Wer sitzt wo“")
                .arg(seated)
                .arg(m_guests.size()),
            9, false);
    }

    void drawIndex(paper_draw::PagePainter& page, int number) {
        heading(page, QCoreApplication::translate("GuestPdf", "Wer sitzt wo"));
        double top = m_page.height - 100;
        // Left edges of the columns in points. A cell may use the distance to the next edge less 8
        // points, so the name column has 300 - 38 - 8 = 254.
        double columns[] = {38, 300, 480, 640};
        const char* titles[] = {
            QT_TRANSLATE_NOOP("GuestPdf", "Name"), QT_TRANSLATE_NOOP("GuestPdf", "Gruppe"),
            QT_TRANSLATE_NOOP("GuestPdf", "Tisch"), QT_TRANSLATE_NOOP("GuestPdf", "Platz")};
        for (int c = 0; c < 4; ++c)
            page.text(columns[c], top, QCoreApplication::translate("GuestPdf", titles[c]), 9, true);
        std::size_t first = static_cast<std::size_t>(number) * m_rowsPerPage;
        std::size_t end = std::min(m_sorted.size(), first + m_rowsPerPage);
        for (std::size_t i = first; i < end; ++i) {
            const Guest& g = m_guests[m_sorted[i]];
            // The added 1 leaves the top line to the column titles. With 34 rows on A4 landscape
            // the last one stands at 495 - 442 = 53, clear of the footer at 24.
            double y = top - rowHeight * static_cast<double>(i - first + 1);
            std::string table = m_index.tableLabel(g);
            std::string seat = m_index.seatLabel(g);
            // A guest without a place shows the reason in the table column instead of a label.
            if (!g.assigned())
                table = (g.declined() ? QCoreApplication::translate("GuestPdf", "abgesagt")
                                      : QCoreApplication::translate("GuestPdf", "ohne Platz"))
                            .toStdString();
            page.text(columns[0], y, page.elided(qt(g.sortName()), 9, false, columns[1] - columns[0] - 8), 9,
                      false);
            page.text(columns[1], y, page.elided(qt(g.group), 9, false, columns[2] - columns[1] - 8), 9,
                      false);
            page.text(columns[2], y, page.elided(qt(table), 9, false, columns[3] - columns[2] - 8), 9, false);
            page.text(columns[3], y, page.elided(qt(seat), 9, false, m_page.width - 38 - columns[3]), 9,
                      false);
        }
    }

    void buildTableLines() {
        // Tables in plan order with their guests by seat label, then by name.
        std::map<std::size_t, std::vector<std::size_t>> byTable;
        // The pointer difference turns a table into its position in tables(), and the map then
        // yields the tables in that order. It relies on tableOf returning a pointer into that same
        // list. Guests without a table are left out.
        for (std::size_t i = 0; i < m_guests.size(); ++i)
            if (const SeatingIndex::Table* t = m_index.tableOf(m_guests[i]))
                byTable[static_cast<std::size_t>(t - m_index.tables().data())].push_back(i);
        for (auto& [t, guests] : byTable) {
            // Compares seat labels alone; where they are equal, the stable sort keeps the order of
            // the guest list.
            std::stable_sort(guests.begin(), guests.end(), [&](std::size_t a, std::size_t b) {
                return core::localizedCompare(m_index.seatLabel(m_guests[a]),
                                              m_index.seatLabel(m_guests[b])) < 0;
            });
            // A table takes one heading line plus one line per guest, so 3 guests make 4 lines
            // towards the page count. Tables without guests have no entry in the map and get no
            // heading.
            m_tableLines.push_back(
                {true,
                 m_index.tables()[t].label + " · " +
                     (guests.size() == 1
                          ? QCoreApplication::translate("GuestPdf", "1 Gast")
                          : QCoreApplication::translate("GuestPdf", "%1 Gäste").arg(guests.size()))
                         .toStdString(),
                 ""});
            for (std::size_t g : guests) {
                const Guest& guest = m_guests[g];
                std::string menu = guest.menu.empty() ? "" : guest.menu;
                m_tableLines.push_back({false, m_index.seatLabel(guest) + "  " + guest.displayName(), menu});
            }
        }
    }

    void drawTableLists(paper_draw::PagePainter& page, int number) {
        heading(page, QCoreApplication::translate("GuestPdf", "Tischlisten"));
        double top = m_page.height - 100;
        std::size_t first = static_cast<std::size_t>(number) * m_rowsPerPage;
        std::size_t end = std::min(m_tableLines.size(), first + m_rowsPerPage);
        for (std::size_t i = first; i < end; ++i) {
            const TableLine& line = m_tableLines[i];
            // No column titles here, so the first line stands at the top itself, unlike in the
            // other two lists.
            double y = top - rowHeight * static_cast<double>(i - first);
            page.text(line.heading ? 38 : 52, y, page.elided(qt(line.text), 9, line.heading, 480), 9,
                      line.heading);
            if (!line.menu.empty()) page.text(560, y, page.elided(qt(line.menu), 9, false, 240), 9, false);
        }
    }

    void drawCatering(paper_draw::PagePainter& page, int number) {
        heading(page, QCoreApplication::translate("GuestPdf", "Verpflegung · Menüs je Tisch"));
        double top = m_page.height - 100;
        page.text(38, top, QCoreApplication::translate("GuestPdf", "Tisch"), 9, true);
        page.text(300, top, QCoreApplication::translate("GuestPdf", "Menü"), 9, true);
        page.text(600, top, QCoreApplication::translate("GuestPdf", "Anzahl"), 9, true);
        std::size_t first = static_cast<std::size_t>(number) * m_rowsPerPage;
        std::size_t end = std::min(m_catering.size(), first + m_rowsPerPage);
        for (std::size_t i = first; i < end; ++i) {
            const core::CateringRow& row = m_catering[i];
            double y = top - rowHeight * static_cast<double>(i - first + 1);
            // Compares with the fixed marker the constructor wrote, not with its translation; the
            // translated word is used for display alone.
            bool total = row.table == "Gesamt";
            page.text(38, y,
                      page.elided(total ? QCoreApplication::translate("GuestPdf", "Gesamt") : qt(row.table),
                                  9, total, 250),
                      9, total);
            page.text(300, y, page.elided(qt(row.menu), 9, total, 290), 9, total);
            page.text(600, y, QString::number(row.count), 9, total);
        }
    }

    // One printed row of the table lists: either a table's heading, with no menu, or a guest with
    // seat label, name and menu.
    struct TableLine {
        bool heading = false;
        std::string text, menu;
    };

    // Held by reference, so the project must outlive the chart and stay unchanged while its pages
    // are drawn.
    const core::Project& m_project;
    paper::Extent m_page;
    SeatingIndex m_index;
    std::vector<Guest> m_guests;
    // Positions in m_guests, as in the two maps below; reordering m_guests after the constructor
    // would make all of them point at the wrong guests.
    std::vector<std::size_t> m_sorted;
    std::map<std::string, std::vector<std::size_t>> m_bySeat, m_byTable;
    std::vector<std::size_t> m_rooms;
    std::vector<TableLine> m_tableLines;
    std::vector<core::CateringRow> m_catering;
    int m_rowsPerPage = 1, m_indexPages = 0, m_tablePages = 0, m_cateringPages = 1;
    int m_pageNumber = 1;
};

// One card: the name and table upright on the front half, turned on the back half, so that the
// folded card reads from both sides.
void drawCard(QPainter& painter, const QRectF& card, const QString& name, const QString& table) {
    QFont nameFont("DejaVu Sans");
    // Lets Qt fall back to another sans serif face where the named font is not installed.
    nameFont.setStyleHint(QFont::SansSerif);
    QFont tableFont = nameFont;
    tableFont.setPointSizeF(10);
    double half = card.height() / 2;
    // The fold.
    QPen fold(QColor("#b8c2bc"), 0.5, Qt::DashLine);
    painter.setPen(fold);
    painter.drawLine(QPointF(card.left() + 6, card.top() + half),
                     QPointF(card.right() - 6, card.top() + half));
    // As large as the name fits, at most 22 pt.
    double size = 22;
    nameFont.setPointSizeF(size);
    // Goes down a point at a time and stops at 8; a name still too wide there is cut with an
    // ellipsis by elidedText.
    while (size > 8 && QFontMetricsF(nameFont).horizontalAdvance(name) > card.width() - 16) {
        size -= 1;
        nameFont.setPointSizeF(size);
    }
    QString shown = QFontMetricsF(nameFont).elidedText(name, Qt::ElideRight, card.width() - 16);
    // Draws one half into whatever box it gets. With half at about 127.6 points the name is
    // centred in the upper 89.3 and the table in the strip from 70.2 to 121.6, so their centres
    // lie near 44.6 and 95.9.
    auto side = [&](QRectF box) {
        painter.setPen(QColor("#203c30"));
        painter.setFont(nameFont);
        painter.drawText(box.adjusted(8, 0, -8, -half * 0.3), Qt::AlignHCenter | Qt::AlignVCenter, shown);
        // Guests without a table label get a card with just the name.
        if (!table.isEmpty()) {
            painter.setFont(tableFont);
            painter.drawText(box.adjusted(8, half * 0.55, -8, -6), Qt::AlignHCenter | Qt::AlignVCenter,
                             table);
        }
    };
    side(QRectF(card.left(), card.top() + half, card.width(), half));
    painter.save();
    // Moves the origin to the middle of the upper half before turning, so a box centred on the
    // origin still covers that half after the rotation. The save and restore around it keep the
    // turn from carrying over to the next card.
    painter.translate(card.center().x(), card.top() + half / 2);
    painter.rotate(180);
    side(QRectF(-card.width() / 2, -half / 2, card.width(), half));
    painter.restore();
}

} // namespace

std::string seatingChartPdf(const core::Project& project, const std::string& version) {
    // Checked before any writer is opened, so an empty list ends in a clear message instead of an
    // empty chart.
    if (!core::Guests::any(project))
        throw core::PlanError(
            QCoreApplication::translate("GuestPdf", "Keine Gäste im Projekt.").toStdString());
    return writePdf(project, version, QPageLayout::Landscape,
                    [&](QPdfWriter& writer, QPainter& painter, paper::Extent page) {
                        paper_draw::PagePainter drawer(painter, page.height, /*pdf*/ true);
                        // Built inside the callback because the row capacity depends on the page
                        // size, which is known once the writer has its layout.
                        SeatingChart chart(project, page);
                        for (int i = 0; i < chart.pageCount(); ++i) {
                            // The writer begins with its first page open, so a new one is
                            // requested from the second page on.
                            if (i > 0 && !writer.newPage())
                                throw core::PlanError(
                                    QCoreApplication::translate("Exports", cannotCreate).toStdString());
                            chart.draw(drawer, i);
                        }
                    });
}

std::string placeCardsPdf(const core::Project& project, const std::string& version) {
    std::vector<Guest> guests = core::Guests::list(project);
    // Guests who declined get no card; if nobody else is left, the same error is raised as for an
    // empty list.
    std::erase_if(guests, [](const Guest& g) { return g.declined(); });
    if (guests.empty())
        throw core::PlanError(
            QCoreApplication::translate("GuestPdf", "Keine Gäste im Projekt.").toStdString());
    SeatingIndex index(project);
    // By table in plan order, then by name: cards come off the printer in the order they are set.
    auto tableOrder = [&](const Guest& g) {
        // A guest without a table gets tables().size(), one past the last position, and so sorts
        // behind all tables: with 5 tables those are 0 to 4 and this guest is 5.
        const SeatingIndex::Table* t = index.tableOf(g);
        return t ? static_cast<std::size_t>(t - index.tables().data()) : index.tables().size();
    };
    std::stable_sort(guests.begin(), guests.end(), [&](const Guest& a, const Guest& b) {
        std::size_t ta = tableOrder(a), tb = tableOrder(b);
        if (ta != tb) return ta < tb;
        return core::localizedCompare(a.sortName(), b.sortName()) < 0;
    });
    return writePdf(
        project, version, QPageLayout::Portrait,
        [&](QPdfWriter& writer, QPainter& painter, paper::Extent page) {
            // Two cards across take about 538.6 of 595 points and three down about 765.4 of 842.
            // That leaves margins near 28.2 and 38.3, enough for crop marks that reach 7 mm, about
            // 19.8 points, beyond the block.
            const double cardW = 95 * millimetre, cardH = 90 * millimetre;
            const int columns = 2, rows = 3, perPage = columns * rows;
            const double left = (page.width - columns * cardW) / 2, top = (page.height - rows * cardH) / 2;
            const double mark = 5 * millimetre, gap = 2 * millimetre;
            for (std::size_t i = 0; i < guests.size(); ++i) {
                // Position on the sheet, 0 to 5. Slot 0 starts a sheet, so the background and crop
                // marks are drawn once, before its cards.
                int slot = static_cast<int>(i % perPage);
                if (slot == 0) {
                    if (i > 0 && !writer.newPage())
                        throw core::PlanError(
                            QCoreApplication::translate("Exports", cannotCreate).toStdString());
                    painter.fillRect(QRectF(0, 0, page.width, page.height), Qt::white);
                    // Crop marks outside the block of cards, at every cut.
                    painter.setPen(QPen(Qt::black, 0.3));
                    // Runs to columns inclusive, since two columns have three cuts. The rows below
                    // work the same way.
                    for (int c = 0; c <= columns; ++c) {
                        double x = left + c * cardW;
                        painter.drawLine(QPointF(x, top - gap - mark), QPointF(x, top - gap));
                        painter.drawLine(QPointF(x, top + rows * cardH + gap),
                                         QPointF(x, top + rows * cardH + gap + mark));
                    }
                    for (int r = 0; r <= rows; ++r) {
                        double y = top + r * cardH;
                        painter.drawLine(QPointF(left - gap - mark, y), QPointF(left - gap, y));
                        painter.drawLine(QPointF(left + columns * cardW + gap, y),
                                         QPointF(left + columns * cardW + gap + mark, y));
                    }
                }
                // Fills from left to right, then down: slot 3 is the second column of the second
                // row. Neighbouring cards share an edge, so one cut separates them. This code
                // draws with QPainter directly, where y grows downwards.
                QRectF card(left + (slot % columns) * cardW, top + (slot / columns) * cardH, cardW, cardH);
                std::string table = index.tableLabel(guests[i]);
                drawCard(painter, card, qt(guests[i].displayName()), qt(table));
            }
        });
}

} // namespace kovela::editor::GuestExports
