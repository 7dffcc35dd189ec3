// Following the shown folder: when the browser is told to look at it again.
#include "Shim.h"
#include "TestFiles.h"
#include "browser/FolderWatch.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <vector>

namespace {

// How long changes may settle and still be followed "a moment later".
constexpr int kMoment = 2000;

// A copy into the folder: a new picture file every `everyMs` for `forMs`, the event loop running
// meanwhile. The times (from the copy's start) at which the watch said the folder settled, and
// whether the copy kept its pace (a busy machine may stall it long enough to end a burst).
struct Copy {
    std::vector<qint64> settledAt;
    bool keptPace = true;
};
Copy CopyInto(const QString& folder, FolderWatch& watch, int everyMs, int forMs)
{
    Copy copy;
    QElapsedTimer clock;
    clock.start();
    const QMetaObject::Connection said =
        QObject::connect(&watch, &FolderWatch::settled, [&] { copy.settledAt.push_back(clock.elapsed()); });
    qint64 last = 0;
    for (int n = 0; clock.elapsed() < forMs; ++n) {
        if (!WriteAll(folder + QStringLiteral("/copied%1.bmp").arg(n, 4, 10, QLatin1Char('0')), "picture"))
            ADD_FAILURE() << "cannot write into " << folder.toStdString();
        QTest::qWait(everyMs);
        copy.keptPace = copy.keptPace && clock.elapsed() - last < 2 * everyMs + 50;
        last = clock.elapsed();
    }
    QObject::disconnect(said);
    return copy;
}

// A long copy (a picture every 100 ms for `forMs`) is followed while it goes on, about every 3 s:
// not only at its end, and not every few hundred milliseconds: said `times` times, each at least
// 3 s and at most `longestMs` after the one before.
void ExpectALongCopyFollowedAboutEveryThreeSeconds(int forMs, size_t times, int longestMs)
{
    for (int tries = 0; tries < 3; ++tries) {
        QTemporaryDir dir;
        FolderWatch watch;
        watch.watch(QFile::encodeName(dir.path()), {});
        const Copy copy = CopyInto(dir.path(), watch, 100, forMs);
        if (!copy.keptPace)
            continue;
        QString said;
        for (const qint64 t : copy.settledAt)
            said += QString::number(t) + QLatin1Char(' ');
        EXPECT_EQ(copy.settledAt.size(), times) << "said at " << said.toStdString();
        qint64 before = 0;
        for (const qint64 t : copy.settledAt) {
            EXPECT_GE(t - before, 3000) << "said at " << said.toStdString();
            EXPECT_LE(t - before, longestMs) << "said at " << said.toStdString();
            before = t;
        }
        return;
    }
    GTEST_SKIP() << "the machine is too busy to copy at a steady pace";
}

} // namespace

// A change is said once the folder has been quiet a moment.
TEST(FolderWatch, SaysAChangeOnceTheFolderIsQuiet)
{
    QTemporaryDir dir;
    FolderWatch watch;
    watch.watch(QFile::encodeName(dir.path()), {});
    QSignalSpy settled(&watch, &FolderWatch::settled);
    ASSERT_TRUE(WriteAll(dir.filePath(QStringLiteral("new.bmp")), "picture"));
    EXPECT_TRUE(settled.wait(kMoment));
    QTest::qWait(2 * FolderWatch::kSettleMs);
    EXPECT_EQ(settled.count(), 1) << "one change, one word";
}

// A folder removed or moved away and then made again under its name (a backup put back) is
// followed again once the browser looks at it anew: the old folder's watch is not kept for it.
TEST(FolderWatch, AFolderMadeAgainUnderItsNameIsFollowedAgain)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("pictures"));
    for (const auto& takeAway : std::vector<std::function<bool()>>{
             [&] { return QDir(folder).removeRecursively(); },
             [&] { return QDir().rename(folder, folder + QStringLiteral(".old")); }}) {
        ASSERT_TRUE(QDir().mkpath(folder));
        FolderWatch watch;
        watch.watch(QFile::encodeName(folder), {});
        QSignalSpy settled(&watch, &FolderWatch::settled);
        ASSERT_TRUE(takeAway());
        ASSERT_TRUE(QDir().mkpath(folder));
        EXPECT_TRUE(settled.wait(kMoment));
        watch.watch(QFile::encodeName(folder), {}); // the browser lists the folder again
        settled.clear();
        ASSERT_TRUE(WriteAll(folder + QStringLiteral("/new.bmp"), "picture"));
        EXPECT_TRUE(settled.wait(kMoment)) << "the new folder's picture is followed";
        QDir(folder + QStringLiteral(".old")).removeRecursively();
    }
}

