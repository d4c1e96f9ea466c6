#pragma once

#include "ui/menus/menu_bar.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace kovela::editor {
class EditorStore;
}

namespace kovela::ui {

// The command search: 14 frequent commands, filtered by a typed text, run on the window's editor.
class CommandPanel : public QWidget {
    Q_OBJECT

public:
    // The title in German and the menu command whose keys it shows; both are put into the
    // language of the moment where they are shown.
    struct Command {
        const char* title;
        std::string icon;
        MenuCommand menuCommand;
        std::function<void(editor::EditorStore&)> action;

        QString shownTitle() const;
        // The menu's key equivalent, "" for none.
        QString shownKeys() const;
    };

    explicit CommandPanel(editor::EditorStore& store, QWidget* parent = nullptr);

    static const std::vector<Command>& commands();
    // The titles that contain `query` ignoring case under the user's locale, in list order.
    static std::vector<const Command*> filtered(const QString& query);

    QLineEdit* queryField() const { return m_query; }
    // The buttons of the listed commands, in order.
    const std::vector<QPushButton*>& buttons() const { return m_buttons; }
    // Closes the sheet, then runs the command.
    void choose(const Command& command);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refresh();

    QPointer<editor::EditorStore> m_store;
    QLineEdit* m_query;
    QVBoxLayout* m_list;
    std::vector<QPushButton*> m_buttons;
};

} // namespace kovela::ui
