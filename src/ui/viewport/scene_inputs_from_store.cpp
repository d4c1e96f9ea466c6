#include "ui/viewport/scene_inputs_from_store.h"

#include "editor/app_resources.h"
#include "editor/editor_store.h"
#include "scene/scene_coordinator.h"
#include "scene/scene_resources.h"

#include <QImage>

#include <cstring>
#include <map>

namespace kovela::ui {
namespace {

// A decoded picture as the scene's pixels, converted once per picture however often the view
// syncs: the source keeps its QImage, this keeps the copy while any scene uses it.
scene::ImagePtr sceneImage(const QImage& picture) {
    static std::map<qint64, std::weak_ptr<const scene::Image>> converted;
    if (picture.isNull()) return nullptr;
    auto found = converted.find(picture.cacheKey());
    if (found != converted.end())
        if (scene::ImagePtr image = found->second.lock()) return image;
    std::erase_if(converted, [](const auto& entry) { return entry.second.expired(); });
    QImage rgba = picture.convertToFormat(QImage::Format_RGBA8888);
    auto image = std::make_shared<scene::Image>();
    image->width = rgba.width();
    image->height = rgba.height();
    image->rgba8.resize(std::size_t(rgba.width()) * std::size_t(rgba.height()) * 4);
    for (int y = 0; y < rgba.height(); ++y)
        std::memcpy(image->rgba8.data() + std::size_t(y) * std::size_t(rgba.width()) * 4, rgba.constScanLine(y),
                    std::size_t(rgba.width()) * 4);
    converted[picture.cacheKey()] = image;
    return image;
}

} // namespace

std::vector<scene::SceneUnderlay> sceneUnderlays(const editor::EditorStore& store,
                                                 const std::vector<core::PlanRoom>& rooms) {
    std::vector<scene::SceneUnderlay> result;
    const core::Project& project = store.project();
    for (const core::PlanRoom& room : rooms) {
        for (const core::Underlay& underlay : room.underlays()) {
            if (!underlay.visible()) continue;
            std::shared_ptr<const editor::UnderlaySource> source = store.underlays().source(project, underlay);
            if (!source) continue;
            scene::SceneUnderlay shown{room.id(), underlay, source->lines, nullptr, source->width, source->height};
            if (!source->lines) shown.image = sceneImage(source->image);
            result.push_back(std::move(shown));
        }
    }
    return result;
}

scene::SceneInputs sceneInputs(const editor::EditorStore& store) {
    scene::SceneInputs inputs;
    inputs.project = store.project();
    inputs.viewMode = store.viewMode();
    inputs.buildingFloor = store.buildingFloor();
    inputs.showGrid = store.showGrid();
    inputs.showWalls = store.showWalls();
    inputs.ambient = store.ambient();
    inputs.quality = store.quality();
    inputs.haze = store.haze();
    inputs.hazeDensity = store.hazeDensity();
    inputs.selection = store.selection();
    inputs.renderRevision = store.renderRevision();
    inputs.fitRevision = store.fitRevision();
    inputs.underlays = sceneUnderlays(store, scene::SceneCoordinator::shownRooms(inputs));
    return inputs;
}

void configureSceneResources() {
    scene::SceneResources::configure({editor::AppResources::root(), editor::AppResources::catalog()});
}

} // namespace kovela::ui
