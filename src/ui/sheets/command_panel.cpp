/*
 * Offers a fixed table of editor commands as a searchable list of buttons and runs the chosen one
 * on the store. Typing in the query field calls refresh(), which asks filtered() for the matches
 * and builds the buttons anew. A click on a button and Return in the field both end in choose(),
 * which closes the sheet before it runs the command's action. The table lives until the program
 * ends, so the buttons can hold plain pointers into it.
 */
#include "ui/sheets/command_panel.h"

#include "core/text_compare.h"
#include "editor/editor_store.h"
#include "ui/controls/studio_style.h"
#include "ui/menus/menu_bar.h"
#include "ui/sheets/sheet_widgets.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace kovela::ui {

namespace {
// The context of this file's texts in the translation.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(CommandPanel)
};
} // namespace

namespace {

// Searches the menus in their order for the first entry that has this command and a key. An entry
// with the command but an empty key is passed over and the search goes on. The result is spelled
// the way the platform writes its shortcuts.
QString keysOf(MenuCommand command) {
    for (const MenuDefinition& menu : menuDefinitions())
        for (const MenuEntry& entry : menu.entries)
            if (entry.command == command && entry.key[0] != '\0')
                return QKeySequence(QString::fromLatin1(entry.key)).toString(QKeySequence::NativeText);
    return {};
}

// The tool is stored before the sheet is opened, so that whoever reacts to the sheet change
// already finds the right tool selected.
void openTools(editor::EditorStore& store, const char* tool) {
    store.setSelectedTool(tool);
    store.setSheet(core::SheetKind::Tools);
}

// A command row: a plain button with the symbol and the title, the keys at the right.
class CommandButton : public PlainButton {
public:
    CommandButton(const CommandPanel::Command& command, QWidget* parent)
        : PlainButton(command.shownTitle(), command.icon, parent, 16) {
        setFont(StudioStyle::font(13));
        setMinimumHeight(30);
        // The accent, lighter in the dark scheme.
        setSymbolRole(QPalette::Highlight);
        // Without keys the button gets neither an inner layout nor a tooltip.
        if (const QString shortcut = command.shownKeys(); !shortcut.isEmpty()) {
            auto* row = new QHBoxLayout(this);
            row->setContentsMargins(0, 0, 8, 0);
            row->addStretch(1);
            auto* keys = new QLabel(shortcut, this);
            keys->setFont(StudioStyle::caption());
            // Mouse events pass through the label, so that the area of the keys reacts as part of
            // the button.
            keys->setAttribute(Qt::WA_TransparentForMouseEvents);
            StudioStyle::markSecondary(keys);
            row->addWidget(keys);
            setToolTip(shortcut);
        }
    }
};

} // namespace

QString CommandPanel::Command::shownTitle() const {
    // The table holds the untranslated title. Looking it up at the moment of display lets a change
    // of language take effect without rebuilding the table. The context has to match the one given
    // to QT_TRANSLATE_NOOP in commands().
    return QCoreApplication::translate("CommandPanel", title);
}

QString CommandPanel::Command::shownKeys() const {
    return keysOf(menuCommand);
}

const std::vector<CommandPanel::Command>& CommandPanel::commands() {
    using C = MenuCommand;
    // Built once at the first call and constant from then on. filtered() hands out addresses of
    // these entries and the buttons keep them, so the vector must not change later. The order
    // matters too: it is the order of the rows, and Return runs the first match.
    static const std::vector<Command> list{
        {QT_TRANSLATE_NOOP("CommandPanel", "Projekt sichern"), "square.and.arrow.down", C::Save,
         [](editor::EditorStore& s) { s.save(false); }},
        {QT_TRANSLATE_NOOP("CommandPanel", "Vorlagen öffnen"), "square.grid.2x2", C::Templates,
         [](editor::EditorStore& s) { s.setSheet(core::SheetKind::Templates); }},
        {QT_TRANSLATE_NOOP("CommandPanel", "Projektprüfung"), "checkmark.shield", C::Audit,
         [](editor::EditorStore& s) { s.runAudit(); }},
        {QT_TRANSLATE_NOOP("CommandPanel", "Bestuhlung erstellen"), "chair", C::Seating,
         [](editor::EditorStore& s) { openTools(s, "Bestuhlung"); }},
        {QT_TRANSLATE_NOOP("CommandPanel", "Materialliste"), "list.bullet.rectangle", C::Materials,
         [](editor::EditorStore& s) { openTools(s, "Material"); }},
        {QT_TRANSLATE_NOOP("CommandPanel", "Stromplanung"), "bolt", C::Power,
         [](editor::EditorStore& s) { openTools(s, "Strom"); }},
        {QT_TRANSLATE_NOOP("CommandPanel", "Grundriss"), "square", C::ViewTop,
         [](editor::EditorStore& s) { s.setViewMode(core::ViewMode::Top); }},
        {QT_TRANSLATE_NOOP("CommandPanel", "3D Ansicht"), "cube", C::View3D,
         [](editor::EditorStore& s) { s.setViewMode(core::ViewMode::Perspective); }},
        {QT_TRANSLATE_NOOP("CommandPanel", "Gebäudeübersicht"), "building.2", C::ViewBuilding,
         [](editor::EditorStore& s) { s.setViewMode(core::ViewMode::Building); }},
        {QT_TRANSLATE_NOOP("CommandPanel", "Auswahl duplizieren"), "plus.square.on.square", C::Duplicate,
         [](editor::EditorStore& s) {
             // The order is fixed: paste inserts what copy has just taken from the selection.
             s.copy();
             s.paste();
         }},
        {QT_TRANSLATE_NOOP("CommandPanel", "Auswahl gruppieren"), "square.3.layers.3d", C::Group,
         [](editor::EditorStore& s) { s.group(); }},
        {QT_TRANSLATE_NOOP("CommandPanel", "Versionshistorie"), "clock.arrow.circlepath", C::Versions,
         [](editor::EditorStore& s) { s.setSheet(core::SheetKind::Versions); }},
        {QT_TRANSLATE_NOOP("CommandPanel", "Neuen Raum erstellen"), "plus", C::AddRoom,
         [](editor::EditorStore& s) { s.addRoom(); }},
        {QT_TRANSLATE_NOOP("CommandPanel", "PDF exportieren"), "doc", C::ExportPDF,
         [](editor::EditorStore& s) { s.setSheet(core::SheetKind::PdfExport); }},
        {QT_TRANSLATE_NOOP("CommandPanel", "Gäste"), "person", C::Guests,
         [](editor::EditorStore& s) { s.setSheet(core::SheetKind::Guests); }},
    };
    return list;
}

