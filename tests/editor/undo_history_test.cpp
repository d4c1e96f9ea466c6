// The undo history's bookkeeping on its own: the depth limit, the walk over both stacks, the
// drag's start and the live preview's start.
#include "editor/undo_history.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace kovela;
using namespace kovela::core;
using namespace kovela::editor;

namespace {

// Documents told apart by their title.
Project version(const std::string& title) {
    return Project(title);
}

// Lists a stack from its oldest entry to its newest, since recording appends at the back. The last
// title is therefore the one the next undo or redo takes.
std::vector<std::string> titles(const std::vector<HistoryState>& stack) {
    std::vector<std::string> result;
    for (const HistoryState& entry : stack)
        result.push_back(entry.project.title());
    return result;
}

std::vector<std::string> labels(const std::vector<HistoryState>& stack) {
    std::vector<std::string> result;
    for (const HistoryState& entry : stack)
        result.push_back(entry.label);
    return result;
}

// A history with the versions "0" … "n-1" recorded one after the other.
UndoHistory recorded(int n) {
    // The versions stand for documents as they were before each change, so after recorded(3) the
    // stack holds "0", "1", "2" and the current document would be "3". Tests pass that next number
    // to undo. Entry i carries the label "change i", and past fifty entries the oldest are gone.
    UndoHistory history;
    for (int i = 0; i < n; ++i)
        history.record(version(std::to_string(i)), "change " + std::to_string(i));
    return history;
}

TEST(UndoHistoryDepth, RecordingKeepsTheNewestFifty) {
    struct Case {
        int recorded;
        std::size_t kept;
        std::string oldest;
    };
    // The cases sit just below, at and just past the limit, and far beyond it. With 120 recorded,
    // "0" to "69" have been dropped, so "70" is the oldest left.
    for (const Case& c : {Case{49, 49, "0"}, Case{50, 50, "0"}, Case{51, 50, "1"}, Case{120, 50, "70"}}) {
        SCOPED_TRACE(c.recorded);
        UndoHistory history = recorded(c.recorded);
        // An assertion, not an expectation: front() and back() below must not run on an empty
        // stack.
        ASSERT_EQ(history.history().size(), c.kept);
        EXPECT_EQ(history.history().front().project.title(), c.oldest);
        EXPECT_EQ(history.history().back().label, "change " + std::to_string(c.recorded - 1));
    }
}

// Recording removes at most one entry per change instead of cutting back to fifty, so steps kept
// beyond the limit by recordUnlimited are not lost all at once. Here 50 + 2 gives 52; the next
// record adds one and drops "0", which leaves 52 again.
TEST(UndoHistoryDepth, AStackPastTheLimitShrinksByOneEntryPerChange) {
    UndoHistory history = recorded(50);
    history.recordUnlimited(version("drag 1"), "Objekte verschoben");
    history.recordUnlimited(version("drag 2"), "Objekte verschoben");
    ASSERT_EQ(history.history().size(), 52u);
    history.record(version("next"), "change");
    EXPECT_EQ(history.history().size(), 52u);
    EXPECT_EQ(history.history().front().project.title(), "1");
}

TEST(UndoHistoryWalk, UndoAndRedoCarryTheLabelAcrossTheStacks) {
    UndoHistory history;
    history.record(version("a"), "first");
    history.record(version("b"), "second");

    // The caller hands in the document as it stands now. It goes onto the future stack while the
    // newest history entry comes out: "c" in, "b" back.
    std::optional<HistoryState> back = history.undo(version("c"));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->project.title(), "b");
    EXPECT_EQ(back->label, "second");
    EXPECT_EQ(titles(history.history()), std::vector<std::string>{"a"});
    EXPECT_EQ(titles(history.future()), std::vector<std::string>{"c"});
    // The label names the step between two versions, not a version. "second" led from "b" to "c",
    // so it moves on to "c" and a redo can show the same name.
    EXPECT_EQ(labels(history.future()), std::vector<std::string>{"second"});

    back = history.undo(version("b"));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->project.title(), "a");
    EXPECT_TRUE(history.history().empty());
    // The future grows at its back too, so "b" is redone before "c". The extra parentheses keep
    // the macro from splitting its arguments at the comma inside the braces.
    EXPECT_EQ(titles(history.future()), (std::vector<std::string>{"c", "b"}));

    // The mirror of undo: "a" returns to the history with the label "first", and "b" comes off the
    // back of the future.
    std::optional<HistoryState> forward = history.redo(version("a"));
    ASSERT_TRUE(forward);
    EXPECT_EQ(forward->project.title(), "b");
    EXPECT_EQ(forward->label, "first");
    EXPECT_EQ(titles(history.history()), std::vector<std::string>{"a"});
    EXPECT_EQ(labels(history.history()), std::vector<std::string>{"first"});
    EXPECT_EQ(titles(history.future()), std::vector<std::string>{"c"});
}

// With nothing to take out, the document passed in must not be stored either, or a failed undo
// would leave a redo step behind.
TEST(UndoHistoryWalk, EmptyStacksGiveNothingAndChangeNothing) {
    UndoHistory history;
    EXPECT_FALSE(history.undo(version("now")));
    EXPECT_FALSE(history.redo(version("now")));
    EXPECT_TRUE(history.history().empty());
    EXPECT_TRUE(history.future().empty());
}

