#pragma once

#include "core/view_mode.h"

#include <QPalette>
#include <QPointer>
#include <QWidget>

#include <functional>

#include <QDialog>

namespace kovela::editor {
class EditorStore;
}

namespace kovela::ui {

// Presents the window's modal sheet while the editor's `sheet` is set. The sheets register
// themselves by kind; a kind without a sheet shows nothing.
class SheetHost : public QObject {
    Q_OBJECT

public:
    // Makes a sheet's content as a child of `parent`, which already has the window's scheme.
    using Factory =
        std::function<QWidget*(editor::EditorStore& store, core::SheetKind kind, QWidget* parent)>;

    SheetHost(editor::EditorStore* store, QWidget* window);
    // Closes the open sheet; the editor's `sheet` stays as it is.
    ~SheetHost() override;

    static void registerSheet(core::SheetKind kind, Factory factory);
    static bool hasSheet(core::SheetKind kind);

    // The open sheet, if any.
    QDialog* dialog() const { return m_dialog; }
    // The window's light or dark scheme, which every sheet follows, the open one at once.
    void setScheme(const QPalette& palette);
    // Shows the editor's sheet, if any: for a window whose views are built anew.
    void showCurrent() { refresh(); }

private:
    void refresh();

    QPointer<editor::EditorStore> m_store;
    QWidget* m_window;
    QPointer<QDialog> m_dialog;
    std::optional<core::SheetKind> m_shown;
    QPalette m_scheme;
};

} // namespace kovela::ui
