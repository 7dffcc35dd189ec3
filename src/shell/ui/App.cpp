#include "shell/ui/App.h"

#include "platform/Dialogs.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMetaObject>

#include <algorithm>

App::App(QString programFolder, Dialogs& dialogs, QString exeBaseName)
    : App(ProgramPlace{programFolder, iniRW::settingsFilePath(programFolder, exeBaseName)}, dialogs)
{
}

App::App(const ProgramPlace& place, Dialogs& dialogs)
    : m_programFolder(place.folder), m_dialogs(dialogs), m_ini(place.settingsFile)
{
    // A write that waits for the lock finds its failure in a thread of its own: the message is
    // shown on the windows' thread, and not once the application is going.
    m_ini.setNotStoredHandler([this](const QString& fileName, const QString& reason) {
        QMetaObject::invokeMethod(&m_messages, [this, fileName, reason] { tellNotStored(fileName, reason); },
                                  Qt::QueuedConnection);
    });
}

App::~App()
{
    m_ini.setNotStoredHandler({});
    unloadAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void App::tellNotStored(const QString& fileName, const QString& reason)
{
    m_dialogs.message({QStringLiteral("Pictana"),
                       QCoreApplication::translate("App", "設定を保存できませんでした。\n%1\n（%2）").arg(fileName, reason),
                       MsgIcon::Exclamation, MsgButtons::Ok});
}

Form* App::load(FormId id)
{
    const Maker& make = m_makers[size_t(id)];
    if (!loaded(id) && !make)
        return nullptr;
    return &load(id, make);
}

Form& App::load(FormId id, const Maker& make)
{
    auto& slot = m_forms[size_t(id)];
    if (!slot) {
        // The slot is filled before Form_Load runs, so a handler that asks for this window gets it
        // instead of making a second.
        slot = make(*this);
        slot->Form_Load();
    }
    return *slot;
}

void App::unload(Form& form)
{
    auto& slot = m_forms[size_t(form.formId())];
    if (slot.get() != &form)
        return; // already going
    // Emptying the slot first makes a nested unload of the same window return at the check above,
    // so Form_Unload runs once.
    Form* going = slot.release();
    going->Form_Unload();
    going->hide();
    going->deleteLater();
    // The program ends when its last window goes, by whatever way it was closed. (Outside the
    // event loop, as in tests, this does nothing.)
    if (std::ranges::none_of(m_forms, [](const auto& f) { return bool(f); }))
        QCoreApplication::quit();
}

bool App::close(Form& form)
{
    if (!form.Form_QueryUnload())
        return false;
    unload(form);
    return true;
}

void App::unloadAll()
{
    for (auto& slot : m_forms)
        if (slot)
            unload(*slot);
}

void App::drop(const QByteArray& path, FormId onto)
{
    load(FormId::Main);
    if (m_dropHandler)
        m_dropHandler(path, onto);
}
