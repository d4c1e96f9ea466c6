/*
 * Builds a column of switches, a quality menu and a density slider, and keeps them in step with
 * the editor store. User input goes straight from a control into the store; the store's change
 * signals lead back to refresh(), which reads the values again and sets the controls, captions and
 * hints from them. The constructor has to create all widgets before its closing refresh(), because
 * that call dereferences them unchecked. The store is held through a QPointer, so once it is
 * destroyed the controls write nowhere and refresh() returns at once.
 */
#include "ui/panels/display_options_panel.h"

#include "editor/editor_store.h"
#include "ui/controls/native_popup.h"
#include "ui/controls/studio_style.h"
#include "ui/controls/symbol_view.h"
#include "ui/controls/toggle_switch.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

#include <cmath>

namespace kovela::ui {

namespace {
// The context of this file's texts in the translation.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(DisplayOptionsPanel)
};
} // namespace

namespace {

// The slider works in whole steps while the store keeps a density from 0 to 1, so one step is
// 0.001.
constexpr int sliderSteps = 1000;

// The label wraps its text, which suits the long sentences shown here in a narrow column. The
// parent passed in owns the label.
QLabel* captionLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setFont(StudioStyle::caption());
    label->setWordWrap(true);
    StudioStyle::markSecondary(label);
    return label;
}

} // namespace

// A null store is accepted: the widgets are still built, but no signal is connected and the final
// refresh() leaves them unfilled.
DisplayOptionsPanel::DisplayOptionsPanel(editor::EditorStore* store, QWidget* parent)
    : QWidget(parent), m_store(store) {
    setAccessibleName(Text::tr("Darstellung"));
    // With 20 pixels of margin on either side, 270 of the 310 pixels remain for the controls and
    // the wrapped captions.
    setFixedWidth(310);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(16);

    auto* heading = new QLabel(Text::tr("Darstellung"), this);
    heading->setFont(StudioStyle::font(15, QFont::DemiBold));
    layout->addWidget(heading);

    m_detail = new ToggleSwitch(Text::tr("Detailansicht"), this);
    // The check matters because the lambda can outlive the store: the QPointer turns null when the
    // store is destroyed. The other handlers follow the same pattern.
    connect(m_detail, &ToggleSwitch::switched, this, [this](bool on) {
        if (m_store) m_store->setDetail(on);
    });
    layout->addWidget(m_detail);

    m_quality = new NativePopup(this);
    layout->addWidget(m_quality);
    // Starts empty, since the text depends on the chosen quality and is written by refresh().
    m_qualityCaption = captionLabel({}, this);
    layout->addWidget(m_qualityCaption);

    m_ambient = new ToggleSwitch(QStringLiteral("Ambient"), this);
    connect(m_ambient, &ToggleSwitch::switched, this, [this](bool on) {
        if (m_store) m_store->setAmbient(on);
    });
    layout->addWidget(m_ambient);
    layout->addWidget(
        captionLabel(Text::tr("Zeigt die Lichtwirkung der platzierten Leuchten im Einzelraum."), this));

    m_haze = new ToggleSwitch(Text::tr("Haze · sichtbare Lichtkegel"), this);
    connect(m_haze, &ToggleSwitch::switched, this, [this](bool on) {
        if (m_store) m_store->setHaze(on);
    });
    layout->addWidget(m_haze);

    auto* densityRow = new QHBoxLayout;
    densityRow->setSpacing(6);
    auto* densityTitle = new QLabel(Text::tr("Haze-Dichte"), this);
    densityTitle->setFont(StudioStyle::caption());
    m_densityValue = new QLabel(this);
    // A fixed-pitch font gives all digits the same width, so the right-aligned value does not
    // jitter while the slider moves. The style hint guides the font matching if neither family is
    // installed.
    QFont digits = StudioStyle::caption();
    digits.setStyleHint(QFont::Monospace);
    digits.setFamilies({QStringLiteral("DejaVu Sans Mono"), QStringLiteral("monospace")});
    m_densityValue->setFont(digits);
    m_densityValue->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    densityRow->addWidget(densityTitle);
    densityRow->addStretch(1);
    densityRow->addWidget(m_densityValue);
    layout->addLayout(densityRow);

    m_density = new QSlider(Qt::Horizontal, this);
    m_density->setRange(0, sliderSteps);
    m_density->setAccessibleName(Text::tr("Haze-Dichte"));
    // The cast to double comes before the division, otherwise 600 / 1000 would give 0 instead of
    // 0.6.
    connect(m_density, &QSlider::valueChanged, this, [this](int value) {
        if (m_store) m_store->setHazeDensity(double(value) / sliderSteps);
    });
    layout->addWidget(m_density);

    // The label carries no text of its own; it only holds a row with the symbol and the wrapped
    // sentence, so that refresh() can show or hide both with one call.
    m_lightHint = new QLabel(this);
    {
        auto* row = new QHBoxLayout(m_lightHint);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(6);
        row->addWidget(new SymbolView("lightbulb", 14, std::nullopt, m_lightHint), 0, Qt::AlignTop);
        row->addWidget(
            captionLabel(Text::tr("Deckenlicht aktiv – im Raum sind keine eingeschalteten Leuchten."),
                         m_lightHint),
            1);
    }
    // Repeats the sentence of the inner caption, because the outer label has no text that a screen
    // reader could use.
    m_lightHint->setAccessibleName(
        Text::tr("Deckenlicht aktiv – im Raum sind keine eingeschalteten Leuchten."));
    layout->addWidget(m_lightHint);

    // Overlays of the top view.
    m_labels = new ToggleSwitch(Text::tr("Beschriftung"), this);
    connect(m_labels, &ToggleSwitch::switched, this, [this](bool on) {
        if (m_store) m_store->setShowLabels(on);
    });
    layout->addWidget(m_labels);
    m_escapeRoutes = new ToggleSwitch(Text::tr("Rettungswege"), this);
    connect(m_escapeRoutes, &ToggleSwitch::switched, this, [this](bool on) {
        if (m_store) m_store->setShowEscapeRoutes(on);
    });
    layout->addWidget(m_escapeRoutes);
    layout->addWidget(captionLabel(
        Text::tr("Im Grundriss: Beschriftung mit den Namen der Gäste an ihren Plätzen; Rettungswege "
                 "mit den fünf längsten Wegen, Ausgängen in Grün und Reihen mit Befund in Rot."),
        this));

    m_viewHint =
        captionLabel(Text::tr("Ambient und Haze werden in der 3D-Einzelraumansicht dargestellt."), this);
    layout->addWidget(m_viewHint);

    // Each call starts with the widget the previous one ended with, which makes the pairs one
    // chain. A new control has to be linked to both of its neighbours.
    setTabOrder(m_detail, m_quality);
    setTabOrder(m_quality, m_ambient);
    setTabOrder(m_ambient, m_haze);
    setTabOrder(m_haze, m_density);
    setTabOrder(m_density, m_labels);
    setTabOrder(m_labels, m_escapeRoutes);

    if (store) {
        // The loop works only because these signals share one signature; a signal with other
        // parameters needs its own connect call.
        for (auto signal : {&editor::EditorStore::qualityChanged, &editor::EditorStore::ambientChanged,
                            &editor::EditorStore::hazeChanged, &editor::EditorStore::hazeDensityChanged,
                            &editor::EditorStore::viewModeChanged, &editor::EditorStore::projectChanged,
                            &editor::EditorStore::showLabelsChanged,
                            &editor::EditorStore::showEscapeRoutesChanged})
            connect(store, signal, this, [this] {
                // Hidden, it catches up when it is shown again: the light count is not free.
                if (isVisible()) refresh();
            });
    }
    // Called directly, because the panel is not yet visible here and the handler above would skip
    // it.
    refresh();
}

