#include "ui/workspace/plan_window.h"

#include "editor/editor_store.h"
#include "ui/app/app_delegate.h"
#include "ui/controls/studio_style.h"
#include "ui/menus/menu_bar.h"
#include "ui/viewport/plan_scene_view.h"
#include "ui/workspace/own_model_dialog.h"
#include "ui/workspace/plan_keys.h"
#include "ui/workspace/workspace_view.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFocusEvent>
#include <QInputDialog>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QMouseEvent>
#include <QScreen>

namespace kovela::ui {

namespace {
// The context of this file's texts in the translation.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(PlanWindow)
};
} // namespace

namespace fs = std::filesystem;

PlanWindow::PlanWindow(std::unique_ptr<editor::EditorStore> store, AppDelegate* app, QWidget* parent)
    : QMainWindow(parent), m_store(std::move(store)), m_app(app) {
    setAttribute(Qt::WA_DeleteOnClose);
    setMinimumSize(1100, 700);
    buildViews();
    m_store->setWindow(this);
    updateTitle();
    setWindowModified(m_store->dirty());
    if (m_store->currentURL()) setRepresentedFile(*m_store->currentURL());
    qApp->installEventFilter(this);
    // Keys go to the plan until the user picks a field.
    m_workspace->viewport()->setFocus(Qt::OtherFocusReason);
}

void PlanWindow::buildViews() {
    m_workspace = new WorkspaceView(m_store.get(), this);
    setCentralWidget(m_workspace);
    connect(m_workspace, &WorkspaceView::renamed, this, &PlanWindow::updateTitle);
    // A bar of its own each time: the old one goes with its menus and actions.
    auto* bar = new QMenuBar(this);
    bar->setPalette(m_workspace->dark() ? StudioStyle::darkPalette() : StudioStyle::lightPalette());
    setMenuBar(bar);
    m_menus = m_app ? new MenuBar(bar, *m_app) : nullptr;
    connect(m_workspace, &WorkspaceView::schemeChanged, bar,
            [bar](const QPalette& palette) { bar->setPalette(palette); });
}

void PlanWindow::rebuildViews() {
    // The dying views must not write into the editor (a field's typing, a closed sheet).
    WorkspaceView* old = m_workspace;
    for (QWidget* widget : old->findChildren<QWidget*>())
        widget->blockSignals(true);
    old->blockSignals(true);
    if (QMessageBox* alert = old->errorAlert()) {
        alert->blockSignals(true);
        delete alert;
    }
    // The new workspace replaces the old one, which stays in this window until it goes: its
    // 3-D view keeps its context while the new one takes its camera.
    buildViews();
    m_workspace->takeViewFrom(*old);
    delete old;
    updateTitle();
    if (m_app) m_app->refreshMenus();
    m_workspace->viewport()->setFocus(Qt::OtherFocusReason);
}

// Members are destroyed before the base class deletes its child widgets. Left to QMainWindow, the
// workspace would outlive m_store while holding a plain pointer to it, so the central widget is
// deleted here by hand.
PlanWindow::~PlanWindow() {
    // The filter goes first, so that focus events caused by taking down the views no longer reach
    // this window.
    qApp->removeEventFilter(this);
    m_store->setWindow(nullptr);
    // The views go before the state they show; the state waits for its last draft.
    delete takeCentralWidget();
    // eventFilter(), zoomsAt() and viewportPNG() test this pointer, so a late call finds null and
    // not a deleted workspace.
    m_workspace = nullptr;
    m_store->waitForDrafts();
}

void PlanWindow::updateTitle() {
    // Qt replaces the [*] placeholder with its edited marker while the window is flagged as
    // modified, and removes it otherwise. Without the placeholder setWindowModified() would have
    // nowhere to show the marker.
    setWindowTitle(QString::fromStdString(m_store->project().title()) + QStringLiteral("[*]"));
}

void PlanWindow::zoom() {
    if (isMaximized())
        showNormal();
    else
        showMaximized();
}

bool PlanWindow::zoomsAt(QPoint point) const {
    if (isFullScreen() || !m_workspace) return false;
    // The header's top is taken in window coordinates, so a menu bar above it moves the zone down.
    // With the header at y = 24, a point counts from y = 24 to 51 and from x = 121.
    const int headerTop = m_workspace->header()->mapTo(this, QPoint(0, 0)).y();
    return point.y() >= headerTop && point.y() < headerTop + 28 && point.x() > 120;
}

