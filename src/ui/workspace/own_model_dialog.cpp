#include "ui/workspace/own_model_dialog.h"

#include "core/model/custom_catalog.h"
#include "render/offscreen_renderer.h"
#include "scene/scene_coordinator.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace kovela::ui {

namespace {

QString number(double v) {
    return QLocale(QLocale::German).toString(v, 'f', v < 10 ? 3 : 1);
}

} // namespace

QImage OwnModelDialog::render(const editor::ImportedModel& imported, QSize size) {
    render::OffscreenRenderer renderer;
    if (!renderer.isReady()) return {};
    std::array<double, 3> real = imported.guessedSize();
    for (double& v : real)
        v = std::clamp(v, 0.01, 500.0);
    core::Project project("Vorschau");
    core::CustomModel model = editor::ModelImport::entry(imported, "Vorschau", "Ausstattung", real);
    core::CustomCatalog::add(project, model, imported.converted, imported.original);
    core::PlanObject object = core::CustomCatalog::of(project).front().entry.instance();
    double side = std::max({real[0], real[1], 1.0}) * 1.6;
    core::PlanRoom room("Vorschau", side, side, std::max(real[2] * 1.3, 2.5));
    room.mutableItems().push_back(object);
    project.mutableRooms() = {room};
    project.setActiveRoomID(room.id());

    scene::SceneInputs inputs;
    inputs.project = project;
    inputs.quality = core::RenderQuality::Work;
    inputs.showGrid = false;
    scene::SceneCoordinator coordinator;
    scene::ViewportState view;
    view.size = {float(size.width()), float(size.height())};
    view.inertia = false;
    view.maxSamples = 4;
    coordinator.update(inputs, view);
    coordinator.fit(inputs, view);
    coordinator.update(inputs, view);
    render::RenderSettings settings;
    settings.samples = 4;
    settings.accumulatedFrames = 1;
    return renderer.render(coordinator.scene(), *coordinator.camera(), size, settings);
}

OwnModelDialog::OwnModelDialog(const editor::ImportedModel& imported, QWidget* parent)
    : QDialog(parent), m_imported(imported) {
    setWindowTitle(QStringLiteral("Eigenes Modell importieren"));
    auto* layout = new QVBoxLayout(this);

    auto* picture = new QLabel(this);
    picture->setAccessibleName(QStringLiteral("Vorschau"));
    picture->setAlignment(Qt::AlignCenter);
    m_preview = render(imported, QSize(420, 280));
    if (m_preview.isNull())
        picture->setText(QStringLiteral("Keine Vorschau (OpenGL fehlt)"));
    else
        picture->setPixmap(QPixmap::fromImage(m_preview));
    layout->addWidget(picture);

    const auto& m = imported.measured;
    auto* measured =
        new QLabel(QStringLiteral("Gemessen: %1 × %2 × %3 (B × T × H) in Einheiten der Datei, "
                                  "%4 Dreiecke")
                       .arg(number(m[0]), number(m[2]), number(m[1]))
                       .arg(QLocale(QLocale::German).toString(qlonglong(imported.model.triangleCount()))),
                   this);
    measured->setAccessibleName(QStringLiteral("Gemessene Größe"));
    measured->setWordWrap(true);
    layout->addWidget(measured);

    auto* form = new QFormLayout;
    m_name = new QLineEdit(QString::fromStdString(imported.suggestedName), this);
    m_name->setAccessibleName(QStringLiteral("Name"));
    form->addRow(QStringLiteral("Name"), m_name);
    m_category = new QComboBox(this);
    m_category->setAccessibleName(QStringLiteral("Kategorie"));
    for (const std::string& c : core::CatalogTaxonomy::categories())
        m_category->addItem(QString::fromStdString(c));
    m_category->setCurrentText(QStringLiteral("Ausstattung"));
    form->addRow(QStringLiteral("Kategorie"), m_category);
    m_unit = new QComboBox(this);
    m_unit->setAccessibleName(QStringLiteral("Einheit der Datei"));
    for (const core::ModelUnit& u : core::CustomCatalog::units())
        m_unit->addItem(QString::fromStdString(u.name));
    m_unit->setCurrentText(QString::fromStdString(imported.unit.name));
    form->addRow(QStringLiteral("Einheit der Datei (vermutet)"), m_unit);
    const char* labels[] = {"Breite (m)", "Tiefe (m)", "Höhe (m)"};
    for (int k = 0; k < 3; ++k) {
        auto* box = new QDoubleSpinBox(this);
        box->setRange(0.001, 500);
        box->setDecimals(3);
        box->setSingleStep(0.01);
        box->setAccessibleName(QString::fromUtf8(labels[k]));
        form->addRow(QString::fromUtf8(labels[k]), box);
        m_size[std::size_t(k)] = box;
    }
    layout->addLayout(form);

    auto* buttons = new QDialogButtonBox(this);
    m_import = buttons->addButton(QStringLiteral("Importieren"), QDialogButtonBox::AcceptRole);
    m_import->setAccessibleName(QStringLiteral("Importieren"));
    QPushButton* cancel = buttons->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole);
    cancel->setAccessibleName(QStringLiteral("Abbrechen"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    connect(m_unit, &QComboBox::currentTextChanged, this, &OwnModelDialog::unitChanged);
    connect(m_name, &QLineEdit::textChanged, this,
            [this](const QString& text) { m_import->setEnabled(!text.trimmed().isEmpty()); });
    unitChanged();
    m_import->setEnabled(!m_name->text().trimmed().isEmpty());
}

void OwnModelDialog::unitChanged() {
    double metres = 1;
    for (const core::ModelUnit& u : core::CustomCatalog::units())
        if (QString::fromStdString(u.name) == m_unit->currentText()) metres = u.metres;
    const auto& m = m_imported.measured;
    std::array<double, 3> size{m[0] * metres, m[2] * metres, m[1] * metres};
    for (int k = 0; k < 3; ++k)
        m_size[std::size_t(k)]->setValue(size[std::size_t(k)]);
}

editor::OwnModelChoice OwnModelDialog::choice() const {
    return {m_name->text().trimmed().toStdString(),
            m_category->currentText().toStdString(),
            {m_size[0]->value(), m_size[1]->value(), m_size[2]->value()}};
}

} // namespace kovela::ui
