#include "editor_fixture.h"
#include "exports.h"

#include "audit.h"
#include "file_io.h"
#include "plan_error.h"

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
using namespace kovela::testing_support;

namespace {

namespace fs = std::filesystem;

std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeAll(const fs::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Standard output of a command.
std::string run(const std::string& command) {
    std::string output;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return output;
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        output.append(buffer, n);
    ::pclose(pipe);
    return output;
}

// --- DXF ----------------------------------------------------------------------------------------

struct NumberCase {
    double value;
    const char* text;
};

class DxfNumberTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(DxfNumberTest, ShortestRoundTripWithFractionOrExponent) {
    EXPECT_EQ(Exports::dxfNumber(GetParam().value), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(DxfNumbers, DxfNumberTest,
                         ::testing::Values(NumberCase{1500, "1500.0"}, NumberCase{-2000, "-2000.0"},
                                           NumberCase{12.5, "12.5"}, NumberCase{0.0, "0.0"},
                                           NumberCase{-0.0, "-0.0"},
                                           NumberCase{0.1 + 0.2, "0.30000000000000004"},
                                           NumberCase{0.0001, "0.0001"}, NumberCase{1e-05, "1e-05"},
                                           NumberCase{-1e-05, "-1e-05"}, NumberCase{1.5e-07, "1.5e-07"},
                                           NumberCase{9999999999999998.0, "9999999999999998.0"},
                                           NumberCase{1e16, "1e+16"}, NumberCase{1.25e20, "1.25e+20"},
                                           NumberCase{6.123233995736766e-14, "6.123233995736766e-14"}));

TEST(DxfTest, NonFiniteCoordinatesAreRefused) {
    for (double value : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()})
        EXPECT_THROW(Exports::dxfNumber(value), PlanError);
}

// Each case's expected file lies in tests/editor/data/dxf-<name>/expected.dxf. Set
// KOVELA_UPDATE_GOLDEN=1 to write them anew, then read the difference before committing.
struct GoldenCase {
    const char* name;
    std::function<Project()> project;
};

class DxfGoldenTest : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(DxfGoldenTest, MatchesExpectedFile) {
    fs::path expected = fs::path(KOVELA_TEST_DATA) / (std::string("dxf-") + GetParam().name) / "expected.dxf";
    std::string dxf = Exports::dxfString(GetParam().project());
    if (qEnvironmentVariableIsSet("KOVELA_UPDATE_GOLDEN")) {
        fs::create_directories(expected.parent_path());
        writeAll(expected, dxf);
    }
    ASSERT_TRUE(fs::exists(expected)) << expected;
    EXPECT_EQ(dxf, readAll(expected));
}

Project emptyRoom() {
    return projectOfRooms({R"({"id": "A", "name": "Halle", "room": {"w": 10, "d": 8, "h": 4}})"});
}

Project roomWithObjects() {
    return projectOfRooms({R"({"id": "A", "name": "Halle", "room": {"w": 10, "d": 8, "h": 4}, "items": [
        {"id": "seen", "type": "tableround", "x": 1, "z": 0.5, "w": 2, "d": 1, "y": 0.25},
        {"id": "hidden", "type": "foldchair", "x": -2, "z": -2, "hidden": true},
        {"id": "wall", "type": "door", "x": 0, "z": -4, "w": 1, "d": 0.1, "rot": 90, "fixed": true}]})"});
}

Project rotatedRoom() {
    return projectOfRooms({R"({"id": "A", "name": "Drehung", "position": {"x": 5, "z": 0, "rot": 90},
        "room": {"w": 2, "d": 2, "h": 3, "points": [[1, 0], [0, 1], [-1, 0], [0, -1]]}})"});
}

Project upperFloor() {
    return projectOfRooms(
        {R"({"id": "A", "name": "Halle", "floor": {"index": 0, "name": "Erdgeschoss", "rise": 3.5},
             "room": {"w": 4, "d": 4, "h": 3.5}})",
         R"({"id": "B", "name": "Galerie", "floor": {"index": 1, "name": "1. Obergeschoss", "rise": 3},
             "room": {"w": 4, "d": 4, "h": 3},
             "items": [{"id": "s", "type": "speaker", "x": 0, "z": 0, "w": 0.5, "d": 0.5, "y": 0.5}]})"});
}

