#pragma once
#include <QToolBar>

#include <map>

class QActionGroup;

// A tool bar whose buttons are found by the id each is given, never by their place, so adding a
// button moves no other; a button may also carry a key ("Path", "Mem1"...). Separators go between
// them with addSeparator. Buttons of one group are exclusive: exactly one is pressed, and pressing
// it again keeps it pressed. Tab reaches every button, and Space presses it.
// On a dark palette a button's picture gets a light outline where its edge would not stand out
// from the bar (black ink on dark grey); on a light one it shows as drawn.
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

protected:
    void changeEvent(QEvent* event) override;

signals:
    // The user clicked a button, whether or not its state changed.
    void buttonClick(QAction* button);

private:
    QSize m_buttonSize;
    std::map<int, QAction*> m_buttons; // by id
    std::map<QAction*, QIcon> m_pictures; // each button's picture as drawn

    void packButtons();
    // The picture as the bar's palette shows it.
    QIcon shownPicture(const QIcon& picture) const;
};
