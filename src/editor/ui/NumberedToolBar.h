#pragma once
#include <QToolBar>

#include <vector>

class QActionGroup;
class QToolButton;

// A tool bar whose buttons are numbered from 1 in the order they are added, separators included.
// Buttons of one group are exclusive: exactly one is pressed, and pressing it again keeps it pressed.
// A hidden button keeps its number and state but cannot be pressed by the user.
class NumberedToolBar : public QToolBar {
    Q_OBJECT
public:
    explicit NumberedToolBar(QWidget* parent);

    QActionGroup* newGroup();
    // The next button: a member of `group`, or a check button that toggles when group is null.
    QAction* addButton(QActionGroup* group, const QString& icon, bool shown = true, bool pressed = false,
                       const QString& toolTip = {});
    void addSeparatorButton();

    // Button `number` (counted from 1), or nullptr when there is none.
    QAction* button(int number) const;
    bool pressed(int number) const;
    // The widget the user clicks for a shown button.
    QToolButton* buttonWidget(int number) const;

signals:
    // Any button was clicked, whether or not its state changed.
    void buttonClick(int number);

private:
    std::vector<QAction*> m_buttons;
};
