// Renders the application icon's drawing to the PNG files of an icon theme:
//   render-app-icon AppIcon.svg OUTPUT/hicolor 16 24 32 ...
// writes OUTPUT/hicolor/<n>x<n>/apps/kovela.png for every size n.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

// Rasterises one SVG drawing at each requested pixel size and saves the results in the folder
// layout of an icon theme. Sizes are handled in argument order, and the first error ends the run,
// so files written for earlier sizes remain.
int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc < 4) {
        std::fprintf(stderr, "usage: render-app-icon DRAWING.svg THEME-FOLDER SIZE...\n");
        return 2;
    }
    QSvgRenderer drawing(QString::fromLocal8Bit(argv[1]));
    if (!drawing.isValid()) {
        std::fprintf(stderr, "render-app-icon: %s is not a drawing\n", argv[1]);
        return 1;
    }
    QDir theme(QString::fromLocal8Bit(argv[2]));
    for (int i = 3; i < argc; ++i) {
        bool ok = false;
        int size = QString::fromLocal8Bit(argv[i]).toInt(&ok);
        // Text that is not a number leaves ok false; the upper limit bounds the memory for one
        // image.
        if (!ok || size <= 0 || size > 4096) {
            std::fprintf(stderr, "render-app-icon: bad size %s\n", argv[i]);
            return 2;
        }
        // Both %1 marks take the same value, so 48 gives 48x48/apps.
        QString folder = QStringLiteral("%1x%1/apps").arg(size);
        if (!theme.mkpath(folder)) {
            std::fprintf(stderr, "render-app-icon: cannot create %s\n", qPrintable(theme.filePath(folder)));
            return 1;
        }
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        // A new QImage has undefined pixels, so it is cleared before drawing.
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, true);
        drawing.render(&painter, QRectF(0, 0, size, size));
        painter.end();
        QString file = theme.filePath(folder + QStringLiteral("/kovela.png"));
        if (!image.save(file, "PNG")) {
            std::fprintf(stderr, "render-app-icon: cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
