// Own models through the store: the conversion in the background, the import as one undoable
// step, failures that change nothing, and a damaged model named when the project opens.
#include "core/model/custom_catalog.h"
#include "editor/language.h"

#include "editor_fixture.h"
#include "test_files.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cerrno>
#include <functional>

#include <signal.h>

using namespace kovela::testing_support;

namespace {

// Runs the event loop, as the window does, until `done` or 10 s have passed.
bool eventually(const std::function<bool()>& done) {
    // The answer is false once the time is up, so callers wrap it in ASSERT_TRUE and stop before
    // reading a state that never came.
    return QTest::qWaitFor(done, 10000);
}

// The conversion of a store until it has been delivered, if any.
ModelConversion* conversion(EditorStore& s) {
    // Works because the store is the QObject parent of its conversion. The tests read null as
    // "nothing is being converted any more".
    return s.findChild<ModelConversion*>();
}

// Each test gets a fresh folder with one valid model in it. The dialogs are answered by the
// fixture's `window`, and the converter is steered through environment variables, which the whole
// process shares.
class OwnModels : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        qputenv("KOVELA_CLI", KOVELA_CLI);
        ASSERT_TRUE(m_dir.isValid());
        m_model = std::filesystem::path(m_dir.path().toStdString()) / "podest.obj";
        // A box of 2 × 0.4 × 1 along x, y and z, with y as the height: eight corners and six
        // four-sided faces. The sizes expected below follow from these numbers.
        writeBytes(m_model, "v 0 0 0\nv 2 0 0\nv 2 0 1\nv 0 0 1\nv 0 0.4 0\nv 2 0.4 0\nv 2 0.4 1\nv 0 0.4 1\n"
                            "f 1 2 3 4\nf 5 8 7 6\nf 1 5 6 2\nf 2 6 7 3\nf 3 7 8 4\nf 4 8 5 1\n");
    }
    // Runs also after a failed ASSERT has left a test early. Without it a fault or a short limit
    // would carry over into the next test of the same process.
    void TearDown() override {
        qunsetenv("KOVELA_MODEL_CONVERT_FAULT");
        qunsetenv("KOVELA_MODEL_CONVERT_TIMEOUT_MS");
        qputenv("KOVELA_CLI", KOVELA_CLI);
        StoreFixture::TearDown();
    }
    // A child that hangs until the limit of `ms`.
    static void hangFor(int ms) {
        // The fault alone would leave the child hanging for the normal limit, so both variables
        // belong together. They must be set before chooseOwnModel().
        qputenv("KOVELA_MODEL_CONVERT_FAULT", "hang");
        qputenv("KOVELA_MODEL_CONVERT_TIMEOUT_MS", QByteArray::number(ms));
    }
    // Deletes the folder and all that the tests wrote into it when the fixture is destroyed.
    QTemporaryDir m_dir;
    std::filesystem::path m_model;
};

