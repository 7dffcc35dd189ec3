// Pictures whose names are not text (as Windows archives leave them: Shift_JIS, Latin-1, a byte
// 0xFF): listed, shown, opened, saved and copied by their bytes, shown with replacement characters.
#include "frmMain_fixture.h"

#include "TestFiles.h"
#include "editor/ui/frmPaint.h"
#include "editor/ui/frmTool.h"
#include "imaging/BytePath.h"
#include "imaging/SaveCommands.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QUrl>

#include <set>

#include <sys/stat.h>

namespace {

// Every name in a folder, as bytes.
std::set<QByteArray> NamesIn(const QString& folder)
{
    // A set leaves listing order out of the comparison, so a test states just which entries exist;
    // an extra file under a replacement-character name would make it differ.
    std::set<QByteArray> names;
    for (const QByteArray& name : ListFolderEntries(QFile::encodeName(folder), TypeFilter::All))
        names.insert(name);
    return names;
}

// The index in `names` ties everything together: name k is written with picture(k), sorts to place
// k and so appears in box k. A test can therefore check a box by comparing shownPicture with k.
class WindowsNamesTest : public BrowserTest {
protected:
    ByteNameFolder pictures;
    // In listing order: they sort by how they read, the replacement character after the letters.
    const QList<QByteArray> names{kByteFFName, kLatin1Name, kShiftJisName};

