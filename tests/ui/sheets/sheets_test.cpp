// The sheets over the project window, driven as a user drives them.
#include "../window_fixture.h"

#include "core/project_files.h"
#include "editor/pdf_export_settings.h"
#include "editor/planning_tools.h"
#include "editor/storage_files.h"
#include "ui/controls/native_popup.h"
#include "ui/controls/number_row.h"
#include "ui/controls/studio_style.h"
#include "ui/controls/toggle_switch.h"
#include "ui/menus/menu_bar.h"
#include "ui/sheets/command_panel.h"
#include "ui/sheets/pdf_export_page.h"
#include "ui/sheets/sheet_widgets.h"
#include "ui/sheets/studio_sheet.h"
#include "ui/sheets/template_gallery.h"
#include "ui/sheets/template_thumbnails.h"
#include "ui/sheets/tools_panel.h"
#include "ui/sheets/versions_panel.h"
#include "ui/workspace/sheet_host.h"
#include "ui/workspace/workspace_view.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTextBrowser>
#include <QTimer>
#include <QUrl>

#include "venue_halls.h"

#include <fstream>

using namespace kovela::core;
using namespace kovela::editor;
using namespace kovela::scene;
using namespace kovela::render;
using namespace kovela::ui;

namespace kovela {
namespace {

namespace fs = std::filesystem;

// Drives the sheets of a real plan window through menu commands, typed text and mouse clicks, then
// checks both the widgets and the window's EditorStore. Most tests open a window on a small
// project, bring up a sheet by menu, key or store, wait for it with waitForSheet and cast its page
// to the panel under test. The store is the shared state: a click changes it, and plan, history,
// selection and settings are read back from it. Sheets appear and go through the event loop, so a
// test waits for one to be gone before it opens the next, and fetches sheet and page anew each
// time. The last test only makes pictures of the sheets.
void runMenuCommand(PlanWindow* window, MenuCommand command) {
    QAction* action = window->menus()->action(command);
    ASSERT_NE(action, nullptr);
    action->trigger();
}

// Searches the whole widget tree below root and skips hidden buttons, since a button that is not
// on show can carry the same caption. The first match in child order wins, and nullptr means that
// no visible button has exactly this text.
QPushButton* buttonNamed(QWidget* root, const QString& text) {
    for (QPushButton* button : root->findChildren<QPushButton*>())
        if (button->text() == text && button->isVisible()) return button;
    return nullptr;
}

TEST_F(WindowTest, SeatingOfEightByTenFromTheToolsSheetIsCreatedAndUndone) {
    PlanWindow* window = open(roomWith({}));
    EditorStore& store = *window->store();
    runMenuCommand(window, MenuCommand::Seating);
    StudioSheet* sheet = waitForSheet(window, SheetKind::Tools);
    ASSERT_NE(sheet, nullptr);
    auto* tools = qobject_cast<ToolsPanel*>(sheet->page());
    ASSERT_NE(tools, nullptr);
    ASSERT_TRUE(tools->section(QStringLiteral("Bestuhlung"))->isVisible());
    // The sheet opens with a row and column count that already gives 40 seats, so the label is
    // right before anything is typed.
    EXPECT_EQ(tools->seatCount()->text(), QStringLiteral("40 Sitzplätze"));

    // Typed counts outside their range are brought into it.
    typeInto(tools->rowsStepper(), QStringLiteral("99"));
    // 99 rows become 40, the upper limit, and 1 column becomes 2, the lower one. The label then
    // follows the typed 8 and 10 as their product, 80.
    EXPECT_EQ(tools->rows(), 40);
    typeInto(tools->columnsStepper(), QStringLiteral("1"));
    EXPECT_EQ(tools->columns(), 2);
    typeInto(tools->rowsStepper(), QStringLiteral("8"));
    typeInto(tools->columnsStepper(), QStringLiteral("10"));
    EXPECT_EQ(tools->seatCount()->text(), QStringLiteral("80 Sitzplätze"));
    // Typed distances below their limits are stored at the limit.
    typeInto(tools->spacingRow()->field(), QStringLiteral("0,2"));
    // The field reads a decimal comma, so "0,2" is 0.2 and is raised to 0.5. The field's own text
    // is rewritten too, with three decimals, so what is shown agrees with what is stored.
    EXPECT_DOUBLE_EQ(tools->spacing(), 0.5);
    EXPECT_EQ(tools->spacingRow()->field()->text(), QStringLiteral("0,500"));
    typeInto(tools->aisleRow()->field(), QStringLiteral("-1"));
    EXPECT_DOUBLE_EQ(tools->aisle(), 0);
    typeInto(tools->spacingRow()->field(), QStringLiteral("0,95"));

    // One click makes all 8 × 10 seats under a single history entry. That is why one undo further
    // down has to empty the room again rather than take away one seat.
    QTest::mouseClick(tools->seatingButton(), Qt::LeftButton);
    ASSERT_EQ(store.project().activeRoom().items().size(), 80u);
    EXPECT_EQ(store.history().back().label, "80 Sitzplätze erstellt");

    QTest::mouseClick(sheet->closeButton(), Qt::LeftButton);
    ASSERT_EVENTUALLY(!shownSheet(window));
    window->activateWindow();
    // Only an active window has a focus widget to clear, so the activation must be complete before
    // the focus is looked at.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    // The plan has the keys, not a text field, which would take the undo for its own text.
    if (QWidget* focus = QApplication::focusWidget()) focus->clearFocus();
    chooseMenuItem(window, QStringLiteral("Bearbeiten"), QStringLiteral("Rückgängig"));
    EXPECT_EVENTUALLY(store.project().activeRoom().items().empty());
}

// The limit of a circuit is voltage times fuse current. The test fills one circuit with two
// speakers of 2000 W each: the first fits, the second takes it over the limit and switches the
// warning on.
TEST_F(WindowTest, PowerBudgetOverItsFuseShowsTheOverloadInRed) {
    PlanWindow* window = open(roomWith({object("a", "speaker", -2, 0), object("b", "speaker", 2, 0)}));
    EditorStore& store = *window->store();
    runMenuCommand(window, MenuCommand::Power);
    StudioSheet* sheet = waitForSheet(window, SheetKind::Tools);
    ASSERT_NE(sheet, nullptr);
    auto* tools = qobject_cast<ToolsPanel*>(sheet->page());
    ASSERT_TRUE(tools->section(QStringLiteral("Strom"))->isVisible());
    // 3680 W is 230 V × 16 A. The 16 A can be seen at the end of the test, where 1 V leaves a
    // limit of 16 W.
    EXPECT_EQ(tools->budgetLine()->text(), QStringLiteral("0 W von 3680 W"));
    EXPECT_FALSE(tools->assignButton()->isEnabled()) << "nothing selected";
    EXPECT_FALSE(tools->overloadLabel()->isVisible());

    // The selection is set in the store, not by a click in the plan. The open panel has to follow
    // it at once, as the button is checked without waiting.
    store.setSelection({"a"});
    ASSERT_TRUE(tools->assignButton()->isEnabled());
    typeInto(tools->wattsField(), QStringLiteral("abc"));
    QTest::mouseClick(tools->assignButton(), Qt::LeftButton);
    // Text that is no number must leave the plan alone, and an empty history proves that no step
    // was recorded, not even one without effect.
    EXPECT_TRUE(store.history().empty()) << "not a number";
    typeInto(tools->wattsField(), QStringLiteral("2000"));
    QTest::mouseClick(tools->assignButton(), Qt::LeftButton);
    EXPECT_EQ(tools->budgetLine()->text(), QStringLiteral("2000 W von 3680 W"));
    // 2000 W is below 3680 W, so the line is green. The colour is read from the label's palette,
    // so a change that colours the label by other means would break this check.
    EXPECT_EQ(tools->budgetLine()->palette().color(QPalette::WindowText), StudioStyle::green());
    EXPECT_FALSE(tools->overloadLabel()->isVisible());

    store.setSelection({"b"});
    // The watts field still holds 2000 from the first assignment, so "b" gets the same load and
    // the sum is 2000 + 2000 = 4000 W, more than the 3680 W allowed.
    QTest::mouseClick(tools->assignButton(), Qt::LeftButton);
    EXPECT_EQ(tools->budgetLine()->text(), QStringLiteral("4000 W von 3680 W"));
    EXPECT_EQ(tools->budgetLine()->palette().color(QPalette::WindowText), systemRed());
    EXPECT_TRUE(tools->overloadLabel()->isVisible());
    // The load is greater than the limit, yet the bar stops at its maximum. The overload itself is
    // told by the red line and the label.
    EXPECT_EQ(tools->capacityBar()->value(), tools->capacityBar()->maximum());
    EXPECT_EQ(tools->deviceList()->count(), 2);

    // Another circuit name counts none of them; a voltage of 0 is stored as 1.
    typeInto(tools->circuitField(), QStringLiteral("stromkreis 1"));
    // The name differs from the assigned one only in its first letter, so circuits are compared
    // with regard to case. The devices keep their circuit: typing the old name brings the 4000 W
    // back.
    EXPECT_EQ(tools->budgetLine()->text(), QStringLiteral("0 W von 3680 W"));
    typeInto(tools->circuitField(), QStringLiteral("Stromkreis 1"));
    typeInto(tools->voltageRow()->field(), QStringLiteral("0"));
    EXPECT_DOUBLE_EQ(tools->voltage(), 1);
    // The lowest voltage gives 1 V × 16 A = 16 W. The load stays at 4000 W, because devices store
    // watts and do not depend on the voltage.
    EXPECT_EQ(tools->budgetLine()->text(), QStringLiteral("4000 W von 16 W"));
}

TEST_F(WindowTest, PlanningCheckRowSelectsTheObjectsItNamesAndClosesTheSheet) {
    // The two stages stand only 0.2 apart, which gives the check something to report.
    PlanWindow* window = open(roomWith({object("a", "stage", 0, 0), object("b", "stage", 0.2, 0)}));
    EditorStore& store = *window->store();
    runMenuCommand(window, MenuCommand::Audit);
    StudioSheet* sheet = waitForSheet(window, SheetKind::Tools);
    ASSERT_NE(sheet, nullptr);
    ASSERT_FALSE(store.findings().empty());
    // The ids are copied before the click, so the expectation does not hang on what the click does
    // to the list of findings.
    const std::vector<std::string> ids = store.findings().front().objectIDs;
    ASSERT_FALSE(ids.empty());
    auto* tools = qobject_cast<ToolsPanel*>(sheet->page());
    QPushButton* show = buttonNamed(tools, QStringLiteral("Im Plan zeigen"));
    ASSERT_NE(show, nullptr);
    QTest::mouseClick(show, Qt::LeftButton);
    // The selection is compared as a set, so the order of the ids does not matter there. The
    // focused object is the first id in the finding's own order.
    EXPECT_EQ(store.selection(), IdSet(ids.begin(), ids.end()));
    EXPECT_EQ(store.focusedObjectID(), std::optional<std::string>(ids.front()));
    EXPECT_EVENTUALLY(!shownSheet(window));
}

TEST_F(WindowTest, VenueFindingSelectsItsRowAndClosesTheSheet) {
    testing_support::Hall hall = testing_support::baseHall();
    // The row of 21 seats is added to the base hall to cause one finding. The ids of its seats are
    // kept, as the selection after the click must consist of exactly these.
    std::vector<std::string> row = hall.row(-5.5 + 0.225, 4, 21);
    PlanWindow* window = open(hall.project());
    EditorStore& store = *window->store();
    runMenuCommand(window, MenuCommand::Audit);
    StudioSheet* sheet = waitForSheet(window, SheetKind::Tools);
    ASSERT_NE(sheet, nullptr);
    auto* tools = qobject_cast<ToolsPanel*>(sheet->page());
    auto* summary = tools->findChild<QLabel*>(QStringLiteral("venueSummary"));
    ASSERT_NE(summary, nullptr);
    EXPECT_TRUE(summary->text().contains(QStringLiteral("Besucher: 264"))) << summary->text().toStdString();
    EXPECT_TRUE(summary->text().contains(QStringLiteral("Regelwerk: Muster")));
    // The finding is looked for by the start of its text, so the rest of the wording may change.
    // Exactly one label may match: none means the rule did not fire, two would mean the row is
    // reported twice.
    std::vector<QLabel*> texts;
    for (QLabel* label : tools->findChildren<QLabel*>())
        if (label->text().startsWith(QStringLiteral("Reihe mit 21 Plätzen"))) texts.push_back(label);
    ASSERT_EQ(texts.size(), 1u);
    // Saving a picture does not create missing folders, so the folder has to be there first.
    fs::create_directories(KOVELA_SCREENSHOT_DIR);
    sheet->window()->grab().save(QString(KOVELA_SCREENSHOT_DIR) + "/venue-check-sheet.png");
    // findChild returns one button even if several carry this object name. The check of the
    // selection below shows that it belongs to the long row.
    auto* show = tools->findChild<QPushButton*>(QStringLiteral("venueFinding"));
    ASSERT_NE(show, nullptr);
    QTest::mouseClick(show, Qt::LeftButton);
    EXPECT_EQ(store.selection(), IdSet(row.begin(), row.end()));
    EXPECT_EVENTUALLY(!shownSheet(window));
}

TEST_F(WindowTest, CommandSearchFindsSichernByTypingAndRunsIt) {
    // The filter is static and needs no window. Lower-case "auswahl" finds two commands, "PDF"
    // one, and a text that fits nothing gives an empty list rather than the full one.
    EXPECT_EQ(CommandPanel::filtered(QStringLiteral("auswahl")).size(), 2u);
    ASSERT_EQ(CommandPanel::filtered(QStringLiteral("PDF")).size(), 1u);
    EXPECT_TRUE(CommandPanel::filtered(QStringLiteral("xyz")).empty());

    PlanWindow* window = open(roomWith({object("a", "speaker")}));
    EditorStore& store = *window->store();
    const fs::path file = path("plan.json");
    // The path is only set, not written, so the file's existence later proves that the command
    // saved. The dirty mark is set by hand for the same reason: it must be gone afterwards.
    store.setCurrentURL(file);
    store.setDirty(true);
    window->activateWindow();
    QTest::keyClick(window, Qt::Key_K, Qt::ControlModifier);
    StudioSheet* sheet = waitForSheet(window, SheetKind::Commands);
    ASSERT_NE(sheet, nullptr);
    auto* commands = qobject_cast<CommandPanel*>(sheet->page());
    // The keys below go to whatever widget has the focus. Typing before the query field has it
    // would send the letters elsewhere and leave the list unfiltered.
    ASSERT_EVENTUALLY(commands->queryField()->hasFocus());
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Sichern"));
    ASSERT_EQ(commands->buttons().size(), 1u);
    // "Sichern" finds "Projekt sichern", so the search looks inside the title and ignores case.
    EXPECT_EQ(commands->buttons().front()->text(), QStringLiteral("Projekt sichern"));
    // Return is pressed in the query field with one command left in the list and runs it without a
    // click on its button.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EVENTUALLY(!shownSheet(window));
    EXPECT_TRUE(fs::exists(file));
    EXPECT_FALSE(store.dirty());

    // A command that opens a sheet replaces the command sheet by its own.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    QTest::keyClick(window, Qt::Key_K, Qt::ControlModifier);
    sheet = waitForSheet(window, SheetKind::Commands);
    ASSERT_NE(sheet, nullptr);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("bestuhlung"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // The wait is for the other kind of sheet, so it cannot be satisfied by the command sheet that
    // is still closing.
    sheet = waitForSheet(window, SheetKind::Tools);
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(qobject_cast<ToolsPanel*>(sheet->page())->section(QStringLiteral("Bestuhlung"))->isVisible());
}

TEST_F(WindowTest, NamedVersionIsSavedAndRestoredAndBadFilesAreNeverListed) {
    PlanWindow* window = open(roomWith({object("a", "speaker")}));
    EditorStore& store = *window->store();
    const fs::path folder = AppResources::versionsFolder(store.project().id());
    fs::create_directories(folder);
    // Each of the two files tests one reason to be left out: this one has a proper name but
    // unreadable content, the next has readable content but the name of a temporary file. The
    // unnamed streams close at the end of their statements, so both files are complete before the
    // panel looks.
    std::ofstream(folder / "1000000000.0.json") << "{ kaputt";
    std::ofstream(folder / ".2000000000.0.json.tmp-AbCdEf") << store.project().encoded();

    runMenuCommand(window, MenuCommand::Versions);
    StudioSheet* sheet = waitForSheet(window, SheetKind::Versions);
    ASSERT_NE(sheet, nullptr);
    auto* versions = qobject_cast<VersionsPanel*>(sheet->page());
    EXPECT_TRUE(versions->listed().empty());
    // Entering the name is enough to save the version, no button is clicked. The field is emptied
    // afterwards, ready for the next name.
    typeInto(versions->nameField(), QStringLiteral("Erster Stand"));
    ASSERT_EQ(versions->listed().size(), 1u);
    EXPECT_TRUE(versions->nameField()->text().isEmpty());
    QTest::mouseClick(sheet->closeButton(), Qt::LeftButton);
    ASSERT_EVENTUALLY(!shownSheet(window));

    // The plan must differ from the saved version, or restoring it could not be seen: one room is
    // saved, a second is added, and the restore brings the count back to one.
    store.addRoom();
    ASSERT_EQ(store.project().rooms().size(), 2u);

    runMenuCommand(window, MenuCommand::Versions);
    sheet = waitForSheet(window, SheetKind::Versions);
    // The earlier page belonged to a sheet that has been closed, so the pointer is taken again
    // from the new one.
    versions = qobject_cast<VersionsPanel*>(sheet->page());
    ASSERT_EQ(versions->restoreButtons().size(), 1u);
    QTest::mouseClick(versions->restoreButtons().front(), Qt::LeftButton);
    EXPECT_EQ(store.project().rooms().size(), 1u);
    EXPECT_EQ(store.history().back().label, "Version wiederhergestellt");
    ASSERT_EVENTUALLY(!shownSheet(window));

    // The plan as it was before is the newest version now.
    runMenuCommand(window, MenuCommand::Versions);
    sheet = waitForSheet(window, SheetKind::Versions);
    versions = qobject_cast<VersionsPanel*>(sheet->page());
    // The list runs from newest to oldest: the front is the copy made just before the restore, the
    // back is the version named by hand. The name is stored inside the project file, so it is read
    // from there.
    ASSERT_EQ(versions->listed().size(), 2u);
    EXPECT_EQ(ProjectFiles::load(versions->listed().front()).raw().text("nativeVersionName", ""),
              "Vor Wiederherstellung");

    // A version spoilt after it was listed restores nothing and says why.
    std::ofstream(versions->listed().back(), std::ios::trunc) << "{ kaputt";
    const std::string before = store.project().encoded();
    auto message = std::make_shared<QString>();
    // The answer is arranged before the click, because the alert comes up in response to it. The
    // text is held by a shared pointer, so it stays valid for both the test and the helper that
    // fills it in later.
    answerNextAlert(QStringLiteral("OK"), message);
    QTest::mouseClick(versions->restoreButtons().back(), Qt::LeftButton);
    EXPECT_EVENTUALLY(!message->isEmpty());
    // Comparing the whole encoded project catches any change a failed restore might leave behind,
    // not just a different number of rooms.
    EXPECT_EQ(store.project().encoded(), before);
    EXPECT_EQ(versions->listed().size(), 1u) << "the spoilt file leaves the list";
}

// Paper, orientation, scale and contents chosen in the sheet reach the file and come back the next
// time; the preview follows every choice.
TEST_F(WindowTest, PdfExportSheetExportsWithTheChosenOptionsAndRemembersThem) {
    PlanWindow* window = open(roomWith({object("a", "stage", -2, 0), object("b", "foldchair", 2, 1)}));
    EditorStore& store = *window->store();
    chooseMenuItem(window, QStringLiteral("Ablage"), QStringLiteral("Aufbauplan als PDF …"));
    StudioSheet* sheet = waitForSheet(window, SheetKind::PdfExport);
    ASSERT_NE(sheet, nullptr);
    auto* page = qobject_cast<PdfExportPage*>(sheet->page());
    ASSERT_NE(page, nullptr);
    // The defaults are the plan as it always was: A4 portrait, 1:100 doubled until the room fits.
    EXPECT_EQ(page->paperPicker()->current(), QStringLiteral("A4"));
    EXPECT_EQ(page->orientationPicker()->current(), QStringLiteral("Hochformat"));
    EXPECT_EQ(page->scalePopup()->displayTitle(), QStringLiteral("Standard (1:100 · 2ⁿ)"));
    // The pixmap is fetched anew at each call, since the preview is redrawn after a choice. Width
    // against height tells the orientation. The size is free of the screen's pixel ratio.
    auto previewSize = [&] { return page->preview()->pixmap().deviceIndependentSize(); };
    // The picture is not there as soon as the sheet is, and a size taken from an empty pixmap
    // would say nothing.
    ASSERT_EVENTUALLY(!page->preview()->pixmap().isNull());
    EXPECT_GT(previewSize().height(), previewSize().width()) << "portrait";

    QTest::mouseClick(page->paperPicker()->segment(QStringLiteral("A3")), Qt::LeftButton);
    QTest::mouseClick(page->orientationPicker()->segment(QStringLiteral("Querformat")), Qt::LeftButton);
    EXPECT_EVENTUALLY(previewSize().width() > previewSize().height());
    const std::vector<PopupChoice>& scales = page->scalePopup()->choices();
    auto fifty =
        std::ranges::find_if(scales, [](const PopupChoice& c) { return c.title == QStringLiteral("1:50"); });
    // The scale is found by title, so new entries in the list do not break the test. The check has
    // to come before the index is computed, since the end iterator would give an index one past
    // the last choice.
    ASSERT_NE(fifty, scales.end());
    page->scalePopup()->applySelection(int(fifty - scales.begin()));
    EXPECT_EQ(page->scalePopup()->displayTitle(), QStringLiteral("1:50"));
    QTest::mouseClick(page->labelsSwitch(), Qt::LeftButton);
    EXPECT_FALSE(page->options().labels);
    typeInto(page->plannerField(), QStringLiteral("Maria Beispiel"));
    // The planner is in the settings as soon as it is typed, before any export. The paper behaves
    // differently: its choice is stored by an export and dropped by a cancel, as the end of the
    // test shows.
    EXPECT_EQ(store.settings().value("planner").toString(), QStringLiteral("Maria Beispiel"));

    // The save dialog, answered as a user answers it.
    const std::filesystem::path target = path("plan.pdf");
    // A modal dialog can run its own event loop inside the click that opens it, and the lines
    // after the click then wait until it is closed. The timer keeps firing in that loop and
    // answers the dialog from within, so it must be started before the click.
    auto timer = std::make_shared<QTimer>();
    timer->setInterval(20);
    QObject::connect(timer.get(), &QTimer::timeout, [timer, target] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        // The first ticks can come before the dialog is up. They do nothing, and the next one
        // looks again 20 ms later.
        if (!dialog || !dialog->isVisible()) return;
        timer->stop();
        // Typed into the name field: selectFile alone races the dialog's folder load.
        if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
            name->setText(QString::fromStdString(target.string()));
        dialog->selectFile(QString::fromStdString(target.string()));
        // QFileDialog makes accept protected while QDialog has it public. The cast gets past that,
        // and as the function is virtual the file dialog's own version still runs.
        static_cast<QDialog*>(dialog)->accept();
    });
    timer->start();
    QTest::mouseClick(page->exportButton(), Qt::LeftButton);
    ASSERT_EVENTUALLY(std::filesystem::exists(target));
    EXPECT_EVENTUALLY(store.status() == "Aufbauplan als PDF exportiert");
    EXPECT_FALSE(shownSheet(window));
    QFile file(QString::fromStdString(target.string()));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // A PDF file begins with these four characters, so an empty file or one of another format is
    // noticed.
    EXPECT_TRUE(file.readAll().startsWith("%PDF"));

    // This time the sheet is opened through the store and builds a new page. What it shows can
    // therefore come only from what was stored, not from widgets that were kept.
    store.setSheet(SheetKind::PdfExport);
    sheet = waitForSheet(window, SheetKind::PdfExport);
    ASSERT_NE(sheet, nullptr);
    page = qobject_cast<PdfExportPage*>(sheet->page());
    EXPECT_EQ(page->paperPicker()->current(), QStringLiteral("A3"));
    EXPECT_EQ(page->orientationPicker()->current(), QStringLiteral("Querformat"));
    EXPECT_EQ(page->scalePopup()->displayTitle(), QStringLiteral("1:50"));
    EXPECT_FALSE(page->labelsSwitch()->isChecked());
    EXPECT_EQ(page->plannerField()->text(), QStringLiteral("Maria Beispiel"));

    // Cancelled: nothing is written and the choices of this round are not kept.
    QTest::mouseClick(page->paperPicker()->segment(QStringLiteral("A0")), Qt::LeftButton);
    QTest::mouseClick(buttonNamed(sheet, QStringLiteral("Abbrechen")), Qt::LeftButton);
    ASSERT_EVENTUALLY(!shownSheet(window));
    // A0 was chosen and then cancelled, so the stored paper is still the A3 of the last export.
    EXPECT_EQ(store.settings().value("pdfExport/paper").toString(), QStringLiteral("A3"));
}

TEST_F(WindowTest, ThePlannerTypedInTheSettingsIsThePlannerOfTheNextExport) {
    PlanWindow* window = open(roomWith({}));
    EditorStore& store = *window->store();
    chooseMenuItem(window, QStringLiteral("Kovela"), QStringLiteral("Einstellungen …"));
    StudioSheet* sheet = waitForSheet(window, SheetKind::Settings);
    ASSERT_NE(sheet, nullptr);
    auto* page = qobject_cast<SettingsPage*>(sheet->page());
    ASSERT_NE(page, nullptr);
    // The blanks around the name are typed on purpose: they have to be gone when the export reads
    // the name.
    typeInto(page->plannerField(), QStringLiteral("  Jan Muster "));
    QTest::mouseClick(sheet->closeButton(), Qt::LeftButton);
    ASSERT_EVENTUALLY(!shownSheet(window));
    // The export settings are built straight from the stored settings first, without a sheet. If
    // this holds and the check of the field below fails, the fault lies in the page.
    EXPECT_EQ(PdfExportSettings::forProject({}, store.settings(), store.project()).planner, "Jan Muster");

    store.setSheet(SheetKind::PdfExport);
    sheet = waitForSheet(window, SheetKind::PdfExport);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(qobject_cast<PdfExportPage*>(sheet->page())->plannerField()->text(),
              QStringLiteral("Jan Muster"));
}

TEST_F(WindowTest, TemplateOpensFromTheGalleryInANewWindow) {
    PlanWindow* window = open(roomWith({}));
    runMenuCommand(window, MenuCommand::Templates);
    StudioSheet* sheet = waitForSheet(window, SheetKind::Templates);
    ASSERT_NE(sheet, nullptr);
    auto* gallery = qobject_cast<TemplateGallery*>(sheet->page());
    const std::vector<TemplateGallery::Entry> entries = TemplateGallery::entries();
    ASSERT_EQ(gallery->cards().size(), entries.size());
    ASSERT_FALSE(entries.empty());
    // The number in the subtitle is taken from the entries, so a new template does not break the
    // test.
    EXPECT_EQ(sheet->subtitleLabel()->text(),
              QString::number(entries.size()) + QStringLiteral(" Ausgangspläne · vollständig bearbeitbar"));

    // The first picture is rendered and kept for the next time.
    TemplateCard* card = gallery->cards().front();
    // The picture is rendered after the gallery opens, and that can take long on a slow machine,
    // hence a limit of 120000 ms instead of the usual wait.
    ASSERT_TRUE(EVENTUALLY_WITHIN(!card->preview()->image().isNull(), 120000));
    const std::string key = TemplateThumbnails::cacheKey(entries.front().value);
    EXPECT_TRUE(fs::exists(TemplateThumbnails::cacheFile(key)));
    const QImage picture = card->preview()->image();
    // A point near the corner must differ from the centre. A picture filled with one colour would
    // not be null but would fail here.
    EXPECT_NE(picture.pixel(10, 10), picture.pixel(picture.width() / 2, picture.height() / 2));

    gallery->window()->activateWindow();
    QTest::mouseClick(card, Qt::LeftButton);
    ASSERT_EVENTUALLY(m_app->windows().size() == 2u);
    EXPECT_EVENTUALLY(!shownSheet(window));
    EditorStore* opened = m_app->windows().back()->store();
    EXPECT_EQ(opened->project().title(), entries.front().plan.title());
    // The new plan takes the template's title but not its id. The versions folder is found by the
    // project id, so plans sharing one would also share their versions.
    EXPECT_NE(opened->project().id(), entries.front().plan.id());
}

// The plan is prepared so that the sheets have rows to examine: two stages close together for the
// check, a task, a saved version and a written draft. Without them the lists could be empty and
// their controls would go untested.
TEST_F(WindowTest, EveryControlOfTheSheetsThatTakesTheFocusHasAnAccessibleName) {
    PlanWindow* window = open(roomWith({object("a", "stage", 0, 0), object("b", "stage", 0.2, 0)}));
    EditorStore& store = *window->store();
    store.setSelection({"a"});
    PlanningTools::addTask(store, "Aufbauen");
    store.snapshotVersion("Stand");
    store.flushAutosave();
    // Collects the class names of the nameless controls, so a failure prints what to look for and
    // an empty list means success.
    auto unnamed = [](QWidget* root) {
        QStringList missing;
        for (QWidget* widget : root->findChildren<QWidget*>()) {
            // Visibility is asked relative to the sheet, which leaves out controls on hidden
            // pages. TabFocus is one bit of the policy: StrongFocus contains it and counts,
            // ClickFocus does not and is skipped.
            if (!widget->isVisibleTo(root) || !(widget->focusPolicy() & Qt::TabFocus)) continue;
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
            // A name made only of blanks counts as missing, since a screen reader would have
            // nothing to say.
            if (!accessible || accessible->text(QAccessible::Name).trimmed().isEmpty())
                missing << QString::fromUtf8(widget->metaObject()->className());
        }
        return missing;
    };
    for (SheetKind kind :
         {SheetKind::Templates, SheetKind::Projects, SheetKind::Help, SheetKind::Versions,
          SheetKind::Commands, SheetKind::PdfExport, SheetKind::Settings, SheetKind::Guests}) {
        store.setSheet(kind);
        StudioSheet* sheet = waitForSheet(window, kind);
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(unnamed(sheet), QStringList()) << StudioSheet::title(kind).toStdString();
    }
    // The findings are brought up to date before the tools are walked through, so that the check
    // has its rows and their buttons are examined too.
    store.refreshAudit();
    for (const QString& tool : ToolsPanel::toolNames()) {
        // The tool is set before the sheet is asked for, so the panel shows the section whose name
        // a failure would print.
        store.setSelectedTool(tool.toStdString());
        store.setSheet(SheetKind::Tools);
        StudioSheet* sheet = waitForSheet(window, SheetKind::Tools);
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(unnamed(sheet), QStringList()) << tool.toStdString();
    }
}

TEST_F(WindowTest, HelpOpensTheChangeLogInTheViewerOrSaysThatThereIsNone) {
    // A text browser stands in for the user's viewer: the file lands in its source.
    QTextBrowser viewer;
    // The handler applies to the whole application and catches every file link opened through
    // QDesktopServices. It is removed right after the click, as the viewer lives only as long as
    // this test.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &viewer, "setSource");
    PlanWindow* window = open(roomWith({}));
    window->store()->setSheet(SheetKind::Help);
    StudioSheet* sheet = waitForSheet(window, SheetKind::Help);
    ASSERT_NE(sheet, nullptr);
    auto* help = qobject_cast<HelpPage*>(sheet->page());
    QTest::mouseClick(help->changelogButton(), Qt::LeftButton);
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    // Whether there is a change log depends on the folder the program runs from, so the test asks
    // the same lookup and checks the branch that applies. In both, the viewer and the message
    // exclude each other.
    if (std::optional<fs::path> file = StorageFiles::changelog(AppResources::root())) {
        EXPECT_EQ(viewer.source().toLocalFile().toStdString(), file->string());
        EXPECT_FALSE(help->changelogMessage()->isVisible());
    } else {
        EXPECT_TRUE(viewer.source().isEmpty());
        EXPECT_TRUE(help->changelogMessage()->isVisible());
        EXPECT_TRUE(help->changelogMessage()->text().contains(QStringLiteral("CHANGELOG.md")));
    }
}

TEST_F(WindowTest, LocalProjectOpensItsDraftInANewWindowThatTakesTheDraftAsItsFile) {
    PlanWindow* window = open(roomWith({object("a", "speaker")}, "Entwurf A"));
    EditorStore& store = *window->store();
    // The draft is written now instead of at the next autosave, so that the list has this project
    // to show.
    store.flushAutosave();
    const fs::path drafts = AppResources::storage() / "Drafts";
    std::ofstream(drafts / "kaputt.json") << "{ kaputt";
    // The content is a readable project, so only the capital ending can keep this file out of the
    // list. The file above is the reverse case: a right ending with content that cannot be read.
    std::ofstream(drafts / "gross.JSON") << store.project().encoded();

    store.setSheet(SheetKind::Projects);
    StudioSheet* sheet = waitForSheet(window, SheetKind::Projects);
    ASSERT_NE(sheet, nullptr);
    auto* projects = qobject_cast<ProjectList*>(sheet->page());
    ASSERT_EQ(projects->rows().size(), 1u) << "only the readable draft ending in .json";
    EXPECT_EQ(projects->rows().front()->accessibleName(), QStringLiteral("Entwurf A"));
    QTest::mouseClick(projects->rows().front(), Qt::LeftButton);
    ASSERT_EVENTUALLY(m_app->windows().size() == 2u);
    EXPECT_EVENTUALLY(!shownSheet(window));
    // The new window works on the very draft file of the first one, not on a copy of it.
    EXPECT_EQ(m_app->windows().back()->store()->currentURL(), std::optional<fs::path>(store.draftURL()));
}

TEST_F(WindowTest, LeftoverTemporaryVersionFileIsRemovedAtStartAndNeverListed) {
    const Project example = AppDelegate::example();
    const fs::path folder = AppResources::versionsFolder(example.id());
    fs::create_directories(folder);
    const fs::path leftover = folder / ".1700000000.5.json.tmp-Qw3rTy";
    std::ofstream(leftover) << example.encoded();
    // The time is set after writing, since writing would renew it. Two hours make the file old
    // enough to be removed, while the second keeps the present time and has to survive the same
    // start.
    fs::last_write_time(leftover, fs::file_time_type::clock::now() - std::chrono::hours(2));
    const fs::path fresh = folder / ".1700000001.5.json.tmp-Zx9vBn";
    std::ofstream(fresh) << example.encoded();

    // The files must be in place before this call, because the clean-up is part of the start.
    m_app->start({QStringLiteral("kovela"), QStringLiteral("--demo")});
    EXPECT_FALSE(fs::exists(leftover));
    EXPECT_TRUE(fs::exists(fresh)) << "a write may still be under way";
    PlanWindow* window = m_app->windows().front();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    runMenuCommand(window, MenuCommand::Versions);
    StudioSheet* sheet = waitForSheet(window, SheetKind::Versions);
    ASSERT_NE(sheet, nullptr);
    // The fresh file is still in the folder and holds a readable project, so it is its name that
    // keeps it out of the list.
    EXPECT_TRUE(qobject_cast<VersionsPanel*>(sheet->page())->listed().empty());
}

} // namespace
} // namespace kovela