INSTANTIATE_TEST_SUITE_P(DxfProjects, DxfGoldenTest,
                         ::testing::Values(GoldenCase{"empty-room", emptyRoom},
                                           GoldenCase{"visible-hidden-fixed", roomWithObjects},
                                           GoldenCase{"rotated-room", rotatedRoom},
                                           GoldenCase{"upper-floor", upperFloor}),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             std::erase(name, '-');
                             return name;
                         });

std::vector<std::string> dxfLines(const std::string& dxf) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = dxf.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(dxf.substr(start, end - start));
    EXPECT_EQ(start, dxf.size()) << "text after the last CR LF";
    return lines;
}

// The values of one group code, in order.
std::vector<std::string> groupValues(const std::vector<std::string>& lines, std::string_view code) {
    std::vector<std::string> values;
    for (std::size_t i = 0; i + 1 < lines.size(); i += 2)
        if (lines[i] == code) values.push_back(lines[i + 1]);
    return values;
}

// The lines of one section, between its name and its "0" / "ENDSEC".
std::vector<std::string> sectionLines(const std::vector<std::string>& lines, std::string_view name) {
    for (std::size_t i = 0; i + 3 < lines.size(); i += 2) {
        if (lines[i] != "0" || lines[i + 1] != "SECTION" || lines[i + 3] != name) continue;
        for (std::size_t j = i + 4; j + 1 < lines.size(); j += 2)
            if (lines[j] == "0" && lines[j + 1] == "ENDSEC")
                return std::vector(lines.begin() + std::ptrdiff_t(i + 4), lines.begin() + std::ptrdiff_t(j));
    }
    ADD_FAILURE() << "no section " << name;
    return {};
}

// The polylines without handle, owner and subclass markers: the plain list of layer, vertex
// count, closed flag, elevation and vertices.
std::vector<std::string> plainEntities(const std::vector<std::string>& lines) {
    std::vector<std::string> entities = sectionLines(lines, "ENTITIES"), plain;
    for (std::size_t i = 0; i + 1 < entities.size(); i += 2) {
        if (entities[i] == "5" || entities[i] == "330" || entities[i] == "100") continue;
        plain.push_back(entities[i]);
        plain.push_back(entities[i + 1]);
    }
    return plain;
}

TEST(DxfTest, EmptyRoomIsHeaderOneContourAndEnd) {
    std::vector<std::string> lines = dxfLines(Exports::dxfString(emptyRoom()));
    std::vector<std::string> header{"0", "SECTION", "2", "HEADER",    "9",  "$ACADVER",
                                    "1", "AC1015",  "9", "$INSUNITS", "70", "4"};
    EXPECT_EQ(std::vector(lines.begin(), lines.begin() + 12), header);
    EXPECT_EQ(std::vector(lines.end() - 4, lines.end()),
              (std::vector<std::string>{"0", "ENDSEC", "0", "EOF"}));
    // The room's far corner (5, 4) lies below the origin in the drawing.
    std::vector<std::string> contour{"0",  "LWPOLYLINE", "8",  "ROOMS",   "90", "4",       "70", "1",
                                     "38", "0.0",        "10", "-5000.0", "20", "4000.0",  "10", "5000.0",
                                     "20", "4000.0",     "10", "5000.0",  "20", "-4000.0", "10", "-5000.0",
                                     "20", "-4000.0"};
    EXPECT_EQ(plainEntities(lines), contour);
    // Handle, owner and subclasses stand where a strict reader looks for them.
    std::vector<std::string> entities = sectionLines(lines, "ENTITIES");
    ASSERT_GE(entities.size(), 12u);
    EXPECT_EQ(entities[2], "5");
    EXPECT_EQ(entities[4], "330");
    EXPECT_EQ(std::vector(entities.begin() + 6, entities.begin() + 12),
              (std::vector<std::string>{"100", "AcDbEntity", "8", "ROOMS", "100", "AcDbPolyline"}));
}

