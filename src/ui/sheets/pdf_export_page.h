#pragma once

#include "editor/pdf_plan.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace kovela::editor {
class EditorStore;
}

namespace kovela::ui {

class NativePopup;
class SegmentedPicker;
class ToggleSwitch;

// The page of the sheet "PDF-Export": the setup plan's paper, scale, pages and contents with a
// live preview of its first page. The choices are remembered when the user exports.
class PdfExportPage : public QWidget {
    Q_OBJECT

public:
    explicit PdfExportPage(editor::EditorStore& store, QWidget* parent = nullptr);

    const editor::PlanPdfOptions& options() const { return m_options; }
    SegmentedPicker* paperPicker() const { return m_paper; }
    SegmentedPicker* orientationPicker() const { return m_orientation; }
    NativePopup* scalePopup() const { return m_scale; }
    SegmentedPicker* pagesPicker() const { return m_pages; }
    ToggleSwitch* labelsSwitch() const { return m_labels; }
    ToggleSwitch* materialListSwitch() const { return m_materialList; }
    QLineEdit* plannerField() const { return m_planner; }
    QLabel* preview() const { return m_preview; }
    QPushButton* exportButton() const { return m_export; }

    // The scale choice's title: "Standard (1:100 · 2ⁿ)", "automatisch" or "1:N".
    static QString scaleTitle(const editor::PlanPdfOptions& options);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void change(const std::function<void(editor::PlanPdfOptions&)>& edit);
    void showOptions();
    void schedulePreview();
    void drawPreview();
    void exportPlan();

    QPointer<editor::EditorStore> m_store;
    editor::PlanPdfOptions m_options;
    SegmentedPicker* m_paper;
    SegmentedPicker* m_orientation;
    NativePopup* m_scale;
    SegmentedPicker* m_pages;
    ToggleSwitch* m_labels;
    ToggleSwitch* m_materialList;
    QLineEdit* m_planner;
    QLabel* m_preview;
    QLabel* m_previewNote;
    QPushButton* m_export;
    QTimer* m_previewTimer;
};

// The page of the sheet "Einstellungen": what Kovela needs to know of the person using it.
class SettingsPage : public QWidget {
    Q_OBJECT

public:
    explicit SettingsPage(editor::EditorStore& store, QWidget* parent = nullptr);
    QLineEdit* plannerField() const { return m_planner; }

private:
    QPointer<editor::EditorStore> m_store;
    QLineEdit* m_planner;
};

} // namespace kovela::ui
