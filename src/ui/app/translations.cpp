/*
 * Connects the interface to the editor's language functions, reading the start language from the
 * "Kovela" settings and passing the installation and its result straight through.
 */
#include "ui/app/translations.h"

#include <QCoreApplication>
#include <QSettings>

namespace kovela::ui::Translations {

editor::Language startLanguage() {
    // Where the windows' editors keep their preferences.
    const QSettings settings(QStringLiteral("Kovela"), QStringLiteral("Kovela"));
    return editor::startLanguage(settings);
}

bool install(QCoreApplication& application, editor::Language language) {
    return editor::installLanguage(application, language);
}

} // namespace kovela::ui::Translations
