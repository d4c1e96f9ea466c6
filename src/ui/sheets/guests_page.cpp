/*
 * Shows the project's guests in a searchable table with a form for editing them, and imports and
 * exports them as CSV. Edits go through GuestOperations to the store; its projectChanged signal
 * leads back to refresh(), which rebuilds the filters, the menu list and the rows. Column 0 of a
 * row carries the guest's id, and selection, editing and dragging identify the guest by it. While
 * refresh() refills the widgets, m_refreshing silences their signals, and showSelected() then
 * brings the form and the buttons up to date. An import first passes through GuestImportDialog,
 * where the file's columns are matched to guest fields before anything reaches the project.
 */
#include "ui/sheets/guests_page.h"

#include "core/file_io.h"
#include "core/text_compare.h"
#include "editor/editor_store.h"
#include "editor/guests/guest_operations.h"
#include "ui/controls/divider.h"
#include "ui/controls/studio_style.h"
#include "ui/sheets/sheet_widgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <set>

namespace kovela::ui {

namespace {
// The context of this file's texts in the translation.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(GuestsPage)
};
} // namespace

namespace {

// The list's rows carry the guest's id when dragged, for the plan to take.
class GuestTable : public QTableWidget {
public:
    using QTableWidget::QTableWidget;

protected:
    QStringList mimeTypes() const override { return {QString::fromLatin1(guestMimeType)}; }
    // Carries one guest per drag: the first item that has a cell in column 0 decides, even when
    // several rows are selected. The id travels as UTF-8 under the guest type, with the shown name
    // as plain text beside it. A null result starts no drag.
    QMimeData* mimeData(const QList<QTableWidgetItem*>& items) const override {
        for (QTableWidgetItem* item : items) {
            // Any cell of the row can be among the dragged items, but the id is stored in column 0
            // alone.
            QTableWidgetItem* first = this->item(item->row(), 0);
            if (!first) continue;
            auto* data = new QMimeData;
            data->setData(QString::fromLatin1(guestMimeType), first->data(Qt::UserRole).toString().toUtf8());
            data->setText(first->text());
            return data;
        }
        return nullptr;
    }
};

QString qt(const std::string& text) {
    return QString::fromStdString(text);
}

QLineEdit* field(const QString& name, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    // The placeholder disappears once text is entered, so the name is also set as the accessible
    // name.
    edit->setPlaceholderText(name);
    edit->setAccessibleName(name);
    return edit;
}

QComboBox* chooser(const QString& name, QWidget* parent) {
    auto* box = new QComboBox(parent);
    box->setAccessibleName(name);
    return box;
}

// Filter entries carry a kind and a value: "" all, "unplaced", "group:…", "menu:…", "rsvp:…".
bool passes(const core::Guest& g, const QString& filter) {
    if (filter.isEmpty()) return true;
    if (filter == "unplaced") return !g.assigned();
    // The prefix is cut off by its length, 6 here and 5 for the two below: "group:Familie" leaves
    // "Familie". The rest must equal the guest's value exactly, including case.
    if (filter.startsWith("group:")) return qt(g.group) == filter.mid(6);
    if (filter.startsWith("menu:")) return qt(g.menu) == filter.mid(5);
    if (filter.startsWith("rsvp:")) return qt(g.rsvp) == filter.mid(5);
    // A filter of an unknown kind hides nobody.
    return true;
}

} // namespace

// --- Import preview --------------------------------------------------------------------------------