    void SetUp() override
    {
        for (int i = 0; i < int(names.size()); ++i) {
            const QByteArray& name = names[i];
            ASSERT_TRUE(WriteBytes(pictures.file(name), name.endsWith(".png")
                                                            ? PictureFiles::PngBytes(picture(i))
                                                            : PictureFiles::BmpBytes(picture(i), PictureFiles::BmpForm::Bits24)));
        }
    }
    // The editor opened from box k, as its menu's edit command opens it.
    frmTool& edit(int k)
    {
        // The edit command acts on the box pressed last, so the press has to come first. The
        // returned reference holds only until frmTool is unloaded.
        pressBox(k);
        ui().mnuEdit->trigger();
        return *app->loaded<frmTool>();
    }
    // What the editor's save writes for `picture` in the format of `name`'s extension.
    static QByteArray savedBytes(const Surface& picture, const QByteArray& name)
    {
        QTemporaryDir other;
        // Only the extension is taken from `name`: one ending in ".png" gives "x.png" in the
        // temporary folder. The bytes are read before `other` goes out of scope and removes its
        // folder; a failed save gives an empty array.
        const QByteArray path = QFile::encodeName(other.filePath(QStringLiteral("x."))) + name.mid(name.lastIndexOf('.') + 1);
        return SaveOver(picture, path) ? ReadBytes(path) : QByteArray();
    }
};

TEST_F(WindowsNamesTest, AreListedAndShownWithReplacementCharacters)
{
    open(pictures.path());
    // An ASSERT, since the loop below indexes boxes by position in `names`.
    ASSERT_EQ(w->model().names(), names);
    for (int k = 0; k < int(names.size()); ++k) {
        EXPECT_EQ(shownPicture(*ui().pctMain[size_t(k)]), k) << k;
        // fromUtf8 puts U+FFFD where bytes are not valid UTF-8, which is the readable form the
        // tooltip must have.
        EXPECT_EQ(ui().pctMain[size_t(k)]->toolTip(), QString::fromUtf8(names[k])) << k;
        EXPECT_TRUE(ui().pctMain[size_t(k)]->toolTip().contains(QChar::ReplacementCharacter)) << k;
        pressBox(k);
    }
    // Each press in the loop added one popup title, so the three stand in box order.
    EXPECT_EQ(popups, (std::vector<QString>{QStringLiteral("bad\uFFFD.png"), QStringLiteral("caf\uFFFD.bmp"),
                                            QStringLiteral("\uFFFDL.bmp")}));
}

TEST_F(WindowsNamesTest, TheEditorOpensAndSavesOverTheSameBytes)
{
    open(pictures.path());
    for (int k = 0; k < int(names.size()); ++k) {
        // Traced as hex, because the raw bytes would not print readably in a failure message.
        SCOPED_TRACE(names[k].toHex().toStdString());
        frmTool& tool = edit(k);
        const frmPaint& canvas = *app->loaded<frmPaint>();
        const QByteArray path = pictures.file(names[k]);
        EXPECT_EQ(canvas.filePath(), path);
        EXPECT_EQ(canvas.windowTitle(), ShownName(path));
        // The editor must hold the very picture the box shows, so the file was found and read by
        // its bytes.
        EXPECT_EQ(tool.session().view(), ui().pctMain[size_t(k)]->surface());

        // Cleared in each pass so that the count below covers this save alone.
        t.dialogs.messages.clear();
        tool.controls().mnuSave->trigger();
        ASSERT_EQ(t.dialogs.messages.size(), 1u);
        // A successful save reports too, so the message count cannot tell success from failure;
        // the icon does.
        EXPECT_NE(t.dialogs.messages[0].icon, MsgIcon::Exclamation) << t.dialogs.messages[0].text.toStdString();
        EXPECT_EQ(ReadBytes(path), savedBytes(tool.session().view(), names[k]));
        // The editor is closed before the next box is pressed, so each pass opens it afresh.
        app->unload<frmTool>();
    }
    // Still the same three names: a save that went through the readable form would have left a
    // fourth file beside them.
    EXPECT_EQ(NamesIn(pictures.path()), std::set<QByteArray>(names.begin(), names.end()));
}

TEST_F(WindowsNamesTest, ACopyUnderItsOwnNameKeepsItsBytes)
{
    open(pictures.path());
    ByteNameFolder target;
    for (int k = 0; k < int(names.size()); ++k) {
        SCOPED_TRACE(names[k].toHex().toStdString());
        // The dialog starts from the name as it reads; the user keeps it and picks another folder.
        t.dialogs.saveAnswers.push_back(SaveAnswer{target.path() + QLatin1Char('/') + ShownName(names[k]), 1});
        pressBox(k);
        ui().mnuFileCopy->trigger();
        // Requests add up over the passes; back() is the one from this pass and needs a list that
        // is not empty.
        ASSERT_FALSE(t.dialogs.saveRequests.empty());
        EXPECT_EQ(t.dialogs.saveRequests.back().initialName, ShownName(pictures.file(names[k])));
        // The answer held U+FFFD where the name has other bytes, yet the copy must be found under
        // the source's exact bytes.
        EXPECT_EQ(ReadBytes(target.file(names[k])), ReadBytes(pictures.file(names[k])));
    }
    EXPECT_TRUE(t.dialogs.messages.empty());
    EXPECT_EQ(NamesIn(target.path()), std::set<QByteArray>(names.begin(), names.end()));
}

TEST_F(WindowsNamesTest, ASaveAsUnderItsOwnNameInAnotherTypeKeepsItsBytes)
{
    open(pictures.path());
    ByteNameFolder target;
    const QByteArray& name = kShiftJisName;
    const QString shownBase = ShownName(name).chopped(4); // without ".bmp"
    // The answer has no extension and type 2, which must give a PNG: the base name keeps its bytes
    // and only ".png" is added.
    t.dialogs.saveAnswers.push_back(SaveAnswer{target.path() + QLatin1Char('/') + shownBase, 2});
    pressBox(int(names.indexOf(name)));
    ui().mnuSaveAs->trigger();
    ASSERT_EQ(t.dialogs.saveRequests.size(), 1u);
    EXPECT_EQ(t.dialogs.saveRequests[0].initialName, ShownName(pictures.file(name)).chopped(4));
    // chopped(4) counts bytes here and characters in `shownBase`. Both remove exactly ".bmp",
    // since its four characters take one byte each.
    const QByteArray written = name.chopped(4) + ".png";
    EXPECT_EQ(NamesIn(target.path()), std::set<QByteArray>{written});
    EXPECT_EQ(ReadBytes(target.file(written)), savedBytes(ui().pctMain[size_t(names.indexOf(name))]->surface(), written));
}

TEST_F(WindowsNamesTest, NamedOnTheCommandLineTheyOpenInTheEditor)
{
    for (const QByteArray& name : names) {
        SCOPED_TRACE(name.toHex().toStdString());
        open(pictures.file(name));
        QCoreApplication::processEvents();
        // Given a picture, the browser goes to the folder that holds it, selects it there and
        // opens it in the editor.
        EXPECT_EQ(ui().dir->path(), pictures.path());
        EXPECT_TRUE(t.dialogs.messages.empty());
        const frmPaint* canvas = app->loaded<frmPaint>();
        ASSERT_NE(canvas, nullptr);
        EXPECT_EQ(canvas->filePath(), pictures.file(name));
        EXPECT_EQ(canvas->windowTitle(), ShownName(pictures.file(name)));
        EXPECT_EQ(w->model().selectedName(), name);
        // The browser is closed and its deferred deletions are run, so the next name starts with
        // no window left from this one.
        close();
        flushDeletes();
    }
}

TEST_F(WindowsNamesTest, AMissingOneIsSaidReadably)
{
    // SetUp writes no file of this name. The hex escape ends at the dot, which is not a hex digit,
    // so exactly one byte 0xFF stands before ".bmp".
    open(pictures.file("gone\xff.bmp"));
    ASSERT_EQ(t.dialogs.messages.size(), 1u);
    EXPECT_EQ(t.dialogs.messages[0].text,
              "指定されたフォルダまたはファイルが見つかりません。\n" + pictures.path() + "/gone\uFFFD.bmp");
}

// Folders whose names are not text, each holding one picture (its name not text either).
class WindowsFolderNamesTest : public WindowsNamesTest {
protected:
    // In the folder list's order: as they read, the replacement character after the letters.
    const QList<QByteArray> folders{"bad\xff", "caf\xe9", "\x94\x4c"};

