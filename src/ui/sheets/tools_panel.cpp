/*
 * Builds the planning panel: five sections for checking, seating, material, power and tasks, with
 * one visible at a time. The choice of tool lives in the editor store: the picker writes it there,
 * and the store's signal then switches the section. Each section is built once with fixed
 * controls, while its lists are cleared and refilled by a refresh method. A project change only
 * marks material, power and tasks as stale, and they are recomputed when shown. Findings and
 * button states follow their own store signals. All builders must have run before any refresh, as
 * refreshes use widgets from several sections.
 */
#include "ui/sheets/tools_panel.h"

#include "core/audit.h"
#include "core/venue/venue_check.h"
#include "editor/editor_store.h"
#include "editor/escape_plan.h"
#include "editor/planning_tools.h"
#include "ui/controls/divider.h"
#include "ui/controls/number_row.h"
#include "ui/controls/studio_style.h"
#include "ui/controls/symbol_view.h"
#include "ui/sheets/sheet_widgets.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>

namespace kovela::ui {

namespace {
// The context of this file's texts in the translation.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(ToolsPanel)
};
} // namespace

namespace {

// The tools' names are keys of the editor; the picker shows them translated.
const QString check = QString::fromUtf8(QT_TRANSLATE_NOOP("SegmentedPicker", "Prüfung"));
// These strings are compared with the store's selected tool, so changing one changes the key as
// well as the label.
const QString seatingTool = QString::fromUtf8(QT_TRANSLATE_NOOP("SegmentedPicker", "Bestuhlung"));
const QString materialTool = QString::fromUtf8(QT_TRANSLATE_NOOP("SegmentedPicker", "Material"));
const QString powerTool = QString::fromUtf8(QT_TRANSLATE_NOOP("SegmentedPicker", "Strom"));
const QString tasksTool = QString::fromUtf8(QT_TRANSLATE_NOOP("SegmentedPicker", "Aufgaben"));

QString qt(const std::string& text) {
    return QString::fromStdString(text);
}

// "%.0f", as the budget shows watts.
QString wholeWatts(double watts) {
    // asprintf ignores the locale and does not group digits: 1500.4 becomes "1500 W". The budget
    // line goes through QLocale instead and can show the same figure with a separator.
    return QString::asprintf("%.0f W", watts);
}

// Returns the section and hands its layout back through the reference, so the caller can go on
// filling it without a cast.
QWidget* sectionWidget(QWidget* parent, QVBoxLayout*& layout) {
    auto* section = new QWidget(parent);
    layout = new QVBoxLayout(section);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    return section;
}

// The row has no parent until the caller adds it to a layout. The label therefore gets its parent
// widget directly, and the button is expected to have one already.
QHBoxLayout* headerRow(const QString& title, QPushButton* button, QWidget* parent) {
    auto* row = new QHBoxLayout;
    row->addWidget(sheetLabel(title, SheetFonts::headline, QFont::DemiBold, parent));
    row->addStretch(1);
    row->addWidget(button);
    return row;
}

// Comes back without a parent; the caller has to add it to the section's layout. The builders keep
// the pointer in a member so that a refresh can empty the list without touching the headings
// around it.
QVBoxLayout* listLayout() {
    auto* list = new QVBoxLayout;
    list->setContentsMargins(0, 0, 0, 0);
    list->setSpacing(8);
    return list;
}

// A card with the primary text colour at 3.5 %, 10 points inside.
SheetCard* card(QWidget* parent, QHBoxLayout*& row) {
    auto* surface = new SheetCard(parent);
    row = new QHBoxLayout(surface);
    row->setContentsMargins(10, 10, 10, 10);
    row->setSpacing(10);
    return surface;
}

// A stepper that takes any typed whole number and brings it into its range when the typing ends.
class ClampingStepper : public QSpinBox {
public:
    using QSpinBox::QSpinBox;

protected:
    // The base class may reject a number that is out of range, which would swallow the keystroke.
    // Here such a number counts as unfinished, so it can be typed and is corrected later by fixup.
    // Text that is not a whole number stays invalid.
    QValidator::State validate(QString& input, int& position) const override {
        QValidator::State state = QSpinBox::validate(input, position);
        if (state != QValidator::Invalid) return state;
        return typed(input) ? QValidator::Intermediate : QValidator::Invalid;
    }
    // Called by the spin box when unfinished input has to be settled. With the prefix "Reihen: "
    // and a range of 1 to 40, "Reihen: 99" becomes "Reihen: 40". The prefix has to be put back,
    // since the input holds the full text of the field. Input without a number is left as it is.
    void fixup(QString& input) const override {
        if (std::optional<long long> number = typed(input))
            input = prefix() + QString::number(std::clamp<long long>(*number, minimum(), maximum()));
    }

private:
    // Reads the number behind the prefix. long long leaves room beyond the spin box's int, so
    // 3000000000 is still read and then clamped; a number too large even for that gives no value
    // and is refused by validate.
    std::optional<long long> typed(const QString& input) const {
        QString digits = input;
        if (digits.startsWith(prefix())) digits.remove(0, prefix().size());
        bool number = false;
        long long value = digits.trimmed().toLongLong(&number);
        return number ? std::optional<long long>(value) : std::nullopt;
    }
};

} // namespace

