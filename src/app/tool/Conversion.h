#pragma once
#include "imaging/SavePicture.h"
#include "platform/Surface.h"
#include "app/tool/BytePath.h"

#include <QByteArray>

#include <cstdint>
#include <optional>

// Reading one picture and writing it as the editor saves it: what the commands share.

// Reads a 74 x 94 picture as the browser draws it into a thumbnail box; the problem otherwise.
std::optional<Surface> ReadPicture(BytePath& path, QByteArray& problem);

// What was (or would be) written, for the line said of it: the format, and an 8-bit BMP's colours.
QByteArray Describe(SavedAs kind, const Surface& picture);

struct ConvertOptions {
    std::optional<int16_t> colors;
    std::optional<PictureFormat> to;
    bool dryRun = false;
};

// One picture's conversion: read, reduce when asked, write (unless a dry run). `said` is the
// editor's confirmation, or the problem on failure.
struct Converted {
    bool ok = false;
    SavedAs kind = SavedAs::Nothing;
    QByteArray said;
    QByteArray note; // what was read of a broken BMP, for standard error before `said`
    Surface picture{0, 0};
};
Converted ConvertOne(BytePath& in, BytePath& out, PictureFormat format, const ConvertOptions& options);

// The reason a folder cannot be listed, or nothing when it can.
std::optional<QByteArray> FolderProblem(const QByteArray& folder);

// True when the path names a folder (or a link to one).
bool IsFolder(const QByteArray& path);

// `name` in `folder`, with one slash between them.
QByteArray InFolder(const QByteArray& folder, const QByteArray& name);
