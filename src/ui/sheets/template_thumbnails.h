#pragma once

#include "core/json_value.h"
#include "core/project.h"

#include <QImage>
#include <QObject>
#include <QSize>
#include <QTemporaryDir>

#include <deque>
#include <filesystem>
#include <memory>
#include <string>

class QPainter;
class QRectF;

namespace kovela::render {
class OffscreenRenderer;
}

namespace kovela::ui {

// Pictures of the templates' plans, rendered off screen by the project's own renderer and kept as
// PNG files in storage/"Thumbnails", named by the template's plan and the renderer's version.
class TemplateThumbnails : public QObject {
    Q_OBJECT

public:
    // Raise when the renderer draws a plan differently: every picture is made again.
    static constexpr int rendererVersion = 2;
    // Pixels of a picture: the card's 140-point-high preview at twice the density.
    static constexpr QSize pixelSize{700, 280};

    explicit TemplateThumbnails(QObject* parent = nullptr);
    ~TemplateThumbnails() override;

    // SHA-256 of the template's "state" written sorted, then the renderer's version.
    static std::string cacheKey(const core::JSONValue& templateValue);
    static std::filesystem::path folder();
    static std::filesystem::path cacheFile(const std::string& key);

    // The stored picture of the template, or a null image.
    static QImage cached(const std::string& key);
    // Renders the picture later, one per turn of the event loop, then stores it and reports it.
    void request(int index, const std::string& key, const core::Project& plan);
    // Removes the stored pictures whose key is none of `keep`.
    static void prune(const std::vector<std::string>& keep);

    // Draws the plan from above, as the thumbnail's stand-in: floor-0 rooms filled with their
    // floor colour, their objects' footprints in the objects' colours.
    static void paintPlan(QPainter& painter, const QRectF& rect, const core::Project& plan);

    // The part of a rendered picture that shows the plan, at pixelSize.
    static QImage framed(const QImage& picture);
    // The picture of a plan as the 3-D view shows it after fitting; null when rendering fails.
    QImage render(const core::Project& plan);

signals:
    void ready(int index, const QImage& image);

private:
    struct Job {
        int index;
        std::string key;
        core::Project plan;
    };
    void next();

    std::deque<Job> m_jobs;
    bool m_scheduled = false;
    std::unique_ptr<render::OffscreenRenderer> m_renderer;
    bool m_failed = false;
    QTemporaryDir m_settingsFolder; // a throw-away preference store for the rendering editor
};

} // namespace kovela::ui
