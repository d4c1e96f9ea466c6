#pragma once

#include "core/guests/guest_csv.h"

#include <QDialog>
#include <QPointer>
#include <QWidget>

#include <optional>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace kovela::editor {
class EditorStore;
}

namespace kovela::ui {

// The preview of a guest file: its first rows, a field for each column (guessed from the
// header) and the duplicates with the choice to take them anyway.
// The MIME type of a guest dragged from the list onto a seat or table of the plan: the guest's id.
inline constexpr const char* guestMimeType = "application/x-kovela-guest";

class GuestImportDialog : public QDialog {
    Q_OBJECT

public:
    GuestImportDialog(editor::EditorStore& store, core::GuestTable table, QWidget* parent = nullptr);

    const std::vector<QComboBox*>& columnChoices() const { return m_columns; }
    QCheckBox* keepDuplicates() const { return m_keepDuplicates; }
    QLabel* summary() const { return m_summary; }
    QPushButton* importButton() const { return m_import; }
    // The guests the current mapping gives; none when it gives no name.
    const std::optional<core::GuestImport>& prepared() const { return m_prepared; }

private:
    void prepare();

    QPointer<editor::EditorStore> m_store;
    core::GuestTable m_table;
    std::vector<QComboBox*> m_columns;
    QCheckBox* m_keepDuplicates;
    QLabel* m_summary;
    QLabel* m_duplicates;
    QPushButton* m_import;
    std::optional<core::GuestImport> m_prepared;
};

// The sheet "Gäste": the guest list with search and filters, a form for one guest, assignment
// to the seat or table selected in the plan, automatic placement, import and export.
class GuestsPage : public QWidget {
    Q_OBJECT

public:
    explicit GuestsPage(editor::EditorStore& store, QWidget* parent = nullptr);

    QLineEdit* searchField() const { return m_search; }
    QComboBox* filter() const { return m_filter; }
    QTableWidget* table() const { return m_table; }
    QLineEdit* firstNameField() const { return m_firstName; }
    QLineEdit* lastNameField() const { return m_lastName; }
    QLineEdit* groupField() const { return m_group; }
    QComboBox* menuField() const { return m_menu; }
    QComboBox* rsvpField() const { return m_rsvp; }
    QPushButton* addButton() const { return m_add; }
    QPushButton* saveButton() const { return m_save; }
    QPushButton* deleteButton() const { return m_delete; }
    QPushButton* assignButton() const { return m_assign; }
    QPushButton* unassignButton() const { return m_unassign; }
    QPushButton* autoButton() const { return m_auto; }
    QPushButton* importButton() const { return m_importButton; }
    QPushButton* exportButton() const { return m_exportButton; }
    QLabel* message() const { return m_message; }
    // The identifiers of the listed guests, top down.
    std::vector<std::string> listedIDs() const;

    // Reads the file and opens the preview (the import button asks for the file first).
    void importFile(const QString& path);
    // The open preview, while it is open.
    GuestImportDialog* importDialog() const { return m_importDialog; }
    // Writes the list as CSV.
    bool exportFile(const QString& path);

private:
    void refresh();
    void showSelected();
    std::optional<std::string> selectedID() const;
    core::Guest formGuest(core::Guest base) const;

    QPointer<editor::EditorStore> m_store;
    QLineEdit* m_search;
    QComboBox* m_filter;
    QTableWidget* m_table;
    QLineEdit* m_firstName;
    QLineEdit* m_lastName;
    QLineEdit* m_group;
    QComboBox* m_menu;
    QComboBox* m_rsvp;
    QLineEdit* m_email;
    QLineEdit* m_notes;
    QPushButton* m_add;
    QPushButton* m_save;
    QPushButton* m_delete;
    QPushButton* m_assign;
    QPushButton* m_unassign;
    QPushButton* m_auto;
    QPushButton* m_importButton;
    QPushButton* m_exportButton;
    QLabel* m_message;
    QPointer<GuestImportDialog> m_importDialog;
    bool m_refreshing = false;
};

} // namespace kovela::ui
