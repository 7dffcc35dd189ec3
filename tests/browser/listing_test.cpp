/*
 * Checks which names a folder yields as pictures and as subfolders, and how the picture names are
 * cut into pages of 18 boxes. The listing tests fill a temporary folder on the real file system,
 * ask for its entries and compare the names as bytes. A file is listed only when its extension,
 * contents and size agree, so the helpers supply pictures that pass and the tests vary the name,
 * size, contents, kind or permissions. The page tests feed such a list, or one made up in memory,
 * to the page arithmetic.
 */
#include "PictureFiles.h"
#include "browser/FolderListing.h"
#include "imaging/BytePath.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <fcntl.h>
#include <future>
#include <sys/stat.h>
#include <unistd.h>

using namespace PictureFiles;

namespace {

// Built on the first call and shared after that, as many files are written from it. It has the
// contents and size the listing accepts, so where a file made of it is left out, its name or kind
// must be the reason.
const QByteArray& GoodBmp()
{
    static const QByteArray bytes = BmpBytes(StripePicture(16), BmpForm::Bits8);
    return bytes;
}

// The counterpart for `.png` names: a PNG under a `.bmp` name is not listed, so a test has to pair
// the bytes with the extension.
const QByteArray& GoodPng()
{
    static const QByteArray bytes = PngBytes(StripePicture(16));
    return bytes;
}

// ASSERT_TRUE needs a function that returns void, and it ends only this helper: after a failed
// write the calling test runs on and its own checks see the file missing.
void Put(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    ASSERT_TRUE(WriteFile(dir.filePath(name), bytes)) << name.toStdString();
}

// The acceptable pictures of `folder`, by their names' bytes.
QList<QByteArray> Listed(const QString& folder, TypeFilter filter)
{
    return ListFolderEntries(QFile::encodeName(folder), filter);
}

// The number is padded to three digits so that name order is number order up to 999: pic002 comes
// before pic010, whereas pic10 would sort before pic2.
QString PictureName(int i)
{
    return QStringLiteral("pic%1.bmp").arg(i, 3, 10, QLatin1Char('0'));
}

// A span is the index of the last used box, counted from 0, so a page shows span + 1 pictures and
// -1 stands for an empty page.
struct PageCase {
    int pictures;
    int pageCount;
    int spanPage1;
    int spanPage2;
};

class ListingPages : public ::testing::TestWithParam<PageCase> {};

// The page count is n / 18 + 1 in whole numbers, not rounded up: 36 pictures give 36 / 18 + 1 = 3
// pages, the third of them empty. No pictures at all still give one page.
TEST_P(ListingPages, CountsPagesAsFloorPlusOne)
{
    const PageCase c = GetParam();
    QTemporaryDir dir;
    for (int i = 0; i < c.pictures; ++i)
        Put(dir, PictureName(i), GoodBmp());
    // A file that must not be counted, or the size check below fails.
    Put(dir, "readme.txt", "not a picture");

    const QList<QByteArray> names = Listed(dir.path(), TypeFilter::All);
    ASSERT_EQ(names.size(), c.pictures);
    EXPECT_EQ(PageCount(int(names.size())), c.pageCount);
    EXPECT_EQ(PageSpan(int(names.size()), 1), c.spanPage1);
    EXPECT_EQ(PageSpan(int(names.size()), 2), c.spanPage2);
    // With a span of -1 the length is 0 and the slice is empty. The + 1 matters, since mid() with
    // a length of -1 would return the whole rest of the list.
    EXPECT_EQ(PageNames(names, 1), names.mid(0, c.spanPage1 + 1));
    EXPECT_EQ(PageNames(names, 2), names.mid(18, c.spanPage2 + 1));
}

// The counts lie on both sides of the page borders: 17 leaves one box of page 1 free, 18 fills it
// and opens an empty page 2, and 19 puts one picture there (span 0).
INSTANTIATE_TEST_SUITE_P(Counts, ListingPages,
                         ::testing::Values(PageCase{0, 1, -1, -1}, PageCase{17, 1, 16, -1},
                                           PageCase{18, 2, 17, -1}, PageCase{19, 2, 17, 0},
                                           PageCase{36, 3, 17, 17}, PageCase{37, 3, 17, 17}));

// Page p starts at picture 18 * (p - 1): for 35 pictures, page 2 holds 35 - 18 = 17 of them and
// its last box is 16.
TEST(PageSpan, IsTheLastUsedBoxOfAPage)
{
    EXPECT_EQ(PageSpan(19, 2), 0);
    EXPECT_EQ(PageSpan(37, 3), 0);
    EXPECT_EQ(PageSpan(36, 3), -1);
    EXPECT_EQ(PageSpan(35, 2), 16);
    EXPECT_EQ(PageSpan(0, 1), -1);
    EXPECT_EQ(PageCount(35), 2);
    EXPECT_EQ(PageCount(36), 3);
}

// Pictures count from 0, so the nineteenth is number 18. A page past the last picture gives an
// empty list, as does any page of an empty folder.
TEST(PageNames, NineteenthPictureOpensPageTwo)
{
    QList<QByteArray> names;
    for (int i = 0; i < 19; ++i)
        names << PictureName(i).toUtf8();
    EXPECT_EQ(PageNames(names, 2), QList<QByteArray>{PictureName(18).toUtf8()});
    EXPECT_EQ(PageNames(names, 1).size(), 18);
    EXPECT_TRUE(PageNames(names, 3).isEmpty());
    EXPECT_TRUE(PageNames({}, 1).isEmpty());
}

// Names that differ only in case must both exist here, so the temporary folder has to be on a
// case-sensitive file system.
TEST(ListFolderEntries, SortsByNameIgnoringCaseAsAFileManagerDoes)
{
    QTemporaryDir dir;
    for (const char* name : {"b.bmp", "a.BMP", "A.bmp", "c.png", "C.png", "10.bmp", "9.bmp", "絵.png", "_x.bmp"}) {
        const QString n = QString::fromUtf8(name);
        Put(dir, n, n.endsWith("png") ? GoodPng() : GoodBmp());
    }
    // Digits compare one by one, not as numbers, so 10 precedes 9. The underscore precedes the
    // letters, which it does in ASCII only against lower case. Names equal but for case put the
    // capital first: A.bmp, then a.BMP.
    const QList<QByteArray> expected{"10.bmp", "9.bmp", "_x.bmp", "A.bmp", "a.BMP", "b.bmp", "C.png", "c.png", "絵.png"};
    EXPECT_EQ(Listed(dir.path(), TypeFilter::All), expected);
}

// Names as Windows archives leave them (Shift_JIS, Latin-1) and any byte that is not text are
// listed by their bytes, sorted among the others by how they read.
TEST(ListFolderEntries, ListsEveryNameByItsBytesWhateverTheyHold)
{
    QTemporaryDir dir;
    const QByteArray folder = QFile::encodeName(dir.path());
    const QByteArray shiftJis = "\x94\x4c.bmp"; // 猫
    const QByteArray latin1 = "caf\xe9.bmp";
    const QByteArray byteFF = "bad\xff.png";
    for (const QByteArray& name : {shiftJis, latin1, byteFF, QByteArray("plain.bmp"), QByteArray("two\nlines.bmp")}) {
        // Made with the system call because Put takes a QString, which cannot carry bytes that are
        // not valid text through to the file name unchanged.
        const int fd = ::open((folder + '/' + name).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ASSERT_GE(fd, 0);
        const QByteArray& bytes = name.endsWith(".png") ? GoodPng() : GoodBmp();
        ASSERT_EQ(::write(fd, bytes.constData(), size_t(bytes.size())), bytes.size());
        ::close(fd);
    }
    // Both bytes that are not text in `bad` and `caf` come after letters that already decide the
    // order; the Shift_JIS name begins with such a byte and sorts last.
    EXPECT_EQ(ListFolderEntries(folder, TypeFilter::All),
              (QList<QByteArray>{byteFF, latin1, "plain.bmp", "two\nlines.bmp", shiftJis}));
    EXPECT_EQ(ListFolderEntries(folder, TypeFilter::Png), QList<QByteArray>{byteFF});
}

// A write cut off before its rename leaves its temporary file under a name of its own: that file is
// never listed, even when it holds a whole picture.
TEST(ListFolderEntries, LeavesOutTheTemporaryFileOfACutOffWrite)
{
    QTemporaryDir dir;
    Put(dir, "a.bmp", GoodBmp());
    Put(dir, ".ravlo-a1B2c3.part", GoodBmp());
    Put(dir, ".ravlo-Zz0099.part", GoodPng());
    EXPECT_EQ(Listed(dir.path(), TypeFilter::All), QList<QByteArray>{"a.bmp"});
}

// Only the all-capital and all-small spellings pass; c.Bmp holds a good picture and is still left
// out. The extension must also match whole, so e.bmpx and the bare f are not listed.
TEST(ListFolderEntries, FiltersByExactCaseExtension)
{
    QTemporaryDir dir;
    for (const char* name : {"a.BMP", "b.bmp", "c.Bmp", "d.bMP", "e.bmpx", "f"})
        Put(dir, name, GoodBmp());
    for (const char* name : {"g.PNG", "h.png", "i.pNg", "j.Png"})
        Put(dir, name, GoodPng());
    EXPECT_EQ(Listed(dir.path(), TypeFilter::All), (QList<QByteArray>{"a.BMP", "b.bmp", "g.PNG", "h.png"}));
    EXPECT_EQ(Listed(dir.path(), TypeFilter::Bmp), (QList<QByteArray>{"a.BMP", "b.bmp"}));
    EXPECT_EQ(Listed(dir.path(), TypeFilter::Png), (QList<QByteArray>{"g.PNG", "h.png"}));
    EXPECT_TRUE(Listed(dir.path(), TypeFilter::None).isEmpty());
}

TEST(ListFolderEntries, PngFilterOverBmpFilesListsNothing)
{
    QTemporaryDir dir;
    for (int i = 0; i < 5; ++i)
        Put(dir, PictureName(i), GoodBmp());
    EXPECT_TRUE(Listed(dir.path(), TypeFilter::Png).isEmpty());
    EXPECT_EQ(Listed(dir.path(), TypeFilter::Bmp).size(), 5);
}

// The one accepted size is 74 x 94: b.bmp is a row too tall and c.png a column too wide. d.bmp has
// the right size but PNG contents, and f.bmp ends inside its headers.
TEST(ListFolderEntries, PicturesOfOtherSizesTakeNoPlace)
{
    QTemporaryDir dir;
    Put(dir, "a.bmp", GoodBmp());
    Put(dir, "b.bmp", BmpBytes(StripePicture(16, 74, 95), BmpForm::Bits24));
    Put(dir, "c.png", PngBytes(StripePicture(16, 75, 94)));
    Put(dir, "d.bmp", GoodPng());
    Put(dir, "e.png", GoodPng());
    Put(dir, "f.bmp", GoodBmp().left(20));
    EXPECT_EQ(Listed(dir.path(), TypeFilter::All), (QList<QByteArray>{"a.bmp", "e.png"}));
}

// What counts is the link's target, not the link: one to a file is listed under the link's own
// name, while one to a folder or to nothing is left out.
TEST(ListFolderEntries, SkipsFoldersAndFollowsLinks)
{
    QTemporaryDir dir;
    Put(dir, "real.bmp", GoodBmp());
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.bmp"));
    ASSERT_TRUE(QFile::link(dir.filePath("real.bmp"), dir.filePath("link.bmp")));
    ASSERT_TRUE(QFile::link(dir.filePath("gone.bmp"), dir.filePath("dangling.bmp")));
    ASSERT_TRUE(QFile::link(dir.filePath("folder.bmp"), dir.filePath("tofolder.bmp")));
    EXPECT_EQ(Listed(dir.path(), TypeFilter::All), (QList<QByteArray>{"link.bmp", "real.bmp"}));
}

TEST(ListFolderEntries, FifoNamedLikeAPictureNeverBlocks)
{
    QTemporaryDir dir;
    Put(dir, "a.bmp", GoodBmp());
    const QByteArray fifo = QFile::encodeName(dir.filePath("x.bmp"));
    ASSERT_EQ(::mkfifo(fifo.constData(), 0644), 0);
    // Opening a FIFO for reading waits until someone opens it for writing, so the listing runs on
    // its own thread and the wait has a limit. The future's destructor joins that thread, hence a
    // stuck listing must be released before the test returns.
    auto listing = std::async(std::launch::async, [&] { return Listed(dir.path(), TypeFilter::Bmp); });
    const bool finished = listing.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    if (!finished) {
        // Free the blocked listing so the test can end.
        const int fd = ::open(fifo.constData(), O_WRONLY | O_NONBLOCK);
        // With O_NONBLOCK the open succeeds only if a reader is waiting; otherwise it fails at
        // once and there is nothing to close.
        if (fd >= 0)
            ::close(fd);
    }
    ASSERT_TRUE(finished) << "the listing blocked on a FIFO";
    EXPECT_EQ(listing.get(), QList<QByteArray>{"a.bmp"});
}

TEST(ListFolderEntries, UnreadableFileIsSkipped)
{
    QTemporaryDir dir;
    Put(dir, "a.bmp", GoodBmp());
    Put(dir, "b.bmp", GoodBmp());
    ASSERT_TRUE(QFile::setPermissions(dir.filePath("b.bmp"), QFileDevice::WriteOwner));
    // Root reads the file whatever its mode, and then the test could prove nothing, so it tries
    // first and skips.
    QFile probe(dir.filePath("b.bmp"));
    if (probe.open(QIODevice::ReadOnly))
        GTEST_SKIP() << "permissions do not stop this user from reading";
    EXPECT_EQ(Listed(dir.path(), TypeFilter::All), QList<QByteArray>{"a.bmp"});
}

TEST(ListFolderEntries, MissingOrUnreadableFolderListsNothing)
{
    QTemporaryDir dir;
    EXPECT_TRUE(Listed(dir.filePath("missing"), TypeFilter::All).isEmpty());
    Put(dir, "file.bmp", GoodBmp());
    EXPECT_TRUE(Listed(dir.filePath("file.bmp"), TypeFilter::All).isEmpty());

    const QString locked = dir.filePath("locked");
    ASSERT_TRUE(QDir(dir.path()).mkdir("locked"));
    ASSERT_TRUE(WriteFile(locked + "/a.bmp", GoodBmp()));
    ASSERT_TRUE(QFile::setPermissions(locked, QFileDevice::WriteOwner));
    // Asked while the folder is still locked, for the same reason as the probe above: a user whom
    // the mode does not stop must skip the check.
    const bool stillReadable = !QDir(locked).entryList(QDir::Files).isEmpty();
    const QList<QByteArray> names = Listed(locked, TypeFilter::All);
    // Restored before the skip or the check can end the test, since the temporary folder cannot be
    // removed while this one denies access.
    QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (stillReadable)
        GTEST_SKIP() << "permissions do not stop this user from listing";
    EXPECT_TRUE(names.isEmpty());
}

TEST(ListFolderEntries, AcceptsAFolderWithATrailingSeparator)
{
    QTemporaryDir dir;
    Put(dir, "a.png", GoodPng());
    EXPECT_EQ(Listed(dir.path() + "/", TypeFilter::Png), QList<QByteArray>{"a.png"});
}

// Numbers outside 1 to 3 give None, which lists nothing. The extension is passed without its dot,
// and None of the filters accepts an empty one or mixed case.
TEST(TypeFilter, FollowsTheToolbarButtonNumbers)
{
    EXPECT_EQ(TypeFilterFromButton(1), TypeFilter::All);
    EXPECT_EQ(TypeFilterFromButton(2), TypeFilter::Bmp);
    EXPECT_EQ(TypeFilterFromButton(3), TypeFilter::Png);
    EXPECT_EQ(TypeFilterFromButton(0), TypeFilter::None);
    EXPECT_EQ(TypeFilterFromButton(4), TypeFilter::None);
    EXPECT_TRUE(PassesTypeFilter("BMP", TypeFilter::Bmp));
    EXPECT_FALSE(PassesTypeFilter("Bmp", TypeFilter::All));
    EXPECT_FALSE(PassesTypeFilter("png", TypeFilter::Bmp));
    EXPECT_FALSE(PassesTypeFilter("", TypeFilter::All));
}

} // namespace

// Hidden folders are left out, as are links to a file or to nothing. The order ignores case, so
// Alpha, beta and gamma follow one another whatever their capitals. A missing folder gives an
// empty list, not a failure.
TEST(ListSubfolderNames, ListsFoldersAndLinksToFoldersSortedAsShown)
{
    QTemporaryDir dir;
    for (const char* name : {"beta", "Alpha", "gamma", ".hidden", "写真"})
        ASSERT_TRUE(QDir(dir.path()).mkdir(QString::fromUtf8(name)));
    Put(dir, "a file.bmp", GoodBmp());
    ASSERT_TRUE(QFile::link(dir.filePath("gamma"), dir.filePath("link to gamma")));
    ASSERT_TRUE(QFile::link(dir.filePath("a file.bmp"), dir.filePath("link to a file")));
    ASSERT_TRUE(QFile::link(dir.filePath("nowhere"), dir.filePath("broken link")));

    EXPECT_EQ(ListSubfolderNames(QFile::encodeName(dir.path())),
              QList<QByteArray>({"Alpha", "beta", "gamma", "link to gamma", "写真"}));
    EXPECT_EQ(ListSubfolderNames(QFile::encodeName(dir.filePath("missing"))), QList<QByteArray>());
}

TEST(ListSubfolderNames, ListsFoldersWhoseNamesAreNotTextByTheirBytes)
{
    QTemporaryDir dir;
    const QByteArray folder = QFile::encodeName(dir.path());
    // 猫 in Shift_JIS, café in Latin-1, a 0xFF byte, and a text name among them.
    const QList<QByteArray> names{"\x94\x4c", "caf\xe9", "bad\xff", "plain"};
    for (const QByteArray& name : names)
        ASSERT_EQ(::mkdir(JoinPath(folder, name).constData(), 0700), 0);
    // Both lists are sorted by bytes before comparing, so this test fixes which names are returned
    // and their exact bytes, but not their order.
    QList<QByteArray> listed = ListSubfolderNames(folder);
    std::sort(listed.begin(), listed.end());
    QList<QByteArray> expected = names;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(listed, expected);
}
