#pragma once

#include <QAbstractButton>

#include <string>

namespace kovela::ui {

// A labelled colour swatch; clicking it opens the colour chooser without opacity and reports
// the chosen colour as "#rrggbb".
class ColorWell : public QAbstractButton {
    Q_OBJECT

public:
    explicit ColorWell(const QString& label, QWidget* parent = nullptr);

    // Shows a colour text read by the hex colour rule.
    void setColorText(const std::string& hex);
    const QColor& color() const { return m_color; }

    QSize sizeHint() const override;

signals:
    // While the colour dialog is open: it opened, the colour under the pointer changed, and it
    // closed (accepted with OK, else cancelled). `picked` comes before the end on OK.
    void previewStarted();
    void previewed(const std::string& hex);
    void previewEnded(bool accepted);
    void picked(const std::string& hex);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void choose();

    QColor m_color;
};

} // namespace kovela::ui
