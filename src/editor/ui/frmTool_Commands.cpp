// The tool window's commands on the whole picture (undo, copy, flips, mask, shifts, colour
// reduction) and its saves.
#include "editor/ui/ClipboardPicture.h"
#include "editor/ColorCount.h"
#include "imaging/SaveWithDialogs.h"
#include "editor/ui/frmPaint.h"
#include "editor/ui/frmTool.h"
#include "platform/Dialogs.h"
#include "platform/PictureSize.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/SurfaceImage.h"
#include "shell/ui/App.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>

void frmTool::connectCommands()
{
    connect(ui.mnuUndo, &QAction::triggered, this, &frmTool::mnuUndo_Click);
    connect(ui.mnuCopy, &QAction::triggered, this, &frmTool::mnuCopy_Click);
    connect(ui.mnuPaste, &QAction::triggered, this, &frmTool::mnuPaste_Click);
    connect(ui.mnuHanten[1], &QAction::triggered, this, [this] { mnuHanten_Click(FlipDirection::LeftRight); });
    connect(ui.mnuHanten[2], &QAction::triggered, this, [this] { mnuHanten_Click(FlipDirection::TopBottom); });
    // Each item is paired with its mode here, so mnuMask_Click can build the mask and move the
    // check mark in one call.
    const std::pair<QAction*, MaskMode> maskItems[] = {
        {ui.mnuMaskOff, MaskMode::Off}, {ui.mnuMaskOn1, MaskMode::PassColor}, {ui.mnuMaskOn2, MaskMode::AllButPassColor}};
    for (const auto& [item, mode] : maskItems)
        connect(item, &QAction::triggered, this, [this, item, mode] { mnuMask_Click(item, mode); });
    // In the order of the buttons in cmdScroll: left, up, down, right.
    const ShiftDirection shifts[4] = {ShiftDirection::Left, ShiftDirection::Up, ShiftDirection::Down, ShiftDirection::Right};
    for (int i = 0; i < 4; ++i)
        connect(ui.cmdScroll[size_t(i)], &QPushButton::clicked, this, [this, d = shifts[i]] { cmdScroll_Click(d); });
    connect(ui.txtGensyoku, &QLineEdit::textChanged, this, &frmTool::txtGensyoku_Change);
    connect(ui.cmdGensyoku, &QPushButton::clicked, this, &frmTool::cmdGensyoku_Click);
    connect(ui.mnuSave, &QAction::triggered, this, &frmTool::mnuSave_Click);
    connect(ui.mnuSaveAs, &QAction::triggered, this, &frmTool::mnuSaveAs_Click);
}

void frmTool::ShowWholeView()
{
    m_session->RefreshCanvas(0, 0, kPictureWidth, kPictureHeight);
}

void frmTool::mnuUndo_Click()
{
    // The undo works on the view alone; the canvas shows it only after the repaint that follows,
    // as with the other commands on the whole picture.
    UndoPicture(m_session->library(), m_session->view());
    ShowWholeView();
}

void frmTool::mnuCopy_Click()
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setImage(ImageOf(m_session->view()));
}

void frmTool::mnuPaste_Click()
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    // A clipboard without data gives an empty result, which ends in the first message below.
    const ClipboardPicture pasted = data ? PictureOnClipboard(*data) : ClipboardPicture{};
    if (pasted.picture) {
        PastePicture(m_session->library(), m_session->view(), *pasted.picture);
        ShowWholeView();
        return;
    }
    // A picture of the wrong size is reported with its size, so one of 100 × 50 is named as 100 ×
    // 50; an empty size means no picture was found.
    const QString problem =
        pasted.otherSize.isEmpty()
            ? tr("クリップボードに貼り付けられる画像がありません。")
            : tr("クリップボードの画像は %1 × %2 です。\n貼り付けられるのは 74 × 94 の画像だけです。")
                  .arg(pasted.otherSize.width())
                  .arg(pasted.otherSize.height());
    app().dialogs().message({QStringLiteral("ravlo"), problem, MsgIcon::Exclamation, MsgButtons::Ok});
}

void frmTool::mnuHanten_Click(FlipDirection direction)
{
    FlipPicture(m_session->library(), m_session->view(), direction);
    ShowWholeView();
}

void frmTool::mnuMask_Click(QAction* item, MaskMode mode)
{
    // Chosen again, a checked item builds the mask anew from the picture as it is now.
    ApplyMask(m_session->buffers(), m_session->view(), mode);
    // Moving the mark also writes the new mode into the session's state through ReadControls,
    // after the buffers already hold the matching mask.
    SetMaskCheck(item);
}

void frmTool::cmdScroll_Click(ShiftDirection direction)
{
    ShiftPictureOnePixel(m_session->library(), m_session->view(), direction);
    ShowWholeView();
}

void frmTool::txtGensyoku_Change()
{
    // Setting the text raises this again, and "256" is a count.
    if (!ReadColorCount(ui.txtGensyoku->text()))
        ui.txtGensyoku->setText(QString::number(kDefaultColorCount));
}

void frmTool::cmdGensyoku_Click()
{
    // The field is read again here, and the default count stands in if its text is not a count.
    const int16_t colors = ReadColorCount(ui.txtGensyoku->text()).value_or(kDefaultColorCount);
    ReducePictureColors(m_session->library(), m_session->view(), colors, [this](int stage) {
        // The bar runs from 0 to 4. It is not set back afterwards, so it stays at the last stage
        // until the next reduction or Form_Load.
        ui.pgBar->setValue(stage);
        // The reduction holds the event loop, so each stage is painted as it is reached.
        ui.pgBar->repaint();
    });
    ShowWholeView();
}

bool frmTool::SaveOverCurrentFile()
{
    frmPaint* canvas = app().loaded<frmPaint>();
    // Without a canvas there is no path to save to. False makes Form_QueryUnload keep the window
    // open, so the unsaved picture is not lost.
    if (!canvas || !SaveOverWithDialogs(app().dialogs(), m_session->view(), canvas->filePath()))
        return false;
    // Only a written file clears the unsaved changes; doing it earlier would let the window close
    // without a question after a failed save.
    m_session->MarkSaved();
    // LockPicture runs before HoldPicture replaces the member, so the new lock is requested while
    // the old one is still in place.
    HoldPicture(LockPicture(canvas->filePath()));
    return true;
}

void frmTool::mnuSave_Click()
{
    SaveOverCurrentFile();
}

void frmTool::mnuSaveAs_Click()
{
    frmPaint* canvas = app().loaded<frmPaint>();
    if (!canvas)
        return;
    // There are three endings. No result leaves the canvas's path and the saved mark alone; a
    // result without savedAs changes only the path; a written file also brings a new lock and
    // clears the unsaved changes.
    const std::optional<SaveAsResult> result =
        SaveAsWithDialogs(app().dialogs(), m_session->view(), canvas->filePath(), &m_pictureLock);
    if (!result)
        return;
    // The canvas's file is the editor's current file: later plain saves go to the new name. Only a
    // written file is the editor's to hold; after a failed write it keeps the picture it has.
    canvas->setFilePath(result->target);
    if (!result->outcome.savedAs)
        return;
    HoldPicture(LockPicture(result->target));
    m_session->MarkSaved();
}
