// The DXF reader against drawings that ezdxf wrote in the build, checked against what ezdxf
// says of the same files.
#include "core/dxf_writer.h"
#include "core/json_value.h"
#include "core/plan_error.h"
#include "core/project.h"
#include "core/underlay/dxf_reader.h"
#include "test_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>

using namespace kovela::core;
using kovela::testing_support::readBytes;
namespace fs = std::filesystem;

namespace {

const fs::path drawings = KOVELA_UNDERLAY_DXF;

JSONObject expectations(const std::string& name) {
    static JSONObject all = JSONValue::parse(readBytes(drawings / "expected.json")).object();
    return all[name].object();
}

class WrittenByEzdxf : public ::testing::TestWithParam<const char*> {};

} // namespace

TEST_P(WrittenByEzdxf, CountsLayersUnitsAndExtentsAgreeWithEzdxf) {
    JSONObject expected = expectations(GetParam());
    ASSERT_FALSE(expected.empty());
    UnderlayGeometry g = DxfReader::read(readBytes(drawings / (std::string(GetParam()) + ".dxf")));

    EXPECT_EQ(g.entityCount, static_cast<std::size_t>(expected.num("entities", -1)));
    EXPECT_DOUBLE_EQ(g.metresPerUnit, expected.num("metresPerUnit", 0));
    for (const JSONValue& name : expected["layers"].array()) {
        const UnderlayLayer* layer = g.layer(name.string());
        ASSERT_TRUE(layer) << name.string();
        bool off =
            std::ranges::any_of(expected["off"].array(), [&](const JSONValue& v) { return v == name; });
        EXPECT_EQ(layer->on, !off) << name.string();
    }
    EXPECT_EQ(g.layer("Wände")->color, 1);
    EXPECT_EQ(g.layer("Möbel")->color, 5);

    // Flattening may cut inside a curve by the tolerance, never more.
    Extents e = g.extents();
    const JSONValue& box = expected["extents"];
    double tol = expected.num("tolerance", 0) * 1.01;
    EXPECT_NEAR(e.minX, box.array()[0].number(), tol);
    EXPECT_NEAR(e.minY, box.array()[1].number(), tol);
    EXPECT_NEAR(e.maxX, box.array()[2].number(), tol);
    EXPECT_NEAR(e.maxY, box.array()[3].number(), tol);
}

TEST_P(WrittenByEzdxf, BlocksResolveNestedWithLayerZeroInheritingTheInsertsLayer) {
    UnderlayGeometry g = DxfReader::read(readBytes(drawings / (std::string(GetParam()) + ".dxf")));
    double u = 1 / g.metresPerUnit;
    // The table's text sits on layer 0 in the block and lands on the insert's layer "Möbel",
    // at the insertion point (10 m, 10 m).
    const UnderlayLayer* furniture = g.layer("Möbel");
    ASSERT_TRUE(furniture);
    auto text = std::ranges::find_if(furniture->texts, [](const UnderlayText& t) { return t.text == "T"; });
    ASSERT_NE(text, furniture->texts.end());
    EXPECT_NEAR(text->x + g.originX, 10 * u, 1e-3 * u);
    EXPECT_NEAR(text->y + g.originY, 10 * u, 1e-3 * u);
    EXPECT_NEAR(text->height, 0.2 * u * 1.5, 1e-3 * u);
    // Six chairs of 4 sides and a flattened half circle each, plus the table's circle, all
    // drawn on "Möbel": more than 6 × 5 segments.
    EXPECT_GT(furniture->segmentCount(), 30u);
    const UnderlayLayer* walls = g.layer("Wände");
    EXPECT_TRUE(std::ranges::any_of(walls->texts, [](const UnderlayText& t) { return t.text == "Bühne"; }));
    EXPECT_TRUE(g.layer("0") == nullptr || g.layer("0")->segmentCount() == 0);
}

