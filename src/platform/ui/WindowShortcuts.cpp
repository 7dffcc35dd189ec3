#include "platform/ui/WindowShortcuts.h"

#include <QAction>
#include <QKeyEvent>
#include <QWidget>

namespace {

// The key as a shortcut names it: the keypad's Page Down is Page Down.
QKeySequence PressedKey(const QKeyEvent& key)
{
    return QKeySequence(QKeyCombination(key.modifiers() & ~Qt::KeypadModifier, Qt::Key(key.key())));
}

class ShortcutPrecedence : public QObject {
public:
    explicit ShortcutPrecedence(QWidget& window) : QObject(&window), m_window(window) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::ShortcutOverride && IsWindowShortcut(*static_cast<QKeyEvent*>(event))) {
            // Not accepted: the control does not claim the key, so the shortcut runs.
            event->ignore();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool IsWindowShortcut(const QKeyEvent& key) const
    {
        const QKeySequence pressed = PressedKey(key);
        for (const QAction* action : m_window.actions())
            if (action->isEnabled() && action->shortcuts().contains(pressed))
                return true;
        return false;
    }

    QWidget& m_window;
};

class KeptKeys : public QObject {
public:
    KeptKeys(QWidget& control, const QList<QKeySequence>& keys) : QObject(&control), m_keys(keys) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::ShortcutOverride && m_keys.contains(PressedKey(*static_cast<QKeyEvent*>(event)))) {
            // Accepted: the control claims the key, which then reaches it as a key press.
            event->accept();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QList<QKeySequence> m_keys;
};

} // namespace

void GiveWindowShortcutsPrecedence(QWidget& window)
{
    auto* filter = new ShortcutPrecedence(window);
    for (QWidget* control : window.findChildren<QWidget*>())
        control->installEventFilter(filter);
}

void KeepKeysInControl(QWidget& control, const QList<QKeySequence>& keys)
{
    control.installEventFilter(new KeptKeys(control, keys));
}
