// The small controls and the texts the window derives from the editor state.
#include "editor/app_resources.h"
#include "editor/editor_store.h"
#include "editor/headless_window.h"
#include "ui/controls/native_popup.h"
#include "ui/controls/number_row.h"
#include "ui/panels/display_options_panel.h"
#include "ui/workspace/planning_area.h"

#include <QLineEdit>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace kovela::core;
using namespace kovela::editor;
using namespace kovela::ui;

namespace kovela {
namespace {

// The value is rounded to thousandths, and the fraction is dropped only when all three digits are
// zero: 12.3456 gives "12,346", while 1.5 keeps its zeros. The sign survives the rounding, so
// -0.0001 shows as "-0".
TEST(NumberRowText, ShowsThreeDecimalsWithCommaAndDropsZeroThousandths) {
    const std::pair<double, const char*> cases[] = {{2, "2"},        {1.5, "1,500"}, {0.125, "0,125"},
                                                    {-0.0001, "-0"}, {1000, "1000"}, {12.3456, "12,346"}};
    for (const auto& [value, text] : cases)
        EXPECT_EQ(NumberRow::displayText(value), QString::fromUtf8(text)) << value;
}

// The whole text has to be one number, so a blank before or after it already gives no value. The
// words "inf" and "nan" are rejected as well, and so is "1e999", which exceeds the range of a
// double.
TEST(NumberRowText, ReadsCommaOrPointAndRejectsEverythingElse) {
    const std::pair<const char*, std::optional<double>> cases[] = {
        {"1,25", 1.25},          {"1.25", 1.25},        {"-20", -20.0},
        {"1e2", 100.0},          {"+3", 3.0},           {"", std::nullopt},
        {"abc", std::nullopt},   {" 1", std::nullopt},  {"1 ", std::nullopt},
        {"1,2,3", std::nullopt}, {"inf", std::nullopt}, {"nan", std::nullopt},
        {"1e999", std::nullopt}};
    for (const auto& [text, value] : cases)
        EXPECT_EQ(NumberRow::parse(QString::fromUtf8(text)), value) << text;
}

// The callback only records and hands nothing back to the row, so the typed "3,5" stays until
// setValue(3.5) rewrites it in the display form.
TEST(NumberRowCommit, CallsOnlyWithAFiniteNumberAndRestoresTheTextOtherwise) {
    std::vector<double> calls;
    NumberRow row(QStringLiteral("Breite"), QStringLiteral("m"), [&](double v) { calls.push_back(v); });
    row.setValue(2);
    row.field()->setText(QStringLiteral("x1"));
    row.commit();
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(row.field()->text(), QStringLiteral("2"));
    row.field()->setText(QStringLiteral("3,5"));
    row.commit();
    EXPECT_EQ(calls, std::vector<double>{3.5});
    // Left as typed until the value changes.
    EXPECT_EQ(row.field()->text(), QStringLiteral("3,5"));
    row.setValue(3.5);
    EXPECT_EQ(row.field()->text(), QStringLiteral("3,500"));
}

// A title matches an entry that is the name alone, or that has it after "· " or before " (". A
// longer word such as "Hallenbad" does not count, and without a match the answer is 0, the first
// entry, not -1.
TEST(NativePopupMatch, MarksTheChoiceNamedByTheTitle) {
    auto choices = [](std::initializer_list<const char*> titles) {
        std::vector<PopupChoice> list;
        for (const char* title : titles)
            list.push_back({QString::fromUtf8(title), {}});
        return list;
    };
    EXPECT_EQ(NativePopup::matchIndex("Halle", choices({"Foyer", "Halle (2. OG)"})), 1);
    EXPECT_EQ(NativePopup::matchIndex("Halle", choices({"Foyer", "A · Halle (EG)"})), 1);
    EXPECT_EQ(NativePopup::matchIndex("Halle", choices({"Foyer", "Hallenbad"})), 0);
    EXPECT_EQ(NativePopup::matchIndex("Halle", choices({"Foyer", "Halle"})), 1);
}

// Entry 0 is marked because its text equals the title, yet applying it still runs its action.
// Index 5 lies past the single entry and does nothing, hence one call in total. An empty list
// leaves no selection, reported as -1.
TEST(NativePopupMatch, ChoosingTheMarkedEntryStillActsAndTheTitleStartsAfterTheSymbol) {
    NativePopup popup;
    int called = 0;
    popup.setContent(QStringLiteral("Foyer"), std::nullopt, {{QStringLiteral("Foyer"), [&] { ++called; }}});
    EXPECT_EQ(popup.selectedIndex(), 0);
    EXPECT_EQ(popup.titleStart(), 10);
    popup.applySelection(0);
    popup.applySelection(5);
    EXPECT_EQ(called, 1);
    popup.setContent(QStringLiteral("Foyer"), std::string("no.such.symbol"), {});
    EXPECT_EQ(popup.titleStart(), 33);
    EXPECT_EQ(popup.selectedIndex(), -1);
}

// The value 0.999 tells truncation from rounding, which would give 100 %.
TEST(DisplayOptionsText, DensityIsATruncatedWholePercentage) {
    EXPECT_EQ(DisplayOptionsPanel::densityText(0.6), QStringLiteral("60 %"));
    EXPECT_EQ(DisplayOptionsPanel::densityText(0.999), QStringLiteral("99 %"));
    EXPECT_EQ(DisplayOptionsPanel::densityText(1), QStringLiteral("100 %"));
    EXPECT_EQ(DisplayOptionsPanel::densityText(0), QStringLiteral("0 %"));
}

// A store over a project without the user's preferences.
class CardTest : public ::testing::Test {
protected:
    // Each call replaces the store of the one before, so a reference returned earlier is no longer
    // valid.
    EditorStore& store(Project project) {
        EditorStore::Environment environment;
        environment.arguments = {QStringLiteral("kovela")};
        environment.settings = &m_settings;
        environment.catalog = AppResources::catalog();
        m_store = std::make_unique<EditorStore>(std::move(project), environment);
        m_store->setWindow(&m_window);
        return *m_store;
    }