const QStringList& ToolsPanel::toolNames() {
    // The order here is the order of the segments in the picker. The list is made on the first
    // call, from strings that are themselves set up during static initialisation, so it must not
    // be called from a static initialiser in another file.
    static const QStringList names{check, seatingTool, materialTool, powerTool, tasksTool};
    return names;
}

ToolsPanel::ToolsPanel(editor::EditorStore& store, QWidget* parent) : QWidget(parent), m_store(&store) {
    setAccessibleName(Text::tr("Planungswerkzeuge"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* pickerRow = new QHBoxLayout;
    pickerRow->setContentsMargins(20, 14, 20, 14);
    pickerRow->setSpacing(12);
    pickerRow->addWidget(sheetLabel(Text::tr("Werkzeug"), 12, QFont::Normal, this));
    m_picker = new SegmentedPicker(toolNames(), this);
    m_picker->setAccessibleName(Text::tr("Werkzeug"));
    pickerRow->addWidget(m_picker, 1);
    layout->addLayout(pickerRow);
    layout->addWidget(new Divider(Qt::Horizontal, this));

    auto* content = new QWidget;
    auto* sections = new QVBoxLayout(content);
    sections->setContentsMargins(20, 16, 20, 20);
    sections->setSpacing(0);
    // A new tool needs a name in toolNames, a builder and member here, a branch in section(), and
    // a place in both loops over the sections. If it is missing from the loop in showTool, its
    // visibility is no longer switched.
    m_check = buildCheck();
    m_seating = buildSeating();
    m_material = buildMaterial();
    m_power = buildPower();
    m_tasks = buildTasks();
    for (QWidget* section : {m_check, m_seating, m_material, m_power, m_tasks}) {
        section->setParent(content);
        sections->addWidget(section);
    }
    sections->addStretch(1);
    layout->addWidget(sheetScrollArea(content, this), 1);

    // The picker does not switch the section itself. It only tells the store, and
    // selectedToolChanged then leads to showTool, so a tool chosen elsewhere takes the same path.
    connect(m_picker, &SegmentedPicker::chosen, this, [this](const QString& tool) {
        if (m_store) m_store->setSelectedTool(tool.toStdString());
    });
    connect(&store, &editor::EditorStore::selectedToolChanged, this, &ToolsPanel::showTool);
    connect(&store, &editor::EditorStore::findingsChanged, this, &ToolsPanel::refreshFindings);
    connect(&store, &editor::EditorStore::selectionChanged, this, &ToolsPanel::refreshEnablement);
    // All three flags are set, but refreshShown rebuilds only the section on display. The others
    // keep their flag until the user switches to them, which spares recomputing hidden lists on
    // each edit.
    connect(&store, &editor::EditorStore::projectChanged, this, [this] {
        m_materialStale = m_powerStale = m_tasksStale = true;
        refreshShown();
    });

    // These calls fill the panel from the store's present state, since signals sent before the
    // connections were made are not repeated. refreshEnablement needs the buttons of both the
    // power and the task section, so it cannot move into either builder.
    refreshFindings();
    refreshSeating();
    refreshEnablement();
    showTool();
}

// The check section is the fallback: it answers to its own name and to any name that matches none
// of the other four.
QWidget* ToolsPanel::section(const QString& tool) const {
    if (tool == seatingTool) return m_seating;
    if (tool == materialTool) return m_material;
    if (tool == powerTool) return m_power;
    if (tool == tasksTool) return m_tasks;
    return m_check;
}

// The visibility is set before refreshShown runs, because that method decides by visibility which
// section to bring up to date.
void ToolsPanel::showTool() {
    if (!m_store) return;
    const QString tool = qt(m_store->selectedTool());
    m_picker->setCurrent(tool);
    QWidget* shown = section(tool);
    for (QWidget* candidate : {m_check, m_seating, m_material, m_power, m_tasks})
        candidate->setVisible(candidate == shown);
    refreshShown();
}

// isVisibleTo asks whether a section would be seen if the panel were shown. The plain isVisible
// would be false during construction, when the panel is not on screen yet, and the first section
// would stay empty. A section whose flag is clear is left alone.
void ToolsPanel::refreshShown() {
    if (m_material->isVisibleTo(this) && m_materialStale) refreshMaterial();
    if (m_power->isVisibleTo(this) && m_powerStale) refreshPower();
    if (m_tasks->isVisibleTo(this) && m_tasksStale) refreshTasks();
}

// --- Check -------------------------------------------------------------------------------------------

QWidget* ToolsPanel::buildCheck() {
    // The two lists stay empty here. refreshFindings fills them, and it can do so only after the
    // constructor has stored the returned section in m_check, which is the parent of the rows.
    QVBoxLayout* layout = nullptr;
    QWidget* section = sectionWidget(this, layout);
    m_auditButton = new SheetButton(Text::tr("Jetzt prüfen"), section);
    connect(m_auditButton, &QPushButton::clicked, this, [this] {
        if (m_store) m_store->refreshAudit();
    });
    layout->addLayout(headerRow(Text::tr("Projektprüfung"), m_auditButton, section));
    layout->addWidget(noteLabel(Text::tr("Prüft den aktiven Raum auf Überschneidungen, Grenzen, Höhen und "
                                         "fehlende Träger. Äußere Objektumrisse dienen als Näherung."),
                                section));
    m_findingList = listLayout();
    layout->addLayout(m_findingList);
    layout->addSpacing(8);
    layout->addWidget(
        sheetLabel(Text::tr("Versammlungsstätte"), SheetFonts::headline, QFont::DemiBold, section));
    m_venueList = listLayout();
    layout->addLayout(m_venueList);
    // translate takes a C string, so the disclaimer has to end in a null character, as a string
    // literal does.
    layout->addWidget(
        noteLabel(QCoreApplication::translate("VenueCheck", core::VenueCheck::disclaimer.data()), section));
    return section;
}

// Clears the list first, so the early exits leave no old figures: a project without rooms shows
// nothing, and rules that cannot be obtained show the reason instead. Otherwise one summary label
// comes first, followed by a card for each finding.
void ToolsPanel::refreshVenue() {
    clearLayout(m_venueList);
    if (!m_store || m_store->project().rooms().empty()) return;
    QWidget* section = m_check;
    // A pointer is used because a reference could not be declared before the try block and bound
    // inside it. This keeps the try block down to fetching the rules, so an error from the check
    // itself is not presented as a problem with the rules.
    const core::VenueRules* rules = nullptr;
    try {
        rules = &editor::Exports::projectVenueRules(m_store->project());
    } catch (const std::exception& problem) {
        m_venueList->addWidget(noteLabel(qt(problem.what()), section));
        return;
    }
    const core::PlanRoom& room = m_store->project().activeRoom();
    core::VenueReport report = core::VenueCheck::run(room, *rules);
    using core::VenueCheck::decimal;
    // Where a line has two figures, both go into one arg call, which replaces them in a single
    // pass. Widths are shown with two decimals, the longest route with one and its limit with
    // none.
    QStringList figures{
        Text::tr("Regelwerk: %1").arg(qt(rules->name())),
        Text::tr("Besucher: %1").arg(report.visitors),
        Text::tr("Ausgangsbreite: %1 m, erforderlich %2 m")
            .arg(qt(decimal(report.exitWidth, 2)), qt(decimal(report.requiredExitWidth, 2))),
        Text::tr("Längster Rettungsweg: %1 m, zulässig %2 m")
            .arg(qt(decimal(report.longestRoute, 1)), qt(decimal(report.routeLimit, 0))),
    };
    if (!report.applies)
        figures << Text::tr("Die Versammlungsstättenverordnung gilt nicht: höchstens %1 Besucher.")
                       .arg(qt(decimal(
                           rules->number("scope", room.outdoor() ? "outdoorVisitors" : "visitors", 200), 0)));
    for (const std::string& message : report.messages)
        figures << qt(message);
    auto* summary = sheetLabel(figures.join('\n'), 12, QFont::Normal, section, true);
    summary->setObjectName(QStringLiteral("venueSummary"));
    m_venueList->addWidget(summary);
    for (const core::VenueFinding& finding : report.findings) {
        QHBoxLayout* row = nullptr;
        SheetCard* surface = card(section, row);
        row->addWidget(new SymbolView("exclamationmark.triangle", 16, StudioStyle::orange(), surface), 0,
                       Qt::AlignTop);
        row->addWidget(sheetLabel(qt(finding.text), 12, QFont::Normal, surface, true), 1);
        auto* show = new SheetButton(Text::tr("Im Plan zeigen"), surface);
        show->setObjectName(QStringLiteral("venueFinding"));
        // A copy, because the report is local to this method and gone by the time the button is
        // clicked.
        std::vector<std::string> ids = finding.objectIDs;
        connect(show, &QPushButton::clicked, this, [this, ids] {
            if (m_store) editor::PlanningTools::showObjects(*m_store, ids);
        });
        row->addWidget(show, 0, Qt::AlignVCenter);
        m_venueList->addWidget(surface);
    }
}

// Runs on findingsChanged and once from the constructor. The venue part is rebuilt along with the
// findings, so both lists in this section change together.
void ToolsPanel::refreshFindings() {
    if (!m_store) return;
    refreshVenue();
    clearLayout(m_findingList);
    QWidget* section = m_check;
    const std::vector<core::Finding>& findings = m_store->findings();
    // An empty list gets a line of its own, so that "nothing found" is not mistaken for a list
    // that has yet to be filled.
    if (findings.empty()) {
        auto* row = new QHBoxLayout;
        row->setSpacing(8);
        row->addWidget(new SymbolView("checkmark.circle", 16, StudioStyle::green(), section));
        row->addWidget(
            sheetLabel(Text::tr("Keine Hinweise im aktuellen Prüflauf"), 12, QFont::Normal, section));
        row->addStretch(1);
        m_findingList->addLayout(row);
        return;
    }
    for (const core::Finding& finding : findings) {
        QHBoxLayout* row = nullptr;
        SheetCard* surface = card(section, row);
        auto* symbol = new SymbolView("exclamationmark.triangle", 16, StudioStyle::orange(), surface);
        row->addWidget(symbol, 0, Qt::AlignTop);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(2);
        texts->addWidget(sheetLabel(qt(finding.title), 12, QFont::DemiBold, surface, true));
        texts->addWidget(noteLabel(qt(finding.detail), surface));
        row->addLayout(texts, 1);
        auto* show = new SheetButton(Text::tr("Im Plan zeigen"), surface);
        // The findings belong to the store and may be replaced later, so the button keeps its own
        // copy of the ids.
        std::vector<std::string> ids = finding.objectIDs;
        connect(show, &QPushButton::clicked, this, [this, ids] {
            if (m_store) editor::PlanningTools::showObjects(*m_store, ids);
        });
        row->addWidget(show, 0, Qt::AlignVCenter);
        m_findingList->addWidget(surface);
    }
}

// --- Seating -----------------------------------------------------------------------------------------

QWidget* ToolsPanel::buildSeating() {
    QVBoxLayout* layout = nullptr;
    QWidget* section = sectionWidget(this, layout);
    layout->addWidget(
        sheetLabel(Text::tr("Bestuhlung in Reihen"), SheetFonts::headline, QFont::DemiBold, section));
    layout->addWidget(noteLabel(Text::tr("Stühle erhalten Block- und Sitznummern. Die komplette Bestuhlung "
                                         "wird als eine Gruppe angelegt."),
                                section));

    // Both steppers stop at 40 and differ in their lower bound. The accessible name also goes to
    // the inner line edit, since that is the child widget in which the text is edited.
    auto stepper = [section](const QString& prefix, const QString& name, int minimum, int value) {
        auto* box = new ClampingStepper(section);
        box->setPrefix(prefix);
        box->setRange(minimum, 40);
        box->setSingleStep(1);
        box->setValue(value);
        box->setAccessibleName(name);
        if (auto* field = box->findChild<QLineEdit*>()) field->setAccessibleName(name);
        // Input that is still unacceptable at the end goes to the nearest allowed value instead of
        // back to the previous one, which matches the clamping in fixup.
        box->setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
        // Without keyboard tracking, valueChanged waits until typing ends. While someone types 12,
        // the seat count does not jump to the value for 1 on the way.
        box->setKeyboardTracking(false);
        box->setMinimumWidth(180);
        return box;
    };
    m_rowsStepper = stepper(Text::tr("Reihen: "), Text::tr("Reihen"), 1, m_rows);
    m_columnsStepper = stepper(Text::tr("Plätze je Reihe: "), Text::tr("Plätze je Reihe"), 2, m_columns);
    // Connected after the steppers have received their start values. An earlier connection could
    // run refreshSeating while m_seatCount does not exist yet.
    connect(m_rowsStepper, &QSpinBox::valueChanged, this, [this](int value) {
        m_rows = value;
        refreshSeating();
    });
    connect(m_columnsStepper, &QSpinBox::valueChanged, this, [this](int value) {
        m_columns = value;
        refreshSeating();
    });
    for (QSpinBox* box : {m_rowsStepper, m_columnsStepper}) {
        auto* row = new QHBoxLayout;
        row->addWidget(box);
        row->addStretch(1);
        layout->addLayout(row);
    }

    auto* rows = new QWidget(section);
    rows->setMaximumWidth(340);
    auto* rowsLayout = new QVBoxLayout(rows);
    rowsLayout->setContentsMargins(0, 0, 0, 0);
    // The entry is raised to the minimum and written back, so the row shows the value that will be
    // used and not the one typed. The aisle below works the same way.
    m_spacingRow = new NumberRow(Text::tr("Reihenabstand"), QStringLiteral("m"), [this](double value) {
        m_spacing = std::max(value, editor::PlanningTools::minRowSpacing);
        m_spacingRow->setValue(m_spacing);
    });
    m_aisleRow = new NumberRow(Text::tr("Mittelgang"), QStringLiteral("m"), [this](double value) {
        m_aisle = std::max(value, editor::PlanningTools::minAisle);
        m_aisleRow->setValue(m_aisle);
    });
    m_spacingRow->setValue(m_spacing);
    m_aisleRow->setValue(m_aisle);
    rowsLayout->addWidget(m_spacingRow);
    rowsLayout->addWidget(m_aisleRow);
    layout->addWidget(rows);

    m_seatCount = sheetLabel({}, SheetFonts::title, QFont::DemiBold, section);
    StudioStyle::markAccent(m_seatCount);
    layout->addWidget(m_seatCount);

    m_seatingButton = new SheetButton(Text::tr("Bestuhlung im Raum erstellen"), section);
    // Reads the members at the time of the click, so it uses the values already bounded by the
    // steppers and rows.
    connect(m_seatingButton, &QPushButton::clicked, this, [this] {
        if (m_store) m_store->seating(m_rows, m_columns, m_spacing, m_aisle);
    });
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addWidget(m_seatingButton);
    buttonRow->addStretch(1);
    layout->addLayout(buttonRow);
    return section;
}

// The number is simply rows times seats per row: 6 rows of 10 give 60, and the steppers' limit of
// 40 each keeps it at 1600 or less. The aisle widens the layout but does not reduce the count.
void ToolsPanel::refreshSeating() {
    m_seatCount->setText(Text::tr("%n Sitzplätze", nullptr, m_rows * m_columns));
}

// --- Material ----------------------------------------------------------------------------------------

QWidget* ToolsPanel::buildMaterial() {
    QVBoxLayout* layout = nullptr;
    QWidget* section = sectionWidget(this, layout);
    m_csvButton = new SheetButton(Text::tr("CSV exportieren"), section);
    connect(m_csvButton, &QPushButton::clicked, this, [this] {
        if (m_store) m_store->exportMaterials();
    });
    layout->addLayout(headerRow(Text::tr("Materialbedarf"), m_csvButton, section));
    layout->addWidget(noteLabel(Text::tr("Alle Räume · feste Einbauten und Personen ausgenommen"), section));
    m_materialList = listLayout();
    m_materialList->setSpacing(4);
    layout->addLayout(m_materialList);
    return section;
}

// Counts over all rooms of the project, unlike the power budget, which looks at the active room.
// The flag is cleared here, so a later switch to this section without a project change does not
// rebuild the list.
void ToolsPanel::refreshMaterial() {
    if (!m_store) return;
    m_materialStale = false;
    clearLayout(m_materialList);
    for (const core::MaterialRow& entry : core::Audit::materialRows(m_store->project().rooms())) {
        auto* row = new QHBoxLayout;
        row->addWidget(sheetLabel(qt(entry.name), 12, QFont::Normal, m_material));
        row->addStretch(1);
        row->addWidget(
            sheetLabel(QString::number(entry.count) + QStringLiteral(" ×"), 12, QFont::Medium, m_material));
        m_materialList->addLayout(row);
    }
}

// --- Power -------------------------------------------------------------------------------------------

QWidget* ToolsPanel::buildPower() {
    QVBoxLayout* layout = nullptr;
    QWidget* section = sectionWidget(this, layout);
    layout->addWidget(
        sheetLabel(Text::tr("Anschlussleistungen"), SheetFonts::headline, QFont::DemiBold, section));
    layout->addWidget(noteLabel(Text::tr("Einfache einphasige Summenplanung. Unbekannte Werte müssen vor "
                                         "einer fachlichen Auslegung ergänzt werden."),
                                section));

    auto* form = new QWidget(section);
    form->setMaximumWidth(460);
    auto* formLayout = new QVBoxLayout(form);
    formLayout->setContentsMargins(0, 0, 0, 0);
    formLayout->setSpacing(8);

    // The start text is passed to the constructor, before textChanged is connected. Setting it
    // afterwards would call refreshPower while the budget line and the bar are still missing.
    m_circuitField = new QLineEdit(m_circuit, form);
    m_circuitField->setPlaceholderText(Text::tr("Stromkreis"));
    m_circuitField->setAccessibleName(Text::tr("Stromkreis"));
    // The circuit name is an input of the budget, so each keystroke recomputes load and device
    // list for the circuit typed so far.
    connect(m_circuitField, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_circuit = text;
        refreshPower();
    });
    auto* circuitRow = new QHBoxLayout;
    auto* circuitLabel = sheetLabel(Text::tr("Stromkreis"), 12, QFont::Normal, form);
    circuitLabel->setMinimumWidth(100);
    circuitRow->addWidget(circuitLabel);
    circuitRow->addWidget(m_circuitField, 1);
    formLayout->addLayout(circuitRow);

    m_wattsField = new QLineEdit(m_watts, form);
    m_wattsField->setPlaceholderText(Text::tr("Watt pro Gerät"));
    m_wattsField->setAccessibleName(Text::tr("Watt pro Gerät"));
    m_wattsField->setAlignment(Qt::AlignRight);
    // The wattage is only remembered. It affects nothing until it is assigned to the selection,
    // and it is handed over as typed text, so this panel does no number parsing.
    connect(m_wattsField, &QLineEdit::textChanged, this, [this](const QString& text) { m_watts = text; });
    m_assignButton = new SheetButton(Text::tr("Auswahl zuordnen"), form);
    connect(m_assignButton, &QPushButton::clicked, this, [this] {
        if (m_store)
            editor::PlanningTools::assignPower(*m_store, m_watts.toStdString(), m_circuit.toStdString());
    });
    auto* wattsRow = new QHBoxLayout;
    auto* wattsLabel = sheetLabel(Text::tr("Watt pro Gerät"), 12, QFont::Normal, form);
    wattsLabel->setMinimumWidth(100);
    wattsRow->addWidget(wattsLabel);
    wattsRow->addWidget(m_wattsField, 1);
    auto* unit = new QLabel(QStringLiteral("W"), form);
    unit->setFont(StudioStyle::caption());
    StudioStyle::markSecondary(unit);
    wattsRow->addWidget(unit);
    wattsRow->addWidget(m_assignButton);
    formLayout->addLayout(wattsRow);

    // Raised to the minimum, shown again and then used for a new budget, in that order, so the
    // field and the calculation agree. The fuse rating below does the same.
    m_voltageRow = new NumberRow(Text::tr("Spannung"), QStringLiteral("V"), [this](double value) {
        m_voltage = std::max(value, editor::PlanningTools::minVoltage);
        m_voltageRow->setValue(m_voltage);
        refreshPower();
    });
    m_ampsRow = new NumberRow(Text::tr("Absicherung"), QStringLiteral("A"), [this](double value) {
        m_amps = std::max(value, editor::PlanningTools::minAmps);
        m_ampsRow->setValue(m_amps);
        refreshPower();
    });
    m_voltageRow->setValue(m_voltage);
    m_ampsRow->setValue(m_amps);
    formLayout->addWidget(m_voltageRow);
    formLayout->addWidget(m_ampsRow);
    layout->addWidget(form);

    m_budgetLine = sheetLabel({}, SheetFonts::title, QFont::DemiBold, section);
    layout->addWidget(m_budgetLine);
    m_capacityBar = new QProgressBar(section);
    // The bar counts in thousandths of the capacity, which makes it move more smoothly than whole
    // percent would.
    m_capacityBar->setRange(0, 1000);
    m_capacityBar->setTextVisible(false);
    m_capacityBar->setFixedHeight(8);
    m_capacityBar->setAccessibleName(Text::tr("Auslastung"));
    layout->addWidget(m_capacityBar);

    // The warning is built once and only shown or hidden by refreshPower. Its red goes into the
    // label's own palette, so the symbol and the text match.
    m_overload = new QWidget(section);
    auto* overloadRow = new QHBoxLayout(m_overload);
    overloadRow->setContentsMargins(0, 0, 0, 0);
    overloadRow->setSpacing(6);
    overloadRow->addWidget(new SymbolView("exclamationmark.triangle", 14, systemRed(), m_overload));
    auto* overloadText = sheetLabel(Text::tr("Rechnerische Überlastung"), 12, QFont::Medium, m_overload);
    QPalette red = overloadText->palette();
    red.setColor(QPalette::WindowText, systemRed());
    overloadText->setPalette(red);
    overloadRow->addWidget(overloadText);
    overloadRow->addStretch(1);
    layout->addWidget(m_overload);

    m_deviceList = listLayout();
    m_deviceList->setSpacing(4);
    layout->addLayout(m_deviceList);
    return section;
}

// Runs when the circuit, voltage or fuse rating is edited and when a stale section comes into
// view. It always recomputes everything shown, so text, bar, warning and devices come from the
// same budget.
void ToolsPanel::refreshPower() {
    if (!m_store) return;
    m_powerStale = false;
    // Without rooms the budget stays default-constructed and activeRoom() is not called, as there
    // is no room to ask for. The rest of the method then runs as usual.
    editor::PlanningTools::PowerBudget budget;
    if (!m_store->project().rooms().empty())
        budget = editor::PlanningTools::powerBudget(m_store->project().activeRoom(), m_circuit.toStdString(),
                                                    m_voltage, m_amps);
    // Both figures are written without decimals by the default locale. In German, 3680 reads
    // 3.680.
    m_budgetLine->setText(
        Text::tr("%1 W von %2 W")
            .arg(QLocale().toString(budget.load, 'f', 0), QLocale().toString(budget.capacity, 'f', 0)));
    // The accent mark is taken off before the red is set on the label. The other branch puts the
    // mark back, so the line returns to its normal colour once the load fits again.
    if (budget.overloaded()) {
        StudioStyle::markAccent(m_budgetLine, false);
        QPalette palette = m_budgetLine->palette();
        palette.setColor(QPalette::WindowText, systemRed());
        m_budgetLine->setPalette(palette);
    } else {
        StudioStyle::markAccent(m_budgetLine);
    }
    // A fill of 0.4256 gives 425.6 and is rounded to 426, where a plain conversion to int would
    // cut it to 425.
    m_capacityBar->setValue(int(std::lround(budget.fill() * 1000)));
    QPalette bar = m_capacityBar->palette();
    bar.setColor(QPalette::Highlight, budget.overloaded() ? systemRed() : StudioStyle::green());
    m_capacityBar->setPalette(bar);
    m_overload->setVisible(budget.overloaded());

    clearLayout(m_deviceList);
    for (const editor::PlanningTools::PowerDevice& device : budget.devices) {
        auto* row = new QHBoxLayout;
        row->addWidget(sheetLabel(qt(device.name), 12, QFont::Normal, m_power));
        row->addStretch(1);
        row->addWidget(sheetLabel(wholeWatts(device.watts), 12, QFont::Medium, m_power));
        m_deviceList->addLayout(row);
    }
}

// --- Tasks -------------------------------------------------------------------------------------------

QWidget* ToolsPanel::buildTasks() {
    QVBoxLayout* layout = nullptr;
    QWidget* section = sectionWidget(this, layout);
    layout->addWidget(sheetLabel(Text::tr("Aufbauaufgaben"), SheetFonts::headline, QFont::DemiBold, section));
    layout->addWidget(noteLabel(Text::tr("Aufgaben werden an der aktuellen Auswahl gespeichert."), section));
    m_taskField = new QLineEdit(section);
    m_taskField->setPlaceholderText(Text::tr("Was ist zu erledigen?"));
    m_taskField->setAccessibleName(Text::tr("Was ist zu erledigen?"));
    // The button depends on the text as well as on the selection, so each change of the text has
    // to re-evaluate it.
    connect(m_taskField, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_task = text;
        refreshEnablement();
    });
    m_addTaskButton = new SheetButton(Text::tr("Hinzufügen"), section);
    // Shared by the button and the Return key. Return also works while the button is disabled,
    // hence the test, which keeps out empty tasks and tasks without a selection. Clearing the
    // field comes last: it empties m_task through textChanged and so disables the button again.
    auto add = [this] {
        if (!m_store || !m_addTaskButton->isEnabled()) return;
        editor::PlanningTools::addTask(*m_store, m_task.toStdString());
        m_taskField->clear();
    };
    connect(m_addTaskButton, &QPushButton::clicked, this, add);
    connect(m_taskField, &QLineEdit::returnPressed, this, add);
    auto* row = new QHBoxLayout;
    row->addWidget(m_taskField, 1);
    row->addWidget(m_addTaskButton);
    layout->addLayout(row);
    m_taskList = listLayout();
    layout->addLayout(m_taskList);
    return section;
}

