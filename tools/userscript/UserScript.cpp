// A scripted user for the real program. Qt loads it as a generic plug-in
//   QT_PLUGIN_PATH=<build>/plugins QT_QPA_GENERIC_PLUGINS=userscript:<script file> build/bin/ravlo
// and it then runs the script's steps, one at a time, on the program's own event loop, as a user at
// the keyboard and mouse would. One step a line ("#" starts a comment), arguments after " | ":
//
//   wait TITLE                      until a window whose title starts with TITLE is shown
//   gone TITLE                      until no such window is shown
//   action TITLE | TEXT             chooses the window's menu entry TEXT
//   key TITLE | KEYS                types KEYS ("Ctrl+Q", "Esc") into the window
//   close TITLE                     closes the window as its close box does
//   click TITLE | NAME              clicks the left button on the window's control whose tool tip
//                                   or caption is NAME
//   tool TITLE | BAR | BUTTON       clicks button BUTTON (from 1, separators counted) of tool bar BAR
//   pick TEXT                       clicks the entry TEXT of the open pop-up menu
//   shot FILE | TITLE [| TITLE...]  saves the screen under those windows (their frames too) as FILE
//   sleep MS
//   dark                            the Fusion style with a dark palette, as a desktop's dark theme
//
// TITLE "@modal" is the open modal dialog. A step that cannot be done within ten seconds ends the
// program with status 3 and a line on standard error naming the step. Steps that open a modal
// dialog or a menu do not return until it closes; the next steps run inside it.
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QGenericPlugin>
#include <QKeySequence>
#include <QMenu>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kStepTimeoutMs = 10000;
// Time for the window system to map and draw what the last step changed before a screenshot.
constexpr int kSettleMs = 400;

struct Step {
    int line;
    QString command;
    QStringList args;
};

class UserScript : public QObject {
public:
    explicit UserScript(QList<Step> steps) : m_steps(std::move(steps))
    {
        m_timer.setInterval(20);
        connect(&m_timer, &QTimer::timeout, this, &UserScript::tick);
        m_timer.start();
        m_stepClock.start();
    }

private:
    void tick()
    {
        if (m_next >= m_steps.size() || m_stepClock.elapsed() < m_waitMs)
            return;
        const Step& step = m_steps[m_next];
        if (!ready(step)) {
            if (m_stepClock.elapsed() > kStepTimeoutMs)
                fail(step, QStringLiteral("not done within %1 ms; windows shown: %2").arg(kStepTimeoutMs).arg(shownTitles()));
            return;
        }
        // A step that opens a dialog or a menu returns only when it closes, and the following
        // steps run from this timer inside it; so the step runs outside the timer's own call
        // (a timer does not fire again while its call is running).
        ++m_next;
        m_stepClock.restart();
        m_waitMs = 0;
        QMetaObject::invokeMethod(this, [this, step] { run(step); }, Qt::QueuedConnection);
    }

    bool ready(const Step& step) const
    {
        if (step.command == QLatin1String("wait"))
            return window(step.args.value(0));
        if (step.command == QLatin1String("gone"))
            return !window(step.args.value(0));
        if (step.command == QLatin1String("shot"))
            return m_stepClock.elapsed() >= kSettleMs;
        return true;
    }

    void run(const Step& step)
    {
        const QString& c = step.command;
        if (c == QLatin1String("wait") || c == QLatin1String("gone"))
            return;
        if (c == QLatin1String("sleep")) {
            m_waitMs = step.args.value(0).toInt();
            return;
        }
        if (c == QLatin1String("dark"))
            return dark();
        if (c == QLatin1String("pick"))
            return pick(step);
        if (c == QLatin1String("shot"))
            return shot(step);
        QWidget* w = window(step.args.value(0));
        if (!w)
            fail(step, QStringLiteral("no window \"%1\"").arg(step.args.value(0)));
        if (c == QLatin1String("action"))
            return action(step, *w);
        if (c == QLatin1String("key"))
            return key(step, *w);
        if (c == QLatin1String("close")) {
            w->close();
            return;
        }
        if (c == QLatin1String("click"))
            return click(step, *w);
        if (c == QLatin1String("tool"))
            return tool(step, *w);
        fail(step, QStringLiteral("unknown step"));
    }

    // Qt's Fusion style with a dark grey palette (light text), as Qt derives one from its button colour.
    static void dark()
    {
        QApplication::setStyle(QStringLiteral("Fusion"));
        QApplication::setPalette(QPalette(QColor(53, 53, 53)));
    }

