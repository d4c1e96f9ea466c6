// What a user sees and hears of the window beyond the plan: Qt's own dialogs in German, the
// accessibility tree, the sheets in the dark appearance, and counts that agree.
#include "window_fixture.h"

#include "core/render_quality.h"
#include "ui/controls/action_button.h"
#include "ui/panels/catalog_panel.h"
#include "ui/sheets/studio_sheet.h"
#include "ui/workspace/planning_area.h"

#include <QAccessible>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>

#include <functional>

using namespace kovela::core;
using namespace kovela::editor;
using namespace kovela::scene;
using namespace kovela::render;
using namespace kovela::ui;

namespace kovela {
namespace {

// Reduces a caption to the words a user reads: every ampersand goes, and so does everything from
// the first tab on, where Qt menus put the shortcut. "&Kopieren\tStrg+C" becomes "Kopieren".
QString withoutMnemonic(QString text) {
    text.remove(QLatin1Char('&'));
    return text.section(QLatin1Char('\t'), 0, 0);
}

TEST_F(WindowTest, QtsOwnDialogsButtonsAndMenusSpeakGerman) {
    PlanWindow* window = open(roomWith({}));

    // The box is not shown; its standard buttons and their translated captions exist once it is
    // constructed.
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Kovela"), QStringLiteral("?"),
                    QMessageBox::Ok | QMessageBox::Cancel, window);
    QStringList buttons;
    for (QAbstractButton* button : box.buttons())
        buttons << withoutMnemonic(button->text());
    // Button order differs between platforms and styles, so the captions are compared in sorted
    // order.
    buttons.sort();
    EXPECT_EQ(buttons, (QStringList{QStringLiteral("Abbrechen"), QStringLiteral("OK")}));

    // The caller owns the menu that createStandardContextMenu returns, hence the unique_ptr.
    std::unique_ptr<QMenu> menu(workspace(window).nameField()->createStandardContextMenu());
    QStringList items;
    for (QAction* action : menu->actions())
        items << withoutMnemonic(action->text());
    EXPECT_TRUE(items.contains(QStringLiteral("Rückgängig"))) << items.join(", ").toStdString();
    EXPECT_TRUE(items.contains(QStringLiteral("Einfügen"))) << items.join(", ").toStdString();

    // The save dialog, as "Sichern unter …" opens it.
    auto texts = std::make_shared<QStringList>();
    // Polls for the dialog every 20 ms. The timer has to run before the menu item is chosen: a
    // modal dialog may spin its own event loop inside that call, and then only a timer can reach
    // it.
    auto timer = std::make_shared<QTimer>();
    timer->setInterval(20);
    QObject::connect(timer.get(), &QTimer::timeout, [timer, texts] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        // Other modal widgets, or a dialog not yet on screen, are left for a later tick.
        if (!dialog || !dialog->isVisible()) return;
        // Stopping first keeps the texts from being collected twice. The dialog is rejected last,
        // because its labels and buttons must still be visible while they are read, and rejecting
        // it ends the dialog without choosing a file.
        timer->stop();
        for (QLabel* label : dialog->findChildren<QLabel*>())
            if (label->isVisible()) *texts << withoutMnemonic(label->text());
        for (QPushButton* button : dialog->findChildren<QPushButton*>())
            if (button->isVisible()) *texts << withoutMnemonic(button->text());
        dialog->reject();
    });
    timer->start();
    chooseMenuItem(window, QStringLiteral("Ablage"), QStringLiteral("Sichern unter …"));
    ASSERT_EVENTUALLY(!texts->isEmpty());
    for (const char* expected : {"Suchen in:", "Dateiname:", "Speichern", "Abbrechen"})
        EXPECT_TRUE(texts->contains(QString::fromUtf8(expected)))
            << expected << " in " << texts->join(" | ").toStdString();
}

// Every element of the accessibility tree below `root`, depth first, as a walk by assistive
// technology finds them.
void walk(QAccessibleInterface* root, const std::function<void(QAccessibleInterface*)>& visit,
          int depth = 0) {
    // An interface may report a null child, and the depth limit ends the walk even if the tree
    // leads back into itself.
    if (!root || depth > 60) return;
    visit(root);
    for (int i = 0; i < root->childCount(); ++i)
        walk(root->child(i), visit, depth + 1);
}

