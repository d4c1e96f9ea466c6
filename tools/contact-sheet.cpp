// Renders every catalogue type's model with the program's own renderer into one picture, a tile per
// type with its German name under it, so that a person can check all models at one look.
//
//   kovela_contact_sheet OUT.png [studio]
//
// "studio" draws the studio set with the detail lights; without it the work models in the work
// lights. Needs an OpenGL 3.3 context: run it under xvfb-run where there is no display.

#include "core/catalog.h"
#include "render/offscreen_renderer.h"
#include "scene/model_library.h"
#include "scene/scene_graph.h"
#include "scene/scene_resources.h"

#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

using namespace kovela;
using namespace kovela::core;
using namespace kovela::scene;
using namespace kovela::render;

namespace {

// Draws a grid of model thumbnails into one image and saves it. Catalogue entries are copied and
// sorted, then each gets a fresh scene, lights and a camera placed from the model's measured
// bounds, and the rendered tile is painted above its two captions. One offscreen renderer serves
// all tiles, so it must be ready before the loop starts. A tile that fails turns red and is
// counted, and the sheet is still saved, but the exit code becomes 1.
constexpr int tile = 136;
constexpr int label = 30;
constexpr int columns = 20;

// Starts inverted, with min above max, so the first point merged in sets both ends. Until then
// empty() is true; testing x is enough because all three axes are updated together.
struct Bounds {
    glm::vec3 min{std::numeric_limits<float>::max()};
    glm::vec3 max{std::numeric_limits<float>::lowest()};
    bool empty() const { return min.x > max.x; }
};

// Merges the world-space boxes of all nodes that carry a mesh; if there are none, the result stays
// empty.
Bounds worldBounds(const Node& root) {
    Bounds b;
    root.visit([&](const Node& node) {
        if (!node.geometry() || !node.geometry()->mesh()) return;
        const MeshData& mesh = *node.geometry()->mesh();
        const glm::mat4 m = node.worldTransform();
        // Each bit of corner picks min or max on one axis: 5 (binary 101) gives max x, min y, max
        // z. All eight corners are transformed because a rotation can make any of them the
        // outermost.
        for (int corner = 0; corner < 8; ++corner) {
            glm::vec3 local{corner & 1 ? mesh.boundsMax.x : mesh.boundsMin.x,
                            corner & 2 ? mesh.boundsMax.y : mesh.boundsMin.y,
                            corner & 4 ? mesh.boundsMax.z : mesh.boundsMin.z};
            glm::vec3 world = glm::vec3(m * glm::vec4(local, 1));
            b.min = glm::min(b.min, world);
            b.max = glm::max(b.max, world);
        }
    });
    return b;
}

void addLight(Scene& scene, Light light, glm::vec3 euler, const char* name) {
    NodePtr node = Node::make(name);
    node->setLight(std::make_shared<Light>(light));
    node->setEulerAngles(euler);
    scene.root()->addChild(node);
}

void lights(Scene& scene, bool studio) {
    Light ambient;
    ambient.kind = LightKind::Ambient;
    ambient.intensity = studio ? 160 : 650;
    addLight(scene, ambient, {0, 0, 0}, "ambient");
    Light sun;
    sun.kind = LightKind::Directional;
    sun.intensity = studio ? 580 : 1200;
    sun.color = Color::hex("#fff7e7");
    addLight(scene, sun, {-0.9f, -0.5f, 0}, "daylight");
    // Only the studio set is also lit by an environment picture, next to its weaker ambient and
    // directional lights.
    if (studio)
        scene.setEnvironment(SceneResources::current().root / "Materials" / "studio-small-02-2k.hdr", 0.35);
}

// One type's picture: its default object, seen from the front right and above, filling the tile.
QImage renderTile(OffscreenRenderer& offscreen, const CatalogEntry& entry, bool studio) {
    Scene scene;
    scene.setBackground(Color::hex("#e8ede9"));
    lights(scene, studio);
    PlanObject object = entry.instance();
    NodePtr model = ModelLibrary::shared().model(object, studio, studio);
    scene.root()->addChild(model);
    Bounds b = worldBounds(*model);
    // A model without meshes would leave infinite-looking bounds and a useless camera, so a unit
    // box standing on y = 0 takes their place.
    if (b.empty()) b = {{-0.5f, 0, -0.5f}, {0.5f, 1, 0.5f}};
    const glm::vec3 centre = (b.min + b.max) * 0.5f;
    // Half the box diagonal is the radius of a sphere around the whole model. The floor of 0.05
    // keeps the camera distance and near plane above zero for tiny models.
    const float radius = std::max(0.05f, glm::length(b.max - b.min) * 0.5f);

    NodePtr cameraNode = Node::make("camera");
    auto camera = std::make_shared<Camera>();
    camera->fieldOfView = 30;
    camera->multisampling = 4;
    camera->near = radius * 0.05;
    camera->far = radius * 20;
    if (studio) {
        camera->wantsHDR = true;
        camera->exposureOffset = -0.8;
    }
    cameraNode->setCamera(camera);
    const glm::vec3 direction = glm::normalize(glm::vec3(0.75f, 0.55f, 1.0f));
    // Half of the 30 degree field of view is 15, and a sphere touches the view cone at radius /
    // sin(15°), about 3.86 radii; 2 % is added as margin. The model thus lies between roughly 2.9
    // and 4.9 radii, well inside the near and far planes.
    const float distance = radius / std::sin(glm::radians(15.0f)) * 1.02f;
    const glm::vec3 eye = centre + direction * distance;
    cameraNode->setPosition(eye);
    cameraNode->setOrientation(glm::quatLookAtRH(glm::normalize(centre - eye), glm::vec3(0, 1, 0)));
    scene.root()->addChild(cameraNode);
    return offscreen.render(scene, *cameraNode, QSize(tile, tile));
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "Aufruf: %s AUSGABE.png [studio]\n", argv[0]);
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    const bool studio = argc > 2 && QString::fromLocal8Bit(argv[2]) == "studio";

