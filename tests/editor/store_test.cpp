// The change cycle, undo and redo, and the store's start from preferences.
#include "editor_fixture.h"

#include <QElapsedTimer>
#include <QSignalSpy>

using namespace kovela;
using namespace kovela::core;
using namespace kovela::editor;
using namespace kovela::testing_support;

namespace {

// Fixture for the change and undo tests. The store starts with two objects in its first room, A at
// index 0 and B at index 1. moveA edits by that index, while item("A") looks up by id, so the
// order in SetUp must stay A, then B.
class ChangeCycle : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        makeStore(
            projectWith({R"({"id": "A", "type": "foldchair"})", R"({"id": "B", "type": "tableround"})"}));
    }

    // Sets "x" of object A.
    void moveA(double x) {
        // The store gets a label and a function that edits the project it is handed. The label
        // later serves as status text and as the name of the undo step.
        store().perform("Eigenschaften geändert",
                        [x](Project& p) { p.mutableRooms()[0].mutableItems()[0].setX(x); });
    }
};

TEST_F(ChangeCycle, RecordsAChange) {
    QSignalSpy renders(&store(), &EditorStore::renderRevisionChanged);
    // Comparing encoded text covers the whole project, so a side effect on some other field would
    // fail the test too.
    std::string before = store().project().encoded();
    moveA(2);
    EXPECT_EQ(item("A")->x(), 2);
    ASSERT_EQ(store().history().size(), 1u);
    EXPECT_EQ(store().history()[0].label, "Eigenschaften geändert");
    // A history entry holds the project as it was before the change, paired with the label of the
    // change that followed. Undo can therefore put the entry straight back.
    EXPECT_EQ(store().history()[0].project.encoded(), before);
    EXPECT_TRUE(store().dirty());
    EXPECT_EQ(store().status(), "Eigenschaften geändert");
    EXPECT_EQ(store().renderRevision(), 1);
    EXPECT_EQ(renders.count(), 1);
    EXPECT_TRUE(window.edited);
}

TEST_F(ChangeCycle, AChangeThatChangesNothingLeavesEverything) {
    // x must already be 2 here, otherwise the setX(2) below would be a real change.
    moveA(2);
    store().setStatus("unverändert");
    long revision = store().renderRevision(), fit = store().fitRevision();
    store().perform("nichts", [](Project& p) { p.mutableRooms()[0].mutableItems()[0].setX(2); });
    // Both calls run through perform, one writing an equal value and one writing nothing. What
    // counts is the resulting project, not whether a setter was called.
    store().perform("nichts", [](Project&) {});
    EXPECT_EQ(store().history().size(), 1u);
    EXPECT_EQ(store().status(), "unverändert");
    EXPECT_EQ(store().renderRevision(), revision);
    EXPECT_EQ(store().fitRevision(), fit);
}

TEST_F(ChangeCycle, AnInvalidResultIsRefusedWithItsMessage) {
    std::string before = store().project().encoded();
    store().perform("Eigenschaften geändert",
                    [](Project& p) { p.mutableRooms()[0].mutableItems()[1].setW(-1); });
    // The edit hit index 1, object B, and the message names its type rather than its id. The
    // refused project is dropped whole: no history entry, no dirty mark, and the status keeps its
    // start text instead of taking the label.
    EXPECT_EQ(store().error(), "Ungültige Maße an tableround.");
    EXPECT_EQ(store().project().encoded(), before);
    EXPECT_TRUE(store().history().empty());
    EXPECT_FALSE(store().dirty());
    EXPECT_EQ(store().status(), "Lokal bereit");
}

TEST_F(ChangeCycle, HistoryKeepsFiftyEntries) {
    for (int i = 1; i <= 51; ++i)
        moveA(i);
    ASSERT_EQ(store().history().size(), 50u);
    // The 51 changes leave 51 earlier states, x = 0, 1, ... 50. The limit drops the oldest one, x
    // = 0, so the front entry is x = 1.
    EXPECT_EQ(store().history().front().project.rooms()[0].items()[0].x(), 1); // the state before change 2
    // Sixty undos are more than the fifty entries. The last ten meet an empty stack and must leave
    // x at 1; the start value 0 can no longer be reached.
    for (int i = 0; i < 60; ++i)
        store().undo();
    EXPECT_EQ(item("A")->x(), 1);
}

