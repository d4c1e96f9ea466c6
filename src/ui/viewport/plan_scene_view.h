#pragma once

#include "core/geometry.h"
#include "render/renderer.h"
#include "scene/orbit_control.h"
#include "scene/scene_coordinator.h"

#include <QElapsedTimer>
#include <QOpenGLWidget>
#include <QPointer>
#include <QTimer>

#include <optional>
#include <string>
#include <tuple>

class QMenu;
class QNativeGestureEvent;

namespace kovela::editor {
class EditorStore;
}

namespace kovela::ui {

// The 3-D viewport of an editor window: draws the coordinator's scene with our renderer and turns
// mouse, wheel, pinch and keys into editor operations. A frame is drawn only when the scene, the
// camera or the size changed.
class PlanSceneView : public QOpenGLWidget {
    Q_OBJECT

public:
    explicit PlanSceneView(editor::EditorStore* store, QWidget* parent = nullptr);
    ~PlanSceneView() override;

    scene::SceneCoordinator& coordinator() { return m_coordinator; }
    const scene::ViewportState& viewport() const { return m_view; }
    const render::RendererInfo& rendererInfo() const { return m_renderer.info(); }
    const render::RenderStats& renderStats() const { return m_renderer.stats(); }
    // Whether the view draws through the renderer (false: it shows why not).
    bool drawing() const { return m_renderer.isReady(); }
    // Frames drawn since the view was made.
    long framesDrawn() const { return m_frames; }
    // Times the window has put the view's picture on screen since the view was made.
    long framesShown() const { return m_framesShown; }
    // Draws the next frame even when nothing changed (a repaint alone shows the last picture).
    void redraw();
    // The view's first frame of a scene above this many triangles is a quick preview, and the full
    // frame follows at once: a large plan shows while its shadows and antialiasing are worked out.
    void setPreviewAboveTriangles(std::size_t triangles) { m_previewAbove = triangles; }

    // The floor point under a view point on the plane y = height, if the ray meets it in front.
    std::optional<core::Point2> ground(QPointF point, double height = 0) const;
    // The identifier of the object under a view point.
    std::optional<std::string> objectAt(QPointF point);
    // Abandons a move in progress and the ghost.
    void cancelDrag();
    // The plan's keys (Esc, Delete, arrows, R), also when the keyboard focus is on a list or a
    // button of the window: true when the key was the plan's.
    bool planKey(QKeyEvent* event);
    // The view as PNG bytes: its own picture, or a 3840-pixel snapshot; none on failure.
    std::optional<QByteArray> pngData(bool highResolution);
    // The context menu for an object under `point` (selects it first when it is not selected).
    QMenu* contextMenu(QPointF point);

    // Brings the scene up to date with the editor now, and asks for a frame if it changed.
    void sync();
    // Looks from where `other`, a view of the same editor, looks, and turns about the same
    // point: a view built anew (in another language, say) keeps the user's camera.
    void takePointOfView(const PlanSceneView& other);

    // The status line while the building view's objects are worked out.
    static std::string buildingStatus();

signals:
    // After every frame; for tests and the self-checks.
    void frameDrawn();

protected:
    void initializeGL() override;
    void resizeGL(int w, int h) override;
    void paintGL() override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool event(QEvent* event) override;

private:
    void scheduleSync();
    void press(QMouseEvent* event, int clickCount);
    void beginNavigation(QPointF point);
    void stepInertia();
    void drawFullFrame(); // after a preview
    void followBuilding();
    void pollBuilding();
    scene::Node& cameraNode();

    QPointer<editor::EditorStore> m_store;
    scene::SceneCoordinator m_coordinator;
    scene::ViewportState m_view;
    render::Renderer m_renderer;
    scene::OrbitControl m_orbit;
    QTimer m_inertia;
    QTimer m_buildingTimer; // while the building view's objects are worked out
    std::string m_statusBefore;
    QElapsedTimer m_inertiaClock;
    bool m_syncQueued = false;

    std::optional<core::Point2> m_dragStart;
    bool m_dragging = false;
    bool m_navigating = false;
    bool m_initialFit = false;
    QPointF m_lastPoint;
    QElapsedTimer m_moveClock;
    glm::vec2 m_velocity{0};

    std::uint64_t m_drawnRevision = 0; // scene state of the last frame
    // What the last frame showed: scene revision, point of view, size in pixels, samples. The
    // framebuffer still holds that picture while they stay the same.
    std::optional<std::tuple<std::uint64_t, glm::mat4, int, int, int>> m_drawnInputs;
    std::uint64_t m_syncedRevision = 0;
    bool m_glReady = false;
    long m_frames = 0;
    long m_framesShown = 0;
    std::size_t m_previewAbove = 1'000'000;
    bool m_previewDue = true;
    bool m_fullFrameDue = false;              // once the preview is on screen
    const scene::Node* m_shownRoot = nullptr; // the coordinator's shown rooms at the last frame
};

} // namespace kovela::ui
