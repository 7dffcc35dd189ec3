#pragma once
#include "shell/ProgramPlace.h"
#include "shell/iniRW.h"
#include "shell/ui/Form.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <typeindex>

class Dialogs;

// What the windows share: the program's folder, the settings file, the dialogs, and the windows
// themselves. Tests build one with a temporary program folder and scripted dialogs.
class App {
public:
    App(QString programFolder, Dialogs& dialogs, QString exeBaseName = QStringLiteral("ravlo"));
    App(const ProgramPlace& place, Dialogs& dialogs);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    const QString& programFolder() const { return m_programFolder; }
    const iniRW& ini() const { return m_ini; }
    Dialogs& dialogs() const { return m_dialogs; }

    // The folder or picture named on the command line, as its bytes (a picture's name need not be
    // text), which the browser opens on at its load instead of the stored folder; empty for none.
    const QByteArray& startPath() const { return m_startPath; }
    void setStartPath(QByteArray path) { m_startPath = std::move(path); }

    // The window F, loaded (created, then its Load handler run) when it is not loaded yet.
    template <class F> F& load() { return static_cast<F&>(load(F::kId, maker<F>())); }
    // Lets windows of lower libraries load F by its id alone (the splash loads the browser so).
    template <class F> void provide() { m_makers[size_t(F::kId)] = maker<F>(); }
    // The window with that id, loaded when it is not loaded yet; nullptr when it is not loaded and
    // nobody provided it.
    Form* load(FormId id);
    // The window F when it is loaded, else nullptr; never loads it.
    template <class F> F* loaded() const { return static_cast<F*>(loaded(F::kId)); }
    // The window with that id when it is loaded, else nullptr: for a window of a higher library,
    // whose type a lower one does not know.
    Form* loaded(FormId id) const { return m_forms[size_t(id)].get(); }

    // Unloads the window: runs its Unload handler once, hides it and deletes it later. Unloading
    // the last loaded window ends the program.
    void unload(Form& form);
    template <class F> void unload() { unload(F::kId); }
    void unload(FormId id)
    {
        if (Form* f = loaded(id))
            unload(*f);
    }
    // Unloads every window that is still loaded, asking none of them (the session ends).
    void unloadAll();
    // Closes the window as the user does: unloads it when its Form_QueryUnload agrees; false, with
    // everything left open, when it refused.
    bool close(Form& form);

    // What a file or folder dropped on one of the windows does, set by the browser, which shows it
    // (and opens a picture dropped on the editor's windows in the editor).
    using DropHandler = std::function<void(const QByteArray& path, FormId onto)>;
    void setDropHandler(DropHandler handler) { m_dropHandler = std::move(handler); }
    // Hands a dropped path to the browser, loading it first when it is provided and not loaded.
    void drop(const QByteArray& path, FormId onto);

    // The application's one T, made the first time it is asked for and kept until the application
    // ends, after its windows: state that outlives the windows using it (the editor's, whose
    // colour field keeps its hue from one opening to the next).
    template <class T> T& keep()
    {
        std::shared_ptr<void>& kept = m_kept[std::type_index(typeid(T))];
        if (!kept)
            kept = std::make_shared<T>();
        return *static_cast<T*>(kept.get());
    }

private:
    using Maker = std::function<std::unique_ptr<Form>(App&)>;
    template <class F> static Maker maker()
    {
        return [](App& app) -> std::unique_ptr<Form> { return std::make_unique<F>(app); };
    }
    Form& load(FormId id, const Maker& make);
    // Says, once, that a setting could not be stored.
    void tellNotStored(const QString& fileName, const QString& reason);

    std::map<std::type_index, std::shared_ptr<void>> m_kept; // destroyed last, after the windows
    QString m_programFolder;
    Dialogs& m_dialogs;
    QObject m_messages; // the messages of the settings' writes are posted to it
    iniRW m_ini;
    QByteArray m_startPath;
    DropHandler m_dropHandler;
    std::array<std::unique_ptr<Form>, size_t(FormId::Count)> m_forms;
    std::array<Maker, size_t(FormId::Count)> m_makers;
};
