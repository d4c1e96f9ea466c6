/*
 * Keeps a 3-D picture of the plan in step with the editor store and turns mouse, trackpad, keys
 * and drops into store operations or camera moves. Store signals are gathered by scheduleSync into
 * one sync, which updates the coordinator's scene and asks for a paint when its revision differs
 * from the one last drawn. paintGL updates the scene once more and renders only if its inputs
 * changed or a refinement is due; a large scene appears as a preview first and drawFullFrame
 * brings the full one. Navigation, picking and drawing share one camera node, so they agree on
 * what lies under the pointer.
 */
#include "ui/viewport/plan_scene_view.h"

#include "editor/editor_store.h"
#include "editor/guests/guest_operations.h"
#include "render/offscreen_renderer.h"
#include "ui/controls/popup_accessibility.h"
#include "ui/sheets/guests_page.h"
#include "ui/viewport/scene_inputs_from_store.h"

#include <QBuffer>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QPainter>
#include <QSurfaceFormat>
#include <QWheelEvent>

#include <cmath>
#include <utility>

namespace kovela::ui {

namespace {
// The context of this file's texts in the translation.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(PlanSceneView)
};
} // namespace
namespace {

// A move becomes real only after this much floor distance, so a plain click never moves anything.
constexpr double dragThreshold = 0.025;

glm::vec2 toVec(QPointF p) {
    return {float(p.x()), float(p.y())};
}

} // namespace

PlanSceneView::PlanSceneView(editor::EditorStore* store, QWidget* parent)
    : QOpenGLWidget(parent), m_store(store) {
    QSurfaceFormat format = QSurfaceFormat::defaultFormat();
    format.setVersion(3, 3);
    format.setProfile(QSurfaceFormat::CoreProfile);
    format.setDepthBufferSize(24);
    format.setStencilBufferSize(8);
    // The format has to be set before the widget is first shown, because Qt creates the OpenGL
    // context from it then.
    setFormat(format);
    // Keep the picture between frames: a repaint that Qt asks for while nothing changed shows it
    // again instead of drawing it anew.
    setUpdateBehavior(QOpenGLWidget::PartialUpdate);
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, Qt reports moves only while a button is held, and the ghost of a pending
    // entry could not follow a hovering mouse.
    setMouseTracking(true);
    setAcceptDrops(true);
    PopupAccessibility::attach(this); // its context menu
    setAttribute(Qt::WA_AcceptTouchEvents, false);
    setAccessibleName(Text::tr("3-D-Ansicht"));
    setMinimumSize(120, 120);

    m_buildingTimer.setInterval(20);
    connect(&m_buildingTimer, &QTimer::timeout, this, &PlanSceneView::pollBuilding);
    m_inertia.setInterval(16);
    connect(&m_inertia, &QTimer::timeout, this, &PlanSceneView::stepInertia);
    connect(this, &QOpenGLWidget::frameSwapped, this, [this] {
        ++m_framesShown;
        drawFullFrame();
    });

    // The store may be null: the view then stays without a plan, which is why the handlers below
    // test m_store first.
    if (store) {
        for (auto signal :
             {&editor::EditorStore::projectChanged, &editor::EditorStore::selectionChanged,
              &editor::EditorStore::viewModeChanged, &editor::EditorStore::showGridChanged,
              &editor::EditorStore::showWallsChanged, &editor::EditorStore::qualityChanged,
              &editor::EditorStore::ambientChanged, &editor::EditorStore::hazeChanged,
              &editor::EditorStore::hazeDensityChanged, &editor::EditorStore::renderRevisionChanged,
              &editor::EditorStore::fitRevisionChanged, &editor::EditorStore::buildingFloorChanged,
              &editor::EditorStore::showLabelsChanged, &editor::EditorStore::showEscapeRoutesChanged})
            connect(store, signal, this, &PlanSceneView::scheduleSync);
        connect(store, &editor::EditorStore::pendingChanged, this, [this] {
            if (m_store && !m_store->pending()) {
                m_coordinator.ghost(nullptr);
                scheduleSync();
            }
        });
        m_coordinator.update(sceneInputs(*store), m_view);
        followBuilding();
    }
}

PlanSceneView::~PlanSceneView() {
    // The renderer's GPU objects belong to this view's context.
    if (m_glReady) {
        makeCurrent();
        m_renderer.releaseResources();
        doneCurrent();
    }
}

