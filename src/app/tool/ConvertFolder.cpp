// convert SRC_DIR DEST_DIR: every picture of a folder, side by side, reported in listing order.
#include "app/tool/Commands.h"

#include "browser/FolderListing.h"
#include "imaging/BitmapOp.h"
#include "imaging/PaletteMapping.h"
#include "imaging/bmp256Save.h"
#include "platform/ReplacingFileGroup.h"
#include "shell/Get_Extention.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <iterator>
#include <atomic>
#include <map>
#include <memory>
#include <set>
#include <sys/stat.h>
#include <thread>
#include <vector>

namespace {

bool IsSameFolder(const QByteArray& a, const QByteArray& b)
{
    struct stat sa {};
    struct stat sb {};
    return ::stat(a.constData(), &sa) == 0 && ::stat(b.constData(), &sb) == 0 && sa.st_dev == sb.st_dev
           && sa.st_ino == sb.st_ino;
}

// One picture of a batch: its name, the name it is written under, and why it is not converted
// when another picture of the batch takes that name.
struct BatchItem {
    QByteArray name;
    QByteArray target;
    QByteArray refusal;
};

std::vector<BatchItem> PlanBatch(const QByteArray& source, const QByteArray& destination, std::optional<PictureFormat> to)
{
    const QList<QByteArray> names = ListFolderEntries(source, TypeFilter::All);
    const bool inPlace = IsSameFolder(source, destination);
    // A name is written once; in place, a picture of the batch is replaced only by its own conversion.
    std::set<QByteArray> taken;
    if (inPlace)
        taken.insert(names.begin(), names.end());
    std::vector<BatchItem> items;
    for (const QByteArray& name : names) {
        BatchItem item{name, TargetName(name, to), {}};
        const bool ownName = inPlace && item.target == name;
        if (!ownName && !taken.insert(item.target).second)
            item.refusal = JoinPath(source, name) + ": not converted, another picture of the batch takes the name " + item.target;
        items.push_back(std::move(item));
    }
    return items;
}

// Says what became of one picture of the batch: its line, or its problems; true when converted.
bool SayResult(const BatchItem& item, const Converted& result, Console& console)
{
    if (!item.refusal.isEmpty()) {
        console.problem(item.refusal);
        return false;
    }
    if (!result.note.isEmpty())
        console.problem(result.note);
    if (!result.ok) {
        console.problem(result.problem);
        return false;
    }
    const QByteArray written = result.description.isEmpty() ? Describe(result.kind, result.picture) : result.description;
    console.report(item.name + " -> " + item.target + ": " + written);
    return true;
}

struct BatchCount {
    int converted = 0;
    int failed = 0;
};

// How many pictures of a batch wait for the disk together.
constexpr size_t kGroupSize = 256;

// Pictures first to end - 1 of the batch converted side by side, their files written but not yet
// in place; `outs` receives each one's output path (all of them reach `destination` through its one
// descriptor), which must last until then.
std::vector<Converted> WriteGroup(const std::vector<BatchItem>& items, size_t first, size_t end, const QByteArray& source,
                                  const std::shared_ptr<const SharedFolder>& destination, const ConvertOptions& options,
                                  std::vector<std::unique_ptr<BytePath>>& outs, ReplacingFileGroup& group)
{
    std::vector<Converted> results(end - first);
    outs.resize(end - first);
    std::atomic<size_t> next{first};
    const auto work = [&] {
        for (size_t i; (i = next++) < end;) {
            if (!items[i].refusal.isEmpty())
                continue;
            BytePath in(JoinPath(source, items[i].name));
            outs[i - first] = std::make_unique<BytePath>(destination, items[i].target);
            const PictureFormat format = options.to ? *options.to : *PictureFormatOf(GetExtention(in.nameText()));
            results[i - first] = WriteConversion(in, *outs[i - first], format, options, &group);
        }
    };
    std::vector<std::thread> workers(std::clamp<size_t>(std::thread::hardware_concurrency(), 1, 8));
    for (std::thread& worker : workers)
        worker = std::thread(work);
    for (std::thread& worker : workers)
        worker.join();
    return results;
}

// Puts the files of pictures first to first + results.size() - 1, written into `group`, in place
// and on the disk, then says a line of each in listing order, each line a step of the batch's
// `steps`, the figure shown no lower than `doneBefore` (the steps its earlier passes took).
void FinishGroup(ReplacingFileGroup& group, const std::vector<BatchItem>& items, size_t first,
                 std::vector<Converted>& results, const std::vector<std::unique_ptr<BytePath>>& outs, Console& console,
                 size_t doneBefore, size_t steps, BatchCount& count)
{
    const std::map<QString, int> placed = group.place();
    for (size_t i = 0; i < results.size(); ++i)
        if (outs[i] && !results[i].written.isEmpty()) {
            const auto outcome = placed.find(results[i].written);
            PlaceConversion(*outs[i], results[i], outcome == placed.end() ? EIO : outcome->second, false);
        }
    const bool lasting = group.syncFolders();
    for (size_t i = 0; i < results.size(); ++i) {
        Converted& result = results[i];
        if (result.ok && !result.written.isEmpty() && !lasting) {
            result.ok = false;
            result.problem = outs[i]->shown() + ": the folder could not be synced to the disk";
        }
        if (SayResult(items[first + i], result, console))
            ++count.converted;
        else
            ++count.failed;
        console.progress(std::max(first + i + 1, doneBefore), steps);
    }
}

// Converts (or, in a dry run, reads) every planned picture and says a line of each, in listing
// order. Pictures convert side by side in groups whose new files wait for the disk together
// (ReplacingFileGroup): one sync for the files and one for their folder, not one for each file.
// A group's lines are said once its files are on the disk.
BatchCount ConvertBatch(const std::vector<BatchItem>& items, const QByteArray& source,
                        const std::shared_ptr<const SharedFolder>& destination, const ConvertOptions& options,
                        Console& console)
{
    BatchCount count;
    for (size_t first = 0; first < items.size(); first += kGroupSize) {
        const size_t end = std::min(items.size(), first + kGroupSize);
        std::vector<std::unique_ptr<BytePath>> outs;
        ReplacingFileGroup group;
        std::vector<Converted> results = WriteGroup(items, first, end, source, destination, options, outs, group);
        FinishGroup(group, items, first, results, outs, console, 0, items.size(), count);
    }
    return count;
}

// The colours every picture of a batch is mapped onto: `palette` when given, else the palette of
// all the readable pictures' colours counted together (only the colours are kept, not the
// pictures), each picture counted a step of the batch's `steps`. Each picture that cannot be read
// has its problem in `results`.
std::vector<uint32_t> OnePalette(const std::vector<BatchItem>& items, const QByteArray& source, const ConvertOptions& options,
                                 const std::optional<std::vector<uint32_t>>& palette, std::vector<Converted>& results,
                                 Console& console, size_t steps)
{
    if (palette)
        return *palette;
    SharedColors colors;
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i].refusal.isEmpty()) {
            BytePath in(JoinPath(source, items[i].name));
            if (const std::optional<Surface> picture = ReadForConversion(in, results[i]))
                colors.add(*picture);
        }
        console.progress(i + 1, steps);
    }
    return colors.palette(*options.colors, options.quality);
}