    // The base SetUp is not called, so `pictures` holds only the three folders and no pictures of
    // its own. Folder i gets picture(i).
    void SetUp() override
    {
        for (int i = 0; i < int(folders.size()); ++i) {
            // mkdir takes the bytes as they are; text decoded from them would have lost the ones
            // that are not UTF-8. Mode 0700 lets the owner list, enter and write the folder.
            ASSERT_EQ(::mkdir(folder(i).constData(), 0700), 0);
            ASSERT_TRUE(WriteBytes(picturePath(i), PictureFiles::BmpBytes(picture(i), PictureFiles::BmpForm::Bits24)));
        }
    }
    QByteArray folder(int i) const { return pictures.file(folders[i]); }
    QByteArray picturePath(int i) const { return JoinPath(folder(i), kShiftJisName); }
    // The folder list's entry for `path`, null when it lists none.
    QListWidgetItem* entry(const QByteArray& path) const
    {
        for (int i = 0; i < ui().dir->count(); ++i)
            if (DirListBox::entryFolder(ui().dir->item(i)) == path)
                return ui().dir->item(i);
        return nullptr;
    }
    // Whether the browser shows folder i, its picture in box 0.
    void expectShown(int i) const
    {
        EXPECT_EQ(ui().dir->folder(), folder(i));
        EXPECT_EQ(ui().txtFullPath->text(), ShownName(folder(i)));
        EXPECT_EQ(w->model().names(), QList<QByteArray>{kShiftJisName});
        // The picture inside has the same name in each folder, so only its content tells which
        // folder is shown.
        EXPECT_EQ(shownPicture(*ui().pctMain[0]), i);
    }
    // Drops the file or folder named by `path`'s bytes onto `widget`, as a file manager names it
    // (its URL, each byte that is not text percent-encoded).
    static bool dropOnto(QWidget* widget, const QByteArray& path)
    {
        QMimeData data;
        // Slashes stay as they are and other bytes outside the unreserved set are encoded:
        // "\x94\x4c" becomes "%94L", as 0x4C is the letter L. CR LF ends a line of a URI list.
        data.setData(QStringLiteral("text/uri-list"), "file://" + path.toPercentEncoding("/") + "\r\n");
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &enter);
        // As in a real drag, a widget that refuses the enter event gets no drop. Both events only
        // point to `data`, which therefore has to outlive them.
        if (!enter.isAccepted())
            return false;
        QDropEvent drop(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &drop);
        // Work the drop has queued is run before the caller checks its result.
        QCoreApplication::processEvents();
        return drop.isAccepted();
    }
};

TEST_F(WindowsFolderNamesTest, AreListedReadablyAndOpenWithTheirPictures)
{
    open(pictures.path());
    for (int i = 0; i < int(folders.size()); ++i) {
        SCOPED_TRACE(folders[i].toHex().toStdString());
        QListWidgetItem* item = entry(folder(i));
        ASSERT_NE(item, nullptr);
        // The entry's text is the folder's own name, while its tooltip gives the whole path.
        EXPECT_EQ(item->text(), ShownName(folders[i]));
        EXPECT_TRUE(item->text().contains(QChar::ReplacementCharacter));
        EXPECT_EQ(item->toolTip(), ShownName(folder(i)));
        // The signal is emitted directly, in place of the user's double click or Return on the
        // entry.
        emit ui().dir->itemActivated(item);
        expectShown(i);
        EXPECT_EQ(ui().pctMain[0]->toolTip(), ShownName(kShiftJisName));
        // Its own entry is the list's current one, under its folders above.
        EXPECT_EQ(ui().dir->currentItem(), entry(folder(i)));
        // Back to the parent, whose list holds the next folder's entry.
        QTest::mouseClick(ui().cmdBack, Qt::LeftButton);
        EXPECT_EQ(ui().dir->path(), pictures.path());
    }
    EXPECT_TRUE(t.dialogs.messages.empty());
}

