// convert SRC_DIR DEST_DIR: every picture of a folder, side by side, reported in listing order.
#include "app/tool/Commands.h"

#include "browser/FolderListing.h"
#include "shell/Get_Extention.h"

#include <algorithm>
#include <cerrno>
#include <future>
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
    const QList<QByteArray> names = ListFolderEntries(source, TypeFilter::BmpAndPng);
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
            item.refusal = InFolder(source, name) + ": not converted, another picture of the batch takes the name " + item.target;
        items.push_back(std::move(item));
    }
    return items;
}

// Says what became of one picture of the batch: its line, or its problems; true when converted.
bool SayResult(const BatchItem& item, std::future<Converted>& pending, Console& console)
{
    if (!item.refusal.isEmpty()) {
        console.problem(item.refusal);
        return false;
    }
    const Converted result = pending.get();
    if (!result.note.isEmpty())
        console.problem(result.note);
    if (!result.ok) {
        console.problem(result.problem);
        return false;
    }
    console.report(item.name + " -> " + item.target + ": " + Describe(result.kind, result.picture));
    return true;
}

struct BatchCount {
    int converted = 0;
    int failed = 0;
};

// Converts (or, in a dry run, reads) every planned picture and says a line of each. Pictures
// convert side by side, since each write waits for the disk to keep it; the lines come out in
// listing order.
BatchCount ConvertBatch(const std::vector<BatchItem>& items, const QByteArray& source, const QByteArray& destination,
                        const ConvertOptions& options, Console& console)
{
    const size_t workers = std::clamp<size_t>(std::thread::hardware_concurrency(), 1, 8);
    std::vector<std::future<Converted>> results(items.size());
    size_t launched = 0;
    BatchCount count;
    for (size_t i = 0; i < items.size(); ++i) {
        for (; launched < items.size() && launched < i + workers; ++launched)
            if (items[launched].refusal.isEmpty())
                results[launched] = std::async(std::launch::async, [&, item = items[launched]] {
                    BytePath in(InFolder(source, item.name));
                    BytePath out(InFolder(destination, item.target));
                    const PictureFormat format = options.to ? *options.to : *PictureFormatOf(GetExtention(in.nameText()));
                    return ConvertOne(in, out, format, options);
                });
        if (SayResult(items[i], results[i], console))
            ++count.converted;
        else
            ++count.failed;
        console.progress(i + 1, items.size());
    }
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

    const BatchCount count = ConvertBatch(PlanBatch(source, destination, options.to), source, destination, options, console);
    const QByteArray done = options.dryRun ? " to convert, " : " converted, ";
    console.report(QByteArray::number(count.converted) + done + QByteArray::number(count.failed) + " failed");
    return count.failed == 0 ? kExitSuccess : kExitFailure;
}