TEST_F(ChangeCycle, UndoAndRedoWalkTheStacks) {
    std::string start = store().project().encoded();
    moveA(2);
    std::string moved = store().project().encoded();
    // Selection, focus and a cleared dirty mark are set up so that the effect of undo on them
    // shows: it empties the first two and marks the project dirty again.
    store().setSelection({"A"});
    store().setFocusedObjectID("A");
    store().setDirty(false);

    store().undo();
    EXPECT_EQ(store().project().encoded(), start);
    EXPECT_EQ(store().status(), "Rückgängig: Eigenschaften geändert");
    EXPECT_TRUE(store().selection().empty());
    EXPECT_FALSE(store().focusedObjectID());
    EXPECT_TRUE(store().dirty());
    // One revision for the move and one for the undo.
    EXPECT_EQ(store().renderRevision(), 2);
    ASSERT_EQ(store().future().size(), 1u);

    store().redo();
    EXPECT_EQ(store().project().encoded(), moved);
    EXPECT_EQ(store().status(), "Wiederhergestellt: Eigenschaften geändert");
    EXPECT_EQ(store().history().size(), 1u);
    EXPECT_TRUE(store().future().empty());
}

TEST_F(ChangeCycle, ANewChangeAfterUndoDropsTheFuture) {
    moveA(2);
    store().undo();
    moveA(3);
    EXPECT_TRUE(store().future().empty());
    // With the future dropped this redo has nothing to apply. Had the undone step survived, x
    // would go back to 2.
    store().redo();
    EXPECT_EQ(item("A")->x(), 3);
}

// A colour dialog previews its colours through the ordinary operations.
TEST_F(ChangeCycle, APreviewEndsAsOneUndoStepOrPutsEverythingBack) {
    store().setStatus("vorher");
    const std::string before = store().project().encoded();
    store().beginPreview();
    // Changes made during a preview reach the project at once, which is why item("A") already
    // reads 2 before the preview ends.
    moveA(1);
    moveA(2);
    EXPECT_EQ(item("A")->x(), 2);
    EXPECT_TRUE(store().previewing());
    // false discards the preview. Project, history, dirty mark, the window's edited mark and the
    // status must return to their values from before beginPreview.
    store().endPreview(false);
    EXPECT_FALSE(store().previewing());
    EXPECT_EQ(store().project().encoded(), before);
    EXPECT_TRUE(store().history().empty());
    EXPECT_FALSE(store().dirty());
    EXPECT_FALSE(window.edited);
    EXPECT_EQ(store().status(), "vorher");

    store().beginPreview();
    moveA(1);
    moveA(3);
    // true keeps the result and folds both moves into one entry. That entry holds the state before
    // the preview, so a single undo goes from x = 3 to the start without stopping at 1.
    store().endPreview(true);
    ASSERT_EQ(store().history().size(), 1u);
    EXPECT_EQ(store().history()[0].label, "Eigenschaften geändert");
    EXPECT_EQ(store().history()[0].project.encoded(), before);
    EXPECT_EQ(item("A")->x(), 3);
    EXPECT_TRUE(store().dirty());
    store().undo();
    EXPECT_EQ(store().project().encoded(), before);
    ASSERT_EQ(store().future().size(), 1u);

    // Previewed away and back: nothing new to undo.
    store().redo();
    const std::string redone = store().project().encoded();
    // After the redo x is 3. The preview goes to 5 and back to 3, so its end equals its beginning
    // and the history keeps the one entry it had.
    store().beginPreview();
    moveA(5);
    moveA(3);
    store().endPreview(true);
    EXPECT_EQ(store().project().encoded(), redone);
    ASSERT_EQ(store().history().size(), 1u);
    EXPECT_EQ(store().history()[0].project.encoded(), before);
}

TEST_F(ChangeCycle, UndoAndRedoOnEmptyStacksDoNothing) {
    store().setStatus("so");
    // The spy catches a projectChanged signal sent without a real change, which the status and
    // dirty checks would miss.
    QSignalSpy projects(&store(), &EditorStore::projectChanged);
    store().undo();
    store().redo();
    EXPECT_EQ(store().status(), "so");
    EXPECT_EQ(projects.count(), 0);
    EXPECT_FALSE(store().dirty());
}

