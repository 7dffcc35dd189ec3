// ListFolderNames over a folder of 10,000 files, beside the least a listing must do (open, read
// 24 bytes and close each file whose extension passes the filter) and beside what a user waits for
// when the browser opens on that folder (its window made, the folder listed, page 1 drawn); the
// browser following a folder of 10,000 pictures after one of them changed, beside one listing; a
// hundred quick page turns on that folder.
#include "Seconds.h"
#include "browser/FolderListing.h"
#include "browser/FolderWatch.h"
#include "browser/ui/frmMain.h"
#include "platform/Dialogs.h"
#include "shell/Get_Extention.h"
#include "shell/iniRW.h"
#include "shell/ui/App.h"

#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <memory>

#include <fcntl.h>
#include <unistd.h>

namespace {

QByteArray PictureBytes(int width, int height, const char* format)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(qRgb(200, 180, 90));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// 10,000 files: 3,000 acceptable BMPs and 2,000 acceptable PNGs, 1,500 BMPs and 500 PNGs of other
// sizes, 3,000 other files; names shuffled so that the folder's order is not the listing order.
class BenchFolder {
public:
    BenchFolder()
    {
        const struct {
            int count;
            QByteArray bytes;
            const char* ext;
        } kinds[] = {
            {3000, PictureBytes(74, 94, "BMP"), "bmp"}, {2000, PictureBytes(74, 94, "PNG"), "png"},
            {1500, PictureBytes(75, 94, "BMP"), "BMP"}, {500, PictureBytes(74, 95, "PNG"), "png"},
            {1500, QByteArray(3000, 'j'), "jpg"},       {1500, QByteArray(200, 't'), "txt"},
        };
        int n = 0;
        for (const auto& kind : kinds)
            for (int i = 0; i < kind.count; ++i, ++n) {
                const QString name = QStringLiteral("f%1.%2").arg((n * 7919) % 10007, 5, 10, QLatin1Char('0')).arg(kind.ext);
                QFile file(m_dir.filePath(name));
                if (file.open(QIODevice::WriteOnly))
                    file.write(kind.bytes);
            }
        for (const QString& name : QDir(m_dir.path()).entryList(QDir::Files))
            if (PassesTypeFilter(GetExtention(name), TypeFilter::All))
                m_candidates.push_back(QFile::encodeName(m_dir.filePath(name)));
    }
    QString path() const { return m_dir.path(); }
    const std::vector<QByteArray>& candidates() const { return m_candidates; }

private:
    QTemporaryDir m_dir;
    std::vector<QByteArray> m_candidates;
};

const BenchFolder& Folder()
{
    static const BenchFolder folder;
    return folder;
}

void BM_ListFolderEntries(benchmark::State& state)
{
    const QByteArray path = QFile::encodeName(Folder().path());
    for (auto _ : state) {
        const QList<QByteArray> names = ListFolderEntries(path, TypeFilter::All);
        benchmark::DoNotOptimize(names.size());
    }
    state.counters["listed"] = double(ListFolderEntries(path, TypeFilter::All).size());
}
BENCHMARK(BM_ListFolderEntries)->Unit(benchmark::kMillisecond);

void BM_OpenRead24CloseEachCandidate(benchmark::State& state)
{
    const auto& candidates = Folder().candidates();
    char bytes[24];
    for (auto _ : state) {
        int read = 0;
        for (const QByteArray& name : candidates) {
            const int fd = ::open(name.constData(), O_RDONLY);
            if (fd < 0)
                continue;
            read += ::read(fd, bytes, sizeof bytes) == ssize_t(sizeof bytes);
            ::close(fd);
        }
        benchmark::DoNotOptimize(read);
    }
    state.counters["candidates"] = double(candidates.size());
}
BENCHMARK(BM_OpenRead24CloseEachCandidate)->Unit(benchmark::kMillisecond);

// The browser asks nothing while it opens on a folder that exists.
class NoDialogs : public Dialogs {
public:
    MsgAnswer message(const MessageRequest&) override { return MsgAnswer::Cancel; }
    std::optional<SaveAnswer> saveFile(const SaveRequest&) override { return std::nullopt; }
    std::optional<ColorRef> chooseColor(ColorRef) override { return std::nullopt; }
};

void EnsureApplication()
{
    if (QApplication::instance())
        return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "ravlo_bench";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv); // lives to the end of the run
}

// The settings of `programFolder` name `folder` as the one the browser shows.
void StoreShownFolder(const QString& programFolder, const QString& folder)
{
    iniRW(iniRW::settingsFilePath(programFolder, QStringLiteral("ravlo")))
        .WriteIni(QStringLiteral("MemData"), QStringLiteral("MofPath"), folder);
}

