/*
 * Builds the sheet frame that opens over a project window, along with two of the pages it can
 * hold: the list of local drafts and the help page. A sheet kind picks the title, the subtitle and
 * the page widget, and registerSheets hands the host one factory for all kinds. Pages do not close
 * themselves: a button clears the sheet in the editor store, and the host reacts to that. Since
 * such a call can end the page or the store, the draft list's handlers work on a local QPointer
 * instead of the member.
 */
#include "ui/sheets/studio_sheet.h"

#include "core/project_files.h"
#include "editor/app_resources.h"
#include "editor/editor_store.h"
#include "editor/storage_files.h"
#include "ui/app/app_delegate.h"
#include "ui/controls/divider.h"
#include "ui/controls/studio_style.h"
#include "ui/controls/symbol_view.h"
#include "ui/sheets/command_panel.h"
#include "ui/sheets/guests_page.h"
#include "ui/sheets/pdf_export_page.h"
#include "ui/sheets/sheet_widgets.h"
#include "ui/sheets/template_gallery.h"
#include "ui/sheets/tools_panel.h"
#include "ui/sheets/versions_panel.h"
#include "ui/workspace/sheet_host.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QUrl>
#include <QVBoxLayout>

namespace kovela::ui {

namespace {
// The context of this file's texts in the translation.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(StudioSheet)
};
} // namespace

namespace fs = std::filesystem;

// --- Frame -------------------------------------------------------------------------------------------

QString StudioSheet::title(core::SheetKind kind) {
    // There is no default label, so a compiler that checks enum switches can point out a kind that
    // was added without a title. The empty string after the switch is reached only by a value
    // outside the listed kinds.
    switch (kind) {
    case core::SheetKind::Templates:
        return Text::tr("Projektvorlagen");
    case core::SheetKind::Projects:
        return Text::tr("Lokale Projekte");
    case core::SheetKind::Tools:
        return Text::tr("Planungswerkzeuge");
    case core::SheetKind::Help:
        return Text::tr("Arbeiten mit Kovela");
    case core::SheetKind::Versions:
        return Text::tr("Versionshistorie");
    case core::SheetKind::Commands:
        return Text::tr("Befehl suchen");
    case core::SheetKind::PdfExport:
        return Text::tr("PDF-Export");
    case core::SheetKind::Settings:
        return Text::tr("Einstellungen");
    case core::SheetKind::Guests:
        return Text::tr("Gäste");
    }
    return {};
}

QString StudioSheet::subtitle(core::SheetKind kind) {
    switch (kind) {
    case core::SheetKind::Templates:
        // The last argument of tr replaces %n and picks the plural form. The number comes from the
        // same list that fills the gallery, so the subtitle agrees with the cards below it.
        return Text::tr("%n Ausgangspläne · vollständig bearbeitbar", nullptr,
                        int(TemplateGallery::entries().size()));
    case core::SheetKind::Projects:
        return Text::tr("Automatisch gesicherte Entwürfe auf diesem Computer");
    case core::SheetKind::Tools:
        return Text::tr("Prüfen, bestuhlen und Material ermitteln");
    case core::SheetKind::Help:
        return Text::tr("Native Linux-App · Version %1")
            .arg(QString::fromStdString(editor::AppResources::version()));
    case core::SheetKind::Versions:
        return Text::tr("Benannte lokale Planstände");
    case core::SheetKind::Commands:
        return Text::tr("Aktionen und Werkzeuge");
    case core::SheetKind::PdfExport:
        return Text::tr("Aufbauplan mit Schriftfeld, Legende und Beschriftung");
    case core::SheetKind::Settings:
        return Text::tr("Angaben für Pläne und Exporte");
    case core::SheetKind::Guests:
        return Text::tr("Gästeliste, Sitzplätze und Tischkarten");
    }
    return {};
}

