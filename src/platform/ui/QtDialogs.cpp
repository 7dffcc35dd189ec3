#include "platform/ui/QtDialogs.h"

#include "platform/ui/WindowPlacement.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QHeaderView>
#include <QMessageBox>
#include <QPointer>
#include <QSplitter>
#include <QTreeView>

namespace {

// Room for the file dialog's four columns in Japanese.
constexpr QSize kFileDialogSize(760, 460);
constexpr int kPlacesWidth = 130;

QMessageBox::Icon qtIcon(MsgIcon icon)
{
    switch (icon) {
    case MsgIcon::Information: return QMessageBox::Information;
    case MsgIcon::Exclamation: return QMessageBox::Warning;
    case MsgIcon::Critical: return QMessageBox::Critical;
    case MsgIcon::Question: return QMessageBox::Question;
    case MsgIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons qtButtons(MsgButtons buttons)
{
    switch (buttons) {
    case MsgButtons::Ok: return QMessageBox::Ok;
    case MsgButtons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case MsgButtons::RetryCancel: return QMessageBox::Retry | QMessageBox::Cancel;
    case MsgButtons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case MsgButtons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

MsgAnswer answerOf(int button)
{
    switch (button) {
    case QMessageBox::Ok: return MsgAnswer::Ok;
    case QMessageBox::Retry: return MsgAnswer::Retry;
    case QMessageBox::Yes: return MsgAnswer::Yes;
    case QMessageBox::No: return MsgAnswer::No;
    default: return MsgAnswer::Cancel;
    }
}

// Qt opens its file dialog with the size, type and date columns (and the places on its left) cut
// off: the columns are made as wide as what they show, the names take the rest, and the dialog opens
// wide enough for all of them.
void fitColumns(QFileDialog& dialog)
{
    if (auto* places = dialog.findChild<QSplitter*>(); places && places->count() == 2)
        places->setSizes({kPlacesWidth, kFileDialogSize.width() - kPlacesWidth});
    for (QTreeView* view : dialog.findChildren<QTreeView*>()) {
        QHeaderView* header = view->header();
        header->setStretchLastSection(false);
        header->setSectionResizeMode(QHeaderView::ResizeToContents);
        header->setSectionResizeMode(0, QHeaderView::Stretch);
    }
    dialog.resize(dialog.sizeHint().expandedTo(kFileDialogSize));
}

// A shown window of the program that is not minimised, nor a menu, a tool tip or a dialog: one a
// dialog can belong to.
bool CanOwnDialogs(const QWidget* w)
{
    return w && w->isVisible() && !w->isMinimized() && w->windowType() != Qt::Popup
        && w->windowType() != Qt::ToolTip && !qobject_cast<const QDialog*>(w);
}

// The active window, else (a message at start, before any window is active) a shown window of the
// program. Never none while one is shown, so a dialog opens over a window of the program, not at
// the screen's corner.
QWidget* ActiveOrShownWindow()
{
    if (QWidget* active = QApplication::activeWindow())
        return active;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (CanOwnDialogs(w))
            return w;
    return nullptr;
}

} // namespace

// Follows which window the user last gave a command in: a click, a key or the close box. A menu's
// command is its window's. Clicks and keys in a dialog leave it as it was: the dialog's command
// goes on. (The active window is no guide: once a command's first dialog closes, the window system
// may activate another window of the program before the command's next question.)
class QtDialogs::CommandWindow : public QObject {
public:
    QWidget* window() const { return m_window; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        const bool command = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick
                          || type == QEvent::KeyPress || (type == QEvent::Close && event->spontaneous());
        if (command && watched->isWidgetType())
            if (QWidget* window = commandingWindow(static_cast<QWidget*>(watched)))
                m_window = window;
        return QObject::eventFilter(watched, event);
    }

private:
    static QWidget* commandingWindow(QWidget* w)
    {
        QWidget* window = w->window();
        while (window->windowType() == Qt::Popup && window->parentWidget())
            window = window->parentWidget()->window();
        return qobject_cast<QDialog*>(window) || window->windowType() == Qt::Popup ? nullptr : window;
    }

    QPointer<QWidget> m_window;
};

namespace {

// Whether a shown window of the program is kept above the others (the editor's tool window).
bool ProgramHasTopmostWindow()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    return std::ranges::any_of(windows, [](const QWidget* w) {
        return w->isVisible() && !w->isMinimized() && w->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
    });
}

// A dialog of Qt's that opens centred over the window it belongs to and wholly on that window's
// screen, placed once it has its size (a message box takes it as it is shown), and above every
// window of the program: with a window that is kept above the others, the dialog is kept above
// too, or the tool window would hide its top.
template <class Dialog> class OverOwner : public Dialog {
public:
    template <class... Args> explicit OverOwner(Args&&... args) : Dialog(std::forward<Args>(args)...)
    {
        if (ProgramHasTopmostWindow())
            this->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    }

protected:
    void showEvent(QShowEvent* event) override
    {
        Dialog::showEvent(event);
        if (const QWidget* owner = this->parentWidget())
            PlaceCentredOver(*this, *owner);
    }
};

} // namespace

QtDialogs::QtDialogs() : m_commandWindow(std::make_unique<CommandWindow>())
{
    QCoreApplication::instance()->installEventFilter(m_commandWindow.get());
}

QtDialogs::~QtDialogs() = default;

QWidget* QtDialogs::ownerWindow() const
{
    QWidget* commanding = m_commandWindow->window();
    return CanOwnDialogs(commanding) ? commanding : ActiveOrShownWindow();
}

QStringList qtFilters(const QString& filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList result;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        // Qt reads the patterns from the description's brackets, separated by blanks.
        const QString& listed = parts[i + 1];
        const QString pattern = QString(listed).replace(QLatin1Char(';'), QLatin1Char(' '));
        QString description = parts[i];
        if (description.contains(listed))
            description.replace(listed, pattern);
        else
            description += QStringLiteral(" (") + pattern + QLatin1Char(')');
        result << description;
    }
    return result;
}

MsgAnswer QtDialogs::message(const MessageRequest& request)
{
    OverOwner<QMessageBox> box(qtIcon(request.icon), request.title, request.text, qtButtons(request.buttons),
                               ownerWindow());
    return answerOf(box.exec());
}

std::optional<SaveAnswer> QtDialogs::saveFile(const SaveRequest& request)
{
    const QStringList filters = qtFilters(request.filter);
    OverOwner<QFileDialog> dialog(ownerWindow(), request.title, request.initialFolder);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters(filters);
    if (request.filterIndex >= 1 && request.filterIndex <= filters.size())
        dialog.selectNameFilter(filters[request.filterIndex - 1]);
    if (!request.initialName.isEmpty())
        dialog.selectFile(request.initialName);
    // The callers add the extension and ask about an existing file themselves.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    fitColumns(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return SaveAnswer{dialog.selectedFiles().first(), int(filters.indexOf(dialog.selectedNameFilter())) + 1};
}

std::optional<ColorRef> QtDialogs::chooseColor(ColorRef initial)
{
    OverOwner<QColorDialog> dialog(QColor(initial.toQRgb()), ownerWindow());
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    const QColor c = dialog.selectedColor();
    return ColorRef::rgb(c.red(), c.green(), c.blue());
}