// The camera that drawing, picking and navigation use: the chosen point of view if there is one,
// else the coordinator's own camera.
scene::Node& PlanSceneView::cameraNode() {
    return m_view.pointOfView ? *m_view.pointOfView : *m_coordinator.camera();
}

// Joins a burst of store signals into one sync. The first call queues it on the event loop and
// later calls return until it has run, so an edit that raises three signals updates the scene
// once.
void PlanSceneView::scheduleSync() {
    if (m_syncQueued) return;
    m_syncQueued = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared before the sync, so that a signal raised during it queues another one
            // instead of being lost.
            m_syncQueued = false;
            sync();
        },
        Qt::QueuedConnection);
}

void PlanSceneView::sync() {
    if (!m_store) return;
    m_coordinator.update(sceneInputs(*m_store), m_view);
    followBuilding();
    scene::Scene& scene = m_coordinator.scene();
    // The newer of the node tree's revision and the scene's own. paintGL forms m_drawnRevision in
    // the same way; the two must stay alike, or this comparison would ask for needless frames or
    // miss a change.
    std::uint64_t revision = std::max(scene.root()->subtreeRevision(), scene.revision());
    if (revision != m_drawnRevision) update();
}

std::string PlanSceneView::buildingStatus() {
    return Text::tr("Gebäudeansicht wird vorbereitet …").toStdString();
}

// While the building view's objects are worked out, the rooms show and the status line says so;
// the objects follow as a quick picture, then the full one.
void PlanSceneView::followBuilding() {
    if (m_coordinator.buildingPending()) {
        // Started only when idle, since starting a running QTimer begins its interval again, and
        // this method is also called from every paint with a store: frequent frames would keep
        // putting the poll off.
        if (!m_buildingTimer.isActive()) m_buildingTimer.start();
        // The status is saved only when it is not already the waiting text, which would otherwise
        // be saved as its own predecessor. A message set by someone else meanwhile is picked up
        // here at the next call and becomes the one restored at the end.
        if (m_store && m_store->status() != buildingStatus()) {
            m_statusBefore = m_store->status();
            m_store->setStatus(buildingStatus());
        }
        return;
    }
    m_buildingTimer.stop();
    if (m_store && m_store->status() == buildingStatus()) m_store->setStatus(m_statusBefore);
}

void PlanSceneView::pollBuilding() {
    if (m_coordinator.pollBuilding()) {
        m_previewDue = true;
        update();
    }
    followBuilding();
}

// --- Drawing ---------------------------------------------------------------------------------------

void PlanSceneView::initializeGL() {
    m_glReady = true;
    m_previewDue = true;
    m_fullFrameDue = false;
    m_drawnInputs.reset();
    if (!m_renderer.initialize()) qWarning("%s", qPrintable(m_renderer.info().error));
    // The renderer's objects must be released while their context still exists and is current.
    // Clearing m_glReady keeps the destructor from releasing them a second time.
    connect(context(), &QOpenGLContext::aboutToBeDestroyed, this, [this] {
        makeCurrent();
        m_renderer.releaseResources();
        doneCurrent();
        m_glReady = false;
        m_drawnInputs.reset();
    });
    m_view.maxSamples = std::max(m_renderer.info().maxSamples, 1);
}

void PlanSceneView::takePointOfView(const PlanSceneView& other) {
    m_coordinator.setPointOfView(other.m_coordinator.pointOfView());
    m_view.orbitTarget = other.m_view.orbitTarget;
    m_view.inertia = other.m_view.inertia;
    // The point of view is a bare pointer. When it is the other view's own camera, it has to be
    // exchanged for this view's camera, or it would lead into the other view's scene.
    if (other.m_view.pointOfView == other.m_coordinator.camera().get())
        m_view.pointOfView = m_coordinator.camera().get();
    // Taken over too, so that the first resize does not fit the camera anew and lose the one just
    // copied.
    m_initialFit = other.m_initialFit;
    m_drawnInputs.reset();
    update();
}

void PlanSceneView::redraw() {
    m_drawnInputs.reset();
    update();
}

void PlanSceneView::resizeGL(int, int) {
    m_drawnInputs.reset();
    // In widget units, as mouse positions are, so picking needs no scaling. The render target in
    // paintGL is in device pixels instead: 800 × 600 at a ratio of 1.5 is drawn as 1200 × 900.
    m_view.size = {float(width()), float(height())};
    // The first fit waits for a size above 100 in both directions and happens once; later resizes
    // leave the user's camera alone.
    if (!m_initialFit && width() > 100 && height() > 100 && m_store) {
        m_initialFit = true;
        m_coordinator.fit(sceneInputs(*m_store), m_view);
    }
}

