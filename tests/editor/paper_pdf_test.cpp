// Plans on paper: the PDF setup plan's options, checked with the real PDF tools.
#include "editor/escape_plan.h"
#include "editor/language.h"
#include "editor/pdf_plan.h"
#include "editor_fixture.h"

#include "core/project_files.h"
#include "test_files.h"
#include "venue_halls.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <limits>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

using namespace kovela;
using namespace kovela::core;
using namespace kovela::editor;
using namespace kovela::testing_support;

namespace {

// One word as pdftotext reports it: pages count from 1, the box is in points, and y runs downwards
// from the top edge of the page.
struct Word {
    int page;
    std::string text;
    double xMin, yMin, xMax, yMax;
};

// Writes each PDF to a temporary folder and reads it back with command line tools (poppler and
// qpdf), so the tests judge what another program finds in the file.
class PaperPdfTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    // Every call overwrites the same plan.pdf, so a command has to run before the next PDF is
    // written. The path comes back in single quotes, ready for the shell.
    std::string file(const std::string& pdf) {
        std::string path = m_dir.filePath("plan.pdf").toStdString();
        writeBytes(path, pdf);
        return "'" + path + "'";
    }
    std::string text(const std::string& pdf) {
        return runCommand("pdftotext -enc UTF-8 " + file(pdf) + " -").out;
    }
    // Gives -1 when pdfinfo prints no page count, for instance for a broken file, so that a
    // comparison with the expected number fails instead of throwing.
    int pageCount(const std::string& pdf) {
        std::smatch m;
        std::string info = runCommand("pdfinfo " + file(pdf)).out;
        return std::regex_search(info, m, std::regex(R"(Pages:\s+(\d+))")) ? std::stoi(m[1]) : -1;
    }
    // Reads the output line by line, as pdftotext puts each word element on a line of its own. A
    // page element raises the page number for the words after it. Entities such as &amp; stay as
    // they are in the text.
    std::vector<Word> words(const std::string& pdf) {
        std::string html = runCommand("pdftotext -enc UTF-8 -bbox " + file(pdf) + " -").out;
        static const std::regex word(
            R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
        std::vector<Word> result;
        int page = 0;
        std::istringstream lines(html);
        for (std::string line; std::getline(lines, line);) {
            if (line.find("<page ") != std::string::npos) ++page;
            std::smatch m;
            if (std::regex_search(line, m, word))
                result.push_back(
                    {page, m[5], std::stod(m[1]), std::stod(m[2]), std::stod(m[3]), std::stod(m[4])});
        }
        return result;
    }

    // Loaded anew on each call, so no test sees changes made by another.
    static Project fair() {
        return ProjectFiles::load(std::filesystem::path(KOVELA_SOURCE_DIR) / "examples" / "messestand.json");
    }
    // Both arguments are pasted into the project text as they are: `roomJSON` has to be a JSON
    // object and `items` a JSON array.
    static Project room(const std::string& roomJSON, const std::string& items) {
        return projectOfRooms({R"({"id": "A", "name": "Halle", "floor": {"index": 0, "name": "Erdgeschoss"},
            "room": )" + roomJSON +
                               R"(, "items": )" + items + "}"});
    }

    QTemporaryDir m_dir;
};

TEST_F(PaperPdfTest, PaperSizesAndLandscapeInExactPoints) {
    PlanPdfOptions options;
    options.paper = PaperSize::A3;
    options.landscape = true;
    std::string info = runCommand("pdfinfo " + file(Exports::pdfData(fair(), "1", options))).out;
    // A3 is 420 × 297 mm, and 420 / 25.4 × 72 gives 1190.55 points. Landscape has to swap the page
    // size itself, so the larger number comes first.
    EXPECT_NE(info.find("1190.55 x 841.89 pts"), std::string::npos) << info;
    options.paper = PaperSize::A0;
    options.landscape = false;
    info = runCommand("pdfinfo " + file(Exports::pdfData(fair(), "1", options))).out;
    // A0 upright is 841 × 1189 mm, which gives 2383.94 × 3370.39 points by the same sum.
    EXPECT_NE(info.find("2383.94 x 3370.39 pts"), std::string::npos) << info;
}

