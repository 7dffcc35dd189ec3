#pragma once
#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstdint>

// The whole file; empty when it cannot be read.
inline QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The bits per pixel a BMP file's information header gives; 0 for a file too short to hold one.
inline int bmpBitsPerPixel(const QByteArray& bmp)
{
    return bmp.size() < 30 ? 0 : uint8_t(bmp[28]) | uint8_t(bmp[29]) << 8;
}