TEST(DxfTest, HandlesAreUniqueBelowTheSeedAndEveryOwnerExists) {
    std::vector<std::string> lines = dxfLines(Exports::dxfString(roomWithObjects()));
    std::vector<std::string> header = sectionLines(lines, "HEADER");
    std::vector<std::string> seed;
    for (std::size_t i = 0; i + 3 < header.size(); i += 2)
        if (header[i] == "9" && header[i + 1] == "$HANDSEED") seed.push_back(header[i + 3]);
    ASSERT_EQ(seed.size(), 1u);
    std::vector<std::string> rest(lines.begin() + std::ptrdiff_t(header.size() + 6), lines.end());
    std::vector<std::string> handles = groupValues(rest, "5"), dimstyles = groupValues(rest, "105");
    handles.insert(handles.end(), dimstyles.begin(), dimstyles.end());
    std::set<unsigned long> seen;
    for (const std::string& handle : handles) {
        unsigned long value = std::stoul(handle, nullptr, 16);
        EXPECT_TRUE(seen.insert(value).second) << "handle " << handle << " twice";
        EXPECT_GT(value, 0u);
        EXPECT_LT(value, std::stoul(seed[0], nullptr, 16)) << "handle " << handle << " at or above the seed";
    }
    for (const std::string& owner : groupValues(rest, "330"))
        EXPECT_TRUE(owner == "0" || seen.count(std::stoul(owner, nullptr, 16))) << "owner " << owner;
    // The layer table names layer "0" and every layer the polylines use.
    std::vector<std::string> tables = sectionLines(lines, "TABLES");
    std::vector<std::string> layers;
    for (std::size_t i = 0; i + 1 < tables.size(); i += 2) {
        if (tables[i] != "0" || tables[i + 1] != "LAYER") continue;
        for (std::size_t j = i + 2; j + 1 < tables.size() && tables[j] != "0"; j += 2)
            if (tables[j] == "2") layers.push_back(tables[j + 1]);
    }
    EXPECT_EQ(layers, (std::vector<std::string>{"0", "ROOMS", "BUILDING", "EQUIPMENT"}));
}

TEST(DxfTest, HiddenObjectsAreLeftOutAndFixedOnesAreBuilding) {
    std::vector<std::string> lines = plainEntities(dxfLines(Exports::dxfString(roomWithObjects())));
    EXPECT_EQ(groupValues(lines, "8"), (std::vector<std::string>{"ROOMS", "EQUIPMENT", "BUILDING"}));
    EXPECT_EQ(groupValues(lines, "38"), (std::vector<std::string>{"0.0", "250.0", "0.0"}));
    // The table's corner (0, 0): the mirrored zero keeps its sign.
    EXPECT_EQ(groupValues(lines, "10").at(4), "0.0");
    EXPECT_EQ(groupValues(lines, "20").at(4), "-0.0");
}

TEST(DxfTest, RoomsArePlacedOnTheSiteWithZMirrored) {
    std::vector<std::string> lines = plainEntities(dxfLines(Exports::dxfString(rotatedRoom())));
    // Local (1, 0) of a room turned by 90° at (5, 0) lies at site X 5, Z −1.
    std::vector<std::string> xs = groupValues(lines, "10"), ys = groupValues(lines, "20");
    ASSERT_EQ(xs.size(), 4u);
    EXPECT_EQ(xs[0], "5000.0");
    EXPECT_EQ(ys[0], "1000.0");
    EXPECT_EQ(xs[1], "6000.0"); // local (0, 1)
}

TEST(DxfTest, ElevationIsFloorPlusObjectHeight) {
    std::vector<std::string> lines = plainEntities(dxfLines(Exports::dxfString(upperFloor())));
    EXPECT_EQ(groupValues(lines, "38"), (std::vector<std::string>{"0.0", "3500.0", "4000.0"}));
}

// --- PDF ----------------------------------------------------------------------------------------

// One word as pdftotext places it: points from the page's top left.
struct Word {
    int page;
    std::string text;
    double xMin, yMin, xMax, yMax;
};

