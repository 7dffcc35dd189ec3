#include "imaging/PictureInUse.h"

#include "imaging/BytePath.h"

#include <QCoreApplication>

PictureLock LockPicture(const QByteArray& path)
{
    BytePath file(path);
    return PictureLock(file.readable());
}

bool IsLockOn(const PictureLock& lock, const QByteArray& path)
{
    BytePath file(path);
    return lock.isOn(file.readable());
}

bool MayReplaceInUse(Dialogs& dialogs, const QByteArray& target, const PictureLock* own)
{
    if ((own && IsLockOn(*own, target)) || !LockPicture(target).heldElsewhere())
        return true;
    const QString text =
        QCoreApplication::translate("PictureInUse", "この画像は別のウィンドウで編集中です。\n%1\nそれでも上書きしますか？");
    return dialogs.message({QStringLiteral("Pictana"), text.arg(ShownName(target)), MsgIcon::Question, MsgButtons::YesNo})
           == MsgAnswer::Yes;
}
