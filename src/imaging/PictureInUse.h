#pragma once
#include "platform/Dialogs.h"
#include "platform/PictureLock.h"

#include <QByteArray>

// Pictures that an editor has open (PictureLock), named by their bytes whatever they hold.

// The lock on the file at `path`; whether `lock` is on the file `path` names now.
PictureLock LockPicture(const QByteArray& path);
bool IsLockOn(const PictureLock& lock, const QByteArray& path);

// What the user is asked of a picture that another editor has open.
enum class InUseQuestion { Replace, Open };

// Asks "この画像は別のウィンドウで編集中です。<name>それでも上書きしますか？" (Replace) or
// "…それでも開きますか？" (Open) of the picture at `path`, question icon, Yes and No: true when
// the user answered Yes.
bool UseAnywayAnswered(Dialogs& dialogs, const QByteArray& path, InUseQuestion question);

// Before a save-as or a copy replaces `target`: true when no other editor has it open (the
// picture `own` holds, the asking editor's own, is none), or when the user, asked
// (InUseQuestion::Replace), answered Yes.
bool MayReplaceInUse(Dialogs& dialogs, const QByteArray& target, const PictureLock* own = nullptr);
