#pragma once
#include "imaging/BytePath.h"
#include "imaging/PictureFormat.h"
#include "platform/Surface.h"

#include <QString>
#include <optional>

// Saving a picture: the save rules of the picture formats (each format's row in
// imaging/PictureFormat.h names its rule) and the save every command makes.

// A file is replaced only by a complete new one; a failed write is reported as the 256-colour
// writer reports its own, never as saved.

// BMP: as 256 colours (reserving the ten system entries) when the picture has at most 236
// colours, otherwise as a full-colour (24-bit) BMP.
extern const SaveForm kBmp256Form;
extern const SaveForm kFullColorBmpForm;
SaveOutcome SaveAsBmp(const Surface& picture, const QString& path, ReplacingFileGroup* group);
const SaveForm* BmpSaveKind(const Surface& picture);

// PNG: the 74 x 94 pixels at the top left.
extern const SaveForm kPngForm;
SaveOutcome SaveAsPng(const Surface& picture, const QString& path, ReplacingFileGroup* group);
const SaveForm* PngSaveKind(const Surface& picture);

// The number of distinct colours of the picture.
int DistinctColorCount(const Surface& picture);

// Writes a picture the way every save command does, by the format's save rule; with a group, the
// file is handed to it to be placed (platform/ReplacingFileGroup.h).
SaveOutcome SavePictureAs(const Surface& picture, const QString& path, PictureFormat format,
                          ReplacingFileGroup* group = nullptr);
// SavePictureAs for a path named by its bytes (imaging/BytePath.h), whatever bytes its final name
// holds; the failure when the path cannot be written at is judged as BytePath::writeRefusal does.
SaveOutcome SavePictureAt(const Surface& picture, BytePath& path, PictureFormat format);
// What SavePictureAs would write for the picture when the write succeeds; nothing for an empty picture.
const SaveForm* SaveKindOf(const Surface& picture, PictureFormat format);