TEST_F(PaperPdfTest, ValidFileWithEmbeddedFontsAndExtractableTexts) {
    PlanPdfOptions options;
    options.planner = "Kim Planer";
    options.versionName = "Stand drei";
    std::string pdf = Exports::pdfData(fair(), "1", options);
    EXPECT_NE(
        runCommand("qpdf --check " + file(pdf) + " 2>&1").out.find("No syntax or stream encoding errors"),
        std::string::npos);
    std::string fonts = runCommand("pdffonts " + file(pdf)).out;
    std::istringstream lines(fonts);
    int count = 0;
    std::string line;
    // The first two lines of pdffonts are the column titles and a rule, not fonts.
    std::getline(lines, line);
    std::getline(lines, line);
    while (std::getline(lines, line)) {
        ++count;
        // Counted from the end of the line: the object id takes two numbers, before them stand the
        // columns for Unicode, subset and embedded. Only embedded has to be "yes". Font names may
        // contain spaces, so counting from the front would not work.
        EXPECT_TRUE(std::regex_search(line, std::regex(R"(\s+yes\s+(yes|no)\s+(yes|no)\s+\d+\s+\d+\s*$)")))
            << line;
    }
    // Without a single font the loop above would check nothing and the test would pass.
    EXPECT_GT(count, 0) << fonts;
    std::string all = text(pdf);
    for (const char* expected : {"Messestand Beispiel", "Maßstab 1:200", "Legende", "Bankett rund",
                                 "Kim Planer", "Stand drei", "Blatt", "1 von 3", "Rednerpult"})
        EXPECT_NE(all.find(expected), std::string::npos) << expected << "\n" << all;
    // Every page renders.
    std::string out = m_dir.filePath("page").toStdString();
    runCommand("pdftoppm -r 20 -png " + file(pdf) + " '" + out + "'");
    // pdftoppm pads the page number to the digits of the last page. With three pages the names end
    // in -1 to -3; from ten pages on they would begin with -01.
    for (int page = 1; page <= 3; ++page)
        EXPECT_TRUE(std::filesystem::exists(out + "-" + std::to_string(page) + ".png")) << page;
}

TEST_F(PaperPdfTest, LabelsCanBeSwitchedOffAndMaterialPagesLeftOut) {
    Project project = room(R"({"w": 10, "d": 8})", R"([{"type": "box", "name": "Kiste", "x": 0, "z": 0}])");
    PlanPdfOptions options;
    std::string withLabels = text(Exports::pdfData(project, "", options));
    // One page for the plan and one for the material list, which is on by default.
    EXPECT_EQ(pageCount(Exports::pdfData(project, "", options)), 2);
    options.labels = false;
    options.materialList = false;
    std::string pdf = Exports::pdfData(project, "", options);
    EXPECT_EQ(pageCount(pdf), 1);
    std::vector<Word> all = words(pdf);
    int kiste = 0;
    for (const Word& w : all)
        kiste += w.text == "Kiste";
    EXPECT_EQ(kiste, 1); // the legend's row, no label
}

TEST_F(PaperPdfTest, ScaleModes) {
    Project project = room(R"({"w": 10, "d": 8})", "[]");
    PlanPdfOptions options;
    options.scaleMode = PlanScaleMode::Automatic;
    // The plan area of upright A4 is about 515 × 600 points. At 1:50 the 10 m would take 567
    // points, which is too wide; at 1:75 they take 378 and fit.
    EXPECT_NE(text(Exports::pdfData(project, "", options)).find("Maßstab 1:75 · 10,00 × 8,00 m"),
              std::string::npos);
    // A fixed scale is kept even where the room looks tiny: at 1:500 it is only 20 × 16 mm.
    options.scaleMode = PlanScaleMode::Fixed;
    options.scale = 500;
    EXPECT_NE(text(Exports::pdfData(project, "", options)).find("Maßstab 1:500 · 10,00 × 8,00 m"),
              std::string::npos);
    // 1:20 needs 3 × 2 pieces of A4 for 30 × 20 m... here 10 × 8 m: 1417 × 1134 points over 515 × 600.
    options.scale = 20;
    std::string pdf = Exports::pdfData(project, "", options);
    // 1417 / 515 rounds up to 3 columns and 1134 / 600 to 2 rows, so 6 pages. The room has no
    // items, so no material page is added.
    EXPECT_EQ(pageCount(pdf), 6);
    // Rows come before columns here: this is the second row and third column of 2 × 3, the last
    // piece.
    EXPECT_NE(text(pdf).find("2/3 von 2×3"), std::string::npos) << text(pdf);
}

