// The viewport as a user drives it: mouse and keys on a real widget, checked in the document.
#include "editor/language.h"
#include "editor_fixture.h"
#include "ui/viewport/plan_scene_view.h"

#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

using namespace kovela;
using namespace kovela::core;
using namespace kovela::editor;
using namespace kovela::scene;
using namespace kovela::render;
using namespace kovela::ui;
using kovela::testing_support::StoreFixture;

namespace {

// The store comes from makeStore in the base fixture and must exist before the view, which is
// built on a pointer to it. Most tests go through open; those with a project of their own build
// store and view themselves and then call showView. As a member of the derived class, the view is
// destroyed before anything StoreFixture holds.
class ViewportTest : public StoreFixture {
protected:
    // Shows the view at 800 × 600 and brings it in step with its store.
    void showView() {
        view->resize(800, 600);
        view->show();
        // A failed ASSERT returns from this helper alone, not from the test, so callers wrap
        // showView in ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
        view->sync();
    }

    // `previewAbove`: triangles above which the view's first frame is a preview.
    void open(std::initializer_list<const char*> objects, std::size_t previewAbove = 1'000'000) {
        Project project = projectWith(objects);
        // A small room seen from above: a few millimetres per pixel.
        JSONObject data = project.rooms()[0].data();
        // The width, the depth and the corner points must agree: 4 by 3 m gives corners at x = ±2
        // and z = ±1.5. The room has the same 4:3 shape as the 800 by 600 view, and test points
        // have to stay inside these bounds.
        data.set("w", 4.0);
        data.set("d", 3.0);
        data.set("points", JSONValue::parse(R"([[-2,-1.5],[2,-1.5],[2,1.5],[-2,1.5]])"));
        project.mutableRooms()[0].setData(data);
        EditorStore& s = makeStore(project);
        s.setQuality(RenderQuality::Work);
        s.setViewMode(ViewMode::Top);
        view = std::make_unique<PlanSceneView>(&s);
        // The threshold and the frame recorder below are set before show, so that the first frame
        // is already judged by the one and recorded by the other.
        view->setPreviewAboveTriangles(previewAbove);
        QObject::connect(view.get(), &PlanSceneView::frameDrawn, view.get(), [this] {
            drawn.push_back({view->renderStats().preview, view->framesShown()});
        });
        view->resize(800, 600);
        view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
        QApplication::processEvents();
        view->sync();
    }

    // The view point of a floor point.
    QPointF at(double x, double z) {
        // The point goes through the camera of this moment at floor height y = 0. After a change
        // of view mode or size the view has to be synced first, and points computed earlier no
        // longer fit.
        const ViewportState& v = view->viewport();
        glm::vec3 p = Scene::project(*v.pointOfView, v.size, {float(x), 0, float(z)});
        return {p.x, p.y};
    }
    void send(QEvent::Type type, QPointF point, Qt::MouseButton button, Qt::MouseButtons buttons,
              Qt::KeyboardModifiers modifiers = {}) {
        // The first button is the one that caused the event, the second set is what is held after
        // it. A drag move therefore has no causing button but the left one held, and a release has
        // the left button as cause and nothing held.
        QMouseEvent event(type, point, view->mapToGlobal(point), button, buttons, modifiers);
        // sendEvent delivers directly instead of queueing, so the event may live on the stack and
        // a test can check the document right after the call.
        QApplication::sendEvent(view.get(), &event);
    }
    void press(QPointF p, Qt::KeyboardModifiers m = {}) {
        send(QEvent::MouseButtonPress, p, Qt::LeftButton, Qt::LeftButton, m);
    }
    void moveTo(QPointF p, Qt::KeyboardModifiers m = {}) {
        send(QEvent::MouseMove, p, Qt::NoButton, Qt::LeftButton, m);
    }
    void hover(QPointF p) { send(QEvent::MouseMove, p, Qt::NoButton, Qt::NoButton); }
    void release(QPointF p, Qt::KeyboardModifiers m = {}) {
        send(QEvent::MouseButtonRelease, p, Qt::LeftButton, Qt::NoButton, m);
    }
    void key(Qt::Key k, Qt::KeyboardModifiers m = {}) { QTest::keyClick(view.get(), k, m); }
    // Drags from a floor point by (dx, dz) metres.
    void drag(double x, double z, double dx, double dz) {
        press(at(x, z));
        // Four equal steps, as a real mouse sends several moves: a drag of 0.02 m passes 0.005,
        // 0.01, 0.015 and 0.02 before the release at 0.02. Each step is projected anew with the
        // camera of that moment.
        for (int i = 1; i <= 4; ++i)
            moveTo(at(x + dx * i / 4, z + dz * i / 4));
        release(at(x + dx, z + dz));
    }

