#pragma once

#include <QAbstractButton>

#include <functional>
#include <string>

namespace kovela::ui {

// The square symbol button of toolbars: 30 × 30, its title as tooltip and accessible name,
// green on mint while switched on.
class ActionButton : public QAbstractButton {
    Q_OBJECT

public:
    ActionButton(const QString& title, std::string icon, std::function<void()> action,
                 QWidget* parent = nullptr);

    QString title() const { return toolTip(); }
    const std::string& icon() const { return m_icon; }
    void setIcon(std::string icon);
    bool active() const { return m_active; }
    void setActive(bool active);

    QSize sizeHint() const override { return {30, 30}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::string m_icon;
    bool m_active = false;
};

} // namespace kovela::ui