TEST_F(PaperPdfTest, OnePagePerFloorWithItsRoomsAsOnTheSite) {
    Project project = projectOfRooms(
        {R"({"id": "A", "name": "West", "floor": {"index": 0, "name": "Erdgeschoss"}, "position": {"x": -10, "z": 0},
             "room": {"w": 10, "d": 8}, "items": [{"type": "box", "name": "Kiste West", "x": 0, "z": 0}]})",
         R"({"id": "B", "name": "Ost", "floor": {"index": 0, "name": "Erdgeschoss"}, "position": {"x": 10, "z": 0},
             "room": {"w": 10, "d": 8}, "items": [{"type": "box", "name": "Kiste Ost", "x": 0, "z": 0}]})",
         R"({"id": "C", "name": "Oben", "floor": {"index": 1, "name": "1. OG"}, "room": {"w": 6, "d": 6}})"});
    PlanPdfOptions options;
    options.perFloor = true;
    options.materialList = false;
    std::string pdf = Exports::pdfData(project, "", options);
    // Three rooms but two floors: West and Ost share the first page, Oben gets the second.
    ASSERT_EQ(pageCount(pdf), 2);
    std::vector<Word> all = words(pdf);
    // Stays at -1 if a name is not found on the first page, which the checks below then report.
    double west = -1, east = -1;
    for (const Word& w : all)
        if (w.page == 1 && w.text == "West")
            west = w.xMin;
        else if (w.page == 1 && w.text == "Ost")
            east = w.xMin;
    EXPECT_GT(west, 0);
    // 20 m at 1:200 are about 283 points. The bound is far lower, so it checks the order and a
    // clear distance, not the exact place.
    EXPECT_GT(east, west + 70); // 20 m apart at 1:200
    // 30 m are 850 points at 1:100: the standard rule doubles to 1:200.
    EXPECT_NE(text(pdf).find("Maßstab 1:200 · 30,00 × 8,00 m · 160,0 m²"), std::string::npos) << text(pdf);
}

TEST_F(PaperPdfTest, RoomsThatCannotBeDrawnGetAPageThatSaysSo) {
    Project project = projectOfRooms({R"({"id": "A", "name": "Null", "room": {"w": 0, "d": 0}})",
                                      R"({"id": "B", "name": "Gut", "room": {"w": 10, "d": 8}})"});
    project.mutableRooms().push_back(project.rooms()[1]);
    // Set through the model because JSON has no way to write infinity. The third room is otherwise
    // a copy of the good one.
    project.mutableRooms().back().setW(std::numeric_limits<double>::infinity());
    std::string pdf = Exports::pdfData(project, "", {});
    // Each room keeps its page, also the two that cannot be drawn.
    ASSERT_EQ(pageCount(pdf), 3);
    std::string all = text(pdf);
    std::size_t first = all.find("Dieser Raum kann nicht gezeichnet werden");
    EXPECT_NE(first, std::string::npos);
    // Searches on behind the first hit, so the sentence has to appear twice: for the size of 0 and
    // for the infinite one.
    EXPECT_NE(all.find("Dieser Raum kann nicht gezeichnet werden", first + 1), std::string::npos);
    // The good room between them is drawn as usual. The default mode gives 1:100 here, where the
    // automatic one chose 1:75 for the same size.
    EXPECT_NE(all.find("Maßstab 1:100 · 10,00 × 8,00 m"), std::string::npos);
}

TEST_F(PaperPdfTest, LongAndRightToLeftTextsStayInsideTheTitleBlock) {
    // A single word of 5000 letters offers no space to break at, so fitting it takes more than
    // wrapping between words.
    std::string longText(5000, 'W');
    std::string hebrew;
    for (int i = 0; i < 300; ++i)
        hebrew += "\xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d "; // "shalom "
    // At 1:100 this room is 510 × 595 points and nearly fills the plan area of 515 × 600, so text
    // that runs over would land on the drawing.
    Project project = room(R"({"w": 18, "d": 21})", "[]");
    project.setTitle(longText);
    PlanPdfOptions options;
    options.planner = hebrew;
    options.versionName = longText;
    std::string pdf = Exports::pdfData(project, "", options);
    // Upright A4 in points, the default paper.
    const double width = 595.28, height = 841.89;
    for (const Word& w : words(pdf)) {
        EXPECT_GE(w.xMin, 0) << w.text.substr(0, 20);
        EXPECT_LE(w.xMax, width + 1) << w.text.substr(0, 20);
        // Nothing of the title block's texts reaches the plan area (y from 125 up).
        if (w.text.find("WWW") != std::string::npos || w.text.find("\xd7\xa9") != std::string::npos) {
            // The boxes count y from the top, so height - y is the distance from the bottom edge.
            // A word with yMax 100 ends 742 points up and belongs to the header; one with yMin 730
            // starts 112 points up and is in the block at the foot.
            bool header = height - w.yMax > 700;
            EXPECT_TRUE(header || height - w.yMin < 125) << w.yMin;
        }
    }
}