TEST_F(WindowsFolderNamesTest, TheEditorSavesAndTheCopyWritesInsideThem)
{
    for (int i = 0; i < int(folders.size()); ++i) {
        SCOPED_TRACE(folders[i].toHex().toStdString());
        open(folder(i));
        expectShown(i);
        frmTool& tool = edit(0);
        EXPECT_EQ(app->loaded<frmPaint>()->filePath(), picturePath(i));
        tool.controls().mnuSave->trigger();
        // The expected bytes come from saving the editor's picture in another folder, so this
        // shows that the save reached the file inside folder i.
        EXPECT_EQ(ReadBytes(picturePath(i)), savedBytes(tool.session().view(), kShiftJisName));
        app->unload<frmTool>();

        // The copy's dialog answered in the folder as it reads, under a new name: it lands there.
        t.dialogs.messages.clear();
        // The folder part of this path reads with U+FFFD and names no real folder as text. The
        // copy must be traced back to the folder whose bytes read that way.
        t.dialogs.saveAnswers.push_back(SaveAnswer{ShownName(folder(i)) + QStringLiteral("/copy.bmp"), 1});
        pressBox(0);
        ui().mnuFileCopy->trigger();
        // The streamed part is evaluated only when the check fails, that is, when front() exists.
        EXPECT_TRUE(t.dialogs.messages.empty()) << t.dialogs.messages.front().text.toStdString();
        EXPECT_EQ(ReadBytes(JoinPath(folder(i), "copy.bmp")), ReadBytes(picturePath(i)));
        close();
        flushDeletes();
    }
}

TEST_F(WindowsFolderNamesTest, NamedOnTheCommandLineOrDroppedTheyAndTheirPicturesOpen)
{
    open(picturePath(1));
    QCoreApplication::processEvents();
    expectShown(1);
    ASSERT_NE(app->loaded<frmPaint>(), nullptr);
    EXPECT_EQ(app->loaded<frmPaint>()->filePath(), picturePath(1));
    close();
    flushDeletes();

    open(pictures.path());
    // The drops go to folders 0, 2 and 1 in turn, so each has to change what is shown. This one
    // lands on a picture box and names a folder.
    ASSERT_TRUE(dropOnto(ui().pctMain[0], folder(0)));
    expectShown(0);
    ASSERT_TRUE(dropOnto(w, picturePath(2)));
    expectShown(2);
    EXPECT_EQ(w->model().selectedName(), kShiftJisName);
    // A picture dropped on the browser is selected there but not opened in the editor.
    EXPECT_EQ(app->loaded<frmTool>(), nullptr);
    edit(0);
    // Dropped on the canvas, the picture replaces the one being edited, and the browser behind
    // moves to its folder as well.
    ASSERT_TRUE(dropOnto(app->loaded<frmPaint>(), picturePath(1)));
    EXPECT_EQ(app->loaded<frmPaint>()->filePath(), picturePath(1));
    expectShown(1);
    EXPECT_TRUE(t.dialogs.messages.empty()) << t.dialogs.messages.front().text.toStdString();
}

TEST_F(WindowsFolderNamesTest, TheBrowserFollowsThem)
{
    open(folder(0));
    ASSERT_TRUE(WriteBytes(JoinPath(folder(0), kLatin1Name), PictureFiles::BmpBytes(picture(5), PictureFiles::BmpForm::Bits24)));
    // No command is given: the browser has to notice the new file by itself, within ten seconds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->model().count() == 2; }, 10000));
    EXPECT_EQ(w->model().names(), (QList<QByteArray>{kLatin1Name, kShiftJisName}));
    EXPECT_EQ(shownPicture(*ui().pctMain[0]), 5);
    ASSERT_EQ(::mkdir(JoinPath(folder(0), "sub\xff").constData(), 0700), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return entry(JoinPath(folder(0), "sub\xff")) != nullptr; }, 10000));
}

TEST_F(WindowsFolderNamesTest, ThePathBoxLeftAsItIsStaysAndClosingStoresTheFolderAboveThatReads)
{
    open(folder(2));
    ui().txtFullPath->setFocus();
    // The box holds the path as it reads, which opened literally would name a missing folder.
    // Return on the unchanged text must stay here without a message.
    QTest::keyClick(ui().txtFullPath, Qt::Key_Return);
    EXPECT_TRUE(t.dialogs.messages.empty());
    expectShown(2);
    close();
    // The folder's own name cannot be given as text, so the nearest folder above that can is
    // stored.
    EXPECT_EQ(stored(QStringLiteral("MofPath")), pictures.path());
}

} // namespace
