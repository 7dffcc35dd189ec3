#include "imaging/SavePicture.h"

#include "imaging/BmpFile.h"
#include "imaging/WriteFailure.h"
#include "imaging/bmp256Save.h"
#include "platform/PictureSize.h"
#include "platform/PngLibrary.h"

namespace {

SaveOutcome Saved(SavedAs kind, const QString& text)
{
    MessageRequest request;
    request.title = QStringLiteral("ravlo");
    request.text = text;
    request.icon = MsgIcon::None;
    request.buttons = MsgButtons::Ok;
    return {kind, request};
}

SaveOutcome NotSaved(const WriteFailure& failure)
{
    return {SavedAs::Nothing, WriteFailureMessage(failure)};
}

// The picture box's whole image as a 24-bit BMP.
std::optional<WriteFailure> SaveFullColorBmp(const Surface& picture, const QString& path)
{
    return WriteFileReplacing(path, FullColorBmpBytes(picture));
}

SaveOutcome SaveBmp(const Surface& picture, const QString& path)
{
    const Bmp256Result result = SaveBmp256(picture, path, true);
    if (result.code == kBmp256Written)
        return Saved(SavedAs::Bmp256, QStringLiteral("256形式で保存しました"));
    if (result.failure)
        return NotSaved(*result.failure);
    if (result.code != kBmp256TooManyColors)
        return {};
    if (const std::optional<WriteFailure> failure = SaveFullColorBmp(picture, path))
        return NotSaved(*failure);
    return Saved(SavedAs::FullColorBmp, QStringLiteral("フルカラー形式で保存しました(bmp)"));
}

SaveOutcome SavePng(const Surface& picture, const QString& path)
{
    if (!PngLibrary::DCSavetoPNG(picture, kPictureWidth, kPictureHeight, path, 0))
        return NotSaved(DiagnoseWriteFailure(path));
    return Saved(SavedAs::Png, QStringLiteral("保存しました(png)"));
}

} // namespace

SaveOutcome SavePictureAs(const Surface& picture, const QString& path, PictureFormat format)
{
    return format == PictureFormat::Bmp ? SaveBmp(picture, path) : SavePng(picture, path);
}