// Builds one card per task. The task list is a copy, so the references taken from it hold for the
// length of this method.
void ToolsPanel::refreshTasks() {
    if (!m_store) return;
    m_tasksStale = false;
    clearLayout(m_taskList);
    const std::vector<core::JSONValue> tasks = editor::PlanningTools::tasks(*m_store);
    for (std::size_t i = 0; i < tasks.size(); ++i) {
        const core::JSONValue& task = tasks[i];
        QHBoxLayout* row = nullptr;
        SheetCard* surface = card(m_tasks, row);
        // Only the text "done" counts as finished. A task with a missing status, or one that is
        // not a string, is shown as open.
        const bool done = task["status"].isString() && task["status"].string() == "done";
        auto* toggle = new PlainButton({}, done ? "checkmark.circle.fill" : "circle", surface, 18);
        toggle->setSymbolColor(done ? StudioStyle::green() : StudioStyle::secondary(palette()));
        toggle->setToolTip(done ? Text::tr("Als offen markieren") : Text::tr("Als erledigt markieren"));
        toggle->setAccessibleName(toggle->toolTip());
        // The handler keeps the task's position, not an id. The rows must therefore be rebuilt
        // whenever the task list changes, or a click would toggle the wrong task; the stale flag
        // set on projectChanged serves that purpose.
        connect(toggle, &QPushButton::clicked, this, [this, i] {
            if (m_store) editor::PlanningTools::toggleTask(*m_store, i);
        });
        row->addWidget(toggle);
        row->addWidget(sheetLabel(qt(std::string(task["title"].string())), 12, QFont::Normal, surface, true),
                       1);
        // Entries that are not strings are skipped, and a task without a target array gets an
        // empty id list. The button is still shown in that case.
        std::vector<std::string> ids;
        if (task["targetIds"].isArray())
            for (const core::JSONValue& id : task["targetIds"].array())
                if (id.isString()) ids.emplace_back(id.string());
        auto* select = new SheetButton(Text::tr("Auswählen"), surface);
        connect(select, &QPushButton::clicked, this, [this, ids] {
            if (m_store) editor::PlanningTools::showObjects(*m_store, ids);
        });
        row->addWidget(select);
        m_taskList->addWidget(surface);
    }
}

// Assigning power and adding a task both act on the selected objects, so neither is possible
// without a selection. Runs on each selection change and each edit of the task text.
void ToolsPanel::refreshEnablement() {
    if (!m_store) return;
    const bool selected = !m_store->selection().empty();
    m_assignButton->setEnabled(selected);
    m_addTaskButton->setEnabled(selected && !m_task.isEmpty());
}

} // namespace kovela::ui
