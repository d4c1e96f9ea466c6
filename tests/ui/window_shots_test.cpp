// The window on the start project shows the plan in every view mode, with its floating groups.
#include "window_fixture.h"

#include "ui/viewport/plan_scene_view.h"
#include "ui/workspace/workspace_view.h"

#include <QImage>

using namespace kovela::core;
using namespace kovela::editor;
using namespace kovela::scene;
using namespace kovela::render;
using namespace kovela::ui;

namespace kovela {
namespace {

// Whether a region of a picture shows more than one flat colour.
bool hasContent(const QImage& image, const QRect& region) {
    const QRect area = region.intersected(image.rect());
    if (area.isEmpty()) return false;
    const QRgb first = image.pixel(area.topLeft());
    int differing = 0;
    for (int y = area.top(); y <= area.bottom(); y += 7)
        for (int x = area.left(); x <= area.right(); x += 7)
            if (image.pixel(x, y) != first) ++differing;
    return differing > 50;
}

// The pictures of every quality are kovela_window_shots' job; the work quality is quick enough
// to check on every run.
TEST_F(WindowTest, PlanShowsTheStartProjectInEveryViewMode) {
    PlanWindow* window = open(AppDelegate::example());
    window->resize(1440, 920);
    EditorStore& store = *window->store();
    PlanSceneView* view = window->workspace()->viewport();
    ASSERT_TRUE(EVENTUALLY_WITHIN(view->framesDrawn() > 0, 20000));
    for (ViewMode mode : {ViewMode::Perspective, ViewMode::Top, ViewMode::Building}) {
        store.setViewMode(mode);
        const long before = view->framesDrawn();
        view->redraw();
        ASSERT_TRUE(EVENTUALLY_WITHIN(view->framesDrawn() > before, 20000)) << text(mode);
        const QImage image = window->grab().toImage();
        EXPECT_TRUE(hasContent(image, QRect(view->mapTo(window, QPoint(0, 0)), view->size()))) << text(mode);
    }
}

// Studio quality refines its picture over several jittered frames. One of those jitters once made
// the software rasterizer's anisotropic sampling run for minutes on a textured model, and the
// view never got past its fifth frame: every mode must reach its last frame.
TEST_F(WindowTest, StudioQualityRefinesToItsLastFrameInEveryViewMode) {
    PlanWindow* window = open(AppDelegate::example());
    window->resize(1440, 920);
    EditorStore& store = *window->store();
    store.setQuality(RenderQuality::Studio);
    PlanSceneView* view = window->workspace()->viewport();
    for (ViewMode mode : {ViewMode::Perspective, ViewMode::Top}) {
        store.setViewMode(mode);
        view->redraw();
        ASSERT_TRUE(EVENTUALLY_WITHIN(view->renderStats().accumulatedFrames > 1, 60000)) << text(mode);
        ASSERT_TRUE(EVENTUALLY_WITHIN(!view->renderStats().needsAnotherFrame, 120000)) << text(mode);
        EXPECT_GE(view->renderStats().accumulatedFrames, 8) << text(mode);
    }
}

} // namespace
} // namespace kovela
