/*
 * Keeps the interface's language as process-wide state: the current value, Kovela's translator and
 * Qt's. A start takes the stored choice or, without one, the first environment variable that names
 * a locale. useLanguage then drops the old translators and sets the locale, the decimal separator
 * and core's translate function before it loads the catalogue; installLanguage runs it first and
 * adds what needs an application object. Later calls to shownName and currentLanguage read the
 * state left behind.
 */
#include "editor/language.h"

#include "core/translation.h"
#include "editor/app_resources.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLibraryInfo>
#include <QSettings>
#include <QTranslator>

#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>

namespace kovela::editor {

namespace {

const QString languageKey = QStringLiteral("language");

Language current = Language::German;
// Null when the catalogue could not be loaded; translateDirectly then returns the source text.
std::unique_ptr<QTranslator> kovelaTranslator;
// Stays null in English, and in German when Qt's catalogue is missing.
std::unique_ptr<QTranslator> qtTranslator;

// Core's texts go to Kovela's catalogue directly, so that they are translated also in a program
// without an application object (kovela-cli before a command needs one).
std::string translateDirectly(const char* context, const char* source, const char* disambiguation, int n) {
    QString text;
    if (kovelaTranslator) text = kovelaTranslator->translate(context, source, disambiguation, n);
    if (text.isEmpty()) text = QString::fromUtf8(source);
    // A translator called directly leaves the count's placeholder in the text, so it is filled in
    // here: n = 3 turns "%n weitere" into "3 weitere". A negative n means that the text has no
    // count.
    if (n >= 0) text.replace(QStringLiteral("%n"), QString::number(n));
    return text.toStdString();
}

// Also right after useLanguage alone, when nothing was installed: removing a translator the
// application does not know only returns false.
void removeTranslators() {
    if (QCoreApplication::instance()) {
        if (kovelaTranslator) QCoreApplication::removeTranslator(kovelaTranslator.get());
        if (qtTranslator) QCoreApplication::removeTranslator(qtTranslator.get());
    }
    kovelaTranslator.reset();
    qtTranslator.reset();
}

} // namespace

// The view covers a whole string literal, so its data() ends in a zero; useLanguage relies on that
// when it builds the catalogue's name.
std::string_view code(Language language) {
    return language == Language::German ? "de" : "en";
}

// Matches the exact lower-case codes only. Anything else gives no language, which lets
// startLanguage fall back to the system's.
std::optional<Language> languageFromCode(std::string_view code) {
    if (code == "de") return Language::German;
    if (code == "en") return Language::English;
    return std::nullopt;
}

// The character after "de" must end the language part: "de_AT" and "de.UTF-8" are German, "den" is
// not. The size is tested first, so that locale[2] exists when it is read.
Language languageOfLocale(std::string_view locale) {
    const bool german = locale.starts_with("de") &&
                        (locale.size() == 2 || locale[2] == '_' || locale[2] == '.' || locale[2] == '@');
    return german ? Language::German : Language::English;
}

Language systemLanguage() {
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (!value || !*value) continue;
        std::string_view locale(value);
        // LANGUAGE lists languages by preference: the first one counts.
        if (const auto colon = locale.find(':'); colon != std::string_view::npos)
            locale = locale.substr(0, colon);
        // An empty first entry, as in ":en", passes the decision on to the next variable.
        if (locale.empty()) continue;
        // The first usable variable decides, whatever it names: LANGUAGE=fr with LANG=de_DE gives
        // English.
        return languageOfLocale(locale);
    }
    return Language::English;
}

std::optional<Language> chosenLanguage(const QSettings& settings) {
    return languageFromCode(settings.value(languageKey).toString().toStdString());
}

void setChosenLanguage(QSettings& settings, Language language) {
    settings.setValue(languageKey, QString::fromUtf8(code(language).data(), code(language).size()));
}

Language startLanguage(const QSettings& settings) {
    return chosenLanguage(settings).value_or(systemLanguage());
}

QLocale localeOf(Language language) {
    QLocale locale = language == Language::German ? QLocale(QLocale::German, QLocale::Germany)
                                                  : QLocale(QLocale::English, QLocale::UnitedStates);
    // "3600 W", never "3.600 W": the interface writes numbers without thousands separators.
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale;
}

QString shownDateTime(const QDateTime& when) {
    QLocale locale;
    // Qt's C locale spells the month out and adds seconds; ISO 8601 is its numeric form.
    if (locale.language() == QLocale::C) return when.toString("yyyy-MM-dd HH:mm");
    return locale.toString(when.date(), QLocale::ShortFormat) + " " +
           locale.toString(when.time(), QLocale::ShortFormat);
}

bool useLanguage(Language language) {
    removeTranslators();
    // Set before the catalogue is loaded: when that fails, numbers, dates and currentLanguage()
    // still follow the new language and only the texts stay in German.
    current = language;
    QLocale::setDefault(localeOf(language));
    core::setDecimalComma(language == Language::German);
    core::setTranslateFunction(translateDirectly);
    // German is the source language: its catalogue holds only the plural forms.
    kovelaTranslator = std::make_unique<QTranslator>();
    if (kovelaTranslator->load(
            QStringLiteral(":/i18n/kovela_%1.qm").arg(QString::fromUtf8(code(language).data()))))
        return true;
    kovelaTranslator.reset();
    return false;
}

bool installLanguage(QCoreApplication& application, Language language) {
    (void)application;
    // Must come first: it removes the translators of an earlier call and loads the one installed
    // next.
    bool complete = useLanguage(language);
    if (kovelaTranslator) QCoreApplication::installTranslator(kovelaTranslator.get());
    // Qt's own texts are English; German needs Qt's catalogue.
    if (language == Language::German) {
        qtTranslator = std::make_unique<QTranslator>();
        if (qtTranslator->load(localeOf(language), QStringLiteral("qtbase"), QStringLiteral("_"),
                               QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            QCoreApplication::installTranslator(qtTranslator.get());
        else
            qtTranslator.reset(), complete = false;
    }
    return complete;
}

std::string shownName(std::string_view name) {
    if (current != Language::English) return std::string(name);
    static std::map<std::string, std::string, std::less<>> table;
    static std::once_flag loaded;
    // Runs at the first call in English and is not repeated. When the file cannot be opened the
    // table stays empty and names come back unchanged. Afterwards the table is only read, so
    // lookups need no lock.
    std::call_once(loaded, [] {
        QFile file(QString::fromStdString((AppResources::root() / "i18n" / "names_en.json").string()));
        if (!file.open(QIODevice::ReadOnly)) return;
        const QJsonObject names = QJsonDocument::fromJson(file.readAll()).object().value("names").toObject();
        for (auto it = names.begin(); it != names.end(); ++it)
            table.emplace(it.key().toStdString(), it.value().toString().toStdString());
    });
    const auto found = table.find(name);
    return found == table.end() ? std::string(name) : found->second;
}

Language currentLanguage() {
    return current;
}

} // namespace kovela::editor
