/*
 * Tests the exported files in two ways: the PDF generator directly, and the store operations that
 * ask for a location and write a file. PdfTest saves the generated bytes to a temporary file, has
 * pdftotext, pdfinfo or pdftoppm read it, and compares the words, positions and pixels that come
 * back. ExportFlowTest runs one set of tests over each export of the store, with FakeWindow
 * answering the save dialog, and checks file, status, error and an unchanged project. The
 * remaining ExportTest cases cover missing pictures, picture size, content that cannot be encoded
 * and proposed file names.
 */
#include "editor/exports.h"
#include "editor_fixture.h"

#include "core/audit.h"
#include "core/file_io.h"
#include "core/plan_error.h"
#include "test_files.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <limits>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using namespace kovela;
using namespace kovela::core;
using namespace kovela::editor;
using namespace kovela::testing_support;

namespace {

namespace fs = std::filesystem;

// --- PDF ----------------------------------------------------------------------------------------

// One word as pdftotext places it: points from the page's top left.
struct Word {
    // Counts from 1; find uses 0 for a word that is not there.
    int page;
    std::string text;
    double xMin, yMin, xMax, yMax;
};

class PdfTest : public ::testing::Test {
protected:
    // Height of an A4 page in points. The plan's coordinates rise from the bottom edge while
    // pdftotext and images count from the top, so the tests convert with pageHeight - y.
    static constexpr double pageHeight = 841.89;

    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    // Saves the PDF and returns its path in single quotes, ready for a shell command. The name is
    // the same each time, so a later call replaces the file of the earlier one.
    std::string file(const std::string& pdf) {
        std::string path = m_dir.filePath("plan.pdf").toStdString();
        writeBytes(path, pdf);
        return "'" + path + "'";
    }
    std::string text(const std::string& pdf) {
        return runCommand("pdftotext -enc UTF-8 " + file(pdf) + " -").out;
    }
    std::vector<std::string> pages(const std::string& pdf) {
        std::string all = text(pdf);
        std::vector<std::string> result;
        std::size_t start = 0;
        // pdftotext ends each page with a form feed, so there are as many pieces as pages, and an
        // empty page still counts. Whatever follows the last form feed is dropped.
        for (std::size_t end; (end = all.find('\f', start)) != std::string::npos; start = end + 1)
            result.push_back(all.substr(start, end - start));
        return result;
    }
    std::vector<Word> words(const std::string& pdf) {
        std::string html = runCommand("pdftotext -enc UTF-8 -bbox " + file(pdf) + " -").out;
        static const std::regex word(
            R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
        std::vector<Word> result;
        int page = 0;
        std::istringstream lines(html);
        for (std::string line; std::getline(lines, line);) {
            // Words carry no page number of their own. The counter rises at each opening page
            // element and applies to the word lines that follow it.
            if (line.find("<page ") != std::string::npos) ++page;
            std::smatch m;
            // Takes one word from a line, which suits the output of -bbox with its one word
            // element per line.
            if (std::regex_search(line, m, word))
                result.push_back(
                    {page, m[5], std::stod(m[1]), std::stod(m[2]), std::stod(m[3]), std::stod(m[4])});
        }
        return result;
    }
    // The first word with this text on a page from `minX` on, or a word with page 0.
    static Word find(const std::vector<Word>& words, int page, const std::string& text, double minX = 0) {
        for (const Word& w : words)
            if (w.page == page && w.text == text && w.xMin >= minX) return w;
        return {0, text, 0, 0, 0, 0};
    }
    // Page 1 drawn at one pixel per point.
    QImage firstPage(const std::string& pdf) {
        std::string out = m_dir.filePath("page").toStdString();
        // With -singlefile pdftoppm writes exactly one picture and adds ".png" to the given name
        // without a page number.
        runCommand("pdftoppm -r 72 -f 1 -l 1 -singlefile -png " + file(pdf) + " '" + out + "'");
        return QImage(QString::fromStdString(out + ".png"));
    }

    static Project room(double w, double d, const std::string& items = "[]") {
        // The height of 4.5 returns as "Höhe 4,50 m" in the caption tests, and the floor colour is
        // the one the drawing test expects where no object covers the floor.
        return projectOfRooms({R"({"id": "A", "name": "Halle", "floor": {"index": 0, "name": "Erdgeschoss"},
            "room": {"w": )" + std::to_string(w) +
                               R"(, "d": )" + std::to_string(d) +
                               R"(, "h": 4.5, "floorColor": "#c0d0e0"}, "items": )" + items + "}"});
    }

private:
    QTemporaryDir m_dir;
};

// Objects "Artikel 1" … "Artikel n", each its own material row.
std::string articles(int n) {
    std::string items = "[";
    // Type and position are the same for all, so the names alone keep the rows apart.
    for (int i = 1; i <= n; ++i)
        items += (i > 1 ? "," : "") + std::string(R"({"type": "box", "name": "Artikel )") +
                 std::to_string(i) + R"(", "x": 0, "z": 0})";
    return items + "]";
}

TEST_F(PdfTest, RoomWithoutObjectsIsOnePage) {
    std::string pdf = Exports::pdfData(room(10, 8), "1.0");
    EXPECT_EQ(pdf.substr(0, 5), "%PDF-");
    // Without objects there is no material page, so only the room's plan remains.
    EXPECT_EQ(pages(pdf).size(), 1u);
}

TEST_F(PdfTest, PlanPagesThenMaterialPagesOf38RowsNumberedThroughout) {
    Project project = projectOfRooms({R"({"id": "A", "name": "Halle", "items": )" + articles(39) + "}",
                                      R"({"id": "B", "name": "Foyer"})"});
    // Two rooms give two plan pages. The 39 rows need two material pages, the first with 38 and
    // the second with the last one, which makes four pages in all.
    std::string pdf = Exports::pdfData(project, "2.1");
    std::vector<std::string> texts = pages(pdf);
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_NE(texts[0].find("Halle · Erdgeschoss"), std::string::npos);
    EXPECT_NE(texts[1].find("Foyer · Erdgeschoss"), std::string::npos);
    EXPECT_NE(texts[2].find("Artikel 38"), std::string::npos);
    EXPECT_EQ(texts[2].find("Artikel 39"), std::string::npos);
    EXPECT_NE(texts[3].find("Artikel 39"), std::string::npos);
    for (const std::string& page : {texts[2], texts[3]}) {
        EXPECT_NE(page.find("Materialliste · alle Räume"), std::string::npos);
        EXPECT_NE(page.find("Kovela 2.1 · feste Einbauten ausgenommen"), std::string::npos);
    }

    std::vector<Word> all = words(pdf);
    for (int page = 1; page <= 4; ++page) {
        // The search starts at x = 500 because the digit may also occur further left: page 3 lists
        // "Artikel 3", whose "3" would otherwise be taken for the page number.
        Word number = find(all, page, std::to_string(page), 500);
        EXPECT_EQ(number.page, page);
        EXPECT_NEAR(number.xMin, 540, 1.5);
    }
}

TEST_F(PdfTest, PagesAreA4InPoints) {
    Project project = projectOfRooms({R"({"id": "A", "items": )" + articles(3) + "}"});
    // One plan page and one material page, hence the range from 1 to 2, for which pdfinfo prints a
    // size line per page.
    std::string info = runCommand("pdfinfo -f 1 -l 2 " + file(Exports::pdfData(project, ""))).out;
    std::regex size(R"re(Page +\d+ size: +([\d.]+) x ([\d.]+) pts)re");
    int count = 0;
    for (std::sregex_iterator it(info.begin(), info.end(), size), end; it != end; ++it, ++count) {
        EXPECT_EQ((*it)[1], "595.28");
        EXPECT_EQ((*it)[2], "841.89");
    }
    // Without this count the test would pass when the pattern matches no line, as the loop would
    // not run.
    EXPECT_EQ(count, 2) << info;
}

struct CaptionCase {
    double w, d;
    const char* caption;
};

class PdfCaptionTest : public PdfTest, public ::testing::WithParamInterface<CaptionCase> {};

TEST_P(PdfCaptionTest, ScaleDoublesUntilTheRoomFits) {
    std::string page = text(Exports::pdfData(room(GetParam().w, GetParam().d), ""));
    EXPECT_NE(page.find(GetParam().caption), std::string::npos) << page;
}

// The last case shows rounding of the stored binary values: 2.345 lies slightly above its decimal
// text and prints as 2,35, while 1.005 lies slightly below and prints as 1,00. The area comes from
// the unrounded sides, 2.345 × 1.005 = 2.357, and prints as 2,4.
INSTANTIATE_TEST_SUITE_P(
    PdfRooms, PdfCaptionTest,
    ::testing::Values(CaptionCase{10, 8, "Maßstab 1:100 · 10,00 × 8,00 m · 80,0 m² · Höhe 4,50 m"},
                      CaptionCase{30, 20, "Maßstab 1:200 · 30,00 × 20,00 m · 600,0 m² · Höhe 4,50 m"},
                      CaptionCase{200, 10, "Maßstab 1:1600 · 200,00 × 10,00 m · 2000,0 m² · Höhe 4,50 m"},
                      // depth alone: 25 m is 708.7 points at 1:100
                      CaptionCase{5, 25, "Maßstab 1:200 · 5,00 × 25,00 m · 125,0 m² · Höhe 4,50 m"},
                      CaptionCase{2.345, 1.005, "Maßstab 1:100 · 2,35 × 1,00 m · 2,4 m² · Höhe 4,50 m"}));

TEST(PdfScaleTest, FitsWidth515AndDepth600Points) {
    EXPECT_EQ(Exports::planScale(18.16, 1), 100); // 514.8 points
    EXPECT_EQ(Exports::planScale(18.17, 1), 200); // 515.05 points
    EXPECT_EQ(Exports::planScale(1, 21.16), 100); // 599.8 points
    // 600.1 points, just over the limit.
    EXPECT_EQ(Exports::planScale(1, 21.17), 200);
    EXPECT_EQ(Exports::planScale(200, 1), 1600);
}

TEST_F(PdfTest, TextsStandWithTheirLowerLeftCornerOnTheGivenPoint) {
    std::string pdf =
        Exports::pdfData(room(10, 8, R"([{"type": "box", "name": "Kiste", "x": 0, "z": 0}])"), "3.0");
    std::vector<Word> all = words(pdf);
    // Expected place of a word, in points from the lower left corner of the page.
    struct Placed {
        int page;
        const char* word;
        double x, y;
    };
    for (Placed p : {Placed{1, "Messe", 38, 785}, Placed{1, "Halle", 38, 760}, Placed{1, "Maßstab", 38, 91},
                     Placed{1, "Drucken", 38, 72}, Placed{1, "Kovela", 38, 38}, Placed{1, "1", 540, 38},
                     Placed{2, "Messe", 38, 785}, Placed{2, "Materialliste", 38, 757},
                     Placed{2, "Kiste", 38, 720}, Placed{2, "1", 510, 720}, Placed{2, "2", 540, 38}}) {
        SCOPED_TRACE(p.word);
        // Starting one point left of the expected place skips equal words further left and still
        // allows for a small offset. A word that stands too far left is not found and fails the
        // next line.
        Word w = find(all, p.page, p.word, p.x - 1);
        ASSERT_EQ(w.page, p.page);
        EXPECT_NEAR(w.xMin, p.x, 1.5);
        // yMax is the lower edge of the word measured from the top, so the subtraction gives its
        // height above the bottom edge. For y = 38 it must be near 803.89.
        EXPECT_NEAR(pageHeight - w.yMax, p.y, 1.5);
    }
}

TEST_F(PdfTest, FootersNameVersionDateAndPrintAdvice) {
    std::string page = text(Exports::pdfData(room(10, 8), "4.2"));
    EXPECT_NE(page.find("Drucken bei 100 % · äußere Modellumrisse · Planungsstand ohne fachliche Freigabe"),
              std::string::npos);
    // Numeric date and a time without seconds, in whatever order the locale has them.
    EXPECT_TRUE(
        std::regex_search(page, std::regex(R"re(Kovela 4\.2 · [0-9./-]+ [0-9]{1,2}:[0-9]{2}( [AP]M)?\n)re")))
        << page;
}

TEST_F(PdfTest, MaterialRowsShowNameCutTo68CharactersAndCount) {
    // "ä" takes two bytes in UTF-8, so these 68 characters are 136 bytes. With "Ende" the name has
    // 72 characters: a cut after 68 characters removes exactly "Ende", while a cut after 68 bytes
    // would leave only 34 of the umlauts.
    std::string umlauts;
    for (int i = 0; i < 68; ++i)
        umlauts += "ä";
    Project project =
        room(10, 8,
             R"([{"type": "foldchair", "name": "Klappstuhl"}, {"type": "foldchair", "name": "Klappstuhl"},
        {"type": "box", "name": ")" +
                 umlauts + R"(Ende"},
        {"type": "stage", "name": "Podest", "fixed": true}, {"type": "box", "name": "Versteckt", "hidden": true}])");
    // The material page follows the plan page of the single room; at() throws if it is absent.
    std::string page = pages(Exports::pdfData(project, "")).at(1);
    EXPECT_NE(page.find("Klappstuhl"), std::string::npos);
    // The two chairs share one row with the count 2. The optional space allows for pdftotext
    // separating number and sign or not.
    EXPECT_TRUE(std::regex_search(page, std::regex("Klappstuhl\\s+2 ?×"))) << page;
    EXPECT_NE(page.find(umlauts), std::string::npos);
    EXPECT_EQ(page.find("Ende"), std::string::npos);
    EXPECT_NE(page.find("Versteckt"), std::string::npos); // the list ignores hidden
    EXPECT_EQ(page.find("Podest"), std::string::npos);    // fixed objects are no material
    EXPECT_EQ(page.find("foldchair"), std::string::npos); // types are not printed
}

TEST_F(PdfTest, PlanIsDrawnToScaleAroundThePageCentre) {
    // 1:100, so a metre is 28.35 points; the room's origin is at (297.5, 425).
    std::string pdf = Exports::pdfData(
        room(10, 8,
             R"([{"type": "box", "color": "#ff0000", "x": 3, "z": 2, "showLabel": true, "seatNumber": "3-4"},
                        {"type": "box", "color": "#0000ff", "x": -3, "z": -2, "hidden": true, "showLabel": true,
                         "name": "Versteckt"},
                        {"type": "wall", "color": "#00ff00", "x": 3, "z": -2, "fixed": true, "showLabel": true,
                         "name": "Wand"}])"),
        "");
    // Points per metre at 1:100: 72 points to the inch are 2834.65 to the metre, divided by the
    // scale.
    const double k = 2834.64567 / 100;
    // Colour at a room position in metres, with z growing down the page. The point (3.3, 2.3) lies
    // 391.0 points from the left and 359.8 from the bottom, which is column 391 and row 482 of the
    // image.
    auto pixel = [&](const QImage& image, double x, double z) {
        return image.pixelColor(static_cast<int>(297.5 + k * x), static_cast<int>(pageHeight - (425 - k * z)))
            .name()
            .toStdString();
    };
    QImage page = firstPage(pdf);
    ASSERT_FALSE(page.isNull());
    // The samples lie 0.3 m right of and below the object centres. Labels start at the centre and
    // stand above it, so their letters do not cover the sampled pixel.
    EXPECT_EQ(pixel(page, 3.3, 2.3), "#ff0000");
    EXPECT_EQ(pixel(page, 3.3, -1.7), "#00ff00");
    EXPECT_EQ(pixel(page, -3.3, -1.7), "#c0d0e0"); // hidden: the floor shows
    EXPECT_EQ(pixel(page, 5.5, 0), "#ffffff");     // beyond the wall at x = 5

