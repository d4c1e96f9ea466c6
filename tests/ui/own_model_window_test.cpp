// An own model brought in through the menu: converted while the window goes on, the dialog shows
// it and its size, the catalogue lists it under "Eigene Modelle", and placed it is drawn in the
// view, as a user does it.
#include "window_fixture.h"

#include "core/model/custom_catalog.h"
#include "ui/workspace/own_model_dialog.h"

#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cerrno>
#include <fstream>

#include <signal.h>

namespace kovela {
namespace {

namespace fs = std::filesystem;

// Pixels that differ clearly from the picture's corner.
int shapePixels(const QImage& image) {
    // The corner stands for the background, so the image must not be empty and the shape must not
    // cover that pixel. Grey values are compared: pure red has 87, white 255, so red on white
    // differs by 168 and counts, while two colours of similar grey do not.
    QRgb corner = image.pixel(0, 0);
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (std::abs(qGray(image.pixel(x, y)) - qGray(corner)) > 30) ++n;
    return n;
}

// A red counter 120 × 60 × 90 cm, written in centimetres; the path of its OBJ file.
QString writeCounter(const QTemporaryDir& folder) {
    // Both streams are temporaries that close at the end of their statement, so the files are
    // complete on return. The OBJ names its material file without a folder, hence both lie side by
    // side.
    fs::path dir = folder.path().toStdString();
    std::ofstream(dir / "stand.mtl") << "newmtl rot\nKd 0.9 0.1 0.1\n";
    // Y points up: x runs to 120, y to 90 and z to 60. The six faces count their corners from 1,
    // as OBJ requires.
    std::ofstream(dir / "theke.obj")
        << "mtllib stand.mtl\nusemtl rot\n"
           "v 0 0 0\nv 120 0 0\nv 120 0 60\nv 0 0 60\nv 0 90 0\nv 120 90 0\nv 120 90 60\n"
           "v 0 90 60\nf 1 2 3 4\nf 5 8 7 6\nf 1 5 6 2\nf 2 6 7 3\nf 3 7 8 4\nf 4 8 5 1\n";
    return QString::fromStdString((dir / "theke.obj").string());
}

// A converter that hangs until the limit of `ms`, for the length of a test.
struct HangingConverter {
    // Sets the variables in the test's own process, where a converter started later can inherit
    // them, so this object has to exist before the import begins.
    explicit HangingConverter(int ms) {
        qputenv("KOVELA_CLI", KOVELA_CLI);
        qputenv("KOVELA_MODEL_CONVERT_FAULT", "hang");
        qputenv("KOVELA_MODEL_CONVERT_TIMEOUT_MS", QByteArray::number(ms));
    }
    // Removes the fault and the limit so that later tests in this process do not inherit them.
    // KOVELA_CLI stays set.
    ~HangingConverter() {
        qunsetenv("KOVELA_MODEL_CONVERT_FAULT");
        qunsetenv("KOVELA_MODEL_CONVERT_TIMEOUT_MS");
    }
};

// Both dialogs get their answers before the menu item is chosen: first the file dialog, then the
// import dialog, whose checks run inside its callback. The rest follows the imported model from
// the project through the catalogue and the view to the material list.
TEST_F(WindowTest, AnOwnModelFromTheMenuIsListedPlacedAndDrawn) {
    qputenv("KOVELA_CLI", KOVELA_CLI);
    QTemporaryDir folder;
    const QString file = writeCounter(folder);

    PlanWindow* window = open(roomWith({}));
    EditorStore& store = *window->store();
    answerNextDialog<QFileDialog>([file](QFileDialog* dialog) { chooseFile(dialog, file); });
    bool asked = false;
    answerNextDialog<ui::OwnModelDialog>([&](ui::OwnModelDialog* dialog) {
        // Without this flag the test could not tell that the checks in this callback had run at
        // all.
        asked = true;
        EXPECT_EQ(dialog->unitBox()->currentText(), QStringLiteral("cm"));
        // The boxes show metres in the order width, depth, height: 120 cm gives 1.2, the 60 along
        // z gives 0.6 and the 90 along y gives 0.9.
        EXPECT_NEAR(dialog->sizeBox(0)->value(), 1.2, 1e-9);
        EXPECT_NEAR(dialog->sizeBox(1)->value(), 0.6, 1e-9);
        EXPECT_NEAR(dialog->sizeBox(2)->value(), 0.9, 1e-9);
        EXPECT_GT(shapePixels(dialog->preview()), 500) << "the preview shows the model";
        QDir().mkpath(KOVELA_SCREENSHOT_DIR);
        dialog->grab().save(QString(KOVELA_SCREENSHOT_DIR) + "/own-model-dialog.png");
        // Another unit gives another real size; an empty name cannot be imported.
        dialog->unitBox()->setCurrentText(QStringLiteral("mm"));
        // The same 120 units read as millimetres are 0.12 m. The unit then goes back to cm, since
        // the placed object is expected to be 1.2 wide.
        EXPECT_NEAR(dialog->sizeBox(0)->value(), 0.12, 1e-9);
        dialog->unitBox()->setCurrentText(QStringLiteral("cm"));
        dialog->nameField()->selectAll();
        QTest::keyClick(dialog->nameField(), Qt::Key_Backspace);
        EXPECT_FALSE(dialog->importButton()->isEnabled());
        QTest::keyClicks(dialog->nameField(), QStringLiteral("Theke rot"));
        dialog->categoryBox()->setCurrentText(QStringLiteral("Gastro"));
        QTest::mouseClick(dialog->importButton(), Qt::LeftButton);
    });
    chooseMenuItem(window, QStringLiteral("Ablage"), QStringLiteral("Eigenes Modell importieren …"));
    // Choosing the menu item does not mean the import is done, so the test waits until the project
    // itself holds the model.
    ASSERT_EVENTUALLY(core::CustomCatalog::of(store.project()).size() == 1u);
    EXPECT_TRUE(asked);
    EXPECT_EQ(store.history().back().label, "Eigenes Modell importiert");
    core::CustomModel own = core::CustomCatalog::of(store.project())[0];
    EXPECT_EQ(own.entry.name, "Theke rot");
    EXPECT_EQ(own.category, "Gastro");

    store.setCatalogCategory("Gastro");
    std::vector<CatalogGroup> groups = store.catalogGroups();
    ASSERT_FALSE(groups.empty());
    // The group's id joins the category chosen in the dialog with "Eigene Modelle", and the group
    // comes last in its category.
    EXPECT_EQ(groups.back().id(), "Gastro/Eigene Modelle");
    EXPECT_EQ(store.catalogGroupCount(groups.back()), 1);
    store.setCatalogGroupID("Gastro/Eigene Modelle");
    ASSERT_EQ(store.visibleCatalog().size(), 1u);
    EXPECT_EQ(store.visibleCatalog()[0].name, "Theke rot");

    // Placed in the middle of the room, it is drawn red in the view, and counted.
    PlanSceneView* view = workspace(window).viewport();
    // The view mode is set and a frame drawn before the first picture, so that both pictures show
    // the same view and differ by the placed counter.
    store.setViewMode(ViewMode::Perspective);
    waitForFrame(view);
    const QImage before = view->grabFramebuffer();
    store.startPlacement(store.visibleCatalog()[0]);
    store.place({0, 0});
    ASSERT_EQ(store.project().activeRoom().items().size(), 1u);
    EXPECT_EQ(store.project().activeRoom().items()[0].w(), 1.2);
    QTest::qWait(400);
    const QImage after = view->grabFramebuffer();
    int red = 0;
    for (int y = 0; y < after.height(); y += 2)
        for (int x = 0; x < after.width(); x += 2) {
            // Red must lead green and blue by more than 60, and the pixel must have changed, so
            // anything red beforehand is not counted. Every second pixel in both directions is
            // sampled, so 200 hits stand for roughly 800 pixels.
            QColor c = after.pixelColor(x, y), b = before.pixelColor(x, y);
            if (c.red() > c.green() + 60 && c.red() > c.blue() + 60 && c != b) ++red;
        }
    EXPECT_GT(red, 200) << "the red counter is drawn";
    window->grab().save(QString(KOVELA_SCREENSHOT_DIR) + "/own-model-window.png");
    std::vector<MaterialRow> rows = Audit::materialRows(store.project().rooms());
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].name, "Theke rot");
}