// One planned picture mapped onto `colors` and its file written with `table` into `files`, not yet
// in place; `out` receives its output path, which reaches `destination` through its one descriptor.
void WriteOntoPalette(const BatchItem& item, const QByteArray& source, const std::shared_ptr<const SharedFolder>& destination,
                      const ConvertOptions& options, const std::vector<uint32_t>& colors,
                      const std::vector<uint32_t>& table, ReplacingFileGroup& files,
                      std::unique_ptr<BytePath>& out, Converted& result)
{
    if (!item.refusal.isEmpty() || !result.problem.isEmpty()) // unreadable when its colours were counted
        return;
    BytePath in(JoinPath(source, item.name));
    const std::optional<Surface> read = ReadForConversion(in, result);
    if (!read)
        return;
    const Surface picture = MapOntoPalette(*read, colors);
    out = std::make_unique<BytePath>(destination, item.target);
    result.kind = &kBmp256Form;
    result.description = Describe(result.kind, picture);
    if (const std::optional<WriteFailure> refusal = out->writeRefusal()) {
        result.problem = out->shown() + ": " + WriteFailureReason(*refusal);
        return;
    }
    result.ok = options.dryRun || WriteOutput(*out, [&](const QString& path) {
                    const std::optional<WriteFailure> failure = WriteFileReplacing(path, Bmp8BitBytes(picture, table), &files);
                    return SaveOutcome{failure ? nullptr : &kBmp256Form, failure, failure ? errno : 0};
                }, result);
}

