/*
 * Turns template plans into small pictures, stores them as PNG files and offers a flat drawing for
 * the time before a picture exists. Requests enter a queue that is worked off one job per event
 * loop turn: render the plan, crop it to its content, store the file, emit the image. The renderer
 * is created for the first job that needs it and released when the queue runs dry, while a failure
 * to start it is remembered for the life of the object. Keys tie the stored files to plan content,
 * so lookup and pruning need no index.
 */
#include "ui/sheets/template_thumbnails.h"

#include "core/file_io.h"
#include "editor/app_resources.h"
#include "editor/editor_store.h"
#include "editor/storage_files.h"
#include "render/offscreen_renderer.h"
#include "scene/color.h"
#include "scene/scene_coordinator.h"
#include "ui/controls/studio_style.h"
#include "ui/viewport/scene_inputs_from_store.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QFile>
#include <QPainter>
#include <QPainterPath>
#include <QSettings>
#include <QTimer>

#include <algorithm>
#include <cstdlib>
#include <set>

namespace kovela::ui {

namespace fs = std::filesystem;

TemplateThumbnails::TemplateThumbnails(QObject* parent) : QObject(parent) {}

// Defined here because the unique_ptr member needs the complete OffscreenRenderer type to delete
// it, and the header only declares that class.
TemplateThumbnails::~TemplateThumbnails() = default;

std::string TemplateThumbnails::cacheKey(const core::JSONValue& templateValue) {
    // Sorted output makes the key independent of the member order in the JSON. Only the state
    // counts, so a changed name or description keeps the picture. The result is 64 hex digits
    // followed by the version, such as "-r2".
    const std::string bytes = templateValue["state"].sorted();
    QByteArray digest = QCryptographicHash::hash(QByteArrayView(bytes.data(), qsizetype(bytes.size())),
                                                 QCryptographicHash::Sha256)
                            .toHex();
    return digest.toStdString() + "-r" + std::to_string(rendererVersion);
}

fs::path TemplateThumbnails::folder() {
    return editor::AppResources::storage() / "Thumbnails";
}

fs::path TemplateThumbnails::cacheFile(const std::string& key) {
    return folder() / (key + ".png");
}

QImage TemplateThumbnails::cached(const std::string& key) {
    QImage image;
    std::error_code error;
    const fs::path file = cacheFile(key);
    // A missing file and one that can't be read as PNG both end as a null image, which the caller
    // treats as a reason to render again.
    if (fs::is_regular_file(file, error)) image.load(QFile::decodeName(file.string().c_str()), "PNG");
    return image;
}

void TemplateThumbnails::prune(const std::vector<std::string>& keep) {
    const std::set<std::string> kept(keep.begin(), keep.end());
    std::error_code error;
    // The error_code forms keep a missing folder from throwing: the iterator reports the error and
    // the loop doesn't start. After rendererVersion goes from 1 to 2, the files ending in "-r1"
    // match no key and are removed here.
    for (fs::directory_iterator it(folder(), error), end; !error && it != end; it.increment(error)) {
        const fs::path& path = it->path();
        if (path.extension() != ".png" || kept.contains(path.stem().string())) continue;
        std::error_code ignored;
        fs::remove(path, ignored);
    }
}

void TemplateThumbnails::request(int index, const std::string& key, const core::Project& plan) {
    m_jobs.push_back({index, key, plan});
    // One timer serves the whole queue. While it is pending, further requests only append, so a
    // batch of them still yields one render per turn and the window can handle input in between.
    if (m_scheduled) return;
    m_scheduled = true;
    QTimer::singleShot(0, this, &TemplateThumbnails::next);
}

void TemplateThumbnails::next() {
    m_scheduled = false;
    if (m_jobs.empty()) return;
    Job job = std::move(m_jobs.front());
    m_jobs.pop_front();
    QImage image = render(job.plan);
    // A plan that gave no picture is dropped without a signal or a retry, and its card keeps the
    // drawing. A picture that can't be stored is still reported.
    if (!image.isNull()) {
        QByteArray png;
        QBuffer buffer(&png);
        if (buffer.open(QIODevice::WriteOnly) && image.save(&buffer, "PNG")) {
            try {
                std::error_code ignored;
                fs::create_directories(folder(), ignored);
                core::writeFileAtomically(cacheFile(job.key),
                                          std::string_view(png.constData(), std::size_t(png.size())));
            } catch (const std::exception&) {
                // Not stored: it is rendered again next time.
            }
        }
        emit ready(job.index, image);
    }
    if (!m_jobs.empty()) {
        m_scheduled = true;
        QTimer::singleShot(0, this, &TemplateThumbnails::next);
    } else {
        // The GPU objects of the plans go with the context once every picture is made.
        m_renderer.reset();
    }
}

QImage TemplateThumbnails::render(const core::Project& plan) {
    if (m_failed || plan.rooms().empty()) return {};
    if (!m_renderer) {
        m_renderer = std::make_unique<render::OffscreenRenderer>();
        if (!m_renderer->isReady()) {
            // Without OpenGL the cards keep their drawn plans.
            m_failed = true;
            m_renderer.reset();
            return {};
        }
    }
    // An editor of its own for the coordinator, with preferences that reach nothing of the user's.
    QSettings settings(m_settingsFolder.filePath(QStringLiteral("thumbnail.ini")), QSettings::IniFormat);
    settings.setValue(QStringLiteral("display.quality"), QStringLiteral("detail"));
    settings.setValue(QStringLiteral("display.ambient"), false);
    editor::EditorStore::Environment environment;
    environment.arguments = {QStringLiteral("kovela")};
    environment.settings = &settings;
    // The settings object is declared before this store and so is destroyed after it; the store's
    // environment holds a plain pointer to it.
    editor::EditorStore store(plan, environment);
    const scene::SceneInputs inputs = sceneInputs(store);
    scene::SceneCoordinator coordinator;
    scene::ViewportState view;
    // Rendered larger, then cut to the plan: the view's fit leaves room around it for the camera.
    const QSize renderSize = pixelSize * 2;
    view.size = {float(renderSize.width()), float(renderSize.height())};
    view.inertia = false;
    view.maxSamples = 4;
    coordinator.update(inputs, view);
    // The fit comes between two updates: the first gives it a scene built from the plan, the
    // second brings the scene up to date with the fitted view before both go to the renderer.
    coordinator.fit(inputs, view);
    coordinator.update(inputs, view);
    render::RenderSettings render;
    render.samples = 4;
    render.accumulatedFrames = 1;
    QImage image = m_renderer->render(coordinator.scene(), *coordinator.camera(), renderSize, render);
    return image.isNull() ? image : framed(image);
}

QImage TemplateThumbnails::framed(const QImage& picture) {
    // Everything that differs from the background in the corner is the plan.
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    // The corner pixel stands for the background. The channel differences are summed and must
    // exceed 24: against (240, 240, 240), a pixel of (232, 232, 232) gives exactly 24 and still
    // counts as background, while (231, 232, 232) gives 25 and belongs to the plan.
    const QRgb background = image.pixel(0, 0);
    auto differs = [background](QRgb pixel) {
        return std::abs(qRed(pixel) - qRed(background)) + std::abs(qGreen(pixel) - qGreen(background)) +
                   std::abs(qBlue(pixel) - qBlue(background)) >
               24;
    };
    int left = image.width(), top = image.height(), right = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (differs(line[x])) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    }
    // The bounds start inverted, so right stays at -1 when no pixel differs, and the whole picture
    // is scaled instead of an empty crop.
    if (right < left) return image.scaled(pixelSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // The plan with a margin, widened to the picture's proportions and kept inside the image.
    QRectF plan(QPointF(left, top), QPointF(right + 1, bottom + 1));
    // A plan of 400 x 300 pixels grows to 448 x 348. That is narrower than the target proportion
    // of 2.5, so the width becomes 348 * 2.5 = 870.
    plan.adjust(-plan.width() * 0.06, -plan.height() * 0.08, plan.width() * 0.06, plan.height() * 0.08);
    const double aspect = double(pixelSize.width()) / pixelSize.height();
    QSizeF size = plan.size();
    if (size.width() / size.height() < aspect)
        size.setWidth(size.height() * aspect);
    else
        size.setHeight(size.width() / aspect);
    // Bounding to the image can spoil the proportion, hence the second correction, which only
    // shrinks. In a 1000 x 560 image, a wanted 1450 x 580 is cut to 1000 x 560 and then to 1000 x
    // 400.
    size = size.boundedTo(QSizeF(image.size()));
    if (size.width() / size.height() < aspect)
        size.setHeight(size.width() / aspect);
    else
        size.setWidth(size.height() * aspect);
    QRectF crop(QPointF(0, 0), size);
    crop.moveCenter(plan.center());
    // The crop slides back inside the image instead of being cut. It is no larger than the image
    // by now, which std::clamp relies on for its upper limit.
    crop.moveLeft(std::clamp(crop.left(), 0.0, image.width() - crop.width()));
    crop.moveTop(std::clamp(crop.top(), 0.0, image.height() - crop.height()));
    // Rounding outwards to whole pixels can shift the proportion slightly; ignoring it here makes
    // the result exactly pixelSize.
    return image.copy(crop.toAlignedRect())
        .scaled(pixelSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

void TemplateThumbnails::paintPlan(QPainter& painter, const QRectF& rect, const core::Project& plan) {
    const double W = rect.width();
    const double H = rect.height();
    double minX = 0, maxX = 0, minZ = 0, maxZ = 0;
    bool any = false;
    for (const core::PlanRoom& room : plan.rooms())
        for (core::Point2 local : room.points()) {
            core::Point2 site = room.world(local.x, local.z);
            if (!any) {
                minX = maxX = site.x;
                minZ = maxZ = site.z;
                any = true;
            }
            minX = std::min(minX, site.x);
            maxX = std::max(maxX, site.x);
            minZ = std::min(minZ, site.z);
            maxZ = std::max(maxZ, site.z);
        }
    if (!any) {
        minX = -8;
        maxX = 8;
        minZ = -6;
        maxZ = 6;
    }
    const double cx = (minX + maxX) / 2, cz = (minZ + maxZ) / 2;
    // A span of at least 1 keeps the division below defined when all points share one coordinate.
    // For a 10 x 6 plan in a 320 x 140 rectangle, the scale is min(300 / 10, 120 / 6) = 20, which
    // leaves at least 10 points free on each side.
    const double dx = std::max(maxX - minX, 1.0), dz = std::max(maxZ - minZ, 1.0);
    const double s = std::min((W - 20) / dx, (H - 20) / dz);
    auto at = [&](core::Point2 site) {
        return QPointF(rect.left() + W / 2 + s * (site.x - cx), rect.top() + H / 2 + s * (site.z - cz));
    };
    auto colour = [](const std::string& hex) {
        scene::Color c = scene::Color::hex(hex);
        return QColor::fromRgbF(float(c.r), float(c.g), float(c.b), float(c.a));
    };
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QColor edge = StudioStyle::green();
    edge.setAlphaF(0.4f);
    for (const core::PlanRoom& room : plan.rooms()) {
        // Rooms on other floors still count towards the extent above, but aren't drawn. Each
        // room's objects follow its own floor, so a later room paints over them where the two
        // overlap.
        if (room.floorIndex() != 0) continue;
        QPainterPath contour;
        bool first = true;
        for (core::Point2 local : room.points()) {
            QPointF point = at(room.world(local.x, local.z));
            if (first)
                contour.moveTo(point);
            else
                contour.lineTo(point);
            first = false;
        }
        contour.closeSubpath();
        painter.fillPath(contour, colour(room.floorColor()));
        painter.strokePath(contour, QPen(edge, 1));
        for (const core::PlanObject& item : room.items()) {
            QPolygonF footprint;
            for (core::Point2 corner : item.footprint())
                footprint << at(room.world(corner.x, corner.z));
            QPainterPath shape;
            shape.addPolygon(footprint);
            shape.closeSubpath();
            painter.fillPath(shape, colour(item.raw().text("color", "#8ca59b")));
        }
    }
    painter.restore();
}

} // namespace kovela::ui