bool PlanWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn && watched->isWidgetType()) {
        m_focused = static_cast<QWidget*>(watched);
        m_focusReason = static_cast<QFocusEvent*>(event)->reason();
    }
    // The plan's keys reach the plan from a list or button of this window, not only from the view.
    // The application's filter sees a key once per widget it travels up through: take it at the
    // widget that has the focus.
    if (event->type() == QEvent::KeyPress && watched == QApplication::focusWidget() &&
        static_cast<QWidget*>(watched)->window() == this && m_workspace &&
        watched != m_workspace->viewport()) {
        auto* key = static_cast<QKeyEvent*>(event);
        const Qt::FocusReason reason = watched == m_focused ? m_focusReason : Qt::OtherFocusReason;
        if (PlanKeys::belongsToPlan(static_cast<QWidget*>(watched), reason, *key) &&
            m_workspace->viewport()->planKey(key))
            return true;
    }
    // A text field takes Ctrl+Z for itself: once its value is committed, the project's undo wins.
    // With nothing to undo in the project the menu item is off and the key comes to the field
    // after all: it must not undo the field's committed typing either.
    if ((event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) &&
        watched == QApplication::focusWidget() && static_cast<QWidget*>(watched)->window() == this) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool undo = key->matches(QKeySequence::Undo), redo = key->matches(QKeySequence::Redo);
        auto* widget = static_cast<QWidget*>(watched);
        if ((undo || redo) && PlanKeys::isTextInput(widget) &&
            !textViewTakes(widget, undo ? MenuCommand::Undo : MenuCommand::Redo)) {
            // Not claimed as a shortcut, so the menu's item gets it; as a key, taken by nobody.
            if (event->type() == QEvent::ShortcutOverride)
                event->ignore();
            else
                event->accept();
            return true;
        }
    }
    if (event->type() == QEvent::MouseButtonDblClick && watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (widget->window() == this && mouse->button() == Qt::LeftButton &&
            zoomsAt(widget->mapTo(this, mouse->position().toPoint()))) {
            zoom();
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void PlanWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && m_app) m_app->refreshMenus();
}

void PlanWindow::closeEvent(QCloseEvent* event) {
    if (m_app && !m_app->windowShouldClose(this)) {
        event->ignore();
        return;
    }
    event->accept();
    // With WA_DeleteOnClose an accepted close leads to the window's deletion, so the delegate is
    // told here, while the pointer it receives still refers to a complete window.
    if (m_app) m_app->windowWillClose(this);
}

// --- What the editor needs from its window ---------------------------------------------------------

void PlanWindow::setDocumentEdited(bool edited) {
    setWindowModified(edited);
}

void PlanWindow::openNewWindow(const core::Project& project) {
    if (m_app) m_app->newWindow(project);
}

std::optional<std::string> PlanWindow::clipboardData(std::string_view format) {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    const QString type = QString::fromUtf8(format.data(), qsizetype(format.size()));
    if (!data || !data->hasFormat(type)) return std::nullopt;
    const QByteArray bytes = data->data(type);
    // The length is passed along, so zero bytes inside the data survive. An absent format gives
    // nullopt, a present but empty one an empty string.
    return std::string(bytes.constData(), std::size_t(bytes.size()));
}

void PlanWindow::setClipboardData(std::string_view format, const std::string& bytes) {
    auto* data = new QMimeData;
    data->setData(QString::fromUtf8(format.data(), qsizetype(format.size())),
                  QByteArray(bytes.data(), qsizetype(bytes.size())));
    // The clipboard takes ownership of the data object, so it must not be deleted here.
    QGuiApplication::clipboard()->setMimeData(data);
}

