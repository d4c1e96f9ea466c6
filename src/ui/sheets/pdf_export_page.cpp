/*
 * Builds the two sheet pages that deal with PDF plans: the export form with its live preview, and
 * the settings page with the planner's name. The export page works on one set of options,
 * m_options. Choices go through change(), which edits that set, writes it back into the controls
 * and starts a short timer for the preview. The planner's name takes another path, straight into
 * the store's settings. Exporting remembers the options, closes the sheet and then hands a copy to
 * the store.
 */
#include "ui/sheets/pdf_export_page.h"

#include "editor/app_resources.h"
#include "editor/editor_store.h"
#include "editor/pdf_export_settings.h"
#include "ui/controls/divider.h"
#include "ui/controls/native_popup.h"
#include "ui/controls/studio_style.h"
#include "ui/controls/toggle_switch.h"
#include "ui/sheets/sheet_widgets.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <exception>

namespace kovela::ui {

namespace {
// The context of this file's texts in the translation.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(PdfExportPage)
};
} // namespace

namespace {

// These titles are also keys: they become the segments' object names, and the handlers and
// showOptions() compare against them. Each call translates afresh, so a match needs the same
// language on both sides.
QString portrait() {
    return Text::tr("Hochformat");
}
QString landscape() {
    return Text::tr("Querformat");
}
QString perRoom() {
    return Text::tr("Ein Blatt je Raum");
}
QString perFloor() {
    return Text::tr("Ein Blatt je Etage");
}
QString standardScale() {
    return Text::tr("Standard (1:100 · 2ⁿ)");
}
QString automaticScale() {
    return Text::tr("automatisch");
}

// Shared by both pages. The field starts with the stored name but saves nothing itself; each page
// connects textEdited for that. The field holds at most 200 characters, so a longer stored name is
// shown cut.
QLineEdit* plannerEdit(editor::EditorStore& store, QWidget* parent) {
    auto* field = new QLineEdit(parent);
    field->setPlaceholderText(Text::tr("Name im Schriftfeld der Pläne"));
    field->setAccessibleName(Text::tr("Planer"));
    field->setMinimumHeight(28);
    field->setMaxLength(200);
    field->setText(QString::fromStdString(editor::PdfExportSettings::planner(store.settings())));
    StudioStyle::setSchemeStyleSheet(
        field, QStringLiteral("QLineEdit { border: 1px solid {mid}; border-radius: 7px; "
                              "padding: 2px 8px; background: {base}; color: {text}; }"));
    return field;
}

QLabel* rowTitle(const QString& text, QWidget* parent) {
    return sheetLabel(text, SheetFonts::body, QFont::Normal, parent);
}

} // namespace

QString PdfExportPage::scaleTitle(const editor::PlanPdfOptions& options) {
    switch (options.scaleMode) {
    case editor::PlanScaleMode::Standard:
        return standardScale();
    case editor::PlanScaleMode::Automatic:
        return automaticScale();
    case editor::PlanScaleMode::Fixed:
        return QStringLiteral("1:%1").arg(options.scale);
    }
    return standardScale();
}

