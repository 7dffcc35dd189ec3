#pragma once
#include <QToolBar>

#include <vector>

class QActionGroup;
class QToolButton;

// A tool bar whose buttons are numbered from 1 in the order they are added, separators included,
// and may carry a key ("Path", "Mem1"...). Buttons of one group are exclusive: exactly one is
// pressed, and pressing it again keeps it pressed.
class KeyedToolBar : public QToolBar {
    Q_OBJECT
public:
    KeyedToolBar(QWidget* parent, QSize buttonSize);

    QActionGroup* newGroup();
    enum class Kind { Plain, Check };
    // The next button: a picture (or, without one, its caption), a key, and whether it toggles.
    // A member of `group` is a check button of that group.
    QAction* addButton(Kind kind, const QIcon& icon, const QString& caption = {}, const QString& key = {},
                       QActionGroup* group = nullptr);
    void addSeparatorButton();

    // Button `number` (counted from 1), or nullptr when there is none.
    QAction* button(int number) const;
    // The button with that key, or nullptr.
    QAction* button(const QString& key) const;
    static QString key(const QAction* button);
    // The widget the user clicks for a shown button.
    QToolButton* buttonWidget(int number) const;

signals:
    // The user clicked a button, whether or not its state changed.
    void buttonClick(QAction* button);

private:
    QSize m_buttonSize;
    std::vector<QAction*> m_buttons;
};
