#pragma once

#include <QColor>
#include <QImage>
#include <QRect>

namespace kovela::test {

// Icons are drawn in one colour on a transparent image: ink is any pixel with coverage.
inline int inkAlpha(const QImage& image, int x, int y) {
    return qAlpha(image.pixel(x, y));
}

// The smallest rectangle holding every pixel whose alpha is at least `threshold`; empty when none.
inline QRect inkBounds(const QImage& image, int threshold = 1) {
    QRect bounds;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (inkAlpha(image, x, y) >= threshold) bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds;
}

// The colour of the first fully covered pixel; invalid when there is none.
inline QColor solidInk(const QImage& image) {
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (inkAlpha(image, x, y) == 255) return image.pixelColor(x, y);
        }
    }
    return {};
}

inline QImage transparentImage(int width, int height) {
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

} // namespace kovela::test
