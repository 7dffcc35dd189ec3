#pragma once
#include "imaging/BitmapOp.h"
#include "imaging/BytePath.h"
#include "imaging/SavePicture.h"
#include "platform/Surface.h"

#include <QByteArray>
#include <QTemporaryDir>

#include <cstdint>
#include <functional>
#include <optional>

// Reading one picture and writing it as the editor saves it, worded for the tool's messages:
// what the commands share.

// The system's own reason for an errno value ("No such file or directory").
QByteArray SystemReason(int error);

// Why `path` cannot be read as a picture file, judged before it is opened for a picture: it is
// missing, not a regular file (a folder, a FIFO, a device) or may not be read. None when it can.
std::optional<QByteArray> FileProblem(const QByteArray& path);

// Standard input's picture, kept in a file of a private temporary folder under the extension its
// first bytes tell, so that it is read as a named file is (at most 64 MB of it are read); the
// problem otherwise.
std::optional<QString> TakeStandardInput(const QTemporaryDir& folder, QByteArray& problem);

// Reads a picture that the browser lists (its header says 74 x 94: PassesHeaderTest) as the browser
// draws it into a thumbnail box; the reason otherwise.
std::optional<Surface> ReadPicture(BytePath& path, QByteArray& reason);

// A write failure as the tool says it: the system's reason and the failure's number
// ("Permission denied (error 70)"): the reason the system gave for the step that failed (`error`,
// an errno value) when known, else the reason the failure stands for.
QByteArray WriteFailureReason(WriteFailure failure, int error = 0);

// A form of file in words: "8-bit BMP", "24-bit BMP", "PNG", or "nothing" for none.
QByteArray SavedAsWords(const SaveForm* form);
// What was (or would be) written, for the line said of it: the form, and a palettised form's colours.
QByteArray Describe(const SaveForm* form, const Surface& picture);

struct ConvertOptions {
    std::optional<int16_t> colors;
    PaletteQuality quality = PaletteQuality::Editor; // how `colors` chooses its palette
    std::optional<PictureFormat> to;
    bool dryRun = false;
    bool shared = false;                     // one palette of `colors` for the whole folder
    std::optional<QByteArray> paletteFrom;   // or the palette of this 8-bit BMP
};

// One picture's conversion: read, reduce when asked, check that the target may be written, and
// write it (unless a dry run, which stops after the check).
struct Converted {
    bool ok = false;
    const SaveForm* kind = nullptr; // what was (or would be) written
    QByteArray problem; // "<name>: <reason>" on failure
    QByteArray note;    // what a refused file holds short of a whole picture (a top-down BMP), said before the problem
    Surface picture{0, 0};
    QByteArray description; // what was written, as Describe says it, where the picture is not kept
    QString written; // where the new file was written, before it was put in place (empty in a dry run)
};
Converted ConvertOne(BytePath& in, BytePath& out, PictureFormat format, const ConvertOptions& options);

// The first step of a conversion: the picture read, or nothing with result.problem set (and
// result.note, when the file's shortfall is not the problem itself).
std::optional<Surface> ReadForConversion(BytePath& in, Converted& result);

// ConvertOne in two steps, for a batch whose files wait for the disk together
// (ReplacingFileGroup, given as `group`): the conversion up to its file's being written, and then, told the written
// file's outcome (0 when it is in place, else the failure's number), the move to a name that is
// not text (see BytePath); a file not in place makes the conversion a failure. A group's move
// (`synced` false) leaves the folder's sync to the group.
Converted WriteConversion(BytePath& in, BytePath& out, PictureFormat format, const ConvertOptions& options,
                          ReplacingFileGroup* group = nullptr);
void PlaceConversion(BytePath& out, Converted& result, int error, bool synced = true);

// Writes a new file for `out` with `save` (given the path to write at: `out` itself, or a
// temporary name when the name asked for is not text); true with result.kind and result.written
// set, or false with result.problem.
bool WriteOutput(BytePath& out, const std::function<SaveOutcome(const QString& path)>& save, Converted& result);

// The name a conversion of `name` writes: the same, with the extension changed when `to` asks
// for a format.
QByteArray TargetName(const QByteArray& name, std::optional<PictureFormat> to);

// The reason a folder cannot be listed, or nothing when it can.
std::optional<QByteArray> FolderProblem(const QByteArray& folder);