class PdfTest : public ::testing::Test {
protected:
    static constexpr double pageHeight = 841.89;

    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    std::string file(const std::string& pdf) {
        std::string path = m_dir.filePath("plan.pdf").toStdString();
        writeAll(path, pdf);
        return "'" + path + "'";
    }
    std::string text(const std::string& pdf) { return run("pdftotext -enc UTF-8 " + file(pdf) + " -"); }
    std::vector<std::string> pages(const std::string& pdf) {
        std::string all = text(pdf);
        std::vector<std::string> result;
        std::size_t start = 0;
        for (std::size_t end; (end = all.find('\f', start)) != std::string::npos; start = end + 1)
            result.push_back(all.substr(start, end - start));
        return result;
    }
    std::vector<Word> words(const std::string& pdf) {
        std::string html = run("pdftotext -enc UTF-8 -bbox " + file(pdf) + " -");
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
    // The first word with this text on a page from `minX` on, or a word with page 0.
    static Word find(const std::vector<Word>& words, int page, const std::string& text, double minX = 0) {
        for (const Word& w : words)
            if (w.page == page && w.text == text && w.xMin >= minX) return w;
        return {0, text, 0, 0, 0, 0};
    }
    // Page 1 drawn at one pixel per point.
    QImage firstPage(const std::string& pdf) {
        std::string out = m_dir.filePath("page").toStdString();
        run("pdftoppm -r 72 -f 1 -l 1 -singlefile -png " + file(pdf) + " '" + out + "'");
        return QImage(QString::fromStdString(out + ".png"));
    }

    static Project room(double w, double d, const std::string& items = "[]") {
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
    for (int i = 1; i <= n; ++i)
        items += (i > 1 ? "," : "") + std::string(R"({"type": "box", "name": "Artikel )") +
                 std::to_string(i) + R"(", "x": 0, "z": 0})";
    return items + "]";
}

TEST_F(PdfTest, RoomWithoutObjectsIsOnePage) {
    std::string pdf = Exports::pdfData(room(10, 8), "1.0");
    EXPECT_EQ(pdf.substr(0, 5), "%PDF-");
    EXPECT_EQ(pages(pdf).size(), 1u);
}

TEST_F(PdfTest, PlanPagesThenMaterialPagesOf38RowsNumberedThroughout) {
    Project project = projectOfRooms({R"({"id": "A", "name": "Halle", "items": )" + articles(39) + "}",
                                      R"({"id": "B", "name": "Foyer"})"});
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
        Word number = find(all, page, std::to_string(page), 500);
        EXPECT_EQ(number.page, page);
        EXPECT_NEAR(number.xMin, 540, 1.5);
    }
}

