#pragma once
#include <QWidget>

class App;

enum class FormId { About, Main, Tool, Paint, Rayer, Count };

// A top-level window of the program. App creates it on first use and then runs Form_Load; closing
// it (close box, a command, or another window's closing) goes through App::unload, which runs
// Form_Unload once and deletes the window. A user's closing asks Form_QueryUnload first (App::close).
class Form : public QWidget {
    Q_OBJECT
public:
    Form(App& app, FormId id);
    App& app() const { return m_app; }
    FormId formId() const { return m_id; }

    // The window's Load handler: runs once, after construction and before the window is shown.
    virtual void Form_Load() {}
    // Whether the window may close now, asked before a user's closing (its close box, a close
    // command) and never before the end of a session; false keeps it, and every other window, open.
    virtual bool Form_QueryUnload() { return true; }
    // The window's Unload handler: runs once, as the window goes.
    virtual void Form_Unload() {}

protected:
    void closeEvent(QCloseEvent* event) override;
    // A window that accepts drops (setAcceptDrops) takes a dragged local file or folder, the
    // first one named, and hands it to App::drop.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    App& m_app;
    FormId m_id;
};
