/*
 * Saves a picture as BMP or PNG and reports the form it took, or why nothing was written.
 * SavePictureAs calls the save function in the format's row, and SaveKindOf asks the same row
 * which form a save would take, without writing. A null savedAs marks a save that did not happen,
 * so success is tested on that pointer.
 */
#include "imaging/SavePicture.h"

#include "imaging/BmpFile.h"
#include "imaging/bmp256Save.h"
#include "platform/ColorIndex.h"
#include "platform/PictureSize.h"
#include "platform/PngLibrary.h"

#include <QtGlobal>

#include <cerrno>

const SaveForm kBmp256Form = {"8-bit BMP", QT_TRANSLATE_NOOP("SaveCommands", "256形式で保存しました"), true};
const SaveForm kFullColorBmpForm = {"24-bit BMP", QT_TRANSLATE_NOOP("SaveCommands", "フルカラー形式で保存しました(bmp)"),
                                    false, " (more than 236 colours)"};
const SaveForm kPngForm = {"PNG", QT_TRANSLATE_NOOP("SaveCommands", "保存しました(png)")};

namespace {

SaveOutcome NotSaved(WriteFailure failure, int error)
{
    return {nullptr, failure, error};
}

// The picture box's whole image as a 24-bit BMP.
std::optional<WriteFailure> SaveFullColorBmp(const Surface& picture, const QString& path, ReplacingFileGroup* group)
{
    return WriteFileReplacing(path, FullColorBmpBytes(picture), group);
}

} // namespace

SaveOutcome SaveAsBmp(const Surface& picture, const QString& path, ReplacingFileGroup* group)
{
    const Bmp256Result result = SaveBmp256(picture, path, true, group);
    if (result.code == kBmp256Written)
        return {&kBmp256Form, std::nullopt};
    if (result.failure)
        return NotSaved(*result.failure, result.error);
    // Only too many colours leads on to the 24-bit form. An empty picture ends here with neither a
    // form nor a failure.
    if (result.code != kBmp256TooManyColors)
        return {};
    if (const std::optional<WriteFailure> failure = SaveFullColorBmp(picture, path, group))
        return NotSaved(*failure, errno);
    return {&kFullColorBmpForm, std::nullopt};
}

SaveOutcome SaveAsPng(const Surface& picture, const QString& path, ReplacingFileGroup* group)
{
    const bool written = PngLibrary::DCSavetoPNG(picture, kPictureWidth, kPictureHeight, path, 0, group);
    // FailureOfWrite keeps errno as the write left it, so no other call may come between the write
    // and this check.
    if (const std::optional<WriteFailure> failure = FailureOfWrite(written, path))
        return NotSaved(*failure, errno);
    return {&kPngForm, std::nullopt};
}

// One pass through a hash of the colours seen: a batch counts every picture's colours.
int DistinctColorCount(const Surface& picture)
{
    ColorIndex colors(256);
    for (int y = 0; y < picture.height(); ++y) {
        const uint32_t* line = picture.scanLine(y);
        // The top byte is masked off, so pixels that differ only there count as one colour.
        for (int x = 0; x < picture.width(); ++x)
            if (const uint32_t color = line[x] & 0xFFFFFFu; colors.find(color) < 0)
                colors.insert(color);
    }
    return colors.size();
}

const SaveForm* BmpSaveKind(const Surface& picture)
{
    // The limit must agree with SaveAsBmp, which reserves the system entries: 236 colours give the
    // 8-bit form, 237 the 24-bit one.
    return DistinctColorCount(picture) <= kMostOwnColors ? &kBmp256Form : &kFullColorBmpForm;
}

const SaveForm* PngSaveKind(const Surface&)
{
    return &kPngForm;
}

SaveOutcome SavePictureAs(const Surface& picture, const QString& path, PictureFormat format, ReplacingFileGroup* group)
{
    return FormatRow(format).save(picture, path, group);
}

SaveOutcome SavePictureAt(const Surface& picture, BytePath& path, PictureFormat format)
{
    SaveOutcome outcome;
    // The lambda writes to the name writeWith hands it, not to `path` itself, and leaves the
    // details of the attempt in `outcome`.
    const bool saved = path.writeWith([&](const QString& at) {
        outcome = SavePictureAs(picture, at, format);
        return outcome.savedAs != nullptr;
    });
    if (saved)
        return outcome;
    // The save's own failure comes first. Without one, the path's refusal is reported, and failing
    // that a plain write error.
    return {nullptr, outcome.failure ? outcome.failure : path.writeRefusal().value_or(WriteFailure::WriteError)};
}

const SaveForm* SaveKindOf(const Surface& picture, PictureFormat format)
{
    // Without this check an empty picture would count 0 colours and be announced as an 8-bit BMP,
    // which SaveAsBmp would not write.
    if (picture.width() <= 0 || picture.height() <= 0)
        return nullptr;
    return FormatRow(format).saveKind(picture);
}
