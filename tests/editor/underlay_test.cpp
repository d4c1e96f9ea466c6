// Underlay operations of the store: import, edits, calibration, removal, the room from a
// contour and snapping, each undoable under its German label.
#include "core/underlay/dxf_reader.h"
#include "editor/pdf_plan.h"
#include "editor_fixture.h"
#include "test_files.h"

#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QStandardPaths>

#include <cmath>
#include <cstdlib>

using namespace kovela::testing_support;
namespace fs = std::filesystem;

namespace {

// The macro names the directory of the sample drawings. The tests read their files from it and
// write their own to a temporary directory.
const fs::path drawings = KOVELA_UNDERLAY_DXF;

// Fixture for the underlay tests: a store with an empty project and snapping switched on. The
// helpers ask the store anew on each call, so they show the state after the latest operation, undo
// or redo.
class UnderlayStoreTest : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        makeStore(projectWith({}));
        store().setSnap(true);
    }
    // The 30 × 20 m hall drawn in metres, imported at the room's origin.
    std::string importHall() {
        // A failed import reports the store's error text. The id returned is that of the first
        // underlay, so the helper suits a project that has none yet.
        EXPECT_TRUE(store().importUnderlay(drawings / "r2018-m.dxf")) << store().error().value_or("");
        return underlays().at(0).id();
    }
    // Returns a copy. An Underlay kept in a test does not follow later changes; call this again
    // after each operation.
    std::vector<Underlay> underlays() { return store().project().activeRoom().underlays(); }
    // The newest undo step is at the back of the history. An empty history gives an empty string
    // instead of reading past the end.
    std::string lastLabel() { return store().history().empty() ? "" : store().history().back().label; }
    fs::path temp(const std::string& name) { return fs::path(m_dir.path().toStdString()) / name; }

private:
    // The directory and the files in it are removed when the fixture is destroyed.
    QTemporaryDir m_dir;
};

} // namespace

TEST_F(UnderlayStoreTest, ImportStoresFileAndUnderlayAsOneUndoStep) {
    std::string encodedBefore = store().project().encoded();
    importHall();
    ASSERT_EQ(underlays().size(), 1u);
    Underlay u = underlays()[0];
    EXPECT_EQ(u.format(), "dxf");
    EXPECT_EQ(u.name(), "r2018-m");
    EXPECT_DOUBLE_EQ(u.scale(), 1.0); // $INSUNITS says metres
    EXPECT_DOUBLE_EQ(u.opacity(), 0.5);
    ASSERT_TRUE(store().project().attachment(u.attachment()));
    // The project carries the file's bytes unchanged, which lets it work without the original
    // path.
    EXPECT_EQ(store().project().attachment(u.attachment())->bytes, readBytes(drawings / "r2018-m.dxf"));
    EXPECT_EQ(lastLabel(), "Hallenplan importiert");

    // The index reads the stored file, not the path.
    auto index = store().underlays().index(store().project(), u);
    ASSERT_TRUE(index);
    // The drawing's 20 m depth runs towards negative y in the room, from 0 to -20, while its width
    // runs from 0 to 30.
    Extents e = UnderlayQueries::roomExtents(u, *index);
    EXPECT_NEAR(e.minX, -0.0, 0.02);
    EXPECT_NEAR(e.maxX, 30, 0.02);
    EXPECT_NEAR(e.minY, -20, 0.02);

    // One undo must take away both the underlay and the attached file; a leftover attachment would
    // make the encoded text differ.
    store().undo();
    EXPECT_EQ(store().project().encoded(), encodedBefore);
    store().redo();
    EXPECT_EQ(underlays().size(), 1u);
}