namespace kovela {
namespace {

// Pictures of every sheet over the start project, for a person to look at.
TEST_F(WindowTest, EverySheetIsDrawnOverTheStartProject) {
    const fs::path shots = KOVELA_SCREENSHOT_DIR;
    fs::create_directories(shots);
    PlanWindow* window = open(AppDelegate::example());
    EditorStore& store = *window->store();
    // The power is assigned to the selected objects, so one is selected first. The selection is
    // cleared again afterwards and does not show in the pictures.
    store.setSelection({store.project().activeRoom().items().front().id()});
    PlanningTools::addTask(store, "Theke anschließen");
    PlanningTools::assignPower(store, "2000", "Stromkreis 1");
    store.setSelection({});
    // A copy on top of the first object, so that the check has something to show.
    store.perform("Kopie", [](Project& project) {
        // Room and items are copies, so changes to them reach the project only through setItems
        // and setActiveRoom. The doubled object gets an id of its own, as objects are selected and
        // found by id.
        PlanRoom room = project.activeRoom();
        std::vector<PlanObject> items = room.items();
        PlanObject copy = items.front();
        copy.setId("kopie");
        items.push_back(copy);
        room.setItems(std::move(items));
        project.setActiveRoom(std::move(room));
    });
    fs::create_directories(AppResources::versionsFolder(store.project().id()));
    store.snapshotVersion("Erster Entwurf");
    store.flushAutosave();

    // Waits for the sheet, then saves a picture of the whole window it stands in. A failed ASSERT
    // in here leaves only the lambda, so the test goes on with the next sheet.
    auto shoot = [&](SheetKind kind, const QString& name) {
        StudioSheet* sheet = waitForSheet(window, kind);
        ASSERT_NE(sheet, nullptr);
        // Gives the sheet a moment to finish its layout and drawing, as being shown does not mean
        // being fully painted.
        QTest::qWait(100);
        const QImage picture = sheet->window()->grab().toImage();
        EXPECT_TRUE(picture.save(
            QString::fromStdString((shots / ("sheet-" + name.toStdString() + ".png")).string())));
    };
    for (const QString& tool : ToolsPanel::toolNames()) {
        // The check is opened through runAudit, which computes the findings and has to bring up
        // the tools sheet by itself. The other tools are chosen first and then shown.
        if (tool == QStringLiteral("Prüfung"))
            store.runAudit();
        else {
            store.setSelectedTool(tool.toStdString());
            store.setSheet(SheetKind::Tools);
        }
        QString name = tool.toLower();
        // Keeps the umlaut out of the file name: "Prüfung" becomes "pruefung" and the picture
        // "sheet-tools-pruefung.png". The text is in lower case by now, so a capital Ü needs no
        // rule of its own.
        name.replace(QStringLiteral("ü"), QStringLiteral("ue"));
        shoot(SheetKind::Tools, QStringLiteral("tools-") + name);
    }
    store.setSheet(SheetKind::Commands);
    shoot(SheetKind::Commands, QStringLiteral("commands"));
    store.setSheet(SheetKind::Versions);
    shoot(SheetKind::Versions, QStringLiteral("versions"));
    store.setSheet(SheetKind::Projects);
    shoot(SheetKind::Projects, QStringLiteral("projects"));
    store.setSheet(SheetKind::Help);
    shoot(SheetKind::Help, QStringLiteral("help"));
    store.setSheet(SheetKind::Templates);
    StudioSheet* sheet = waitForSheet(window, SheetKind::Templates);
    ASSERT_NE(sheet, nullptr);
    auto* gallery = qobject_cast<TemplateGallery*>(sheet->page());
    // Every card must have its picture before the shot, or the gallery would be shown half empty.
    // All templates may have to be rendered, hence the longer limit of 300000 ms.
    EXPECT_TRUE(
        EVENTUALLY_WITHIN(std::all_of(gallery->cards().begin(), gallery->cards().end(),
                                      [](TemplateCard* card) { return !card->preview()->image().isNull(); }),
                          300000));
    shoot(SheetKind::Templates, QStringLiteral("templates"));
    // Takes the last sheet away, so the test ends with no sheet asked for.
    store.setSheet(std::nullopt);
}

} // namespace
} // namespace kovela