void PlanSceneView::paintGL() {
    if (!m_renderer.isReady()) {
        // In place of the view, say why; the rest of the window goes on working.
        QPainter painter(this);
        painter.fillRect(rect(), QColor("#e8ede9"));
        painter.setPen(QColor("#2d3a34"));
        QString message = m_renderer.info().error;
        if (message.isEmpty()) message = QString::fromUtf8(render::noOpenGLMessage);
        // The renderer's own messages in the interface's language; a shader's log as it is.
        message = QCoreApplication::translate("Render", message.toUtf8().constData());
        painter.drawText(rect().adjusted(24, 24, -24, -24), Qt::AlignCenter | Qt::TextWordWrap, message);
        return;
    }
    if (m_store) {
        m_coordinator.update(sceneInputs(*m_store), m_view);
        followBuilding();
    }
    scene::Scene& scene = m_coordinator.scene();
    const double ratio = devicePixelRatioF();
    render::RenderTarget target{defaultFramebufferObject(), int(std::lround(width() * ratio)),
                                int(std::lround(height() * ratio)), ratio};
    render::RenderSettings settings;
    settings.samples = m_view.antialiasing;
    // The other view's scene (building or room) shows first as a quick picture, as a plan does
    // when it opens: its shadow maps and samples are worked out in the frame after.
    if (m_coordinator.shownRoot().get() != m_shownRoot) {
        if (m_shownRoot) m_previewDue = true;
        m_shownRoot = m_coordinator.shownRoot().get();
    }
    if (m_previewDue) settings.previewAboveTriangles = m_previewAbove;
    const std::uint64_t revision = std::max(scene.root()->subtreeRevision(), scene.revision());
    // Qt asks for a paint also when a widget laid over the view repaints (a button enabled by an
    // edit): a frame of a large room is not drawn again for that.
    auto inputs = std::make_tuple(revision, cameraNode().worldTransform(), target.width, target.height,
                                  settings.samples);
    // A preview waits on screen for its full frame until the window has shown it.
    const bool refine = m_renderer.stats().needsAnotherFrame && !m_fullFrameDue;
    if (m_drawnInputs == inputs && !refine && m_renderer.info().error.isEmpty()) return;
    const bool drawn = m_renderer.render(scene, cameraNode(), target, settings);
    // Until the window has shown a preview, a frame asked for meanwhile (the layout settling,
    // the first fit) is a preview too.
    if (!m_renderer.stats().preview) m_previewDue = false;
    // A failed frame leaves no inputs behind, so the next paint tries again instead of taking the
    // framebuffer's content for current.
    m_drawnInputs = drawn ? std::optional(inputs) : std::nullopt;
    m_drawnRevision = revision;
    ++m_frames;
    emit frameDrawn();
    // Temporal antialiasing refines a still picture over a few more frames, then stops. A preview
    // is left on screen first: asked for at once, the full frame would be drawn before the window
    // showed the preview.
    if (m_renderer.stats().needsAnotherFrame) {
        if (m_renderer.stats().preview) {
            m_fullFrameDue = true;
            // Should the window not show it (hidden, no screen), the full frame still follows.
            QTimer::singleShot(1000, this, &PlanSceneView::drawFullFrame);
        } else {
            update();
        }
    }
}

// Reached from both frameSwapped and the one-second timer. The exchange lets whichever comes first
// ask for the full frame, and the later call finds the flag cleared and does nothing.
void PlanSceneView::drawFullFrame() {
    if (!std::exchange(m_fullFrameDue, false)) return;
    m_previewDue = false;
    update();
}

std::optional<QByteArray> PlanSceneView::pngData(bool highResolution) {
    QImage image;
    if (highResolution) {
        if (!m_glReady || !m_renderer.isReady()) return std::nullopt;
        // Outside paintGL the context is not current by itself, and both the framebuffer and the
        // renderer need it.
        makeCurrent();
        const QSize size = render::OffscreenRenderer::snapshotSize(QSize(width(), height()));
        QOpenGLFramebufferObject framebuffer(size, QOpenGLFramebufferObject::CombinedDepthStencil);
        if (framebuffer.isValid()) {
            render::RenderSettings settings;
            // As the off-screen snapshots: 8 samples where the device has them, else 4 and one frame.
            settings.samples = m_renderer.info().maxSamples >= 8 ? 8 : 4;
            settings.accumulatedFrames = m_renderer.info().maxSamples >= 8 ? 2 : 1;
            if (m_renderer.render(m_coordinator.scene(), cameraNode(),
                                  render::RenderTarget{framebuffer.handle(), size.width(), size.height(), 1},
                                  settings))
                image = framebuffer.toImage();
        }
        doneCurrent();
        // The view's own targets were sized for the snapshot.
        redraw();
    } else {
        image = grabFramebuffer();
    }
    if (image.isNull()) return std::nullopt;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG")) return std::nullopt;
    return bytes;
}