// Makes up for the store changes that were skipped while the panel was hidden, before the panel is
// painted.
void DisplayOptionsPanel::showEvent(QShowEvent* event) {
    refresh();
    QWidget::showEvent(event);
}

// Cuts off instead of rounding: 0.999 becomes 99.9, then 99, and is shown as "99 %". Only 1.0 and
// above reach "100 %".
QString DisplayOptionsPanel::densityText(double density) {
    const double percent = std::trunc(density * 100);
    // Converting NaN or infinity to an integer is undefined in C++, so such a density is shown as
    // 0.
    const long long whole = std::isfinite(percent) ? static_cast<long long>(percent) : 0;
    return QString::asprintf("%lld", whole) + QStringLiteral(" %");
}

void DisplayOptionsPanel::refresh() {
    if (!m_store) return;
    const editor::EditorStore& store = *m_store;
    m_detail->setOn(store.detail());
    m_labels->setOn(store.showLabels());
    m_escapeRoutes->setOn(store.showEscapeRoutes());

    std::vector<PopupChoice> choices;
    // Each choice captures its own weak pointer and its quality by value, as it runs later, when
    // this function has long returned. The title is handed over as a C string, so it must end in a
    // null character.
    for (core::RenderQuality quality : core::allRenderQualities) {
        QPointer<editor::EditorStore> weak = m_store;
        choices.push_back({QCoreApplication::translate("RenderQuality", core::profile(quality).title.data()),
                           [weak, quality] {
                               if (weak) weak->setQuality(quality);
                           }});
    }
    m_quality->setContent(
        QCoreApplication::translate("RenderQuality", core::profile(store.quality()).title.data()),
        std::nullopt, std::move(choices));

    // Only Studio has its own text; the other qualities share the second one.
    m_qualityCaption->setText(
        store.quality() == core::RenderQuality::Studio
            ? Text::tr(
                  "Feine Modellkanten · 1024-px-Materialien · 4K-Schatten · bis 8× Kantenglättung. Studio "
                  "benötigt mehr GPU-Leistung und Speicher.")
            : Text::tr("Materialstrukturen, Metallreflexionen und Kontaktschatten."));
    m_ambient->setOn(store.ambient());
    m_haze->setOn(store.haze());
    m_densityValue->setText(densityText(store.hazeDensity()));
    {
        // Without the blocker, setValue would emit valueChanged and write the rounded step back
        // into the store: a density of 0.1236 sets the slider to 124, which would come back as
        // 0.124.
        QSignalBlocker block(m_density);
        m_density->setValue(int(std::lround(std::clamp(store.hazeDensity(), 0.0, 1.0) * sliderSteps)));
    }
    // The order of the operands saves work: the lights are counted only when ambient is on.
    m_lightHint->setVisible(store.ambient() && store.visibleLightCount() == 0);
    m_viewHint->setVisible(store.viewMode() != core::ViewMode::Perspective);
    // Hints that appear or vanish and captions of another length change the height needed, so the
    // panel is resized last.
    adjustSize();
}

} // namespace kovela::ui