// Undoing and redoing must give back the same stack. 51 entries fall to 50 on undo and return to
// 51 on redo, with "0" still in front; trimming here would lose it.
TEST(UndoHistoryWalk, RedoIsNotHeldToTheLimit) {
    UndoHistory history = recorded(50);
    history.recordUnlimited(version("50"), "Objekte verschoben");
    ASSERT_TRUE(history.undo(version("51")));
    ASSERT_EQ(history.history().size(), 50u);
    ASSERT_TRUE(history.redo(version("50")));
    EXPECT_EQ(history.history().size(), 51u);
    EXPECT_EQ(history.history().front().project.title(), "0");
}

TEST(UndoHistoryWalk, ANewChangeDropsTheFuture) {
    for (bool whole : {false, true}) {
        SCOPED_TRACE(whole ? "recordUnlimited" : "record");
        UndoHistory history = recorded(3);
        // The two undos take "2" and "1" off the history, leaving "0" there and "3", "2" in the
        // future. Recording "1" then continues from "0".
        history.undo(version("3"));
        history.undo(version("2"));
        ASSERT_EQ(history.future().size(), 2u);
        if (whole)
            history.recordUnlimited(version("1"), "Objekte verschoben");
        else
            history.record(version("1"), "other");
        EXPECT_TRUE(history.future().empty());
        EXPECT_EQ(titles(history.history()), (std::vector<std::string>{"0", "1"}));
    }
}

TEST(UndoHistoryDrag, TheStartIsKeptUntilTheDragEnds) {
    UndoHistory history;
    // Ending without a running drag gives an empty result, so callers have to test it before use.
    EXPECT_FALSE(history.endDrag());

    history.beginDrag(version("start"));
    history.beginDrag(version("moved once")); // a drag already running keeps its start
    ASSERT_TRUE(history.dragInitial());
    EXPECT_EQ(history.dragInitial()->title(), "start");

    std::optional<Project> start = history.endDrag();
    ASSERT_TRUE(start);
    EXPECT_EQ(start->title(), "start");
    EXPECT_FALSE(history.dragInitial());
    EXPECT_TRUE(history.history().empty()) << "ending a drag records nothing by itself";

    // Ending the drag cleared its start, so this call is accepted where the second one above was
    // ignored.
    history.beginDrag(version("next drag"));
    EXPECT_EQ(history.dragInitial()->title(), "next drag");
}

class UndoHistoryPreview : public ::testing::Test {
protected:
    void SetUp() override {
        // recorded(2) holds "0" and "1". The undo takes "1" out as the current document, leaving
        // "0" in the history and "2" in the future, and the preview starts from that "1".
        history = recorded(2);
        history.undo(version("2")); // one entry on each stack
        history.beginPreview(version("1"), false, "Bereit");
    }
    UndoHistory history;
};

TEST_F(UndoHistoryPreview, TheStartIsTakenOnceAndHandedBackWithTheLastLabel) {
    history.beginPreview(version("later"), true, "später"); // ignored while previewing
    history.notePreviewChange("Farbe");
    // Each note replaces the one before it; only the last label reaches the preview's start.
    history.notePreviewChange("Farbe geändert");
    EXPECT_TRUE(history.previewing());

    std::optional<UndoHistory::PreviewStart> start = history.endPreview();
    ASSERT_TRUE(start);
    EXPECT_FALSE(history.previewing());
    EXPECT_EQ(start->project.title(), "1");
    EXPECT_FALSE(start->dirty);
    EXPECT_EQ(start->status, "Bereit");
    EXPECT_EQ(start->label, "Farbe geändert");
    // The start carries copies of both stacks from the moment the preview began, which is what
    // makes keeping or restoring possible later.
    EXPECT_EQ(titles(start->history), std::vector<std::string>{"0"});
    EXPECT_EQ(titles(start->future), std::vector<std::string>{"2"});
    EXPECT_FALSE(history.endPreview());
}

TEST_F(UndoHistoryPreview, AKeptPreviewIsOneEntryAndDropsTheFuture) {
    history.notePreviewChange("Farbe geändert");
    // These two calls grow the live history and empty the live future, but do not touch the stacks
    // held in the preview's start.
    history.record(version("1"), "Farbe geändert"); // the changes made during the preview
    history.record(version("1b"), "Farbe geändert");
    // keepPreview builds on the saved history, not the live one: "0" plus the preview's start "1".
    // The entries recorded in between vanish, so one undo takes back the whole preview.
    history.keepPreview(*history.endPreview());
    EXPECT_EQ(titles(history.history()), (std::vector<std::string>{"0", "1"}));
    EXPECT_EQ(labels(history.history()).back(), "Farbe geändert");
    EXPECT_TRUE(history.future().empty());
}

TEST_F(UndoHistoryPreview, ACancelledPreviewPutsBothStacksBack) {
    // This drops "2" from the live future. Only the saved stacks can bring it back.
    history.record(version("1"), "Farbe geändert");
    std::optional<UndoHistory::PreviewStart> start = history.endPreview();
    history.restorePreview(*start);
    EXPECT_EQ(titles(history.history()), std::vector<std::string>{"0"});
    EXPECT_EQ(titles(history.future()), std::vector<std::string>{"2"});
}

TEST(UndoHistoryPreviewDepth, AKeptPreviewIsHeldToTheLimit) {
    UndoHistory history = recorded(50);
    // The history is already full with "0" to "49". Keeping the preview adds its start "50" as
    // entry 51, so "0" has to go.
    history.beginPreview(version("50"), true, "");
    history.notePreviewChange("Farbe geändert");
    history.keepPreview(*history.endPreview());
    ASSERT_EQ(history.history().size(), 50u);
    EXPECT_EQ(history.history().front().project.title(), "1");
    EXPECT_EQ(history.history().back().project.title(), "50");
}

} // namespace
