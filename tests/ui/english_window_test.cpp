// The window in English: every text a user reads, the sheets included, and the language menu.
#include "window_fixture.h"

#include "core/catalog.h"
#include "core/model/custom_catalog.h"
#include "editor/app_resources.h"
#include "editor/language.h"
#include "ui/panels/underlay_list.h"
#include "ui/workspace/own_model_dialog.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWheelEvent>
#include <QXmlStreamReader>

#include <fstream>
#include <map>
#include <set>

namespace kovela {
namespace {

// The finished translations that differ from their German source, source to English.
std::map<QString, QString> changedTranslations() {
    // Reads the translation file itself rather than asking the installed translator, so the result
    // does not depend on the language in force. A source text that occurs in several contexts
    // keeps its first differing translation, because emplace does not overwrite.
    std::map<QString, QString> texts;
    QFile file(QStringLiteral(KOVELA_SOURCE_DIR "/i18n/kovela_en.ts"));
    // An ASSERT would not compile here, since it returns without a value and this function returns
    // a map.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    QString source;
    while (!xml.atEnd()) {
        // The call also returns false when it meets a closing tag. Going on instead of stopping
        // lets the loop climb out of a finished message and reach the next one; only atEnd ends
        // it.
        if (!xml.readNextStartElement()) continue;
        if (xml.name() == QStringLiteral("source")) source = xml.readElementText();
        // In Qt's translation files a "type" attribute marks an entry as unfinished or no longer
        // in use, so only entries without it count as finished.
        if (xml.name() == QStringLiteral("translation") &&
            !xml.attributes().hasAttribute(QStringLiteral("type"))) {
            // Plural translations keep their forms in child elements, at which the default mode of
            // readElementText would raise an error.
            const QString translation = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            // A text with a placeholder is shown with its value filled in, so it could never equal
            // its source and would be useless for the comparison by whole text.
            if (!source.contains(QStringLiteral("%")) && translation != source)
                texts.emplace(source.trimmed(), translation.trimmed());
        }
    }
    return texts;
}

// The German texts the translation turns into something else: shown in the English window, one
// of them is a text that missed the translation.
std::set<QString> translatedGermanTexts() {
    std::set<QString> texts;
    for (const auto& [german, english] : changedTranslations())
        texts.insert(german);
    return texts;
}

// Their English translations that are no German text as well: shown in the German window, one
// of them is a text left in English.
std::set<QString> translatedEnglishTexts() {
    // A word that is a German source text as well proves nothing when it shows up in the German
    // window, so it is left out below.
    const std::set<QString> german = translatedGermanTexts();
    std::set<QString> texts;
    for (const auto& [source, english] : changedTranslations())
        if (!german.contains(english)) texts.insert(english);
    return texts;
}

// Every text a widget shows or tells a screen reader.
QStringList textsOf(QWidget* root) {
    // Collects from the widget and all its descendants, with repeats. Of a list or table only the
    // first column of the top-level rows is read, as display text and as tooltip.
    QStringList texts;
    QList<QWidget*> widgets = root->findChildren<QWidget*>();
    // findChildren leaves out the widget it is called on, whose own tooltip and actions count too.
    widgets.prepend(root);
    for (QWidget* widget : widgets) {
        // A widget inside a hidden parent is not visible either, so closed panels add nothing.
        // What the caller wants checked must be on screen before the call.
        if (!widget->isVisible()) continue;
        texts << widget->toolTip() << widget->accessibleName() << widget->whatsThis();
        if (auto* label = qobject_cast<QLabel*>(widget)) texts << label->text();
        if (auto* button = qobject_cast<QAbstractButton*>(widget)) texts << button->text();
        if (auto* line = qobject_cast<QLineEdit*>(widget)) texts << line->placeholderText();
        // All entries are read, not just the current one, so an untranslated choice is found
        // without opening the list.
        if (auto* combo = qobject_cast<QComboBox*>(widget))
            for (int i = 0; i < combo->count(); ++i)
                texts << combo->itemText(i);
        for (QAction* action : widget->actions())
            texts << action->text() << action->toolTip();
        // The catalogue's entries and the like: what a list shows of each row.
        if (auto* view = qobject_cast<QAbstractItemView*>(widget); view && view->model())
            for (int row = 0; row < view->model()->rowCount(); ++row)
                texts << view->model()->index(row, 0).data().toString()
                      << view->model()->index(row, 0).data(Qt::ToolTipRole).toString();
    }
    // Most widgets lack some of these texts; an empty QString equals a null one, so this drops
    // both kinds.
    texts.removeAll(QString());
    return texts;
}

// What is left in German: a text of the translation shown untranslated, or a word with an umlaut
// that is not one of the names (the project's, its rooms', its objects'); a name alone is never
// German left over, even when the translation knows the same word.
QStringList germanIn(const QStringList& texts, const std::set<QString>& names) {
    // Both statics are built on the first call and kept, so the translation file is parsed once
    // for all checks of this function.
    static const std::set<QString> german = translatedGermanTexts();
    static const QRegularExpression umlaut(QStringLiteral("[äöüÄÖÜß]"));
    QStringList found;
    for (const QString& text : texts) {
        // This has to come before the lookup below, which would report a name that happens to be a
        // source text of the translation.
        if (names.contains(text.trimmed())) continue;
        // Names are cut out before the search for umlauts, so "Große Halle (2)" leaves " (2)" and
        // passes, while "Große Halle löschen" leaves " löschen" and is reported. The lookup in the
        // translation still uses the whole text.
        QString rest = text;
        for (const QString& name : names)
            rest.remove(name);
        if (german.contains(text.trimmed()) || rest.contains(umlaut)) found << text;
    }
    found.removeDuplicates();
    return found;
}

// The counterpart of germanIn for the German window. English has no letters that give it away, so
// only whole texts known from the translation can be found, and words shared with the German
// catalogue are let through.
QStringList englishIn(const QStringList& texts) {
    static const std::set<QString> english = translatedEnglishTexts();
    // The German catalogue names some things as English does ("Keyboard").
    static const std::set<QString> catalogue = [] {
        std::set<QString> names;
        for (const core::CatalogEntry& entry : *AppResources::catalog())
            names.insert(QString::fromStdString(entry.name));
        return names;
    }();
    QStringList found;
    for (const QString& text : texts)
        if (english.contains(text.trimmed()) && !catalogue.contains(text.trimmed())) found << text;
    found.removeDuplicates();
    return found;
}

// Buttons and one-line labels narrower than their text: English and German lengths differ.
QStringList clippedIn(QWidget* root) {
    // Hidden widgets are skipped, as their layout may not have been done yet. The one pixel of
    // tolerance in both comparisons keeps rounding of text widths from counting as clipping.
    QStringList clipped;
    for (QWidget* widget : root->findChildren<QWidget*>()) {
        if (!widget->isVisible()) continue;
        QString text;
        int room = widget->contentsRect().width();
        if (auto* button = qobject_cast<QPushButton*>(widget)) {
            text = button->text();
            room = button->width();
            // The size hint includes the button's frame, margins and icon, so it is compared with
            // the full width and not with the contents rectangle used for labels.
            if (!text.isEmpty() && button->sizeHint().width() > room + 1) clipped << text;
        } else if (auto* label = qobject_cast<QLabel*>(widget); label && !label->wordWrap()) {
            text = label->text();
            // Rich text and texts of several lines are left out because horizontalAdvance would
            // measure the markup, or all lines as one, and report a width that is never drawn.
            if (!text.isEmpty() && !text.contains('\n') && Qt::mightBeRichText(text) == false &&
                label->fontMetrics().horizontalAdvance(text) > room + 1)
                clipped << text;
        }
    }
    return clipped;
}

class EnglishWindowTest : public WindowTest {
protected:
    // The language is installed before the base class sets up, so whatever the fixture builds
    // afterwards is already made under the English translation.
    void SetUp() override {
        installLanguage(*QCoreApplication::instance(), Language::English);
        WindowTest::SetUp();
    }
    // The translation belongs to the whole application and would reach the next tests of the same
    // process, so German is put back once the base class has taken its part down.
    void TearDown() override {
        WindowTest::TearDown();
        installLanguage(*QCoreApplication::instance(), Language::German);
    }

