#pragma once
#include "platform/Dialogs.h"

#include <QStringList>

class QWidget;

// The dialogs a user sees: Qt's message box, file dialog and colour dialog, and the desktop's
// handler for documents.
class QtDialogs : public Dialogs {
public:
    MsgAnswer message(const MessageRequest& request) override;
    std::optional<SaveAnswer> saveFile(const SaveRequest& request) override;
    std::optional<ColorRef> chooseColor(ColorRef initial) override;
};

// "BMP (*.bmp)|*.bmp|PNG (*.png)|*.png" -> {"BMP (*.bmp)", "PNG (*.png)"}: the descriptions, with
// the pattern appended in brackets when the description does not already show it; patterns
// separated by ";" are separated by blanks, as Qt reads them.
QStringList qtFilters(const QString& filter);
