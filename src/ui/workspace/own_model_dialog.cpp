/*
 * Lets the user check a model before its import and settle its name, category, unit and size. The
 * constructor renders a preview from a throwaway project, fills the fields with the values guessed
 * for the model and lets unitChanged work out the size in metres. Changing the unit works the size
 * out again from the measurements, and choice reads the fields as they stand.
 */
#include "ui/workspace/own_model_dialog.h"

#include "core/model/custom_catalog.h"
#include "editor/language.h"
#include "render/offscreen_renderer.h"
#include "scene/scene_coordinator.h"

#include <QComboBox>
#include <QCoreApplication>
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

// The context of this file's texts in the translation.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(OwnModelDialog)
};

// The language's separators, with thousands grouped as the dialog always showed them.
QLocale shownLocale() {
    QLocale locale;
    locale.setNumberOptions(QLocale::DefaultNumberOptions);
    return locale;
}

QString number(double v) {
    // Small values keep three decimals and larger ones a single one: 2.5 is shown as 2.500 and
    // 12.34 as 12.3, with the language's own decimal sign.
    return shownLocale().toString(v, 'f', v < 10 ? 3 : 1);
}

// The units as the dialog names them; the list's data is the unit's own name.
const char* const unitNames[] = {
    QT_TRANSLATE_NOOP("OwnModelDialog", "mm"), QT_TRANSLATE_NOOP("OwnModelDialog", "cm"),
    QT_TRANSLATE_NOOP("OwnModelDialog", "m"), QT_TRANSLATE_NOOP("OwnModelDialog", "in")};

QString shownUnit(const std::string& unit) {
    for (const char* name : unitNames)
        if (unit == name) return Text::tr(name);
    return QString::fromStdString(unit);
}

} // namespace

// Draws the model alone in a small room made for it, through the same coordinator and renderer
// types as the plan's view. Returns a null image when no renderer can be set up, and the
// constructor then shows a text instead.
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
    // The room leaves space around the model: one of 2 × 1 and 1.2 high gets a floor of 3.2 × 3.2
    // and a height of 2.5, as 1.2 × 1.3 is only 1.56. The floor is never smaller than 1.6 × 1.6.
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
    // The scene has to exist before the camera can be fitted to it, and the second update takes in
    // the view as the fit left it.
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
    setWindowTitle(Text::tr("Eigenes Modell importieren"));
    auto* layout = new QVBoxLayout(this);

    auto* picture = new QLabel(this);
    picture->setAccessibleName(Text::tr("Vorschau"));
    picture->setAlignment(Qt::AlignCenter);
    m_preview = render(imported, QSize(420, 280));
    if (m_preview.isNull())
        picture->setText(Text::tr("Keine Vorschau (OpenGL fehlt)"));
    else
        picture->setPixmap(QPixmap::fromImage(m_preview));
    layout->addWidget(picture);

    const auto& m = imported.measured;
    auto* measured = new QLabel(Text::tr("Gemessen: %1 × %2 × %3 (B × T × H) in Einheiten der Datei, "
                                         "%4 Dreiecke")
                                    .arg(number(m[0]), number(m[2]), number(m[1]))
                                    .arg(shownLocale().toString(qlonglong(imported.model.triangleCount()))),
                                this);
    measured->setAccessibleName(Text::tr("Gemessene Größe"));
    measured->setWordWrap(true);
    layout->addWidget(measured);

    auto* form = new QFormLayout;
    m_name = new QLineEdit(QString::fromStdString(imported.suggestedName), this);
    m_name->setAccessibleName(Text::tr("Name"));
    form->addRow(Text::tr("Name"), m_name);
    m_category = new QComboBox(this);
    m_category->setAccessibleName(Text::tr("Kategorie"));
    // A category is a key of the catalogue: shown in the language, stored as it is.
    for (const std::string& c : core::CatalogTaxonomy::categories())
        m_category->addItem(QString::fromStdString(editor::shownName(c)), QString::fromStdString(c));
    // findData gives -1 for a missing entry, and an index of -1 would leave the box without a
    // choice; the first entry is taken then.
    m_category->setCurrentIndex(std::max(0, m_category->findData(QStringLiteral("Ausstattung"))));
    form->addRow(Text::tr("Kategorie"), m_category);
    m_unit = new QComboBox(this);
    m_unit->setAccessibleName(Text::tr("Einheit der Datei"));
    for (const core::ModelUnit& u : core::CustomCatalog::units())
        m_unit->addItem(shownUnit(u.name), QString::fromStdString(u.name));
    m_unit->setCurrentIndex(std::max(0, m_unit->findData(QString::fromStdString(imported.unit.name))));
    form->addRow(Text::tr("Einheit der Datei (vermutet)"), m_unit);
    const char* labels[] = {QT_TRANSLATE_NOOP("OwnModelDialog", "Breite (m)"),
                            QT_TRANSLATE_NOOP("OwnModelDialog", "Tiefe (m)"),
                            QT_TRANSLATE_NOOP("OwnModelDialog", "Höhe (m)")};
    for (int k = 0; k < 3; ++k) {
        auto* box = new QDoubleSpinBox(this);
        box->setRange(0.001, 500);
        box->setDecimals(3);
        box->setSingleStep(0.01);
        box->setAccessibleName(Text::tr(labels[k]));
        form->addRow(Text::tr(labels[k]), box);
        m_size[std::size_t(k)] = box;
    }
    layout->addLayout(form);

    auto* buttons = new QDialogButtonBox(this);
    m_import = buttons->addButton(Text::tr("Importieren"), QDialogButtonBox::AcceptRole);
    m_import->setAccessibleName(Text::tr("Importieren"));
    QPushButton* cancel = buttons->addButton(Text::tr("Abbrechen"), QDialogButtonBox::RejectRole);
    cancel->setAccessibleName(Text::tr("Abbrechen"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    connect(m_unit, &QComboBox::currentIndexChanged, this, &OwnModelDialog::unitChanged);
    connect(m_name, &QLineEdit::textChanged, this,
            [this](const QString& text) { m_import->setEnabled(!text.trimmed().isEmpty()); });
    // The unit was chosen before the signal was connected, so the sizes are filled in by this
    // call.
    unitChanged();
    m_import->setEnabled(!m_name->text().trimmed().isEmpty());
}

// Puts the measurements into the size boxes in metres, replacing values typed by hand. A file
// measuring 80, 75, 60 in cm (0.01 m each) gives a width of 0.8, a depth of 0.6 and a height of
// 0.75. The boxes hold three decimals and limit the values to 0.001 to 500.
void OwnModelDialog::unitChanged() {
    double metres = 1;
    for (const core::ModelUnit& u : core::CustomCatalog::units())
        if (QString::fromStdString(u.name) == m_unit->currentData().toString()) metres = u.metres;
    const auto& m = m_imported.measured;
    std::array<double, 3> size{m[0] * metres, m[2] * metres, m[1] * metres};
    for (int k = 0; k < 3; ++k)
        m_size[std::size_t(k)]->setValue(size[std::size_t(k)]);
}

// The category comes from the entry's data, the catalogue's key, and not from the translated text.
// The sizes are in metres as width, depth, height, and the name loses the blanks around it.
editor::OwnModelChoice OwnModelDialog::choice() const {
    return {m_name->text().trimmed().toStdString(),
            m_category->currentData().toString().toStdString(),
            {m_size[0]->value(), m_size[1]->value(), m_size[2]->value()}};
}

} // namespace kovela::ui