TEST_F(UnderlayStoreTest, EditsAreUndoableAndBadValuesChangeNothing) {
    std::string id = importHall();
    struct Case {
        const char* key;
        JSONValue value;
        bool accepted;
    };
    // The refused values cover a negative scale, text where a number belongs, a NaN and an unknown
    // key.
    const Case cases[] = {
        {"opacity", 0.25, true},    {"visible", false, true},
        {"locked", true, true},     {"x", 2.5, true},
        {"rot", 90, true},          {"hiddenLayers", JSONValue(JSONArray{"Möbel"}), true},
        {"scale", -1, false},       {"scale", JSONValue::parse("\"gross\""), false},
        {"x", std::nan(""), false}, {"farbe", "rot", false},
    };
    for (const Case& c : cases) {
        std::string before = store().project().encoded();
        std::size_t steps = store().history().size();
        // Clears the message of the case before, so that an error found below belongs to this one.
        store().setError(std::nullopt);
        store().setUnderlay(id, c.key, c.value);
        if (c.accepted) {
            EXPECT_EQ(underlays()[0].raw()[c.key], c.value) << c.key;
            EXPECT_EQ(lastLabel(), "Hallenplan geändert");
            // Undo shows that the edit is exactly one step. The redo after it puts the value back,
            // so the later cases run on an underlay that gathers the accepted edits.
            store().undo();
            EXPECT_EQ(store().project().encoded(), before) << c.key;
            store().redo();
        } else {
            EXPECT_TRUE(store().error()) << c.key;
            EXPECT_EQ(store().project().encoded(), before) << c.key;
            // A refused edit must not leave an undo step that would do nothing.
            EXPECT_EQ(store().history().size(), steps) << c.key;
        }
    }
}

TEST_F(UnderlayStoreTest, CalibrationScalesAboutTheFirstPoint) {
    std::string id = importHall();
    // Moves the underlay off the origin, so that scaling about the room's origin and scaling about
    // the first point give different results.
    store().setUnderlay(id, "x", 1.0);
    // The wall from (0, 0) to (30, 0) in the drawing is said to be 15 m long.
    store().calibrateUnderlay(id, {1, 0}, {31, 0}, 15);
    Underlay u = underlays()[0];
    // The points are 30 m apart and declared to be 15 m, so the scale becomes 1.0 × 15 / 30 = 0.5.
    // The first point stays at x = 1 and the far end moves to 1 + 30 × 0.5 = 16.
    EXPECT_NEAR(u.scale(), 0.5, 1e-12);
    EXPECT_NEAR(u.toRoom(0, 0).x, 1, 1e-9);
    EXPECT_NEAR(u.toRoom(30, 0).x, 16, 1e-9);
    EXPECT_EQ(lastLabel(), "Hallenplan kalibriert");
    std::size_t steps = store().history().size();
    // Two equal points have no distance to divide by. The call must end with an error and without
    // an undo step.
    store().calibrateUnderlay(id, {1, 0}, {1, 0}, 15);
    EXPECT_TRUE(store().error());
    EXPECT_EQ(store().history().size(), steps);
    store().removeUnderlay(id);
    EXPECT_TRUE(underlays().empty());
    EXPECT_EQ(lastLabel(), "Hallenplan entfernt");
    // The file goes with the last underlay that used it.
    EXPECT_TRUE(Project::decode(store().project().encoded()).attachments().empty());
}

TEST_F(UnderlayStoreTest, RoomFromUnderlayTakesTheClickedContour) {
    importHall();
    // Kept to show that undo brings back the old outline after the room has taken the hall's.
    std::vector<Point2> before = store().project().activeRoom().points();
    // Right of everything inside: the hall's walls are the smallest closed contour.
    ASSERT_TRUE(store().roomFromUnderlay({29.5, -10})) << store().error().value_or("");
    std::vector<Point2> points = store().project().activeRoom().points();
    EXPECT_EQ(points.size(), 4u);
    // The hall's walls enclose 30 × 20 = 600 square metres.
    EXPECT_NEAR(Geometry::area(points), 600, 1e-6);
    EXPECT_EQ(lastLabel(), "Raum aus Hallenplan");
    std::size_t steps = store().history().size();
    // This point lies outside the hall, so no contour encloses it. The room stays as it is and no
    // undo step is added.
    EXPECT_FALSE(store().roomFromUnderlay({50, 50}));
    EXPECT_TRUE(store().error());
    EXPECT_EQ(store().history().size(), steps);
    store().undo();
    EXPECT_EQ(store().project().activeRoom().points(), before);
}

