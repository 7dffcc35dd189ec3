/*
 * Guards a picture against being overwritten or opened while another editor holds it. Each byte
 * path goes through a BytePath, whose readable form the lock takes, and the user is asked only
 * when a lock is held elsewhere.
 */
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

bool UseAnywayAnswered(Dialogs& dialogs, const QByteArray& path, InUseQuestion question)
{
    // Indexed by the InUseQuestion value, so the texts must stay in the enumerators' order.
    static constexpr const char* kQuestions[] = {
        QT_TRANSLATE_NOOP("PictureInUse", "この画像は別のウィンドウで編集中です。\n%1\nそれでも上書きしますか？"),
        QT_TRANSLATE_NOOP("PictureInUse", "この画像は別のウィンドウで編集中です。\n%1\nそれでも開きますか？"),
    };
    const QString text = QCoreApplication::translate("PictureInUse", kQuestions[size_t(question)]);
    return dialogs.message({QStringLiteral("Pictana"), text.arg(ShownName(path)), MsgIcon::Question, MsgButtons::YesNo})
           == MsgAnswer::Yes;
}

bool MayReplaceInUse(Dialogs& dialogs, const QByteArray& target, const PictureLock* own)
{
    // Short-circuits: the asking editor's own picture passes before a second lock on it is tried.
    return (own && IsLockOn(*own, target)) || !LockPicture(target).heldElsewhere()
           || UseAnywayAnswered(dialogs, target, InUseQuestion::Replace);
}