    std::unique_ptr<PlanSceneView> view;
    // Every frame the view drew: whether it was a preview, and how often the window had shown
    // the view by then.
    struct Drawn {
        bool preview;
        long shown;
    };
    // Filled by the frameDrawn connection that open makes; it stays empty in tests that build the
    // view themselves.
    std::vector<Drawn> drawn;
};

// Stands in the middle of the room, so (0, 0) and (0.1, 0.1) hit it while (1.8, 1.3) is bare
// floor.
constexpr const char* box = R"({"id":"B","type":"sofa3","x":0,"z":0,"w":1,"h":0.8,"d":0.8})";
// Strongly red, 194 against 59 in green, which the picture test uses to recognise it among the
// pixels.
constexpr const char* chair =
    R"({"id":"C","type":"foldchair","x":1.2,"z":0.6,"w":0.45,"h":0.8,"d":0.5,"rot":30,"color":"#c23b22"})";

TEST_F(ViewportTest, TheFloorUnderAPointIsWhereTheProjectionPutIt) {
    open({});
    // A round trip through at and back. The two coordinates differ in size and sign, so swapped or
    // mirrored axes would show.
    std::optional<Point2> p = view->ground(at(1.25, -0.5));
    ASSERT_TRUE(p);
    EXPECT_NEAR(p->x, 1.25, 1e-3);
    EXPECT_NEAR(p->z, -0.5, 1e-3);
}

TEST_F(ViewportTest, AClickSelectsWithoutMovingAndEmptyFloorClearsTheSelection) {
    open({box});
    press(at(0.1, 0.1));
    release(at(0.1, 0.1));
    EXPECT_EQ(store().selection(), IdSet{"B"});
    // Compared exactly: a click without a move must not touch the position at all, not even by a
    // rounding error.
    EXPECT_EQ(item("B")->x(), 0);
    EXPECT_TRUE(store().history().empty());
    press(at(1.8, 1.3));
    release(at(1.8, 1.3));
    EXPECT_TRUE(store().selection().empty());
}

TEST_F(ViewportTest, ADragMovesOnlyPastTwoAndAHalfCentimetres) {
    open({box});
    // Without snapping the object's position can be compared with the mouse's own distance.
    store().setSnap(false);
    drag(0, 0, 0.02, 0);
    EXPECT_EQ(item("B")->x(), 0) << "2 cm is still a click";
    EXPECT_TRUE(store().history().empty());
    // The steps lie at 0.0075, 0.015, 0.0225 and 0.03 m, so only the last one passes the
    // threshold. The object still has to move the whole way from the press point: the tolerance of
    // 2 mm rules out the 0.5 cm that would remain if the threshold were subtracted.
    drag(0, 0, 0.03, 0);
    EXPECT_NEAR(item("B")->x(), 0.03, 0.002) << "3 cm moves by the full 3 cm";
    EXPECT_EQ(store().history().size(), 1u);
}

TEST_F(ViewportTest, EscapeDuringADragPutsTheObjectBack) {
    open({box});
    store().setSnap(false);
    press(at(0, 0));
    moveTo(at(0.5, 0.2));
    moveTo(at(1.0, 0.4));
    // Proves that the drag is really under way; otherwise the object would be at 0 after Escape
    // for the wrong reason.
    ASSERT_NEAR(item("B")->x(), 1.0, 0.01);
    key(Qt::Key_Escape);
    EXPECT_EQ(item("B")->x(), 0);
    EXPECT_EQ(store().status(), "Bereit");
    // The button is still down when Escape is pressed, so its later release must not bring the
    // cancelled move back or add an undo step.
    release(at(1.0, 0.4));
    EXPECT_EQ(item("B")->x(), 0);
    EXPECT_TRUE(store().history().empty());
}

TEST_F(ViewportTest, ArrowKeysNudgeAndEachPressIsOneUndoStep) {
    open({box});
    store().setSelection({"B"});
    // Shift gives the fine step of 1 cm, the plain key below 10 cm. Right is towards positive x,
    // up towards negative z.
    key(Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_NEAR(item("B")->x(), 0.01, 1e-9);
    EXPECT_EQ(store().history().size(), 1u);
    key(Qt::Key_Up);
    EXPECT_NEAR(item("B")->z(), -0.1, 1e-9);
    EXPECT_EQ(store().history().size(), 2u);
    // Takes back the second press alone: z returns to 0 while x keeps its centimetre.
    store().undo();
    EXPECT_NEAR(item("B")->z(), 0, 1e-9);
    EXPECT_NEAR(item("B")->x(), 0.01, 1e-9);
}

TEST_F(ViewportTest, RRotatesOnlyAnEditableSelection) {
    open({box, R"({"id":"L","type":"sofa3","x":1.5,"z":1,"w":0.5,"h":0.5,"d":0.5,"locked":true})"});
    // Nothing is selected yet, so the key has nothing to turn.
    key(Qt::Key_R);
    EXPECT_TRUE(store().history().empty());
    store().setSelection({"L"});
    key(Qt::Key_R);
    EXPECT_TRUE(store().history().empty()) << "a locked object does not turn";
    store().setSelection({"B"});
    key(Qt::Key_R, Qt::ShiftModifier);
    EXPECT_NEAR(item("B")->rotation(), 15, 1e-9) << store().error().value_or("");
}

TEST_F(ViewportTest, APendingEntryFollowsTheMouseAndAClickPlacesIt) {
    open({});
    store().setSnap(false);
    store().startPlacement(CatalogEntry{"foldchair", "Klappstuhl", 0.45, 0.8, 0.5, "#808080", "furniture"});
    // No button is held here: the ghost has to follow plain mouse moves. The second hover on the
    // other side shows that the same ghost follows and no second one has to be placed.
    hover(at(1.0, 0.5));
    ASSERT_EQ(view->coordinator().ghostNode()->children().size(), 1u);
    EXPECT_NEAR(view->coordinator().ghostNode()->children().front()->position().x, 1.0, 0.01);
    hover(at(-1.0, 0.25));
    EXPECT_NEAR(view->coordinator().ghostNode()->children().front()->position().x, -1.0, 0.01);
    press(at(-1.0, 0.25));
    release(at(-1.0, 0.25));
    ASSERT_EQ(store().project().activeRoom().items().size(), 1u);
    const PlanObject& placed = store().project().activeRoom().items()[0];
    EXPECT_EQ(placed.type(), "foldchair");
    EXPECT_NEAR(placed.x(), -1.0, 0.01);
    EXPECT_NEAR(placed.z(), 0.25, 0.01);
    // One click ends the placement, so no ghost is left to be placed again.
    EXPECT_TRUE(view->coordinator().ghostNode()->children().empty());
}

TEST_F(ViewportTest, TheBuildingViewOnlyNavigates) {
    open({box});
    store().setViewMode(ViewMode::Building);
    // Brings the camera in step with the new mode before at projects through it.
    view->sync();
    press(at(0, 0));
    release(at(0, 0));
    EXPECT_TRUE(store().selection().empty());
}

TEST_F(ViewportTest, TheContextMenuSelectsAnUnselectedObjectFirst) {
    open({box});
    // The selection has to change while the menu is made, since its actions work on the selection:
    // the delete at the end removes the box only because of this. The caller owns the menu and
    // deletes it.
    QMenu* menu = view->contextMenu(at(0, 0));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(store().selection(), IdSet{"B"});
    QStringList titles;
    for (QAction* a : menu->actions())
        titles << a->text();
    EXPECT_EQ(titles, (QStringList{"Duplizieren", "Gruppieren", "Gruppe auflösen", "Sperren oder entsperren",
                                   "Löschen"}));
    menu->actions().back()->trigger();
    EXPECT_TRUE(store().project().activeRoom().items().empty());
    delete menu;
}

TEST_F(ViewportTest, NothingIsDrawnWhileThePlanSitsStill) {
    open({box});
    // Lets the frames that follow the opening finish, so that the count taken next belongs to a
    // view at rest.
    QTest::qWait(300);
    const long frames = view->framesDrawn();
    QTest::qWait(3000);
    EXPECT_EQ(view->framesDrawn(), frames);
    // A repaint that Qt asks for (a widget over the view changed) shows the last picture again.
    view->repaint();
    const QImage shown = view->grabFramebuffer();
    EXPECT_EQ(view->framesDrawn(), frames);
    // Without working drawing there is no picture to compare, so the pixel and redraw checks are
    // left out there; that nothing is drawn at rest is checked either way.
    if (view->drawing()) {
        EXPECT_NE(shown.pixel(shown.width() / 2, shown.height() / 2), shown.pixel(2, 2))
            << "the box in the middle, the background in the corner";
    }
    // The counterpart: a change in the store must wake the resting view.
    store().setSelection({"B"});
    QTest::qWait(200);
    if (view->drawing()) {
        EXPECT_GT(view->framesDrawn(), frames);
    }
}

// A large plan shows first as a quick preview; once the window has put it on screen, the full
// frame follows without being asked for, and then the view rests.
TEST_F(ViewportTest, APreviewFirstFrameIsFollowedByTheFullOne) {
    // With a limit of a single triangle even this small plan counts as large.
    open({box}, 1);
    if (!view->drawing()) GTEST_SKIP() << "no OpenGL 3.3";
    // Waits for the first full frame to be recorded. Every frame before it must then be a preview,
    // and at least one must exist.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !drawn.empty() && !drawn.back().preview; }, 5000));
    ASSERT_GE(drawn.size(), 2u);
    for (std::size_t i = 0; i + 1 < drawn.size(); ++i)
        EXPECT_TRUE(drawn[i].preview) << i;
    // The count was taken in the signal when the full frame was drawn, so 1 or more means that the
    // window had shown the view before that.
    EXPECT_GE(drawn.back().shown, 1) << "the full frame waits until the preview was on screen";
    EXPECT_FALSE(view->renderStats().preview);
    EXPECT_FALSE(view->renderStats().needsAnotherFrame);
    const long frames = view->framesDrawn();
    store().setSelection({"B"});
    QTest::qWait(300);
    EXPECT_GT(view->framesDrawn(), frames);
    EXPECT_FALSE(view->renderStats().preview) << "only the view's first frame is a preview";
    const long after = view->framesDrawn();
    QTest::qWait(500);
    EXPECT_EQ(view->framesDrawn(), after);
}

TEST_F(ViewportTest, TheHighResolutionPictureHasALongerSideOf3840) {
    open({box, chair});
    store().setSelection({"C"});
    store().setViewMode(ViewMode::Perspective);
    store().setQuality(RenderQuality::Work);
    view->sync();
    // The side ratio of 3:2 decides the expected picture: 3840 × 800 / 1200 = 2560.
    view->resize(1200, 800);
    QApplication::processEvents();
    std::optional<QByteArray> png = view->pngData(true);
    ASSERT_TRUE(png);
    QImage image = QImage::fromData(*png, "PNG");
    EXPECT_EQ(image.size(), QSize(3840, 2560));
    std::optional<QByteArray> own = view->pngData(false);
    ASSERT_TRUE(own);
    QImage small = QImage::fromData(*own, "PNG");
    // Not an empty picture: the background where nothing stands, the red chair where it stands.
    const QColor corner = small.pixelColor(4, 4);
    EXPECT_NEAR(corner.red(), 0xe8, 10);
    EXPECT_NEAR(corner.green(), 0xed, 10);
    const glm::vec3 seat =
        Scene::project(*view->viewport().pointOfView, view->viewport().size, {1.2f, 0.45f, 0.6f});
    // The projection gives view coordinates while the picture may have more pixels on a dense
    // display, so both are scaled by picture size over view size.
    const QColor chairColor = small.pixelColor(int(seat.x * small.width() / view->width()),
                                               int(seat.y * small.height() / view->height()));
    EXPECT_GT(chairColor.red(), chairColor.green() + 40) << "the chair is not red where it stands";
    EXPECT_FALSE(small.isNull());
    // For a person to look at.
    QDir().mkpath(KOVELA_SCREENSHOT_DIR);
    image.save(QString(KOVELA_SCREENSHOT_DIR) + "/viewport-snapshot-3840.png");
    small.save(QString(KOVELA_SCREENSHOT_DIR) + "/viewport-top.png");
}

// 19 halls of 60 × 40 m, 70 m apart, of 500 objects each: tables and chairs on a grid.
Project midSizeBuilding() {
    std::string text = R"({"title":"Messe","schemaVersion":1,"rooms":[)";
    for (int r = 0; r < 19; ++r) {
        if (r) text += ',';
        const std::string room = "H" + std::to_string(r);
        // Ids count from 0 and names from 1: "H11" is "Halle 12" and starts at x = 770.
        text += R"({"id":")" + room + R"(","name":"Halle )" + std::to_string(r + 1) +
                R"(","room":{"w":60,"d":40,"h":8},"position":{"x":)" + std::to_string(70 * r) +
                R"(,"z":0,"rot":0},"items":[)";
        for (int i = 0; i < 500; ++i) {
            if (i) text += ',';
            // Every fifth object is a table, 100 of the 500 in each hall.
            const bool table = i % 5 == 0;
            // 25 columns by 20 rows, the row found by integer division. x runs from -28 to 24.8
            // and z from -18 to 16.2, inside the hall's ±30 and ±20. The tests compute positions
            // with the same formula, so the two must change together.
            text += R"({"id":")" + room + "-" + std::to_string(i) + R"(","type":")" +
                    (table ? "tableround" : "crossback") + R"(","x":)" +
                    std::to_string(-28 + 2.2 * (i % 25)) + R"(,"y":0,"z":)" +
                    std::to_string(-18 + 1.8 * (i / 25)) + R"(,"w":)" + (table ? "1.8" : "0.45") +
                    R"(,"h":)" + (table ? "0.75" : "0.9") + R"(,"d":)" + (table ? "1.8" : "0.5") +
                    R"(,"color":")" + (table ? "#f2efe6" : "#8b5a2b") + R"(","layer":"furniture"})";
        }
        text += "]}";
    }
    return Project::decode(text + "]}");
}

