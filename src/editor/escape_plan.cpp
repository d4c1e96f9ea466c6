// The seating and escape-route plan: the assembly-venue check drawn on one page.
#include "editor/escape_plan.h"

#include "core/paper/paper.h"
#include "core/plan_error.h"
#include "core/venue/venue_check.h"
#include "editor/app_resources.h"
#include "editor/language.h"
#include "editor/paper/page_painter.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDateTime>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <cmath>
#include <unordered_set>

namespace kovela::editor::Exports {

namespace {

namespace paper = core::paper;
using core::VenueCheck::decimal;

// Only marked for translation here; each throw looks it up under the same "Exports" context, in
// the language in use at that moment.
const char* const cannotCreate = QT_TRANSLATE_NOOP("Exports", "PDF konnte nicht erstellt werden.");
const QColor exitGreen("#1f8a46");
const QColor breachRed("#d0312d");
constexpr double tableWidth = 210; // the capacity table's column at the right

QString qt(const std::string& text) {
    return QString::fromStdString(text);
}

// The switch has no default, so a compiler can warn when PaperSize gains a value. The return after
// it serves values outside the enumeration.
QPageSize pageSizeOf(paper::PaperSize size) {
    switch (size) {
    case paper::PaperSize::A4:
        return QPageSize(QPageSize::A4);
    case paper::PaperSize::A3:
        return QPageSize(QPageSize::A3);
    case paper::PaperSize::A2:
        return QPageSize(QPageSize::A2);
    case paper::PaperSize::A1:
        return QPageSize(QPageSize::A1);
    case paper::PaperSize::A0:
        return QPageSize(QPageSize::A0);
    }
    return QPageSize(QPageSize::A4);
}

// The plan area of a landscape page: below the headings, above the disclaimer, left of the table.
paper::Box planArea(paper::Extent page) {
    // The box counts y upward from the page's bottom edge: 80 points stay free below it and 100
    // above. Its width gives up 38 points at either side, the table column and a gap of 20. An A4
    // landscape page of about 842 by 595 points leaves 536 by 415, roughly 18.9 by 14.6 m at
    // 1:100. drawPage places the table with the same 38 and tableWidth, so change them together.
    return {38, 80, page.width - 76 - tableWidth - 20, page.height - 80 - 100};
}

struct Layout {
    paper::PaperSize paper = paper::PaperSize::A4;
    double n = 100;
};

// A larger sheet wins over a smaller scale: 1:200 comes up only after A0 has failed at 1:100. A
// room of 25 by 15 m needs about 709 by 425 points at 1:100, too wide for the 536 of A4 but within
// the 885 of A3, so it gets A3. Zero or negative sides fit A4 at once; a NaN side fails each
// comparison and reaches the code after the loops.
Layout chooseLayout(double w, double d) {
    for (double n : {100.0, 200.0})
        for (paper::PaperSize size : {paper::PaperSize::A4, paper::PaperSize::A3, paper::PaperSize::A2,
                                      paper::PaperSize::A1, paper::PaperSize::A0}) {
            paper::Box area = planArea(paper::paperExtent(size, true));
            double k = paper::pointsPerMetre / n;
            if (w * k <= area.width && d * k <= area.height) return {size, n};
        }
    paper::Box area = planArea(paper::paperExtent(paper::PaperSize::A0, true));
    double n = 200;
    // Doubling gives 1:400, 1:800 and so on. A room 300 m wide needs about 4252 points at 1:200,
    // more than the 3064 of A0, and fits at 1:400 with 2126 if its depth fits too. The bound on n
    // ends the loop for an infinite side; a NaN side ends it at once, since no comparison with NaN
    // is true.
    while (n < 1e6 &&
           (w * paper::pointsPerMetre / n > area.width || d * paper::pointsPerMetre / n > area.height))
        n *= 2;
    return {paper::PaperSize::A0, n};
}

bool finite(core::Point2 p) {
    return std::isfinite(p.x) && std::isfinite(p.z);
}

// Works in points with y counted upward, so headings sit near page.height and the footer at small
// y. The caller must pass the n that was chosen for this page, as it sets both the drawing's size
// and the printed scale. Later drawing covers earlier: floor, objects, exits, routes.
void drawPage(QPainter& painter, paper::Extent page, const core::Project& project, const core::PlanRoom& room,
              const core::VenueRules& rules, const core::VenueReport& report, double n,
              const std::string& version) {
    paper_draw::PagePainter drawer(painter, page.height, /*pdf*/ true);
    // For points that go straight to the painter, which counts y downward from the top edge. On a
    // page 595 points high, 100 becomes 495.
    auto at = [&](QPointF p) { return QPointF(p.x(), page.height - p.y()); };
    drawer.fillPage();
    drawer.text(38, page.height - 50,
                QCoreApplication::translate("EscapePlan", "Bestuhlungs- und Rettungswegeplan"), 17, true);
    drawer.text(38, page.height - 70,
                drawer.elided(QCoreApplication::translate("EscapePlan", "%1 · %2 · Maßstab 1:%3")
                                  .arg(qt(project.title()), qt(room.name()), qt(decimal(n, 0))),
                              10, false, page.width - 76),
                10, false);

    paper::Box area = planArea(page);
    double w = room.w(), d = room.d();
    // chooseLayout returns a paper for unusable sides too, so the page still comes out, with a
    // message in place of the drawing and the table beside it.
    bool drawable = std::isfinite(w) && std::isfinite(d) && w > 0 && d > 0;
    if (drawable) {
        double k = paper::pointsPerMetre / n;
        paper_draw::Mapping map{k, area.x + area.width / 2, area.y + area.height / 2};
        drawer.clip(area);
        std::vector<core::Point2> contour = room.points();
        // One NaN or infinite corner would spoil the whole outline, so the floor is then left out.
        // Objects are tested one by one below and drop out singly.
        if (std::all_of(contour.begin(), contour.end(), finite))
            drawer.polygon(map.polygon(contour), QColor("#f2f2ee"));

        // A row is judged as a whole: if it offends, all its object ids are marked, not just one
        // seat.
        std::unordered_set<std::string> offending, exits;
        for (const core::SeatRow& row : report.rows)
            if (row.offending) offending.insert(row.objectIDs.begin(), row.objectIDs.end());
        for (const core::VenueExit& e : report.exits)
            exits.insert(e.objectID);

        drawer.beginObjects();
        for (const core::PlanObject& o : room.items()) {
            if (o.hidden()) continue;
            auto corners = o.footprint();
            if (!std::all_of(corners.begin(), corners.end(), finite)) continue;
            std::string id = o.id();
            // Left for the second pass, so that exits lie over the other objects.
            if (exits.contains(id)) continue;
            // Offending is asked before seat, so a seat in a row that breaks a rule turns red
            // instead of dark grey.
            std::string color = offending.contains(id) ? "#d0312d" : o.isSeat() ? "#5b6168" : "#c9ccd1";
            drawer.objectPolygon(map.polygon(corners), color);
        }
        drawer.endObjects();

        // Exits: green, a little larger than the door so they show at 1:200, with their width.
        for (const core::PlanObject& o : room.items()) {
            std::string id = o.id();
            if (!exits.contains(id)) continue;
            // A door 0.1 m deep would be about 1.4 points at 1:200; the minimum of 0.4 m makes it
            // 5.7. Only the depth is raised, so the width drawn and the width in the label stay
            // the object's own.
            auto corners = core::footprintOf(o.x(), o.z(), o.w(), std::max(o.d(), 0.4), o.rotation());
            if (!std::all_of(corners.begin(), corners.end(), finite)) continue;
            drawer.polygon(map.polygon(corners), exitGreen);
            QPointF c = map.point(o.center());
            drawer.text(c.x() + 4, c.y() + 4,
                        QCoreApplication::translate("EscapePlan", "Ausgang %1 m").arg(qt(decimal(o.w(), 2))),
                        7, true);
        }

        // The longest routes: a line from the place to the exit, its length at the place.
        QPen routePen(exitGreen, 1.2);
        routePen.setCapStyle(Qt::RoundCap);
        routePen.setJoinStyle(Qt::RoundJoin);
        for (const core::EscapeRoute& route : report.longestRoutes) {
            QPolygonF line;
            for (core::Point2 p : route.points)
                line << at(map.point(p));
            // The tolerance absorbs rounding: with a limit of 30 m, a computed 30.0000000001 m
            // stays green and 30.1 m turns red.
            bool tooLong = route.length > report.routeLimit + 1e-9;
            routePen.setColor(tooLong ? breachRed : exitGreen);
            painter.setPen(routePen);
            painter.setBrush(Qt::NoBrush);
            painter.drawPolyline(line);
            if (!route.points.empty()) {
                QPointF start = map.point(route.points.front());
                drawer.text(start.x() + 3, start.y() - 10, qt(decimal(route.length, 1) + " m"), 7, true);
            }
        }
        // The table and the footer lie outside the plan area and would be cut off if the clip
        // stayed.
        drawer.clip(std::nullopt);
    } else {
        drawer.wrappedText({area.x, area.top() - 60, area.width, 40},
                           QCoreApplication::translate(
                               "EscapePlan", "Dieser Raum kann nicht gezeichnet werden: Breite und Tiefe "
                                             "müssen endliche Werte über 0 m sein."),
                           11, true);
    }

    // The capacity table.
    double x = page.width - 38 - tableWidth, y = page.height - 110;
    // Prints one line and moves y down by 13, so the order of the calls is the order on the page.
    // Values start 120 points in and are shortened to the 90 that remain. A label needs its
    // QT_TRANSLATE_NOOP mark, because translate gets it here only as a variable and the extraction
    // tool could not find it.
    auto row = [&](const char* label, const std::string& value, bool bold = false) {
        drawer.text(x, y, QCoreApplication::translate("EscapePlan", label), 8, false);
        drawer.text(x + 120, y, drawer.elided(qt(value), 8, bold, tableWidth - 120), 8, bold);
        y -= 13;
    };
    drawer.text(x, y + 16, QCoreApplication::translate("EscapePlan", "Kapazität"), 11, true);
    row(QT_TRANSLATE_NOOP("EscapePlan", "Regelwerk"), rules.name());
    row(QT_TRANSLATE_NOOP("EscapePlan", "Besucher"), std::to_string(report.visitors));
    row(QT_TRANSLATE_NOOP("EscapePlan", "Sitzplätze"), std::to_string(report.seats));
    row(QT_TRANSLATE_NOOP("EscapePlan", "Rollstuhlplätze"), std::to_string(report.wheelchairPlaces));
    row(QT_TRANSLATE_NOOP("EscapePlan", "Ausgänge"), std::to_string(report.exits.size()));
    row(QT_TRANSLATE_NOOP("EscapePlan", "Ausgangsbreite"), decimal(report.exitWidth, 2) + " m");
    row(QT_TRANSLATE_NOOP("EscapePlan", "erforderlich"), decimal(report.requiredExitWidth, 2) + " m");
    row(QT_TRANSLATE_NOOP("EscapePlan", "Längster Rettungsweg"), decimal(report.longestRoute, 1) + " m");
    row(QT_TRANSLATE_NOOP("EscapePlan", "zulässig"), decimal(report.routeLimit, 0) + " m");
    y -= 8;
    if (!report.applies) {
        drawer.wrappedText(
            {x, y - 30, tableWidth, 36},
            QCoreApplication::translate(
                "EscapePlan", "Die Versammlungsstättenverordnung gilt nicht (höchstens %1 Besucher).")
                .arg(qt(
                    decimal(rules.number("scope", room.outdoor() ? "outdoorVisitors" : "visitors", 200), 0))),
            8, false);
    } else {
        drawer.text(
            x, y,
            report.findings.empty()
                ? QCoreApplication::translate("EscapePlan", "Keine Befunde")
                : QCoreApplication::translate("EscapePlan", "Befunde: %1").arg(report.findings.size()),
            9, true);
        y -= 13;
        for (const core::VenueFinding& f : report.findings) {
            // Stops the list before it runs into the footer. On A4 it starts near y 347 and each
            // finding takes 22, so eleven fit; the heading above still gives the full count.
            if (y < 120) break;
            drawer.wrappedText({x, y - 16, tableWidth, 24}, qt("– " + f.text), 7, false);
            y -= 22;
        }
    }

    drawer.text(38, 52, QCoreApplication::translate("VenueCheck", core::VenueCheck::disclaimer.data()), 9,
                true);
    drawer.text(38, 34, qt("Kovela " + version + " · ") + shownDateTime(QDateTime::currentDateTime()), 7,
                false);
}

} // namespace

const core::VenueRules& projectVenueRules(const core::Project& project) {
    struct Book {
        std::vector<core::VenueRules> sets;
        std::string problem;
    };
    // Read once, at the first call, so changes to the file show only after a restart. Static
    // storage keeps the sets alive, which lets the function hand out a reference instead of a
    // copy.
    static const Book book = [] {
        Book result;
        try {
            result.sets = core::VenueRuleBook::load(AppResources::root() / "venue-rules.json");
        } catch (const std::exception& error) {
            // Stored rather than let out: an exception leaving the initialiser would leave the
            // static unset, and the next call would read the file again. This way later calls
            // throw the same message.
            result.problem = error.what();
        }
        return result;
    }();
    if (!book.problem.empty()) throw core::PlanError(book.problem);
    std::string name = project.raw().text("venueRules", core::VenueRuleBook::defaultName);
    const core::VenueRules* rules = core::VenueRuleBook::find(book.sets, name);
    if (!rules)
        throw core::PlanError(
            QCoreApplication::translate("EscapePlan", "Das Regelwerk „%1“ des Projekts gibt es nicht.")
                .arg(QString::fromStdString(name))
                .toStdString());
    return *rules;
}

std::string escapePlanPdf(const core::Project& project, const core::VenueRules& rules,
                          const std::string& version) {
    if (project.rooms().empty())
        throw core::PlanError(QCoreApplication::translate("Exports", cannotCreate).toStdString());
    const core::PlanRoom& room = project.activeRoom();
    core::VenueReport report = core::VenueCheck::run(room, rules);
    Layout layout = chooseLayout(room.w(), room.d());

    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly))
        throw core::PlanError(QCoreApplication::translate("Exports", cannotCreate).toStdString());
    {
        QPdfWriter writer(&buffer);
        // Makes one device unit one point, the unit of planArea and drawPage. At another
        // resolution the drawing would no longer match its printed scale.
        writer.setResolution(72);
        writer.setPageLayout(QPageLayout(pageSizeOf(layout.paper), QPageLayout::Landscape,
                                         QMarginsF(0, 0, 0, 0), QPageLayout::Point));
        writer.setTitle(QCoreApplication::translate("EscapePlan", "Bestuhlungs- und Rettungswegeplan"));
        writer.setCreator(qt("Kovela " + version));
        // Declared after the writer so that it is destroyed first, also when an exception leaves
        // the block.
        QPainter painter;
        if (!painter.begin(&writer))
            throw core::PlanError(QCoreApplication::translate("Exports", cannotCreate).toStdString());
        QRectF full = writer.pageLayout().fullRectPoints();
        drawPage(painter, {full.width(), full.height()}, project, room, rules, report, layout.n, version);
        // Ending the painter completes the PDF, so the bytes are read only after this has
        // succeeded and the block has closed.
        if (!painter.end())
            throw core::PlanError(QCoreApplication::translate("Exports", cannotCreate).toStdString());
    }
    return bytes.toStdString();
}

} // namespace kovela::editor::Exports
