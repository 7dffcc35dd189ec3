#pragma once
#include "platform/Surface.h"

#include <QByteArray>
#include <QString>

// The picture of a BMP file's bytes as the picture loader reads it (every depth, the RLE forms,
// bottom-up and top-down). Pixels the file holds no data for (the gaps an RLE stream
// skips) are white rather than whatever memory the decoder left there.
// A null surface when the bytes are no BMP the loader can decode, a damaged one (the file ends before
// the last row of its pixels: its pixel data is missing or cut short), one with the 12-byte core
// header (which the header test refuses too), or one whose header states a size beyond the decode
// limit (platform/DecodeLimit.h).
Surface ReadBmpPicture(const QByteArray& bytes);

// The pixels the decoder draws from a BMP file's bytes, without the checks above for damage and
// for the core header: as far as the stream goes, the rest white. A null surface when the headers
// are refused, the colour table or a stretch of an RLE8 stream is cut, or the size is beyond the
// decode limit.
Surface DecodeBmpPixels(const QByteArray& bytes);

// What of a BMP file's bytes differs from a plain bottom-up picture with all its rows, worded for
// a person or a script: "top-down BMP: the header says 74 x -94", "pixel data missing: 0 of 94
// rows" (for the uncompressed and RLE forms, whose rows can be counted). Empty when there is
// nothing to say.
QString DescribeBmpShortfall(const QByteArray& bytes);
