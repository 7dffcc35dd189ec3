#pragma once
#include "platform/Dialogs.h"

#include <QStringList>

#include <memory>

class QWidget;

// The dialogs a user sees: Qt's message box, file dialog and colour dialog, and the desktop's
// handler for documents.
// Each opens over the window whose command asks (the window of the user's last click, key or
// close box outside the dialogs and menus), made once the application object exists.
class QtDialogs : public Dialogs {
public:
    QtDialogs();
    ~QtDialogs() override;
    QtDialogs(const QtDialogs&) = delete;
    QtDialogs& operator=(const QtDialogs&) = delete;

    MsgAnswer message(const MessageRequest& request) override;
    std::optional<SaveAnswer> saveFile(const SaveRequest& request) override;
    std::optional<ColorRef> chooseColor(ColorRef initial) override;

private:
    QWidget* ownerWindow() const;

    class CommandWindow;
    std::unique_ptr<CommandWindow> m_commandWindow;
};

// "BMP (*.bmp)|*.bmp|PNG (*.png)|*.png" -> {"BMP (*.bmp)", "PNG (*.png)"}: the descriptions, with
// the pattern appended in brackets when the description does not already show it; patterns
// separated by ";" are separated by blanks, as Qt reads them.
QStringList qtFilters(const QString& filter);