TEST_F(WindowTest, TheWindowStaysUsableWhileAModelIsConverted) {
    // Three seconds leave room for typing and a second import while the converter hangs, and they
    // are the "3 s" expected in the error text below.
    HangingConverter converter(3000);
    QTemporaryDir folder;
    const QString file = writeCounter(folder);
    PlanWindow* window = open(roomWith({}));
    EditorStore& store = *window->store();
    // At 20 ms a tick, three seconds allow about 150 ticks. The 50 asked for below leave room for
    // a slow machine, yet a blocked event loop would miss them.
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    timer.start(20);

    answerNextDialog<QFileDialog>([file](QFileDialog* dialog) { chooseFile(dialog, file); });
    chooseMenuItem(window, QStringLiteral("Ablage"), QStringLiteral("Eigenes Modell importieren …"));
    // The status text shows that the conversion has begun; the steps after it would prove nothing
    // if they ran earlier.
    ASSERT_EVENTUALLY(workspace(window).statusLabel()->text() ==
                      QStringLiteral("Modell „theke.obj“ wird umgewandelt …"));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "nothing waits in front of the window";
    // The window takes typing meanwhile.
    typeInto(workspace(window).nameField(), QStringLiteral("Sommerfest"));
    EXPECT_EQ(store.project().title(), "Sommerfest");

    // A second import is refused with a message; the first one goes on.
    auto message = std::make_shared<QString>();
    answerNextAlert(QStringLiteral("OK"), message);
    // No answer for a file dialog is prepared this time: the refusal is expected before a file is
    // asked for.
    chooseMenuItem(window, QStringLiteral("Ablage"), QStringLiteral("Eigenes Modell importieren …"));
    ASSERT_EVENTUALLY(!message->isEmpty());
    EXPECT_EQ(*message, QStringLiteral("Das Modell „theke.obj“ wird noch umgewandelt. Ein weiteres Modell "
                                       "kann erst danach importiert werden."));

    // The first import ends by its time limit, which also shows that the refused second one did
    // not replace or stop it.
    ASSERT_EVENTUALLY(store.error().has_value());
    EXPECT_EQ(*store.error(), "Der Import von „theke.obj“ dauerte länger als 3 s und wurde abgebrochen.");
    EXPECT_GE(ticks, 50) << "the event loop ran while the converter hung";
    EXPECT_NE(workspace(window).statusLabel()->text(),
              QStringLiteral("Modell „theke.obj“ wird umgewandelt …"));
    EXPECT_TRUE(core::CustomCatalog::of(store.project()).empty());
    store.setError(std::nullopt);
}

