/*
 * Shows a block of controls for each underlay of the active room and writes edits to the store
 * under the underlay's id. refresh() compares a shape string and calls rebuild() only when the set
 * of underlays or their layers differs. It then runs the closures that rebuild() collected, which
 * copy the store's current values into the widgets. A value therefore goes from control to store
 * and returns on the next refresh(). The closures hold plain widget pointers, so they have to be
 * dropped together with the widgets they fill.
 */
#include "ui/panels/underlay_list.h"

#include "editor/editor_store.h"
#include "ui/controls/number_row.h"
#include "ui/controls/studio_style.h"
#include "ui/controls/toggle_switch.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <tuple>

namespace kovela::ui {

namespace {
// The context of this file's texts in the translation.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(UnderlayList)
};
} // namespace

namespace {

using Pick = editor::EditorStore::UnderlayPick;

// More check boxes than this would bury the panel; the rest stay as the file has them.
constexpr std::size_t maxLayerBoxes = 60;

// Returns a copy, so a caller can go on using it while the store changes; without a room it is
// empty.
std::vector<core::Underlay> underlaysOf(const editor::EditorStore& store) {
    if (store.project().rooms().empty()) return {};
    return store.project().activeRoom().underlays();
}

// What the rows are built from: the underlays and their layers, not their values.
std::string shapeOf(const editor::EditorStore& store, const std::vector<core::Underlay>& underlays) {
    // An underlay u1 named Halle in format dxf with layers Wand and Text gives
    // "u1|Halle|dxf/Wand/Text" and a line break. Moving it or hiding a layer leaves the string
    // alone, so the widgets survive; layers that become available later change it and bring their
    // boxes.
    std::string shape;
    for (const core::Underlay& underlay : underlays) {
        shape += underlay.id() + '|' + underlay.name() + '|' + underlay.format();
        if (underlay.format() == "dxf")
            if (auto source = store.underlays().source(store.project(), underlay); source && source->lines)
                for (const core::UnderlayLayer& layer : source->lines->layers)
                    shape += '/' + layer.name;
        shape += '\n';
    }
    return shape;
}

} // namespace

// Builds only the fixed frame of title and buttons; the blocks appear with the first refresh().
UnderlayList::UnderlayList(editor::EditorStore* store, QWidget* parent) : QWidget(parent), m_store(store) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 4, 0, 0);
    layout->setSpacing(6);
    auto* title = new QLabel(Text::tr("Hallenpläne"), this);
    title->setFont(StudioStyle::font(11, QFont::DemiBold));
    StudioStyle::markSecondary(title);
    layout->addWidget(title);
    // The blocks have a layout of their own, so rebuild() can empty it without touching the title
    // and the buttons.
    m_rows = new QVBoxLayout;
    m_rows->setSpacing(6);
    layout->addLayout(m_rows);

    auto* buttons = new QHBoxLayout;
    auto* import = new QPushButton(Text::tr("Importieren …"), this);
    import->setAccessibleName(Text::tr("Hallenplan importieren …"));
    import->setFont(StudioStyle::caption());
    connect(import, &QPushButton::clicked, this, [this] {
        if (m_store) m_store->chooseUnderlay();
    });
    m_fromPlan = new QPushButton(Text::tr("Raum aus Hallenplan"), this);
    m_fromPlan->setFont(StudioStyle::caption());
    m_fromPlan->setToolTip(Text::tr("Danach in eine geschlossene Fläche des Hallenplans klicken"));
    connect(m_fromPlan, &QPushButton::clicked, this, [this] {
        if (m_store) m_store->beginUnderlayPick(Pick::RoomContour);
    });
    buttons->addWidget(import);
    buttons->addWidget(m_fromPlan);
    layout->addLayout(buttons);
}

void UnderlayList::refresh() {
    if (!m_store) return;
    std::vector<core::Underlay> underlays = underlaysOf(*m_store);
    std::string shape = shapeOf(*m_store, underlays);
    // The rebuild has to come first: it replaces the closures along with their widgets, and the
    // new widgets get their values only from the updates below.
    if (shape != m_shape) rebuild(shape);
    for (const auto& update : m_updates)
        update();
    m_fromPlan->setEnabled(!underlays.empty());
}