GuestImportDialog::GuestImportDialog(editor::EditorStore& store, core::GuestTable table, QWidget* parent)
    : QDialog(parent), m_store(&store), m_table(std::move(table)) {
    setWindowTitle(Text::tr("Gäste importieren"));
    setAccessibleName(Text::tr("Gäste importieren"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(noteLabel(Text::tr("Zeichensatz %1 · %2 Zeilen · Spalten zuordnen:")
                                    .arg(qt(m_table.encoding))
                                    .arg(m_table.rows.size()),
                                this));
    // The preview: one chooser per column over its first rows.
    const int shownRows = static_cast<int>(std::min<std::size_t>(m_table.rows.size(), 8));
    // One row more than the data shown, because row 0 holds the choosers. A file with 3 rows gives
    // 4 table rows, one with 200 gives 8 + 1 = 9.
    auto* preview = new QTableWidget(shownRows + 1, static_cast<int>(m_table.header.size()), this);
    preview->setAccessibleName(Text::tr("Vorschau"));
    preview->horizontalHeader()->setVisible(false);
    preview->verticalHeader()->setVisible(false);
    preview->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The choosers are stored in the order of the file's columns, and prepare() relies on this
    // when it builds the mapping from them. The table must bring a mapping entry for each header
    // column.
    for (int c = 0; c < static_cast<int>(m_table.header.size()); ++c) {
        auto* box = chooser(Text::tr("Spalte „%1“").arg(qt(m_table.header[c])), preview);
        for (core::GuestColumn column : core::GuestCsv::allColumns())
            box->addItem(qt(core::GuestCsv::columnTitle(column)), static_cast<int>(column));
        // Presets the column the table already proposes. This happens before the signal is
        // connected, since prepare() uses the labels and the import button, which are created
        // further down.
        box->setCurrentIndex(box->findData(static_cast<int>(m_table.mapping[c])));
        preview->setCellWidget(0, c, box);
        m_columns.push_back(box);
        connect(box, &QComboBox::currentIndexChanged, this, [this] { prepare(); });
        for (int r = 0; r < shownRows; ++r) {
            const auto& row = m_table.rows[r];
            // A row may have fewer cells than the header; the missing ones appear empty.
            preview->setItem(r + 1, c,
                             new QTableWidgetItem(c < static_cast<int>(row.size()) ? qt(row[c]) : ""));
        }
        preview->setColumnWidth(c, 130);
    }
    preview->setItem(0, 0, nullptr);
    layout->addWidget(preview, 1);
    m_summary = sheetLabel({}, SheetFonts::body, QFont::Normal, this, true);
    m_duplicates = noteLabel({}, this);
    m_keepDuplicates = new QCheckBox(Text::tr("Dubletten trotzdem übernehmen"), this);
    m_keepDuplicates->setAccessibleName(m_keepDuplicates->text());
    layout->addWidget(m_summary);
    layout->addWidget(m_duplicates);
    layout->addWidget(m_keepDuplicates);
    auto* buttons = new QHBoxLayout;
    auto* cancel = new SheetButton(Text::tr("Abbrechen"), this);
    m_import = new SheetButton(Text::tr("Importieren"), this);
    buttons->addStretch(1);
    buttons->addWidget(cancel);
    buttons->addWidget(m_import);
    layout->addLayout(buttons);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_import, &QPushButton::clicked, this, [this] {
        // Does nothing when the store is gone or the current mapping could not be prepared.
        if (!m_store || !m_prepared) return;
        // Takes the result of the last prepare(), which belongs to the mapping now chosen. The
        // check box is read here at the click, so toggling it needs no new preparation.
        editor::GuestOperations::importGuests(*m_store, *m_prepared, m_keepDuplicates->isChecked());
        accept();
    });
    resize(760, 460);
    // The first preparation, for the preset mapping. It has to come last because it fills the
    // widgets created above.
    prepare();
}

// Runs at the start and after each change of a chooser. It turns the choosers into a mapping,
// prepares the guests from it without importing them, and shows either the counts or the reason
// for the failure.
void GuestImportDialog::prepare() {
    std::vector<core::GuestColumn> mapping;
    for (QComboBox* box : m_columns)
        mapping.push_back(static_cast<core::GuestColumn>(box->currentData().toInt()));
    // The earlier result is dropped first, so that a failed attempt cannot leave guests of an old
    // mapping ready to import.
    m_prepared.reset();
    try {
        if (m_store) m_prepared = core::GuestCsv::prepare(m_store->project(), m_table, mapping);
    } catch (const std::exception& error) {
        // This text stays in place, because the method returns below before the counts are
        // written.
        m_summary->setText(qt(error.what()));
    }
    // Importing is possible only with a prepared result, and the choice about duplicates appears
    // only when there are some.
    m_import->setEnabled(m_prepared.has_value());
    m_keepDuplicates->setVisible(m_prepared && !m_prepared->duplicates.empty());
    if (!m_prepared) {
        m_duplicates->clear();
        return;
    }
    // The further counts are appended only when they are not zero. With 12 guests, 2 rows without
    // a name and every place found, the German text reads "12 Gäste erkannt · 2 Zeilen ohne
    // Namen".
    QString text = Text::tr("%n Gäste erkannt", nullptr, int(m_prepared->guests.size()));
    if (m_prepared->skippedRows)
        text += Text::tr(" · %n Zeilen ohne Namen", nullptr, int(m_prepared->skippedRows));
    if (m_prepared->unresolvedPlaces)
        text +=
            Text::tr(" · %n Tische oder Plätze nicht im Plan", nullptr, int(m_prepared->unresolvedPlaces));
    m_summary->setText(text);
    QStringList names;
    for (const core::ImportDuplicate& d : m_prepared->duplicates)
        names << qt(d.name) + (d.group.empty() ? QString() : " (" + qt(d.group) + ")");
    // Duplicates are listed by name, followed by the group in brackets if there is one. Without
    // duplicates the label is emptied, which also removes the names of an earlier mapping.
    m_duplicates->setText(
        names.isEmpty() ? QString()
                        : Text::tr("Dubletten (gleicher Name und gleiche Gruppe): %1").arg(names.join(", ")));
}

// --- The sheet -----------------------------------------------------------------------------------

GuestsPage::GuestsPage(editor::EditorStore& store, QWidget* parent) : QWidget(parent), m_store(&store) {
    setAccessibleName(Text::tr("Gäste"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 14, 20, 14);
    layout->setSpacing(10);

    auto* top = new QHBoxLayout;
    m_search = field(Text::tr("Gäste suchen"), this);
    m_filter = chooser(Text::tr("Filter"), this);
    top->addWidget(m_search, 1);
    top->addWidget(m_filter);
    layout->addLayout(top);

    // The six columns must agree with the header labels below and with the cells that refresh()
    // writes.
    m_table = new GuestTable(0, 6, this);
    // A row dragged onto a seat or table of the plan assigns the guest there.
    m_table->setDragEnabled(true);
    // Rows can be dragged out, but the table itself accepts no drop.
    m_table->setDragDropMode(QAbstractItemView::DragOnly);
    m_table->setAccessibleName(Text::tr("Gästeliste"));
    m_table->setHorizontalHeaderLabels({Text::tr("Name"), Text::tr("Gruppe"), Text::tr("Menü"),
                                        Text::tr("Zusage"), Text::tr("Tisch"), Text::tr("Platz")});
    m_table->verticalHeader()->setVisible(false);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Several rows can be selected for deleting; changing and assigning need exactly one, see
    // selectedID().
    m_table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Cells are not edited in place; changes go through the form below the table.
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->setColumnWidth(0, 190);
    layout->addWidget(m_table, 1);

    auto* form = new QGridLayout;
    m_firstName = field(Text::tr("Vorname"), this);
    m_lastName = field(Text::tr("Nachname"), this);
    m_group = field(Text::tr("Gruppe"), this);
    m_menu = chooser(Text::tr("Menü"), this);
    // A menu that is not in the list yet can be typed in.
    m_menu->setEditable(true);
    m_menu->lineEdit()->setAccessibleName(Text::tr("Menü"));
    m_rsvp = chooser(Text::tr("Zusage"), this);
    // The stored answers are the keys; the list shows them translated.
    for (const char* rsvp : {QT_TRANSLATE_NOOP("GuestsPage", "offen"), QT_TRANSLATE_NOOP("GuestsPage", "ja"),
                             QT_TRANSLATE_NOOP("GuestsPage", "nein")})
        m_rsvp->addItem(Text::tr(rsvp), QString::fromUtf8(rsvp));
    m_email = field(Text::tr("E-Mail"), this);
    m_notes = field(Text::tr("Notiz"), this);
    form->addWidget(m_firstName, 0, 0);
    form->addWidget(m_lastName, 0, 1);
    form->addWidget(m_group, 0, 2);
    form->addWidget(m_menu, 1, 0);
    form->addWidget(m_rsvp, 1, 1);
    form->addWidget(m_email, 1, 2);
    form->addWidget(m_notes, 2, 0, 1, 3);
    layout->addLayout(form);

    auto* edits = new QHBoxLayout;
    m_add = new SheetButton(Text::tr("Hinzufügen"), this);
    m_save = new SheetButton(Text::tr("Ändern"), this);
    m_delete = new SheetButton(Text::tr("Löschen"), this);
    m_assign = new SheetButton(Text::tr("Zuweisen"), this);
    m_unassign = new SheetButton(Text::tr("Zuweisung aufheben"), this);
    edits->addWidget(m_add);
    edits->addWidget(m_save);
    edits->addWidget(m_delete);
    edits->addStretch(1);
    edits->addWidget(m_assign);
    edits->addWidget(m_unassign);
    layout->addLayout(edits);
    layout->addWidget(new Divider(Qt::Horizontal, this));
    auto* actions = new QHBoxLayout;
    m_auto = new SheetButton(Text::tr("Automatisch platzieren"), this);
    m_importButton = new SheetButton(Text::tr("Importieren …"), this);
    m_exportButton = new SheetButton(Text::tr("Exportieren …"), this);
    m_message = noteLabel({}, this);
    m_message->setAccessibleName(Text::tr("Meldung"));
    actions->addWidget(m_auto);
    actions->addWidget(m_message, 1);
    actions->addWidget(m_importButton);
    actions->addWidget(m_exportButton);
    layout->addLayout(actions);

    // Needs no guard, unlike the two below, because refresh() does not write to the search field.
    connect(m_search, &QLineEdit::textChanged, this, [this] { refresh(); });
    // refresh() empties and refills this box, which changes its index; without the guard it would
    // call itself again.
    connect(m_filter, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_refreshing) refresh();
    });
    connect(m_table, &QTableWidget::itemSelectionChanged, this, [this] {
        if (!m_refreshing) showSelected();
    });
    connect(m_add, &QPushButton::clicked, this, [this] {
        if (!m_store) return;
        // Starts from an empty guest, so nothing of the selected one is carried over except what
        // stands in the form. The names are already trimmed, so spaces alone count as no name.
        core::Guest g = formGuest({});
        if (g.firstName.empty() && g.lastName.empty()) {
            m_message->setText(Text::tr("Bitte einen Vor- oder Nachnamen eingeben."));
            return;
        }
        std::string id = editor::GuestOperations::addGuest(*m_store, g);
        // If the search or the filter hides the new guest, no row matches below and none is
        // selected for it.
        m_message->clear();
        // The new guest stays selected, so that "Zuweisen" is one click away.
        for (int r = 0; r < m_table->rowCount(); ++r)
            if (m_table->item(r, 0)->data(Qt::UserRole).toString() == qt(id)) m_table->selectRow(r);
    });
    connect(m_save, &QPushButton::clicked, this, [this] {
        std::optional<std::string> id = selectedID();
        if (!m_store || !id) return;
        // The stored guest serves as the base, so that its id and whatever the form has no field
        // for are kept.
        for (const core::Guest& g : core::Guests::list(m_store->project()))
            if (g.id == *id) editor::GuestOperations::updateGuest(*m_store, formGuest(g));
    });
    connect(m_delete, &QPushButton::clicked, this, [this] {
        if (!m_store) return;
        // The ids are gathered before the deletion, because the row numbers lose their meaning
        // once the table is refilled. One call then removes them together.
        std::vector<std::string> ids;
        for (const QModelIndex& row : m_table->selectionModel()->selectedRows())
            ids.push_back(m_table->item(row.row(), 0)->data(Qt::UserRole).toString().toStdString());
        if (!ids.empty()) editor::GuestOperations::deleteGuests(*m_store, ids);
    });
    connect(m_assign, &QPushButton::clicked, this, [this] {
        std::optional<std::string> id = selectedID();
        if (!m_store || !id) return;
        // The target comes from the selection in the plan, not from this sheet. Without a seat or
        // table selected there the message asks for one and nothing is assigned.
        std::optional<std::string> place = editor::GuestOperations::selectedPlace(*m_store);
        if (!place) {
            m_message->setText(Text::tr("Im Plan einen Sitzplatz oder Tisch auswählen."));
            return;
        }
        editor::GuestOperations::assignGuest(*m_store, *id, *place);
    });
    connect(m_unassign, &QPushButton::clicked, this, [this] {
        std::optional<std::string> id = selectedID();
        if (m_store && id) editor::GuestOperations::unassignGuest(*m_store, *id);
    });
    connect(m_auto, &QPushButton::clicked, this, [this] {
        if (!m_store) return;
        // The returned number counts the guests that are still without a place, and it is shown as
        // the result.
        std::size_t left = editor::GuestOperations::autoPlace(*m_store);
        m_message->setText(Text::tr("%n Gäste ohne Platz", nullptr, int(left)));
    });
    connect(m_importButton, &QPushButton::clicked, this, [this] {
        QString path = QFileDialog::getOpenFileName(this, Text::tr("Gästeliste importieren"), {},
                                                    Text::tr("Gästelisten (*.csv *.tsv *.txt)"));
        // A cancelled dialog gives an empty path and nothing happens.
        if (!path.isEmpty()) importFile(path);
    });
    connect(m_exportButton, &QPushButton::clicked, this, [this] {
        QString path = QFileDialog::getSaveFileName(this, Text::tr("Gästeliste exportieren"),
                                                    Text::tr("Gäste.csv"), Text::tr("CSV (*.csv)"));
        if (!path.isEmpty()) exportFile(path);
    });
    // A changed project rebuilds the whole list. A changed selection in the plan leaves the rows
    // as they are and goes straight to showSelected(), where it decides whether "Zuweisen" is
    // available.
    connect(&store, &editor::EditorStore::projectChanged, this, [this] { refresh(); });
    connect(&store, &editor::EditorStore::selectionChanged, this, [this] { showSelected(); });
    refresh();
}

