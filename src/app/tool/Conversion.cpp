/*
 * Takes one picture from an input path to an output path for the tool, with the checks and the
 * wording of problems that go with it. Reading goes from ReadForConversion to ReadPicture, and
 * WriteConversion then reduces the colours and has WriteOutput save the result. The saved file is
 * not final until PlaceConversion has run on the same output path; ConvertOne does both steps in a
 * row. The outcome travels in one Converted, whose `problem` holds the text to show when `ok` is
 * false.
 */
#include "app/tool/Conversion.h"

#include "app/tool/FormatWords.h"
#include "imaging/PictureFormat.h"
#include "imaging/BitmapOp.h"
#include "platform/PictureSize.h"
#include "shell/Get_Extention.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// The bytes are copied at once, since a later strerror call may overwrite the text it returned.
QByteArray SystemReason(int error)
{
    return QByteArray(std::strerror(error));
}

// None means that the path, with links followed, is a regular file this process could open for
// reading just now.
std::optional<QByteArray> FileProblem(const QByteArray& path)
{
    struct stat st {};
    if (::stat(path.constData(), &st) != 0)
        return SystemReason(errno);
    if (S_ISDIR(st.st_mode))
        return SystemReason(EISDIR);
    if (!S_ISREG(st.st_mode))
        return QByteArray("not a regular file");
    // Opening tests the read permission itself. O_NONBLOCK matters if a FIFO takes the file's
    // place after the stat: a plain open would then wait for a writer.
    const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return SystemReason(errno);
    ::close(fd);
    return std::nullopt;
}

namespace {

// More than any 74 x 94 BMP or PNG needs; standard input is not read past it.
constexpr qint64 kMostInputBytes = 64 * 1024 * 1024;

// Why a header that does not pass the header test is refused, as the tool says it.
QByteArray HeaderRefusal(const PictureHeader& header)
{
    if (header.oldBmpHeader)
        return "a BMP with the 12-byte core header; only BMPs with the 40-byte info header (or a later one) are accepted";
    // A header without its format's mark is no picture at all, whatever size its bytes happen to say.
    if (!header.marked)
        return "not a readable picture";
    return QStringLiteral("the picture is %1 x %2 pixels; only 74 x 94 pictures are accepted")
        .arg(header.width)
        .arg(header.height)
        .toUtf8();
}

// The format whose mark the bytes begin with.
const PictureFormatRow* FormatMarking(const QByteArray& bytes)
{
    // Input shorter than a mark does not match it, so a truncated start is refused like foreign
    // bytes.
    for (const PictureFormatRow& row : PictureFormats())
        if (bytes.startsWith(QByteArrayView(row.mark.data(), qsizetype(row.mark.size()))))
            return &row;
    return nullptr;
}

} // namespace

// Copies standard input to a file in `folder` and returns its path, which lasts no longer than
// that file. The extension comes from the mark in the bytes, because ReadPicture picks the format
// by extension. `problem` is set only when none is returned.
std::optional<QString> TakeStandardInput(const QTemporaryDir& folder, QByteArray& problem)
{
    if (!folder.isValid()) {
        problem = "a temporary folder cannot be made: " + folder.errorString().toUtf8();
        return std::nullopt;
    }
    QFile input;
    if (!input.open(STDIN_FILENO, QIODevice::ReadOnly)) {
        problem = "standard input: " + input.errorString().toUtf8();
        return std::nullopt;
    }
    // One byte beyond the limit is asked for so that too much can be told from just enough:
    // 67108864 bytes pass, 67108865 are refused.
    const QByteArray bytes = input.read(kMostInputBytes + 1);
    const PictureFormatRow* format = FormatMarking(bytes);
    if (bytes.size() > kMostInputBytes || !format) {
        problem = "standard input: not a " + FormatTypes("or") + " picture";
        return std::nullopt;
    }
    const QString path = folder.filePath(QStringLiteral("standard-input.") + QLatin1String(format->name));
    QFile file(path);
    // write() may only fill QFile's buffer, so a full disk can first show at flush().
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush()) {
        problem = "standard input: " + file.errorString().toUtf8();
        return std::nullopt;
    }
    return path;
}

// Checks run from the file to its name, its header and its pixels, and the first that fails gives
// `reason`. On success `reason` is left untouched.
std::optional<Surface> ReadPicture(BytePath& path, QByteArray& reason)
{
    if (const std::optional<QByteArray> problem = FileProblem(path.bytes())) {
        reason = *problem;
        return std::nullopt;
    }
    const std::optional<PictureFormat> format = PictureFormatOf(GetExtention(path.nameText()));
    if (!format) {
        reason = "not a " + FormatNameChoice({}, ".") + " file";
        return std::nullopt;
    }
    // The header as the listing reads it decides, so that the tool takes exactly what the browser shows.
    const QString readable = path.readable();
    const std::optional<PictureHeader> header = ReadPictureHeader(HeaderFile(readable), *format);
    if (!header) {
        reason = "not a readable picture";
        return std::nullopt;
    }
    if (!PassesHeaderTest(*header)) {
        reason = HeaderRefusal(*header);
        return std::nullopt;
    }
    Surface box(kPictureWidth, kPictureHeight);
    const bool drawn = FormatRow(*format).loadToBox(box, readable);
    if (!drawn) {
        // What the file lacks, where the format can tell ("pixel data missing: 41 of 94 rows").
        const QString lack = FormatRow(*format).shortfall(readable);
        reason = lack.isEmpty() ? QByteArray("the picture is damaged and cannot be read") : lack.toUtf8();
        return std::nullopt;
    }
    return box;
}