namespace {

void expectSameGeometry(const UnderlayGeometry& a, const UnderlayGeometry& b, const std::string& what) {
    EXPECT_EQ(a.entityCount, b.entityCount) << what;
    EXPECT_EQ(a.originX, b.originX) << what;
    EXPECT_EQ(a.originY, b.originY) << what;
    EXPECT_EQ(a.metresPerUnit, b.metresPerUnit) << what;
    EXPECT_EQ(a.unitsFromFile, b.unitsFromFile) << what;
    ASSERT_EQ(a.layers.size(), b.layers.size()) << what;
    for (std::size_t i = 0; i < a.layers.size(); ++i) {
        const UnderlayLayer &x = a.layers[i], &y = b.layers[i];
        EXPECT_EQ(x.name, y.name) << what;
        EXPECT_EQ(x.color, y.color) << what << " " << x.name;
        EXPECT_EQ(x.on, y.on) << what << " " << x.name;
        EXPECT_EQ(x.segments, y.segments) << what << " " << x.name;
        EXPECT_EQ(x.points, y.points) << what << " " << x.name;
        ASSERT_EQ(x.texts.size(), y.texts.size()) << what << " " << x.name;
        for (std::size_t k = 0; k < x.texts.size(); ++k) {
            EXPECT_EQ(x.texts[k].text, y.texts[k].text) << what;
            EXPECT_EQ(x.texts[k].x, y.texts[k].x) << what;
            EXPECT_EQ(x.texts[k].y, y.texts[k].y) << what;
        }
    }
}

} // namespace

// Large files are read in pieces at once; the pieces must add up to exactly what one pass reads.
TEST_P(WrittenByEzdxf, ReadingInPiecesGivesTheSameGeometry) {
    std::string bytes = readBytes(drawings / (std::string(GetParam()) + ".dxf"));
    UnderlayGeometry whole = DxfReader::read(bytes, 1);
    for (unsigned pieces : {2u, 3u, 7u, 40u})
        expectSameGeometry(whole, DxfReader::read(bytes, pieces), std::to_string(pieces) + " pieces");
}

INSTANTIATE_TEST_SUITE_P(Versions, WrittenByEzdxf,
                         ::testing::Values("r12-mm", "r2000-cm", "r2018-m", "r2018-mm"),
                         [](const auto& info) {
                             std::string n = info.param;
                             std::replace(n.begin(), n.end(), '-', '_');
                             return n;
                         });

TEST(DxfReader, CurvesAreFlattenedToACentimetre) {
    UnderlayGeometry g = DxfReader::read(readBytes(drawings / "r2018-m.dxf"));
    // The circle of radius 2 m about (25, 15) on "Möbel": every segment's midpoint within
    // 0.01 m of the true circle.
    const UnderlayLayer* layer = g.layer("Möbel");
    int onCircle = 0;
    for (std::size_t i = 0; i < layer->segments.size(); i += 4) {
        double x1 = layer->segments[i] + g.originX, y1 = layer->segments[i + 1] + g.originY;
        double x2 = layer->segments[i + 2] + g.originX, y2 = layer->segments[i + 3] + g.originY;
        if (std::abs(std::hypot(x1 - 25, y1 - 15) - 2) > 1e-4) continue;
        ++onCircle;
        EXPECT_LT(2 - std::hypot((x1 + x2) / 2 - 25, (y1 + y2) / 2 - 15), 0.0101);
    }
    EXPECT_GT(onCircle, 16);
}

// ezdxf writes a spline drawn through points as its fit points alone: the curve passes through
// each of them and bends smoothly, rather than tracing the straight legs between them.
TEST(DxfReader, ASplineOfFitPointsIsASmoothCurveThroughThem) {
    UnderlayGeometry g = DxfReader::read(readBytes(drawings / "r2018-m.dxf"));
    const UnderlayLayer* walls = g.layer("Wände");
    ASSERT_NE(walls, nullptr);
    const double fit[][2] = {{2, 2}, {4, 6}, {6, 1}, {9, 4}};
    // The segments of the curve: those that start within the fit points' box, chained.
    std::vector<std::array<double, 4>> curve;
    for (std::size_t i = 0; i + 3 < walls->segments.size(); i += 4) {
        std::array<double, 4> s{walls->segments[i] + g.originX, walls->segments[i + 1] + g.originY,
                                walls->segments[i + 2] + g.originX, walls->segments[i + 3] + g.originY};
        if (s[0] >= 1.9 && s[0] <= 9.1 && s[2] >= 1.9 && s[2] <= 9.1 && s[1] > 0.5 && s[1] < 6.6 &&
            std::hypot(s[2] - s[0], s[3] - s[1]) < 1.5)
            curve.push_back(s);
    }
    ASSERT_GT(curve.size(), 12u) << "flattened, not four straight legs";
    for (const auto& p : fit) {
        double nearest = 1e9;
        for (const auto& s : curve)
            nearest = std::min(
                {nearest, std::hypot(s[0] - p[0], s[1] - p[1]), std::hypot(s[2] - p[0], s[3] - p[1])});
        EXPECT_LT(nearest, 1e-6) << p[0] << ", " << p[1];
    }
    // No sharp corner at the inner fit points: consecutive segments turn by less than 60°.
    for (std::size_t i = 0; i + 1 < curve.size(); ++i) {
        if (std::hypot(curve[i][2] - curve[i + 1][0], curve[i][3] - curve[i + 1][1]) > 1e-9) continue;
        double a = std::atan2(curve[i][3] - curve[i][1], curve[i][2] - curve[i][0]);
        double b = std::atan2(curve[i + 1][3] - curve[i + 1][1], curve[i + 1][2] - curve[i + 1][0]);
        double turn = std::abs(std::remainder(b - a, 2 * M_PI));
        EXPECT_LT(turn, M_PI / 3) << "at " << curve[i][2] << ", " << curve[i][3];
    }
}

