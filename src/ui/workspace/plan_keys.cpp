/*
 * Decides from the key, the focused widget and the reason for its focus who gets a key press.
 * belongsToPlan asks isPlanKey and isTextInput first and looks at the focus reason and the kind of
 * control after that. The functions keep no state, so the caller has to remember how the focus
 * arrived.
 */
#include "ui/workspace/plan_keys.h"

#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace kovela::ui::PlanKeys {

bool isPlanKey(const QKeyEvent& key) {
    switch (key.key()) {
    case Qt::Key_Escape:
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_R:
        return true;
    default:
        return false;
    }
}

bool isTextInput(const QWidget* widget) {
    if (!widget) return false;
    if (auto* line = qobject_cast<const QLineEdit*>(widget)) return !line->isReadOnly();
    if (auto* text = qobject_cast<const QPlainTextEdit*>(widget)) return !text->isReadOnly();
    if (auto* text = qobject_cast<const QTextEdit*>(widget)) return !text->isReadOnly();
    if (auto* spin = qobject_cast<const QAbstractSpinBox*>(widget)) return !spin->isReadOnly();
    if (auto* combo = qobject_cast<const QComboBox*>(widget)) return combo->isEditable();
    return false;
}

namespace {

bool isArrow(int key) {
    return key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down;
}

// The keys a control reached with the keyboard moves through itself.
bool navigatesWith(const QWidget* focus, const QKeyEvent& key) {
    // R starts a type-ahead search in a list when pressed plain or with Shift. Ctrl+R still has a
    // modifier left after Shift is masked out, so the list has no claim to it.
    if (qobject_cast<const QAbstractItemView*>(focus))
        return isArrow(key.key()) || (key.key() == Qt::Key_R && !(key.modifiers() & ~Qt::ShiftModifier));
    if (qobject_cast<const QAbstractSlider*>(focus) || qobject_cast<const QComboBox*>(focus))
        return isArrow(key.key());
    return false;
}

} // namespace

bool belongsToPlan(const QWidget* focus, Qt::FocusReason reason, const QKeyEvent& key) {
    if (!isPlanKey(key) || isTextInput(focus)) return false;
    const bool fromKeyboard =
        reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason;
    // In a list reached with Tab, Down stays with the list; after a mouse click on the same list
    // it goes to the plan. A null focus leaves the key to the plan.
    return !(fromKeyboard && focus && navigatesWith(focus, key));
}

} // namespace kovela::ui::PlanKeys
