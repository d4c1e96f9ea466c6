#include "ui/workspace/sheet_host.h"

#include "editor/editor_store.h"
#include "ui/controls/studio_style.h"

#include <QDialog>
#include <QVBoxLayout>

#include <map>

namespace kovela::ui {

namespace {
// The table is made on first use, so registrations during static initialisation find it ready.
std::map<core::SheetKind, SheetHost::Factory>& factories() {
    static std::map<core::SheetKind, SheetHost::Factory> table;
    return table;
}
} // namespace

void SheetHost::registerSheet(core::SheetKind kind, Factory factory) {
    factories()[kind] = std::move(factory);
}

bool SheetHost::hasSheet(core::SheetKind kind) {
    return factories().count(kind) > 0;
}

SheetHost::SheetHost(editor::EditorStore* store, QWidget* window)
    : QObject(window), m_store(store), m_window(window), m_scheme(StudioStyle::lightPalette()) {
    if (store) connect(store, &editor::EditorStore::sheetChanged, this, &SheetHost::refresh);
}

SheetHost::~SheetHost() {
    // Deleted, not closed: closing would tell the editor the user closed the sheet.
    if (m_dialog) {
        m_dialog->disconnect(this);
        delete m_dialog.data();
    }
}

void SheetHost::refresh() {
    if (!m_store) return;
    const std::optional<core::SheetKind> kind = m_store->sheet();
    // The same kind again is ignored while its dialog lives; if the dialog was destroyed
    // elsewhere, it is built anew.
    if (kind == m_shown && (m_dialog || !kind)) return;
    if (m_dialog) {
        QDialog* old = m_dialog;
        // Cleared before close(), whose finished handler would otherwise reset the sheet just
        // requested in the store.
        m_dialog = nullptr;
        m_shown.reset();
        old->close();
        old->deleteLater();
    }
    if (!kind) return;
    auto factory = factories().find(*kind);
    if (factory == factories().end()) return; // not built yet
    auto* dialog = new QDialog(m_window, Qt::Sheet | Qt::Dialog);
    // The scheme first: the content draws its symbols in the colours it finds when it is made.
    StudioStyle::applyScheme(dialog, m_scheme);
    QWidget* content = factory->second(*m_store, *kind, dialog);
    if (!content) {
        delete dialog;
        return;
    }
    // The guest list stays open beside the plan: seats are chosen there and guests dragged onto them.
    const bool besideThePlan = *kind == core::SheetKind::Guests;
    dialog->setWindowModality(besideThePlan ? Qt::NonModal : Qt::WindowModal);
    dialog->setAccessibleName(content->accessibleName());
    dialog->setWindowTitle(content->windowTitle().isEmpty() ? QStringLiteral("Kovela")
                                                            : content->windowTitle());
    auto* layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(content);
    m_dialog = dialog;
    m_shown = kind;
    connect(dialog, &QDialog::finished, this, [this, dialog] {
        if (m_dialog != dialog) return;
        m_dialog = nullptr;
        m_shown.reset();
        dialog->deleteLater();
        if (m_store) m_store->setSheet(std::nullopt);
    });
    StudioStyle::applyScheme(dialog, m_scheme);
    // open() would make it window-modal.
    if (besideThePlan)
        dialog->show();
    else
        dialog->open();
}

void SheetHost::setScheme(const QPalette& palette) {
    m_scheme = palette;
    if (m_dialog) StudioStyle::applyScheme(m_dialog, palette);
}

} // namespace kovela::ui