    std::vector<Word> all = words(pdf);
    // The first box has a seat number and no name, so its label is the seat number, with its lower
    // left corner on the object's centre.
    Word seat = find(all, 1, "3-4");
    ASSERT_EQ(seat.page, 1);
    EXPECT_NEAR(seat.xMin, 297.5 + 3 * k, 1.5);
    EXPECT_NEAR(pageHeight - seat.yMax, 425 - 2 * k, 1.5);
    // Being fixed keeps an object out of the material list but not out of the drawing or its
    // labels.
    EXPECT_EQ(find(all, 1, "Wand").page, 1);
    // Page 0 means not found: a hidden object gets no label even with showLabel set.
    EXPECT_EQ(find(all, 1, "Versteckt").page, 0);
}

TEST(PdfFailureTest, DeviceThatCannotBeWrittenIsAPlanError) {
    // Two ways to fail: this file lies in a folder that does not exist, and the buffer below is
    // open, but for reading only.
    QFile nowhere("/nonexistent-folder/plan.pdf");
    QByteArray bytes;
    QBuffer readOnly(&bytes);
    ASSERT_TRUE(readOnly.open(QIODevice::ReadOnly));
    // The element type is written out because the two pointers have different types, from which a
    // plain braced list could not deduce one.
    for (QIODevice* device : std::initializer_list<QIODevice*>{&nowhere, &readOnly}) {
        try {
            Exports::writePDF(*device, projectOfRooms({R"({"id": "A"})"}), "");
            // Reached only if writePDF returns normally. An exception of another type is not
            // caught here and fails the test through the test framework.
            ADD_FAILURE() << "no error";
        } catch (const PlanError& error) {
            EXPECT_EQ(error.errorDescription(), "PDF konnte nicht erstellt werden.");
        }
    }
}

