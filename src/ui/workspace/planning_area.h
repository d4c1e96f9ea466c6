#pragma once

#include <QPointer>
#include <QWidget>

class QLabel;

namespace kovela::editor {
class EditorStore;
}

namespace kovela::ui {

class ActionButton;
class DisplayOptionsPanel;
class FloatingGroup;
class NativePopup;
class PlanSceneView;
class SegmentedControl;

// The plan: the 3-D viewport with the tool groups floating over it.
class PlanningArea : public QWidget {
    Q_OBJECT

public:
    explicit PlanningArea(editor::EditorStore* store, QWidget* parent = nullptr);

    PlanSceneView* viewport() const { return m_viewport; }
    FloatingGroup* historyGroup() const { return m_history; }
    SegmentedControl* viewSwitcher() const { return m_switcher; }
    FloatingGroup* inspectorSwitch() const { return m_inspectorGroup; }
    FloatingGroup* floorChooserRow() const { return m_floorGroup; }
    NativePopup* floorChooser() const { return m_floor; }
    FloatingGroup* informationCard() const { return m_card; }
    FloatingGroup* displayGroup() const { return m_display; }
    FloatingGroup* selectionBar() const { return m_selectionBar; }
    QLabel* selectionCount() const { return m_selectionCount; }
    QList<QLabel*> cardLines() const;
    ActionButton* button(const QString& title) const;
    QWidget* displayOptionsButton() const { return m_displayButton; }
    // The popover with the display options, while it is open.
    QWidget* displayPopover() const { return m_popover; }
    DisplayOptionsPanel* displayOptions() const;
    bool displayOptionsOpen() const { return m_displayOptions; }
    void setDisplayOptionsOpen(bool open);

    // The texts of the information card for the editor's state.
    static QStringList cardText(const editor::EditorStore& store);

    // The popover follows the window's scheme.
    void applyScheme(const QPalette& palette);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // The display options' popover, made once and hidden until it is opened.
    void makePopover();
    void refresh();
    void refreshCard();
    void refreshFloors();
    void layoutOverlays();
    ActionButton* addButton(FloatingGroup* group, const QString& title, const char* icon,
                            std::function<void()> action);

    QPointer<editor::EditorStore> m_store;
    PlanSceneView* m_viewport;
    FloatingGroup* m_history;
    SegmentedControl* m_switcher;
    FloatingGroup* m_switcherGroup;
    FloatingGroup* m_inspectorGroup;
    FloatingGroup* m_floorGroup;
    NativePopup* m_floor;
    FloatingGroup* m_card;
    QLabel* m_cardLines[3];
    FloatingGroup* m_display;
    QWidget* m_displayButton;
    QWidget* m_popover = nullptr;
    QPalette m_scheme; // the window's scheme, for the popover, which is a window of its own
    bool m_displayOptions = false;
    FloatingGroup* m_selectionBar;
    QLabel* m_selectionCount;
    std::vector<ActionButton*> m_buttons;
};

} // namespace kovela::ui