// --- Picking -----------------------------------------------------------------------------------------

std::optional<core::Point2> PlanSceneView::ground(QPointF point, double height) const {
    const scene::Node& camera = m_view.pointOfView ? *m_view.pointOfView : *m_coordinator.camera();
    glm::vec3 a = scene::Scene::unproject(camera, m_view.size, {float(point.x()), float(point.y()), 0});
    glm::vec3 b = scene::Scene::unproject(camera, m_view.size, {float(point.x()), float(point.y()), 1});
    double dy = double(b.y) - double(a.y);
    if (std::abs(dy) <= 1e-6) return std::nullopt;
    double t = (height - a.y) / dy;
    if (t < 0 || !std::isfinite(t)) return std::nullopt;
    return core::Point2{a.x + (b.x - a.x) * t, a.z + (b.z - a.z) * t};
}

// Takes the hits in the order the scene gives them and returns the first that belongs to an
// object. A hit is often on a part of an object, so its parents are searched for the nearest node
// named with the prefix: "object:a1" gives "a1". A hit without such a node is passed over for the
// next.
std::optional<std::string> PlanSceneView::objectAt(QPointF point) {
    for (const scene::HitResult& hit :
         m_coordinator.scene().hitTest(cameraNode(), m_view.size, toVec(point), scene::ObjectCategory)) {
        // A placement of an instance set (the building view) is an object of its own.
        if (hit.holder && hit.holder->instances())
            return std::string(hit.holder->instances()->id(hit.instance));
        for (const scene::Node* n = hit.node; n; n = n->parent())
            if (n->name().rfind("object:", 0) == 0) return n->name().substr(7);
    }
    return std::nullopt;
}

// --- Mouse -------------------------------------------------------------------------------------------

void PlanSceneView::beginNavigation(QPointF point) {
    m_navigating = true;
    m_inertia.stop();
    m_orbit.begin(cameraNode(), m_view.orbitTarget);
    m_lastPoint = point;
    m_velocity = glm::vec2(0);
    m_moveClock.start();
}

// The order of the cases decides who gets a left click: navigation with Alt or in the building
// view, then a point for the underlay, then placing the pending entry, and only then selection. A
// double click comes through here twice, as Qt sends a normal press before it.
void PlanSceneView::press(QMouseEvent* event, int clickCount) {
    setFocus(Qt::MouseFocusReason);
    m_navigating = false;
    if (!m_store || event->button() != Qt::LeftButton) return;
    editor::EditorStore& store = *m_store;
    const QPointF point = event->position();
    const Qt::KeyboardModifiers modifiers = event->modifiers();

    if (modifiers & Qt::AltModifier || store.viewMode() == core::ViewMode::Building) {
        beginNavigation(point);
        return;
    }
    if (store.underlayPick() != editor::EditorStore::UnderlayPick::None) {
        if (auto p = ground(point)) store.pickUnderlayPoint(*p);
        return;
    }
    if (store.pending()) {
        if (auto p = ground(point)) store.place(*p);
        m_coordinator.ghost(nullptr);
        scheduleSync();
        return;
    }
    if (auto id = objectAt(point)) {
        store.select(*id, modifiers & Qt::ControlModifier, clickCount > 1);
        // Shift duplicates the selection, after the select above has settled what it is and before
        // the drag begins.
        if (modifiers & Qt::ShiftModifier) {
            store.copy();
            store.paste();
        }
        if (!store.editableSelection().empty()) {
            // Empty when the pointer's ray misses the floor; mouseMoveEvent then moves nothing.
            m_dragStart = ground(point);
            m_dragging = false;
            store.beginDrag();
        }
    } else {
        store.select(std::nullopt, false, false);
        beginNavigation(point);
    }
}

void PlanSceneView::mousePressEvent(QMouseEvent* event) {
    press(event, 1);
}

void PlanSceneView::mouseDoubleClickEvent(QMouseEvent* event) {
    press(event, 2);
}