TEST(DxfReader, PaperSpaceIsNotTheVenue) {
    UnderlayGeometry g = DxfReader::read(readBytes(drawings / "r2018-m.dxf"));
    EXPECT_LT(g.extents().maxX, 100);
}

// Cuts between pieces fall on entity starts only: not inside a polyline's vertices or an
// insert's attributes, and not at texts or layers that read like the codes around them.
TEST(DxfReader, PiecesAreCutAtEntityStartsOnly) {
    std::string body;
    auto group = [&](int code, const std::string& value) {
        body += "  " + std::to_string(code) + "\n" + value + "\n";
    };
    for (int i = 0; i < 30; ++i) {
        group(0, "POLYLINE"), group(8, "0"), group(66, "1"), group(70, "1");
        for (int v = 0; v < 4; ++v)
            group(0, "VERTEX"), group(8, "0"), group(10, std::to_string(i + (v & 1))),
                group(20, std::to_string(v / 2));
        group(0, "SEQEND"), group(8, "0");
        group(0, "TEXT"), group(8, "ENDSEC"), group(10, std::to_string(i)), group(20, "5"), group(40, "1"),
            group(1, i % 2 ? "0" : "ENDSEC");
        group(0, "INSERT"), group(8, "Möbel"), group(66, "1"), group(2, "B"), group(10, std::to_string(i)),
            group(20, "9");
        group(0, "ATTRIB"), group(8, "0"), group(10, "0"), group(20, "0"), group(40, "1"), group(1, "0"),
            group(2, "TAG"), group(70, "0");
        group(0, "SEQEND"), group(8, "0");
    }
    std::string file = "  0\nSECTION\n  2\nHEADER\n  9\n$INSUNITS\n 70\n6\n  0\nENDSEC\n"
                       "  0\nSECTION\n  2\nBLOCKS\n  0\nBLOCK\n  8\n0\n  2\nB\n 70\n2\n 10\n0\n 20\n0\n"
                       "  0\nLINE\n  8\n0\n 10\n0\n 20\n0\n 11\n0.5\n 21\n0.5\n  0\nENDBLK\n  0\nENDSEC\n"
                       "  0\nSECTION\n  2\nENTITIES\n" +
                       body + "  0\nENDSEC\n  0\nEOF\n";
    UnderlayGeometry whole = DxfReader::read(file, 1);
    ASSERT_EQ(whole.entityCount, 90u);
    EXPECT_EQ(whole.metresPerUnit, 1.0);
    ASSERT_TRUE(whole.layer("0"));
    EXPECT_EQ(whole.layer("0")->segmentCount(), 30u * 4);
    for (unsigned pieces = 2; pieces <= 60; pieces += 3)
        expectSameGeometry(whole, DxfReader::read(file, pieces), std::to_string(pieces) + " pieces");
}

// A polyline or spline is drawn once the next entity begins; it used to land on that entity's
// layer, so hiding a layer hid another layer's walls.
TEST(DxfReader, AShapeStaysOnItsLayerWhenTheNextEntityIsOnAnother) {
    std::string file =
        "  0\nSECTION\n  2\nENTITIES\n"
        "  0\nLWPOLYLINE\n  8\nWaende\n 90\n3\n 70\n0\n 10\n0\n 20\n0\n 10\n4\n 20\n0\n 10\n4\n 20\n3\n"
        "  0\nLINE\n  8\nMoebel\n 10\n9\n 20\n8\n 11\n10\n 21\n8\n"
        "  0\nSPLINE\n  8\nWaende\n 70\n8\n 71\n3\n 74\n3\n 11\n0\n 21\n5\n 11\n2\n 21\n7\n 11\n4\n 21\n5\n"
        "  0\nLINE\n  8\nMoebel\n 10\n9\n 20\n9\n 11\n10\n 21\n9\n"
        "  0\nENDSEC\n  0\nEOF\n";
    UnderlayGeometry g = DxfReader::read(file);
    ASSERT_TRUE(g.layer("Waende") && g.layer("Moebel"));
    EXPECT_EQ(g.layer("Moebel")->segmentCount(), 2u);
    EXPECT_EQ(g.layer("Waende")->segmentCount(), 2u + 2u); // two legs, two spans of the curve
}

