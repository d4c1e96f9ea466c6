#pragma once

class QWidget;

namespace kovela::ui {

// Menus and popovers are windows of their own, and Qt leaves popup windows out of the
// accessibility tree: assistive technology would never find them by walking it. A widget that
// opens one shows it as its own child there, after its ordinary children.
namespace PopupAccessibility {

// Makes `popup` a child of `owner` in the accessibility tree for as long as both live; a button
// owner is reported as a button with a menu, pressing it opens the popup. Qt keeps the interface
// it made first for a widget: attach the owner (with no popup yet, if need be) before the widget is
// shown.
void attach(QWidget* owner, QWidget* popup = nullptr);

} // namespace PopupAccessibility
} // namespace kovela::ui