// Finds the first element, depth first, whose role and name both match exactly, or null if there
// is none. The walk has no early exit, so the test on `found` is what keeps a later match from
// replacing the first.
QAccessibleInterface* findNamed(QWidget* window, const QString& name, QAccessible::Role role) {
    QAccessibleInterface* found = nullptr;
    walk(QAccessible::queryAccessibleInterface(window), [&](QAccessibleInterface* element) {
        if (!found && element->role() == role && element->text(QAccessible::Name) == name) found = element;
    });
    return found;
}

// The message itself has to be the element's name. The second check makes sure that no static text
// is announced by the bare word "Status" instead.
TEST_F(WindowTest, StatusLineIsReadAsItsMessage) {
    PlanWindow* window = open(roomWith({}));
    window->store()->setStatus("Objekte verschoben");
    EXPECT_NE(findNamed(window, QStringLiteral("Objekte verschoben"), QAccessible::StaticText), nullptr);
    EXPECT_EQ(findNamed(window, QStringLiteral("Status"), QAccessible::StaticText), nullptr);
}

TEST_F(WindowTest, DisplayPopoverAndItsMenusAreFoundByWalkingTheAccessibilityTree) {
    PlanWindow* window = open(roomWith({object("a", "mhspot", -2, 0)}));
    QAccessibleInterface* button = findNamed(window, QStringLiteral("Darstellung"), QAccessible::ButtonMenu);
    ASSERT_NE(button, nullptr);
    ASSERT_NE(button->actionInterface(), nullptr);
    button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    PlanningArea* planning = workspace(window).planning();
    ASSERT_EVENTUALLY(planning->displayPopover() && planning->displayPopover()->isVisible());
    QTest::qWait(20); // as a screen reader asks: after the window has handled the press

    // The popover under its button, the quality menu under the popover, its entries under the menu.
    QAccessibleInterface* popover = nullptr;
    // Matched by the underlying object and not by name, because the button and its popover are
    // both called "Darstellung".
    for (int i = 0; i < button->childCount(); ++i)
        if (button->child(i)->object() == planning->displayPopover()) popover = button->child(i);
    ASSERT_NE(popover, nullptr);
    EXPECT_EQ(popover->text(QAccessible::Name), QStringLiteral("Darstellung"));
    // Built from pointer and length, so the title need not end in a null character.
    const QString studio = QString::fromUtf8(profile(RenderQuality::Studio).title.data(),
                                             qsizetype(profile(RenderQuality::Studio).title.size()));
    QAccessibleInterface* entry = nullptr;
    // The walk starts at the popover and not at the window, so an entry is found only if the menu
    // really hangs below it in the tree.
    walk(popover, [&](QAccessibleInterface* element) {
        if (element->role() == QAccessible::MenuItem && element->text(QAccessible::Name) == studio)
            entry = element;
    });
    ASSERT_NE(entry, nullptr) << "the quality menu's entries";
    ASSERT_NE(entry->actionInterface(), nullptr);
    entry->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EVENTUALLY(window->store()->quality() == RenderQuality::Studio);

    // Every control a walk meets has a name, popover and menus included.
    planning->setDisplayOptionsOpen(true);
    ASSERT_EVENTUALLY(planning->displayPopover()->isVisible());
    const std::set<QAccessible::Role> controls{
        QAccessible::PushButton, QAccessible::ButtonMenu, QAccessible::CheckBox, QAccessible::RadioButton,
        QAccessible::ComboBox,   QAccessible::Slider,     QAccessible::SpinBox,  QAccessible::EditableText,
        QAccessible::MenuItem,   QAccessible::PopupMenu,  QAccessible::PageTab,  QAccessible::List};
    QStringList unnamed;
    // Collects class names instead of a count, so that a failure tells which kind of widget lacks
    // a name; "?" stands for an element without a QObject. Elements marked invisible are exempt.
    walk(QAccessible::queryAccessibleInterface(window), [&](QAccessibleInterface* element) {
        if (controls.count(element->role()) && element->text(QAccessible::Name).trimmed().isEmpty() &&
            !element->state().invisible)
            unnamed << QString::fromUtf8(element->object() ? element->object()->metaObject()->className()
                                                           : "?");
    });
    EXPECT_EQ(unnamed, QStringList());
}

