#pragma once

#include <QAbstractButton>

namespace kovela::ui {

// A labelled on/off switch: the label on the left, the switch at the right edge.
class ToggleSwitch : public QAbstractButton {
    Q_OBJECT

public:
    explicit ToggleSwitch(const QString& label, QWidget* parent = nullptr);

    // Shows a state without reporting it as the user's change.
    void setOn(bool on);

    QSize sizeHint() const override;

signals:
    // The user switched it; the new state.
    void switched(bool on);

protected:
    void paintEvent(QPaintEvent* event) override;
    void checkStateSet() override { update(); }
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
};

} // namespace kovela::ui
