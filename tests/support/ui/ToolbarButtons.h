#pragma once
#include "platform/ui/KeyedToolBar.h"

#include <QToolButton>

// The widget a user clicks for the button with that id, as the tool bar shows it; nullptr when
// the bar has no such button.
inline QToolButton* ButtonWidget(const KeyedToolBar& bar, int id)
{
    QAction* action = bar.button(id);
    return action ? qobject_cast<QToolButton*>(bar.widgetForAction(action)) : nullptr;
}
