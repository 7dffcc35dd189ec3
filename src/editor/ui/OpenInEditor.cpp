#include "editor/ui/OpenInEditor.h"

#include "editor/ui/frmPaint.h"
#include "editor/ui/frmTool.h"
#include "imaging/PictureInUse.h"
#include "platform/PictureSize.h"
#include "shell/ui/App.h"

#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWindow>

#include <memory>
#include <utility>

namespace {

// Whether the window system shows the window (or there is none to show it on).
bool IsExposed(const QWidget& window)
{
    return !window.windowHandle() || window.windowHandle()->isExposed();
}

// Runs its task once its window is on the screen and drawn, or after a longest wait all the same.
// A window manager frames a new window a moment after it is shown; until then its frame is
// unknown, a request to minimise it is lost, and a long task would hold up its first drawing. The
// drawing is the window's first paint once exposed: the task runs next, after the paint has been
// flushed to the screen. The wait runs in the program's own event loop, not a nested one: the
// window may be closed and deleted meanwhile, and then its task goes with it, not run.
class FirstDrawingWatch : public QObject {
public:
    FirstDrawingWatch(QWidget& window, std::function<void()> task, int waitMs)
        : QObject(&window), m_window(window), m_task(std::move(task))
    {
        window.installEventFilter(this);
        QTimer::singleShot(waitMs, this, &FirstDrawingWatch::run);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &m_window && event->type() == QEvent::Paint && IsExposed(m_window))
            QMetaObject::invokeMethod(this, &FirstDrawingWatch::run, Qt::QueuedConnection);
        return false;
    }

private:
    void run()
    {
        if (!m_task)
            return;
        const std::function<void()> task = std::exchange(m_task, nullptr);
        m_window.removeEventFilter(this);
        deleteLater();
        task();
    }

    QWidget& m_window;
    std::function<void()> m_task;
};

// Runs `then` at once when `window` is on the screen already, else once it is drawn there
// (FirstDrawingWatch), waiting at most `waitMs`.
void WhenFramed(const QPointer<QWidget>& window, std::function<void()> then, int waitMs)
{
    if (!window)
        return;
    if (IsExposed(*window) || waitMs <= 0) {
        then();
        return;
    }
    new FirstDrawingWatch(*window, std::move(then), waitMs);
}

} // namespace

bool OpenInEditor(App& app, const Surface& thumbnail, const QByteArray& fullPath, PictureLock lock)
{
    frmTool* open = app.loaded<frmTool>();
    if (!lock.holds()) {
        // The editor's own lock on a picture it opens again is no other program's.
        const bool reopening = open && open->HoldsPicture(fullPath);
        lock = LockPicture(fullPath);
        if (lock.heldElsewhere() && !reopening && !UseAnywayAnswered(app.dialogs(), fullPath, InUseQuestion::Open))
            return false;
    }
    // Another picture takes the place of the one being edited, as if that one were closed.
    if (open) {
        if (!open->Form_QueryUnload())
            return false;
        open->StartOver();
    }
    if (!IsLockOn(lock, fullPath))
        lock = LockPicture(fullPath); // the file was replaced meanwhile (saved on that question)
    frmTool& tool = app.load<frmTool>();
    frmPaint& canvas = app.load<frmPaint>();
    canvas.setFilePath(fullPath);
    EditorSession& session = tool.session();
    session.view().bitBlt(0, 0, kPictureWidth, kPictureHeight, &thumbnail, 0, 0, Rop::SrcCopy);
    session.RefreshCanvas(0, 0, kPictureWidth, kPictureHeight);
    session.MarkSaved();
    tool.HoldPicture(std::move(lock));
    // The canvas first: the picture is what the user waits for, and the window system draws the
    // windows in the order they are shown. The canvas keeps the focus, as the window painted on.
    canvas.show();
    tool.show();
    canvas.activateWindow();

    PlaceCanvasNextTo(tool, canvas);
    return true;
}

void OpenInEditorCanvasFirst(App& app, const Surface& thumbnail, const QByteArray& fullPath, PictureLock lock,
                             std::function<void()> afterwards)
{
    auto held = std::make_shared<PictureLock>(std::move(lock)); // kept until the editor takes it
    frmPaint& canvas = app.load<frmPaint>();
    canvas.setFilePath(fullPath);
    canvas.ShowBeforeSession(thumbnail);
    canvas.show();
    // Building the tool window takes longer than drawing the canvas: it waits until the canvas is
    // on the screen, and what comes after waits in turn for the tool window.
    WhenFramed(&canvas, [&app, thumbnail, fullPath, held, afterwards = std::move(afterwards)]() mutable {
        OpenInEditor(app, thumbnail, fullPath, std::move(*held));
        if (QWidget* tool = app.loaded(FormId::Tool))
            WhenFramed(tool, std::move(afterwards), kStartFramedWaitMs);
    }, kStartFramedWaitMs);
}

void PlaceCanvasNextTo(QWidget& upper, frmPaint& canvas)
{
    WhenFramed(&upper, [upper = QPointer<QWidget>(&upper), canvas = QPointer<frmPaint>(&canvas)] {
        if (upper && canvas)
            canvas->PlaceNextTo(*upper);
    }, 500);
}

void MinimiseWhenFramed(QWidget& window)
{
    WhenFramed(&window, [window = QPointer<QWidget>(&window)] {
        if (window)
            window->showMinimized();
    }, 5000);
}