TEST_F(PdfTest, PagesAreA4InPoints) {
    Project project = projectOfRooms({R"({"id": "A", "items": )" + articles(3) + "}"});
    std::string info = run("pdfinfo -f 1 -l 2 " + file(Exports::pdfData(project, "")));
    std::regex size(R"re(Page +\d+ size: +([\d.]+) x ([\d.]+) pts)re");
    int count = 0;
    for (std::sregex_iterator it(info.begin(), info.end(), size), end; it != end; ++it, ++count) {
        EXPECT_EQ((*it)[1], "595.28");
        EXPECT_EQ((*it)[2], "841.89");
    }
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

INSTANTIATE_TEST_SUITE_P(
    PdfRooms, PdfCaptionTest,
    ::testing::Values(CaptionCase{10, 8, "Maßstab 1:100 · 10.00 × 8.00 m · 80.0 m² · Höhe 4.50 m"},
                      CaptionCase{30, 20, "Maßstab 1:200 · 30.00 × 20.00 m · 600.0 m² · Höhe 4.50 m"},
                      CaptionCase{200, 10, "Maßstab 1:1600 · 200.00 × 10.00 m · 2000.0 m² · Höhe 4.50 m"},
                      // depth alone: 25 m is 708.7 points at 1:100
                      CaptionCase{5, 25, "Maßstab 1:200 · 5.00 × 25.00 m · 125.0 m² · Höhe 4.50 m"},
                      CaptionCase{2.345, 1.005, "Maßstab 1:100 · 2.35 × 1.00 m · 2.4 m² · Höhe 4.50 m"}));

TEST(PdfScaleTest, FitsWidth515AndDepth600Points) {
    EXPECT_EQ(Exports::planScale(18.16, 1), 100); // 514.8 points
    EXPECT_EQ(Exports::planScale(18.17, 1), 200); // 515.05 points
    EXPECT_EQ(Exports::planScale(1, 21.16), 100); // 599.8 points
    EXPECT_EQ(Exports::planScale(1, 21.17), 200);
    EXPECT_EQ(Exports::planScale(200, 1), 1600);
}

TEST_F(PdfTest, TextsStandWithTheirLowerLeftCornerOnTheGivenPoint) {
    std::string pdf =
        Exports::pdfData(room(10, 8, R"([{"type": "box", "name": "Kiste", "x": 0, "z": 0}])"), "3.0");
    std::vector<Word> all = words(pdf);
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
        Word w = find(all, p.page, p.word, p.x - 1);
        ASSERT_EQ(w.page, p.page);
        EXPECT_NEAR(w.xMin, p.x, 1.5);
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
    std::string umlauts;
    for (int i = 0; i < 68; ++i)
        umlauts += "ä";
    Project project =
        room(10, 8,
             R"([{"type": "foldchair", "name": "Klappstuhl"}, {"type": "foldchair", "name": "Klappstuhl"},
        {"type": "box", "name": ")" +
                 umlauts + R"(Ende"},
        {"type": "stage", "name": "Podest", "fixed": true}, {"type": "box", "name": "Versteckt", "hidden": true}])");
    std::string page = pages(Exports::pdfData(project, "")).at(1);
    EXPECT_NE(page.find("Klappstuhl"), std::string::npos);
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
    const double k = 2834.64567 / 100;
    auto pixel = [&](const QImage& image, double x, double z) {
        return image.pixelColor(static_cast<int>(297.5 + k * x), static_cast<int>(pageHeight - (425 - k * z)))
            .name()
            .toStdString();
    };
    QImage page = firstPage(pdf);
    ASSERT_FALSE(page.isNull());
    EXPECT_EQ(pixel(page, 3.3, 2.3), "#ff0000");
    EXPECT_EQ(pixel(page, 3.3, -1.7), "#00ff00");
    EXPECT_EQ(pixel(page, -3.3, -1.7), "#c0d0e0"); // hidden: the floor shows
    EXPECT_EQ(pixel(page, 5.5, 0), "#ffffff");     // beyond the wall at x = 5

    std::vector<Word> all = words(pdf);
    Word seat = find(all, 1, "3-4");
    ASSERT_EQ(seat.page, 1);
    EXPECT_NEAR(seat.xMin, 297.5 + 3 * k, 1.5);
    EXPECT_NEAR(pageHeight - seat.yMax, 425 - 2 * k, 1.5);
    EXPECT_EQ(find(all, 1, "Wand").page, 1);
    EXPECT_EQ(find(all, 1, "Versteckt").page, 0);
}

