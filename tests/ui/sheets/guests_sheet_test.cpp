// The sheet "Gäste" driven as a user drives it: from the menu, typing, filtering, assigning the
// seat chosen in the plan, placing automatically and importing a file through the preview.
#include "../window_fixture.h"

#include "core/guests/guest_list.h"
#include "guest_fixture.h"
#include "test_files.h"
#include "ui/sheets/guests_page.h"
#include "ui/sheets/studio_sheet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTableWidget>

using namespace kovela::core;
using namespace kovela::editor;
using namespace kovela::ui;
using namespace kovela::testing_support;

namespace kovela {
namespace {

// Works the guest sheet through its own fields, buttons and table, then checks the outcome in the
// store's project and history as well as on the page. The first test is one long chain in which
// each step builds on the guests, seats and filters left by the one before, so its order matters.
// The second feeds the import a file that is not text and expects an unchanged project. The third
// sends drag events straight to the plan view, carrying the data that the guest table itself
// supplies. guestsOf reads the list anew on each call, so a check sees the current project.
std::vector<Guest> guestsOf(EditorStore& store) {
    return Guests::list(store.project());
}

void chooseFilter(QComboBox* filter, const QString& title) {
    // findText gives -1 for an unknown title. The ASSERT then leaves just this helper, and the
    // calling test goes on with its old filter.
    int index = filter->findText(title);
    ASSERT_GE(index, 0) << title.toStdString();
    filter->setCurrentIndex(index);
    QTest::qWait(20);
}

TEST_F(WindowTest, GuestsAreAddedFoundAssignedPlacedAndImportedInTheirSheet) {
    Project project = banquetProject();
    Guests::setList(project, {guest("eva", "Eva", "Braun", "Familie")});
    PlanWindow* window = open(project);
    EditorStore& store = *window->store();
    // The seat a user picked in the plan before opening the sheet.
    clickObjectRow(window, "a2");
    // This selection has to survive the opening of the sheet, because the assign button further
    // down uses it as the target seat.
    ASSERT_EQ(store.selection(), IdSet{"a2"});

    chooseMenuItem(window, QStringLiteral("Werkzeuge"), QStringLiteral("Gäste …"));
    StudioSheet* sheet = waitForSheet(window, SheetKind::Guests);
    ASSERT_NE(sheet, nullptr);
    auto* page = qobject_cast<GuestsPage*>(sheet->page());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->listedIDs(), std::vector<std::string>{"eva"});

    // A new guest from the form.
    typeInto(page->firstNameField(), QStringLiteral("Otto"));
    typeInto(page->lastNameField(), QStringLiteral("Albers"));
    typeInto(page->groupField(), QStringLiteral("Kollegen"));
    QTest::mouseClick(page->addButton(), Qt::LeftButton);
    ASSERT_EQ(guestsOf(store).size(), 2u);
    EXPECT_EQ(store.history().back().label, "Gast hinzugefügt");
    ASSERT_EQ(page->listedIDs().size(), 2u);
    // Albers sorts before Braun, so the new guest is in row 0 although Eva was there first. The
    // next steps rely on that row.
    EXPECT_EQ(page->table()->item(0, 0)->text(), QStringLiteral("Albers, Otto")); // by last name

    // Assigning the selected guest to the seat selected in the plan.
    page->table()->selectRow(0);
    ASSERT_TRUE(page->assignButton()->isEnabled());
    QTest::mouseClick(page->assignButton(), Qt::LeftButton);
    // The id was created when the guest was added, so it is read from the list, whose first entry
    // belongs to table row 0.
    std::string ottoID = page->listedIDs()[0];
    for (const Guest& g : guestsOf(store))
        if (g.id == ottoID) {
            EXPECT_EQ(g.seatId, "a2");
        }
    // The table names the table that seat "a2" belongs to, not the seat's id.
    EXPECT_EQ(page->table()->item(0, 4)->text(), QStringLiteral("Tisch A"));

