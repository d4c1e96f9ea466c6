#pragma once

#include <Qt>

class QKeyEvent;
class QWidget;

namespace kovela::ui {

// Which control a key of the plan (Esc, Delete, Backspace, arrows, R) belongs to when the
// keyboard focus is not on the 3-D view. A click in a list or on a button must not take the plan's
// keys away; a text field keeps every key, and a control reached with the keyboard keeps the keys
// it navigates with (arrows, and the letters of a list's type-ahead).
namespace PlanKeys {

// Whether the key is one of the plan's.
bool isPlanKey(const QKeyEvent& key);
// Whether the widget takes typing: a line, a text edit or a spin box that is not read-only, or
// an editable combo box.
bool isTextInput(const QWidget* widget);
// Whether the key goes to the plan while `focus` has the keyboard focus, which it got for `reason`.
bool belongsToPlan(const QWidget* focus, Qt::FocusReason reason, const QKeyEvent& key);

} // namespace PlanKeys
} // namespace kovela::ui
