#pragma once
#include "imaging/BytePath.h"
#include "imaging/WriteFailure.h"
#include "platform/PictureHeader.h"
#include "platform/Surface.h"

#include <QAnyStringView>
#include <QByteArray>
#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

// The picture formats the program lists, shows, edits and writes: one row each, read by the
// listing, the browser's pages, its copy and save commands, the editor's saves and ravlo-tool.
// A new format is a row in PictureFormats() (PictureFormat.cpp) with its functions.

enum class PictureFormat { Bmp, Png };

// A form a format's save writes, with what is said of it. Each is one object, which the format's
// save rule (imaging/SavePicture.h) names when it has written it.
struct SaveForm {
    const char* words;        // ravlo-tool's words for what it wrote: "8-bit BMP"
    const char* savedMessage; // what the user is told: "256形式で保存しました" (source text)
    bool palettised = false;  // ravlo-tool says its colours with it: "8-bit BMP, 12 colours"
    const char* why = "";     // why the save chose it, as ravlo-tool info adds it: " (more than 236 colours)"
};

// What a save did: the form written (none when nothing was), or why nothing was (no failure for an
// empty picture).
struct SaveOutcome {
    const SaveForm* savedAs = nullptr;
    std::optional<WriteFailure> failure;
    int error = 0; // with a failure: the system's number (errno) of what failed, when known
};

struct PictureFormatRow {
    PictureFormat format;
    const char* name;                      // "bmp": ravlo-tool's word for it, and the extension a save-as gives
    std::array<const char*, 2> extensions; // the extensions that name it, compared exactly, in the order ravlo-tool says them: "bmp", "BMP"
    const char* typeName;                  // "BMP": the file type as ravlo-tool names it
    std::string_view mark;                 // the bytes every file of it begins with, which tell standard input's format: "BM"
    const char* saveWords;                 // what its save writes, for ravlo-tool's help: "a PNG"
    const char* dialogFilter;              // its type in the save dialogs, "description|pattern" (source text)
    // What the file's first bytes (up to kHeaderBytes) state; nothing when they are no header.
    std::optional<PictureHeader> (*headerOf)(const uint8_t* bytes, size_t count);
    // The depth as ravlo-tool info words it ("8-bit", "8-bit RGB"); empty when the header ends before it.
    QByteArray (*depthWords)(const PictureHeader& header);
    // Draws the file onto `box` at the top left, clipped to the box; pixels the picture does not
    // cover are kept and a drawn picture is new to the companion library. False, with the box
    // untouched, when the file is missing, unreadable, damaged or claims a size beyond the decode
    // limit (platform/DecodeLimit.h).
    bool (*loadToBox)(Surface& box, const QString& path);
    // What the file holds short of a whole picture, for a person or a script ("pixel data
    // missing: 0 of 94 rows"); empty when nothing, or when the format tells nothing.
    QString (*shortfall)(const QString& path);
    // The save rule (imaging/SavePicture.h) and the form it would write for a picture when it succeeds.
    SaveOutcome (*save)(const Surface& picture, const QString& path, ReplacingFileGroup* group);
    const SaveForm* (*saveKind)(const Surface& picture);
};

// Every format, in the order of the save dialog's types (the first is type 1).
std::span<const PictureFormatRow> PictureFormats();
const PictureFormatRow& FormatRow(PictureFormat format);

// The format an extension names, compared exactly ("BMP"/"bmp", "PNG"/"png"); none for any other.
std::optional<PictureFormat> PictureFormatOf(QAnyStringView extension);
// The format the extension of a path's final name names (GetExtention).
std::optional<PictureFormat> PictureFormatOfPath(const QString& path);
// The format of ravlo-tool's word for it: "bmp", "png".
std::optional<PictureFormat> PictureFormatNamed(const QByteArray& name);

// The header of an open file as the format reads it: its first kHeaderBytes bytes at most.
std::optional<PictureHeader> ReadPictureHeader(const HeaderFile& file, PictureFormat format);
// The header test of the listing: the header says 74 x 94 (PassesHeaderTest); nothing is decoded.
bool CheckPictureSize(const HeaderFile& file, PictureFormat format);
// The file type and depth as ravlo-tool info prints them: "BMP, 8-bit", "PNG, 8-bit RGB", or the
// type alone when the header ends before the depth.
QByteArray TypeAndDepth(PictureFormat format, const PictureHeader& header);

// Draws the picture at `path` onto `box` with the loader of the format its final name's extension
// names, whatever bytes the name holds; false for any other extension.
bool LoadPictureToBox(Surface& box, BytePath& path);

// A format's type in the save dialogs, in the session's language.
QString DialogFilterText(const PictureFormatRow& row);
// The save dialog's types, every format's filter joined: "DIBビットマップ (*.bmp)|*.bmp|png (*.png)|*.png".
QString SaveDialogFilter();
// A format's type number in that dialog, from 1.
int SaveDialogType(PictureFormat format);
// The format a save dialog type outside the list saves as (the dialog named a filter that is not
// in it), whatever rows the table holds.
inline constexpr PictureFormat kUnlistedDialogTypeFormat = PictureFormat::Png;
// The format of the dialog's type number in `formats` (the table's rows unless given);
// kUnlistedDialogTypeFormat for a number out of range.
PictureFormat FormatOfSaveDialogType(int type, std::span<const PictureFormatRow> formats = PictureFormats());
