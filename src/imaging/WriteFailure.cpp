#include "imaging/WriteFailure.h"

#include <QFileInfo>
#include <QSaveFile>

MessageRequest WriteFailureMessage(const WriteFailure& failure)
{
    MessageRequest request;
    request.title = QStringLiteral("エラー発生！");
    request.text = QStringLiteral("エラー番号 ") + QString::number(failure.number) + QLatin1Char(' ') + failure.description;
    request.icon = MsgIcon::Exclamation;
    request.buttons = MsgButtons::Ok;
    return request;
}

WriteFailure DiagnoseWriteFailure(const QString& path)
{
    const QFileInfo target(path);
    if (path.isEmpty() || target.isDir())
        return {52, QStringLiteral("ファイル名が正しくありません。")};
    const QFileInfo folder(target.absolutePath());
    if (!folder.isDir())
        return {76, QStringLiteral("パスが見つかりません。")};
    if (!folder.isWritable() || (target.exists() && !target.isWritable()))
        return {70, QStringLiteral("書き込みが許可されていません。")};
    return {61, QStringLiteral("ファイルを書き込めませんでした。")};
}

std::optional<WriteFailure> WriteFileReplacing(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    if (!path.isEmpty() && file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
        return std::nullopt;
    // The unfinished temporary file is removed with `file`.
    return DiagnoseWriteFailure(path);
}
