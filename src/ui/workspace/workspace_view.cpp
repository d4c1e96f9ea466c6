/*
 * Puts together a project window's content and keeps it in step with the editor store. Control
 * runs in a loop: buttons, menu entries and the name field call the store, and its change signals
 * run the refresh methods, which copy its state into the widgets. The constructor builds header,
 * splitter and footer before the sheet host, the first scheme and the connections, since those
 * work on the finished widgets. The light or dark scheme is kept here instead of in the store, so
 * setDark passes it on to the planning area, the sheets and outside listeners.
 */
#include "ui/workspace/workspace_view.h"

#include "editor/app_resources.h"
#include "editor/editor_store.h"
#include "ui/controls/action_button.h"
#include "ui/controls/divider.h"
#include "ui/controls/native_popup.h"
#include "ui/controls/studio_style.h"
#include "ui/controls/symbol_view.h"
#include "ui/panels/catalog_panel.h"
#include "ui/panels/inspector_panel.h"
#include "ui/viewport/plan_scene_view.h"
#include "ui/workspace/planning_area.h"
#include "ui/workspace/sheet_host.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QSplitter>
#include <QVBoxLayout>

namespace kovela::ui {

namespace {
// The context of this file's texts in the translation.
struct Text {
    // Gives the texts the plain context "WorkspaceView". The class's own tr(), from Q_OBJECT,
    // would look them up under the name with its namespaces, so texts here go through Text::tr.
    Q_DECLARE_TR_FUNCTIONS(WorkspaceView)
};
} // namespace

WorkspaceView::WorkspaceView(editor::EditorStore* store, QWidget* parent) : QWidget(parent), m_store(store) {
    setAccessibleName(Text::tr("Arbeitsbereich"));
    setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    layout->addWidget(buildHeader());
    layout->addWidget(new Divider(Qt::Horizontal, this));

    m_split = new QSplitter(Qt::Horizontal, this);
    // A drag on a handle stops at a panel's minimum width. Panels disappear only through
    // refreshPanels.
    m_split->setChildrenCollapsible(false);
    m_split->setHandleWidth(1);
    m_catalog = new CatalogPanel(store, m_split);
    m_catalog->setMinimumWidth(220);
    m_catalog->setMaximumWidth(360);
    m_planning = new PlanningArea(store, m_split);
    m_inspector = new InspectorPanel(store, m_split);
    m_inspector->setMinimumWidth(250);
    m_inspector->setMaximumWidth(380);
    m_split->addWidget(m_catalog);
    m_split->addWidget(m_planning);
    m_split->addWidget(m_inspector);
    // Only the plan has a stretch factor, so it takes up the change when the window is resized.
    m_split->setStretchFactor(0, 0);
    m_split->setStretchFactor(1, 1);
    m_split->setStretchFactor(2, 0);
    // Starting widths for a total of 1440. On another width the splitter shares out the difference
    // by these weights, within the limits set above, such as 220 to 360 for the catalogue.
    m_split->setSizes({265, 890, 285});
    layout->addWidget(m_split, 1);

    layout->addWidget(new Divider(Qt::Horizontal, this));
    layout->addWidget(buildFooter());

    // The host reacts to later sheet changes only. A sheet that is already set appears when
    // takeViewFrom calls showCurrent.
    m_sheets = new SheetHost(store, this);
    // Applied directly and not through setDark, so no schemeChanged is emitted during
    // construction.
    StudioStyle::applyScheme(this, StudioStyle::lightPalette());
    m_planning->applyScheme(StudioStyle::lightPalette());

    if (store) {
        connect(store, &editor::EditorStore::showCatalogChanged, this, &WorkspaceView::refreshPanels);
        connect(store, &editor::EditorStore::showInspectorChanged, this, &WorkspaceView::refreshPanels);
        connect(store, &editor::EditorStore::projectChanged, this, &WorkspaceView::refreshTitle);
        connect(store, &editor::EditorStore::statusChanged, this,
                [this] { m_status->setText(QString::fromStdString(m_store->status())); });
        connect(store, &editor::EditorStore::errorChanged, this, &WorkspaceView::refreshError);
    }
    // The signals report later changes only, so the first state is read here. The status was read
    // in buildFooter, and an error waits for showEvent.
    refreshPanels();
    refreshTitle();
}

void WorkspaceView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A message that arrived before the window was up is shown now.
    QMetaObject::invokeMethod(this, &WorkspaceView::refreshError, Qt::QueuedConnection);
}

