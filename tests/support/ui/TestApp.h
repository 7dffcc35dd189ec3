#pragma once
#include "ScriptedDialogs.h"
#include "shell/ui/App.h"

#include <QTemporaryDir>
#include <memory>

// An application object over a fresh temporary program folder and scripted dialogs.
// Put files into programFolder() before calling start() when a test needs them there.
struct TestApp {
    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    std::unique_ptr<App> app;

    QString programFolder() const { return dir.path(); }
    QString settingsFile() const { return dir.filePath(QStringLiteral("ravlo.ini")); }
    App& start()
    {
        app = std::make_unique<App>(dir.path(), dialogs);
        return *app;
    }
};

// Runs pending deferred deletions, so unloaded windows are really gone.
void flushDeletes();
