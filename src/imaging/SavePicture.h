#pragma once
#include "imaging/WriteFailure.h"
#include "platform/PictureFormat.h"
#include "platform/Surface.h"

#include <QString>
#include <optional>

enum class SavedAs {
    Nothing,       // no file was written (any old file is as it was)
    Bmp256,        // an 8-bit palettised BMP
    FullColorBmp,  // a 24-bit BMP
    Png,
};

// What a save did: the form written, or why nothing was (no failure for an empty picture).
struct SaveOutcome {
    SavedAs savedAs = SavedAs::Nothing;
    std::optional<WriteFailure> failure;
};

// Writes a picture the way every save command does. BMP: as 256 colours (reserving the ten system
// entries) when the picture has few enough colours, otherwise as a full-colour BMP. PNG: the
// 74 x 94 pixels at the top left. A file is replaced only by a complete new one; a failed write is
// reported as the 256-colour writer reports its own, never as saved.
SaveOutcome SavePictureAs(const Surface& picture, const QString& path, PictureFormat format);

// The number of distinct colours of the picture.
int DistinctColorCount(const Surface& picture);

// What SavePictureAs would write for the picture in that format, when the write succeeds:
// an 8-bit BMP for at most 236 colours, else a 24-bit BMP; a PNG. Nothing for an empty picture.
SavedAs SaveKindOf(const Surface& picture, PictureFormat format);