void PlanSceneView::mouseMoveEvent(QMouseEvent* event) {
    if (!m_store) return;
    editor::EditorStore& store = *m_store;
    const QPointF point = event->position();
    if (event->buttons() & Qt::LeftButton) {
        if (m_navigating) {
            glm::vec2 delta = toVec(point - m_lastPoint);
            // At least one millisecond, as two moves can arrive within the same one and the delta
            // is divided by this time.
            double seconds = std::max(m_moveClock.restart(), qint64(1)) / 1000.0;
            // Averaged with the previous value to smooth jerks. From rest, 10 pixels in 20 ms are
            // 500 pixels a second and give 250; a second such move gives 375.
            m_velocity = 0.5f * m_velocity + 0.5f * delta / float(seconds);
            m_lastPoint = point;
            m_orbit.drag(cameraNode(), delta);
            update();
            return;
        }
        if (m_dragStart) {
            if (auto p = ground(point)) {
                // Once passed, the threshold is not asked again, so the object can also be brought
                // back close to its start. From x = 1, a pointer at 1.02 moves nothing, while 1.03
                // moves the selection by 0.03. previewMove gets the whole distance from the start,
                // not the step since the last event.
                if (!m_dragging && m_dragStart->distance(*p) > dragThreshold) m_dragging = true;
                if (m_dragging)
                    store.previewMove(p->x - m_dragStart->x, p->z - m_dragStart->z,
                                      event->modifiers() & Qt::AltModifier);
            }
        }
        return;
    }
    // Hovering: the pending entry follows the mouse as a ghost, snapped as it would be placed.
    if (store.pending()) {
        if (auto p = ground(point)) {
            core::PlanObject object = store.pending()->instance();
            object.setX(p->x);
            object.setZ(p->z);
            store.applySnap(object, {});
            m_coordinator.ghost(&object);
            update();
        }
    }
}

void PlanSceneView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    if (m_navigating) {
        // A pause of more than 80 ms before the release means the user stopped on purpose, so the
        // view must not coast on with the speed of the last move.
        if (m_moveClock.isValid() && m_moveClock.elapsed() > 80) m_velocity = glm::vec2(0); // held still
        m_orbit.release(m_velocity, m_view.inertia);
        if (m_orbit.coasting()) {
            m_inertiaClock.start();
            m_inertia.start();
        }
    }
    if (m_store) m_store->finishDrag(false);
    m_dragStart.reset();
    m_dragging = false;
    m_navigating = false;
}

// Advances the coasting by the time really passed since the last step, so its speed does not
// depend on how punctually the 16 ms timer fires. The timer stops when the orbit reports no
// further motion.
void PlanSceneView::stepInertia() {
    double seconds = m_inertiaClock.restart() / 1000.0;
    if (!m_orbit.step(cameraNode(), seconds)) m_inertia.stop();
    update();
}

// Takes away the ghost only; the store's pending entry is not touched here, and the ghost returns
// with the next hover.
void PlanSceneView::leaveEvent(QEvent* event) {
    m_coordinator.ghost(nullptr);
    update();
    QOpenGLWidget::leaveEvent(event);
}

void PlanSceneView::wheelEvent(QWheelEvent* event) {
    // An ordinary wheel reports 120 per notch. Devices that report only pixels count 40 of them as
    // one notch. Each notch multiplies the zoom by 0.85: two forward give about 0.72, one back
    // about 1.18.
    double notches = event->angleDelta().y() / 120.0;
    if (notches == 0) notches = event->pixelDelta().y() / 40.0;
    if (notches == 0) return;
    m_inertia.stop();
    m_orbit.begin(cameraNode(), m_view.orbitTarget);
    m_orbit.zoom(cameraNode(), std::pow(0.85, notches));
    update();
    event->accept();
}

bool PlanSceneView::event(QEvent* event) {
    if (event->type() == QEvent::NativeGesture) {
        auto* gesture = static_cast<QNativeGestureEvent*>(event);
        if (gesture->gestureType() == Qt::ZoomNativeGesture) {
            const double magnification = gesture->value();
            scene::Node& camera = cameraNode();
            if (camera.camera() && camera.camera()->orthographic) {
                // An orthographic camera zooms through its scale, not its distance: a pinch of 0.1
                // turns 20 into 18, and the scale never goes below 1.
                camera.camera()->orthographicScale =
                    std::max(camera.camera()->orthographicScale * (1 - magnification), 1.0);
                // The scale is written directly and is no part of the world transform that paintGL
                // compares, so the node has to be told of the change.
                camera.touch();
            } else {
                m_orbit.begin(camera, m_view.orbitTarget);
                m_orbit.zoom(camera, 1 - magnification);
            }
            update();
            return true;
        }
    }
    return QOpenGLWidget::event(event);
}