// --- Store operations -----------------------------------------------------------------------------

class ExportTest : public StoreFixture {
protected:
    void SetUp() override {
        // The base class creates the settings that makeStore needs.
        StoreFixture::SetUp();
        ASSERT_TRUE(m_dir.isValid());
    }
    fs::path path(const std::string& name) const {
        // Only composes the path. Nothing is created, so a test can name a file or folder that
        // does not exist.
        return fs::path(m_dir.filePath(QString::fromStdString(name)).toStdString());
    }

    // A project with one movable and one fixed object, as the exports would meet it.
    static Project sample() {
        // "Messe 2025" is the title from which the proposed file names are formed. The door is
        // fixed and therefore must not appear in the material list.
        return projectOfRooms({R"({"id": "A", "name": "Halle", "room": {"w": 10, "d": 8, "h": 4}, "items": [
            {"id": "c", "type": "foldchair", "name": "Klappstuhl", "x": 1, "z": 1},
            {"id": "d", "type": "door", "x": 0, "z": -4, "fixed": true}]})"},
                              "Messe 2025");
    }

private:
    QTemporaryDir m_dir;
};

struct ExportCase {
    const char* name;
    // The exports share this signature, so one test body can call any of them through the pointer.
    void (EditorStore::*run)();
    const char* proposed;
    const char* fileType;
    const char* status;
    // Whether the written bytes are what the store's project gives.
    std::function<void(const EditorStore&, const std::string&)> check;
};

