/*
 * Builds a small light studio from the catalogue, takes it through a fixed series of settings and
 * judges what the 3-D view made of each. example() turns the placement table into a project; run()
 * checks the icon mapping, writes the icon sheet and starts a DisplayRun on steps(). Its record()
 * measures the scene after a step, and finish() puts the starting project back, has passed() judge
 * the records and writes the report. Steps build on the settings left by earlier ones, and
 * passed() finds records by step name, so names, order and number must change together.
 */
#include "ui/selfcheck/display_smoke.h"

#include "core/fixture_lighting.h"
#include "core/render_quality.h"
#include "editor/app_resources.h"
#include "editor/editor_store.h"
#include "scene/model_library.h"
#include "ui/icons/icon_atlas.h"
#include "ui/icons/system_symbols.h"
#include "ui/viewport/plan_scene_view.h"

#include <QBuffer>
#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <map>

namespace kovela::ui::DisplaySmoke {

namespace fs = std::filesystem;
using Step = SelfCheck::ScriptedRun::Step;
using SelfCheck::boolean, SelfCheck::number;

namespace {

// One object of the studio: the catalogue type to instantiate, its position, and the raw keys
// written over the catalogue's defaults.
struct Placement {
    const char* type;
    double x, y, z;
    std::vector<std::pair<const char*, core::JSONValue>> settings;
};

// The single source for studioTypes() and example(), so the check for missing types covers exactly
// what gets built. The furniture's y of 0.45 equals the stage's h, which puts it on top of the
// stage. The three moving heads match the three cones passed() expects; adding or removing one
// means changing that number too.
const std::vector<Placement>& placements() {
    static const std::vector<Placement> list{
        {"stage", 0, 0, 0, {{"w", 6}, {"d", 3}, {"h", 0.45}}},
        {"truss", 0, 4, -1, {{"w", 7}, {"h", 0.29}, {"d", 0.29}}},
        {"crossback", -1.8, 0.45, 0.5, {}},
        {"tablesquare", 0, 0.45, 0.5, {}},
        {"armchair", 1.8, 0.45, 0.5, {}},
        {"cagebar", -3.5, 0, 3, {}},
        // The moving heads stand at (k - 1) × 2.7 for k = 0, 1, 2.
        {"mhbeam", -2.7, 3.4, -1, {{"lightColor", "#7aaeff"}, {"headTilt", 55}}},
        {"mhspot", 0, 3.4, -1, {{"lightColor", "#ffbf76"}, {"headTilt", 55}}},
        {"mhwash", 2.7, 3.4, -1, {{"lightColor", "#c899ff"}, {"headTilt", 55}}},
    };
    return list;
}

// The result points into the given catalogue and is valid only while that vector lives unchanged;
// null means the type is not there.
const core::CatalogEntry* firstOfType(const std::vector<core::CatalogEntry>& catalog, std::string_view type) {
    for (const core::CatalogEntry& entry : catalog)
        if (entry.type == type) return &entry;
    return nullptr;
}

// The widest image on the diffuse channel of any material in the tree.
int widestTexture(const scene::Node& root) {
    int widest = 0;
    root.visit([&](const scene::Node& node) {
        if (!node.geometry()) return;
        for (const scene::MaterialPtr& material : node.geometry()->materials())
            if (material)
                if (scene::ImagePtr image = material->data().diffuse.image())
                    widest = std::max(widest, image->width);
    });
    return widest;
}

// 0 none, 1 two-fold, 2 four-fold, 3 eight-fold, 4 sixteen-fold multisampling.
int antialiasingMode(const PlanSceneView& view) {
    // The requested samples are capped by what the renderer can do. With 4 samples the loop counts
    // fold 2 and fold 4 and stops at 8, giving mode 2; 6 samples also give 2, 0 or 1 give 0, and
    // anything from 16 up stays at 4.
    const int samples = std::min(view.viewport().antialiasing, view.rendererInfo().maxSamples);
    int mode = 0;
    for (int fold = 2; fold <= samples && mode < 4; fold *= 2) ++mode;
    return mode;
}

// Carries the icon findings, made before the first step, through to finish(), where they count
// towards the verdict beside the records.
class DisplayRun : public SelfCheck::ScriptedRun {
public:
    DisplayRun(editor::EditorStore& store, fs::path output, Done done, std::vector<std::string> invalid)
        : ScriptedRun(store, std::move(output), delayMilliseconds, std::move(done)),
          m_invalidIcons(std::move(invalid)) {}

protected:
    core::JSONValue record(const Step& step, PlanSceneView& view) override {
        editor::EditorStore& editor = *store();
        scene::SceneCoordinator& coordinator = view.coordinator();
        const int texturePixels = widestTexture(*coordinator.scene().root());
        if (step.name == "studio") {
            // An extra picture for this step alone. If the view delivers none, the file is left
            // out and the record is still made.
            if (std::optional<QByteArray> picture = view.pngData(true))
                SelfCheck::writeDirect(output() / "studio-4k.png",
                                       std::string_view(picture->constData(), std::size_t(picture->size())));
        }
        int cones = 0, shadowPixels = 0;
        bool fallback = false;
        // Looks only at direct children of the lighting node and tells cones and the fallback by
        // node name, so renaming those nodes or nesting them deeper would change the counts. The
        // shadow size is the largest among shadow-casting lights, 0 when none casts.
        for (const scene::NodePtr& child : coordinator.lighting()->children()) {
            if (child->name() == "haze-cone") ++cones;
            if (child->name() == "fallback-ceiling") fallback = true;
            if (child->light() && child->light()->castsShadow)
                shadowPixels = std::max(shadowPixels, child->light()->shadowMapSize);
        }
        // The first column of the world matrix is the camera's right axis, and its y divided by
        // its length says how far the camera rolls: (2, 0, 0) gives 0, level, and (0, 2, 0) gives
        // 1. A zero-length axis is reported as 1.0, so a broken matrix fails the level test
        // instead of passing it.
        const glm::vec3 right = glm::vec3(SelfCheck::pointOfView(view).worldTransform()[0]);
        const float length = glm::length(right);
        const double rightVertical = length > 0 ? double(right.y / length) : 1.0;
        const QString gpu = view.rendererInfo().renderer;

        // passed() reads the name, cones, texture size, studio models, camera and fallback;
        // geometryUnchanged() reads "unchanged". The other values serve the report only, and a key
        // renamed here must be renamed there.
        return core::JSONObject{
            {"name", step.name},
            {"quality", core::profile(editor.quality()).rawValue},
            {"gpu", gpu.isEmpty() ? std::string("OpenGL") : gpu.toStdString()},
            {"cameraRightVertical", rightVertical},
            {"shadowPixels", shadowPixels},
            {"texturePixels", texturePixels},
            {"studioModels", scene::ModelLibrary::shared().loadedStudioCount()},
            {"temporalAA", view.viewport().temporalAntialiasing},
            {"antialiasing", antialiasingMode(view)},
            {"cones", cones},
            {"fallback", fallback},
            {"unchanged", SelfCheck::unchanged(editor.project(), startingBytes())},
            {"metal", SelfCheck::drawsNatively(view)},
        };
    }

