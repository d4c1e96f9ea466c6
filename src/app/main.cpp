// The editor: one process, one window per project.
#include "ui/app/app_delegate.h"
#include "ui/app/translations.h"
#include "ui/controls/studio_style.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char** argv) {
    QApplication::setOrganizationName(QStringLiteral("Kovela"));
    QApplication::setApplicationName(QStringLiteral("Kovela"));
    QApplication::setDesktopFileName(QStringLiteral("kovela"));
    QApplication app(argc, argv);
    app.setStyle(QStringLiteral("Fusion"));
    app.setPalette(kovela::ui::StudioStyle::lightPalette());
    kovela::ui::Translations::install(app, kovela::ui::Translations::startLanguage());

    const QIcon icon = kovela::ui::AppDelegate::applicationIcon();
    if (!icon.isNull()) app.setWindowIcon(icon);

    kovela::ui::AppDelegate delegate;
    delegate.start(app.arguments());
    const int status = app.exec();
    // The last window has closed: every draft is written before the process ends.
    delegate.shutdown();
    return status;
}
