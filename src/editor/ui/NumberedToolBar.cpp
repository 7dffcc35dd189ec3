/*
 * Builds a row of icon buttons and reports clicks by position. Each added action, separators too,
 * is appended to one list, and its number is its index plus one. Nothing is taken out again, so
 * the number a button captures at creation goes on matching the lookups.
 */
#include "editor/ui/NumberedToolBar.h"

#include <QActionGroup>
#include <QIcon>
#include <QLayout>
#include <QToolButton>

namespace {

// Just room for a 16 x 16 icon and its border, so a whole palette fits the window's width.
constexpr QSize kButtonSize(23, 22);

} // namespace

NumberedToolBar::NumberedToolBar(QWidget* parent) : QToolBar(parent)
{
    setMovable(false);
    setFloatable(false);
    setIconSize(QSize(16, 16));
    setToolButtonStyle(Qt::ToolButtonIconOnly);
    setContextMenuPolicy(Qt::PreventContextMenu);
    layout()->setSpacing(0);
    layout()->setContentsMargins(1, 1, 1, 1);
}

QActionGroup* NumberedToolBar::newGroup()
{
    auto* group = new QActionGroup(this);
    group->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
    return group;
}

QAction* NumberedToolBar::addButton(QActionGroup* group, const QString& icon, bool shown, bool pressed,
                                    const QString& toolTip)
{
    auto* action = addAction(QIcon(icon), QString());
    action->setCheckable(true);
    action->setChecked(pressed);
    action->setToolTip(toolTip);
    action->setVisible(shown);
    if (group)
        group->addAction(action);
    if (QWidget* w = widgetForAction(action))
        w->setFixedSize(kButtonSize);
    // Taken before the push: with three entries already listed, the new button gets number 4 and
    // lands at index 3.
    const int number = int(m_buttons.size()) + 1;
    // triggered, unlike toggled, stays silent when code calls setChecked, and it also comes for a
    // click on the button already pressed in its group.
    connect(action, &QAction::triggered, this, [this, number] { emit buttonClick(number); });
    m_buttons.push_back(action);
    return action;
}

void NumberedToolBar::addSeparatorButton()
{
    m_buttons.push_back(addSeparator());
}

QAction* NumberedToolBar::button(int number) const
{
    // Separators yield their action; 0 and numbers past the end yield nullptr.
    return number >= 1 && number <= int(m_buttons.size()) ? m_buttons[size_t(number - 1)] : nullptr;
}

bool NumberedToolBar::pressed(int number) const
{
    const QAction* action = button(number);
    return action && action->isChecked();
}

QToolButton* NumberedToolBar::buttonWidget(int number) const
{
    QAction* action = button(number);
    return action ? qobject_cast<QToolButton*>(widgetForAction(action)) : nullptr;
}