// While the browser cannot show a change (a menu or dialog open) it puts it off: the change is
// said again a moment later, not lost.
TEST(FolderWatch, AChangePutOffIsSaidAgain)
{
    QTemporaryDir dir;
    FolderWatch watch;
    watch.watch(QFile::encodeName(dir.path()), {});
    int said = 0;
    QObject::connect(&watch, &FolderWatch::settled, [&] {
        if (++said == 1)
            watch.postpone();
    });
    ASSERT_TRUE(WriteAll(dir.filePath(QStringLiteral("new.bmp")), "picture"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return said >= 2; }, 2 * kMoment)) << "said " << said << " time(s)";
}

// A long copy is followed about every 3 s (for 8 s: twice).
TEST(FolderWatch, ALongCopyIsFollowedAboutEveryThreeSeconds)
{
    ExpectALongCopyFollowedAboutEveryThreeSeconds(8000, 2, 3000 + kMoment);
}

// So it is where the folder is looked at (no watch to be had, here a preloaded failing
// inotify_add_watch): a look that finds the copy going on is no quiet that ends its burst. Seen
// only at each look, once a second, the copy is followed up to a second later (for 6 s: once).
TEST(FolderWatch, ALongCopyIsFollowedAboutEveryThreeSecondsWithoutAWatchToo)
{
    if (!UnderShim()) {
        EXPECT_TRUE(PassesUnderShim({QStringLiteral("RAVLO_FAIL_INOTIFY=%1").arg(ENOSPC)}));
        return;
    }
    ExpectALongCopyFollowedAboutEveryThreeSeconds(6000, 1, 3000 + FolderWatch::kPollMs + kMoment);
}

// A change that cannot alter what the browser shows (a file that is no picture and no folder,
// written again and again) is not said; a picture or a subfolder is.
TEST(FolderWatch, SaysNothingOfAFileThatIsNoPicture)
{
    QTemporaryDir dir;
    FolderWatch watch;
    watch.watch(QFile::encodeName(dir.path()), {});
    QSignalSpy settled(&watch, &FolderWatch::settled);
    for (int i = 0; i < 10; ++i) {
        ASSERT_TRUE(WriteAll(dir.filePath(QStringLiteral("log.txt")), QByteArray::number(i)));
        ASSERT_TRUE(WriteAll(dir.filePath(QStringLiteral("notes%1").arg(i)), "no extension"));
        QTest::qWait(50);
    }
    QTest::qWait(2 * FolderWatch::kSettleMs);
    EXPECT_EQ(settled.count(), 0);
    for (const auto& change : std::vector<std::function<bool()>>{
             [&] { return WriteAll(dir.filePath(QStringLiteral("new.png")), "picture"); },
             [&] { return QDir(dir.path()).mkdir(QStringLiteral("sub.txt")); }}) {
        settled.clear();
        ASSERT_TRUE(change());
        EXPECT_TRUE(settled.wait(kMoment));
    }
}

// Where the system gives no watch (the user's inotify watches or instances used up, here a
// preloaded failing inotify_add_watch or inotify_init1), the folder is looked at instead: new
// pictures and a page's file rewritten in place are still said.
TEST(FolderWatch, WithoutAWatchTheFolderIsLookedAt)
{
    if (!UnderShim()) {
        EXPECT_TRUE(PassesUnderShim({QStringLiteral("RAVLO_FAIL_INOTIFY=%1").arg(ENOSPC)}));
        EXPECT_TRUE(PassesUnderShim({QStringLiteral("RAVLO_FAIL_INOTIFY_INIT=%1").arg(EMFILE)}));
        return;
    }
    QTemporaryDir dir;
    const QString page = dir.filePath(QStringLiteral("shown.bmp"));
    ASSERT_TRUE(WriteAll(page, "picture"));
    FolderWatch watch;
    watch.watch(QFile::encodeName(dir.path()), {QFile::encodeName(page)});
    EXPECT_TRUE(watch.polling());
    QSignalSpy settled(&watch, &FolderWatch::settled);
    ASSERT_TRUE(WriteAll(dir.filePath(QStringLiteral("new.bmp")), "picture"));
    EXPECT_TRUE(settled.wait(FolderWatch::kPollMs + kMoment));
    settled.clear();
    QFile same(page);
    ASSERT_TRUE(same.open(QIODevice::ReadWrite));
    same.write("PICTURE, rewritten");
    same.close();
    EXPECT_TRUE(settled.wait(FolderWatch::kPollMs + kMoment));
}
