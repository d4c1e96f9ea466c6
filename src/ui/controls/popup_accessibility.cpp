#include "ui/controls/popup_accessibility.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>
#include <QWidget>

namespace kovela::ui::PopupAccessibility {

namespace {

// The popups of each owner. Main thread only, as all widgets.
QHash<const QObject*, QList<QPointer<QWidget>>>& owners() {
    static QHash<const QObject*, QList<QPointer<QWidget>>> table;
    return table;
}

QList<QWidget*> popupsOf(const QObject* owner) {
    QList<QWidget*> list;
    for (const QPointer<QWidget>& popup : owners().value(owner))
        if (popup) list.push_back(popup);
    return list;
}

// A button (or any widget) with popups of its own among its accessible children.
class PopupOwner : public QAccessibleWidget {
public:
    explicit PopupOwner(QWidget* widget)
        : QAccessibleWidget(widget, qobject_cast<QAbstractButton*>(widget) ? QAccessible::ButtonMenu
                                                                           : QAccessible::Client) {}

    QString text(QAccessible::Text t) const override {
        QString value = QAccessibleWidget::text(t);
        if (t == QAccessible::Name && value.isEmpty())
            if (auto* button = qobject_cast<QAbstractButton*>(widget())) value = button->text();
        return value;
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.hasPopup = true;
        if (auto* button = qobject_cast<QAbstractButton*>(widget())) {
            s.checkable = button->isCheckable();
            s.checked = button->isChecked();
            s.pressed = button->isDown();
        }
        for (QWidget* popup : popupsOf(object()))
            if (popup->isVisible()) s.expanded = true;
        if (!s.expanded) s.collapsed = true;
        return s;
    }

    int childCount() const override {
        return QAccessibleWidget::childCount() + int(popupsOf(object()).size());
    }

    QAccessibleInterface* child(int index) const override {
        const int own = QAccessibleWidget::childCount();
        if (index < own) return QAccessibleWidget::child(index);
        const QList<QWidget*> popups = popupsOf(object());
        if (index - own >= popups.size()) return nullptr;
        return QAccessible::queryAccessibleInterface(popups[index - own]);
    }

    int indexOfChild(const QAccessibleInterface* child) const override {
        if (!child) return -1;
        const QList<QWidget*> popups = popupsOf(object());
        for (int i = 0; i < popups.size(); ++i)
            if (child->object() == popups[i]) return QAccessibleWidget::childCount() + i;
        return QAccessibleWidget::indexOfChild(child);
    }

    QStringList actionNames() const override {
        if (!qobject_cast<QAbstractButton*>(widget())) return QAccessibleWidget::actionNames();
        return {QAccessibleActionInterface::pressAction(), QAccessibleActionInterface::showMenuAction()};
    }

    void doAction(const QString& name) override {
        auto* button = qobject_cast<QAbstractButton*>(widget());
        if (button && widget()->isEnabled() &&
            (name == QAccessibleActionInterface::pressAction() ||
             name == QAccessibleActionInterface::showMenuAction())) {
            button->click();
            return;
        }
        QAccessibleWidget::doAction(name);
    }
};

QAccessibleInterface* factory(const QString& className, QObject* object) {
    // Answer for the object's own class only, so the owner keeps its place in the class chain.
    if (!object || !object->isWidgetType() || !owners().contains(object) ||
        className != QLatin1String(object->metaObject()->className()))
        return nullptr;
    return new PopupOwner(static_cast<QWidget*>(object));
}

} // namespace

void attach(QWidget* owner, QWidget* popup) {
    static const bool installed = [] {
        // The factory added last is asked first, before Qt's own for buttons and widgets.
        QAccessible::installFactory(factory);
        return true;
    }();
    (void)installed;
    const bool known = owners().contains(owner);
    QList<QPointer<QWidget>>& popups = owners()[owner];
    popups.removeAll(nullptr);
    if (popup && !popups.contains(popup)) popups.push_back(popup);
    if (known) return;
    QObject::connect(owner, &QObject::destroyed, [owner] { owners().remove(owner); });
    // Qt may have made the owner's interface while the widget was being built, before it was an
    // owner: drop that one, so that the next question makes ours.
    QAccessibleInterface* made = QAccessible::queryAccessibleInterface(owner);
    if (made && !dynamic_cast<PopupOwner*>(made))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

} // namespace kovela::ui::PopupAccessibility