// Every planned picture mapped onto one colour table and written as an 8-bit BMP with it. The
// pictures are read twice, once for their colours and once to map them, and no picture is kept
// once its file is written, so that the memory the batch takes is the colours' table and what
// each file's line says, however many pictures the folder holds. Every file is written first and
// all are placed together at the end, so that a batch cut off before (killed) leaves the old
// pictures of the folder, of one palette, whole. Its progress runs on through both passes, each
// picture a step of each.
BatchCount ConvertOntoOnePalette(const std::vector<BatchItem>& items, const QByteArray& source,
                                 const std::shared_ptr<const SharedFolder>& destination, const ConvertOptions& options,
                                 const std::optional<std::vector<uint32_t>>& palette, Console& console)
{
    const size_t counted = palette ? 0 : items.size();
    const size_t steps = counted + items.size();
    std::vector<Converted> results(items.size());
    const std::vector<uint32_t> colors = OnePalette(items, source, options, palette, results, console, steps);
    const std::vector<uint32_t> table = palette ? colors : ColorTableOf(colors);

    std::vector<std::unique_ptr<BytePath>> outs(items.size());
    ReplacingFileGroup files;
    for (size_t i = 0; i < items.size(); ++i) {
        WriteOntoPalette(items[i], source, destination, options, colors, table, files, outs[i], results[i]);
        console.progress(counted + i + 1, steps);
    }
    BatchCount count;
    FinishGroup(files, items, 0, results, outs, console, steps, steps, count);
    return count;
}

} // namespace

int ConvertFolder(const QByteArray& source, const QByteArray& destination, const ConvertOptions& options, Console& console)
{
    if (const std::optional<QByteArray> problem = FolderProblem(source))
        return console.failure(*problem);
    struct stat st {};
    if (::stat(destination.constData(), &st) != 0)
        return console.failure(destination + ": " + SystemReason(errno));
    if (!S_ISDIR(st.st_mode))
        return console.failure(destination + ": " + SystemReason(ENOTDIR));

    const bool onePalette = options.shared || options.paletteFrom;
    std::optional<std::vector<uint32_t>> palette;
    if (options.paletteFrom) {
        BytePath from(*options.paletteFrom);
        // A FIFO or a device is refused before it is opened: reading one could wait for ever.
        if (const std::optional<QByteArray> problem = FileProblem(from.bytes()))
            return console.failure(from.shown() + ": " + *problem);
        QFile file(from.readable());
        if (!file.open(QIODevice::ReadOnly))
            return console.failure(from.shown() + ": " + file.errorString().toUtf8());
        palette = ColorTableOfFile(file.readAll());
        if (!palette)
            return console.failure(from.shown() + ": not an 8-bit BMP, so it has no colour table to map onto");
    }
    const std::vector<BatchItem> items = PlanBatch(source, destination, onePalette ? PictureFormat::Bmp : options.to);
    // Every output reaches the folder through its one descriptor.
    const auto outputs = std::make_shared<const SharedFolder>(destination);
    const BatchCount count = onePalette ? ConvertOntoOnePalette(items, source, outputs, options, palette, console)
                                        : ConvertBatch(items, source, outputs, options, console);
    const QByteArray done = options.dryRun ? " to convert, " : " converted, ";
    console.report(QByteArray::number(count.converted) + done + QByteArray::number(count.failed) + " failed");
    return count.failed == 0 ? kExitSuccess : kExitFailure;
}