    // The order of these members matters: the settings file lies in the folder, and the store is
    // given pointers to the settings and the window. Members are destroyed in reverse, so the
    // store goes first and the folder last.
    QTemporaryDir m_folder;
    QSettings m_settings{m_folder.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat};
    HeadlessWindow m_window;
    std::unique_ptr<EditorStore> m_store;
};

TEST_F(CardTest, EmptyRoomShowsItsNameInCapitalsAndItsSizeWithADecimalComma) {
    EditorStore& s = store(Project("Test"));
    EXPECT_EQ(
        PlanningArea::cardText(s),
        (QStringList{QStringLiteral("RAUM 1"), QStringLiteral("192,0 m²   ·   0 Objekte   ·   4,0 m hoch")}));
}

TEST_F(CardTest, BuildingViewCountsRoomsFloorsAndObjectsOfTheChosenFloor) {
    Project project("Test");
    std::vector<PlanRoom> rooms;
    for (int floor = 0; floor < 3; ++floor)
        for (int n = 0; n < 2; ++n) {
            PlanRoom room("Raum", 10, 10, 3);
            // All floors share the name "Etage", so only the index can tell the three apart.
            room.raw().set("floor", JSONObject{{"name", "Etage"}, {"index", floor}});
            std::vector<PlanObject> items;
            for (int i = 0; i < 5; ++i) {
                PlanObject item;
                // The digits of floor, room and item keep the ids unique across the project:
                // "o214" is item 4 of room 1 on floor 2.
                item.setId("o" + std::to_string(floor) + std::to_string(n) + std::to_string(i));
                item.setType("foldchair");
                items.push_back(item);
            }
            room.setItems(items);
            rooms.push_back(room);
        }
    project.mutableRooms() = rooms;
    project.setActiveRoomID(rooms.front().id());
    EditorStore& s = store(project);
    s.setViewMode(ViewMode::Building);
    // Three floors of 2 rooms with 5 chairs each make 30 objects; floor 1 alone has 2 rooms and 10
    // chairs, and its count takes the singular "Etage".
    EXPECT_EQ(PlanningArea::cardText(s)[1], QStringLiteral("6 Bereiche · 3 Etagen · 30 Objekte"));
    s.setBuildingFloor(1);
    EXPECT_EQ(PlanningArea::cardText(s)[1], QStringLiteral("2 Bereiche · 1 Etage · 10 Objekte"));
    s.startPlacement(s.catalog().front());
    EXPECT_EQ(PlanningArea::cardText(s)[0], QStringLiteral("OBJEKT PLATZIEREN"));
    EXPECT_EQ(PlanningArea::cardText(s).size(), 3);
}

} // namespace
} // namespace kovela
