#pragma once

#include <QAbstractButton>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QMenu;

namespace kovela::ui {

// One entry of a popup button's menu.
struct PopupChoice {
    QString title;
    std::function<void()> action;
};

// A borderless popup button that draws itself: a faint rounded field with an optional symbol,
// its title and a chevron. Pressing it opens the menu of its choices with the chosen one marked.
class InsetPopupButton : public QAbstractButton {
    Q_OBJECT

public:
    explicit InsetPopupButton(QWidget* parent = nullptr);

    const QString& displayTitle() const { return m_displayTitle; }
    const std::optional<std::string>& iconName() const { return m_iconName; }
    const std::vector<PopupChoice>& choices() const { return m_choices; }
    // The index of the marked menu entry, -1 without entries.
    int selectedIndex() const { return m_selected; }

    // Where the title starts: after the symbol when there is a symbol name, else at 10.
    double titleStart() const { return m_iconName ? 33 : 10; }

    // The menu, filled with the choices each time it opens.
    QMenu* menu() const { return m_menu; }
    void showMenu();
    void rebuildMenu();

    QSize sizeHint() const override { return {160, 32}; }
    QSize minimumSizeHint() const override { return {60, 24}; }

signals:
    // An entry was chosen by the user.
    void picked(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void setDisplayTitle(QString title);
    void setIconName(std::optional<std::string> name);
    void setChoiceList(std::vector<PopupChoice> choices, int selected);

private:
    QString m_displayTitle;
    std::optional<std::string> m_iconName;
    std::vector<PopupChoice> m_choices;
    int m_selected = -1;
    QMenu* m_menu;
    bool m_rebuildQueued = false;
};

// The menu button of the panels: shows `title`, marks the choice that matches it and calls the
// action of whichever choice the user picks, the marked one included.
class NativePopup : public InsetPopupButton {
    Q_OBJECT

public:
    explicit NativePopup(QWidget* parent = nullptr);

    void setContent(const QString& title, std::optional<std::string> icon, std::vector<PopupChoice> choices);

    // The entry to mark: the first choice equal to the title, or beginning with the title and
    // " (", or holding " · ", the title and " ("; else the first.
    static int matchIndex(const QString& title, const std::vector<PopupChoice>& choices);
    // Calls the choice's action when the index names one.
    void applySelection(int index);
};

} // namespace kovela::ui
