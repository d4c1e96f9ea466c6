#pragma once

#include <QAbstractButton>
#include <QWidget>

#include <vector>

class QBoxLayout;
class QButtonGroup;

namespace kovela::ui {

// A group of controls floating over the plan on a translucent, rounded surface.
class FloatingGroup : public QWidget {
    Q_OBJECT

public:
    // `radius` < 0 draws a capsule.
    FloatingGroup(double radius, int margin, int spacing, QWidget* parent = nullptr,
                  Qt::Orientation orientation = Qt::Horizontal);

    QBoxLayout* box() const { return m_box; }
    void add(QWidget* widget, Qt::Alignment alignment = {});

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double m_radius;
    QBoxLayout* m_box;
};

// A segmented control: one checkable segment per title, exactly one chosen.
class SegmentedControl : public QWidget {
    Q_OBJECT

public:
    SegmentedControl(const QString& label, const QStringList& titles, QWidget* parent = nullptr);

    int current() const;
    // Shows a segment as chosen without reporting it.
    void setCurrent(int index);
    QAbstractButton* segment(int index) const;

signals:
    void chosen(int index);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QButtonGroup* m_group;
    std::vector<QAbstractButton*> m_segments;
};

// A thin vertical line between toolbar items.
QWidget* verticalDivider(int height, QWidget* parent);

} // namespace kovela::ui
