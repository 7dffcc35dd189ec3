#include "imaging/SavePicture.h"

#include "imaging/BmpFile.h"
#include "imaging/bmp256Save.h"
#include "platform/ColorIndex.h"
#include "platform/PictureSize.h"
#include "platform/PngLibrary.h"

#include <cerrno>


namespace {

SaveOutcome NotSaved(WriteFailure failure, int error)
{
    return {SavedAs::Nothing, failure, error};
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
        return {SavedAs::Bmp256, std::nullopt};
    if (result.failure)
        return NotSaved(*result.failure, result.error);
    if (result.code != kBmp256TooManyColors)
        return {};
    if (const std::optional<WriteFailure> failure = SaveFullColorBmp(picture, path, group))
        return NotSaved(*failure, errno);
    return {SavedAs::FullColorBmp, std::nullopt};
}

SaveOutcome SaveAsPng(const Surface& picture, const QString& path, ReplacingFileGroup* group)
{
    if (!PngLibrary::DCSavetoPNG(picture, kPictureWidth, kPictureHeight, path, 0, group)) {
        const int error = errno;
        return NotSaved(DiagnoseWriteFailure(path), error);
    }
    return {SavedAs::Png, std::nullopt};
}

// One pass through a hash of the colours seen: a batch counts every picture's colours.
int DistinctColorCount(const Surface& picture)
{
    ColorIndex colors(256);
    for (int y = 0; y < picture.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(picture.image().constScanLine(y));
        for (int x = 0; x < picture.width(); ++x)
            if (const uint32_t color = line[x] & 0xFFFFFFu; colors.find(color) < 0)
                colors.insert(color);
    }
    return colors.size();
}

SavedAs BmpSaveKind(const Surface& picture)
{
    return DistinctColorCount(picture) <= kMostOwnColors ? SavedAs::Bmp256 : SavedAs::FullColorBmp;
}

SavedAs PngSaveKind(const Surface&)
{
    return SavedAs::Png;
}

SaveOutcome SavePictureAs(const Surface& picture, const QString& path, PictureFormat format, ReplacingFileGroup* group)
{
    return FormatRow(format).save(picture, path, group);
}

SaveOutcome SavePictureAt(const Surface& picture, BytePath& path, PictureFormat format)
{
    SaveOutcome outcome;
    const bool saved = path.writeWith([&](const QString& at) {
        outcome = SavePictureAs(picture, at, format);
        return outcome.savedAs != SavedAs::Nothing;
    });
    if (saved)
        return outcome;
    return {SavedAs::Nothing, outcome.failure ? outcome.failure : path.writeRefusal().value_or(WriteFailure::WriteError)};
}

SavedAs SaveKindOf(const Surface& picture, PictureFormat format)
{
    if (picture.width() <= 0 || picture.height() <= 0)
        return SavedAs::Nothing;
    return FormatRow(format).saveKind(picture);
}