// Gives the ids of the rows as they stand, thus after search, filter and sorting, from top to
// bottom.
std::vector<std::string> GuestsPage::listedIDs() const {
    std::vector<std::string> ids;
    for (int r = 0; r < m_table->rowCount(); ++r)
        ids.push_back(m_table->item(r, 0)->data(Qt::UserRole).toString().toStdString());
    return ids;
}

std::optional<std::string> GuestsPage::selectedID() const {
    QList<QModelIndex> rows = m_table->selectionModel()->selectedRows();
    // No selected row and several selected rows both give none, so callers can treat the result as
    // the one guest meant.
    if (rows.size() != 1) return std::nullopt;
    return m_table->item(rows.front().row(), 0)->data(Qt::UserRole).toString().toStdString();
}

// Overwrites the fields the form shows and returns the rest of the base untouched. Surrounding
// spaces are removed from the typed texts.
core::Guest GuestsPage::formGuest(core::Guest base) const {
    base.firstName = m_firstName->text().trimmed().toStdString();
    base.lastName = m_lastName->text().trimmed().toStdString();
    base.group = m_group->text().trimmed().toStdString();
    base.menu = m_menu->currentText().trimmed().toStdString();
    // Takes the stored key, such as "ja", rather than the translated text in the box.
    base.rsvp = m_rsvp->currentData().toString().toStdString();
    base.email = m_email->text().trimmed().toStdString();
    base.notes = m_notes->text().trimmed().toStdString();
    return base;
}