// From nothing to page 1 drawn: the window built, its load sequence run on the stored folder.
void BM_OpenBrowserOnFolder(benchmark::State& state)
{
    EnsureApplication();
    const QTemporaryDir programFolder;
    StoreShownFolder(programFolder.path(), Folder().path());
    NoDialogs dialogs;
    int listed = 0;
    for (auto _ : state) {
        auto app = std::make_unique<App>(programFolder.path(), dialogs);
        listed = app->load<frmMain>().model().count();
        state.PauseTiming();
        app.reset();
        state.ResumeTiming();
    }
    state.counters["listed"] = double(listed);
}
BENCHMARK(BM_OpenBrowserOnFolder)->Unit(benchmark::kMillisecond);

// 10,000 acceptable pictures, 74 x 94 BMPs.
class PictureFolder {
public:
    PictureFolder()
    {
        const QByteArray bytes = PictureBytes(74, 94, "BMP");
        for (int i = 0; i < 10000; ++i) {
            QFile file(filePath(i));
            if (file.open(QIODevice::WriteOnly))
                file.write(bytes);
        }
    }
    QString path() const { return m_dir.path(); }
    QString filePath(int i) const { return m_dir.filePath(QStringLiteral("p%1.bmp").arg(i, 5, 10, QLatin1Char('0'))); }

private:
    QTemporaryDir m_dir;
};

// The browser loaded on `folder`, as the program opens it on its stored folder.
class LoadedBrowser {
public:
    explicit LoadedBrowser(const QString& folder)
    {
        StoreShownFolder(m_programFolder.path(), folder);
        m_app = std::make_unique<App>(m_programFolder.path(), m_dialogs);
        browser = &m_app->load<frmMain>();
    }
    frmMain* browser = nullptr;

private:
    QTemporaryDir m_programFolder;
    NoDialogs m_dialogs;
    std::unique_ptr<App> m_app;
};

// One picture of the shown page rewritten, then what the browser does once the change has settled:
// the folder listed again and the page drawn again. Beside it, one plain listing of the folder; the
// counter follow_to_listing is the one over the other (the goal: 1.3 at most).
void BM_FollowOneChangedPicture(benchmark::State& state)
{
    EnsureApplication();
    const PictureFolder folder;
    const LoadedBrowser loaded(folder.path());
    frmMain& browser = *loaded.browser;
    FolderWatch* watch = browser.findChild<FolderWatch*>();
    const QByteArray changed[2] = {PictureBytes(74, 94, "BMP"), PictureBytes(74, 94, "BMP").replace(60, 3, "\x10\x20\x30")};
    double follow = 0;
    double listing = 0;
    int64_t n = 0;
    for (auto _ : state) {
        QFile file(folder.filePath(0));
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(changed[n++ % 2]);
        file.close();
        const double ms = 1000 * SecondsOf([&] { emit watch->settled(); });
        follow += ms;
        listing += 1000 * SecondsOf([&] { benchmark::DoNotOptimize(ListFolderEntries(QFile::encodeName(folder.path()), TypeFilter::All)); });
        state.SetIterationTime(ms / 1000);
    }
    state.counters["listed"] = double(browser.model().count());
    state.counters["follow_ms"] = follow / double(state.iterations());
    state.counters["listing_ms"] = listing / double(state.iterations());
    state.counters["follow_to_listing"] = follow / listing;
}
BENCHMARK(BM_FollowOneChangedPicture)->UseManualTime()->Unit(benchmark::kMillisecond);

// A hundred Page Down presses as fast as they come, then the event loop until the page they end on
// is drawn: the time from the first press to the right page on screen; `pages_drawn` counts the
// drawings (one: no page already left is drawn).
void BM_HundredPageTurns(benchmark::State& state)
{
    EnsureApplication();
    const PictureFolder folder;
    const LoadedBrowser loaded(folder.path());
    frmMain& browser = *loaded.browser;
    QAction* pageDown = nullptr;
    QAction* firstPage = nullptr;
    for (QAction* action : browser.actions()) {
        if (action->shortcut() == QKeySequence(Qt::Key_PageDown))
            pageDown = action;
        if (action->shortcut() == QKeySequence(Qt::CTRL | Qt::Key_Home))
            firstPage = action;
    }
    if (!pageDown || !firstPage) {
        state.SkipWithError("no page keys");
        return;
    }
    int drawn = 0;
    int lastDrawn = 0;
    QObject::connect(&browser, &frmMain::pageDrawn, [&](int page) {
        ++drawn;
        lastDrawn = page;
    });
    // Until the page the turns ended on is drawn, counting every page drawn on the way.
    const auto waitForShownPage = [&] {
        while (lastDrawn != browser.model().page())
            QCoreApplication::processEvents();
    };
    for (auto _ : state) {
        state.PauseTiming();
        if (browser.model().page() != 1) {
            firstPage->trigger();
            waitForShownPage();
        }
        drawn = 0;
        lastDrawn = 0;
        state.ResumeTiming();
        for (int i = 0; i < 100; ++i)
            pageDown->trigger();
        waitForShownPage();
    }
    state.counters["pages_drawn"] = double(drawn);
    state.counters["page"] = double(browser.model().page());
}
BENCHMARK(BM_HundredPageTurns)->Unit(benchmark::kMillisecond);

} // namespace
