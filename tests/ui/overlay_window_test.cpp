// The top view's overlays, switched on in "Darstellung" as a user does: the escape routes of the
// venue check and the guests' names at their seats.
#include "window_fixture.h"

#include "core/guests/guest_list.h"
#include "ui/controls/toggle_switch.h"
#include "ui/panels/display_options_panel.h"
#include "ui/workspace/planning_area.h"
#include "venue_halls.h"

namespace kovela {
namespace {

namespace fs = std::filesystem;

// The texts and the line colours of the overlay over the active room.
struct Overlay {
    std::vector<std::string> texts;
    std::vector<Color> lineColors;
};

Overlay overlayOf(PlanSceneView* view, const std::string& roomID) {
    Overlay overlay;
    Node* node = view->coordinator().scene().root()->find("overlay:" + roomID);
    if (!node) return overlay;
    for (const NodePtr& child : node->children()) {
        const GeometryShape& shape = child->geometry()->shape();
        if (const auto* text = std::get_if<TextShape>(&shape))
            overlay.texts.push_back(text->text);
        else if (const Color* c = child->geometry()->material()->data().diffuse.color())
            overlay.lineColors.push_back(*c);
    }
    return overlay;
}

int greenPixelsAround(const QImage& image, QPoint centre, int radius) {
    int count = 0;
    for (int y = centre.y() - radius; y <= centre.y() + radius; ++y)
        for (int x = centre.x() - radius; x <= centre.x() + radius; ++x) {
            if (!image.valid(x, y)) continue;
            QColor c = image.pixelColor(x, y);
            if (c.green() > c.red() + 40 && c.green() > c.blue() + 20) ++count;
        }
    return count;
}

TEST_F(WindowTest, TheTopViewShowsEscapeRoutesAndGuestNamesWhenSwitchedOn) {
    testing_support::Hall hall = testing_support::baseHall();
    std::vector<std::string> row = hall.row(-5.5 + 0.225, 4, 21); // too long between its aisles
    Project project = hall.project();
    Guest eva;
    eva.id = "g1";
    eva.firstName = "Eva";
    eva.lastName = "Braun";
    eva.seatId = row[0];
    Guests::setList(project, {eva});
    PlanWindow* window = open(project);
    EditorStore& store = *window->store();
    const std::string roomID = store.project().activeRoom().id();
    PlanSceneView* view = workspace(window).viewport();
    store.setViewMode(ViewMode::Top);
    waitForFrame(view);
    QTest::qWait(100);
    const QImage before = view->grabFramebuffer();
    EXPECT_TRUE(overlayOf(view, roomID).texts.empty());

    PlanningArea* planning = workspace(window).planning();
    QTest::mouseClick(planning->displayOptionsButton(), Qt::LeftButton);
    ASSERT_EVENTUALLY(planning->displayPopover() && planning->displayPopover()->isVisible());
    DisplayOptionsPanel& panel = *planning->displayOptions();
    QTest::mouseClick(panel.escapeRoutesSwitch(), Qt::LeftButton);
    EXPECT_TRUE(store.showEscapeRoutes());
    ASSERT_EVENTUALLY(!overlayOf(view, roomID).lineColors.empty());
    Overlay routes = overlayOf(view, roomID);
    auto has = [&](const char* hex) {
        return std::find(routes.lineColors.begin(), routes.lineColors.end(), Color::hex(hex)) !=
               routes.lineColors.end();
    };
    EXPECT_TRUE(has("#1e9e4a")) << "exits in green";
    EXPECT_TRUE(has("#d62828")) << "the offending row in red";
    EXPECT_TRUE(has("#d9480f")) << "the routes";
    // Five routes with their lengths, two exits with their widths.
    EXPECT_EQ(std::count_if(routes.texts.begin(), routes.texts.end(),
                            [](const std::string& t) { return t.ends_with(" m"); }),
              7);
    EXPECT_NE(std::find(routes.texts.begin(), routes.texts.end(), "2,0 m"), routes.texts.end());

    // The exit in the left wall shows green on screen, where it did not before.
    planning->displayPopover()->hide();
    QTest::qWait(300);
    const QImage shown = view->grabFramebuffer();
    QPoint door = onScreen(view, -hall.w / 2, 0, 0) * view->devicePixelRatio();
    EXPECT_GT(greenPixelsAround(shown, door, 12), greenPixelsAround(before, door, 12) + 5);
    fs::create_directories(KOVELA_SCREENSHOT_DIR);
    window->grab().save(QString(KOVELA_SCREENSHOT_DIR) + "/escape-routes-top.png");

    // "Beschriftung" puts the guest's name at her seat.
    store.setShowLabels(true);
    ASSERT_EVENTUALLY(std::ranges::count(overlayOf(view, roomID).texts, std::string("Eva Braun")) == 1);
    store.setShowEscapeRoutes(false);
    store.setShowLabels(false);
    EXPECT_EVENTUALLY(overlayOf(view, roomID).texts.empty() && overlayOf(view, roomID).lineColors.empty());
    // The 3-D view has no overlay.
    store.setShowLabels(true);
    store.setViewMode(ViewMode::Perspective);
    QTest::qWait(200);
    EXPECT_TRUE(overlayOf(view, roomID).texts.empty());
}

} // namespace
} // namespace kovela
