#ifndef TESTS_SUPPORT_IMAGECOMPARE_H
#define TESTS_SUPPORT_IMAGECOMPARE_H

#include <QImage>
#include <QRect>
#include <QtGlobal>

#include <algorithm>

inline QImage premultiplied(const QImage &image)
{
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// Largest difference of any channel, premultiplied, over the pixels of the
// two equally sized images that lie outside skip; 256 for other sizes.
inline int maxDifference(const QImage &a, const QImage &b, const QRect &skip = QRect())
{
    if (a.size() != b.size())
        return 256;
    const QImage left = premultiplied(a);
    const QImage right = premultiplied(b);
    int worst = 0;
    for (int y = 0; y < left.height(); ++y) {
        for (int x = 0; x < left.width(); ++x) {
            if (skip.contains(x, y))
                continue;
            const QRgb p = left.pixel(x, y);
            const QRgb q = right.pixel(x, y);
            worst = std::max({worst, qAbs(qAlpha(p) - qAlpha(q)), qAbs(qRed(p) - qRed(q)),
                              qAbs(qGreen(p) - qGreen(q)), qAbs(qBlue(p) - qBlue(q))});
        }
    }
    return worst;
}

#endif