// m_options starts from the remembered options and is not stored again until exportPlan(), so
// cancelling drops the changes. showOptions() fills the controls at the end, once all of them
// exist.
PdfExportPage::PdfExportPage(editor::EditorStore& store, QWidget* parent)
    : QWidget(parent), m_store(&store), m_options(editor::PdfExportSettings::remembered(store.settings())) {
    setAccessibleName(Text::tr("PDF-Export"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* body = new QHBoxLayout;
    body->setContentsMargins(20, 16, 20, 16);
    body->setSpacing(20);
    auto* form = new QGridLayout;
    form->setHorizontalSpacing(12);
    form->setVerticalSpacing(12);
    int row = 0;
    auto addRow = [&](const QString& title, QWidget* control) {
        form->addWidget(rowTitle(title, this), row, 0, Qt::AlignLeft | Qt::AlignVCenter);
        form->addWidget(control, row, 1);
        control->setAccessibleName(title);
        ++row;
    };

    QStringList papers;
    for (editor::PaperSize size : {editor::PaperSize::A4, editor::PaperSize::A3, editor::PaperSize::A2,
                                   editor::PaperSize::A1, editor::PaperSize::A0})
        papers << QString::fromStdString(editor::Exports::text(size));
    m_paper = new SegmentedPicker(papers, this);
    addRow(Text::tr("Papier"), m_paper);
    m_orientation = new SegmentedPicker({portrait(), landscape()}, this);
    addRow(Text::tr("Ausrichtung"), m_orientation);
    m_scale = new NativePopup(this);
    addRow(Text::tr("Maßstab"), m_scale);
    m_pages = new SegmentedPicker({perRoom(), perFloor()}, this);
    addRow(Text::tr("Seiten"), m_pages);
    m_labels = new ToggleSwitch(Text::tr("Beschriftung"), this);
    form->addWidget(m_labels, row++, 0, 1, 2);
    m_materialList = new ToggleSwitch(Text::tr("Materialliste"), this);
    form->addWidget(m_materialList, row++, 0, 1, 2);
    m_planner = plannerEdit(store, this);
    addRow(Text::tr("Planer"), m_planner);
    // row is 7 here, one past the planner's row 6, so an empty row takes the spare height and the
    // controls stay at the top.
    form->setRowStretch(row, 1);
    form->setColumnStretch(1, 1);
    body->addLayout(form, 0);

    auto* previewColumn = new QVBoxLayout;
    previewColumn->setSpacing(6);
    m_preview = new QLabel(this);
    m_preview->setAlignment(Qt::AlignCenter);
    // An explicit minimum overrides the label's own hint, which grows with its pixmap; without it
    // a large preview would keep the page from shrinking again.
    m_preview->setMinimumSize(260, 260);
    m_preview->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_preview->setAccessibleName(Text::tr("Vorschau der ersten Seite"));
    previewColumn->addWidget(m_preview, 1);
    m_previewNote = noteLabel(Text::tr("Vorschau der ersten Seite"), this);
    m_previewNote->setAlignment(Qt::AlignCenter);
    previewColumn->addWidget(m_previewNote);
    body->addLayout(previewColumn, 1);
    layout->addLayout(body, 1);

    layout->addWidget(new Divider(Qt::Horizontal, this));
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(20, 12, 20, 16);
    buttons->setSpacing(10);
    buttons->addStretch(1);
    auto* cancel = new SheetButton(Text::tr("Abbrechen"), this);
    m_export = new SheetButton(Text::tr("Exportieren …"), this);
    buttons->addWidget(cancel);
    buttons->addWidget(m_export);
    layout->addLayout(buttons);

    m_previewTimer = new QTimer(this);
    m_previewTimer->setSingleShot(true);
    m_previewTimer->setInterval(40);
    connect(m_previewTimer, &QTimer::timeout, this, &PdfExportPage::drawPreview);

    connect(m_paper, &SegmentedPicker::chosen, this, [this](const QString& title) {
        change([&](editor::PlanPdfOptions& o) {
            if (auto paper = editor::Exports::paperSizeFromText(title.toStdString())) o.paper = *paper;
        });
    });
    connect(m_orientation, &SegmentedPicker::chosen, this, [this](const QString& title) {
        change([&](editor::PlanPdfOptions& o) { o.landscape = title == landscape(); });
    });
    connect(m_pages, &SegmentedPicker::chosen, this, [this](const QString& title) {
        change([&](editor::PlanPdfOptions& o) { o.perFloor = title == perFloor(); });
    });
    connect(m_labels, &ToggleSwitch::switched, this,
            [this](bool on) { change([&](editor::PlanPdfOptions& o) { o.labels = on; }); });
    connect(m_materialList, &ToggleSwitch::switched, this,
            [this](bool on) { change([&](editor::PlanPdfOptions& o) { o.materialList = on; }); });
    // The planner is a setting of its own: kept as typed, even when the export is cancelled.
    connect(m_planner, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (!m_store) return;
        editor::PdfExportSettings::setPlanner(m_store->settings(), text.toStdString());
        // The name is not part of m_options, but drawPreview() passes the settings on, so the page
        // has to be drawn again.
        schedulePreview();
    });
    connect(cancel, &QPushButton::clicked, this, [this] {
        if (m_store) m_store->setSheet(std::nullopt);
    });
    connect(m_export, &QPushButton::clicked, this, &PdfExportPage::exportPlan);

    showOptions();
    schedulePreview();
}

// The edit touches m_options first and the controls are then set from it, so both stay in step. It
// runs before this returns, which is why the callers' functions may capture their arguments by
// reference.
void PdfExportPage::change(const std::function<void(editor::PlanPdfOptions&)>& edit) {
    edit(m_options);
    showOptions();
    schedulePreview();
}

// Also runs in answer to a click. For the pickers it ends there, as setCurrent() does not emit
// chosen.
void PdfExportPage::showOptions() {
    m_paper->setCurrent(QString::fromStdString(editor::Exports::text(m_options.paper)));
    m_orientation->setCurrent(m_options.landscape ? landscape() : portrait());
    m_pages->setCurrent(m_options.perFloor ? perFloor() : perRoom());
    m_labels->setOn(m_options.labels);
    m_materialList->setOn(m_options.materialList);

    std::vector<PopupChoice> choices;
    auto choose = [this](editor::PlanScaleMode mode, int scale) {
        return [this, mode, scale] {
            change([&](editor::PlanPdfOptions& o) {
                o.scaleMode = mode;
                // Standard and Automatic leave the number alone: going from 1:50 to automatic
                // keeps scale at 50, and the 0 passed for them below does not reach the options.
                if (mode == editor::PlanScaleMode::Fixed) o.scale = scale;
            });
        };
    };
    choices.push_back({standardScale(), choose(editor::PlanScaleMode::Standard, 0)});
    choices.push_back({automaticScale(), choose(editor::PlanScaleMode::Automatic, 0)});
    for (int n : editor::PdfExportSettings::fixedScales())
        choices.push_back({QStringLiteral("1:%1").arg(n), choose(editor::PlanScaleMode::Fixed, n)});
    // The title is made from the options, not from the entries, so a remembered fixed scale
    // missing from fixedScales() still shows as 1:N.
    m_scale->setContent(scaleTitle(m_options), std::nullopt, std::move(choices));
}

// start() on a running timer begins its 40 ms anew, which merges bursts: changes at 0 and 30 ms
// give one drawing, at about 70 ms.
void PdfExportPage::schedulePreview() {
    m_previewTimer->start();
}

void PdfExportPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    schedulePreview();
}

