#pragma once
#include "platform/ui/IconContrast.h"

#include <QImage>
#include <QStringList>

#include <utility>

// The edge pixels of a picture's drawing (next to the face around it, or where the picture ends)
// that do not stand out kReadableContrast : 1 from `face`, as "x,y".
inline QStringList FaintEdge(const QImage& picture, const QColor& face)
{
    QStringList faint;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            if (!InDrawing(picture, x, y))
                continue;
            bool edge = false;
            for (const auto [dx, dy] : {std::pair{-1, 0}, std::pair{1, 0}, std::pair{0, -1}, std::pair{0, 1}}) {
                const int nx = x + dx, ny = y + dy;
                edge = edge || nx < 0 || ny < 0 || nx >= picture.width() || ny >= picture.height()
                    || !InDrawing(picture, nx, ny);
            }
            if (edge && ContrastRatio(ShownOver(picture, x, y, face), face) < kReadableContrast)
                faint << QStringLiteral("%1,%2").arg(x).arg(y);
        }
    return faint;
}
