#include "ui/app/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace kovela::ui::Translations {

bool installQt(QCoreApplication& application) {
    // The interface speaks German whatever the system's language; Qt's dialogs follow it.
    const QLocale german(QLocale::German, QLocale::Germany);
    auto* translator = new QTranslator(&application);
    if (!translator->load(german, QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

} // namespace kovela::ui::Translations