// Compares with the title as shown, so the search follows the language in use. With German titles
// "auswahl" finds "Auswahl duplizieren" and then "Auswahl gruppieren", and Return would duplicate.
// An empty query keeps the whole list; spaces are not trimmed.
std::vector<const CommandPanel::Command*> CommandPanel::filtered(const QString& query) {
    std::vector<const Command*> found;
    const std::string text = query.toStdString();
    for (const Command& command : commands())
        if (query.isEmpty() || core::localizedContains(command.shownTitle().toStdString(), text))
            found.push_back(&command);
    return found;
}

CommandPanel::CommandPanel(editor::EditorStore& store, QWidget* parent) : QWidget(parent), m_store(&store) {
    setAccessibleName(Text::tr("Befehl suchen"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 16, 20, 16);
    layout->setSpacing(10);
    m_query = new QLineEdit(this);
    m_query->setPlaceholderText(Text::tr("Befehl suchen …"));
    m_query->setAccessibleName(Text::tr("Befehl suchen …"));
    m_query->setClearButtonEnabled(true);
    m_query->setMinimumHeight(30);
    StudioStyle::setSchemeStyleSheet(
        m_query, QStringLiteral("QLineEdit { border: 1px solid {mid}; border-radius: 7px; "
                                "padding: 2px 8px; background: {base}; color: {text}; }"));
    // Lets eventFilter() see the key presses before the field handles them.
    m_query->installEventFilter(this);
    layout->addWidget(m_query);

    auto* content = new QWidget;
    m_list = new QVBoxLayout(content);
    m_list->setContentsMargins(0, 0, 0, 0);
    m_list->setSpacing(2);
    layout->addWidget(sheetScrollArea(content, this), 1);

    connect(m_query, &QLineEdit::textChanged, this, &CommandPanel::refresh);
    // Typing runs the first command found with Return.
    connect(m_query, &QLineEdit::returnPressed, this, [this] {
        std::vector<const Command*> found = filtered(m_query->text());
        if (!found.empty()) choose(*found.front());
    });
    // The initial empty text sends no textChanged, so the first fill is called by hand, after the
    // field and the list layout exist.
    refresh();
    setFocusProxy(m_query);
}

bool CommandPanel::eventFilter(QObject* watched, QEvent* event) {
    // Down from the field walks into the list, as Tab does.
    if (watched == m_query && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Down && !m_buttons.empty()) {
        // Returning true keeps the key from the field. When no command matches, the condition
        // fails and the field handles the key itself.
        m_buttons.front()->setFocus(Qt::TabFocusReason);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void CommandPanel::refresh() {
    // The old rows go first, and m_buttons is emptied with them so that it keeps no pointer to a
    // removed button.
    clearLayout(m_list);
    m_buttons.clear();
    QWidget* content = m_list->parentWidget();
    for (const Command* command : filtered(m_query->text())) {
        auto* button = new CommandButton(*command, content);
        const Command* chosen = command;
        connect(button, &QPushButton::clicked, this, [this, chosen] { choose(*chosen); });
        m_list->addWidget(button);
        m_buttons.push_back(button);
    }
    // Takes up the spare height, so that a short result stays at the top.
    m_list->addStretch(1);
}

void CommandPanel::choose(const Command& command) {
    QPointer<editor::EditorStore> store = m_store;
    if (!store) return;
    // Closing the sheet deletes this panel later; the store outlives it.
    store->setSheet(std::nullopt);
    // Runs after the sheet is closed because several actions open a sheet of their own; closing
    // afterwards would shut that one again. The command belongs to the static table, so the
    // reference does not depend on this panel.
    command.action(*store);
}

} // namespace kovela::ui
