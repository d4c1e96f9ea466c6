// A venue plan brought in through the menu, drawn under the plan, edited in the inspector's list
// "Hallenpläne" and calibrated by two clicks, as a user does it.
#include "window_fixture.h"

#include "ui/controls/number_row.h"
#include "ui/controls/toggle_switch.h"
#include "ui/panels/underlay_list.h"

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>

namespace kovela {
namespace {

namespace fs = std::filesystem;

const fs::path drawings = KOVELA_UNDERLAY_DXF;

// Answers the next modal dialog of type D with `answer` as soon as it shows.
template <class D> void answerNextDialog(std::function<void(D*)> answer) {
    // The lambda holds a share of the timer, which keeps it alive after this function has
    // returned. Call this before the action that opens the dialog: a modal dialog runs its own
    // event loop, and the timer fires inside it while the test waits.
    auto timer = std::make_shared<QTimer>();
    timer->setInterval(20);
    QObject::connect(timer.get(), &QTimer::timeout, [timer, answer] {
        auto* dialog = qobject_cast<D*>(QApplication::activeModalWidget());
        // Another dialog or none at all leaves the timer running, so the next try comes 20 ms
        // later.
        if (!dialog || !dialog->isVisible()) return;
        // Stopped first, so that events handled during the answer cannot answer the same dialog
        // twice.
        timer->stop();
        answer(dialog);
    });
    timer->start();
}

// Returns a copy, so each check has to call it again to see the store's latest state.
std::vector<Underlay> underlaysOf(EditorStore& store) {
    return store.project().activeRoom().underlays();
}

template <class W> W* childWithText(QWidget* parent, const QString& text) {
    // The text must match exactly, and hidden widgets are passed over. With no match the result is
    // null.
    for (W* w : parent->findChildren<W*>())
        if (w->text() == text && w->isVisible()) return w;
    return nullptr;
}

int differingPixels(const QImage& a, const QImage& b) {
    int count = 0;
    // Counts only pixels where `a` is darker than `b` by more than 24 grey levels, within the area
    // both images share. 200 against 230 counts, 200 against 224 does not, and a pixel that became
    // lighter is ignored.
    for (int y = 0; y < std::min(a.height(), b.height()); ++y)
        for (int x = 0; x < std::min(a.width(), b.width()); ++x)
            if (qGray(a.pixel(x, y)) + 24 < qGray(b.pixel(x, y))) ++count;
    return count;
}

TEST_F(WindowTest, AVenuePlanFromTheMenuIsDrawnEditedAndCalibrated) {
    PlanWindow* window = open(roomWith({}));
    EditorStore& store = *window->store();
    PlanSceneView* view = workspace(window).viewport();
    store.setViewMode(ViewMode::Top);
    waitForFrame(view);
    QTest::qWait(100);
    const QImage before = view->grabFramebuffer();

    QAction* item = nullptr;
    for (QAction* action : window->menus()->menu(QStringLiteral("Ablage"))->actions())
        if (action->text() == QStringLiteral("Hallenplan importieren …")) item = action;
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+I")));

    const QString file = QString::fromStdString((drawings / "r2018-m.dxf").string());
    answerNextDialog<QFileDialog>([file](QFileDialog* dialog) {
        // Typed into the name field: selectFile alone races the dialog's folder load, which
        // then ignores the accept.
        if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) name->setText(file);
        dialog->selectFile(file);
        static_cast<QDialog*>(dialog)->accept();
    });
    chooseMenuItem(window, QStringLiteral("Ablage"), QStringLiteral("Hallenplan importieren …"));
    ASSERT_EVENTUALLY(underlaysOf(store).size() == 1u);
    EXPECT_EQ(store.history().back().label, "Hallenplan importiert");
    const std::string id = underlaysOf(store)[0].id();

    // The hall's walls show dark over the light floor of the top view.
    store.setUnderlay(id, "opacity", JSONValue(1.0));
    QTest::qWait(300);
    const QImage shown = view->grabFramebuffer();
    EXPECT_GT(differingPixels(shown, before), 300) << "the drawing's lines are drawn";
    // They lie on the floor: the wall along the drawing's x axis is the room's z = 0 line.
    QPoint wall = onScreen(view, 4, 0, 0) * view->devicePixelRatio();
    int dark = 0;
    for (int dy = -2; dy <= 2; ++dy)
        if (qGray(shown.pixel(wall.x(), wall.y() + dy)) + 24 < qGray(before.pixel(wall.x(), wall.y() + dy)))
            ++dark;
    EXPECT_GT(dark, 0) << "a wall line at z = 0";