void PdfExportPage::drawPreview() {
    if (!m_store) return;
    const qreal ratio = devicePixelRatioF();
    // Asks for device pixels to get a sharp page: a label of 300 by 400 at ratio 2 needs an image
    // of 600 by 800.
    QSize size = m_preview->size() * ratio;
    try {
        editor::PlanPdfOptions options =
            editor::PdfExportSettings::forProject(m_options, m_store->settings(), m_store->project());
        QImage page =
            editor::Exports::pdfPreview(m_store->project(), editor::AppResources::version(), options, size);
        // A hairline edge, so that a white page stands out on a light sheet.
        if (!page.isNull()) {
            page = page.convertToFormat(QImage::Format_RGB32);
            QPainter edge(&page);
            edge.setPen(QColor(0, 0, 0, 70));
            // A one-pixel outline reaches one pixel past the rectangle's width and height, so both
            // are cut by one: at 600 by 800 the last lines fall on column 599 and row 799.
            edge.drawRect(page.rect().adjusted(0, 0, -1, -1));
        }
        // Set after the edge is drawn, so that the edge is measured in raw pixels; the label then
        // shows the 600 by 800 image at 300 by 400.
        page.setDevicePixelRatio(ratio);
        m_preview->setPixmap(QPixmap::fromImage(page));
        m_previewNote->setText(Text::tr("Vorschau der ersten Seite"));
    } catch (const std::exception& failure) {
        // Removes the earlier page, which may no longer match the options, and puts the reason
        // where the caption was. The next drawing that succeeds restores the caption.
        m_preview->setPixmap({});
        m_previewNote->setText(QString::fromUtf8(failure.what()));
    }
}

void PdfExportPage::exportPlan() {
    if (!m_store) return;
    editor::PdfExportSettings::remember(m_store->settings(), m_options);
    // Closing the sheet may destroy this page, so the store and the options are copied to locals
    // first and no member is used after setSheet().
    QPointer<editor::EditorStore> store = m_store;
    editor::PlanPdfOptions options = m_options;
    // The save dialog opens over the window, not over this sheet, which closes first.
    store->setSheet(std::nullopt);
    store->exportPDF(options);
}

// Edits the same stored name as the planner field of the export page. There is no save step: each
// typed change is written at once.
SettingsPage::SettingsPage(editor::EditorStore& store, QWidget* parent) : QWidget(parent), m_store(&store) {
    setAccessibleName(Text::tr("Einstellungen"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 16, 20, 20);
    layout->setSpacing(8);
    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    row->addWidget(rowTitle(Text::tr("Planer"), this));
    m_planner = plannerEdit(store, this);
    row->addWidget(m_planner, 1);
    layout->addLayout(row);
    layout->addWidget(
        noteLabel(Text::tr("Steht im Schriftfeld jedes Plans, den Kovela als PDF ausgibt."), this));
    layout->addStretch(1);
    connect(m_planner, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (m_store) editor::PdfExportSettings::setPlanner(m_store->settings(), text.toStdString());
    });
}

} // namespace kovela::ui