// The page is created before the header but added to the layout after it: creation order sets the
// focus chain, layout order sets what is on top. The page gets the stretch of 1, so extra height
// goes to it and the header keeps its own. Each page takes this sheet as its parent and is deleted
// with it. The help page is the one that needs no store.
StudioSheet::StudioSheet(editor::EditorStore& store, core::SheetKind kind, QWidget* parent)
    : QWidget(parent), m_store(&store), m_kind(kind) {
    setAccessibleName(title(kind));
    setWindowTitle(title(kind));
    resize(800, 620);
    setMinimumSize(640, 480);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // The page first, so that its controls come first in the focus chain and the close button last.
    switch (kind) {
    case core::SheetKind::Templates:
        m_page = new TemplateGallery(store, this);
        break;
    case core::SheetKind::Projects:
        m_page = new ProjectList(store, this);
        break;
    case core::SheetKind::Tools:
        m_page = new ToolsPanel(store, this);
        break;
    case core::SheetKind::Help:
        m_page = new HelpPage(this);
        break;
    case core::SheetKind::Versions:
        m_page = new VersionsPanel(store, this);
        break;
    case core::SheetKind::Commands:
        m_page = new CommandPanel(store, this);
        break;
    case core::SheetKind::PdfExport:
        m_page = new PdfExportPage(store, this);
        break;
    case core::SheetKind::Settings:
        m_page = new SettingsPage(store, this);
        break;
    case core::SheetKind::Guests:
        m_page = new GuestsPage(store, this);
        break;
    }

    // Title and subtitle share a column with stretch 1, which pushes the close button to the right
    // edge. The button is aligned to the top so that it stays level with the title.
    auto* header = new QHBoxLayout;
    header->setContentsMargins(22, 22, 22, 22);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    m_title = sheetLabel(title(kind), SheetFonts::title, QFont::DemiBold, this);
    m_subtitle = noteLabel(subtitle(kind), this);
    texts->addWidget(m_title);
    texts->addWidget(m_subtitle);
    header->addLayout(texts, 1);
    auto* close = new PlainButton({}, "xmark", this, 14);
    close->setFixedSize(22, 22);
    close->setToolTip(Text::tr("Schließen"));
    close->setAccessibleName(Text::tr("Schließen"));
    // Only the store's state changes here; taking the sheet off the screen is left to whoever
    // follows that state. m_store is a QPointer, so a click after the store is gone does nothing.
    connect(close, &QPushButton::clicked, this, [this] {
        if (m_store) m_store->setSheet(std::nullopt);
    });
    m_close = close;
    header->addWidget(close, 0, Qt::AlignTop);
    layout->addLayout(header);
    layout->addWidget(new Divider(Qt::Horizontal, this));
    layout->addWidget(m_page, 1);
    // The scheme of the window it opens over, light on its own.
    StudioStyle::applyScheme(this, parent ? parent->palette() : StudioStyle::lightPalette());
    // Focus given to the sheet passes straight on to the command panel, so that someone opening
    // the search can type at once. The other kinds keep the normal focus chain.
    if (kind == core::SheetKind::Commands) setFocusProxy(m_page);
}

// Works on the surrounding window, not on the sheet, and does nothing when the sheet is itself the
// window. expandedTo takes the larger value for each side, so the window grows but never shrinks:
// with the hint of 800 by 620, a frame of 640 by 700 becomes 800 by 700.
void StudioSheet::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The dialog around the sheet starts at the sheet's full size.
    if (QWidget* frame = window(); frame != this) frame->resize(frame->size().expandedTo(sizeHint()));
}

// --- Local projects ----------------------------------------------------------------------------------