TEST_F(ViewportTest, SwitchingAMidSizePlanToTheBuildingAndBackKeepsSelectionPickingAndTheRoom) {
    EditorStore& s = makeStore(midSizeBuilding());
    s.setQuality(RenderQuality::Work);
    view = std::make_unique<PlanSceneView>(&s);
    ASSERT_NO_FATAL_FAILURE(showView());
    s.select("H0-7", false, false);
    view->sync();
    const IdSet selected = s.selection();
    ASSERT_EQ(selected, IdSet{"H0-7"});
    // Kept just to compare addresses later: the same node after the way back means that the room
    // was not built anew.
    scene::Node* container = view->coordinator().objectNodes().at("H0-7").get();
    const glm::mat4 roomCamera = view->viewport().pointOfView->worldTransform();
    const std::string status = s.status();

    s.setViewMode(ViewMode::Building);
    view->sync();
    // Checked right after the sync, before the event loop runs again, to see the layout still
    // pending. The wait below lets events through so that the result can arrive.
    ASSERT_TRUE(view->coordinator().buildingPending()) << "9,500 objects are laid out on a worker";
    EXPECT_EQ(s.status(), "Gebäudeansicht wird vorbereitet …");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !view->coordinator().buildingPending(); }, 20000));
    EXPECT_EQ(s.status(), status);
    EXPECT_EQ(view->coordinator().shownObjectCount(), 19u * 500u);
    EXPECT_EQ(s.selection(), selected);
    // The selection stays in the store, but the building view draws no marks for it.
    EXPECT_TRUE(view->coordinator().selectionRoot()->children().empty());

    // Picking names single objects: the top of a table in hall 12 and one in hall 1.
    for (int i : {0, 260}) {
        for (int hall : {11, 0}) {
            const std::string id = "H" + std::to_string(hall) + "-" + std::to_string(i);
            // Both indexes are tables, so the top lies at 0.75 m. Index 260 is column 10, row 10:
            // x = -28 + 22 = -6 and z = 0 in its hall, which makes x = 764 for hall index 11.
            const glm::vec3 top{float(70 * hall - 28 + 2.2 * (i % 25)), 0.75f, float(-18 + 1.8 * (i / 25))};
            const ViewportState& v = view->viewport();
            const glm::vec3 p = Scene::project(*v.pointOfView, v.size, top);
            EXPECT_EQ(view->objectAt({p.x, p.y}), id);
        }
    }

    s.setViewMode(ViewMode::Perspective);
    view->sync();
    EXPECT_EQ(view->coordinator().objectNodes().at("H0-7").get(), container) << "the room was kept";
    EXPECT_EQ(view->viewport().pointOfView->worldTransform(), roomCamera) << "fitted to the room again";
    EXPECT_EQ(view->coordinator().selectionRoot()->children().size(), 1u);
    // Chair 7 stands in column 7 of the first row, at x = -12.6; the point is taken at half a
    // metre, about the middle of its height of 0.9 m.
    const glm::vec3 p =
        Scene::project(*view->viewport().pointOfView, view->viewport().size, {-28 + 2.2 * 7, 0.5f, -18});
    EXPECT_EQ(view->objectAt({p.x, p.y}), "H0-7");
}