class ExportFlowTest : public ExportTest, public ::testing::WithParamInterface<ExportCase> {};

TEST_P(ExportFlowTest, WritesChosenFileAndSaysSoWithoutTouchingTheProject) {
    const ExportCase& c = GetParam();
    EditorStore& s = makeStore(sample());
    window.saveAnswer = path("out");
    // The length counts the escape as one byte: 1 + 3 + 1 + 7 = 12. The PNG case compares the file
    // with exactly these bytes.
    window.picture = std::string("\x89PNG picture", 12);
    // A copy taken before the export, as the store's own project would otherwise be compared with
    // itself.
    Project before = s.project();
    std::size_t history = s.history().size();

    (s.*c.run)();

    ASSERT_EQ(window.saveRequests.size(), 1u);
    EXPECT_EQ(window.saveRequests[0].first, c.proposed);
    EXPECT_EQ(window.saveRequests[0].second, c.fileType);
    EXPECT_EQ(s.error(), std::nullopt);
    EXPECT_EQ(s.status(), c.status);
    c.check(s, readBytes(path("out")));
    EXPECT_TRUE(s.project() == before);
    EXPECT_EQ(s.history().size(), history);
    EXPECT_FALSE(s.dirty());
    EXPECT_FALSE(window.edited);
}

TEST_P(ExportFlowTest, CancelledDialogDoesNothing) {
    // saveAnswer stays unset here, which the store sees as a cancelled dialog.
    EditorStore& s = makeStore(sample());
    window.picture = "png";
    (s.*GetParam().run)();
    EXPECT_EQ(window.saveRequests.size(), 1u);
    // The picture is requested only after a location is chosen, so cancelling costs no rendering.
    EXPECT_TRUE(window.pictureRequests.empty());
    EXPECT_EQ(s.status(), "Lokal bereit");
    EXPECT_EQ(s.error(), std::nullopt);
}