TEST_F(UnderlayStoreTest, PlacingAndDraggingSnapToUnderlayLinesUnlessBypassed) {
    importHall();
    store().startPlacement(testCatalog()->front());
    // The click misses the corner (30, 0) by 0.08 and 0.05 m, and both coordinates must be pulled
    // in. The point's second value becomes the object's z.
    store().place({30.08, -0.05}); // near the hall's corner
    // A reference into the project's own list, used just until the next change. The id is copied
    // out below because the object has to be found again after the drags.
    const PlanObject& chair = store().project().activeRoom().items().back();
    EXPECT_NEAR(chair.x(), 30, 1e-9);
    EXPECT_NEAR(chair.z(), 0, 1e-9);
    std::string id = chair.id();

    // Dragged to just off the wall's middle: its midpoint.
    store().setSelection({id});
    store().beginDrag();
    // The offsets count from where the drag began: 30 - 14.93 = 15.07 and 0 - 0.1 = -0.1. The wall
    // from 0 to 30 has its middle at (15, 0), close enough to snap to.
    store().previewMove(-14.93, -0.1, false);
    store().finishDrag(false);
    EXPECT_NEAR(item(id)->x(), 15, 1e-9);
    EXPECT_NEAR(item(id)->z(), 0, 1e-9);

    // Alt bypasses: the object stays where the pointer put it.
    store().beginDrag();
    // The same spot near the middle would snap again; the last argument turns that off. The new
    // drag starts at (15, 0), so the result is exactly 15.07 and -0.07.
    store().previewMove(0.07, -0.07, true);
    store().finishDrag(false);
    EXPECT_NEAR(item(id)->x(), 15.07, 1e-9);
    EXPECT_NEAR(item(id)->z(), -0.07, 1e-9);
    // A hidden layer is no target: the walls hidden, the grid takes over.
    store().setUnderlay(underlays()[0].id(), "hiddenLayers", JSONValue(JSONArray{"Wände"}));
    store().startPlacement(testCatalog()->front());
    store().place({30.08, -0.05});
    // The click is the same as the first one, so any x other than 30 shows that the hidden wall no
    // longer attracts. Where the grid puts the object is left open.
    EXPECT_NE(store().project().activeRoom().items().back().x(), 30);
}

TEST_F(UnderlayStoreTest, BadFilesGetAGermanMessageAndChangeNothing) {
    writeBytes(temp("junk.dxf"), std::string(3000, '\x07'));
    writeBytes(temp("notes.txt"), "kein Plan");
    // The file starts like a PNG but holds no picture after that, so it fails when the image is
    // read, not by its name.
    writeBytes(temp("broken.png"), std::string("\x89PNG\r\n\x1a\n", 8) + "abgeschnitten");
    {
        // The block ends the painter and then the writer, which completes the PDF before the
        // import reads it.
        QPdfWriter pdf(QString::fromStdString(temp("plan.pdf").string()));
        QPainter painter(&pdf);
        painter.drawLine(0, 0, 1000, 1000);
    }
    // Each case names a file, the page asked for and a piece of the message that must appear. The
    // PDF has one page, so asking for page 3 fails, while the same file imports well at the end of
    // the test.
    struct Case {
        fs::path file;
        int page;
        const char* says;
    };
    std::vector<Case> cases = {
        {temp("junk.dxf"), 1, "keine DXF-Datei"},
        {temp("notes.txt"), 1, "kein Hallenplan"},
        {temp("vanished.dxf"), 1, "vanished.dxf"},
        {drawings / "huge.png", 1, "zu groß"},
        {temp("broken.png"), 1, "Bild kann nicht gelesen werden"},
        {temp("plan.pdf"), 3, "keine Seite 3"},
        {drawings / "self-insert.dxf", 1, "fügt sich selbst ein"},
    };
    QString qpdf = QStandardPaths::findExecutable("qpdf");
    // The encrypted case needs the qpdf tool; where it is not installed, that case is left out and
    // the test still runs.
    if (!qpdf.isEmpty()) {
        // The password is set for opening as well as for the owner. With an owner password alone,
        // the file could be opened without being asked for one.
        QProcess::execute(qpdf, {"--encrypt", "geheim", "geheim", "256", "--",
                                 QString::fromStdString(temp("plan.pdf").string()),
                                 QString::fromStdString(temp("locked.pdf").string())});
        cases.push_back({temp("locked.pdf"), 1, "Kennwort"});
    }
    std::string before = store().project().encoded();
    for (const Case& c : cases) {
        // Without the reset, an import that failed silently could pass on the message of the case
        // before.
        store().setError(std::nullopt);
        UnderlayImportOptions options;
        options.page = c.page;
        EXPECT_FALSE(store().importUnderlay(c.file, options)) << c.file;
        ASSERT_TRUE(store().error()) << c.file;
        EXPECT_NE(store().error()->find(c.says), std::string::npos) << c.file << ": " << *store().error();
        EXPECT_EQ(store().project().encoded(), before);
        EXPECT_TRUE(store().history().empty());
    }
    // The good page of the same PDF is a picture underlay at 1:100.
    EXPECT_TRUE(store().importUnderlay(temp("plan.pdf")));
    EXPECT_EQ(underlays().at(0).format(), "pdf");
    auto source = store().underlays().source(store().project(), underlays()[0]);
    ASSERT_TRUE(source);
    EXPECT_FALSE(source->image.isNull());
    // The longer side of the rendered page is held to the import's limit.
    EXPECT_LE(std::max(source->image.width(), source->image.height()), UnderlayImport::maxImageSide);
}

