// The browser's commands on pictures: the thumbnail menu, the help menu and the background colour.
#include "browser/FileCopy.h"
#include "browser/FolderListing.h"
#include "browser/ui/DirListBox.h"
#include "browser/ui/frmMain.h"
#include "editor/ui/OpenInEditor.h"
#include "imaging/BytePath.h"
#include "imaging/PictureInUse.h"
#include "imaging/SaveWithDialogs.h"
#include "platform/Dialogs.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/TextWindow.h"
#include "shell/ui/Fonts.h"
#include "shell/Get_Extention.h"
#include "shell/ui/App.h"
#include "shell/ui/Layout.h"
#include "shell/ui/frmAbout.h"

#include <QFile>
#include <QPointer>

void frmMain::mnuEdit_Click()
{
    const QByteArray name = m_model.selectedName();
    // Opening waits for the window manager, and the events of that moment may close this window.
    const QPointer<frmMain> self(this);
    if (!name.isEmpty()
        && !OpenInEditor(app(), ui.pctMain[size_t(m_model.selectedBox())]->surface(), selectedPath()))
        return; // the picture being edited was kept
    // Closing the editor's tool window brings the browser back.
    if (self)
        MinimiseWhenFramed(*this);
}

QByteArray frmMain::selectedPath() const
{
    return JoinPath(ui.dir->folder(), m_model.selectedName());
}

void frmMain::mnuFileCopy_Click()
{
    if (m_model.selectedName().isEmpty())
        return;
    Dialogs& dialogs = app().dialogs();
    const QByteArray source = selectedPath();
    const std::optional<SaveAnswer> chosen = dialogs.saveFile(CopyDialogRequest(source));
    if (!chosen)
        return;
    std::optional<WriteFailure> failure; // when the writing failed
    const CopyOutcome outcome = FileCopy(
        source, chosen->path, [&dialogs] { return dialogs.message(DuplicateCopyQuestion()) != MsgAnswer::Cancel; },
        &failure, [&dialogs](const QByteArray& target) { return MayReplaceInUse(dialogs, target); });
    if (outcome != CopyOutcome::Failed)
        return;
    const QString target = ShownName(CopyTargetPath(chosen->path, source));
    dialogs.message({QStringLiteral("Pictana"),
                     failure ? tr("ファイルをコピーできませんでした。\n%1\n%2").arg(target, WriteFailureText(*failure))
                             : tr("ファイルをコピーできませんでした。\n%1").arg(target),
                     MsgIcon::Exclamation, MsgButtons::Ok});
}

void frmMain::mnuSaveAs_Click()
{
    if (m_model.selectedName().isEmpty())
        return;
    // The thumbnail as drawn, its background repainted or not; the folder is the folder list's, as
    // for the copy, whatever the path box was edited to.
    SaveAsWithDialogs(app().dialogs(), ui.pctMain[size_t(m_model.selectedBox())]->surface(), selectedPath());
}

void frmMain::mnuMethod_Click()
{
    // The program's own window shows the help, where no other program could open a text file
    // (no desktop) just as on a desktop; opening it again reads the file again. Each language has
    // its own file, which its translation names.
    const QString path = JoinPath(app().programFolder(), tr("method.txt", "the help file of this language"));
    if (!m_helpWindow) {
        m_helpWindow = new TextWindow(this);
        m_helpWindow->setFont(gothicFont(10));
    }
    if (!m_helpWindow->showFile(path))
        app().dialogs().message({QStringLiteral("Pictana"), tr("ヘルプ文書を開けませんでした。\n%1").arg(path),
                                 MsgIcon::Exclamation, MsgButtons::Ok});
}

void frmMain::mnuVersion_Click()
{
    app().load<frmAbout>().showAsVersionBox();
}

void frmMain::DeffPic_Click(int i)
{
    applyBackColor(kSwatchColors[size_t(i)]);
}

void frmMain::NowBackColor_Click()
{
    // A cancelled dialog leaves the colour as it was.
    const std::optional<ColorRef> chosen = app().dialogs().chooseColor(m_dialogColor);
    if (!chosen)
        return;
    m_dialogColor = *chosen;
    applyBackColor(*chosen);
}

void frmMain::applyBackColor(ColorRef color)
{
    m_model.setBackColor(color);
    ui.NowBackColor->setBackColor(color);
    // The shown pictures are re-coloured where they are, without being read again.
    for (int k = 0; k <= m_model.pageSpan(); ++k) {
        PictureBox* box = ui.pctMain[size_t(k)];
        if (m_model.boxName(k).isEmpty())
            continue;
        m_library.E_SETBACKCOLOR(box->surface(), color, int16_t(m_model.mode()));
        box->refresh();
    }
}
