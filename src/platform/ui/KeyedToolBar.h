#pragma once
#include <QToolBar>

#include <map>

class QActionGroup;

// A tool bar whose buttons are found by the id each is given, never by their place, so adding a
// button moves no other; a button may also carry a key ("Path", "Mem1"...). Separators go between
// them with addSeparator. Buttons of one group are exclusive: exactly one is pressed, and pressing
// it again keeps it pressed. Tab reaches every button, and Space presses it.
class KeyedToolBar : public QToolBar {
    Q_OBJECT
public:
    KeyedToolBar(QWidget* parent, QSize buttonSize);

    QActionGroup* newGroup();
    enum class Kind { Plain, Check };
    // The next button, with an id of its own in this bar: a picture (or, without one, its
    // caption), a key, and whether it toggles. A member of `group` is a check button of that group.
    QAction* addButton(int id, Kind kind, const QIcon& icon, const QString& caption = {}, const QString& key = {},
                       QActionGroup* group = nullptr);

    // What a screen reader says for the button with that id (a caption it shows says it already).
    void setButtonName(int id, const QString& name);

    // The buttons' widgets, in their places from the left.
    QList<QWidget*> buttonWidgets() const;
    // The button with that id, or nullptr.
    QAction* button(int id) const;
    // The button with that key, or nullptr.
    QAction* button(const QString& key) const;
    static QString key(const QAction* button);

signals:
    // The user clicked a button, whether or not its state changed.
    void buttonClick(QAction* button);

private:
    QSize m_buttonSize;
    std::map<int, QAction*> m_buttons; // by id
};
