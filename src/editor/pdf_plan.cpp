// The build-up plan as a PDF: a page per room, then the material list.
#include "editor/pdf_plan.h"

#include "core/audit.h"
#include "core/plan_error.h"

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
#include <charconv>
#include <span>

namespace kovela::editor {

namespace Exports {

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

std::string labelOf(const core::PlanObject& object) {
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

void drawPlanPage(PageDrawer& page, const core::PlanRoom& room, const QString& title, const QString& footer,
                  int number) {
    page.fillPage();
    page.text(38, 785, title, 19, true);
    page.text(38, 760, qt(room.name() + " · " + room.floorName()), 12, false);

    double n = planScale(room.w(), room.d());
    double k = 2834.64567 / n;
    auto drawn = [&](core::Point2 p) { return page.at(297.5 + k * p.x, 425 - k * p.z); };
    auto path = [&](std::span<const core::Point2> points) {
        QPolygonF polygon;
        for (core::Point2 p : points)
            polygon << drawn(p);
        return polygon;
    };

    std::vector<core::Point2> contour = room.points();
    if (!contour.empty()) page.polygon(path(contour), colorOr(room.floorColor(), "#d8d9d3"));
    for (const core::PlanObject& object : room.items()) {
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

void drawMaterialPage(PageDrawer& page, std::span<const core::MaterialRow> rows, const QString& title,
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

void writePDF(QIODevice& device, const core::Project& project, const std::string& version) {
    // Qt's writer takes any device and would drop every byte on one that cannot be written.
    if (!device.isOpen() && !device.open(QIODevice::WriteOnly)) throw core::PlanError(cannotCreate);
    if (!device.isWritable()) throw core::PlanError(cannotCreate);
    QPdfWriter writer(&device);
    writer.setResolution(72); // one device unit is one point
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                                     QPageLayout::Point));
    writer.setTitle(qt(project.title()));
    writer.setCreator(qt("Kovela " + version));

    QPainter painter;
    if (!painter.begin(&writer)) throw core::PlanError(cannotCreate);
    // The page as Qt lays it out; its bottom edge is the origin of the layout's coordinates.
    PageDrawer page(painter, writer.pageLayout().fullRectPoints().height());

    QString title = qt(project.title());
    QString planFooter = qt("Kovela " + version + " · ") + dateStamp(QDateTime::currentDateTime());
    int number = 0;
    auto nextPage = [&] {
        if (number > 0 && !writer.newPage()) throw core::PlanError(cannotCreate);
        return ++number;
    };

    for (const core::PlanRoom& room : project.rooms())
        drawPlanPage(page, room, title, planFooter, nextPage());

    std::vector<core::MaterialRow> rows = core::Audit::materialRows(project.rooms());
    QString materialFooter = qt("Kovela " + version + " · feste Einbauten ausgenommen");
    std::span<const core::MaterialRow> rest(rows);
    while (!rest.empty()) {
        std::size_t count = std::min<std::size_t>(rest.size(), materialRowsPerPage);
        drawMaterialPage(page, rest.first(count), title, materialFooter, nextPage());
        rest = rest.subspan(count);
    }
    if (!painter.end()) throw core::PlanError(cannotCreate);
}

std::string pdfData(const core::Project& project, const std::string& version) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly)) throw core::PlanError(cannotCreate);
    writePDF(buffer, project, version);
    buffer.close();
    setExactA4(bytes);
    return bytes.toStdString();
}

} // namespace Exports

} // namespace kovela::editor