// The printed plan shows the venue's lines in light grey over the floor and under the objects;
// hidden, they are gone.
TEST_F(UnderlayStoreTest, ThePdfPlanDrawsAVisibleUnderlayInLightGrey) {
    std::string id = importHall();
    // Exports the project as PDF and has pdftoppm turn the first page into a PNG at 40 dpi. The
    // -singlefile option keeps page numbers out of the name, so the picture is found at stem +
    // ".png". The tool is required here: a failing command fails the test.
    auto firstPage = [this](const std::string& name) {
        fs::path pdf = temp(name + ".pdf");
        writeBytes(pdf,
                   Exports::pdfData(store().project(), "test", {.labels = false, .materialList = false}));
        fs::path stem = temp(name);
        std::string command =
            "pdftoppm -r 40 -f 1 -l 1 -singlefile -png '" + pdf.string() + "' '" + stem.string() + "'";
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        return QImage(QString::fromStdString(stem.string() + ".png")).convertToFormat(QImage::Format_RGB32);
    };
    QImage shown = firstPage("shown");
    // The underlay's visibility is the one thing changed between the two exports, so differing
    // pixels come from its lines.
    store().setUnderlay(id, "visible", JSONValue(false));
    QImage hidden = firstPage("hidden");
    ASSERT_FALSE(shown.isNull());
    // Must stop the test on a mismatch, because the loop below reads both pictures with the same
    // coordinates.
    ASSERT_EQ(shown.size(), hidden.size());
    // changed counts differing pixels, grey those that are neutral and light. A pixel of (200,
    // 205, 190) counts as grey: its channels differ from red by 10 and 5, below 40, and its
    // lightness is far above 120.
    int changed = 0, grey = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) {
            QColor a = shown.pixelColor(x, y), b = hidden.pixelColor(x, y);
            if (a == b) continue;
            ++changed;
            // Light grey lines, antialiased into the floor: neutral and light.
            if (std::abs(a.red() - a.blue()) < 40 && std::abs(a.red() - a.green()) < 40 &&
                a.lightness() > 120)
                ++grey;
        }
    EXPECT_GT(changed, 100) << "the hall's lines cross the room";
    // Half is enough, since pixels at the edges of lines mix with the colours beneath them.
    EXPECT_GT(grey, changed / 2);
}