TEST_F(ChangeCycle, ChangesClearTheFindings) {
    store().setFindings({Finding("Träger fehlt", "A", {"A"}, true)});
    moveA(2);
    EXPECT_TRUE(store().findings().empty());
}

TEST_F(ChangeCycle, ChangesAfterAnUnvalidatedStateAreStillCheckedFully) {
    // A state that was never validated (as after a drag) must not let an invalid one through.
    Project broken = store().project();
    // B is made invalid, while the later move touches A alone. A check limited to the changed
    // object would let the project pass.
    broken.mutableRooms()[0].mutableItems()[1].setW(-1);
    // setProject takes the invalid project as it is; the refusal comes with the next perform.
    store().setProject(broken);
    moveA(5);
    EXPECT_EQ(store().error(), "Ungültige Maße an tableround.");
    EXPECT_EQ(item("A")->x(), 0);
}

TEST_F(ChangeCycle, TheDraftWriteWaitsForASecondAfterTheLastChange) {
    // Overriding writeDraft counts the store's draft writes in place of carrying them out.
    struct CountingStore : EditorStore {
        using EditorStore::EditorStore;
        int drafts = 0;
        void writeDraft() override { ++drafts; }
    };
    CountingStore counting(projectWith({R"({"id": "A"})"}), {{}, &settings(), testCatalog()});
    counting.perform("a", [](Project& p) { p.setTitle("Eins"); });
    counting.perform("b", [](Project& p) { p.setTitle("Zwei"); });
    EXPECT_EQ(counting.drafts, 0);
    QElapsedTimer clock;
    clock.start();
    // The delayed write needs a running event loop, so events are processed here by hand. The
    // three-second limit ends the loop if no write comes.
    while (counting.drafts == 0 && clock.elapsed() < 3000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(counting.drafts, 1);
    // The clock starts shortly after the last change, so the measured time may fall a little short
    // of a full second.
    EXPECT_GE(clock.elapsed(), 900);
}

// ---------------------------------------------------------------------------------------------
// Start-up and preferences

class StoreStart : public StoreFixture {
protected:
    // Builds a project with the given number of objects, O0, O1 and so on, in its first room. The
    // count is what the quality choice depends on when no preference decides.
    static Project projectOf(int objects) {
        Project p("Größe");
        std::vector<PlanObject> items;
        for (int i = 0; i < objects; ++i) {
            PlanObject o;
            o.setId("O" + std::to_string(i));
            items.push_back(o);
        }
        p.mutableRooms()[0].setItems(items);
        return p;
    }
};

TEST_F(StoreStart, QualityFromPreferencesOrProjectSize) {
    // An empty QVariant means the key is not stored. A known quality text wins, even for 1000
    // objects; next comes the detail flag, true for Detail and false for Work; last the size, with
    // Studio up to 150 objects and Detail from 151. "Studio" with a capital is unknown, so {10,
    // "Studio", false} goes on to the flag and gives Work.
    struct Case {
        int objects;
        QVariant quality, detail;
        RenderQuality expected;
    } cases[] = {
        {150, {}, {}, RenderQuality::Studio},       {151, {}, {}, RenderQuality::Detail},
        {10, {}, false, RenderQuality::Work},       {10, {}, true, RenderQuality::Detail},
        {10, "detail", {}, RenderQuality::Detail},  {1000, "studio", false, RenderQuality::Studio},
        {10, "Studio", {}, RenderQuality::Studio}, // not a quality: falls back to the size
        {10, "Studio", false, RenderQuality::Work},
    };
    for (const Case& c : cases) {
        // Without this, a key stored by one case would decide the next.
        settings().clear();
        if (c.quality.isValid()) settings().setValue("display.quality", c.quality);
        if (c.detail.isValid()) settings().setValue("display.detail", c.detail);
        EXPECT_EQ(makeStore(projectOf(c.objects)).quality(), c.expected) << c.objects;
        EXPECT_EQ(settings().value("display.quality"), c.quality) << "the first choice is not written back";
    }
}

TEST_F(StoreStart, DisplayPreferencesAreReadAndWritten) {
    EditorStore& fresh = makeStore(projectOf(1));
    EXPECT_FALSE(fresh.ambient());
    EXPECT_TRUE(fresh.haze());
    EXPECT_EQ(fresh.hazeDensity(), 0.6);
    EXPECT_TRUE(fresh.favorites().empty());

    fresh.setAmbient(true);
    fresh.setHaze(false);
    fresh.setHazeDensity(0.25);
    fresh.setQuality(RenderQuality::Work);
    // Favourites go directly into the settings here, so for them the second store proves the
    // reading side alone.
    settings().setValue("favorites", QStringList{"foldchair", "stage"});
    // A second store on the same settings shows that the setters above wrote their values through.
    EditorStore& again = makeStore(projectOf(1));
    EXPECT_TRUE(again.ambient());
    EXPECT_FALSE(again.haze());
    EXPECT_EQ(again.hazeDensity(), 0.25);
    EXPECT_EQ(again.quality(), RenderQuality::Work);
    EXPECT_EQ(again.favorites(), (FavoriteSet{"foldchair", "stage"}));
}

TEST_F(StoreStart, MistypedPreferencesFallBack) {
    settings().setValue("display.haze", "ja");
    settings().setValue("display.hazeDensity", "dicht");
    EditorStore& store = makeStore(projectOf(1));
    EXPECT_TRUE(store.haze());
    EXPECT_EQ(store.hazeDensity(), 0.6);
}

TEST_F(StoreStart, SelfCheckRunsWriteNoPreferences) {
    for (const char* flag : {"--ui-smoke", "--display-smoke", "--campus-smoke"}) {
        settings().clear();
        // These stored values differ from what the store must show under the flags, so reading
        // them by mistake would be noticed.
        settings().setValue("display.ambient", true);
        settings().setValue("display.quality", "studio");
        EditorStore& store = makeStore(projectOf(1), {"kovela", flag, "/tmp/out"});
        EXPECT_FALSE(store.ambient()) << flag;
        EXPECT_EQ(store.quality(), RenderQuality::Work) << flag;
        store.setAmbient(true);
        store.setHazeDensity(0.1);
        store.setQuality(RenderQuality::Detail);
        EXPECT_EQ(settings().value("display.ambient"), true) << flag;
        EXPECT_EQ(settings().value("display.quality"), "studio") << flag;
        // This key was never stored, so its absence shows that the setter wrote nothing, not even
        // a new key.
        EXPECT_FALSE(settings().contains("display.hazeDensity")) << flag;
    }
}

TEST_F(StoreStart, CampusRunAssignsQualityTwice) {
    QStringList arguments{"kovela", "--campus-smoke", "/tmp/out"};
    auto store =
        std::make_unique<EditorStore>(projectOf(1), EditorStore::Environment{arguments, &settings(), {}});
    // One object and no quality set in this test would give Studio by size; Work comes from the
    // flag.
    EXPECT_EQ(store->quality(), RenderQuality::Work);
}

TEST_F(StoreStart, InitialViewOpensTheBuildingOnlyWhenAskedExactly) {
    struct Case {
        JSONValue view;
        ViewMode expected;
    } cases[] = {
        {"building", ViewMode::Building}, {"Building", ViewMode::Perspective}, {5, ViewMode::Perspective}};
    for (const Case& c : cases) {
        Project p = projectOf(1);
        // Written through the raw JSON so that a value of the wrong type, such as 5, can be stored
        // as well. Anything but the exact text "building" gives the perspective view.
        p.raw().set("initialView", c.view);
        EXPECT_EQ(makeStore(p).viewMode(), c.expected);
    }
}

TEST(ViewModeTexts, RoundTripAndRefuseOthers) {
    for (ViewMode mode : {ViewMode::Perspective, ViewMode::Top, ViewMode::Building})
        EXPECT_EQ(viewModeFromText(text(mode)), mode);
    EXPECT_EQ(text(ViewMode::Top), "Grundriss");
    // An unknown text gives an empty result, not a default mode, so the caller has to choose the
    // fallback. Case counts as well: "Tools" is refused.
    EXPECT_FALSE(viewModeFromText("3d"));
    EXPECT_EQ(sheetKindFromText("versions"), SheetKind::Versions);
    EXPECT_FALSE(sheetKindFromText("Tools"));
}

} // namespace