    static QString shownTitles()
    {
        QStringList titles;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible())
                titles << QLatin1Char('"') + w->windowTitle() + QLatin1Char('"');
        return titles.join(QStringLiteral(", "));
    }

    static QWidget* window(const QString& title)
    {
        if (title == QLatin1String("@modal"))
            return QApplication::activeModalWidget();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && !title.isEmpty() && w->windowTitle().startsWith(title))
                return w;
        return nullptr;
    }

    void action(const Step& step, QWidget& w)
    {
        for (QAction* a : w.findChildren<QAction*>())
            if (a->text() == step.args.value(1) && a->isEnabled()) {
                a->trigger();
                return;
            }
        fail(step, QStringLiteral("no menu entry \"%1\"").arg(step.args.value(1)));
    }

    void key(const Step& step, QWidget& w)
    {
        const QKeySequence keys(step.args.value(1));
        if (keys.isEmpty())
            fail(step, QStringLiteral("no keys"));
        // Shortcuts reach only the active window.
        w.activateWindow();
        if (!QTest::qWaitForWindowActive(&w))
            fail(step, QStringLiteral("the window does not become active"));
        QWidget* target = w.focusWidget() ? w.focusWidget() : &w;
        for (int i = 0; i < keys.count(); ++i)
            QTest::keyClick(target, keys[i].key(), keys[i].keyboardModifiers());
    }

    void click(const Step& step, QWidget& w)
    {
        const QString& name = step.args.value(1);
        for (QWidget* control : w.findChildren<QWidget*>())
            if (control->isVisible() && (control->toolTip() == name || control->property("text").toString() == name)) {
                // The press may open a menu whose later steps close the window (and the control).
                const QPointer<QWidget> pressed(control);
                QTest::mousePress(control, Qt::LeftButton);
                if (pressed)
                    QTest::mouseRelease(control, Qt::LeftButton);
                return;
            }
        fail(step, QStringLiteral("no control \"%1\"").arg(name));
    }

    void tool(const Step& step, QWidget& w)
    {
        const QList<QToolBar*> bars = w.findChildren<QToolBar*>();
        const int bar = step.args.value(1).toInt();
        const int button = step.args.value(2).toInt();
        if (bar >= 1 && bar <= bars.size()) {
            const QList<QAction*> buttons = bars[bar - 1]->actions();
            if (button >= 1 && button <= buttons.size())
                if (QWidget* b = bars[bar - 1]->widgetForAction(buttons[button - 1])) {
                    QTest::mouseClick(b, Qt::LeftButton);
                    return;
                }
        }
        fail(step, QStringLiteral("no tool bar button %1 on bar %2").arg(button).arg(bar));
    }

    void pick(const Step& step)
    {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget()))
            for (QAction* a : menu->actions())
                if (a->text() == step.args.value(0)) {
                    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
                    return;
                }
        fail(step, QStringLiteral("no open menu with \"%1\"").arg(step.args.value(0)));
    }

    void shot(const Step& step)
    {
        QRect area;
        for (const QString& title : step.args.mid(1)) {
            QWidget* w = window(title);
            if (!w)
                fail(step, QStringLiteral("no window \"%1\"").arg(title));
            area |= w->frameGeometry();
        }
        QScreen* screen = QApplication::primaryScreen();
        if (area.isEmpty())
            area = screen->geometry();
        const QPixmap picture = screen->grabWindow(0, area.x(), area.y(), area.width(), area.height());
        if (!picture.save(step.args.value(0)))
            fail(step, QStringLiteral("cannot write %1").arg(step.args.value(0)));
    }

    [[noreturn]] static void fail(const Step& step, const QString& why)
    {
        std::fprintf(stderr, "userscript: line %d (%s): %s\n", step.line, qPrintable(step.command), qPrintable(why));
        std::fflush(stderr);
        std::_Exit(3);
    }

    QList<Step> m_steps;
    qsizetype m_next = 0;
    QTimer m_timer;
    QElapsedTimer m_stepClock;
    qint64 m_waitMs = 0;
};

QList<Step> readScript(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        std::fprintf(stderr, "userscript: cannot read %s\n", qPrintable(path));
        std::_Exit(3);
    }
    QList<Step> steps;
    int line = 0;
    for (const QString& text : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        ++line;
        const QString trimmed = text.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char('#')))
            continue;
        const qsizetype blank = trimmed.indexOf(QLatin1Char(' '));
        Step step{line, trimmed.left(blank), {}};
        if (blank > 0)
            for (const QString& arg : trimmed.mid(blank + 1).split(QLatin1Char('|')))
                step.args << arg.trimmed();
        steps << step;
    }
    return steps;
}

} // namespace

class UserScriptPlugin : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "userscript.json")
public:
    QObject* create(const QString& key, const QString& argument) override
    {
        if (key.compare(QLatin1String("userscript"), Qt::CaseInsensitive) != 0)
            return nullptr;
        return new UserScript(readScript(argument));
    }
};

#include "UserScript.moc"
