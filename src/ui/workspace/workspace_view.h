#pragma once

#include <QPointer>
#include <QWidget>

class QLabel;
class QLineEdit;
#include <QMessageBox>
class QSplitter;

namespace kovela::editor {
class EditorStore;
}

namespace kovela::ui {

class ActionButton;
class CatalogPanel;
class InspectorPanel;
class NativePopup;
class PlanningArea;
class PlanSceneView;
class SheetHost;

// The whole content of a project window: header, catalogue, plan and inspector side by side,
// and the status line. It shows the editor state and calls its operations.
class WorkspaceView : public QWidget {
    Q_OBJECT

public:
    explicit WorkspaceView(editor::EditorStore* store, QWidget* parent = nullptr);

    editor::EditorStore* store() const { return m_store; }
    // What a workspace of the same editor shows beyond the editor's state: the scheme, the
    // panels' widths, the display options and the camera; then the editor's open sheet.
    void takeViewFrom(const WorkspaceView& other);
    bool dark() const { return m_dark; }
    void setDark(bool dark);

    QWidget* header() const { return m_header; }
    QLineEdit* nameField() const { return m_name; }
    NativePopup* exportMenu() const { return m_export; }
    ActionButton* headerButton(const QString& title) const;
    QSplitter* split() const { return m_split; }
    CatalogPanel* catalog() const { return m_catalog; }
    PlanningArea* planning() const { return m_planning; }
    InspectorPanel* inspector() const { return m_inspector; }
    PlanSceneView* viewport() const;
    QLabel* statusLabel() const { return m_status; }
    SheetHost* sheets() const { return m_sheets; }
    // The alert of the error message, while it is shown.
    QMessageBox* errorAlert() const { return m_alert; }

signals:
    // The project was renamed through the name field.
    void renamed();
    // The window turned light or dark: the parts outside the workspace follow.
    void schemeChanged(const QPalette& palette);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildHeader();
    QWidget* buildFooter();
    void refreshPanels();
    void refreshTitle();
    void refreshError();

    QPointer<editor::EditorStore> m_store;
    bool m_dark = false;
    std::string m_shownTitle;
    bool m_titleShown = false;
    QWidget* m_header = nullptr;
    QLineEdit* m_name = nullptr;
    NativePopup* m_export = nullptr;
    std::vector<ActionButton*> m_headerButtons;
    QSplitter* m_split = nullptr;
    CatalogPanel* m_catalog = nullptr;
    PlanningArea* m_planning = nullptr;
    InspectorPanel* m_inspector = nullptr;
    QLabel* m_status = nullptr;
    SheetHost* m_sheets = nullptr;
    QPointer<QMessageBox> m_alert;
};

} // namespace kovela::ui