    OffscreenRenderer offscreen;
    if (!offscreen.isReady()) {
        std::fprintf(stderr, "Keine OpenGL-3.3-Umgebung: %s\n", qPrintable(offscreen.error()));
        return 1;
    }
    // A copy, so that sorting leaves the shared catalogue in its own order.
    std::vector<CatalogEntry> entries = *SceneResources::current().catalog;
    std::sort(entries.begin(), entries.end(),
              [](const CatalogEntry& a, const CatalogEntry& b) { return a.type < b.type; });

    // Rounds up so a partly filled last row still gets space: 41 entries give (41 + 19) / 20 = 3
    // rows.
    const int rows = (int(entries.size()) + columns - 1) / columns;
    QImage sheet(columns * tile, rows * (tile + label), QImage::Format_RGB32);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    QFont font = painter.font();
    font.setPixelSize(11);
    painter.setFont(font);
    int failed = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // Entry 23 lands in column 3 of row 1, at x = 408, y = 166.
        const QPoint origin(int(i % columns) * tile, int(i / columns) * (tile + label));
        QImage picture = renderTile(offscreen, entries[i], studio);
        if (picture.isNull()) {
            ++failed;
            painter.fillRect(QRect(origin, QSize(tile, tile)), Qt::red);
        } else {
            painter.drawImage(origin, picture);
        }
        const QRect text(origin.x() + 2, origin.y() + tile, tile - 4, label);
        painter.setPen(Qt::black);
        painter.drawText(text, Qt::AlignHCenter | Qt::AlignTop,
                         painter.fontMetrics().elidedText(QString::fromStdString(entries[i].name),
                                                          Qt::ElideRight, text.width()));
        painter.setPen(QColor("#777777"));
        painter.drawText(text, Qt::AlignHCenter | Qt::AlignBottom, QString::fromStdString(entries[i].type));
    }
    // The painter must let go of the image before it is saved.
    painter.end();
    if (!sheet.save(out)) {
        std::fprintf(stderr, "%s kann nicht geschrieben werden.\n", qPrintable(out));
        return 1;
    }
    std::printf("%zu Typen, %d ohne Bild: %s\n", entries.size(), failed, qPrintable(out));
    return failed == 0 ? 0 : 1;
}