    // A project whose names carry umlauts, which stay as they are in every language.
    static Project project() {
        Project project =
            roomWith({object("a", "chair", 1, 1), object("b", "stage", 4, 4)}, "Messestand Köln");
        // The room is copied, renamed and put back through mutableRooms, since rooms() is used for
        // reading only.
        PlanRoom room = project.rooms().front();
        room.setName("Große Halle");
        project.mutableRooms().front() = room;
        return project;
    }
    // Has to match the names given in project(): a new name with an umlaut there would be reported
    // by germanIn as German left over until it is listed here too.
    static std::set<QString> names() {
        return {QStringLiteral("Messestand Köln"), QStringLiteral("Große Halle")};
    }
};

TEST_F(EnglishWindowTest, MenusPanelsAndInspectorSpeakEnglish) {
    PlanWindow* window = open(project());
    EditorStore& store = *window->store();

    QStringList menuTexts;
    // Goes three levels deep, through the bar, its menus and their submenus, reading the actions
    // directly so that no menu has to be opened.
    for (QAction* menu : window->menuBar()->actions()) {
        menuTexts << menu->text();
        if (menu->menu())
            for (QAction* item : menu->menu()->actions()) {
                menuTexts << item->text();
                if (item->menu())
                    for (QAction* inner : item->menu()->actions())
                        menuTexts << inner->text();
            }
    }
    EXPECT_TRUE(menuTexts.contains(QStringLiteral("File")));
    EXPECT_TRUE(menuTexts.contains(QStringLiteral("Save As …")));
    EXPECT_TRUE(menuTexts.contains(QStringLiteral("Language")));
    // The languages are named in their own tongue.
    EXPECT_TRUE(menuTexts.contains(QStringLiteral("Deutsch")));
    // Passing "Deutsch" as a name exempts it from the check. Comparing the joined list with an
    // empty text makes a failure print every leftover at once.
    EXPECT_EQ(germanIn(menuTexts, {QStringLiteral("Deutsch")}).join(" | ").toStdString(), "");

    EXPECT_EQ(germanIn(textsOf(window), names()).join(" | ").toStdString(), "");
    EXPECT_EQ(clippedIn(window).join(" | ").toStdString(), "");
    EXPECT_EQ(workspace(window).inspector()->titleLabel()->text(), QStringLiteral("ROOM & PROJECT"));

    // With an object selected the inspector shows the object's rows.
    store.select(std::string("b"), false, false);
    ASSERT_EVENTUALLY(workspace(window).inspector()->titleLabel()->text() == QStringLiteral("PROPERTIES"));
    QTest::qWait(50);
    const QStringList inspector = textsOf(workspace(window).inspector());
    // Also guards the next check, which would pass on an inspector that shows no texts at all.
    EXPECT_TRUE(inspector.contains(QStringLiteral("Width"))) << inspector.join(" | ").toStdString();
    EXPECT_EQ(germanIn(inspector, names()).join(" | ").toStdString(), "");
}

TEST_F(EnglishWindowTest, EverySheetSpeaksEnglish) {
    PlanWindow* window = open(project());
    EditorStore& store = *window->store();
    const std::vector<SheetKind> kinds{SheetKind::Templates, SheetKind::Projects, SheetKind::Tools,
                                       SheetKind::Help,      SheetKind::Versions, SheetKind::Commands,
                                       SheetKind::PdfExport, SheetKind::Settings, SheetKind::Guests};
    // Every sheet shown once in German first: none may keep the texts it was first built with.
    installLanguage(*QCoreApplication::instance(), Language::German);
    // Each sheet is closed and seen to be gone before the next one opens, so the wait cannot be
    // met by the previous sheet.
    for (SheetKind kind : kinds) {
        store.setSheet(kind);
        ASSERT_NE(waitForSheet(window, kind), nullptr);
        store.setSheet(std::nullopt);
        ASSERT_EVENTUALLY(!shownSheet(window));
    }
    installLanguage(*QCoreApplication::instance(), Language::English);
    for (SheetKind kind : kinds) {
        store.setSheet(kind);
        StudioSheet* sheet = waitForSheet(window, kind);
        ASSERT_NE(sheet, nullptr);
        QTest::qWait(50);
        // The search starts at the sheet's top-level window, which takes in what surrounds the
        // sheet as well. The kind is added to the message because one loop covers all sheets.
        EXPECT_EQ(germanIn(textsOf(sheet->window()), names()).join(" | ").toStdString(), "") << text(kind);
        EXPECT_EQ(clippedIn(sheet->window()).join(" | ").toStdString(), "") << text(kind);
        store.setSheet(std::nullopt);
        ASSERT_EVENTUALLY(!shownSheet(window));
    }
}

// The file's y axis is the height: its corners span 120 in x, 90 in y and 60 in z, which the
// dialog lists as 120 × 60 × 90 (W × D × H). Its six faces of four corners each count as 12
// triangles.
TEST_F(EnglishWindowTest, TheOwnModelDialogSpeaksEnglishAndStoresTheGermanCategory) {
    qputenv("KOVELA_CLI", KOVELA_CLI);
    // A counter 120 × 60 × 90 cm, written in centimetres.
    std::ofstream(path("theke.obj")) << "v 0 0 0\nv 120 0 0\nv 120 0 60\nv 0 0 60\nv 0 90 0\nv 120 90 0\n"
                                        "v 120 90 60\nv 0 90 60\nf 1 2 3 4\nf 5 8 7 6\nf 1 5 6 2\n"
                                        "f 2 6 7 3\nf 3 7 8 4\nf 4 8 5 1\n";
    PlanWindow* window = open(project());
    EditorStore& store = *window->store();

    QString fileTitle;
    QStringList filters;
    // Both answers are set up before the menu item is chosen, because choosing it is what brings
    // up the dialogs. The first handler picks the file, the second deals with the import dialog
    // that follows.
    answerNextDialog<QFileDialog>([&](QFileDialog* dialog) {
        fileTitle = dialog->windowTitle();
        filters = dialog->nameFilters();
        chooseFile(dialog, QString::fromStdString(path("theke.obj").string()));
    });
    bool asked = false;
    answerNextDialog<ui::OwnModelDialog>([&](ui::OwnModelDialog* dialog) {
        asked = true;
        QTest::qWait(50);
        const QStringList texts = textsOf(dialog);
        EXPECT_EQ(dialog->windowTitle().toStdString(), "Import Own Model");
        for (const char* shown : {"Category", "Unit of the file (guessed)", "Width (m)", "Depth (m)",
                                  "Height (m)", "Import", "Cancel", "Preview", "Measured size"})
            EXPECT_TRUE(texts.contains(QString::fromUtf8(shown)))
                << shown << ": " << texts.join(" | ").toStdString();
        // Points, never the German comma; W × D × H, not B × T × H.
        EXPECT_TRUE(texts.contains(
            QStringLiteral("Measured: 120.0 × 60.0 × 90.0 (W × D × H) in units of the file, 12 triangles")))
            << texts.join(" | ").toStdString();
        EXPECT_EQ(germanIn(texts, names()).join(" | ").toStdString(), "");
        EXPECT_EQ(clippedIn(dialog).join(" | ").toStdString(), "");
        // The unit is a guess from the file's numbers, shown before anything has been chosen here.
        EXPECT_EQ(dialog->unitBox()->currentText().toStdString(), "cm");
        EXPECT_EQ(dialog->categoryBox()->currentText().toStdString(), editor::shownName("Ausstattung"));
        QDir().mkpath(KOVELA_SCREENSHOT_DIR);
        dialog->grab().save(QString(KOVELA_SCREENSHOT_DIR) + "/own-model-dialog-en.png");

        // The user picks the category by the name shown; the millimetre unit by its name too.
        QComboBox* unit = dialog->unitBox();
        unit->setCurrentIndex(unit->findText(QStringLiteral("mm")));
        // Changing the unit rescales the size at once: 120 units are 0.12 m as millimetres and 1.2
        // m as centimetres. The test then goes back to centimetres, so the width stored at the end
        // is 1.2 m.
        EXPECT_NEAR(dialog->sizeBox(0)->value(), 0.12, 1e-9);
        unit->setCurrentIndex(unit->findText(QStringLiteral("cm")));
        QComboBox* category = dialog->categoryBox();
        const int catering = category->findText(QString::fromStdString(editor::shownName("Gastro")));
        // findText gives -1 for a missing entry. The assertion leaves only this handler, not the
        // test, and the import button is then not clicked.
        ASSERT_GE(catering, 0);
        category->setCurrentIndex(catering);
        QTest::mouseClick(dialog->importButton(), Qt::LeftButton);
    });
    // The menu is named by its German key in every language, the item by the text it shows in the
    // current one.
    chooseMenuItem(window, QStringLiteral("Ablage"), QStringLiteral("Import Own Model …"));
    ASSERT_EVENTUALLY(core::CustomCatalog::of(store.project()).size() == 1u);
    // The checks on the dialog sit inside a handler, so without this a handler that never ran
    // would go unnoticed.
    EXPECT_TRUE(asked);
    EXPECT_EQ(fileTitle.toStdString(), "Import Own Model");
    EXPECT_EQ(germanIn(filters, {}).join(" | ").toStdString(), "");
    const core::CustomModel own = core::CustomCatalog::of(store.project())[0];
    // The document keeps the category's key, whatever the language shows.
    EXPECT_EQ(own.category, "Gastro");
    EXPECT_NEAR(own.entry.w, 1.2, 1e-9);
}

TEST_F(EnglishWindowTest, TheModelExportAsksAndReportsInEnglish) {
    struct Case {
        std::string title;
        std::string proposed;
    };
    // The first title has to reach the file name unchanged, umlaut included; the empty one brings
    // in the substitute name, which must follow the language.
    for (const Case& c : {Case{"Messestand Köln", "Messestand Köln.glb"}, Case{"", "New setup.glb"}}) {
        Project plan = project();
        plan.setTitle(c.title);
        PlanWindow* window = open(plan);
        EditorStore& store = *window->store();
        const std::filesystem::path file = path("stand.glb");
        // Both rounds use the same path. A file left from the first would satisfy the wait below
        // before the second export has written anything.
        std::filesystem::remove(file);
        QString title, proposed;
        QStringList filters;
        answerNextDialog<QFileDialog>([&](QFileDialog* dialog) {
            title = dialog->windowTitle();
            filters = dialog->nameFilters();
            // "fileNameEdit" is the object name of the input line in Qt's own file dialog. If it
            // is not found, the proposal stays empty and the comparison below fails.
            if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                proposed = name->text();
            chooseFile(dialog, QString::fromStdString(file.string()));
        });
        chooseMenuItem(window, QStringLiteral("Ablage"), QStringLiteral("3-D Model (glTF) …"));
        ASSERT_EVENTUALLY(std::filesystem::exists(file));
        EXPECT_EQ(title.toStdString(), "Save");
        EXPECT_EQ(filters.join(" | ").toStdString(), "GLB file (*.glb)");
        EXPECT_EQ(proposed.toStdString(), c.proposed)
            << "the proposal keeps the title, an empty one is named in English";
        EXPECT_EQ(store.status(), "3-D model (glTF) exported");
        window->close();
    }
}

TEST_F(EnglishWindowTest, TheHallPlanRowsSpeakEnglish) {
    PlanWindow* window = open(project());
    EditorStore& store = *window->store();
    const QString file = QStringLiteral(KOVELA_UNDERLAY_DXF "/r2018-m.dxf");
    answerNextDialog<QFileDialog>([file](QFileDialog* dialog) { chooseFile(dialog, file); });
    chooseMenuItem(window, QStringLiteral("Ablage"), QStringLiteral("Import Hall Plan …"));
    ASSERT_EVENTUALLY(store.project().activeRoom().underlays().size() == 1u);
    UnderlayList* list = workspace(window).inspector()->underlayList();
    // The project holding the underlay does not yet mean that the inspector shows it, and textsOf
    // skips widgets that are not visible, so the list is awaited separately.
    ASSERT_EVENTUALLY(list->isVisible());
    workspace(window).inspector()->ensureWidgetVisible(list);
    QTest::qWait(50);
    QDir().mkpath(KOVELA_SCREENSHOT_DIR);
    list->grab().save(QString(KOVELA_SCREENSHOT_DIR) + "/underlay-list-en.png");
    const QStringList texts = textsOf(list);
    for (const char* shown : {"Rotation", "Scale", "mm/unit"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(shown)))
            << shown << ": " << texts.join(" | ").toStdString();
    // The drawing's layers are named in the file.
    std::set<QString> shownNames = names();
    shownNames.insert({QStringLiteral("Wände"), QStringLiteral("Türen"), QStringLiteral("Möbel")});
    EXPECT_EQ(germanIn(texts, shownNames).join(" | ").toStdString(), "");
    EXPECT_EQ(clippedIn(list).join(" | ").toStdString(), "");
}

TEST_F(EnglishWindowTest, CountsAndNumbersFollowTheLanguage) {
    PlanWindow* window = open(project());
    EditorStore& store = *window->store();
    // Selecting both objects brings out the plural forms, whose number is filled in at run time
    // and which the comparison with the translation file therefore cannot cover.
    store.selectAll();
    ASSERT_EVENTUALLY(workspace(window).inspector()->titleLabel()->text() == QStringLiteral("PROPERTIES"));
    const QStringList texts = textsOf(window);
    EXPECT_TRUE(texts.contains(QStringLiteral("2 objects"))) << texts.join(" | ").toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("2 selected"))) << texts.join(" | ").toStdString();
    // A point, never the German comma.
    const bool area =
        std::any_of(texts.begin(), texts.end(), [](const QString& t) { return t.contains("192.0 m²"); });
    EXPECT_TRUE(area) << texts.join(" | ").toStdString();
}