// Rebuilds everything from the project: first the filter entries and the menu list, then the rows
// that pass filter and search. The chosen filter, the typed menu and a single selected guest are
// noted before their widgets change and put back afterwards.
void GuestsPage::refresh() {
    if (!m_store) return;
    // Holds back the handlers of the filter and the table selection until the refill is complete.
    m_refreshing = true;
    const core::Project& project = m_store->project();
    std::vector<core::Guest> guests = core::Guests::list(project);
    core::SeatingIndex index(project);

    // Filters: the fixed ones, then the groups and menus of the list.
    QString chosen = m_filter->currentData().toString();
    // The chosen value was read above, since clearing the box loses it.
    m_filter->clear();
    m_filter->addItem(Text::tr("Alle Gäste"), QString());
    m_filter->addItem(Text::tr("Ohne Platz"), QStringLiteral("unplaced"));
    for (const char* rsvp : {"ja", "nein", "offen"})
        m_filter->addItem(Text::tr("Zusage: %1").arg(Text::tr(rsvp)), QStringLiteral("rsvp:") + rsvp);
    // The sets remove repeated names and put the entries in a fixed order.
    std::set<std::string> groups, menus;
    for (const core::Guest& g : guests) {
        if (!g.group.empty()) groups.insert(g.group);
        if (!g.menu.empty()) menus.insert(g.menu);
    }
    // Menus known to the project are offered even if no guest has chosen them.
    for (const std::string& m : core::Guests::menus(project))
        menus.insert(m);
    for (const std::string& g : groups)
        m_filter->addItem(Text::tr("Gruppe: %1").arg(qt(g)), "group:" + qt(g));
    for (const std::string& m : menus)
        m_filter->addItem(Text::tr("Menü: %1").arg(qt(m)), "menu:" + qt(m));
    // The old filter is found again by its value, not its position. If it no longer exists, for
    // instance because the last guest of a group is gone, findData gives -1 and max turns this
    // into 0, "Alle Gäste".
    m_filter->setCurrentIndex(std::max(0, m_filter->findData(chosen)));
    // Clearing the box would also erase a menu being typed, so the text is kept and set again.
    QString menuText = m_menu->currentText();
    m_menu->clear();
    m_menu->addItem(QString());
    for (const std::string& m : menus)
        m_menu->addItem(qt(m));
    m_menu->setCurrentText(menuText);

    // Read while the old rows still stand, because the id is taken from the table itself.
    std::optional<std::string> selected = selectedID();
    std::string query = m_search->text().trimmed().toStdString();
    std::vector<const core::Guest*> shown;
    for (const core::Guest& g : guests) {
        if (!passes(g, m_filter->currentData().toString())) continue;
        // Name, group and menu are searched as one text joined by spaces. For a guest of group
        // "Familie" with menu "Vegan", the query "familie vegan" therefore matches across both
        // fields.
        if (!query.empty() && !core::localizedContains(g.displayName() + " " + g.group + " " + g.menu, query))
            continue;
        shown.push_back(&g);
    }
    // Sorts pointers into the local guest list, which must stay unchanged until the rows are
    // written. Guests with equal sort names keep their order from the project.
    std::stable_sort(shown.begin(), shown.end(), [](const core::Guest* a, const core::Guest* b) {
        return core::localizedCompare(a->sortName(), b->sortName()) < 0;
    });
    // Surplus rows are dropped here; in the remaining ones setItem replaces the old items, which
    // the table deletes.
    m_table->setRowCount(static_cast<int>(shown.size()));
    for (int r = 0; r < static_cast<int>(shown.size()); ++r) {
        const core::Guest& g = *shown[r];
        std::string table = index.tableLabel(g);
        // An unassigned guest shows this note in place of a table label.
        if (!g.assigned()) table = Text::tr("ohne Platz").toStdString();
        const std::string cells[] = {
            g.sortName(), g.group, g.menu, Text::tr(g.rsvp.c_str()).toStdString(), table, index.seatLabel(g)};
        for (int c = 0; c < 6; ++c) {
            auto* item = new QTableWidgetItem(qt(cells[c]));
            // The one place where a row's id is written; the dragging, listedIDs() and
            // selectedID() read it from here.
            if (c == 0) item->setData(Qt::UserRole, qt(g.id));
            m_table->setItem(r, c, item);
        }
        // The row is found by id because the guest may have moved, for example after a change of
        // name.
        if (selected && g.id == *selected) m_table->selectRow(r);
    }
    // The guard is lifted first, then a single call makes up for the selection signals held back
    // above.
    m_refreshing = false;
    showSelected();
}