TEST(DxfReader, HostileInputGetsAGermanMessage) {
    std::string good = readBytes(drawings / "r2018-m.dxf");
    struct Case {
        const char* what;
        std::string bytes;
        const char* says;
    };
    std::string junk(5000, '\0');
    for (std::size_t i = 0; i < junk.size(); ++i)
        junk[i] = static_cast<char>((i * 7919) % 251);
    const Case cases[] = {
        {"truncated", good.substr(0, good.size() / 2), "unvollständig"},
        {"binary junk", junk, "keine DXF-Datei"},
        {"binary DXF", std::string("AutoCAD Binary DXF\r\n\x1a\0", 22) + junk, "Binäre DXF"},
        {"empty", "", "keine DXF-Datei"},
        {"NaN coordinate", readBytes(drawings / "nan.dxf"), "ungültige Koordinaten"},
        {"1e300 coordinate", readBytes(drawings / "huge.dxf"), "ungültige Koordinaten"},
        {"block inserting itself", readBytes(drawings / "self-insert.dxf"),
         "„Schleife“ fügt sich selbst ein"},
    };
    for (const Case& c : cases)
        for (unsigned pieces : {1u, 4u}) {
            try {
                DxfReader::read(c.bytes, pieces);
                ADD_FAILURE() << c.what << " was read in " << pieces;
            } catch (const PlanError& e) {
                EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos)
                    << c.what << " in " << pieces << ": " << e.what();
            }
        }
}

// The plan's DXF export carries visible underlay lines on "Hallenplan-" layers, read back here.
TEST(DxfExport, VisibleUnderlayLayersGoOnHallenplanLayersInSiteMillimetres) {
    std::string bytes = readBytes(drawings / "r2000-cm.dxf");
    Project project("Export");
    std::string hash = project.addAttachment({"halle.dxf", "image/vnd.dxf", bytes});
    PlanRoom room = project.activeRoom();
    Underlay shown = Underlay::make("Halle", "dxf", hash, 0.01);
    shown.setX(1);
    shown.setHiddenLayers({"Türen"});
    Underlay hidden = Underlay::make("Alt", "dxf", hash, 0.01);
    hidden.setVisible(false);
    room.setUnderlays({shown, hidden});
    project.setActiveRoom(room);

    UnderlayGeometry source = DxfReader::read(bytes);
    UnderlayGeometry out = DxfReader::read(dxfString(project));
    EXPECT_TRUE(out.layer("ROOMS"));
    EXPECT_FALSE(out.layer("Hallenplan-Türen")); // hidden in the underlay
    EXPECT_FALSE(out.layer("Hallenplan-Aus"));   // off in the source
    for (const char* name : {"Wände", "Möbel"}) {
        const UnderlayLayer* from = source.layer(name);
        const UnderlayLayer* to = out.layer(std::string("Hallenplan-") + name);
        ASSERT_TRUE(to) << name;
        // Only the visible underlay: each segment once.
        EXPECT_EQ(to->segmentCount(), from->segmentCount()) << name;
        UnderlayGeometry one = source, two = out;
        one.layers = {*from};
        two.layers = {*to};
        one.layers[0].points.clear(); // the export writes lines only
        one.layers[0].texts.clear();
        Extents a = one.extents(), b = two.extents();
        // Centimetres to millimetres, one metre to the right; y stays up.
        EXPECT_NEAR(b.minX, a.minX * 10 + 1000, 0.05) << name;
        EXPECT_NEAR(b.maxX, a.maxX * 10 + 1000, 0.05) << name;
        EXPECT_NEAR(b.minY, a.minY * 10, 0.05) << name;
        EXPECT_NEAR(b.maxY, a.maxY * 10, 0.05) << name;
    }
}
