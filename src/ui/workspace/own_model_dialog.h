#pragma once

#include "editor/model/model_import.h"
#include "editor/window_interface.h"

#include <QDialog>
#include <QImage>

#include <array>
#include <optional>

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kovela::ui {

// "Eigenes Modell importieren": the converted model, its measured size and the guessed unit;
// asks name, category and real size.
class OwnModelDialog : public QDialog {
    Q_OBJECT
public:
    OwnModelDialog(const editor::ImportedModel& imported, QWidget* parent = nullptr);

    editor::OwnModelChoice choice() const;
    QLineEdit* nameField() const { return m_name; }
    QComboBox* unitBox() const { return m_unit; }
    QComboBox* categoryBox() const { return m_category; }
    QDoubleSpinBox* sizeBox(int axis) const { return m_size[std::size_t(axis)]; }
    QPushButton* importButton() const { return m_import; }
    // The picture the dialog shows; null without OpenGL.
    const QImage& preview() const { return m_preview; }

    // The model alone in a room, seen from the front at an angle.
    static QImage render(const editor::ImportedModel& imported, QSize size);

private:
    void unitChanged();

    const editor::ImportedModel& m_imported;
    QImage m_preview;
    QLineEdit* m_name;
    QComboBox* m_unit;
    QComboBox* m_category;
    std::array<QDoubleSpinBox*, 3> m_size{};
    QPushButton* m_import;
};

} // namespace kovela::ui