// A plan that opens in the building view (a template's "initialView") is laid out on the worker
// as a switch is, without a stall: the rooms at once, the objects when it is done.
TEST_F(ViewportTest, APlanOpeningInTheBuildingViewIsLaidOutOnTheWorker) {
    Project project = midSizeBuilding();
    // Set before makeStore, because the store takes its first view mode from the project.
    project.raw().set("initialView", JSONValue(std::string("building")));
    EditorStore& s = makeStore(project);
    ASSERT_EQ(s.viewMode(), ViewMode::Building);
    s.setQuality(RenderQuality::Work);
    view = std::make_unique<PlanSceneView>(&s);
    // Synced before the window is shown, to catch the state in which the rooms are there and the
    // worker has not delivered the objects.
    view->sync();
    EXPECT_TRUE(view->coordinator().buildingPending()) << "9,500 objects are laid out on a worker";
    EXPECT_EQ(s.status(), "Gebäudeansicht wird vorbereitet …");
    EXPECT_EQ(view->coordinator().shownObjectCount(), 0u) << "the rooms come first";
    ASSERT_NO_FATAL_FAILURE(showView());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !view->coordinator().buildingPending(); }, 20000));
    EXPECT_EQ(view->coordinator().shownObjectCount(), 19u * 500u);
    EXPECT_NE(s.status(), "Gebäudeansicht wird vorbereitet …");
}

// The status line of a building still being laid out speaks the window's language, and the
// status before comes back afterwards.
TEST_F(ViewportTest, TheBuildingStatusSpeaksEnglish) {
    installLanguage(*QCoreApplication::instance(), Language::English);
    EditorStore& s = makeStore(midSizeBuilding());
    s.setQuality(RenderQuality::Work);
    view = std::make_unique<PlanSceneView>(&s);
    ASSERT_NO_FATAL_FAILURE(showView());
    // A known status to come back to, set before the switch replaces it.
    s.setStatus("Ready");
    s.setViewMode(ViewMode::Building);
    view->sync();
    // These results are held in variables and compared after German is installed again, so that a
    // wrong text does not leave English behind for later tests, which expect German.
    const bool pending = view->coordinator().buildingPending();
    const std::string shown = s.status();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !view->coordinator().buildingPending(); }, 20000));
    view->sync();
    const std::string after = s.status();
    installLanguage(*QCoreApplication::instance(), Language::German);
    ASSERT_TRUE(pending);
    EXPECT_EQ(shown, "Preparing the building view …");
    EXPECT_EQ(after, "Ready");
}

} // namespace