void UnderlayList::rebuild(const std::string& shape) {
    m_shape = shape;
    // These closures point at the widgets removed next, so they go first.
    m_updates.clear();
    while (QLayoutItem* item = m_rows->takeAt(0)) {
        // A click inside a block can itself lead to a rebuild; deleting later keeps the clicked
        // widget alive until its handler has returned. The layout item, which takeAt() hands over,
        // can go at once.
        if (QWidget* widget = item->widget()) widget->deleteLater();
        delete item;
    }
    if (!m_store) return;
    QPointer<editor::EditorStore> weak = m_store;

    for (const core::Underlay& shown : underlaysOf(*m_store)) {
        const std::string id = shown.id();
        // The underlay as the store holds it now, for the updates.
        auto current = [weak, id]() -> std::optional<core::Underlay> {
            if (!weak) return std::nullopt;
            for (const core::Underlay& u : underlaysOf(*weak))
                if (u.id() == id) return u;
            return std::nullopt;
        };
        auto set = [weak, id](const char* key, core::JSONValue value) {
            if (weak) weak->setUnderlay(id, key, value);
        };

        // The block's widgets are children of this box, so deleting the box removes them all.
        auto* box = new QWidget(this);
        box->setAccessibleName(Text::tr("Hallenplan %1").arg(QString::fromStdString(shown.name())));
        auto* column = new QVBoxLayout(box);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(4);
        auto* name = new QLabel(box);
        name->setFont(StudioStyle::font(12, QFont::DemiBold));
        // A name from a file could look like markup, which a label would otherwise render as rich
        // text.
        name->setTextFormat(Qt::PlainText);
        name->setText(QStringLiteral("%1 · %2").arg(QString::fromStdString(shown.name()),
                                                    QString::fromStdString(shown.format()).toUpper()));
        column->addWidget(name);

        // The order x, z, rotation, scale matters: the update below fills these rows by index 0 to
        // 3.
        std::vector<NumberRow*> placement;
        for (auto [label, unit, key] : {std::tuple{"x", "m", "x"}, std::tuple{"z", "m", "z"},
                                        std::tuple{QT_TRANSLATE_NOOP("UnderlayList", "Drehung"), "°", "rot"},
                                        std::tuple{QT_TRANSLATE_NOOP("UnderlayList", "Maßstab"),
                                                   QT_TRANSLATE_NOOP("UnderlayList", "mm/E"), "scale"}}) {
            std::string k = key;
            auto* row = new NumberRow(
                Text::tr(label), Text::tr(unit),
                [set, k](double v) {
                    // The scale reads as millimetres per source unit: 1 for mm, 25,4 for inches.
                    if (k == "scale") {
                        // Written this way, the test turns away zero, negative numbers and NaN
                        // alike. An entry of 25.4 is stored as 0.0254, and the update multiplies
                        // by 1000 to show it again.
                        if (!(v > 0)) return;
                        v /= 1000;
                    }
                    set(k.c_str(), core::JSONValue(v));
                },
                box);
            row->setAccessibleName(Text::tr("Hallenplan %1").arg(Text::tr(label)));
            placement.push_back(row);
            column->addWidget(row);
        }

        auto* opacityRow = new QHBoxLayout;
        auto* opacityLabel = new QLabel(Text::tr("Deckkraft"), box);
        opacityLabel->setFont(StudioStyle::caption());
        auto* opacity = new QSlider(Qt::Horizontal, box);
        opacity->setRange(0, 100);
        opacity->setAccessibleName(Text::tr("Deckkraft"));
        opacityRow->addWidget(opacityLabel);
        opacityRow->addWidget(opacity, 1);
        column->addLayout(opacityRow);
        // A drag is one undo step: the plan follows while it lasts.
        connect(opacity, &QSlider::sliderPressed, this, [weak] {
            if (weak) weak->beginPreview();
        });
        connect(opacity, &QSlider::sliderReleased, this, [weak] {
            if (weak) weak->endPreview(true);
        });
        // Keyboard and wheel steps arrive here too, without a press, so they are written outside a
        // preview. A slider value of 37 is stored as 0.37.
        connect(opacity, &QSlider::valueChanged, this,
                [set](int value) { set("opacity", core::JSONValue(value / 100.0)); });

        auto* visible = new ToggleSwitch(Text::tr("Sichtbar"), box);
        auto* locked = new ToggleSwitch(Text::tr("Gesperrt"), box);
        connect(visible, &ToggleSwitch::switched, this,
                [set](bool on) { set("visible", core::JSONValue(on)); });
        connect(locked, &ToggleSwitch::switched, this,
                [set](bool on) { set("locked", core::JSONValue(on)); });
        column->addWidget(visible);
        column->addWidget(locked);

        std::vector<std::pair<QCheckBox*, std::string>> layerBoxes;
        if (auto source = m_store->underlays().source(m_store->project(), shown); source && source->lines) {
            const auto& layers = source->lines->layers;
            for (std::size_t i = 0; i < layers.size() && i < maxLayerBoxes; ++i) {
                const std::string layer = layers[i].name;
                auto* check = new QCheckBox(QString::fromStdString(layer), box);
                check->setFont(StudioStyle::caption());
                // A layer that is off in the file still gets its box, but the box cannot be
                // toggled.
                check->setEnabled(layers[i].on);
                if (!layers[i].on) check->setToolTip(Text::tr("In der Datei ausgeschaltet"));
                connect(check, &QCheckBox::toggled, this, [current, weak, id, layer](bool on) {
                    std::optional<core::Underlay> u = current();
                    if (!u || !weak) return;
                    // Starts from the stored list, not from the boxes, so hidden layers without a
                    // box stay hidden.
                    std::vector<std::string> hidden = u->hiddenLayers();
                    // Erasing first keeps a name from being listed twice. With A and B hidden,
                    // unchecking C stores A, B, C; checking A again then stores B, C.
                    std::erase(hidden, layer);
                    if (!on) hidden.push_back(layer);
                    core::JSONArray names;
                    for (const std::string& h : hidden)
                        names.push_back(core::JSONValue(h));
                    weak->setUnderlay(id, "hiddenLayers", core::JSONValue(std::move(names)));
                });
                layerBoxes.emplace_back(check, layer);
                column->addWidget(check);
            }
            // With 75 layers there are 60 boxes and a note about the other 15.
            if (layers.size() > maxLayerBoxes) {
                auto* more = new QLabel(
                    Text::tr("… und %1 weitere Ebenen").arg(qsizetype(layers.size() - maxLayerBoxes)), box);
                more->setFont(StudioStyle::caption());
                StudioStyle::markSecondary(more);
                column->addWidget(more);
            }
        }

        auto* actions = new QHBoxLayout;
        auto* calibrate = new QPushButton(Text::tr("Kalibrieren"), box);
        auto* remove = new QPushButton(Text::tr("Entfernen"), box);
        calibrate->setFont(StudioStyle::caption());
        remove->setFont(StudioStyle::caption());
        calibrate->setToolTip(Text::tr("Zwei Punkte anklicken und ihre wahre Länge eingeben"));
        connect(calibrate, &QPushButton::clicked, this, [weak, id] {
            if (weak) weak->beginUnderlayPick(Pick::Calibrate, id);
        });
        connect(remove, &QPushButton::clicked, this, [weak, id] {
            if (weak) weak->removeUnderlay(id);
        });
        actions->addWidget(calibrate);
        actions->addWidget(remove);
        column->addLayout(actions);
        m_rows->addWidget(box);

        // Captures by value, because the loop's locals are gone when refresh() runs this; the
        // copied widget pointers hold until the next rebuild().
        m_updates.push_back([=] {
            std::optional<core::Underlay> u = current();
            if (!u) return;
            placement[0]->setValue(u->x());
            placement[1]->setValue(u->z());
            placement[2]->setValue(u->rotation());
            placement[3]->setValue(u->scale() * 1000);
            // A locked underlay keeps its place: only look and layers stay open.
            for (NumberRow* row : placement)
                row->setEnabled(!u->locked());
            calibrate->setEnabled(!u->locked());
            // During a drag the slider leads; writing the stored value back would pull at the
            // handle under the mouse.
            if (!opacity->isSliderDown()) {
                // Without the block, showing a value would also write it: 0.375 rounds to 38 and
                // would go back to the store as 0.38.
                QSignalBlocker block(opacity);
                opacity->setValue(int(std::lround(std::clamp(u->opacity(), 0.0, 1.0) * 100)));
            }
            visible->setOn(u->visible());
            locked->setOn(u->locked());
            for (auto& [check, layer] : layerBoxes) {
                // Otherwise setChecked() would run the toggled handler and write hiddenLayers to
                // the store in the middle of a refresh.
                QSignalBlocker block(check);
                check->setChecked(!u->layerHidden(layer));
            }
        });
    }
}

} // namespace kovela::ui
