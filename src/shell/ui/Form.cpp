#include "shell/ui/Form.h"

#include "platform/CopiedFile.h"
#include "shell/ui/App.h"

#include <QCloseEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QTimer>

namespace {

QByteArray DroppedPath(const QMimeData* data)
{
    return data ? FirstLocalFile(*data) : QByteArray();
}

} // namespace

Form::Form(App& app, FormId id) : QWidget(nullptr), m_app(app), m_id(id)
{
    setAttribute(Qt::WA_DeleteOnClose, false); // App owns and deletes its windows
}

void Form::closeEvent(QCloseEvent* event)
{
    event->setAccepted(m_app.close(*this));
}

void Form::dragEnterEvent(QDragEnterEvent* event)
{
    if (!DroppedPath(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void Form::dragMoveEvent(QDragMoveEvent* event)
{
    if (!DroppedPath(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void Form::dropEvent(QDropEvent* event)
{
    const QByteArray path = DroppedPath(event->mimeData());
    if (path.isEmpty())
        return;
    event->acceptProposedAction();
    // The program the file came from waits until the drop is taken; what the drop opens (and any
    // question it asks) comes after.
    QTimer::singleShot(0, this, [this, path] { m_app.drop(path, m_id); });
}