// Opens the "Kovela" menu and its "Sprache" submenu and clicks a language, as a user does.
void chooseLanguageInMenu(PlanWindow* window, const QString& language) {
    // The failing assertions here return from this helper only and the caller carries on, so
    // callers have to wait for the effect of the switch themselves.
    QMenuBar* bar = window->menuBar();
    QMenu* kovela = window->menus()->menu(QStringLiteral("Kovela"));
    ASSERT_NE(kovela, nullptr);
    // Clicks go to the middle of the entry's rectangle within the bar or menu, so the path through
    // the real menus is tested and not just the action.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(kovela->menuAction()).center());
    ASSERT_EVENTUALLY(kovela->isVisible());
    // The submenu is found by its object name, which stays "Sprache" in the English window, so the
    // same helper can switch back.
    QMenu* languages = kovela->findChild<QMenu*>(QStringLiteral("Sprache"));
    ASSERT_NE(languages, nullptr);
    QTest::mouseClick(kovela, Qt::LeftButton, {}, kovela->actionGeometry(languages->menuAction()).center());
    ASSERT_EVENTUALLY(languages->isVisible());
    QAction* target = nullptr;
    // Comparing the shown text works in both directions because each language is listed in its own
    // tongue.
    for (QAction* action : languages->actions())
        if (action->text() == language) target = action;
    ASSERT_NE(target, nullptr) << language.toStdString();
    QTest::mouseClick(languages, Qt::LeftButton, {}, languages->actionGeometry(target).center());
    // An open menu would take the next clicks, so the helper returns only after it has closed.
    ASSERT_EVENTUALLY(!kovela->isVisible());
}

