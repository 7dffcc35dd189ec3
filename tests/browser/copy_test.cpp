/*
 * Checks copying a picture to a chosen target: the name and the dialogs offered, the question
 * before a file is replaced, and what is on the disk afterwards. Most tests take a fresh
 * CopyFolders, put an old file at the target where one is needed, run FileCopy with a ready answer
 * to its question, then compare the outcome, the bytes and the folder's listing. The failing cases
 * break the source, the target folder, the disk or a step of the writing, and expect an old target
 * to keep its bytes.
 */
#include "Confirm.h"
#include "DialogFilters.h"
#include "FullDisk.h"
#include "PictureFiles.h"
#include "TestFiles.h"
#include "browser/FileCopy.h"
#include "imaging/SaveCommands.h"
#include "platform/ReplacingFile.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <sys/stat.h>

using namespace PictureFiles;

namespace {

// Two folders with a source picture "a.bmp" in the first.
struct CopyFolders {
    // QTemporaryDir deletes its folder with all its contents when the struct goes, so each test
    // starts clean.
    QTemporaryDir from;
    QTemporaryDir to;
    QByteArray picture = BmpBytes(StripePicture(16), BmpForm::Bits24);
    // It differs from the source picture in size and depth, so comparing bytes tells an old target
    // from a replaced one.
    QByteArray other = BmpBytes(StripePicture(2), BmpForm::Bits1);