    bool finish() override {
        if (editor::EditorStore* editor = store()) {
            // Brings back the fixtures that the last step took out. The records are already
            // complete, so this does not affect the verdict.
            editor->setProject(starting());
            editor->setQuality(core::RenderQuality::Studio);
            editor->setAmbient(true);
            editor->setHaze(true);
            editor->requestRender();
        }
        const bool verdict = passed(m_invalidIcons, records());
        core::JSONArray invalid, steps;
        for (const std::string& entry : m_invalidIcons) invalid.push_back(entry);
        for (const core::JSONValue& record : records())
            steps.push_back(record);
        // The verdict is fixed before the report is written, so a failed write changes neither the
        // status nor the returned value.
        try {
            SelfCheck::writeReport(output() / "display-result.json",
                                   core::JSONObject{
                                       {"version", editor::AppResources::version()},
                                       {"icons", CatalogIcons::mapping().size()},
                                       {"invalidIcons", std::move(invalid)},
                                       {"geometryUnchanged", geometryUnchanged(records())},
                                       {"steps", std::move(steps)},
                                       {"passed", verdict},
                                   });
        } catch (const std::exception& failure) {
            // The status still tells; the message is kept where the report would be.
            SelfCheck::writeError(output(), failure.what());
        }
        if (editor::EditorStore* editor = store())
            editor->setStatus(
                (verdict
                     ? QCoreApplication::translate("SelfCheck", "Darstellungsprüfung bestanden")
                     : QCoreApplication::translate("SelfCheck", "Darstellungsprüfung: Hinweise im Bericht"))
                    .toStdString());
        return verdict;
    }