// Ablage → "Hallenplan importieren …": the window's chooser gives the file, a PDF of several
// pages asks for one; cancelling either changes nothing.
TEST_F(UnderlayStoreTest, ChoosingAFileAsksForThePageOfAPdfWithSeveral) {
    {
        QPdfWriter pdf(QString::fromStdString(temp("three.pdf").string()));
        QPainter painter(&pdf);
        for (int page = 0; page < 3; ++page) {
            // The writer starts on its first page, so a new page is begun before the second and
            // third alone.
            if (page > 0) pdf.newPage();
            painter.drawRect(0, 0, 1000 * (page + 1), 1000);
        }
    }
    std::string before = store().project().encoded();
    // The test window has no file answer yet, which stands for a cancelled chooser.
    store().chooseUnderlay(); // cancelled in the file chooser
    EXPECT_EQ(window.underlayFileRequests, 1);
    window.underlayFileAnswer = temp("three.pdf");
    window.pageAnswer = std::nullopt; // cancelled in the page question
    store().chooseUnderlay();
    // The window records the page count it was asked about. The single entry shows that the
    // cancelled chooser before did not lead to a page question.
    EXPECT_EQ(window.pageRequests, std::vector<int>{3});
    EXPECT_EQ(store().project().encoded(), before);

    window.pageAnswer = 2;
    store().chooseUnderlay();
    ASSERT_EQ(underlays().size(), 1u);
    // The page chosen in the question is kept in the underlay.
    EXPECT_EQ(underlays()[0].page(), 2);
    EXPECT_EQ(lastLabel(), "Hallenplan importiert");

    // A one-page PDF and a drawing need no question.
    window.pageRequests.clear();
    window.underlayFileAnswer = drawings / "r2018-m.dxf";
    store().chooseUnderlay();
    EXPECT_TRUE(window.pageRequests.empty());
    // A second import adds an underlay beside the first and does not replace it.
    EXPECT_EQ(underlays().size(), 2u);
}

// "Kalibrieren" and "Raum aus Hallenplan" take their points from clicks on the plan; the
// calibration points snap onto the drawing's corners, and Escape ends either without a change.
TEST_F(UnderlayStoreTest, ClicksOnThePlanCalibrateAndPickTheRoomContour) {
    using Pick = EditorStore::UnderlayPick;
    std::string id = importHall();
    std::string before = store().project().encoded();
    EXPECT_FALSE(store().pickUnderlayPoint({1, 1})) << "no tool waits for a click";

    store().beginUnderlayPick(Pick::Calibrate, id);
    // true means that the tool took the click. This one is held as the first calibration point
    // until a second follows.
    EXPECT_TRUE(store().pickUnderlayPoint({0.04, -0.03}));
    store().cancelInteraction();
    EXPECT_EQ(store().underlayPick(), Pick::None);
    // Cancelling dropped the tool together with its first point. Otherwise this click would
    // complete the pair and ask for a length.
    EXPECT_FALSE(store().pickUnderlayPoint({30, 0}));
    EXPECT_TRUE(window.lengthRequests.empty());

    // Set before the clicks, because the second one asks for the length and calibrates within the
    // same call.
    window.lengthAnswer = 15;
    store().beginUnderlayPick(Pick::Calibrate, id);
    EXPECT_NE(store().status().find("ersten Punkt"), std::string::npos);
    store().pickUnderlayPoint({0.04, -0.03});
    EXPECT_NE(store().status().find("zweiten Punkt"), std::string::npos);
    // The second click finishes the job. The points snap to (0, 0) and (30, 0), so the window is
    // offered 30 rather than the 29.88 between the raw clicks, and the answer 15 halves the scale.
    store().pickUnderlayPoint({29.92, 0.05});
    ASSERT_EQ(window.lengthRequests.size(), 1u);
    EXPECT_NEAR(window.lengthRequests[0], 30, 1e-6) << "both clicks snapped to the wall's ends";
    EXPECT_NEAR(underlays()[0].scale(), 0.5, 1e-9);
    EXPECT_EQ(lastLabel(), "Hallenplan kalibriert");
    EXPECT_EQ(store().underlayPick(), Pick::None);
    store().undo();
    EXPECT_EQ(store().project().encoded(), before);

    // A cancelled length question leaves the plan as it was.
    window.lengthAnswer = std::nullopt;
    store().beginUnderlayPick(Pick::Calibrate, id);
    store().pickUnderlayPoint({0, 0});
    // The question comes up here and gets no answer, so the measured length must not be applied in
    // its place.
    store().pickUnderlayPoint({30, 0});
    EXPECT_EQ(store().project().encoded(), before);

    // The contour tool needs no underlay id and a single click completes it.
    store().beginUnderlayPick(Pick::RoomContour);
    EXPECT_TRUE(store().pickUnderlayPoint({29.5, -10}));
    EXPECT_NEAR(Geometry::area(store().project().activeRoom().points()), 600, 1e-6);
    EXPECT_EQ(lastLabel(), "Raum aus Hallenplan");
}
