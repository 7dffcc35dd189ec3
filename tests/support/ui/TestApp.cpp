/*
 * Destroys objects waiting on deleteLater without running an event loop.
 */
#include "TestApp.h"

#include <QCoreApplication>
#include <QEvent>

void flushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