// The labels of a sheet whose text does not stand out from what is behind it, as the sheet is
// on screen: the lightest and darkest pixel of each label's visible part lie close together.
QStringList unreadableLabels(QWidget* sheet) {
    // The whole window is grabbed, not the sheet alone, so that each label is measured against
    // whatever is really painted behind it.
    const QImage picture = sheet->window()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // Pixels of the picture per widget unit: a window 800 wide that is grabbed as 1600 pixels
    // gives 2.
    const double scale = double(picture.width()) / sheet->window()->width();
    QStringList unreadable;
    for (QLabel* label : sheet->findChildren<QLabel*>()) {
        if (!label->isVisible() || label->text().trimmed().isEmpty()) continue;
        // Only the part not clipped away counts, for instance by a scroll area; a label scrolled
        // out of view is skipped.
        const QRect seen = label->visibleRegion().boundingRect();
        if (seen.isEmpty()) continue;
        const QRect area(label->mapTo(sheet->window(), seen.topLeft()) * scale, seen.size() * scale);
        // Both start at the opposite end of the range, so the first pixel sets them both. If no
        // pixel falls inside the picture the difference is -1, and the label is reported.
        double lightest = 0, darkest = 1;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x) {
                // Scaling rounds to whole pixels and can push the area just past the picture's
                // edge.
                if (!picture.rect().contains(x, y)) continue;
                const double value = QColor(picture.pixel(x, y)).lightnessF();
                lightest = std::max(lightest, value);
                darkest = std::min(darkest, value);
            }
        // Text of lightness 0.9 on a ground of 0.2 differs by 0.7 and passes; 0.5 on 0.3 differs
        // by 0.2 and is listed by its first 40 characters.
        if (lightest - darkest < 0.3) unreadable << label->text().left(40);
    }
    return unreadable;
}

TEST_F(WindowTest, EverySheetFollowsTheWindowsAppearanceAndStaysReadable) {
    PlanWindow* window = open(roomWith({object("a", "foldchair")}));
    EditorStore& store = *window->store();
    window->store()->flushAutosave(); // a draft for the list of local projects
    const SheetKind kinds[] = {SheetKind::Templates, SheetKind::Projects, SheetKind::Tools,
                               SheetKind::Help,      SheetKind::Versions, SheetKind::Commands,
                               SheetKind::PdfExport, SheetKind::Settings, SheetKind::Guests};
    // The light round must come first: the header button toggles the appearance, and the test
    // relies on the window opening in the light one. The button is clicked once, before the dark
    // round, and the window stays dark for all its sheets.
    for (bool dark : {false, true}) {
        if (dark)
            QTest::mouseClick(workspace(window).headerButton(QStringLiteral("Hell / Dunkel")),
                              Qt::LeftButton);
        for (SheetKind kind : kinds) {
            const std::string name = StudioSheet::title(kind).toStdString() + (dark ? " dunkel" : " hell");
            store.setSheet(kind);
            StudioSheet* sheet = waitForSheet(window, kind);
            ASSERT_NE(sheet, nullptr) << name;
            // Leaves the event loop time to lay out and paint the sheet before it is pictured.
            QTest::qWait(50);
            const QImage picture = sheet->window()->grab().toImage();
            // A pixel close to the corner stands for the background, away from text and controls.
            // The limits of 0.3 and 0.8 leave a wide gap, so a sheet in a middling grey fails in
            // both appearances.
            const double background = QColor(picture.pixel(4, 4)).lightnessF();
            if (dark)
                EXPECT_LT(background, 0.3) << name;
            else
                EXPECT_GT(background, 0.8) << name;
            EXPECT_EQ(unreadableLabels(sheet), QStringList()) << name;
            // Each sheet has to be gone before the next is requested, or the following round could
            // picture the old one.
            store.setSheet(std::nullopt);
            ASSERT_EVENTUALLY(!shownSheet(window));
        }
    }
}

TEST_F(WindowTest, TemplatesButtonCountsWhatTheGalleryOffers) {
    PlanWindow* window = open(roomWith({}));
    // The description is expected to be the bare number. Text that is not a number converts to 0
    // and fails the comparison, unless there are no usable templates. The same string must then
    // open the sheet's subtitle, which ties the button and the gallery to one count.
    const QString count = workspace(window).catalog()->templatesButton()->accessibleDescription();
    EXPECT_EQ(count.toULongLong(), AppResources::usableTemplates().size());
    window->store()->setSheet(SheetKind::Templates);
    StudioSheet* sheet = waitForSheet(window, SheetKind::Templates);
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(sheet->subtitleLabel()->text().startsWith(count + QStringLiteral(" Ausgangspläne")));
}

} // namespace
} // namespace kovela
