#include "platform/ui/TextWindow.h"

#include "platform/ui/WindowPlacement.h"

#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QVBoxLayout>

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
    if (const QWidget* owner = parentWidget())
        PlaceCentredOver(*this, *owner);
}

bool TextWindow::showFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    m_text->setPlainText(QString::fromUtf8(file.readAll()));
    setWindowTitle(QFileInfo(path).fileName());
    m_text->setAccessibleName(windowTitle());
    if (!isVisible())
        placeOverOwner();
    show();
    raise();
    activateWindow();
    return true;
}