TEST_F(OwnModels, TheImportIsOneUndoableStep) {
    EditorStore& s = makeStore(projectWith({}));
    s.setStatus("Bereit");
    window.modelFileAnswer = m_model;
    // The choice gives the height last (2, 1, 0.4), while the window is handed the extents in the
    // axis order of the file (2, 0.4, 1).
    window.ownModelAnswer = OwnModelChoice{"Podest", "Technik", {2, 1, 0.4}};
    s.chooseOwnModel();
    // The dialog waits for the child; the status line says what runs.
    EXPECT_TRUE(window.confirmed.empty());
    // Has to be read before the event loop runs again, since the end of the conversion replaces
    // this text.
    EXPECT_EQ(s.status(), "Modell „podest.obj“ wird umgewandelt …");
    ASSERT_TRUE(eventually([&] { return window.confirmed.size() == 1u; })) << s.error().value_or("");
    for (int k = 0; k < 3; ++k)
        EXPECT_NEAR(window.confirmed[0][k], (std::array<double, 3>{2, 0.4, 1})[k], 1e-6);
    // No further wait stands before this check: the import has to be complete in the same turn of
    // the event loop in which the dialog was answered.
    ASSERT_EQ(CustomCatalog::of(s.project()).size(), 1u) << s.error().value_or("");
    EXPECT_EQ(s.history().back().label, "Eigenes Modell importiert");
    EXPECT_EQ(s.status(), "Eigenes Modell „Podest“ im Katalog unter „Technik / Eigene Modelle“");
    EXPECT_TRUE(s.dirty());
    // One undo has to take back the catalog entry and the attached files together. With separate
    // steps the attachments would still be there.
    s.undo();
    EXPECT_TRUE(CustomCatalog::of(s.project()).empty());
    EXPECT_TRUE(s.project().attachments().empty());

    // Cancelled in the dialog: nothing, and the status line shows what it showed before.
    window.ownModelAnswer.reset();
    // A known text is set again, because import and undo may have changed the line and the
    // cancelled import must bring back exactly this one.
    s.setStatus("Bereit");
    s.chooseOwnModel();
    // The window records the request even when its answer is empty, so the count goes from 1 to 2
    // although nothing is imported.
    ASSERT_TRUE(eventually([&] { return window.confirmed.size() == 2u; }));
    EXPECT_TRUE(CustomCatalog::of(s.project()).empty());
    EXPECT_EQ(s.status(), "Bereit");
    EXPECT_FALSE(s.error());
}

