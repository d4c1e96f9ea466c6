/*
 * Keeps the inputs, the widgets and the bookkeeping of a five-section tool sheet in one object. A
 * private build method per section hands back that section's widget, and separate refresh methods
 * renew what is shown, so laying out stays apart from filling in data. The inputs live here as
 * plain members with starting values, while the plan is reached through one guarded pointer to the
 * store. Public getters hand out the values and the widgets themselves, so code outside can read
 * and operate the sheet.
 */
#pragma once

#include <QCoreApplication>
#include <QPointer>
#include <QWidget>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QVBoxLayout;

namespace kovela::editor {
class EditorStore;
}

namespace kovela::ui {

class NumberRow;
class SegmentedPicker;

// The planning tools on five tabs: check, seating, material, power and tasks. Its own fields
// start afresh each time the sheet opens; the plan changes only through the editor.
class ToolsPanel : public QWidget {
    Q_OBJECT

public:
    // Takes a reference, so a store has to exist at construction; afterwards it is held in a
    // QPointer and may go away before the panel does.
    explicit ToolsPanel(editor::EditorStore& store, QWidget* parent = nullptr);

    static const QStringList& toolNames();

    // Sheet-local state.
    int rows() const { return m_rows; }
    int columns() const { return m_columns; }
    double spacing() const { return m_spacing; }
    double aisle() const { return m_aisle; }
    // Refers to the member itself, so the text changes with later input and ends with the panel;
    // copy it to keep it.
    const QString& circuit() const { return m_circuit; }
    const QString& watts() const { return m_watts; }
    double voltage() const { return m_voltage; }
    double amps() const { return m_amps; }
    const QString& task() const { return m_task; }

    SegmentedPicker* picker() const { return m_picker; }
    QWidget* section(const QString& tool) const;
    QPushButton* auditButton() const { return m_auditButton; }
    QVBoxLayout* findingList() const { return m_findingList; }
    // The assembly-venue check of the active room: its figures, then a card per finding.
    QVBoxLayout* venueList() const { return m_venueList; }
    QSpinBox* rowsStepper() const { return m_rowsStepper; }
    QSpinBox* columnsStepper() const { return m_columnsStepper; }
    NumberRow* spacingRow() const { return m_spacingRow; }
    NumberRow* aisleRow() const { return m_aisleRow; }
    QLabel* seatCount() const { return m_seatCount; }
    QPushButton* seatingButton() const { return m_seatingButton; }
    QPushButton* csvButton() const { return m_csvButton; }
    QVBoxLayout* materialList() const { return m_materialList; }
    QLineEdit* circuitField() const { return m_circuitField; }
    QLineEdit* wattsField() const { return m_wattsField; }
    QPushButton* assignButton() const { return m_assignButton; }
    NumberRow* voltageRow() const { return m_voltageRow; }
    NumberRow* ampsRow() const { return m_ampsRow; }
    QLabel* budgetLine() const { return m_budgetLine; }
    QProgressBar* capacityBar() const { return m_capacityBar; }
    // Typed as a plain QWidget, so callers can test whether it is visible but not read a text from
    // it without a cast.
    QWidget* overloadLabel() const { return m_overload; }
    QVBoxLayout* deviceList() const { return m_deviceList; }
    QLineEdit* taskField() const { return m_taskField; }
    QPushButton* addTaskButton() const { return m_addTaskButton; }
    QVBoxLayout* taskList() const { return m_taskList; }

private:
    QWidget* buildCheck();
    QWidget* buildSeating();
    QWidget* buildMaterial();
    QWidget* buildPower();
    QWidget* buildTasks();

    void showTool();
    void refreshFindings();
    void refreshVenue();
    void refreshSeating();
    void refreshMaterial();
    void refreshPower();
    void refreshTasks();
    void refreshEnablement();
    // Brings the shown section up to date after a change of the plan.
    void refreshShown();

    // Turns null by itself once the store is destroyed, so test it before each use.
    QPointer<editor::EditorStore> m_store;

    int m_rows = 5;
    int m_columns = 8;
    double m_spacing = 0.95;
    double m_aisle = 1.2;
    // Translated when the panel is constructed, so the translator must be installed by then; a
    // later change of language leaves this text as it is.
    QString m_circuit = QCoreApplication::translate("Defaults", "Stromkreis 1");
    // Held as text, unlike voltage and amps, so it can be empty or not a number and has to be
    // parsed before any arithmetic.
    QString m_watts = QStringLiteral("2000");
    // 230 V times 16 A is 3680 W, so a load of 2000 W fits on such a circuit once, while two of
    // them, 4000 W, exceed it.
    double m_voltage = 230;
    double m_amps = 16;
    QString m_task;

    SegmentedPicker* m_picker = nullptr;
    QWidget* m_check = nullptr;
    QWidget* m_seating = nullptr;
    QWidget* m_material = nullptr;
    QWidget* m_power = nullptr;
    QWidget* m_tasks = nullptr;

    QPushButton* m_auditButton = nullptr;
    QVBoxLayout* m_findingList = nullptr;
    QVBoxLayout* m_venueList = nullptr;
    QSpinBox* m_rowsStepper = nullptr;
    QSpinBox* m_columnsStepper = nullptr;
    NumberRow* m_spacingRow = nullptr;
    NumberRow* m_aisleRow = nullptr;
    QLabel* m_seatCount = nullptr;
    QPushButton* m_seatingButton = nullptr;
    QPushButton* m_csvButton = nullptr;
    QVBoxLayout* m_materialList = nullptr;
    QLineEdit* m_circuitField = nullptr;
    QLineEdit* m_wattsField = nullptr;
    QPushButton* m_assignButton = nullptr;
    NumberRow* m_voltageRow = nullptr;
    NumberRow* m_ampsRow = nullptr;
    QLabel* m_budgetLine = nullptr;
    QProgressBar* m_capacityBar = nullptr;
    QWidget* m_overload = nullptr;
    QVBoxLayout* m_deviceList = nullptr;
    QLineEdit* m_taskField = nullptr;
    QPushButton* m_addTaskButton = nullptr;
    QVBoxLayout* m_taskList = nullptr;
    // These start as true because nothing has been read from the plan when the object is created.
    // Material, tasks and power each have their own flag, so one can be brought up to date while
    // the others stay marked.
    bool m_materialStale = true;
    bool m_tasksStale = true;
    bool m_powerStale = true;
};

} // namespace kovela::ui
