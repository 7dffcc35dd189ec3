/*
 * Builds a tool bar whose buttons are looked up by id or key. addButton makes the action, sets up
 * its widget, and records the action by id and its original picture for later. shownPicture
 * derives the picture to display from that original and the palette, both when a button is added
 * and when the palette changes.
 */
#include "platform/ui/KeyedToolBar.h"

#include "platform/ui/IconContrast.h"

#include <QActionGroup>
#include <QEvent>
#include <QLayout>
#include <QPixmap>

namespace {

// Qt shows a button's caption when its action has no tooltip; a button here without a tooltip
// (an empty bookmark slot) shows none.
class NoCaptionTooltip : public QObject {
public:
    NoCaptionTooltip(QObject* parent, QAction* action) : QObject(parent), m_action(action) {}
    bool eventFilter(QObject*, QEvent* event) override
    {
        // QAction::toolTip falls back on the text without its mnemonic mark, so "&Open" reports
        // "Open". Returning true swallows the event; a tooltip set to the same words as the
        // caption is hidden too.
        return event->type() == QEvent::ToolTip && !m_action->text().isEmpty()
            && m_action->toolTip() == QString(m_action->text()).remove(QLatin1Char('&'));
    }

private:
    QAction* m_action;
};

} // namespace

KeyedToolBar::KeyedToolBar(QWidget* parent, QSize buttonSize) : QToolBar(parent), m_buttonSize(buttonSize)
{
    setMovable(false);
    setFloatable(false);
    setIconSize(QSize(16, 16));
    setToolButtonStyle(Qt::ToolButtonIconOnly);
    setContextMenuPolicy(Qt::PreventContextMenu);
    // The bar covers what lies under it (the thumbnail frame's top edge).
    setAutoFillBackground(true);
    packButtons();
}

void KeyedToolBar::packButtons()
{
    // Buttons side by side from the left edge, as the pictures over the bar expect.
    layout()->setSpacing(0);
    layout()->setContentsMargins(2, 2, 2, 2);
}

QActionGroup* KeyedToolBar::newGroup()
{
    auto* group = new QActionGroup(this);
    group->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
    return group;
}

QAction* KeyedToolBar::addButton(int id, Kind kind, const QIcon& icon, const QString& caption, const QString& key,
                                 QActionGroup* group)
{
    Q_ASSERT(!button(id));
    auto* action = addAction(shownPicture(icon), caption);
    // Only buttons with a picture are recorded, so a palette change leaves the caption buttons
    // alone.
    if (!icon.isNull())
        m_pictures[action] = icon;
    action->setData(key);
    // Membership of a group makes a button checkable even when its kind is Plain.
    action->setCheckable(kind == Kind::Check || group);
    if (group)
        group->addAction(action);
    if (QWidget* w = widgetForAction(action)) {
        w->setFixedSize(m_buttonSize);
        w->setFocusPolicy(Qt::TabFocus);
        // The filter is a child of the button's widget and goes away with it.
        w->installEventFilter(new NoCaptionTooltip(w, action));
    }
    // triggered, unlike toggled, also comes when the pressed button of an exclusive group is
    // clicked again, and does not come when code calls setChecked.
    connect(action, &QAction::triggered, this, [this, action] { emit buttonClick(action); });
    m_buttons[id] = action;
    return action;
}

QIcon KeyedToolBar::shownPicture(const QIcon& picture) const
{
    const QPalette& p = palette();
    const QColor face = p.color(QPalette::Window), text = p.color(QPalette::WindowText);
    // A face at least as light as its text counts as a light palette, where the picture is shown
    // as it is.
    if (picture.isNull() || face.lightness() >= text.lightness())
        return picture;
    // The outline takes the text colour if that is itself readable on the face, otherwise white.
    const QColor outline = ContrastRatio(text, face) >= kReadableContrast ? text : QColor(Qt::white);
    // Rendered at the icon size before outlining, so the outline is not scaled down with a larger
    // original.
    const QImage drawn = picture.pixmap(iconSize()).toImage();
    return QIcon(QPixmap::fromImage(OutlinedForFaces(drawn, {face, p.color(QPalette::Button)}, outline)));
}

void KeyedToolBar::changeEvent(QEvent* event)
{
    QToolBar::changeEvent(event);
    // A new style gives the bar the style's own spacing, which would push the last buttons out.
    if (event->type() == QEvent::StyleChange)
        packButtons();
    // Starts again from the stored originals; working from the icons now shown would keep the
    // outlines of the previous palette.
    if (event->type() == QEvent::PaletteChange)
        for (const auto& [action, picture] : m_pictures)
            action->setIcon(shownPicture(picture));
}

void KeyedToolBar::setButtonName(int id, const QString& name)
{
    if (QWidget* w = widgetForAction(button(id)))
        w->setAccessibleName(name);
}

QList<QWidget*> KeyedToolBar::buttonWidgets() const
{
    QList<QWidget*> widgets;
    for (QAction* action : actions())
        if (!action->isSeparator())
            if (QWidget* w = widgetForAction(action))
                widgets.append(w);
    return widgets;
}

QAction* KeyedToolBar::button(int id) const
{
    const auto it = m_buttons.find(id);
    return it != m_buttons.end() ? it->second : nullptr;
}

QAction* KeyedToolBar::button(const QString& key) const
{
    // Buttons added without a key hold an empty one, so an empty key must match nothing. If two
    // buttons share a key, the one with the lower id is returned.
    for (const auto& [id, action] : m_buttons)
        if (!key.isEmpty() && KeyedToolBar::key(action) == key)
            return action;
    return nullptr;
}

QString KeyedToolBar::key(const QAction* button)
{
    return button->data().toString();
}
