/*
 * Shows the saved states of a project as rows read from its versions folder, with a field for
 * saving another. The constructor builds the fixed widgets once, and refresh() empties and refills
 * the list below them. Saving and restoring both go through the store, and the list is then read
 * from disk again instead of being patched. The store is held weakly, so the handlers and
 * refresh() test it before use.
 */
#include "ui/sheets/versions_panel.h"

#include "core/project_files.h"
#include "editor/app_resources.h"
#include "editor/editor_store.h"
#include "editor/storage_files.h"
#include "ui/controls/divider.h"
#include "ui/controls/studio_style.h"
#include "ui/sheets/sheet_widgets.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cmath>

namespace kovela::ui {

namespace {
// The context of this file's texts in the translation.
struct Text {
    // Sets the translation context to "VersionsPanel" without the namespace. The tr() that
    // Q_OBJECT gives the panel class looks under its qualified name, so texts here have to go
    // through Text::tr.
    Q_DECLARE_TR_FUNCTIONS(VersionsPanel)
};
} // namespace

namespace fs = std::filesystem;

namespace {

// Seconds since 1970 as the user's numeric date with a short time.
QString dateText(double seconds) {
    // NaN and infinity have no defined result in llround, so they become 0, the start of 1970.
    if (!std::isfinite(seconds)) seconds = 0;
    // Fractions survive until the rounding to milliseconds: 1.5 seconds becomes 1500. The
    // resulting time is local, not UTC.
    QDateTime time = QDateTime::fromMSecsSinceEpoch(qint64(std::llround(seconds * 1000)));
    // The user's locale; German where none is set (C or POSIX).
    QLocale locale;
    if (locale.language() == QLocale::C) locale = StudioStyle::german();
    return locale.toString(time, QLocale::ShortFormat);
}

} // namespace

VersionsPanel::VersionsPanel(editor::EditorStore& store, QWidget* parent) : QWidget(parent), m_store(&store) {
    setAccessibleName(Text::tr("Versionshistorie"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* row = new QHBoxLayout;
    row->setContentsMargins(20, 20, 20, 20);
    row->setSpacing(10);
    m_name = new QLineEdit(this);
    m_name->setPlaceholderText(Text::tr("Name des Planstands"));
    // The placeholder disappears once something is typed; the accessible name keeps the field
    // identifiable to screen readers.
    m_name->setAccessibleName(Text::tr("Name des Planstands"));
    m_name->setMinimumHeight(28);
    StudioStyle::setSchemeStyleSheet(
        m_name, QStringLiteral("QLineEdit { border: 1px solid {mid}; border-radius: 7px; "
                               "padding: 2px 8px; background: {base}; color: {text}; }"));
    m_save = new SheetButton(Text::tr("Planstand sichern"), this);
    row->addWidget(m_name, 1);
    row->addWidget(m_save);
    layout->addLayout(row);
    layout->addWidget(new Divider(Qt::Horizontal, this));

    // Created without a parent and then handed to the scroll area. refresh() finds this widget
    // again through m_list->parentWidget() and makes it the parent of the rows.
    auto* content = new QWidget;
    m_list = new QVBoxLayout(content);
    m_list->setContentsMargins(20, 10, 20, 20);
    m_list->setSpacing(0);
    layout->addWidget(sheetScrollArea(content, this), 1);

    // Shared by the button and the Enter key. Each connection stores its own copy of the lambda,
    // so it outlives the constructor.
    auto save = [this] {
        if (!m_store) return;
        const QString name = m_name->text();
        // Only the empty name is replaced; spaces are a name as typed.
        m_store->snapshotVersion(
            (name.isEmpty() ? QCoreApplication::translate("Defaults", "Planstand") : name).toStdString());
        m_name->clear();
        refresh();
    };
    connect(m_save, &QPushButton::clicked, this, save);
    connect(m_name, &QLineEdit::returnPressed, this, save);
    // Has to come last, since refresh() needs m_list to exist.
    refresh();
}

void VersionsPanel::refresh() {
    clearLayout(m_list);
    // Both vectors describe the rows just cleared, so they are emptied before the store is tested;
    // without a store the panel then reports no versions instead of old buttons.
    m_listed.clear();
    m_restoreButtons.clear();
    if (!m_store) return;
    QWidget* content = m_list->parentWidget();
    const fs::path folder = editor::AppResources::versionsFolder(m_store->project().id());
    // The rows keep the order in which versionFiles returns the paths; nothing is sorted here.
    // Each file is loaded as a whole project just to show its name, date and object count.
    for (const fs::path& file : editor::StorageFiles::versionFiles(folder)) {
        core::Project version;
        try {
            version = core::ProjectFiles::load(file);
        } catch (const std::exception&) {
            continue; // an unreadable version gets no row
        }
        auto* line = new QWidget(content);
        auto* row = new QHBoxLayout(line);
        row->setContentsMargins(0, 8, 0, 8);
        row->setSpacing(12);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(2);
        // The fallback is the same translated word that saving uses for an empty name, so both
        // cases read alike.
        const QString name = QString::fromStdString(version.raw().text(
            "nativeVersionName", QCoreApplication::translate("Defaults", "Planstand").toStdString()));
        texts->addWidget(sheetLabel(name, SheetFonts::headline, QFont::DemiBold, line));
        auto* date = sheetLabel(dateText(version.raw().num("nativeVersionDate", 0)), 11, QFont::Normal, line);
        StudioStyle::markSecondary(date);
        texts->addWidget(date);
        row->addLayout(texts, 1);
        // %n takes an int, hence the cast, and lets the translation choose between singular and
        // plural.
        auto* count = new QLabel(Text::tr("%n Objekte", nullptr, int(version.objectCount())), line);
        count->setFont(StudioStyle::caption());
        row->addWidget(count);
        auto* restore = new SheetButton(Text::tr("Wiederherstellen"), line);
        // The buttons all carry the same caption, so the description tells a screen reader which
        // version each one belongs to.
        restore->setAccessibleDescription(name);
        // The path is captured by value because the loop's reference ends with the refresh, long
        // before a click. The store is tested again after the restore, and refresh() stays last
        // because it clears the row this button sits in.
        connect(restore, &QPushButton::clicked, this, [this, file] {
            if (m_store) m_store->restoreVersion(file);
            // A failed restore keeps the sheet open: its list may have changed.
            if (m_store && m_store->sheet()) refresh();
        });
        row->addWidget(restore);
        m_list->addWidget(line);
        m_list->addWidget(new Divider(Qt::Horizontal, content));
        // Pushed together and only for rows that were built, so the same index means the same
        // version in both. With three files and the second unreadable, the third one gets index 1.
        m_listed.push_back(file);
        m_restoreButtons.push_back(restore);
    }
    // Takes up the spare height below the last row, so a short list stays at the top instead of
    // spreading out.
    m_list->addStretch(1);
}

} // namespace kovela::ui