// The words of a text that are decimal numbers ("12,50", "103.1"); dates and versions are not.
std::vector<std::string> decimalsIn(const std::string& text) {
    // The whole word has to match, with exactly one separator. So "12,50" counts, while "1.2.3"
    // and "1:200" do not.
    static const std::regex decimal(R"(-?\d+[.,]\d+)");
    std::vector<std::string> found;
    std::istringstream words(text);
    for (std::string word; words >> word;) {
        // Works on bytes: the middle dot is two bytes in UTF-8 and is removed in two rounds.
        // "40,50:" becomes "40,50", which would otherwise not match.
        while (!word.empty() && std::string_view("·:;()").find(word.back()) != std::string_view::npos)
            word.pop_back();
        if (std::regex_match(word, decimal)) found.push_back(word);
    }
    return found;
}

TEST_F(PaperPdfTest, NumbersOnPaperAreWrittenAsTheInterfaceWritesThem) {
    // 40.5 × 30.25 m, 4 m high, two exits of 2 m.
    Hall hall = baseHall();
    hall.w = 40.5;
    hall.d = 30.25;
    const Project project = hall.project();
    const struct {
        Language language;
        char other;                      // the separator of the other language
        std::vector<std::string> plan;   // dimension chains, caption: sizes, area, height
        // The area is 40.5 × 30.25 = 1225.125, shown with one decimal and without a thousands
        // separator. The two exits of 2 m add up to the 4.00 of the escape plan.
        std::vector<std::string> escape; // exit widths, required width
    } cases[] = {
        {Language::German, '.', {"40,50", "30,25", "1225,1", "4,00"}, {"2,00", "4,00"}},
        {Language::English, ',', {"40.50", "30.25", "1225.1", "4.00"}, {"2.00", "4.00"}},
    };
    for (const auto& c : cases) {
        // The language has to be in place before the PDFs are made, since their numbers are
        // written at that moment.
        ASSERT_TRUE(installLanguage(*QCoreApplication::instance(), c.language));
        const std::string plan = text(Exports::pdfData(project, "1"));
        const std::string escape =
            text(Exports::escapePlanPdf(project, Exports::projectVenueRules(project), "1"));
        // Set back before the checks, so that a failure below cannot leave the process in English
        // for later tests.
        installLanguage(*QCoreApplication::instance(), Language::German);
        for (const auto& [pdf, expected] : {std::pair{&plan, &c.plan}, std::pair{&escape, &c.escape}}) {
            const std::vector<std::string> numbers = decimalsIn(*pdf);
            for (const std::string& number : *expected)
                EXPECT_NE(std::find(numbers.begin(), numbers.end(), number), numbers.end()) << number << "\n"
                                                                                            << *pdf;
            // The check in the other direction: no decimal number anywhere on the page may use the
            // separator of the other language, also those not listed above.
            for (const std::string& number : numbers)
                EXPECT_EQ(number.find(c.other), std::string::npos) << number << " in " << code(c.language);
        }
    }
}

TEST_F(PaperPdfTest, PreviewKeepsThePagesAspect) {
    PlanPdfOptions options;
    options.paper = PaperSize::A3;
    options.landscape = true;
    auto start = std::chrono::steady_clock::now();
    QImage image = Exports::pdfPreview(fair(), "1", options, QSize(400, 400));
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.width(), 400);
    // 400 × 841.89 / 1190.55 is about 282.9. The tolerance covers rounding to whole pixels.
    EXPECT_NEAR(image.height(), 400 * 841.89 / 1190.55, 1.5);
    EXPECT_LT(seconds, 1.0); // the benchmark holds the real figure
    // One side of 0 is enough to get a null image instead of an error.
    EXPECT_TRUE(Exports::pdfPreview(fair(), "1", options, QSize(0, 10)).isNull());
    EXPECT_EQ(Exports::text(PaperSize::A1), "A1");
    EXPECT_EQ(Exports::paperSizeFromText("A0"), PaperSize::A0);
    // An unknown name gives no value rather than a default size.
    EXPECT_EQ(Exports::paperSizeFromText("A6"), std::nullopt);
}

} // namespace