// Sets which buttons are available and loads the selected guest into the form. Deleting needs at
// least one row, changing and unassigning exactly one, and assigning also a place selected in the
// plan.
void GuestsPage::showSelected() {
    std::optional<std::string> id = selectedID();
    bool one = id.has_value();
    m_save->setEnabled(one);
    m_unassign->setEnabled(one);
    m_delete->setEnabled(!m_table->selectionModel()->selectedRows().isEmpty());
    m_assign->setEnabled(one && m_store && editor::GuestOperations::selectedPlace(*m_store).has_value());
    m_exportButton->setEnabled(m_store && core::Guests::any(m_store->project()));
    // With no row or several rows selected the form keeps its contents, so a guest being typed in
    // is not lost.
    if (!one || !m_store) return;
    for (const core::Guest& g : core::Guests::list(m_store->project())) {
        if (g.id != *id) continue;
        m_firstName->setText(qt(g.firstName));
        m_lastName->setText(qt(g.lastName));
        m_group->setText(qt(g.group));
        m_menu->setCurrentText(qt(g.menu));
        // An answer that is not among the choices gives -1, and max selects the first entry,
        // "offen".
        m_rsvp->setCurrentIndex(std::max(0, m_rsvp->findData(qt(g.rsvp))));
        m_email->setText(qt(g.email));
        m_notes->setText(qt(g.notes));
    }
}

