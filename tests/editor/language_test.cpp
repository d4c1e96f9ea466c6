// The interface's language: chosen from the locale or the menu, installed into Qt and core.
#include "core/translation.h"
#include "editor/language.h"

#include <QCoreApplication>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>

using namespace kovela::core;
using namespace kovela::editor;

namespace {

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
    for (const auto& c : cases)
        EXPECT_EQ(languageOfLocale(c.locale), c.language) << c.locale;
}

// Sets the four variables for one case and puts the old values back.
class LocaleEnvironment : public testing::Test {
protected:
    static constexpr std::array<const char*, 4> names{"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};

    void SetUp() override {
        for (std::size_t i = 0; i < names.size(); ++i)
            if (qEnvironmentVariableIsSet(names[i])) m_saved[i] = qgetenv(names[i]);
    }
    void TearDown() override {
        for (std::size_t i = 0; i < names.size(); ++i)
            m_saved[i] ? qputenv(names[i], *m_saved[i]) : qunsetenv(names[i]);
    }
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
        EXPECT_EQ(systemLanguage(), c.language)
            << (c.values[0] ? c.values[0] : "-") << " " << (c.values[3] ? c.values[3] : "-");
    }
}

TEST_F(LocaleEnvironment, TheMenuChoiceWinsOverTheLocaleAndSurvivesInTheSettings) {
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("settings.ini"));
    set({nullptr, nullptr, nullptr, "de_DE.UTF-8"});
    {
        QSettings settings(file, QSettings::IniFormat);
        EXPECT_EQ(chosenLanguage(settings), std::nullopt);
        EXPECT_EQ(startLanguage(settings), Language::German);
        setChosenLanguage(settings, Language::English);
    }
    QSettings settings(file, QSettings::IniFormat);
    EXPECT_EQ(startLanguage(settings), Language::English);
    // A value the program does not know falls back to the locale.
    settings.setValue(QStringLiteral("language"), QStringLiteral("fr"));
    EXPECT_EQ(startLanguage(settings), Language::German);
}

class InstalledLanguage : public testing::Test {
protected:
    void TearDown() override { installLanguage(*QCoreApplication::instance(), Language::German); }
};

TEST_F(InstalledLanguage, EnglishReachesQtAndCoreAndGermanComesBack) {
    ASSERT_TRUE(installLanguage(*QCoreApplication::instance(), Language::English));
    EXPECT_EQ(currentLanguage(), Language::English);
    EXPECT_EQ(QCoreApplication::translate("MenuBar", "Sichern"), QStringLiteral("Save"));
    EXPECT_EQ(translate("MenuBar", "Rückgängig"), "Undo");
    EXPECT_EQ(shownNumber(0.45, 2), "0.45");
    EXPECT_EQ(QLocale().toString(1.5, 'f', 1), QStringLiteral("1.5"));

    installLanguage(*QCoreApplication::instance(), Language::German);
    EXPECT_EQ(QCoreApplication::translate("MenuBar", "Sichern"), QStringLiteral("Sichern"));
    EXPECT_EQ(translate("MenuBar", "Rückgängig"), "Rückgängig");
    EXPECT_EQ(shownNumber(0.45, 2), "0,45");
    EXPECT_EQ(shownNumber(-140.0, 1), "-140,0");
    EXPECT_EQ(QLocale().toString(1.5, 'f', 1), QStringLiteral("1,5"));
}

TEST(Translation, WithoutATranslatorTextsStayGermanWithTheirCount) {
    // What core does before the program installs a language: the count replaces every %n.
    EXPECT_EQ(translate("Nowhere", "%n Räume (%n)", nullptr, 3), "3 Räume (3)");
    EXPECT_EQ(translate("Nowhere", "Raum"), "Raum");
}

} // namespace
