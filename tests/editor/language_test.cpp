// The interface's language: chosen from the locale or the menu, installed into Qt and core.
#include "core/catalog.h"
#include "core/guests/guest_csv.h"
#include "core/guests/guest_list.h"
#include "core/model/custom_catalog.h"
#include "core/project.h"
#include "core/text_compare.h"
#include "core/translation.h"
#include "editor/app_resources.h"
#include "editor/editor_store.h"
#include "editor/language.h"
#include "editor/model/model_import.h"

#include "guest_fixture.h"
#include "project_fixture.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <optional>
#include <string>

using namespace kovela::core;
using namespace kovela::editor;

namespace {

// Checks how the interface language is picked and what changes once it is installed. The first
// tests go from a locale string, through the environment variables, to a choice kept in the
// settings. The later ones install German or English and compare what Qt, core and the editor then
// show, including catalogue names, counted texts, numbers and guest lists. Environment and
// installed language belong to the whole process, so each has a fixture that puts it back after
// every test. German source texts double as lookup keys, which is why German is the state returned
// to.
TEST(Language, GermanForGermanLocalesOnly) {
    const struct {
        const char* locale;
        Language language;
    } cases[] = {
        {"de_DE.UTF-8", Language::German},
        {"de_AT", Language::German},
        {"de_CH.UTF-8@euro", Language::German},
        {"de", Language::German},
        {"de.UTF-8", Language::German},
        {"en_US.UTF-8", Language::English},
        {"C", Language::English},
        {"C.UTF-8", Language::English},
        {"POSIX", Language::English},
        {"", Language::English},
        {"fr_FR", Language::English},
        {"dsb_DE", Language::English},
    };
    // The language part decides, not the country: "de_AT" is German, while "dsb_DE" is English
    // despite its DE. Encoding and "@" suffixes are ignored, and anything not recognised as German
    // ends at English.
    for (const auto& c : cases)
        EXPECT_EQ(languageOfLocale(c.locale), c.language) << c.locale;
}

// Sets the four variables for one case and puts the old values back.
class LocaleEnvironment : public testing::Test {
protected:
    // The order is the order of precedence the cases below expect. The saved values and the arrays
    // given to set() use the same indices, so a reordering here has to be made there too.
    static constexpr std::array<const char*, 4> names{"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};

    void SetUp() override {
        // Asks whether the variable is set before reading it, because qgetenv returns an empty
        // value both for an unset variable and for an empty one. An unset variable stays nullopt.
        for (std::size_t i = 0; i < names.size(); ++i)
            if (qEnvironmentVariableIsSet(names[i])) m_saved[i] = qgetenv(names[i]);
    }
    void TearDown() override {
        // A variable that did not exist before the test is removed again, not left behind as an
        // empty one.
        for (std::size_t i = 0; i < names.size(); ++i)
            m_saved[i] ? qputenv(names[i], *m_saved[i]) : qunsetenv(names[i]);
    }
    // A nullptr removes the variable and "" sets it to an empty value, two cases the tests keep
    // apart. All four are written on each call, so nothing carries over from the case before.
    void set(const std::array<const char*, 4>& values) {
        for (std::size_t i = 0; i < names.size(); ++i)
            values[i] ? qputenv(names[i], values[i]) : qunsetenv(names[i]);
    }

private:
    std::array<std::optional<QByteArray>, 4> m_saved;
};

TEST_F(LocaleEnvironment, TheFirstVariableSetDecides) {
    const struct {
        std::array<const char*, 4> values; // LANGUAGE, LC_ALL, LC_MESSAGES, LANG
        Language language;
    } cases[] = {
        {{nullptr, nullptr, nullptr, nullptr}, Language::English},
        {{nullptr, nullptr, nullptr, "de_DE.UTF-8"}, Language::German},
        {{nullptr, nullptr, nullptr, "C.UTF-8"}, Language::English},
        {{nullptr, nullptr, "en_GB.UTF-8", "de_DE.UTF-8"}, Language::English},
        {{nullptr, "de_DE.UTF-8", "en_GB.UTF-8", "en_US.UTF-8"}, Language::German},
        {{"en_US:de", "de_DE.UTF-8", nullptr, "de_DE.UTF-8"}, Language::English},
        {{"de_DE:de", nullptr, nullptr, nullptr}, Language::German},
        // An empty variable counts as unset.
        {{"", "", "", "de_AT.UTF-8"}, Language::German},
        {{":", nullptr, nullptr, "de_DE"}, Language::German},
    };
    for (const auto& c : cases) {
        set(c.values);
        // LC_ALL beats LC_MESSAGES, which beats LANG, and LANGUAGE comes before all of them.
        // LANGUAGE may hold a list, of which the first entry counts: "en_US:de" gives English even
        // with LC_ALL set to German. The list ":" starts with an empty entry and is passed over,
        // so LANG decides.
        EXPECT_EQ(systemLanguage(), c.language)
            << (c.values[0] ? c.values[0] : "-") << " " << (c.values[3] ? c.values[3] : "-");
    }
}

TEST_F(LocaleEnvironment, TheMenuChoiceWinsOverTheLocaleAndSurvivesInTheSettings) {
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("settings.ini"));
    set({nullptr, nullptr, nullptr, "de_DE.UTF-8"});
    {
        // Lives in its own block so that its destructor writes the choice to the file before the
        // second QSettings is opened on it.
        QSettings settings(file, QSettings::IniFormat);
        // No stored choice is nullopt, not a default language; that is how startLanguage knows to
        // ask the locale, which is German here.
        EXPECT_EQ(chosenLanguage(settings), std::nullopt);
        EXPECT_EQ(startLanguage(settings), Language::German);
        setChosenLanguage(settings, Language::English);
    }
    QSettings settings(file, QSettings::IniFormat);
    // The locale is still German, so English can only come from the stored choice.
    EXPECT_EQ(startLanguage(settings), Language::English);
    // A value the program does not know falls back to the locale.
    settings.setValue(QStringLiteral("language"), QStringLiteral("fr"));
    EXPECT_EQ(startLanguage(settings), Language::German);
}

// Puts German back after each test, also when an ASSERT ended it early, since the installed
// language outlives the test. The tests dereference the application instance, so a
// QCoreApplication has to exist before they run.
class InstalledLanguage : public testing::Test {
protected:
    void TearDown() override { installLanguage(*QCoreApplication::instance(), Language::German); }
};

TEST_F(InstalledLanguage, EnglishReachesQtAndCoreAndGermanComesBack) {
    ASSERT_TRUE(installLanguage(*QCoreApplication::instance(), Language::English));
    EXPECT_EQ(currentLanguage(), Language::English);
    // Looks the text up through Qt, the next check through core's own translate. Both have to be
    // switched by the one install call.
    EXPECT_EQ(QCoreApplication::translate("MenuBar", "Sichern"), QStringLiteral("Save"));
    EXPECT_EQ(translate("MenuBar", "Rückgängig"), "Undo");
    EXPECT_EQ(shownNumber(0.45, 2), "0.45");
    // A default-constructed QLocale takes the application's default locale, so this shows that
    // installing the language sets that default as well.
    EXPECT_EQ(QLocale().toString(1.5, 'f', 1), QStringLiteral("1.5"));

    installLanguage(*QCoreApplication::instance(), Language::German);
    // With no English text in the way, the German source text itself is what comes back. It would
    // still read "Save" if the English translator had stayed installed.
    EXPECT_EQ(QCoreApplication::translate("MenuBar", "Sichern"), QStringLiteral("Sichern"));
    EXPECT_EQ(translate("MenuBar", "Rückgängig"), "Rückgängig");
    EXPECT_EQ(shownNumber(0.45, 2), "0,45");
    // The digits asked for are kept even when they are zero: -140.0 with one digit is "-140,0".
    EXPECT_EQ(shownNumber(-140.0, 1), "-140,0");
    EXPECT_EQ(QLocale().toString(1.5, 'f', 1), QStringLiteral("1,5"));
}

TEST_F(InstalledLanguage, QtsOwnTextsFollowTheLanguage) {
    // The buttons of Qt's dialogs and message boxes: German from Qt's catalogue, English as Qt writes them.
    ASSERT_TRUE(installLanguage(*QCoreApplication::instance(), Language::German));
    // Here the source text is English, the reverse of the program's own texts, so German is the
    // language that needs a catalogue.
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Abbrechen"));
    ASSERT_TRUE(installLanguage(*QCoreApplication::instance(), Language::English));
    // Run after German on purpose: "Cancel" comes back only if Qt's German texts were taken out
    // again.
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
}

TEST_F(InstalledLanguage, CountedTextsTakeThePluralFormOfTheirLanguage) {
    const struct {
        const char* context;
        const char* source;
        // Picks the plural form and replaces %n. Zero takes the plural in both languages: "0
        // Objekte", "0 objects".
        int n;
        // German needs its own forms too, because the source text is always the plural: "%n
        // Bereiche" with 1 must become "1 Bereich". A form may also drop the number, as in "Gast
        // gelöscht", where English keeps "1 guest deleted".
        const char* german;
        const char* english;
    } cases[] = {
        {"PlanningArea", "%n Bereiche", 1, "1 Bereich", "1 area"},
        {"PlanningArea", "%n Bereiche", 2, "2 Bereiche", "2 areas"},
        {"PlanningArea", "%n Etagen", 1, "1 Etage", "1 floor"},
        {"PlanningArea", "%n Etagen", 3, "3 Etagen", "3 floors"},
        {"PlanningArea", "%n Objekte", 0, "0 Objekte", "0 objects"},
        {"Cli", "%n Räume", 1, "1 Raum", "1 room"},
        {"Cli", "%n Räume", 2, "2 Räume", "2 rooms"},
        {"GuestOperations", "%n Gäste gelöscht", 1, "Gast gelöscht", "1 guest deleted"},
        {"GuestOperations", "%n Gäste gelöscht", 4, "4 Gäste gelöscht", "4 guests deleted"},
    };
    for (Language language : {Language::German, Language::English}) {
        ASSERT_TRUE(installLanguage(*QCoreApplication::instance(), language));
        for (const auto& c : cases) {
            const char* expected = language == Language::German ? c.german : c.english;
            // The nullptr is the disambiguation, which these texts do not use; the count has to
            // come fourth.
            EXPECT_EQ(QCoreApplication::translate(c.context, c.source, nullptr, c.n),
                      QString::fromUtf8(expected));
            // Core's texts take the same forms, also without going through the application.
            EXPECT_EQ(translate(c.context, c.source, nullptr, c.n), expected);
        }
    }
}

TEST_F(InstalledLanguage, CatalogueNamesAndTemplateTitlesAreShownInEnglishOnlyInTheEnglishInterface) {
    installLanguage(*QCoreApplication::instance(), Language::English);
    EXPECT_EQ(shownName("Klappstuhl"), "Folding chair");
    EXPECT_EQ(shownName("Stühle & Sitzmöbel"), "Chairs & seating");
    EXPECT_EQ(shownName("Hochzeit"), "Wedding");
    // What the table does not know, a name the user typed, stays as it is.
    EXPECT_EQ(shownName("Bühne Nord"), "Bühne Nord");
    installLanguage(*QCoreApplication::instance(), Language::German);
    // German shows the stored name unchanged, so the English table must no longer be consulted
    // after the switch.
    EXPECT_EQ(shownName("Klappstuhl"), "Klappstuhl");
}

TEST_F(InstalledLanguage, EveryCatalogueNameGroupAndTemplateHasAnEnglishName) {
    installLanguage(*QCoreApplication::instance(), Language::English);
    // Gathers what the program ships with and shows by name, so that an addition without an
    // English entry fails here.
    std::vector<std::string> names;
    for (const CatalogEntry& entry : *AppResources::catalog())
        names.push_back(entry.name);
    for (const std::string& category : CatalogTaxonomy::categories())
        names.push_back(category);
    for (const CatalogGroup& group : CatalogTaxonomy::groups())
        names.push_back(group.title());
    for (const JSONValue& entry : AppResources::templates()) {
        names.emplace_back(entry["name"].string());
        // Descriptions go through the same table as names, so each template needs two entries.
        names.emplace_back(entry["description"].string());
    }
    // Reads the table directly, because shownName returns a name it does not know unchanged.
    // Through shownName alone, a missing entry would look like a name that is the same in both
    // languages.
    QFile file(QString::fromStdString((AppResources::root() / "i18n" / "names_en.json").string()));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QJsonObject table = QJsonDocument::fromJson(file.readAll()).object().value("names").toObject();
    for (const std::string& name : names) {
        // A missing key gives an empty string, so a missing entry and an empty one are reported
        // alike.
        const QString english = table.value(QString::fromStdString(name)).toString();
        EXPECT_FALSE(english.isEmpty()) << name << " has no English name in i18n/names_en.json";
        if (!english.isEmpty()) {
            // Having an entry is not enough: shownName has to return that same text.
            EXPECT_EQ(shownName(name), english.toStdString());
        }
    }
}

TEST_F(InstalledLanguage, TheEnglishCatalogueIsSearchedAndSortedByItsEnglishNames) {
    installLanguage(*QCoreApplication::instance(), Language::English);
    QTemporaryDir folder;
    // The store gets settings in a temporary folder, so the test neither reads nor changes the
    // user's own. The folder is declared first and therefore outlives the settings file in it.
    QSettings settings(folder.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat);
    EditorStore::Environment environment;
    environment.settings = &settings;
    EditorStore store(Project("Test"), environment);
    store.setSearch("folding");
    std::vector<std::string> types;
    for (const CatalogEntry& entry : store.visibleCatalog())
        types.push_back(entry.type);
    // Compares the type, which does not depend on the language. The stored name is the German
    // "Klappstuhl", so "folding" can only match through the English name.
    EXPECT_NE(std::find(types.begin(), types.end(), "foldchair"), types.end());
    // The German name still finds it.
    store.setSearch("Klappstuhl");
    EXPECT_FALSE(store.visibleCatalog().empty());
    store.setSearch("");
    const std::vector<CatalogEntry> all = store.visibleCatalog();
    // With fewer than two entries the loop below would compare nothing and pass.
    ASSERT_GE(all.size(), 2u);
    for (std::size_t i = 1; i < all.size(); ++i)
        EXPECT_LE(localizedCompare(shownName(all[i - 1].name), shownName(all[i].name)), 0) << all[i].name;
}

TEST_F(InstalledLanguage, CoresAndTheEditorsMessagesAreShownInEnglish) {
    Project project = kovela::testing_support::projectOfRooms({R"({"id":"r1","name":"Saal","objects":[]})"});
    CustomModel model;
    model.entry = {"", "Bühne", 3, 1, 2, "#336699", "stage"};
    model.category = "Technik";
    // The model data has the letters "glTF" but no valid content behind them, which brings out the
    // reason for damage that the first case expects.
    CustomCatalog::add(project, model, {"b.glb", "model/gltf-binary", "glTF broken"}, {"b.obj", "", "x"});
    Guest guest;
    guest.firstName = "Pia";
    const std::vector<Guest> guests{guest};
    // One index serves both languages, because the room has no objects and so holds no table or
    // seat label that could differ.
    const SeatingIndex index(project);
    // Turns the exception into its text so that it can be compared like the other cases. If
    // nothing is thrown, the fixed text returned fails the comparison and says why.
    const auto refusal = [](const std::string& file) {
        try {
            ModelImport::convert(file, ModelImport::defaultOptions());
        } catch (const std::exception& error) {
            return std::string(error.what());
        }
        return std::string("no refusal");
    };
    const struct {
        const char* what;
        // A function, not a finished string: the message has to be built anew after each language
        // is installed. A string made with the table would keep the language of that moment.
        std::function<std::string()> shown;
        // Only the beginning of the shown text is compared with this. The heading case can thus
        // leave out the guest row that follows it, while the catering case spells out its rows:
        // one guest with neither table nor menu gives a row of 1 and a total of 1.
        const char* german;
        const char* english;
    } cases[] = {
        {"a damaged model's reason", [&] { return CustomCatalog::damaged(project).at(0); },
         "Eigenes Modell „Bühne“ wird als Quader gezeigt. Das Modell ist beschädigt: keine glTF-Binärdatei.",
         "Own model “Bühne” is shown as a box. The model is damaged: not a binary glTF file."},
        {"the guest export's headings", [&] { return GuestCsv::write(guests, index).substr(3); },
         "Vorname;Nachname;Gruppe;Menü;Zusage;Tisch;Platz;E-Mail;Notiz\r\n",
         "First name;Last name;Group;Menu;RSVP;Table;Seat;Email;Notes\r\n"},
        {"the catering list",
         [&] { return GuestCsv::writeCatering(cateringCounts(guests, index)).substr(3); },
         "Tisch;Menü;Anzahl\r\nohne Tisch;ohne Menü;1\r\nGesamt;ohne Menü;1\r\n",
         "Table;Menu;Count\r\nno table;no menu;1\r\nTotal;no menu;1\r\n"},
        {"a model the import cannot read", [&] { return refusal("/nonexistent/stand.obj"); },
         "„stand.obj“ ist keine lesbare Datei.", "“stand.obj” is not a readable file."},
    };
    for (Language language : {Language::German, Language::English}) {
        ASSERT_TRUE(installLanguage(*QCoreApplication::instance(), language));
        for (const auto& c : cases) {
            // Called after the install, so the text is made in the language under test.
            const std::string shown = c.shown();
            // strlen and substr both count bytes, so umlauts and quotation marks do not shift the
            // cut. A shown text that is too short stays shorter than the expected one and fails.
            EXPECT_EQ(shown.substr(0, std::strlen(language == Language::German ? c.german : c.english)),
                      language == Language::German ? c.german : c.english)
                << c.what;
        }
    }
}

TEST_F(InstalledLanguage, AnEnglishGuestExportIsReadBackInEitherLanguage) {
    Project project = kovela::testing_support::projectOfRooms({R"({"id":"r1","name":"Saal","objects":[]})"});
    ASSERT_TRUE(installLanguage(*QCoreApplication::instance(), Language::English));
    Guest guest;
    guest.firstName = "Pia";
    guest.lastName = "Roth";
    guest.rsvp = "ja";
    // Written while English is installed, so the headings are "First name;Last name" and so on.
    // German is installed before the text is read back.
    const std::string english = GuestCsv::write({guest}, SeatingIndex(project));
    ASSERT_TRUE(installLanguage(*QCoreApplication::instance(), Language::German));
    const GuestTable table = GuestCsv::read(english);
    // The columns are recognised by their English headings under the German interface, in the
    // order in which they were written. A heading tied to the current language would be missed
    // here.
    EXPECT_EQ(table.mapping,
              (std::vector<GuestColumn>{GuestColumn::FirstName, GuestColumn::LastName, GuestColumn::Group,
                                        GuestColumn::Menu, GuestColumn::Rsvp, GuestColumn::Table,
                                        GuestColumn::Seat, GuestColumn::Email, GuestColumn::Notes}));
    const GuestImport import = GuestCsv::prepare(project, table, table.mapping);
    ASSERT_EQ(import.guests.size(), 1u);
    EXPECT_EQ(import.guests[0].lastName, "Roth");
    // The answer is stored as the German "ja" whatever the interface, so an English export must
    // lead back to exactly that value.
    EXPECT_EQ(import.guests[0].rsvp, "ja");
}

TEST_F(InstalledLanguage, MadeUpTableAndSeatLabelsAreShownInTheLanguageAndReadInEither) {
    using kovela::testing_support::banquetProject;
    const Project project = banquetProject();
    // "Tisch A" and "1-2" are stored; table tb has no name and its seats no numbers.
    const struct {
        Language language;
        const char* table;
        const char* seat;
    } shown[] = {{Language::German, "Tisch 2", "Platz 1"}, {Language::English, "Table 2", "Seat 1"}};
    for (const auto& c : shown) {
        ASSERT_TRUE(installLanguage(*QCoreApplication::instance(), c.language));
        // Built inside the loop, after the install, so that its made-up labels can follow the
        // language.
        const SeatingIndex index(project);
        EXPECT_EQ(index.table("ta")->label, "Tisch A");
        // Table tb has no stored name and is shown by its number, with the word for table in the
        // current language.
        EXPECT_EQ(index.table("tb")->label, c.table);
        EXPECT_EQ(index.seat("b1")->label, c.seat);
        EXPECT_EQ(index.seat("r2")->label, "1-2");
    }

    // What a prepared list names, read in either interface.
    const struct {
        const char* table;
        const char* seat;
        const char* tableId; // "" when nothing is found
        const char* seatId;
    } rows[] = {
        {"Tisch 2", "Platz 2", "tb", "b2"},
        {"Table 2", "Seat 2", "tb", "b2"},
        {"2", "1", "tb", "b1"},
        {"Tisch 2", "Seat 1", "tb", "b1"},
        {"Tisch A", "Seat 3", "ta", "a3"},
        {"", "1-2", "", "r2"},
        // A stored name is read only as it is.
        {"Table A", "", "", ""},
    };
    // Each row is read under both interfaces, because a list may have been prepared in the other
    // language. Words may be mixed ("Tisch 2" with "Seat 1") or left out ("2" with "1" finds b1).
    // A seat label alone is enough, as "1-2" finds r2, and the table id then stays empty.
    for (Language language : {Language::German, Language::English}) {
        ASSERT_TRUE(installLanguage(*QCoreApplication::instance(), language));
        for (const auto& row : rows) {
            GuestTable table;
            table.rows = {{"Pia Roth", row.table, row.seat}};
            // The row is built by hand without headings, so the mapping is given here and must
            // match the order of its three cells.
            const GuestImport import = GuestCsv::prepare(
                project, table, {GuestColumn::FullName, GuestColumn::Table, GuestColumn::Seat});
            // The guest is taken even when the place is not found, as with "Table A"; only the ids
            // stay empty.
            ASSERT_EQ(import.guests.size(), 1u);
            const std::string what =
                std::string(row.table) + " / " + row.seat + " in " + std::string(code(language));
            EXPECT_EQ(import.guests[0].tableId, row.tableId) << what;
            EXPECT_EQ(import.guests[0].seatId, row.seatId) << what;
        }
    }

    // A list written in one language places its guests again in the other.
    Project seated = project;
    // A copy gets the guest, and project itself stays without one. The lists read back are
    // prepared against project, so Pia is not already there as a duplicate.
    Guests::setList(seated, {kovela::testing_support::guest("1", "Pia", "Roth", "", "b2")});
    for (Language from : {Language::German, Language::English}) {
        ASSERT_TRUE(installLanguage(*QCoreApplication::instance(), from));
        // Guest b2 has no stored seat number, so what gets written is a made-up label, such as
        // "Platz 2", that depends on the language.
        const std::string written = GuestCsv::write(Guests::list(seated), SeatingIndex(seated));
        ASSERT_TRUE(installLanguage(*QCoreApplication::instance(),
                                    from == Language::German ? Language::English : Language::German));
        const GuestTable table = GuestCsv::read(written);
        const GuestImport import = GuestCsv::prepare(project, table, table.mapping);
        ASSERT_EQ(import.guests.size(), 1u);
        EXPECT_EQ(import.guests[0].seatId, "b2") << code(from);
        // Finding the seat is checked together with the count of places that could not be matched,
        // which has to stay at zero.
        EXPECT_EQ(import.unresolvedPlaces, 0u) << code(from);
    }
}

// Without a catalogue no plural form can be chosen, so the source text is used and only the number
// goes in: with 3, "%n Räume (%n)" becomes "3 Räume (3)".
TEST(Translation, WithoutATranslatorTextsStayGermanWithTheirCount) {
    // What core does before the program installs a language: the count replaces every %n.
    EXPECT_EQ(translate("Nowhere", "%n Räume (%n)", nullptr, 3), "3 Räume (3)");
    // Without a count there is nothing to replace, and the text comes back as given.
    EXPECT_EQ(translate("Nowhere", "Raum"), "Raum");
}

} // namespace
