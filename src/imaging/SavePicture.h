#pragma once
#include "platform/Dialogs.h"
#include "platform/PictureFormat.h"
#include "platform/Surface.h"

#include <QString>
#include <optional>

enum class SavedAs {
    Nothing,       // no file was written (any old file is as it was)
    Bmp256,        // an 8-bit palettised BMP
    FullColorBmp, // a 24-bit BMP
    Png,
};

struct SaveOutcome {
    SavedAs savedAs = SavedAs::Nothing;
    // The message to show: the confirmation of what was written, or why nothing was. None when the
    // picture was empty.
    std::optional<MessageRequest> message;
};

// Writes a picture the way every save command does. BMP: as 256 colours (reserving the ten system
// entries) when the picture has few enough colours, otherwise as a full-colour BMP. PNG: the
// 74 x 94 pixels at the top left. A file is replaced only by a complete new one; a failed write is
// reported as the 256-colour writer reports its own, never confirmed as saved.
SaveOutcome SavePictureAs(const Surface& picture, const QString& path, PictureFormat format);

// The number of distinct colours of the picture.
int DistinctColorCount(const Surface& picture);

// What SavePictureAs would write for the picture in that format, when the write succeeds:
// an 8-bit BMP for at most 236 colours, else a 24-bit BMP; a PNG. Nothing for an empty picture.
SavedAs SaveKindOf(const Surface& picture, PictureFormat format);
