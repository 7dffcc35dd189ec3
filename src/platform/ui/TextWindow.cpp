#include "platform/ui/TextWindow.h"

#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

TextWindow::TextWindow(QWidget* owner) : QWidget(owner, Qt::Window)
{
    m_text = new QPlainTextEdit(this);
    m_text->setReadOnly(true);
    // Read-only still lets the text be selected and copied, by mouse and by keyboard.
    m_text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_text);
    resize(640, 480);
}

void TextWindow::placeOverOwner()
{
    // Centred over the window that asked, and wholly on its screen.
    const QWidget* owner = parentWidget();
    if (!owner || !owner->screen())
        return;
    const QRect screen = owner->screen()->availableGeometry();
    QRect frame(QPoint(), size().boundedTo(screen.size()));
    frame.moveCenter(owner->frameGeometry().center());
    frame.moveLeft(std::clamp(frame.left(), screen.left(), screen.right() + 1 - frame.width()));
    frame.moveTop(std::clamp(frame.top(), screen.top(), screen.bottom() + 1 - frame.height()));
    setGeometry(frame);
}

bool TextWindow::showFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    m_text->setPlainText(QString::fromUtf8(file.readAll()));
    setWindowTitle(QFileInfo(path).fileName());
    if (!isVisible())
        placeOverOwner();
    show();
    raise();
    activateWindow();
    return true;
}
