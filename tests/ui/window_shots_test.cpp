// Pictures of the window on the start project in every view and quality, kept as build artefacts
// for a person to look at.
#include "window_fixture.h"

#include "viewport/plan_scene_view.h"
#include "workspace/workspace_view.h"

#include <QDir>
#include <QImage>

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

TEST_F(WindowTest, ScreenshotsOfEveryViewModeAndQuality) {
    PlanWindow* window = open(AppDelegate::example());
    window->resize(1440, 920);
    EditorStore& store = *window->store();
    PlanSceneView* view = window->workspace()->viewport();
    QTRY_VERIFY_WITH_TIMEOUT(view->framesDrawn() > 0, 20000);
    QDir().mkpath(QStringLiteral(KOVELA_SCREENSHOT_DIR));

    const std::pair<ViewMode, const char*> modes[] = {
        {ViewMode::Perspective, "3d"}, {ViewMode::Top, "grundriss"}, {ViewMode::Building, "gebaeude"}};
    for (const auto& [mode, modeName] : modes) {
        for (RenderQuality quality : allRenderQualities) {
            store.setViewMode(mode);
            store.setQuality(quality);
            const long before = view->framesDrawn();
            QTRY_VERIFY_WITH_TIMEOUT(view->framesDrawn() > before, 30000);
            // Let refinement frames and the layout settle.
            QTest::qWait(400);
            const QImage image = window->grab().toImage();
            const QString name = QStringLiteral("%1/window-%2-%3.png")
                                     .arg(QStringLiteral(KOVELA_SCREENSHOT_DIR), QString::fromUtf8(modeName),
                                          QString::fromUtf8(profile(quality).rawValue.data()));
            EXPECT_TRUE(image.save(name)) << name.toStdString();
            const QRect plan(view->mapTo(window, QPoint(0, 0)), view->size());
            EXPECT_TRUE(hasContent(image, plan)) << name.toStdString();
        }
    }
}

} // namespace
} // namespace kovela