TEST_P(ExportFlowTest, WithoutWindowNothingHappens) {
    EditorStore& s = makeStore(sample());
    // makeStore attaches the fixture's window, so it has to be taken away again to reach this
    // state.
    s.setWindow(nullptr);
    (s.*GetParam().run)();
    EXPECT_EQ(s.status(), "Lokal bereit");
    EXPECT_EQ(s.error(), std::nullopt);
}

TEST_P(ExportFlowTest, WriteFailureBecomesTheErrorAndKeepsTheStatus) {
    EditorStore& s = makeStore(sample());
    // The folder "missing" is not created, so the dialog gives a location that cannot be written.
    // The message names the file and not the whole path.
    window.saveAnswer = path("missing") / "out";
    window.picture = "png";
    (s.*GetParam().run)();
    EXPECT_EQ(s.error(), "Der Ordner für „out“ existiert nicht.");
    EXPECT_EQ(s.status(), "Lokal bereit");
}

// The name of each case becomes part of the test name, so it must be unique and consist of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Exports, ExportFlowTest,
    ::testing::Values(ExportCase{"JSON", &EditorStore::exportJSON, "Messe 2025.json", "json",
                                 "Projekt als JSON exportiert",
                                 [](const EditorStore& s, const std::string& bytes) {
                                     EXPECT_EQ(bytes, s.project().encoded());
                                 }},
                      ExportCase{"Materials", &EditorStore::exportMaterials, "Messe 2025-Material.csv", "csv",
                                 "Materialliste exportiert",
                                 [](const EditorStore&, const std::string& bytes) {
                                     // The list starts with the UTF-8 byte order mark, separates
                                     // rows with CR LF and has no line end after the last row. The
                                     // fixed door is missing from it.
                                     EXPECT_EQ(bytes, "\xEF\xBB\xBF\"Bezeichnung\";\"Typ\";\"Menge\"\r\n"
                                                      "\"Klappstuhl\";\"foldchair\";\"1\"");
                                 }},
                      ExportCase{"DXF", &EditorStore::exportDXF, "Messe 2025.dxf", "dxf",
                                 "DXF in Millimetern exportiert",
                                 [](const EditorStore& s, const std::string& bytes) {
                                     EXPECT_EQ(bytes, dxfString(s.project()));
                                 }},
                      ExportCase{"PDF", &EditorStore::exportPDF, "Messe 2025-Aufbauplan.pdf", "pdf",
                                 "Aufbauplan als PDF exportiert",
                                 [](const EditorStore&, const std::string& bytes) {
                                     // Checks just the signature; the PdfTest cases examine what
                                     // the pages contain.
                                     EXPECT_EQ(bytes.substr(0, 5), "%PDF-");
                                 }},
                      ExportCase{"EscapePlan", &EditorStore::exportEscapePlan, "Messe 2025-Rettungswegeplan.pdf",
                                 "pdf", "Bestuhlungs- und Rettungswegeplan exportiert",
                                 [](const EditorStore&, const std::string& bytes) {
                                     EXPECT_EQ(bytes.substr(0, 5), "%PDF-");
                                 }},
                      ExportCase{"PNG", &EditorStore::exportImage, "Messe 2025.png", "png", "PNG exportiert",
                                 [](const EditorStore&, const std::string& bytes) {
                                     EXPECT_EQ(bytes, std::string("\x89PNG picture", 12));
                                 }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ExportTest, ImageWithoutViewIsAnErrorAndLeavesTheOldFile) {
    // No picture and an empty picture must be treated alike, otherwise the second would replace
    // the old file with an empty one.
    for (std::optional<std::string> picture :
         {std::optional<std::string>(), std::optional<std::string>("")}) {
        // A new store per round, so that error and status are not left over from the round before.
        EditorStore& s = makeStore(sample());
        writeBytes(path("old.png"), "old");
        window.saveAnswer = path("old.png");
        window.picture = picture;
        s.exportImage();
        EXPECT_EQ(s.error(), "Die Ansicht ist noch nicht bereit.");
        EXPECT_EQ(s.status(), "Lokal bereit");
        EXPECT_EQ(readBytes(path("old.png")), "old");
    }
}

TEST_F(ExportTest, StudioQualityAsksForTheLargePicture) {
    for (auto [quality, large] :
         {std::pair{RenderQuality::Work, false}, std::pair{RenderQuality::Detail, false},
          std::pair{RenderQuality::Studio, true}}) {
        EditorStore& s = makeStore(sample());
        s.setQuality(quality);
        window.saveAnswer = path("view.png");
        window.picture = "png";
        // The window outlives each store and keeps collecting, so without clearing the second
        // round would see two requests.
        window.pictureRequests.clear();
        s.exportImage();
        // One element: the picture is asked for exactly once, and in the large size for Studio
        // alone.
        EXPECT_EQ(window.pictureRequests, std::vector<bool>{large});
    }
}

TEST_F(ExportTest, ContentThatCannotBeBuiltIsTheErrorAndWritesNothing) {
    Project project = sample();
    // JSON has no notation for infinity, so encoding the project fails before there is anything to
    // write.
    project.raw().set("budget", std::numeric_limits<double>::infinity());
    EditorStore& s = makeStore(project);
    window.saveAnswer = path("broken.json");
    s.exportJSON();
    EXPECT_EQ(s.error(), "Nicht endliche Zahl");
    EXPECT_EQ(s.status(), "Lokal bereit");
    // The content is built before the target is created, so a failure leaves no empty or partial
    // file behind.
    EXPECT_FALSE(fs::exists(path("broken.json")));
}

TEST_F(ExportTest, ProposedNameFallsBackForAMissingOrEmptyTitleAndKeepsOutSlashes) {
    struct Case {
        // nullopt removes the title from the project, while an empty text stays as a title without
        // characters; both lead to "Neuer Aufbau".
        std::optional<const char*> title;
        const char* proposed;
    };
    // A slash would make the proposed name read as a folder and a file, so "Halle 3/4" is offered
    // as "Halle 3-4".
    for (Case c : {Case{std::nullopt, "Neuer Aufbau.dxf"}, Case{"", "Neuer Aufbau.dxf"},
                   Case{"Halle 3/4", "Halle 3-4.dxf"}}) {
        Project project = sample();
        if (c.title)
            project.setTitle(*c.title);
        else
            project.raw().erase("title");
        EditorStore& s = makeStore(project);
        // Requests add up in the fixture's window, and the check below expects only the one from
        // this round.
        window.saveRequests.clear();
        s.exportDXF();
        ASSERT_EQ(window.saveRequests.size(), 1u);
        EXPECT_EQ(window.saveRequests[0].first, c.proposed);
    }
}

} // namespace
