// The browser's start on the folder or picture named on the command line, and the files and
// folders dropped on the program's windows, which go through the same checks.
#include "browser/FolderListing.h"
#include "browser/myModule.h"
#include "browser/ui/DirListBox.h"
#include "browser/ui/frmMain.h"
#include "editor/ui/OpenInEditor.h"
#include "imaging/BytePath.h"
#include "imaging/PictureFormat.h"
#include "platform/Dialogs.h"
#include "platform/PictureLock.h"
#include "platform/PictureSize.h"
#include "platform/TemporaryFiles.h"
#include "platform/ui/KeyedToolBar.h"
#include "platform/ui/WindowPlacement.h"
#include "shell/Get_Extention.h"
#include "shell/ui/App.h"
#include "shell/ui/Layout.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QTimer>

#include <sys/stat.h>

namespace {

// A file named by its bytes (on the command line, dropped): its folder made absolute and clean,
// and its final name, whatever bytes they hold.
struct StartFile {
    QByteArray folder;
    QByteArray name;

    QByteArray path() const { return JoinPath(folder, name); }
};

StartFile StartFileOf(const QByteArray& path)
{
    return {AbsoluteCleanPath(FolderOf(path)), path.mid(path.lastIndexOf('/') + 1)};
}

} // namespace

bool frmMain::OpenStartPictureFirst(App& app)
{
    const QByteArray& start = app.startPath();
    struct stat st {};
    if (start.isEmpty() || ::stat(start.constData(), &st) != 0 || !S_ISREG(st.st_mode) || !IsListedPicture(start))
        return false;
    // The thumbnail as the browser's page will show it.
    BrowserModel shown;
    shown.setBackColor(kSwatchColors[0]);
    shown.setWholeBackground(StoredWholeBackground(app.ini()));
    const QByteArray path = StartFileOf(start).path();
    // Taken before anything shows, so that a program started on the picture a moment later finds it.
    PictureLock lock = LockPicture(path);
    if (lock.heldElsewhere())
        return false; // another running program edits it: the browser asks once it is up
    Surface thumbnail(kPictureWidth, kPictureHeight);
    APIravlo library; // what it learns of this thumbnail's background is not needed again
    BytePath file(path);
    if (!DrawThumbnail(library, thumbnail, file, shown.backColor(), shown.mode()))
        return false;
    // The browser's load would hold up the editor's first drawing.
    OpenInEditorCanvasFirst(app, thumbnail, path, std::move(lock), [&app] {
        auto* browser = static_cast<frmMain*>(app.load(FormId::Main));
        if (!browser)
            return;
        // Closing the editor brings it back where a start without a picture shows it.
        const Form* tool = app.loaded(FormId::Tool);
        browser->centreOnScreenOf(tool ? *tool : *browser);
        browser->showMinimized();
    });
    return true;
}

void frmMain::centreOnScreenOf(const QWidget& window)
{
    const QRect area = AvailableAreaOf(window);
    if (!area.isEmpty())
        move(CentredInside(area, outerSize(), area));
}

QByteArray frmMain::applyStartPath()
{
    const QByteArray& path = app().startPath();
    if (path.isEmpty())
        return {};
    struct stat st {};
    if (::stat(path.constData(), &st) != 0) {
        showNotFound(ShownName(path));
        return {};
    }
    if (S_ISDIR(st.st_mode)) {
        openFolderAtLoad(AbsoluteCleanPath(path));
        return {};
    }
    const StartFile file = StartFileOf(path);
    return openFolderAtLoad(file.folder) ? file.name : QByteArray();
}

void frmMain::showStartPicture(const QByteArray& name)
{
    if (!showPictureAtItsPage(name))
        return;
    if (app().loaded(FormId::Tool))
        return; // opened before the browser (OpenStartPictureFirst)
    // Once the browser is up, as if the user had chosen the box's edit command.
    QTimer::singleShot(0, this, &frmMain::mnuEdit_Click);
}

void frmMain::showTypeOf(const QByteArray& name)
{
    const QString extension = GetExtention(ShownName(name));
    if (!PassesTypeFilter(extension, TypeFilterFromButton(pressedTypeButton()))
        && PassesTypeFilter(extension, TypeFilter::All))
        ui.tb->button(TbButton::AllTypes)->setChecked(true);
}

bool frmMain::showPictureAtItsPage(const QByteArray& name)
{
    const int index = int(m_model.names().indexOf(name));
    BytePath path(JoinPath(ui.dir->folder(), name));
    // Listed by its header but not decodable (a damaged file) is refused as the listing refuses.
    Surface probe(kPictureWidth, kPictureHeight);
    if (index < 0 || !LoadPictureToBox(probe, path)) {
        DrawPage();
        showNotAPicture(ShownName(path.bytes()));
        return false;
    }
    m_model.setPage(index / kBoxesPerPage + 1);
    DrawPage();
    m_model.selectBox(index % kBoxesPerPage);
    return true;
}

void frmMain::showNotAPicture(const QString& path)
{
    app().dialogs().message({QStringLiteral("Pictana"), tr("74×94のBMPまたはPNG画像ではないため、編集できません。\n%1").arg(path),
                             MsgIcon::Exclamation, MsgButtons::Ok});
}

void frmMain::showNotFound(const QString& path)
{
    app().dialogs().message({QStringLiteral("Pictana"), tr("指定されたフォルダまたはファイルが見つかりません。\n%1").arg(path),
                             MsgIcon::Exclamation, MsgButtons::Ok});
}

void frmMain::openDropped(const QByteArray& path, FormId onto)
{
    struct stat st {};
    if (::stat(path.constData(), &st) != 0) {
        showNotFound(ShownName(path));
        return;
    }
    const QByteArray clean = AbsoluteCleanPath(path);
    if (S_ISDIR(st.st_mode)) {
        // Dropped on the editor too, a folder is the browser's to show.
        if (goToFolder(clean) && onto != kId) {
            showNormal();
            activateWindow();
        }
        return;
    }
    // The picture is checked and drawn as its thumbnail would be before anything moves; the
    // editor then opens it as the thumbnail's edit command does, questions included.
    Surface thumbnail(kPictureWidth, kPictureHeight);
    APIravlo library; // what it learns of this thumbnail's background is not needed again
    BytePath file(clean);
    if (!IsListedPicture(file.bytes()) || !DrawThumbnail(library, thumbnail, file, m_model.backColor(), m_model.mode())) {
        showNotAPicture(ShownName(clean));
        return;
    }
    const QPointer<frmMain> self(this);
    if (onto != kId && !OpenInEditor(app(), thumbnail, file.bytes()))
        return; // the picture being edited was kept
    if (!self)
        return;
    const StartFile picture = StartFileOf(clean);
    showTypeOf(picture.name);
    if (listFolderAt(picture.folder))
        showPictureAtItsPage(picture.name);
    if (onto != kId)
        MinimiseWhenFramed(*this);
}