ProjectList::ProjectList(editor::EditorStore& store, QWidget* parent) : QWidget(parent), m_store(&store) {
    // The list is read once, here. Drafts written while the page is open do not appear until a new
    // page is built.
    setAccessibleName(Text::tr("Lokale Projekte"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(20, 14, 20, 14);
    buttons->setSpacing(8);
    m_empty = new SheetButton(StudioStyle::symbolIcon("plus", palette().color(QPalette::ButtonText)),
                              Text::tr("Leeres Projekt"), this);
    m_open = new SheetButton(Text::tr("Datei öffnen …"), this);
    buttons->addWidget(m_empty);
    buttons->addWidget(m_open);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    // Opens the empty project in a window of its own and leaves the project of this window alone,
    // then closes the sheet. The local QPointer lives on the stack, so it can still be read if
    // opening the window destroys this page, and it turns null if the store goes. Without a window
    // nothing opens, but the sheet still closes.
    connect(m_empty, &QPushButton::clicked, this, [this] {
        QPointer<editor::EditorStore> store = m_store;
        if (!store) return;
        if (store->window())
            store->window()->openNewWindow(
                core::Project(QCoreApplication::translate("Defaults", "Neuer Eventaufbau").toStdString()));
        if (store) store->setSheet(std::nullopt);
    });
    // The order is the reverse of the other buttons: the sheet is closed first and the file is
    // asked for afterwards. From the first call on, the page may be gone, so nothing after it may
    // touch a member.
    connect(m_open, &QPushButton::clicked, this, [this] {
        QPointer<editor::EditorStore> store = m_store;
        if (!store) return;
        store->setSheet(std::nullopt);
        store->openFile(false);
    });

    auto* content = new QWidget;
    auto* list = new QVBoxLayout(content);
    list->setContentsMargins(14, 6, 14, 14);
    list->setSpacing(2);
    // Each listed draft is loaded in full, because its title and object count come from the
    // project itself and not from the file name. Opening this page therefore takes longer the more
    // drafts there are and the larger they are.
    for (const fs::path& file : AppDelegate::draftsNewestFirst(editor::AppResources::storage() / "Drafts")) {
        if (!editor::StorageFiles::isListed(file.filename().string())) continue;
        core::Project draft;
        // The try block covers a single file, so one damaged draft costs its own row and the loop
        // goes on with the next.
        try {
            draft = core::ProjectFiles::load(file);
        } catch (const std::exception&) {
            continue; // a draft that does not load gets no row
        }
        // The second argument is the title for a draft that has none, taken from the translation
        // context "Defaults" and not from this file's own.
        const QString title = QString::fromStdString(
            draft.raw().text("title", QCoreApplication::translate("Defaults", "Neuer Aufbau").toStdString()));
        auto* row = new PlainButton({}, {}, content);
        row->setAccessibleName(title);
        row->setMinimumHeight(54);
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(7, 7, 7, 7);
        line->setSpacing(10);
        // The row is one button with widgets laid out on top of it. Without this attribute the
        // icons and labels would receive the mouse presses, and only the gaps between them would
        // open the draft. The widget is returned so that the call can wrap its creation.
        auto transparent = [](QWidget* widget) {
            widget->setAttribute(Qt::WA_TransparentForMouseEvents);
            return widget;
        };
        line->addWidget(transparent(new SymbolView("cube.transparent", 22, StudioStyle::green(), row)));
        auto* texts = new QVBoxLayout;
        texts->setSpacing(1);
        texts->addWidget(transparent(sheetLabel(title, SheetFonts::headline, QFont::DemiBold, row)));
        auto* count = new QLabel(Text::tr("%n Objekte", nullptr, int(draft.objectCount())), row);
        count->setFont(StudioStyle::caption());
        texts->addWidget(transparent(count));
        line->addLayout(texts, 1);
        line->addWidget(transparent(new SymbolView("arrow.up.right", 14, std::nullopt, row)));
        // The path is captured by value, since the loop variable is gone by the time of the click.
        // Loading may end this page or the store, hence the local pointer and the second test
        // before the sheet is closed.
        connect(row, &QPushButton::clicked, this, [this, file] {
            QPointer<editor::EditorStore> store = m_store;
            if (!store) return;
            store->load(file, false);
            if (store) store->setSheet(std::nullopt);
        });
        list->addWidget(row);
        m_rows.push_back(row);
    }
    list->addStretch(1);
    layout->addWidget(sheetScrollArea(content, this), 1);
}

// --- Help --------------------------------------------------------------------------------------------

QString HelpPage::steps() {
    return Text::tr("1. Raummaße rechts festlegen oder eine Vorlage öffnen.\n"
                    "2. Ein Objekt im Baukasten wählen, im Plan bewegen und mit einem Klick absetzen.\n"
                    "3. Objekt anklicken und ziehen. Eigenschaften rechts ändern und mit Enter "
                    "übernehmen. Farben wirken sofort.\n"
                    "4. Mit Alt und Ziehen die Ansicht bewegen; mit dem Trackpad zoomen.\n"
                    "5. Als .kovela speichern oder ein JSON-Projekt der Web-App öffnen.");
}

// The columns are aligned with spaces: the description starts after 17 characters, as in "Ctrl+C /
// Ctrl+V" with 15 characters and two spaces. This holds only in a monospaced font and as plain
// text, which is how the label shows it. A translation has to keep the same width.
QString HelpPage::keys() {
    return Text::tr("Ctrl+C / Ctrl+V  Kopieren und Einfügen\n"
                    "Ctrl+D           Duplizieren\n"
                    "Ctrl+G           Gruppieren\n"
                    "Ctrl+Z           Rückgängig\n"
                    "R                90 Grad drehen\n"
                    "⇧R               15 Grad drehen\n"
                    "Pfeile           10 cm bewegen\n"
                    "⇧ + Pfeile       1 cm bewegen\n"
                    "Esc              Platzierung abbrechen");
}

HelpPage::HelpPage(QWidget* parent) : QWidget(parent) {
    setAccessibleName(Text::tr("Hilfe"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(25, 25, 25, 25);
    layout->setSpacing(12);
    layout->addWidget(
        sheetLabel(Text::tr("Vom Raum zum Aufbau"), SheetFonts::title3, QFont::DemiBold, content));
    auto* stepsLabel = new QLabel(content);
    stepsLabel->setFont(StudioStyle::font(SheetFonts::body));
    stepsLabel->setWordWrap(true);
    stepsLabel->setTextFormat(Qt::RichText);
    // Six points between lines.
    QString html = steps().toHtmlEscaped();
    // Escaping has to come before this replacement. The other way round, the paragraph tags put in
    // here would be escaped too and show up as text. The first paragraph has no top margin, so "1.
    // A" and "2. B" on two lines become two paragraphs with six pixels between them.
    html.replace(QLatin1Char('\n'), QStringLiteral("</p><p style=\"margin-top:6px\">"));
    stepsLabel->setText(QStringLiteral("<p style=\"margin-top:0\">") + html + QStringLiteral("</p>"));
    // The unformatted text serves as the accessible name, so assistive tools do not get the
    // markup.
    stepsLabel->setAccessibleName(steps());
    layout->addWidget(stepsLabel);
    layout->addWidget(new Divider(Qt::Horizontal, content));
    layout->addWidget(sheetLabel(Text::tr("Tastatur"), SheetFonts::headline, QFont::DemiBold, content));
    auto* keysLabel = new QLabel(keys(), content);
    keysLabel->setFont(StudioStyle::monospaced(13));
    keysLabel->setTextFormat(Qt::PlainText);
    layout->addWidget(keysLabel);
    layout->addWidget(new Divider(Qt::Horizontal, content));
    layout->addWidget(
        sheetLabel(Text::tr("Stand %1").arg(QString::fromStdString(editor::AppResources::version())),
                   SheetFonts::headline, QFont::DemiBold, content));
    auto* note = noteLabel(
        Text::tr(
            "Dieser Entwicklungsstand enthält den lokalen Editor. Cloudkonto, Zusammenarbeit, Modellimport "
            "und Animation folgen in weiteren Versionen. Der erste Releasekandidat erhält 1.0.0. Prüfungen "
            "verwenden vereinfachte Objektumrisse und ersetzen keine fachliche Freigabe."),
        content);
    note->setFont(StudioStyle::font(SheetFonts::body));
    StudioStyle::markSecondary(note);
    layout->addWidget(note);

    auto* changelogRow = new QHBoxLayout;
    m_changelog = new SheetButton(Text::tr("Changelog anzeigen"), content);
    m_changelogMessage = noteLabel({}, content);
    m_changelogMessage->hide();
    changelogRow->addWidget(m_changelog);
    changelogRow->addWidget(m_changelogMessage, 1);
    layout->addLayout(changelogRow);
    // Three outcomes share one label: no file found, a file that could not be opened, and success.
    // Success leaves the message empty, which hides the label and so also removes the error of an
    // earlier click. The file is looked up on each click, not when the page is built.
    connect(m_changelog, &QPushButton::clicked, this, [this] {
        std::optional<fs::path> file = editor::StorageFiles::changelog(editor::AppResources::root());
        QString message;
        if (!file)
            message = Text::tr("Die Änderungsliste (CHANGELOG.md) gehört nicht zu dieser Installation.");
        else if (!QDesktopServices::openUrl(QUrl::fromLocalFile(QFile::decodeName(file->string().c_str()))))
            message = Text::tr("Die Änderungsliste konnte nicht geöffnet werden: %1")
                          .arg(QFile::decodeName(file->string().c_str()));
        m_changelogMessage->setText(message);
        m_changelogMessage->setVisible(!message.isEmpty());
    });
    layout->addStretch(1);
    outer->addWidget(sheetScrollArea(content, this));
}

// --- Registration ------------------------------------------------------------------------------------

void registerSheets() {
    // A new kind must be added to this list by hand. Unlike the switches above, a missing entry
    // here draws no compiler warning; that kind would simply have no factory from here.
    for (core::SheetKind kind :
         {core::SheetKind::Templates, core::SheetKind::Projects, core::SheetKind::Tools,
          core::SheetKind::Help, core::SheetKind::Versions, core::SheetKind::Commands,
          core::SheetKind::PdfExport, core::SheetKind::Settings, core::SheetKind::Guests})
        SheetHost::registerSheet(
            kind, [](editor::EditorStore& store, core::SheetKind shown, QWidget* parent) -> QWidget* {
                // The lambda captures nothing and takes the kind from its argument, so the same
                // factory serves each registration. The new sheet belongs to the parent passed in.
                return new StudioSheet(store, shown, parent);
            });
}

} // namespace kovela::ui