std::optional<fs::path> PlanWindow::chooseSaveLocation(const std::string& proposedName,
                                                       const std::string& fileType) {
    const bool folder = fileType == "org.kovela.project";
    const QString suffix = folder ? QStringLiteral("kovela") : QString::fromStdString(fileType);
    QFileDialog dialog(this, Text::tr("Sichern"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(folder ? Text::tr("Kovela-Projekt (*.kovela)")
                                : Text::tr("%1-Datei (*.%2)").arg(suffix.toUpper(), suffix));
    dialog.setDefaultSuffix(suffix);
    dialog.selectFile(QString::fromStdString(proposedName));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    QString chosen = dialog.selectedFiles().first();
    if (!chosen.endsWith(QLatin1Char('.') + suffix, Qt::CaseInsensitive)) chosen += QLatin1Char('.') + suffix;
    return fs::path(chosen.toStdString());
}

std::optional<fs::path> PlanWindow::chooseUnderlayFile() {
    QFileDialog dialog(this, Text::tr("Hallenplan importieren"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters(
        {Text::tr("Hallenpläne (*.dxf *.DXF *.pdf *.PDF *.png *.PNG *.jpg *.JPG *.jpeg *.JPEG)"),
         Text::tr("Alle Dateien (*)")});
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return fs::path(dialog.selectedFiles().first().toStdString());
}

std::optional<fs::path> PlanWindow::chooseModelFile() {
    QFileDialog dialog(this, Text::tr("Eigenes Modell importieren"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters(
        {Text::tr("3-D-Modelle (*.glb *.gltf *.obj *.fbx *.dae *.3ds *.stl *.ply *.GLB *.GLTF "
                  "*.OBJ *.FBX *.DAE *.3DS *.STL *.PLY)"),
         Text::tr("Alle Dateien (*)")});
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return fs::path(dialog.selectedFiles().first().toStdString());
}

std::optional<editor::OwnModelChoice> PlanWindow::confirmOwnModel(const editor::ImportedModel& imported) {
    OwnModelDialog dialog(imported, this);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.choice();
}

std::optional<int> PlanWindow::choosePdfPage(int pageCount) {
    bool ok = false;
    int page = QInputDialog::getInt(this, Text::tr("Hallenplan importieren"),
                                    Text::tr("Seite der PDF-Datei (1 bis %1):").arg(pageCount), 1, 1,
                                    pageCount, 1, &ok);
    if (!ok) return std::nullopt;
    return page;
}

std::optional<double> PlanWindow::askCalibrationLength(double measured) {
    bool ok = false;
    double length = QInputDialog::getDouble(this, Text::tr("Hallenplan kalibrieren"),
                                            Text::tr("Wahre Länge zwischen den beiden Punkten (m):"),
                                            measured, 0.001, 100000, 3, &ok);
    if (!ok) return std::nullopt;
    return length;
}

std::vector<fs::path> PlanWindow::chooseFilesToOpen(const std::string& message, bool multiple) {
    QFileDialog dialog(this, QString::fromStdString(message));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(multiple ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    dialog.setNameFilter(Text::tr("Kovela-Projekte (*.json *.kovela)"));
    // A project folder is chosen by opening it, as a file would be.
    QStringList chosen;
    connect(&dialog, &QFileDialog::directoryEntered, &dialog, [&](const QString& directory) {
        if (!directory.endsWith(QStringLiteral(".kovela"))) return;
        chosen = {directory};
        static_cast<QDialog&>(dialog).done(QDialog::Accepted);
    });
    if (dialog.exec() != QDialog::Accepted) return {};
    if (chosen.isEmpty()) chosen = dialog.selectedFiles();
    std::vector<fs::path> paths;
    for (const QString& file : chosen) {
        fs::path path = file.toStdString();
        // The manifest inside a project folder stands for the folder.
        if (path.filename() == "manifest.json" && path.parent_path().extension() == ".kovela")
            path = path.parent_path();
        paths.push_back(path);
    }
    return paths;
}

void PlanWindow::setRepresentedFile(const fs::path& file) {
    setWindowFilePath(QString::fromStdString(file.string()));
}

void PlanWindow::noteRecentDocument(const fs::path&) {
    // Linux desktops keep no program-independent list that a program adds to by a call.
}

void PlanWindow::projectOpened(const std::string& projectID, const fs::path& file) {
    if (m_app) m_app->projectOpened(projectID, file);
}

std::optional<std::string> PlanWindow::viewportPNG(bool highResolution) {
    if (!m_workspace) return std::nullopt;
    std::optional<QByteArray> bytes = m_workspace->viewport()->pngData(highResolution);
    if (!bytes) return std::nullopt;
    return std::string(bytes->constData(), std::size_t(bytes->size()));
}

} // namespace kovela::ui