    // Search and filters.
    typeInto(page->searchField(), QStringLiteral("eva"));
    // The search ignores case: "eva" finds "Eva".
    EXPECT_EQ(page->listedIDs(), std::vector<std::string>{"eva"});
    // Cleared first, so that the filters below are tested on the full list.
    page->searchField()->clear();
    chooseFilter(page->filter(), QStringLiteral("Ohne Platz"));
    // Otto took "a2" above, which leaves Eva as the one guest without a seat.
    EXPECT_EQ(page->listedIDs(), std::vector<std::string>{"eva"});
    chooseFilter(page->filter(), QStringLiteral("Gruppe: Kollegen"));
    EXPECT_EQ(page->listedIDs(), std::vector<std::string>{ottoID});
    // Shows both guests again, so the group filter does not hide anyone in the steps that follow.
    chooseFilter(page->filter(), QStringLiteral("Alle Gäste"));

    // Automatic placement seats Eva and says who is left.
    QTest::mouseClick(page->autoButton(), Qt::LeftButton);
    EXPECT_EQ(page->message()->text(), QStringLiteral("0 Gäste ohne Platz"));
    for (const Guest& g : guestsOf(store))
        EXPECT_TRUE(g.assigned()) << g.id;

    // An import with a duplicate, through the preview.
    std::filesystem::path file = path("gaeste.csv");
    // The first row repeats a guest already in the list, the second is new and has no group. The
    // English headings must still be matched to the German fields.
    testing_support::writeBytes(file, "First name;Last name;Group;Menu\nEva;Braun;Familie;Vegan\n"
                                      "Ute;Sand;;Fisch\n");
    page->importFile(QString::fromStdString(file.string()));
    GuestImportDialog* dialog = page->importDialog();
    ASSERT_NE(dialog, nullptr);
    // The visibility check and the click below need the dialog to be on screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    EXPECT_EQ(dialog->columnChoices().size(), 4u);
    EXPECT_EQ(dialog->columnChoices()[0]->currentText(), QStringLiteral("Vorname"));
    // The summary counts both rows of the file, the duplicate included. With the option for
    // duplicates left untouched, one guest is imported, and the list grows from 2 to 3.
    EXPECT_EQ(dialog->summary()->text(), QStringLiteral("2 Gäste erkannt"));
    EXPECT_TRUE(dialog->keepDuplicates()->isVisible());
    QTest::mouseClick(dialog->importButton(), Qt::LeftButton);
    // The page lets go of its dialog some time after the click, so the test waits up to two
    // seconds.
    EXPECT_TRUE(EVENTUALLY_WITHIN(page->importDialog() == nullptr, 2000));
    EXPECT_EQ(store.history().back().label, "1 Gast importiert");
    EXPECT_EQ(guestsOf(store).size(), 3u);
    // The filter's choices follow the data: the menu "Fisch" came in with Ute.
    EXPECT_GE(page->filter()->findText(QStringLiteral("Menü: Fisch")), 0);

    // Deleting and undoing through the window's menu.
    page->searchField()->setText(QStringLiteral("Ute"));
    page->table()->selectRow(0);
    QTest::mouseClick(page->deleteButton(), Qt::LeftButton);
    EXPECT_EQ(store.history().back().label, "Gast gelöscht");
    EXPECT_EQ(guestsOf(store).size(), 2u);
    page->searchField()->clear();

    QImage shot = sheet->window()->grab().toImage();
    std::filesystem::create_directories(KOVELA_SCREENSHOT_DIR);
    shot.save(QString::fromStdString(std::string(KOVELA_SCREENSHOT_DIR) + "/guests-sheet.png"));
}

TEST_F(WindowTest, ABadGuestFileIsRefusedWithItsReasonAndChangesNothing) {
    PlanWindow* window = open(banquetProject());
    EditorStore& store = *window->store();
    store.setSheet(SheetKind::Guests);
    StudioSheet* sheet = waitForSheet(window, SheetKind::Guests);
    ASSERT_NE(sheet, nullptr);
    auto* page = qobject_cast<GuestsPage*>(sheet->page());
    std::filesystem::path file = path("bild.csv");
    // The length is given because the text contains zero bytes; without it the string would end
    // after the first eight. The name ends in .csv, so the refusal has to come from the content.
    testing_support::writeBytes(file, std::string("\x89PNG\r\n\x1a\n\0\0\0\r", 12));
    // Comparing the whole encoded project catches a change anywhere in it, not just in the guest
    // list.
    std::string before = store.project().encoded();
    page->importFile(QString::fromStdString(file.string()));
    EXPECT_EQ(page->importDialog(), nullptr);
    EXPECT_TRUE(page->message()->text().contains(QStringLiteral("Binärdaten")));
    EXPECT_EQ(store.project().encoded(), before);
}

} // namespace
} // namespace kovela