// All cases run one after the other in the same store, so each also shows that the failure before
// it left nothing behind that blocks the next import.
TEST_F(OwnModels, AFailedConversionChangesNothing) {
    struct Case {
        const char* file;
        const char* fault;
        const char* timeoutMs;
        const char* cli; // none: the built converter
        std::string message;
    };
    // In order: the child crashes, exceeds its limit, cannot be started, and the chosen file does
    // not exist. The limit is given in milliseconds and shown in seconds, so 300 becomes "0,3 s".
    const Case cases[] = {
        {"podest.obj", "crash", nullptr, nullptr,
         "Der Import von „podest.obj“ ist abgestürzt; die Datei kann nicht gelesen werden."},
        {"podest.obj", "hang", "300", nullptr,
         "Der Import von „podest.obj“ dauerte länger als 0,3 s und wurde abgebrochen."},
        {"podest.obj", nullptr, nullptr, "/nirgends/kovela-cli",
         "Der Modellimport kann nicht starten (/nirgends/kovela-cli)."},
        {"fehlt.obj", nullptr, nullptr, nullptr, "„fehlt.obj“ ist keine lesbare Datei."},
    };
    EditorStore& s = makeStore(projectWith({}));
    Project before = s.project();
    window.ownModelAnswer = OwnModelChoice{"Podest", "Technik", {2, 1, 0.4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // The wait below ends as soon as there is an error. One left from the previous case would
        // end it at once and be compared with the wrong message.
        s.setError(std::nullopt);
        s.setStatus("Bereit");
        window.modelFileAnswer = m_model.parent_path() / c.file;
        // A null value removes the variable instead of skipping it, otherwise the "hang" of the
        // second case would still be in force in the third.
        auto set = [](const char* name, const char* value) {
            if (value)
                qputenv(name, value);
            else
                qunsetenv(name);
        };
        set("KOVELA_MODEL_CONVERT_FAULT", c.fault);
        set("KOVELA_MODEL_CONVERT_TIMEOUT_MS", c.timeoutMs);
        set("KOVELA_CLI", c.cli ? c.cli : KOVELA_CLI);
        s.chooseOwnModel();
        ASSERT_TRUE(eventually([&] { return s.error().has_value(); }));
        EXPECT_EQ(*s.error(), c.message);
        EXPECT_TRUE(window.confirmed.empty());
        EXPECT_EQ(s.project(), before);
        EXPECT_EQ(s.status(), "Bereit");
        // By the time the error is visible the conversion must be gone, or the next attempt would
        // be refused as a second import.
        EXPECT_EQ(conversion(s), nullptr);
    }

    // Set back explicitly, so that the direct conversion below does not depend on which case
    // stands last in the table.
    qunsetenv("KOVELA_MODEL_CONVERT_FAULT");
    qunsetenv("KOVELA_MODEL_CONVERT_TIMEOUT_MS");
    qputenv("KOVELA_CLI", KOVELA_CLI);
    ImportedModel imported = ModelImport::convert(m_model, ModelImport::defaultOptions());
    // Goes past the dialog and hands the store choices it must reject itself: a category that does
    // not exist, then a width of 0. Both return false and leave the project as it was.
    EXPECT_FALSE(s.addOwnModel(imported, {"Podest", "Küche", {2, 1, 0.4}}));
    EXPECT_EQ(s.error().value_or(""), "Unbekannte Kategorie „Küche“.");
    EXPECT_FALSE(s.addOwnModel(imported, {"Podest", "Technik", {0, 1, 0.4}}));
    EXPECT_EQ(s.project(), before);
}

// Calls the converter directly and waits for it; a refusal arrives as an exception whose text is
// already in the chosen language. German comes last, which leaves the process in the language that
// main() installed.
TEST_F(OwnModels, TheConvertersRefusalSpeaksTheLanguageOfTheWindow) {
    // The locale says German (LANGUAGE=de_DE:de); the language chosen in the window decides.
    const std::filesystem::path empty = m_model.parent_path() / "leer.obj";
    writeBytes(empty, "");
    const struct {
        Language language;
        const char* message;
    } cases[] = {
        {Language::English, "“leer.obj” is empty."},
        {Language::German, "„leer.obj“ ist leer."},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(installLanguage(*QCoreApplication::instance(), c.language));
        try {
            ModelImport::convert(empty, ModelImport::defaultOptions());
            ADD_FAILURE() << "an empty file was converted";
        } catch (const std::exception& error) {
            EXPECT_EQ(std::string(error.what()), c.message);
        }
    }
}

TEST_F(OwnModels, TheEventLoopRunsWhileTheChildWorks) {
    EditorStore& s = makeStore(projectWith({}));
    window.modelFileAnswer = m_model;
    // The child hangs for a full second, which leaves a clear gap between a store that returns at
    // once and one that waits.
    hangFor(1000);
    int ticks = 0;
    QTimer timer;
    // The lambda holds `ticks` by reference. The timer is declared after it and so destroyed
    // first, and cannot fire into a dead variable.
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    timer.start(20);
    QElapsedTimer clock;
    clock.start();
    s.chooseOwnModel();
    EXPECT_LT(clock.elapsed(), 500) << "the store returns before the child ends";
    ASSERT_TRUE(eventually([&] { return s.error().has_value(); }));
    EXPECT_GE(clock.elapsed(), 1000);
    // A 20 ms timer could fire about 50 times in one second; 10 leaves room for a slow machine.
    EXPECT_GE(ticks, 10) << "timers fire while the child hangs";
    EXPECT_EQ(*s.error(), "Der Import von „podest.obj“ dauerte länger als 1 s und wurde abgebrochen.");
}

TEST_F(OwnModels, ASecondImportWhileOneRunsIsRefused) {
    EditorStore& s = makeStore(projectWith({}));
    window.modelFileAnswer = m_model;
    window.ownModelAnswer = OwnModelChoice{"Podest", "Technik", {2, 1, 0.4}};
    // Keeps the first import busy long enough for the second call to meet it.
    hangFor(800);
    s.chooseOwnModel();
    ASSERT_NE(conversion(s), nullptr);
    s.chooseOwnModel();
    // Checked without a wait: the refusal comes within the call itself.
    EXPECT_EQ(s.error().value_or(""),
              "Das Modell „podest.obj“ wird noch umgewandelt. Ein weiteres Modell kann erst danach "
              "importiert werden.");
    EXPECT_EQ(window.modelFileRequests, 1) << "refused before a file is asked";

    // Once the first has ended, the next one runs.
    ASSERT_TRUE(eventually([&] { return conversion(s) == nullptr; }));
    // Comparing with rfind at position 0 tests only the beginning, so the limit in the text does
    // not matter. The timeout has replaced the refusal as the current error.
    EXPECT_EQ(s.error().value_or("").rfind("Der Import von „podest.obj“ dauerte länger", 0), 0u);
    // Only the fault is removed. The limit of 800 ms still applies to the next conversion.
    qunsetenv("KOVELA_MODEL_CONVERT_FAULT");
    s.setError(std::nullopt);
    s.chooseOwnModel();
    ASSERT_TRUE(eventually([&] { return CustomCatalog::of(s.project()).size() == 1u; }))
        << s.error().value_or("");
    // One dialog in all: neither the import that timed out nor the refused one got as far as
    // asking.
    EXPECT_EQ(window.confirmed.size(), 1u);
}

TEST_F(OwnModels, AStoreOrWindowGoneDuringTheConversionHearsNothing) {
    // The store destroyed: its child is killed at once, long before its limit.
    EditorStore& first = makeStore(projectWith({}));
    window.modelFileAnswer = m_model;
    window.ownModelAnswer = OwnModelChoice{"Podest", "Technik", {2, 1, 0.4}};
    hangFor(20000);
    first.chooseOwnModel();
    ASSERT_NE(conversion(first), nullptr);
    qint64 pid = 0;
    // The process id is 0 until the child has started. It is copied out here because the
    // conversion object will be gone when it is needed.
    ASSERT_TRUE(eventually([&] { return (pid = conversion(first)->processId()) > 0; }));
    // The fixture replaces its store, which destroys the first one. From here on `first` refers to
    // a dead object and must not be used.
    EditorStore& second = makeStore(projectWith({}));
    // Signal 0 sends nothing and only asks whether the process exists. A child that was killed but
    // not yet waited for would still count as existing, so ESRCH shows that it was reaped too.
    EXPECT_EQ(::kill(pid_t(pid), 0), -1);
    EXPECT_EQ(errno, ESRCH) << "the child is gone";
    // Lets the event loop run, so that a result delivered late would show up in the checks below.
    QTest::qWait(100);
    EXPECT_TRUE(window.confirmed.empty());

    // The window closed: the model arrives, but no dialog is asked and nothing is added.
    qunsetenv("KOVELA_MODEL_CONVERT_FAULT");
    second.chooseOwnModel();
    // No event loop runs between these two calls, so the conversion is still pending when the
    // window goes.
    second.setWindow(nullptr);
    ASSERT_TRUE(eventually([&] { return conversion(second) == nullptr; }));
    QTest::qWait(50);
    EXPECT_TRUE(window.confirmed.empty());
    EXPECT_TRUE(CustomCatalog::of(second.project()).empty());
    EXPECT_FALSE(second.error());
}

TEST_F(OwnModels, ADamagedModelIsNamedWhenTheProjectOpens) {
    Project project = projectWith({});
    CustomModel model;
    model.entry = {"", "Bar", 2, 1, 1.1, "#884422", "gastro"};
    model.category = "Gastro";
    // Neither the model bytes nor the source are valid, yet the catalog takes them, since the next
    // lines use the entry. The damage is noticed only when a store opens the project.
    CustomCatalog::add(project, model, {"bar.glb", "model/gltf-binary", "glTF kaputt"}, {"bar.obj", "", "v"});
    PlanRoom room = project.activeRoom();
    // The room is changed as a copy and has to be set back, otherwise the project would have the
    // catalog entry but no item that uses it.
    room.mutableItems().push_back(CustomCatalog::of(project)[0].entry.instance());
    project.setActiveRoom(room);
    EditorStore& s = makeStore(project);
    EXPECT_EQ(s.status().rfind("Eigenes Modell „Bar“ wird als Quader gezeigt. Das Modell ist beschädigt", 0),
              0u)
        << s.status();
    // The item stays in the room although its model cannot be shown.
    EXPECT_EQ(s.project().activeRoom().items().size(), 1u);
}

} // namespace