QWidget* WorkspaceView::buildHeader() {
    m_header = new QWidget(this);
    m_header->setAccessibleName(Text::tr("Kopfzeile"));
    m_header->setFixedHeight(58);
    auto* row = new QHBoxLayout(m_header);
    row->setContentsMargins(18, 0, 18, 0);
    row->setSpacing(12);

    auto* brand = new QWidget(m_header);
    brand->setFixedWidth(225);
    auto* brandRow = new QHBoxLayout(brand);
    brandRow->setContentsMargins(0, 0, 0, 0);
    brandRow->setSpacing(8);
    brandRow->addWidget(new SymbolView("cube.transparent.fill", 25, StudioStyle::green(), brand));
    auto* name = new QLabel(QStringLiteral("Kovela"), brand);
    name->setFont(StudioStyle::font(21, QFont::DemiBold));
    brandRow->addWidget(name);
    auto* version = new QLabel(QString::fromStdString(editor::AppResources::version()), brand);
    version->setFont(StudioStyle::monospaced(10, QFont::Medium));
    version->setContentsMargins(0, 7, 0, 0);
    StudioStyle::markSecondary(version);
    brandRow->addWidget(version);
    brandRow->addStretch(1);
    row->addWidget(brand);

    row->addWidget(new Divider(Qt::Vertical, m_header, 24));

    m_name = new QLineEdit(m_header);
    m_name->setPlaceholderText(Text::tr("Projektname"));
    m_name->setAccessibleName(Text::tr("Projektname"));
    m_name->setFrame(false);
    m_name->setFont(StudioStyle::font(13, QFont::Medium));
    m_name->setMaximumWidth(260);
    m_name->setMinimumWidth(120);
    m_name->setAttribute(Qt::WA_MacShowFocusRect, false);
    QPalette clear = m_name->palette();
    clear.setColor(QPalette::Base, Qt::transparent);
    m_name->setPalette(clear);
    // Only Return submits; leaving the field keeps the typed text without passing it to the store.
    // renamed() is emitted even if the title is the same as before.
    connect(m_name, &QLineEdit::returnPressed, this, [this] {
        if (!m_store) return;
        m_name->setModified(false);
        m_store->setTitle(m_name->text().toStdString());
        emit renamed();
    });
    // The field grows up to its maximum of 260, and the stretch after it pushes the buttons to the
    // right edge.
    row->addWidget(m_name, 1);
    row->addStretch(1);

    // Buttons appear in the order of these calls and are also recorded in m_headerButtons, where
    // headerButton finds them by their translated title.
    auto addButton = [this, row](const QString& title, const char* icon, std::function<void()> action) {
        auto* button = new ActionButton(title, icon, std::move(action), m_header);
        m_headerButtons.push_back(button);
        row->addWidget(button);
        return button;
    };
    addButton(Text::tr("Projekte"), "square.grid.2x2", [this] {
        if (m_store) m_store->setSheet(core::SheetKind::Projects);
    });
    addButton(Text::tr("Sichern"), "square.and.arrow.down", [this] {
        if (m_store) m_store->save(false);
    });

    m_export = new NativePopup(m_header);
    m_export->setFixedSize(130, 32);
    // The menu entries hold a guarded pointer to the store instead of the view, and do nothing
    // once the store is gone.
    QPointer<editor::EditorStore> weak = m_store;
    m_export->setContent(Text::tr("Export"), std::string("square.and.arrow.up"),
                         {{Text::tr("Projektdatei (JSON)"),
                           [weak] {
                               if (weak) weak->exportJSON();
                           }},
                          {Text::tr("Materialliste (CSV)"),
                           [weak] {
                               if (weak) weak->exportMaterials();
                           }},
                          {Text::tr("Ansicht (PNG)"),
                           [weak] {
                               if (weak) weak->exportImage();
                           }},
                          {Text::tr("Grundriss (PDF)"),
                           [weak] {
                               if (weak) weak->setSheet(core::SheetKind::PdfExport);
                           }},
                          {Text::tr("CAD Grundriss (DXF)"), [weak] {
                               if (weak) weak->exportDXF();
                           }}});
    row->addWidget(m_export);

    addButton(Text::tr("Hell / Dunkel"), "moon", [this] { setDark(!m_dark); });
    addButton(Text::tr("Hilfe"), "questionmark.circle", [this] {
        if (m_store) m_store->setSheet(core::SheetKind::Help);
    });
    return m_header;
}

