/*
 * Gives hand-drawn controls a role for screen readers and a way to be used from the keyboard.
 * SetAccessibleRole stores the role as a property on the widget; when Qt asks for the widget's
 * accessible interface, roleFactory reads it back and builds a RoleAccessible. Its press action
 * arrives at the control as Space key events, so the control must handle that key itself.
 */
#include "platform/ui/Accessible.h"

#include <QAccessibleActionInterface>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QWidget>

namespace {

constexpr char kRoleProperty[] = "ravloAccessibleRole";

// A control of a role set by SetAccessibleRole; one of the button roles is pressed by a Space key.
class RoleAccessible : public QAccessibleWidget {
public:
    RoleAccessible(QWidget* control, QAccessible::Role role) : QAccessibleWidget(control, role) {}

    QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        // Put first, ahead of the actions the base class offers; a disabled control does not list
        // it.
        if (pressable())
            names.prepend(pressAction());
        return names;
    }
    void doAction(const QString& name) override
    {
        if (name != pressAction() || !pressable())
            return QAccessibleWidget::doAction(name);
        // Both halves of the stroke are sent, for controls that act on the release. sendEvent
        // delivers before it returns, so the event can live on the stack.
        for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent key(type, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
            QCoreApplication::sendEvent(widget(), &key);
        }
    }

private:
    bool pressable() const
    {
        const QAccessible::Role r = role();
        return widget()->isEnabled() && (r == QAccessible::Button || r == QAccessible::ButtonMenu);
    }
};

QAccessibleInterface* roleFactory(const QString&, QObject* object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    // A widget without the property gets null, which leaves Qt to find its interface elsewhere.
    const QVariant role = object->property(kRoleProperty);
    return role.isValid() ? new RoleAccessible(static_cast<QWidget*>(object), QAccessible::Role(role.toInt()))
                          : nullptr;
}

class ArrowSteps : public QObject {
public:
    ArrowSteps(QObject* parent, std::function<void(int, int)> step) : QObject(parent), m_step(std::move(step)) {}
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        // Returning true keeps the arrow from the control's own key handling; other keys, Tab
        // among them, go through.
        switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Left: m_step(-1, 0); return true;
        case Qt::Key_Right: m_step(1, 0); return true;
        case Qt::Key_Up: m_step(0, -1); return true;
        case Qt::Key_Down: m_step(0, 1); return true;
        default: return false;
        }
    }

private:
    std::function<void(int, int)> m_step;
};

} // namespace

void SetAccessibleRole(QWidget& control, QAccessible::Role role)
{
    // The static's initialiser runs once, so the factory is installed a single time however many
    // controls get a role.
    static const bool installed = [] {
        QAccessible::installFactory(roleFactory);
        return true;
    }();
    (void)installed;
    control.setProperty(kRoleProperty, int(role));
}

void SetTabOrder(const QList<QWidget*>& controls)
{
    QWidget* before = nullptr;
    for (QWidget* control : controls) {
        // Links neighbours pair by pair: A, B, C gives A to B, then B to C.
        if (before)
            QWidget::setTabOrder(before, control);
        before = control;
    }
}

bool IsPressKey(const QKeyEvent& key)
{
    return key.key() == Qt::Key_Space || key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
}

void DrawFocusFrame(QPainter& painter, const QWidget& control, const QRect& area)
{
    QStyleOptionFocusRect focus;
    focus.initFrom(&control);
    // Set after initFrom, which fills in the control's whole rectangle.
    focus.rect = area;
    control.style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, &control);
}

void StepByArrowKeys(QWidget& control, std::function<void(int dx, int dy)> step)
{
    control.setFocusPolicy(Qt::TabFocus);
    // The control is the filter's parent and deletes it. A second call adds another filter, and
    // the newest sees the arrows first and consumes them.
    control.installEventFilter(new ArrowSteps(&control, std::move(step)));
}
