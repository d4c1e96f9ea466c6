#pragma once

#include <QWidget>

namespace kovela::ui {

// A hairline between parts of the window, in the text colour of either scheme.
class Divider : public QWidget {
    Q_OBJECT

public:
    // A horizontal line across its parent, or a vertical one `length` points high.
    explicit Divider(Qt::Orientation orientation, QWidget* parent = nullptr, int length = 0);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace kovela::ui