TEST(PdfFailureTest, DeviceThatCannotBeWrittenIsAPlanError) {
    QFile nowhere("/nonexistent-folder/plan.pdf");
    QByteArray bytes;
    QBuffer readOnly(&bytes);
    ASSERT_TRUE(readOnly.open(QIODevice::ReadOnly));
    for (QIODevice* device : std::initializer_list<QIODevice*>{&nowhere, &readOnly}) {
        try {
            Exports::writePDF(*device, projectOfRooms({R"({"id": "A"})"}), "");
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
        StoreFixture::SetUp();
        ASSERT_TRUE(m_dir.isValid());
    }
    fs::path path(const std::string& name) const {
        return fs::path(m_dir.filePath(QString::fromStdString(name)).toStdString());
    }

    // A project with one movable and one fixed object, as the exports would meet it.
    static Project sample() {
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
    window.picture = std::string("\x89PNG picture", 12);
    Project before = s.project();
    std::size_t history = s.history().size();

    (s.*c.run)();

    ASSERT_EQ(window.saveRequests.size(), 1u);
    EXPECT_EQ(window.saveRequests[0].first, c.proposed);
    EXPECT_EQ(window.saveRequests[0].second, c.fileType);
    EXPECT_EQ(s.error(), std::nullopt);
    EXPECT_EQ(s.status(), c.status);
    c.check(s, readAll(path("out")));
    EXPECT_TRUE(s.project() == before);
    EXPECT_EQ(s.history().size(), history);
    EXPECT_FALSE(s.dirty());
    EXPECT_FALSE(window.edited);
}

TEST_P(ExportFlowTest, CancelledDialogDoesNothing) {
    EditorStore& s = makeStore(sample());
    window.picture = "png";
    (s.*GetParam().run)();
    EXPECT_EQ(window.saveRequests.size(), 1u);
    EXPECT_TRUE(window.pictureRequests.empty());
    EXPECT_EQ(s.status(), "Lokal bereit");
    EXPECT_EQ(s.error(), std::nullopt);
}

TEST_P(ExportFlowTest, WithoutWindowNothingHappens) {
    EditorStore& s = makeStore(sample());
    s.setWindow(nullptr);
    (s.*GetParam().run)();
    EXPECT_EQ(s.status(), "Lokal bereit");
    EXPECT_EQ(s.error(), std::nullopt);
}

TEST_P(ExportFlowTest, WriteFailureBecomesTheErrorAndKeepsTheStatus) {
    EditorStore& s = makeStore(sample());
    window.saveAnswer = path("missing") / "out";
    window.picture = "png";
    (s.*GetParam().run)();
    EXPECT_EQ(s.error(), "Der Ordner für „out“ existiert nicht.");
    EXPECT_EQ(s.status(), "Lokal bereit");
}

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
                                     EXPECT_EQ(bytes, "\xEF\xBB\xBF\"Bezeichnung\";\"Typ\";\"Menge\"\r\n"
                                                      "\"Klappstuhl\";\"foldchair\";\"1\"");
                                 }},
                      ExportCase{"DXF", &EditorStore::exportDXF, "Messe 2025.dxf", "dxf",
                                 "DXF in Millimetern exportiert",
                                 [](const EditorStore& s, const std::string& bytes) {
                                     EXPECT_EQ(bytes, Exports::dxfString(s.project()));
                                 }},
                      ExportCase{"PDF", &EditorStore::exportPDF, "Messe 2025-Aufbauplan.pdf", "pdf",
                                 "Aufbauplan als PDF exportiert",
                                 [](const EditorStore&, const std::string& bytes) {
                                     EXPECT_EQ(bytes.substr(0, 5), "%PDF-");
                                 }},
                      ExportCase{"PNG", &EditorStore::exportImage, "Messe 2025.png", "png", "PNG exportiert",
                                 [](const EditorStore&, const std::string& bytes) {
                                     EXPECT_EQ(bytes, std::string("\x89PNG picture", 12));
                                 }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ExportTest, ImageWithoutViewIsAnErrorAndLeavesTheOldFile) {
    for (std::optional<std::string> picture :
         {std::optional<std::string>(), std::optional<std::string>("")}) {
        EditorStore& s = makeStore(sample());
        writeAll(path("old.png"), "old");
        window.saveAnswer = path("old.png");
        window.picture = picture;
        s.exportImage();
        EXPECT_EQ(s.error(), "Die Ansicht ist noch nicht bereit.");
        EXPECT_EQ(s.status(), "Lokal bereit");
        EXPECT_EQ(readAll(path("old.png")), "old");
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
        window.pictureRequests.clear();
        s.exportImage();
        EXPECT_EQ(window.pictureRequests, std::vector<bool>{large});
    }
}

TEST_F(ExportTest, ContentThatCannotBeBuiltIsTheErrorAndWritesNothing) {
    Project project = sample();
    project.raw().set("budget", std::numeric_limits<double>::infinity());
    EditorStore& s = makeStore(project);
    window.saveAnswer = path("broken.json");
    s.exportJSON();
    EXPECT_EQ(s.error(), "Nicht endliche Zahl");
    EXPECT_EQ(s.status(), "Lokal bereit");
    EXPECT_FALSE(fs::exists(path("broken.json")));
}

TEST_F(ExportTest, ProposedNameFallsBackForAMissingOrEmptyTitleAndKeepsOutSlashes) {
    struct Case {
        std::optional<const char*> title;
        const char* proposed;
    };
    for (Case c : {Case{std::nullopt, "Neuer Aufbau.dxf"}, Case{"", "Neuer Aufbau.dxf"},
                   Case{"Halle 3/4", "Halle 3-4.dxf"}}) {
        Project project = sample();
        if (c.title)
            project.setTitle(*c.title);
        else
            project.raw().erase("title");
        EditorStore& s = makeStore(project);
        window.saveRequests.clear();
        s.exportDXF();
        ASSERT_EQ(window.saveRequests.size(), 1u);
        EXPECT_EQ(window.saveRequests[0].first, c.proposed);
    }
}

} // namespace