    std::string noViewportMessage() const override {
        return QCoreApplication::translate("SelfCheck", "Keine native Ansicht").toStdString();
    }
    std::string noPictureMessage() const override {
        return QCoreApplication::translate("SelfCheck", "Keine Aufnahme").toStdString();
    }

private:
    std::vector<std::string> m_invalidIcons;
};

// Writes the icon sheet; a sheet that cannot be drawn or written is left out.
void writeAtlas(const fs::path& output) {
    QImage image = IconAtlas(atlasTypes(CatalogIcons::mapping())).render(2);
    if (image.isNull()) return;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // The PNG is encoded in memory first, so a failed encoding writes no file.
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG")) return;
    try {
        SelfCheck::writeDirect(output / "icons.png", std::string_view(bytes.constData(), std::size_t(bytes.size())));
    } catch (const std::exception&) {
    }
}

} // namespace

const std::vector<std::string>& studioTypes() {
    static const std::vector<std::string> types = [] {
        std::vector<std::string> list;
        for (const Placement& placement : placements()) list.emplace_back(placement.type);
        return list;
    }();
    return types;
}

std::vector<std::string> missingTypes(const std::vector<core::CatalogEntry>& catalog) {
    std::vector<std::string> missing;
    for (const std::string& type : studioTypes())
        if (!firstOfType(catalog, type)) missing.push_back(type);
    return missing;
}

// Joins the types with commas: "stage" and "truss" become "stage, truss" in place of %1.
std::string missingMessage(const std::vector<std::string>& missing) {
    std::string list;
    for (std::size_t i = 0; i < missing.size(); ++i)
        list += (i == 0 ? "" : ", ") + missing[i];
    return QCoreApplication::translate("SelfCheck", "Lichtstudio fehlt: Der Katalog enthält nicht %1.")
        .arg(QString::fromStdString(list))
        .toStdString();
}

// The test for missing types must come first, since the loop below dereferences firstOfType()
// without a null check.
std::optional<core::Project> example(const std::vector<core::CatalogEntry>& catalog) {
    if (!missingTypes(catalog).empty()) return std::nullopt;
    core::Project project("Lichtstudio · Spot, Wash & Beam");
    core::PlanRoom room("Raum 1", 12, 10, 5);
    std::vector<core::PlanObject> items;
    for (const Placement& placement : placements()) {
        core::PlanObject object = firstOfType(catalog, placement.type)->instance();
        object.setX(placement.x);
        object.setY(placement.y);
        object.setZ(placement.z);
        // Runs after instance(), so the studio's values win over the catalogue's for the same key.
        for (const auto& [key, value] : placement.settings) object.raw().set(key, value);
        items.push_back(std::move(object));
    }
    room.setItems(std::move(items));
    // The id is read here because the next line moves the room away.
    project.setActiveRoomID(room.id());
    project.mutableRooms() = {std::move(room)};
    return project;
}

std::optional<core::Project> example() {
    // Holding the shared pointer keeps the catalogue alive while example() works with pointers
    // into it.
    std::shared_ptr<const std::vector<core::CatalogEntry>> catalog = editor::AppResources::catalog();
    return catalog ? example(*catalog) : std::nullopt;
}

std::vector<std::string> invalidIcons(const CatalogIcons::Mapping& mapping,
                                      const std::function<bool(std::string_view)>& hasGlyph,
                                      const std::function<bool(std::string_view)>& hasSymbol) {
    std::vector<std::string> invalid;
    for (const auto& [type, name] : mapping) {
        // The mark picks the lookup and is cut off before it: "@x" asks hasGlyph for "x", while
        // "x" asks hasSymbol for "x". The test for empty guards front().
        const bool glyph = !name.empty() && name.front() == CatalogIcons::glyphMark;
        const bool known = glyph ? hasGlyph(std::string_view(name).substr(1)) : hasSymbol(name);
        if (!known) invalid.push_back(type + ":" + name);
    }
    return invalid;
}

std::vector<std::string> invalidIcons(const CatalogIcons::Mapping& mapping) {
    return invalidIcons(
        mapping, [](std::string_view kind) { return CatalogIcons::custom().contains(kind); },
        [](std::string_view name) { return SystemSymbols::known(name); });
}

std::vector<std::string> atlasTypes(const CatalogIcons::Mapping& mapping) {
    // The mapping is ordered by type, so the first type met for an icon is its first in order.
    std::map<std::string, std::string, std::less<>> firstByIcon;
    // try_emplace keeps the first type: with a and b on icon X and c on icon Y, X keeps a and Y
    // gets c.
    for (const auto& [type, name] : mapping) firstByIcon.try_emplace(name, type);
    std::vector<std::string> types;
    for (const auto& [name, type] : firstByIcon) types.push_back(type);
    // The map is ordered by icon name, not by type, so the types need sorting of their own.
    std::sort(types.begin(), types.end());
    return types;
}

// Each step changes only what it names and inherits the rest: "detail" and "studio" keep the
// ambient light off and the haze on from "work". "top" turns the haze back on after
// "ambient-clear", so the absence of cones there is owed to the view and not to the setting.
std::vector<Step> steps() {
    return {
        {"work",
         [](editor::EditorStore& e) {
             e.setQuality(core::RenderQuality::Work);
             e.setAmbient(false);
             e.setHaze(true);
         }},
        {"detail", [](editor::EditorStore& e) { e.setQuality(core::RenderQuality::Detail); }},
        {"studio", [](editor::EditorStore& e) { e.setQuality(core::RenderQuality::Studio); }},
        {"ambient-haze",
         [](editor::EditorStore& e) {
             e.setAmbient(true);
             e.setHaze(true);
         }},
        {"ambient-clear", [](editor::EditorStore& e) { e.setHaze(false); }},
        {"top",
         [](editor::EditorStore& e) {
             e.setHaze(true);
             e.setViewMode(core::ViewMode::Top);
         }},
        {"perspective-return", [](editor::EditorStore& e) { e.setViewMode(core::ViewMode::Perspective); }},
        {"fallback",
         [](editor::EditorStore& e) {
             e.setViewMode(core::ViewMode::Perspective);
             // Without an undo entry: the fixtures go so that the fallback light shows.
             core::Project next = e.project();
             // Only the first room is thinned out, which is enough because example() builds just
             // one. The work is done on a copy that replaces the store's project as a whole.
             if (!next.rooms().empty()) {
                 core::PlanRoom& room = next.mutableRooms().front();
                 std::vector<core::PlanObject> kept;
                 for (const core::PlanObject& object : room.items())
                     if (!core::FixtureLighting::types().contains(object.type())) kept.push_back(object);
                 room.setItems(std::move(kept));
             }
             e.setProject(std::move(next));
             e.requestRender();
         }},
    };
}

bool passed(const std::vector<std::string>& invalidIcons, const std::vector<core::JSONValue>& records) {
    if (!invalidIcons.empty() || records.size() != 8) return false;
    std::map<std::string, core::JSONValue, std::less<>> byName;
    // emplace keeps the first record of a name, so a duplicate is ignored here though it counts
    // towards the eight.
    for (const core::JSONValue& record : records)
        byName.emplace(std::string(record["name"].string()), record);
    auto get = [&](std::string_view name) -> const core::JSONValue& {
        auto it = byName.find(name);
        return it == byName.end() ? core::JSONValue::null() : it->second;
    };
    if (number(get("ambient-haze"), "cones") != 3) return false;
    if (number(get("ambient-clear"), "cones") != 0 || number(get("top"), "cones") != 0) return false;
    // The width must be exactly 1024; a larger texture fails as well.
    if (number(get("studio"), "texturePixels") != 1024 || !(number(get("studio"), "studioModels") > 0))
        return false;
    // A missing record must not read as a level camera.
    if (!get("perspective-return").isObject()) return false;
    // 0.001 allows a roll of about 0.06 degrees. Written as a negated comparison, it also rejects
    // NaN.
    if (!(std::abs(number(get("perspective-return"), "cameraRightVertical")) < 0.001)) return false;
    return boolean(get("fallback"), "fallback");
}

// Checks the records there are when fewer than seven exist, so an empty list gives true. The
// result goes into the report and does not enter the verdict.
bool geometryUnchanged(const std::vector<core::JSONValue>& records) {
    const std::size_t first = std::min<std::size_t>(records.size(), 7);
    for (std::size_t i = 0; i < first; ++i)
        if (!boolean(records[i], "unchanged")) return false;
    return true;
}

void run(editor::EditorStore& store, const fs::path& output, SelfCheck::ScriptedRun::Done done) {
    auto* check = new DisplayRun(store, output, std::move(done), invalidIcons(CatalogIcons::mapping()));
    writeAtlas(output);
    check->start(steps());
}

} // namespace kovela::ui::DisplaySmoke
