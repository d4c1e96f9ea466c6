#pragma once

#include <QDateTime>
#include <QLocale>

#include <optional>
#include <string>
#include <string_view>

class QCoreApplication;
class QSettings;

namespace kovela::editor {

// The language of the interface. German is the source language of every text; English comes
// from the translation built from i18n/kovela_en.ts.
enum class Language { German, English };

// "de", "en": the stored form.
std::string_view code(Language language);
std::optional<Language> languageFromCode(std::string_view code);

// German for a de_* locale ("de_AT.UTF-8", "de"), English for anything else, "C", "POSIX" and an
// empty one included.
Language languageOfLocale(std::string_view locale);
// The first of LANGUAGE (its first entry), LC_ALL, LC_MESSAGES and LANG that is set.
Language systemLanguage();

// The language chosen in the menu ("Sprache"); none: the system's.
std::optional<Language> chosenLanguage(const QSettings& settings);
void setChosenLanguage(QSettings& settings, Language language);
// What a start uses: the chosen language, else the system's.
Language startLanguage(const QSettings& settings);

// Makes the language the interface's: Kovela's translation, Qt's own (dialogs, buttons, the
// context menus of text fields), the translator of core's texts, the decimal separator and the
// default locale. A second call replaces the first. False when a catalogue is missing (its texts
// then stay in the source language: German for Kovela's, English for Qt's).
bool installLanguage(QCoreApplication& application, Language language);
// The same for a program without an application object yet: core's texts, the decimal separator
// and the default locale (kovela-cli, which installs the language into the application a command
// creates).
bool useLanguage(Language language);
Language currentLanguage();

// A name of the catalogue (an entry, a category, a group) or a template's title or description as
// the interface shows it: English from the resources' table (i18n/names_en.json) in the English
// interface, else as it is. Types, document keys and what is stored never go through it.
std::string shownName(std::string_view name);

// How the language writes numbers and dates: de_DE or en_US.
QLocale localeOf(Language language);

// A numeric date and short time as the interface's language writes them (the default locale),
// for the footers of exported pages.
QString shownDateTime(const QDateTime& when);

} // namespace kovela::editor
