#pragma once
#include "platform/Color.h"

#include <QString>
#include <optional>

// The one seam for everything that would block or leave the program: message boxes, the save
// dialog, the colour dialog and opening a document with the desktop. The program shows Qt's
// dialogs (platform/ui/QtDialogs.h); tests install a scripted implementation and read back what was asked.

enum class MsgIcon { None, Information, Exclamation, Critical, Question };
enum class MsgButtons { Ok, OkCancel, RetryCancel, YesNo, YesNoCancel };
enum class MsgAnswer { Ok, Cancel, Retry, Yes, No };

struct MessageRequest {
    QString title;
    QString text;
    MsgIcon icon = MsgIcon::None;
    MsgButtons buttons = MsgButtons::Ok;
};

struct SaveRequest {
    QString filter;          // "BMP (*.bmp)|*.bmp|PNG (*.png)|*.png": description|pattern pairs
    int filterIndex = 1;     // counted from 1
    QString title;
    QString initialName;     // file name or full path shown at opening
    QString initialFolder;   // may be empty
};

struct SaveAnswer {
    QString path;            // full path as chosen
    int filterIndex = 1;     // the type chosen, counted from 1
};

class Dialogs {
public:
    virtual ~Dialogs() = default;
    virtual MsgAnswer message(const MessageRequest& request) = 0;
    // std::nullopt when cancelled.
    virtual std::optional<SaveAnswer> saveFile(const SaveRequest& request) = 0;
    // std::nullopt when cancelled.
    virtual std::optional<ColorRef> chooseColor(ColorRef initial) = 0;
};