QWidget* WorkspaceView::buildFooter() {
    auto* footer = new QWidget(this);
    footer->setAccessibleName(Text::tr("Statuszeile"));
    footer->setFixedHeight(29);
    auto* row = new QHBoxLayout(footer);
    row->setContentsMargins(16, 0, 16, 0);
    row->setSpacing(10);
    row->addWidget(new SymbolView("checkmark.circle", 13, std::nullopt, footer));
    m_status = new QLabel(m_store ? QString::fromStdString(m_store->status()) : QString(), footer);
    m_status->setFont(StudioStyle::font(11));
    // With the width hint ignored, a long message is cut off at the label's edge instead of
    // forcing the window wider. The minimum below keeps 80 pixels for it.
    m_status->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_status->setMinimumWidth(80);
    // No name of its own: assistive technology reads the message, in the footer "Statuszeile".
    row->addWidget(m_status, 1);
    // Alt is the key that turns a drag in the viewport into navigation on this desktop.
    auto* hint =
        new QLabel(Text::tr("Ziehen: Objekt bewegen   ·   Alt + Ziehen: Ansicht   ·   R: drehen"), footer);
    hint->setFont(StudioStyle::font(11));
    StudioStyle::markSecondary(hint);
    row->addWidget(hint);
    auto* version = new QLabel(
        Text::tr("Linux · %1").arg(QString::fromStdString(editor::AppResources::version())), footer);
    version->setFont(StudioStyle::monospaced(10));
    StudioStyle::markSecondary(version);
    row->addWidget(version);
    return footer;
}

// The scheme comes first and the sheet last, so a sheet opened here is built in the right colours.
// Display options are only ever opened, never closed, to match the other view.
void WorkspaceView::takeViewFrom(const WorkspaceView& other) {
    if (other.dark() != m_dark) setDark(other.dark());
    m_split->setSizes(other.m_split->sizes());
    if (other.m_planning->displayOptionsOpen()) m_planning->setDisplayOptionsOpen(true);
    viewport()->takePointOfView(*other.viewport());
    m_sheets->showCurrent();
}

// Compares with the translated title, returns the first match, and null if there is none.
ActionButton* WorkspaceView::headerButton(const QString& title) const {
    for (ActionButton* button : m_headerButtons)
        if (button->title() == title) return button;
    return nullptr;
}

PlanSceneView* WorkspaceView::viewport() const {
    return m_planning->viewport();
}

void WorkspaceView::setDark(bool dark) {
    m_dark = dark;
    const QPalette palette = dark ? StudioStyle::darkPalette() : StudioStyle::lightPalette();
    StudioStyle::applyScheme(this, palette);
    m_planning->applyScheme(palette);
    m_sheets->setScheme(palette);
    // The text must stay identical to the one in buildHeader, because the result is used without a
    // null check. The icon stands for the scheme the next click brings: a sun while dark, a moon
    // while light.
    headerButton(Text::tr("Hell / Dunkel"))->setIcon(dark ? "sun.max" : "moon");
    emit schemeChanged(palette);
}

void WorkspaceView::refreshPanels() {
    if (!m_store) return;
    m_catalog->setVisible(m_store->showCatalog());
    m_inspector->setVisible(m_store->showInspector());
}

void WorkspaceView::refreshTitle() {
    if (!m_store) return;
    std::string title = m_store->project().title();
    // Keeps unsubmitted typing when the project changes but its title does not: with "A" shown and
    // "B" typed, a change that leaves the title at "A" returns here and "B" stays. The flag lets
    // the first call through even for an empty title.
    if (m_titleShown && title == m_shownTitle) return;
    m_titleShown = true;
    // Any change of the project's title replaces what is typed but not submitted.
    m_shownTitle = std::move(title);
    m_name->setText(QString::fromStdString(m_shownTitle));
}

// Keeps at most one alert, matching the store's error: none closes it, a new text replaces the one
// in the open alert.
void WorkspaceView::refreshError() {
    if (!m_store) return;
    const std::optional<std::string>& error = m_store->error();
    if (!error) {
        if (m_alert) {
            QMessageBox* alert = m_alert;
            // Cleared before close(), which can run the finished handler at once. If that leads
            // back into this method, it finds no alert and doesn't close it a second time.
            m_alert = nullptr;
            alert->close();
            alert->deleteLater();
        }
        return;
    }
    if (!isVisible()) return; // shown when the window appears
    if (m_alert) {
        m_alert->setText(QString::fromStdString(*error));
        return;
    }
    auto* alert = new QMessageBox(QMessageBox::Warning, QStringLiteral("Kovela"),
                                  QString::fromStdString(*error), QMessageBox::Ok, window());
    alert->setWindowModality(Qt::WindowModal);
    alert->setAccessibleName(QStringLiteral("Kovela"));
    m_alert = alert;
    connect(alert, &QMessageBox::finished, this, [this, alert] {
        // Forgotten before the error is cleared, so a refreshError set off by setError doesn't try
        // to close the alert that has just finished.
        if (m_alert == alert) m_alert = nullptr;
        alert->deleteLater();
        if (m_store) m_store->setError(std::nullopt);
    });
    // open() returns at once, unlike exec(), so the result is handled in the finished handler
    // above.
    alert->open();
}

} // namespace kovela::ui
