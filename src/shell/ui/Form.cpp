#include "shell/ui/Form.h"

#include "shell/ui/App.h"

#include <QCloseEvent>

Form::Form(App& app, FormId id) : QWidget(nullptr), m_app(app), m_id(id)
{
    setAttribute(Qt::WA_DeleteOnClose, false); // App owns and deletes its windows
}

void Form::closeEvent(QCloseEvent* event)
{
    event->setAccepted(m_app.close(*this));
}