// --- Keys and menu -----------------------------------------------------------------------------------

void PlanSceneView::keyPressEvent(QKeyEvent* event) {
    // Keys the plan does not use go on to the base class, which leaves them to the parent widget.
    if (!planKey(event)) QOpenGLWidget::keyPressEvent(event);
}

bool PlanSceneView::planKey(QKeyEvent* event) {
    if (!m_store) return false;
    editor::EditorStore& store = *m_store;
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    // Arrow keys move by 0.1, or by 0.01 with Shift for fine placing. Up is negative z in the
    // plan.
    const double step = shift ? 0.01 : 0.1;
    switch (event->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
        store.deleteSelection();
        return true;
    case Qt::Key_Escape:
        store.cancelInteraction();
        cancelDrag();
        return true;
    case Qt::Key_Left:
        store.nudge(-step, 0);
        return true;
    case Qt::Key_Right:
        store.nudge(step, 0);
        return true;
    case Qt::Key_Up:
        store.nudge(0, -step);
        return true;
    case Qt::Key_Down:
        store.nudge(0, step);
        return true;
    case Qt::Key_R:
        if (!store.editableSelection().empty()) store.rotate(shift ? 15 : 90);
        // The key counts as used even when nothing can be rotated, so it does not reach other
        // widgets.
        return true;
    default:
        return false;
    }
}

// A guest dragged from the guest list: dropped on a seat or table, it takes that place.
void PlanSceneView::dragEnterEvent(QDragEnterEvent* event) {
    if (m_store && event->mimeData()->hasFormat(QString::fromLatin1(guestMimeType)))
        event->acceptProposedAction();
}

void PlanSceneView::dragMoveEvent(QDragMoveEvent* event) {
    if (!m_store || !event->mimeData()->hasFormat(QString::fromLatin1(guestMimeType))) return;
    // Only over an object: empty floor takes no guest.
    if (objectAt(event->position()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void PlanSceneView::dropEvent(QDropEvent* event) {
    if (!m_store || !event->mimeData()->hasFormat(QString::fromLatin1(guestMimeType))) return;
    const std::string guestID = event->mimeData()->data(QString::fromLatin1(guestMimeType)).toStdString();
    std::optional<std::string> target = objectAt(event->position());
    if (!target) return;
    editor::GuestOperations::assignGuest(*m_store, guestID, *target);
    event->acceptProposedAction();
}

void PlanSceneView::cancelDrag() {
    // True abandons the move, where mouseReleaseEvent passes false to keep it. The store is asked
    // first whether a drag is under way, since this also runs on Escape without one.
    if (m_store && m_store->dragInitial()) m_store->finishDrag(true);
    m_dragStart.reset();
    m_dragging = false;
    m_coordinator.ghost(nullptr);
    update();
}

QMenu* PlanSceneView::contextMenu(QPointF point) {
    if (!m_store) return nullptr;
    editor::EditorStore* store = m_store;
    // An object that is already selected keeps the whole selection, so the menu's actions apply to
    // all of it. Over empty floor the selection stays as it is.
    if (auto id = objectAt(point); id && !store->selection().count(*id)) store->select(*id, false, false);
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setAccessibleName(Text::tr("Kontextmenü"));
    PopupAccessibility::attach(this, menu);
    // popup returns at once and the menu outlives this call, so its actions hold the store weakly
    // and do nothing if it has gone by then.
    QPointer<editor::EditorStore> weak = store;
    menu->addAction(Text::tr("Duplizieren"), this, [weak] {
        if (!weak) return;
        weak->copy();
        weak->paste();
    });
    menu->addAction(Text::tr("Gruppieren"), this, [weak] {
        if (weak) weak->group();
    });
    menu->addAction(Text::tr("Gruppe auflösen"), this, [weak] {
        if (weak) weak->ungroup();
    });
    menu->addAction(Text::tr("Sperren oder entsperren"), this, [weak] {
        if (weak) weak->lockSelection();
    });
    menu->addAction(Text::tr("Löschen"), this, [weak] {
        if (weak) weak->deleteSelection();
    });
    return menu;
}

void PlanSceneView::contextMenuEvent(QContextMenuEvent* event) {
    if (QMenu* menu = contextMenu(event->pos())) menu->popup(event->globalPos());
}

} // namespace kovela::ui
