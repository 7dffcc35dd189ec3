#pragma once
#include "platform/Dialogs.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>

// Why a picture file could not be written: a number (never 0 to 4, which are the BMP writer's own
// codes) and a description, as the user is told them.
struct WriteFailure {
    int32_t number = 0;
    QString description;
};

// "エラー発生！" / "エラー番号 <number> <description>", exclamation icon, OK.
MessageRequest WriteFailureMessage(const WriteFailure& failure);

// What went wrong writing `path`, judged from the path once a write failed: a missing folder,
// a folder or file that may not be written, a name that is a folder or empty, or else the
// writing itself (a full disk, a device error).
WriteFailure DiagnoseWriteFailure(const QString& path);

// Writes `bytes` to `path` through a temporary file beside it that is renamed into place once
// complete, so a failure at any point leaves the old file as it was. A read-only file is not
// replaced. std::nullopt when the file was written.
std::optional<WriteFailure> WriteFileReplacing(const QString& path, const QByteArray& bytes);