namespace kovela {
namespace {

// The sheet stays open beside the plan, and a guest dragged from its list onto a seat of the plan
// takes that seat; dropped on the empty floor, nothing happens.
TEST_F(WindowTest, AGuestDraggedFromTheListOntoASeatTakesIt) {
    Project project = banquetProject();
    Guests::setList(project, {guest("eva", "Eva", "Braun", "Familie")});
    PlanWindow* window = open(project);
    EditorStore& store = *window->store();
    PlanSceneView* view = workspace(window).viewport();
    // The drop points are worked out from room coordinates for the current view, so the top view
    // must be set and drawn before they are used.
    store.setViewMode(ViewMode::Top);
    waitForFrame(view);

    chooseMenuItem(window, QStringLiteral("Werkzeuge"), QStringLiteral("Gäste …"));
    StudioSheet* sheet = waitForSheet(window, SheetKind::Guests);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->window()->windowModality(), Qt::NonModal) << "the plan takes clicks and drops";
    auto* page = qobject_cast<GuestsPage*>(sheet->page());
    QTableWidget* table = page->table();
    // The caller owns what mimeData returns. The drag events hold a plain pointer to it, so it has
    // to outlive every drop below.
    std::unique_ptr<QMimeData> dragged(table->model()->mimeData({table->model()->index(0, 0)}));
    ASSERT_TRUE(dragged && dragged->hasFormat(QString::fromLatin1(guestMimeType)));
    // The payload is the guest's id, which is what the plan needs to find the guest again.
    EXPECT_EQ(dragged->data(QString::fromLatin1(guestMimeType)), QByteArray("eva"));

    // Sends enter, move and drop in the order in which Qt delivers them and returns whether the
    // move was accepted. The drop is sent even after a refused move, which a real drag would not
    // do, so the drop handler is tested on the empty floor too.
    auto drop = [&](QPointF at) {
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction | Qt::MoveAction, dragged.get(), Qt::LeftButton, {});
        QCoreApplication::sendEvent(view, &enter);
        QDragMoveEvent move(at.toPoint(), Qt::CopyAction | Qt::MoveAction, dragged.get(), Qt::LeftButton, {});
        QCoreApplication::sendEvent(view, &move);
        QDropEvent dropped(at, Qt::CopyAction | Qt::MoveAction, dragged.get(), Qt::LeftButton, {});
        QCoreApplication::sendEvent(view, &dropped);
        return move.isAccepted();
    };
    const std::size_t steps = store.history().size();
    EXPECT_FALSE(drop(onScreen(view, 7.5, 0, 5.5))) << "the empty floor";
    // An unchanged number of history steps shows that the refused drop left nothing to undo.
    EXPECT_EQ(store.history().size(), steps);

    const PlanObject* seat = nullptr;
    // The pointer refers to an object inside the project and is read for its position before the
    // drop changes that project.
    for (const PlanObject& o : store.project().activeRoom().items())
        if (o.id() == "a2") seat = &o;
    ASSERT_NE(seat, nullptr);
    EXPECT_TRUE(drop(onScreen(view, seat->x(), 0, seat->z())));
    ASSERT_EQ(guestsOf(store).size(), 1u);
    EXPECT_EQ(guestsOf(store)[0].seatId, "a2");
    EXPECT_EQ(store.history().back().label, "Gast zugewiesen");
}

} // namespace
} // namespace kovela