// A known errno gives the text; with 0 the kind of failure stands in, so PathNotFound reads as
// ENOENT's message. The number in brackets follows the kind in both cases.
QByteArray WriteFailureReason(WriteFailure failure, int error)
{
    const auto errorOf = [&] {
        switch (failure) {
        case WriteFailure::BadFileName: return EISDIR;
        case WriteFailure::PathNotFound: return ENOENT;
        case WriteFailure::WriteDenied: return EACCES;
        case WriteFailure::WriteError: break;
        }
        return EIO;
    };
    return SystemReason(error != 0 ? error : errorOf()) + " (error " + QByteArray::number(FailureNumber(failure)) + ")";
}

QByteArray SavedAsWords(const SaveForm* form)
{
    return form ? form->words : "nothing";
}

QByteArray Describe(const SaveForm* form, const Surface& picture)
{
    const QByteArray words = SavedAsWords(form);
    return form && form->palettised ? words + ", " + QByteArray::number(DistinctColorCount(picture)) + " colours" : words;
}

bool WriteOutput(BytePath& out, const std::function<SaveOutcome(const QString& path)>& save, Converted& result)
{
    const QString target = out.writable();
    // errno is kept before any other call can change it; it counts only when `target` is empty.
    const int unwritable = errno;
    const std::optional<WriteFailure> refusal = target.isEmpty() ? out.writeRefusal() : std::nullopt;
    // Without a target nothing is saved: the null form leads to the failure branch below. A
    // refusal passes error 0, so its kind chooses the words; otherwise the kept errno does.
    const SaveOutcome outcome = target.isEmpty()
        ? SaveOutcome{nullptr, refusal.value_or(WriteFailure::WriteError), refusal ? 0 : unwritable}
        : save(target);
    if (!outcome.savedAs) {
        out.abandonWrite();
        result.problem = out.shown() + ": "
                         + (outcome.failure ? WriteFailureReason(*outcome.failure, outcome.error) : QByteArray("not written"));
        return false;
    }
    result.kind = outcome.savedAs;
    result.written = target;
    return true;
}

std::optional<Surface> ReadForConversion(BytePath& in, Converted& result)
{
    QByteArray reason;
    std::optional<Surface> picture = ReadPicture(in, reason);
    if (!picture)
        result.problem = in.shown() + ": " + reason;
    // What was read of a file refused for another reason (a top-down BMP) is said first.
    const std::optional<PictureFormat> inFormat = PictureFormatOf(GetExtention(in.nameText()));
    // A note can accompany a picture that was read as well as one refused. When the shortfall is
    // itself the reason for refusal, it is not said twice.
    if (inFormat && !FileProblem(in.bytes()))
        if (const QByteArray note = FormatRow(*inFormat).shortfall(in.readable()).toUtf8(); !note.isEmpty() && note != reason)
            result.note = in.shown() + ": " + note;
    return picture;
}

Converted WriteConversion(BytePath& in, BytePath& out, PictureFormat format, const ConvertOptions& options,
                          ReplacingFileGroup* group)
{
    Converted result;
    std::optional<Surface> picture = ReadForConversion(in, result);
    if (!picture)
        return result;
    if (options.colors && options.quality == PaletteQuality::Best)
        *picture = ReduceColorsBest(*picture, *options.colors);
    else if (options.colors)
        ReduceColors(*picture, *picture, kPictureWidth, kPictureHeight, *options.colors);
    // The picture is recorded after the reduction, so it shows the colours that are saved.
    result.picture = *picture;
    // Asked before the dry run returns, so a dry run reports a refused output too.
    if (const std::optional<WriteFailure> refusal = out.writeRefusal()) {
        result.problem = out.shown() + ": " + WriteFailureReason(*refusal);
        return result;
    }
    // `written` stays empty here, which makes PlaceConversion leave the output alone.
    if (options.dryRun) {
        result.kind = SaveKindOf(*picture, format);
        result.ok = true;
        return result;
    }
    result.ok = WriteOutput(out, [&](const QString& path) { return SavePictureAs(*picture, path, format, group); }, result);
    return result;
}

// `error` is the errno of a step that failed after the save, or 0 for none. Zero lets finishWrite
// put the file in place; anything else abandons it and turns the result into a failure. Results
// that already failed keep their own problem.
void PlaceConversion(BytePath& out, Converted& result, int error, bool synced)
{
    if (!result.ok || result.written.isEmpty())
        return;
    if (error == 0 && out.finishWrite(synced))
        return;
    if (error != 0)
        out.abandonWrite();
    result.ok = false;
    result.problem = out.shown() + ": the new file could not be put in place: " + SystemReason(error != 0 ? error : errno);
}

Converted ConvertOne(BytePath& in, BytePath& out, PictureFormat format, const ConvertOptions& options)
{
    Converted result = WriteConversion(in, out, format, options);
    PlaceConversion(out, result, 0);
    return result;
}

// Expects a bare file name, as the last dot anywhere is taken for the extension's. To a format
// named "png", "a.b.bmp" becomes "a.b.png" and "face" becomes "face.png".
QByteArray TargetName(const QByteArray& name, std::optional<PictureFormat> to)
{
    if (!to)
        return name;
    const qsizetype dot = name.lastIndexOf('.');
    return (dot < 0 ? name : name.left(dot)) + '.' + FormatRow(*to).name;
}

std::optional<QByteArray> FolderProblem(const QByteArray& folder)
{
    struct stat st {};
    if (::stat(folder.constData(), &st) != 0)
        return folder + ": " + SystemReason(errno);
    if (!S_ISDIR(st.st_mode))
        return folder + ": " + SystemReason(ENOTDIR);
    // Listing a folder needs the read permission, and reaching the files in it the search
    // permission. Writing is not tested here.
    if (::access(folder.constData(), R_OK | X_OK) != 0)
        return folder + ": " + SystemReason(errno);
    return std::nullopt;
}
