#pragma once

#include <QPointer>
#include <QWidget>

class QLabel;
class QSlider;

namespace kovela::editor {
class EditorStore;
}

namespace kovela::ui {

class NativePopup;
class ToggleSwitch;

// The display options: render quality, ambient mood and haze of the 3-D view. It keeps no state;
// every control reads and writes the editor.
class DisplayOptionsPanel : public QWidget {
    Q_OBJECT

public:
    explicit DisplayOptionsPanel(editor::EditorStore* store, QWidget* parent = nullptr);

    // "60 %" for 0.6: the density as a whole percentage, truncated.
    static QString densityText(double density);

    ToggleSwitch* detailSwitch() const { return m_detail; }
    NativePopup* qualityPopup() const { return m_quality; }
    ToggleSwitch* ambientSwitch() const { return m_ambient; }
    ToggleSwitch* hazeSwitch() const { return m_haze; }
    ToggleSwitch* labelsSwitch() const { return m_labels; }
    ToggleSwitch* escapeRoutesSwitch() const { return m_escapeRoutes; }
    QSlider* densitySlider() const { return m_density; }
    QLabel* densityLabel() const { return m_densityValue; }
    QLabel* qualityCaption() const { return m_qualityCaption; }
    QLabel* lightHint() const { return m_lightHint; }
    QLabel* viewHint() const { return m_viewHint; }

public slots:
    void refresh();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QPointer<editor::EditorStore> m_store;
    ToggleSwitch* m_detail;
    NativePopup* m_quality;
    QLabel* m_qualityCaption;
    ToggleSwitch* m_ambient;
    ToggleSwitch* m_haze;
    ToggleSwitch* m_labels;
    ToggleSwitch* m_escapeRoutes;
    QLabel* m_densityValue;
    QSlider* m_density;
    QLabel* m_lightHint;
    QLabel* m_viewHint;
};

} // namespace kovela::ui