// Reads the file before any dialog appears, so an unreadable one ends with a message and without a
// preview. The project changes only when the dialog's import button is pressed.
void GuestsPage::importFile(const QString& path) {
    if (!m_store) return;
    // The reason shows in the sheet: an alert of the window would open behind it.
    core::GuestTable table;
    try {
        table = core::GuestCsv::readFile(std::filesystem::path(path.toStdString()));
    } catch (const std::exception& error) {
        m_message->setText(qt(error.what()));
        return;
    }
    m_importDialog = new GuestImportDialog(*m_store, std::move(table), this);
    // open() returns at once, so the dialog has to outlive this method; it deletes itself when
    // closed.
    m_importDialog->setAttribute(Qt::WA_DeleteOnClose);
    m_importDialog->open();
}

// Writes the project's full guest list, regardless of the search and filter in the sheet. Returns
// true once the file is written; a failure is shown as a message and gives false.
bool GuestsPage::exportFile(const QString& path) {
    if (!m_store) return false;
    const core::Project& project = m_store->project();
    try {
        // The CSV text is complete before the writing starts, and an error in either step ends in
        // the handler below.
        core::writeFileAtomically(path.toStdString(), core::GuestCsv::write(core::Guests::list(project),
                                                                            core::SeatingIndex(project)));
        m_message->setText(Text::tr("Gästeliste gesichert"));
        return true;
    } catch (const std::exception& error) {
        m_message->setText(qt(error.what()));
        return false;
    }
}

} // namespace kovela::ui