    InspectorPanel* inspector = workspace(window).inspector();
    UnderlayList* list = inspector->underlayList();
    ASSERT_EVENTUALLY(list->isVisible() && childWithText<QPushButton>(list, QStringLiteral("Entfernen")));
    inspector->ensureWidgetVisible(list);
    // For a person to look at: the window with the hall's plan under the room.
    QTest::qWait(100);
    QDir().mkpath(KOVELA_SCREENSHOT_DIR);
    window->grab().save(QString(KOVELA_SCREENSHOT_DIR) + "/underlay-window.png");

    // The switch hides it, Ctrl+Z brings it back.
    ToggleSwitch* visible = childWithText<ToggleSwitch>(list, QStringLiteral("Sichtbar"));
    ASSERT_NE(visible, nullptr);
    inspector->ensureWidgetVisible(visible);
    QTest::mouseClick(visible, Qt::LeftButton);
    EXPECT_FALSE(underlaysOf(store)[0].visible());
    EXPECT_EQ(store.history().back().label, "Hallenplan geändert");
    QTest::qWait(300);
    EXPECT_LT(differingPixels(view->grabFramebuffer(), before), 50) << "hidden, the floor is as before";
    store.undo();
    EXPECT_TRUE(underlaysOf(store)[0].visible());

    // Placement by typing, a layer by its check box.
    NumberRow* x = nullptr;
    for (NumberRow* row : list->findChildren<NumberRow*>())
        if (row->label() == QStringLiteral("x")) x = row;
    ASSERT_NE(x, nullptr);
    inspector->ensureWidgetVisible(x);
    typeInto(x->field(), QStringLiteral("-2,5"));
    EXPECT_DOUBLE_EQ(underlaysOf(store)[0].x(), -2.5);
    QCheckBox* furniture = childWithText<QCheckBox>(list, QStringLiteral("Möbel"));
    ASSERT_NE(furniture, nullptr);
    inspector->ensureWidgetVisible(furniture);
    QTest::mouseClick(furniture, Qt::LeftButton, {}, QPoint(8, furniture->height() / 2));
    EXPECT_TRUE(underlaysOf(store)[0].layerHidden("Möbel"));
    ASSERT_EVENTUALLY(!childWithText<QCheckBox>(list, QStringLiteral("Möbel"))->isChecked());

    // A drag of the opacity slider is one undo step.
    QSlider* opacity = list->findChild<QSlider*>();
    ASSERT_NE(opacity, nullptr);
    inspector->ensureWidgetVisible(opacity);
    const std::size_t steps = store.history().size();
    QTest::mousePress(opacity, Qt::LeftButton, {}, QPoint(opacity->width() - 4, opacity->height() / 2));
    QTest::mouseMove(opacity, QPoint(opacity->width() / 2, opacity->height() / 2));
    QTest::mouseMove(opacity, QPoint(opacity->width() / 4, opacity->height() / 2));
    QTest::mouseRelease(opacity, Qt::LeftButton, {}, QPoint(opacity->width() / 4, opacity->height() / 2));
    EXPECT_LT(underlaysOf(store)[0].opacity(), 0.5);
    EXPECT_EQ(store.history().size(), steps + 1);

    // "Kalibrieren": the two ends of that wall, said to be 15 m apart, halve the drawing.
    QPushButton* calibrate = childWithText<QPushButton>(list, QStringLiteral("Kalibrieren"));
    ASSERT_NE(calibrate, nullptr);
    inspector->ensureWidgetVisible(calibrate);
    QTest::mouseClick(calibrate, Qt::LeftButton);
    EXPECT_EQ(store.underlayPick(), EditorStore::UnderlayPick::Calibrate);
    Underlay placed = underlaysOf(store)[0];
    Point2 a = placed.toRoom(0, 0), b = placed.toRoom(5, 5);
    std::shared_ptr<double> asked = std::make_shared<double>(0);
    answerNextDialog<QInputDialog>([asked](QInputDialog* dialog) {
        *asked = dialog->doubleValue();
        dialog->setDoubleValue(2.5);
        dialog->accept();
    });
    QTest::mouseClick(view, Qt::LeftButton, {}, onScreen(view, a.x, 0, a.z));
    QTest::mouseClick(view, Qt::LeftButton, {}, onScreen(view, b.x, 0, b.z));
    ASSERT_EVENTUALLY(store.history().back().label == "Hallenplan kalibriert");
    EXPECT_NEAR(*asked, std::hypot(5, 5), 0.05) << "the dialog proposes the measured length";
    EXPECT_NEAR(underlaysOf(store)[0].scale(), 2.5 / std::hypot(5, 5), 0.01);

    QPushButton* remove = childWithText<QPushButton>(list, QStringLiteral("Entfernen"));
    inspector->ensureWidgetVisible(remove);
    QTest::mouseClick(remove, Qt::LeftButton);
    EXPECT_TRUE(underlaysOf(store).empty());
    EXPECT_EQ(store.history().back().label, "Hallenplan entfernt");
}

} // namespace
} // namespace kovela