TEST_F(WindowTest, ClosingTheWindowDuringAConversionEndsTheConverter) {
    // The limit of 20 s lies far off, so a converter that is gone soon after the window closes was
    // ended by the closing and not by its timeout.
    HangingConverter converter(20000);
    QTemporaryDir folder;
    const QString file = writeCounter(folder);
    // QPointer turns null when the window is deleted, which is how the test sees that closing also
    // destroys it.
    QPointer<PlanWindow> window = open(roomWith({}));
    answerNextDialog<QFileDialog>([file](QFileDialog* dialog) { chooseFile(dialog, file); });
    chooseMenuItem(window, QStringLiteral("Ablage"), QStringLiteral("Eigenes Modell importieren …"));
    qint64 pid = 0;
    // The condition also stores the process id for the check after closing. The conversion is
    // looked up among the store's children, and an id of 0 means that the process has not started
    // yet.
    ASSERT_EVENTUALLY([&] {
        auto* conversion = window->store()->findChild<editor::ModelConversion*>();
        return conversion && (pid = conversion->processId()) > 0;
    }());
    window->close();
    ASSERT_EVENTUALLY(!window);
    EXPECT_TRUE(m_app->windows().empty());
    // Signal 0 delivers nothing and just asks whether the process exists. A child that has ended
    // but not been waited for still exists, so ESRCH shows that it was reaped as well.
    EXPECT_EQ(::kill(pid_t(pid), 0), -1);
    EXPECT_EQ(errno, ESRCH) << "the converter is gone with its window";
    // Leaves time for a late error dialog to open before checking that there is none.
    QTest::qWait(100);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

} // namespace
} // namespace kovela