TEST_F(WindowTest, ChoosingALanguageSwitchesTheOpenWindowAndLeavesTheProjectAlone) {
    // Restores German in the destructor, so that a failed assertion, which returns early, does not
    // leave the application in English for later tests. This test uses the plain fixture, whose
    // TearDown is not the one that resets the language.
    struct GermanAfterwards {
        ~GermanAfterwards() { installLanguage(*QCoreApplication::instance(), Language::German); }
    } restore;
    PlanWindow* window =
        open(roomWith({object("a", "chair", 1, 1), object("b", "stage", 4, 4)}, "Messestand Köln"));
    EditorStore& store = *window->store();
    store.select(std::string("a"), false, false);
    // The rename gives the project an edit of its own before the switch, so a window that reloaded
    // or reset the document would be caught by the comparisons below.
    store.setObject("name", JSONValue(std::string("Bühnenstuhl")));
    store.setViewMode(ViewMode::Top);
    // The guest list stays open beside the plan, so the menu bar takes clicks meanwhile.
    store.setSheet(SheetKind::Guests);
    ASSERT_NE(waitForSheet(window, SheetKind::Guests), nullptr);
    waitForFrame(workspace(window).viewport());
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    const std::set<QString> names{QStringLiteral("Messestand Köln"), QStringLiteral("Bühnenstuhl"),
                                  QStringLiteral("stage")};

    // The snapshot is taken after the last edit and before the first switch; both switches are
    // compared with this same state.
    const std::string document = store.project().encoded();
    const bool dirty = store.dirty();
    const std::size_t history = store.history().size();
    const auto selection = store.selection();
    // The user's own point of view, not the one the view frames the plan with.
    const auto pointOfView = [&] {
        // With an orthographic camera, zooming shows in the scale and not necessarily in the
        // position, so the two are compared together.
        const Node& camera = *workspace(window).viewport()->coordinator().camera();
        return std::pair{camera.position(), camera.camera()->orthographicScale};
    };
    const auto fitted = pointOfView();
    PlanSceneView* view = workspace(window).viewport();
    const QPointF middle = QRectF(view->rect()).center();
    // An angle delta of 240 is two steps of an ordinary wheel. sendEvent delivers it before
    // returning, so the new point of view can be read straight away.
    QWheelEvent wheel(middle, view->mapToGlobal(middle), {}, {0, 240}, Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(view, &wheel);
    const auto camera = pointOfView();
    // If the wheel had no effect, the view would still be framed as at the start, and a switch
    // that framed the plan anew would go unnoticed.
    ASSERT_NE(camera, fitted);
    const auto untouched = [&](const char* language) {
        EXPECT_EQ(store.project().encoded(), document) << language;
        EXPECT_EQ(store.dirty(), dirty) << language;
        EXPECT_EQ(store.history().size(), history) << language;
        EXPECT_EQ(store.selection(), selection) << language;
        EXPECT_EQ(store.viewMode(), ViewMode::Top) << language;
        EXPECT_EQ(pointOfView(), camera) << language;
        EXPECT_EQ(store.sheet(), SheetKind::Guests) << language;
    };

    chooseLanguageInMenu(window, QStringLiteral("English"));
    ASSERT_EVENTUALLY(window->menus()->action(MenuCommand::Save)->text() == QStringLiteral("Save"));
    // Reads the language back from the settings, so the choice is shown to hold for the next start
    // and not just for the open window.
    EXPECT_EQ(startLanguage(*m_settings), Language::English);
    EXPECT_EQ(store.status(), "Language changed");
    ASSERT_EVENTUALLY(workspace(window).inspector()->titleLabel()->text() == QStringLiteral("PROPERTIES"));
    // The sheet is looked up again because the views are built anew on a switch; a pointer from
    // before must not be used.
    StudioSheet* sheet = waitForSheet(window, SheetKind::Guests);
    ASSERT_NE(sheet, nullptr);
    QTest::qWait(50);
    EXPECT_EQ(germanIn(textsOf(window), names).join(" | ").toStdString(), "");
    EXPECT_EQ(germanIn(textsOf(sheet->window()), names).join(" | ").toStdString(), "");
    untouched("en");
    QDir().mkpath(KOVELA_SCREENSHOT_DIR);
    window->grab().save(QString(KOVELA_SCREENSHOT_DIR) + "/language-switched-en.png");
    // The check marks are brought up to date before one is read, since the menu is not open at
    // this point.
    window->menus()->refresh();
    EXPECT_TRUE(window->menus()->action(MenuCommand::LanguageEnglish)->isChecked());

    // The guest list may have become the active window, and the clicks on the menu bar need the
    // plan window in front.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    chooseLanguageInMenu(window, QStringLiteral("Deutsch"));
    ASSERT_EVENTUALLY(window->menus()->action(MenuCommand::Save)->text() == QStringLiteral("Sichern"));
    EXPECT_EQ(startLanguage(*m_settings), Language::German);
    EXPECT_EQ(store.status(), "Sprache gewechselt");
    ASSERT_EVENTUALLY(workspace(window).inspector()->titleLabel()->text() == QStringLiteral("EIGENSCHAFTEN"));
    sheet = waitForSheet(window, SheetKind::Guests);
    ASSERT_NE(sheet, nullptr);
    QTest::qWait(50);
    // Now the search runs the other way: texts left in English after switching back would mean
    // that a view kept what it was built with.
    EXPECT_EQ(englishIn(textsOf(window)).join(" | ").toStdString(), "");
    EXPECT_EQ(englishIn(textsOf(sheet->window())).join(" | ").toStdString(), "");
    untouched("de");
    window->grab().save(QString(KOVELA_SCREENSHOT_DIR) + "/language-switched-de.png");

    // The views built anew work on the same project: an edit lands in its history.
    store.setObject("name", JSONValue(std::string("Regiestuhl")));
    EXPECT_EQ(store.history().size(), history + 1);
}

} // namespace
} // namespace kovela