    // The members above are initialised before this body runs, so the folder and the picture are
    // ready to be written.
    CopyFolders() { WriteFile(source(), picture); }
    QString source() const { return from.filePath("a.bmp"); }
    QString target(const char* name) const { return to.filePath(name); }
    // Hidden files are listed too, so that a leftover temporary file whose name starts with a dot
    // would show up.
    QStringList targetFolder() const { return QDir(to.path()).entryList(QDir::Files | QDir::Hidden); }
};

// The source is passed as the file name's raw bytes in the system's encoding, whereas the target
// is passed as a QString.
QByteArray Bytes(const QString& path)
{
    return QFile::encodeName(path);
}

// The copy command after its dialog, OK answered to a duplicate question.
CopyOutcome CopyAnsweringOk(const QString& source, const QString& target)
{
    return FileCopy(Bytes(source), target, [] { return true; });
}

// The extension is taken over with its letter case, and a typed one is kept as it is. A dot in a
// folder's name does not count as an extension: "/my.pics/b" still gets ".png".
TEST(CopyTargetPath, AddsTheSourcesExtensionWhenNoneIsTyped)
{
    EXPECT_EQ(CopyTargetPath("/pics/b", "/src/a.BMP"), "/pics/b.BMP");
    EXPECT_EQ(CopyTargetPath("/pics/b.png", "/src/a.BMP"), "/pics/b.png");
    EXPECT_EQ(CopyTargetPath("/my.pics/b", "/src/a.png"), "/my.pics/b.png");
    EXPECT_EQ(CopyTargetPath("/pics/b.Bmp", "/src/a.bmp"), "/pics/b.Bmp");
}

// The filter follows the source's extension in any letter case tried here: ".BMP" gets the bitmap
// filter.
TEST(CopyDialogRequest, OffersTheSourcesTypeUnderItsName)
{
    const SaveRequest bmp = CopyDialogRequest("/pics/a.BMP");
    EXPECT_EQ(bmp.filter, kBmpDialogFilter);
    EXPECT_EQ(bmp.title, "ファイルコピー");
    EXPECT_EQ(bmp.initialName, "/pics/a.BMP");
    EXPECT_EQ(CopyDialogRequest("/pics/a.png").filter, kPngDialogFilter);
}

TEST(DuplicateCopyQuestion, AsksWithOkAndCancel)
{
    const MessageRequest q = DuplicateCopyQuestion();
    EXPECT_EQ(q.title, "重複ファイルの処置");
    EXPECT_EQ(q.text, "同じ名前のファイルがコピー先に存在します。\n保存しますか？");
    EXPECT_EQ(q.icon, MsgIcon::Question);
    EXPECT_EQ(q.buttons, MsgButtons::OkCancel);
}

TEST(FileCopy, CopiesByteForByteWithoutAskingWhenTheNameIsFree)
{
    CopyFolders f;
    Confirm confirm{true};
    EXPECT_EQ(FileCopy(Bytes(f.source()), f.target("a.bmp"), confirm.fn()), CopyOutcome::Copied);
    EXPECT_EQ(confirm.asked, 0);
    EXPECT_EQ(ReadAll(f.target("a.bmp")), f.picture);
}

TEST(FileCopy, TypedNameWithoutExtensionTakesTheSourcesExtension)
{
    CopyFolders f;
    // On a disk that ignores letter case this rewrites a.bmp with the same bytes, so the test
    // holds there as well.
    ASSERT_TRUE(WriteFile(f.from.filePath("a.BMP"), f.picture));
    Confirm confirm{true};
    EXPECT_EQ(FileCopy(Bytes(f.from.filePath("a.BMP")), f.target("b"), confirm.fn()), CopyOutcome::Copied);
    EXPECT_EQ(f.targetFolder(), QStringList{"b.BMP"});
    EXPECT_EQ(ReadAll(f.target("b.BMP")), f.picture);
}

// The same target is tried twice: the refused copy leaves the old bytes in place, so the second
// one must ask again before it replaces them.
TEST(FileCopy, ExistingNameAsksFirstAndCancelCopiesNothing)
{
    CopyFolders f;
    ASSERT_TRUE(WriteFile(f.target("a.bmp"), f.other));
    Confirm cancel{false};
    EXPECT_EQ(FileCopy(Bytes(f.source()), f.target("a.bmp"), cancel.fn()), CopyOutcome::Declined);
    EXPECT_EQ(cancel.asked, 1);
    EXPECT_EQ(ReadAll(f.target("a.bmp")), f.other);

    Confirm ok{true};
    EXPECT_EQ(FileCopy(Bytes(f.source()), f.target("a.bmp"), ok.fn()), CopyOutcome::Copied);
    EXPECT_EQ(ok.asked, 1);
    EXPECT_EQ(ReadAll(f.target("a.bmp")), f.picture);
    EXPECT_EQ(f.targetFolder(), QStringList{"a.bmp"});
}

TEST(FileCopy, DuplicateCheckComparesLetterCaseExactly)
{
    CopyFolders f;
    ASSERT_TRUE(WriteFile(f.target("A.BMP"), f.other));
    // The result has three states: true, false, or nullopt when the folder cannot be listed. It is
    // therefore compared with a value, since testing an optional as a condition would only tell
    // whether it holds one.
    EXPECT_EQ(HasDuplicateName(Bytes(f.target("A.BMP"))), true);
    EXPECT_EQ(HasDuplicateName(Bytes(f.target("a.bmp"))), false);
    // The whole name has to match: an existing file whose name is just the beginning of the asked
    // one is no duplicate.
    EXPECT_EQ(HasDuplicateName(Bytes(f.target("A.BMP.bak"))), false);

    Confirm confirm{true};
    EXPECT_EQ(FileCopy(Bytes(f.source()), f.target("a.bmp"), confirm.fn()), CopyOutcome::Copied);
    EXPECT_EQ(confirm.asked, 0);
    if (f.targetFolder().size() == 2) // a disk that tells letter case apart keeps both
        EXPECT_EQ(ReadAll(f.target("A.BMP")), f.other);
}

TEST(FileCopy, HiddenFileOfTheSameNameIsADuplicateToo)
{
    CopyFolders f;
    ASSERT_TRUE(WriteFile(f.target(".a.bmp"), f.other));
    EXPECT_EQ(HasDuplicateName(Bytes(f.target(".a.bmp"))), true);
}

// The duplicate check comes before the question, and without a listing it has no answer, so the
// copy ends there with the user never asked.
TEST(FileCopy, TargetFolderThatCannotBeListedFailsWithoutAsking)
{
    CopyFolders f;
    Confirm confirm{true};
    EXPECT_EQ(FileCopy(Bytes(f.source()), f.target("missing/a.bmp"), confirm.fn()), CopyOutcome::Failed);
    EXPECT_EQ(confirm.asked, 0);
    EXPECT_EQ(HasDuplicateName(Bytes(f.target("missing/a.bmp"))), std::nullopt);
}

// The question would be answered with OK, so it is the missing source that stops the copy. The old
// target must not have been emptied or replaced by then.
TEST(FileCopy, VanishedSourceFailsAndLeavesTheTargetIntact)
{
    CopyFolders f;
    ASSERT_TRUE(WriteFile(f.target("a.bmp"), f.other));
    ASSERT_TRUE(QFile::remove(f.source()));
    Confirm confirm{true};
    EXPECT_EQ(FileCopy(Bytes(f.source()), f.target("a.bmp"), confirm.fn()), CopyOutcome::Failed);
    EXPECT_EQ(ReadAll(f.target("a.bmp")), f.other);
    EXPECT_EQ(f.targetFolder(), QStringList{"a.bmp"});
}

// A source that gives some bytes, then a read error.
class FailingSource : public QIODevice {
public:
    // The device opens itself, so it can be handed to CopyDeviceToFile at once.
    explicit FailingSource(qint64 goodBytes) : m_left(goodBytes) { open(QIODevice::ReadOnly); }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        // For QIODevice -1 means an error, where 0 would only mean that no bytes came. With
        // goodBytes 1000, a request for 4096 gets 1000 and the next one gets -1.
        if (m_left == 0)
            return -1;
        const qint64 n = std::min(maxSize, m_left);
        std::fill(data, data + n, 'x');
        m_left -= n;
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    qint64 m_left;
};

TEST(FileCopy, CopyFailingHalfWayLeavesTheOldTargetIntact)
{
    CopyFolders f;
    ASSERT_TRUE(WriteFile(f.target("a.bmp"), f.other));
    // 204800 good bytes come first, so the error strikes when much of the copy has already been
    // read.
    FailingSource broken(200 * 1024);
    EXPECT_EQ(CopyDeviceToFile(broken, Bytes(f.target("a.bmp"))), CopyEnd::ReadFailed);
    EXPECT_EQ(ReadAll(f.target("a.bmp")), f.other);
    EXPECT_EQ(f.targetFolder(), QStringList{"a.bmp"}) << "no temporary file is left behind";

    // With no earlier file at the target, a failed copy must leave no partial file under the new
    // name either.
    FailingSource brokenNew(1000);
    EXPECT_EQ(CopyDeviceToFile(brokenNew, Bytes(f.target("new.bmp"))), CopyEnd::ReadFailed);
    EXPECT_FALSE(QFile::exists(f.target("new.bmp")));
}

// The old target is written before the disk is filled, as there would be no room for it later. The
// loop then tries both an existing name and a new one.
TEST(FileCopy, CopyOntoAFullDiskFailsAndKeepsTheOldTarget)
{
    FullDisk disk;
    if (!disk.mounted())
        GTEST_SKIP() << "only root may mount the small filesystem";
    CopyFolders f;
    ASSERT_TRUE(WriteFile(disk.filePath("a.bmp"), f.other));
    ASSERT_TRUE(disk.fill());
    for (const char* name : {"a.bmp", "new.bmp"}) {
        // Declared inside the loop, so that a failure reported for the first name cannot pass for
        // one of the second.
        std::optional<WriteFailure> failure;
        EXPECT_EQ(FileCopy(Bytes(f.source()), disk.filePath(name), [] { return true; }, &failure), CopyOutcome::Failed) << name;
        EXPECT_EQ(failure, WriteFailure::WriteError) << name;
    }
    EXPECT_EQ(ReadAll(disk.filePath("a.bmp")), f.other);
    // Only the old file and the filler remain, so neither new.bmp nor a temporary file was left.
    EXPECT_EQ(disk.names(), (QStringList{"a.bmp", FullDisk::kFillerName}));
}

// Each step of the writing is made to fail in turn, and every one must be reported as the same
// WriteError with the old bytes still in place.
TEST(FileCopy, CopyWhoseFlushOrRenameFailsKeepsTheOldTarget)
{
    for (const WriteStep step : {WriteStep::Write, WriteStep::Flush, WriteStep::Rename}) {
        CopyFolders f;
        ASSERT_TRUE(WriteFile(f.target("a.bmp"), f.other));
        // The fault is set up only after the old target has been written, and lasts for one round
        // of the loop.
        const InjectedWriteFault fault(step);
        std::optional<WriteFailure> failure;
        EXPECT_EQ(FileCopy(Bytes(f.source()), f.target("a.bmp"), [] { return true; }, &failure), CopyOutcome::Failed) << int(step);
        EXPECT_EQ(failure, WriteFailure::WriteError) << int(step);
        EXPECT_EQ(ReadAll(f.target("a.bmp")), f.other) << int(step);
        EXPECT_EQ(f.targetFolder(), QStringList{"a.bmp"}) << int(step);
    }
}

// Only a failure of the writing has a number: a source that cannot be read, or a folder that
// cannot be listed, gives none.
TEST(FileCopy, AFailureOtherThanTheWritingHasNoNumber)
{
    CopyFolders f;
    std::optional<WriteFailure> failure;
    EXPECT_EQ(FileCopy(Bytes(f.from.filePath("gone.bmp")), f.target("a.bmp"), [] { return true; }, &failure), CopyOutcome::Failed);
    EXPECT_EQ(FileCopy(Bytes(f.source()), f.target("missing/a.bmp"), [] { return true; }, &failure), CopyOutcome::Failed);
    EXPECT_EQ(failure, std::nullopt);
}

// The target exists, being the source itself, so the question is still asked once. Emptying the
// target before reading the source would lose the picture, so the bytes are compared after all the
// spellings of the path.
TEST(FileCopy, CopyOntoItselfKeepsTheFile)
{
    CopyFolders f;
    Confirm confirm{true};
    EXPECT_EQ(FileCopy(Bytes(f.source()), f.source(), confirm.fn()), CopyOutcome::Copied);
    EXPECT_EQ(confirm.asked, 1);
    EXPECT_EQ(ReadAll(f.source()), f.picture);

    // The same file under another name: a link to it, and the folder spelt with a trailing "/.".
    ASSERT_TRUE(QFile::link(f.source(), f.from.filePath("link.bmp")));
    EXPECT_EQ(CopyAnsweringOk(f.source(), f.from.filePath("link.bmp")), CopyOutcome::Copied);
    EXPECT_EQ(CopyAnsweringOk(f.from.filePath("link.bmp"), f.source()), CopyOutcome::Copied);
    EXPECT_EQ(CopyAnsweringOk(f.source(), f.from.path() + "/./a.bmp"), CopyOutcome::Copied);
    EXPECT_EQ(ReadAll(f.source()), f.picture);
    // The link must still be a link, not a regular file put in its place.
    EXPECT_TRUE(QFileInfo(f.from.filePath("link.bmp")).isSymLink());
}

// A folder is not counted as a duplicate, so the name passes the check as free; the copy must then
// fail and leave the folder standing.
TEST(FileCopy, FolderOfTheTargetsNameIsNotReplaced)
{
    CopyFolders f;
    ASSERT_TRUE(QDir(f.to.path()).mkdir("a.bmp"));
    EXPECT_EQ(HasDuplicateName(Bytes(f.target("a.bmp"))), false);
    Confirm confirm{true};
    EXPECT_EQ(FileCopy(Bytes(f.source()), f.target("a.bmp"), confirm.fn()), CopyOutcome::Failed);
    EXPECT_TRUE(QFileInfo(f.target("a.bmp")).isDir());
}

TEST(FileCopy, ReplacedFileKeepsItsPermissions)
{
    CopyFolders f;
    ASSERT_TRUE(WriteFile(f.target("a.bmp"), f.other));
    const QByteArray target = QFile::encodeName(f.target("a.bmp"));
    // 0640 differs from the 0644 that a new file gets under the usual umask of 022, so a target
    // made anew without taking over the old mode would show.
    ASSERT_EQ(::chmod(target.constData(), 0640), 0);
    EXPECT_EQ(CopyAnsweringOk(f.source(), f.target("a.bmp")), CopyOutcome::Copied);
    EXPECT_EQ(ReadAll(f.target("a.bmp")), f.picture);
    struct stat st {};
    ASSERT_EQ(::stat(target.constData(), &st), 0);
    // The mask 0777 drops the file type bits that st_mode also carries.
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST(FileCopy, NewFileIsReadableByOthersAsTheUmaskAllows)
{
    CopyFolders f;
    // The umask belongs to the whole process, so it is fixed for this one copy and put back before
    // the ASSERT lines, which can leave the test early. A mode of 0666 without the bits of 022
    // gives the expected 0644.
    const mode_t mask = ::umask(022);
    const bool copied = CopyAnsweringOk(f.source(), f.target("new.bmp")) == CopyOutcome::Copied;
    ::umask(mask);
    ASSERT_TRUE(copied);
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(f.target("new.bmp")).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0644u);
}

// A link is followed as every write follows one: the file it leads to is replaced in its own
// folder, though the link's folder may not be written.
TEST(FileCopy, ALinkInAFolderThatMayNotBeWrittenHasItsFileReplaced)
{
    CopyFolders f;
    ASSERT_TRUE(WriteFile(f.target("a.bmp"), f.other));
    QTemporaryDir links;
    ASSERT_TRUE(QFile::link(f.target("a.bmp"), links.filePath("a.bmp")));
    // The link has to be made before its folder is closed to writing.
    const ReadOnlyFolder folder(links.path());
    if (!folder.stopsWriting())
        GTEST_SKIP() << "a read-only folder stops no root";
    EXPECT_EQ(CopyAnsweringOk(f.source(), links.filePath("a.bmp")), CopyOutcome::Copied);
    EXPECT_EQ(ReadAll(f.target("a.bmp")), f.picture);
    EXPECT_TRUE(QFileInfo(links.filePath("a.bmp")).isSymLink());
}

// On POSIX systems a rename over a file needs write permission on the folder, not on the file, so
// a replacement by rename would not be stopped by the file's own mode. The copy must refuse all
// the same.
TEST(FileCopy, ReadOnlyTargetIsNotReplaced)
{
    CopyFolders f;
    ASSERT_TRUE(WriteFile(f.target("a.bmp"), f.other));
    ASSERT_TRUE(QFile::setPermissions(f.target("a.bmp"), QFileDevice::ReadOwner));
    if (QFileInfo(f.target("a.bmp")).isWritable())
        GTEST_SKIP() << "permissions do not stop this user from writing";
    EXPECT_EQ(CopyAnsweringOk(f.source(), f.target("a.bmp")), CopyOutcome::Failed);
    EXPECT_EQ(ReadAll(f.target("a.bmp")), f.other);
}

} // namespace
