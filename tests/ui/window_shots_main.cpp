// Pictures of the project window on the start project at 1440 × 920, in every view mode and
// render quality, plus the dark scheme, the floor chooser, the display options, every open menu
// and every sheet in the light and the dark scheme, for a person to look at. Run on a screen of
// at least that size:
//   xvfb-run -s "-screen 0 1920x1080x24" build/tests/ui/kovela_window_shots [FOLDER] [--sheets] [--english]
// --sheets: the window and its sheets in both schemes only, without the slow render qualities.
// --english: the English interface (German otherwise, whatever the locale).
#include "editor/app_resources.h"
#include "ui/app/app_delegate.h"
#include "ui/app/translations.h"
#include "ui/controls/studio_style.h"
#include "ui/sheets/studio_sheet.h"
#include "ui/viewport/plan_scene_view.h"
#include "ui/workspace/plan_window.h"
#include "ui/workspace/planning_area.h"
#include "ui/workspace/sheet_host.h"
#include "ui/workspace/workspace_view.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <vector>

using namespace kovela;
using namespace kovela::core;
using namespace kovela::editor;
using namespace kovela::scene;
using namespace kovela::render;
using namespace kovela::ui;

namespace {

// Waits for a new frame, then until the view stops refining its picture.
bool settle(PlanSceneView* view) {
    // The count is taken before redraw() so that the wait below can only be met by a frame drawn
    // after this point, not by one that was already on screen.
    const long before = view->framesDrawn();
    view->redraw();
    // One frame may take up to 180 s. On a timeout the caller gets false: the loop over modes and
    // qualities counts that as a failure, the other callers go on and save what is there.
    if (!QTest::qWaitFor([&] { return view->framesDrawn() > before; }, 180000)) return false;
    long last = view->framesDrawn();
    QElapsedTimer quiet;
    quiet.start();
    // The picture counts as finished once 800 ms pass without a new frame. The counter is read
    // about every 100 ms, and a change starts the clock again: if the last change is noticed at
    // 700 ms, the loop ends at about 1500 ms.
    while (quiet.elapsed() < 800) {
        QTest::qWait(100);
        if (view->framesDrawn() != last) {
            last = view->framesDrawn();
            quiet.restart();
        }
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    QApplication::setOrganizationName(QStringLiteral("KovelaShots"));
    QApplication app(argc, argv);
    app.setStyle(QStringLiteral("Fusion"));
    app.setPalette(StudioStyle::lightPalette());
    app.setQuitOnLastWindowClosed(false);
    QStringList arguments = app.arguments().mid(1);
    const bool sheetsOnly = arguments.removeAll(QStringLiteral("--sheets")) > 0;
    // German unless asked for English: the pictures compare with earlier runs whatever the locale.
    const bool english = arguments.removeAll(QStringLiteral("--english")) > 0;
    Translations::install(app, english ? Language::English : Language::German);
    const QString folder = arguments.isEmpty() ? QStringLiteral(KOVELA_SCREENSHOT_DIR) : arguments.first();
    QDir().mkpath(folder);

    // Drafts and preferences of this run stay in a folder of its own.
    QTemporaryDir storage;
    AppResources::setStorageOverride(std::filesystem::path(storage.path().toStdString()));
    QSettings settings(storage.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat);
    EditorStore::Environment environment;
    environment.arguments = {QStringLiteral("kovela")};
    environment.settings = &settings;

    int failures = 0;
    {
        AppDelegate delegate(environment);
        EditorStore& store = *delegate.newWindow(AppDelegate::example());
        PlanWindow* window = delegate.windowOf(&store);
        window->resize(1440, 920);
        if (!QTest::qWaitForWindowExposed(window)) ++failures;
        PlanSceneView* view = window->workspace()->viewport();
        auto save = [&](const QImage& image, const QString& name) {
            const QString file = folder + "/" + name + ".png";
            if (!image.save(file)) ++failures;
            std::printf("%s\n", qPrintable(file));
        };

        // Every sheet over the window, in both schemes, as it is on screen.
        const SheetKind sheets[] = {SheetKind::Templates, SheetKind::Projects, SheetKind::Tools,
                                    SheetKind::Help,      SheetKind::Versions, SheetKind::Commands,
                                    SheetKind::PdfExport, SheetKind::Settings, SheetKind::Guests};
        const std::pair<bool, const char*> schemes[] = {{false, "hell"}, {true, "dunkel"}};
        for (const auto& [dark, schemeName] : schemes) {
            window->workspace()->setDark(dark);
            store.setViewMode(ViewMode::Perspective);
            store.setQuality(RenderQuality::Work);
            settle(view);
            save(window->grab().toImage(), QStringLiteral("window-%1").arg(QString::fromUtf8(schemeName)));
            std::vector<std::pair<SheetKind, QString>> pages;
            for (SheetKind kind : sheets) {
                if (kind != SheetKind::Tools) {
                    pages.emplace_back(kind, StudioSheet::title(kind));
                    continue;
                }
                // Every tool of the tools sheet.
                for (const char* tool : {"Prüfung", "Bestuhlung", "Material", "Strom", "Aufgaben"})
                    pages.emplace_back(kind, StudioSheet::title(kind) + "-" + QString::fromUtf8(tool));
            }
            for (const auto& [kind, pageName] : pages) {
                if (kind == SheetKind::Tools) store.setSelectedTool(pageName.section('-', 1).toStdString());
                store.setSheet(kind);
                QDialog* dialog = nullptr;
                const bool shown = QTest::qWaitFor(
                    [&] { return (dialog = window->workspace()->sheets()->dialog()) && dialog->isVisible(); },
                    10000);
                if (!shown || !QTest::qWaitForWindowExposed(dialog)) {
                    ++failures;
                    continue;
                }
                QTest::qWait(400); // thumbnails and lists fill in
                const QRect frame = dialog->frameGeometry();
                save(dialog->screen()
                         ->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height())
                         .toImage(),
                     QStringLiteral("sheet-%1-%2").arg(pageName, QString::fromUtf8(schemeName)));
                store.setSheet(std::nullopt);
                if (!QTest::qWaitFor([&] { return !window->workspace()->sheets()->dialog(); }, 10000))
                    ++failures;
            }
        }
        window->workspace()->setDark(false);

        // Every menu open over the window: item texts differ in length between the languages.
        for (QAction* item : window->menuBar()->actions()) {
            QMenu* menu = item->menu();
            if (!menu) continue;
            window->menuBar()->setActiveAction(menu->menuAction());
            if (!QTest::qWaitFor([&] { return menu->isVisible(); }, 5000)) {
                ++failures;
                continue;
            }
            QTest::qWait(200);
            const QRect area = window->frameGeometry().united(menu->frameGeometry());
            save(window->screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height()).toImage(),
                 QStringLiteral("menu-%1").arg(menu->objectName()));
            menu->hide();
            if (!QTest::qWaitFor([&] { return !menu->isVisible(); }, 5000))
                std::fprintf(stderr, "the menu %s stayed open\n", qPrintable(menu->objectName()));
        }

        const std::pair<ViewMode, const char*> modes[] = {
            {ViewMode::Perspective, "3d"}, {ViewMode::Top, "grundriss"}, {ViewMode::Building, "gebaeude"}};
        for (const auto& [mode, modeName] : modes) {
            if (sheetsOnly) break;
            for (RenderQuality quality : allRenderQualities) {
                store.setViewMode(mode);
                store.setQuality(quality);
                if (!settle(view)) ++failures;
                save(window->grab().toImage(), QStringLiteral("window-%1-%2")
                                                   .arg(QString::fromUtf8(modeName),
                                                        QString::fromUtf8(profile(quality).rawValue.data())));
            }
        }

        store.setViewMode(ViewMode::Perspective);
        store.setQuality(RenderQuality::Work);
        store.selectAll();
        window->workspace()->setDark(true);
        settle(view);
        save(window->grab().toImage(), QStringLiteral("window-dunkel-auswahl"));
        window->workspace()->setDark(false);
        store.select(std::nullopt, false, false);

        store.addFloor();
        store.setViewMode(ViewMode::Building);
        settle(view);
        save(window->grab().toImage(), QStringLiteral("window-gebaeude-etagen"));

        store.setViewMode(ViewMode::Perspective);
        window->workspace()->planning()->setDisplayOptionsOpen(true);
        settle(view);
        const QRect frame = window->frameGeometry();
        save(window->screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height()).toImage(),
             QStringLiteral("window-darstellung"));
        window->workspace()->planning()->setDisplayOptionsOpen(false);
    }
    AppResources::setStorageOverride(std::nullopt);
    return failures == 0 ? 0 : 1;
}
