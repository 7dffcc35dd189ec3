// ravlo-tool: the browser's listing and the editor's reduction and saving, for scripts.
// File names are taken and printed as bytes: on Linux a name need not be text.

#include "browser/FolderListing.h"
#include "browser/SaveCommands.h"
#include "browser/myModule.h"
#include "platform/PictureSize.h"
#include "imaging/BitmapOp.h"
#include "imaging/SavePicture.h"
#include "shell/Get_Extention.h"
#include "tool/BytePath.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QImageReader>
#include <QList>

#include <algorithm>
#include <cstdio>
#include <future>
#include <thread>
#include <vector>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <sys/stat.h>

namespace {

using Arguments = QList<QByteArray>;

constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

const char* const kUsage =
    "usage: ravlo-tool list [--type all|bmp|png] [-0|--null] DIR\n"
    "       ravlo-tool convert [--colors N] [--dry-run] IN OUT\n"
    "       ravlo-tool convert [--colors N] [--to bmp|png] [--dry-run] SRC_DIR DEST_DIR\n"
    "       ravlo-tool info PICTURE...\n"
    "       ravlo-tool --help\n";

const char* const kHelp =
    "\n"
    "list     Prints the names of the acceptable pictures of DIR (BMP and PNG files whose header\n"
    "         says 74 x 94 pixels), one a line, in the order the browser lists them.\n"
    "         --type all (the default), bmp or png: which extensions are looked at.\n"
    "         -0, --null: a NUL after each name instead of a newline (as find -print0), for\n"
    "         names that hold a newline.\n"
    "\n"
    "convert  Reads the 74 x 94 BMP or PNG picture IN and writes it to OUT as the editor saves it:\n"
    "         a .bmp/.BMP as an 8-bit BMP when it has at most 236 colours, otherwise as a 24-bit\n"
    "         BMP; a .png/.PNG as a PNG. An existing OUT is replaced only by a complete new file.\n"
    "         --colors N first reduces the picture to at most N colours by median cut, exactly as\n"
    "         the editor's reduction does (N from -32768 to 32767; 0 or less turns it black).\n"
    "         Prints the editor's confirmation on success.\n"
    "         With two folders, converts every picture that list shows for SRC_DIR into DEST_DIR\n"
    "         under the same name, one line per picture and a summary; a picture that fails is\n"
    "         reported and the others go on. --to bmp or png: write that format instead, the name's\n"
    "         extension changed to .bmp or .png. A picture whose new name another picture of the\n"
    "         batch already takes is not converted.\n"
    "         --dry-run: print the same lines and write nothing.\n"
    "\n"
    "info     Prints each picture's size, file type and depth, number of distinct colours and what\n"
    "         the editor's save writes for it.\n"
    "\n"
    "File names are taken and printed byte for byte. Errors go to standard error; the exit status\n"
    "is 0 on success, 1 on failure and 2 on wrong usage.\n";

QByteArray Text(const QString& text)
{
    return text.toUtf8();
}

void PrintProblem(const QByteArray& problem)
{
    PrintBytes(stderr, "ravlo-tool: " + problem);
}

// Returns the status so that a command can end with `return Usage(...)`. All three pieces go to
// standard error, which leaves standard output to the results a script reads.
int Usage(const QByteArray& problem)
{
    PrintProblem(problem);
    std::fputs(kUsage, stderr);
    std::fputs("Try 'ravlo-tool --help' for more information.\n", stderr);
    return kExitUsage;
}

// Its result is a status, not an exit: Info stores it and goes on to the next picture.
int Failure(const QByteArray& problem)
{
    PrintProblem(problem);
    return kExitFailure;
}

// A command's options (--name value, --name=value, or a flag) and its other arguments, in order.
struct CommandLine {
    // Keyed by the name without its dashes. An option given twice keeps the later value, since
    // Split assigns over the earlier one.
    std::map<QByteArray, QByteArray> options;
    std::set<QByteArray> flags;
    Arguments operands;
    // Once this is set Split stops, so the other members may hold only part of the arguments; the
    // commands test it before they use them.
    QByteArray problem; // why the arguments could not be taken apart
};

// What one command accepts. `valued` and `flags` hold names without the leading dashes, while the
// keys of `shortFlags` are whole arguments, dash included.
struct OptionNames {
    QList<QByteArray> valued;
    QList<QByteArray> flags;
    std::map<QByteArray, QByteArray> shortFlags; // "-0" -> "null"
};

// Goes through the arguments once, from left to right, and stops at the first problem. Options and
// operands may be mixed: `a.bmp --colors 16 b.bmp` gives the option colors = 16 and the operands
// a.bmp and b.bmp.
CommandLine Split(const Arguments& arguments, const OptionNames& names)
{
    CommandLine line;
    bool optionsEnded = false; // after "--" every argument is a file name
    for (qsizetype i = 0; i < arguments.size() && line.problem.isEmpty(); ++i) {
        const QByteArray& argument = arguments[i];
        if (argument == "--" && !optionsEnded) {
            optionsEnded = true;
            continue;
        }
        // Must come before the operand test below: "-0" does not start with "--" and would be
        // taken for a file name, as any other argument with a single dash is.
        if (!optionsEnded && names.shortFlags.count(argument)) {
            line.flags.insert(names.shortFlags.at(argument));
            continue;
        }
        if (optionsEnded || !argument.startsWith("--")) {
            line.operands.append(argument);
            continue;
        }
        const qsizetype equals = argument.indexOf('=');
        // In `--colors=16` the sign is at 8, so the name is the 6 bytes from 2, "colors", and the
        // value starts at 9, "16". Without a sign the length -1 takes everything after the dashes.
        const QByteArray name = argument.mid(2, equals < 0 ? -1 : equals - 2);
        // A flag written with a value, such as `--null=1`, fails this test and ends as an unknown
        // option. A valued option without "=" takes the next argument whatever it looks like, so
        // `--colors -5` works, and the loop index moves past it.
        if (names.flags.contains(name) && equals < 0)
            line.flags.insert(name);
        else if (!names.valued.contains(name))
            line.problem = "unknown option '" + argument + "'";
        else if (equals >= 0)
            line.options[name] = argument.mid(equals + 1);
        else if (i + 1 < arguments.size())
            line.options[name] = arguments[++i];
        else
            line.problem = "option '" + argument + "' needs a value";
    }
    return line;
}

// The comparison is by exact letter case: "BMP" gives nothing, which List reports as wrong usage.
std::optional<TypeFilter> FilterNamed(const QByteArray& name)
{
    if (name == "all")
        return TypeFilter::BmpAndPng;
    if (name == "bmp")
        return TypeFilter::Bmp;
    if (name == "png")
        return TypeFilter::Png;
    return std::nullopt;
}

// The reason a folder cannot be listed, or nothing when it can.
std::optional<QByteArray> FolderProblem(const QByteArray& folder)
{
    // stat follows links, so a link that leads to a folder is accepted as one.
    struct stat st {};
    if (::stat(folder.constData(), &st) != 0 || !S_ISDIR(st.st_mode))
        return folder + ": no such folder";
    // Reading a folder gives its names, but reaching the files behind them takes the search
    // permission too, so both are asked for.
    if (::access(folder.constData(), R_OK | X_OK) != 0)
        return folder + ": the folder cannot be read";
    return std::nullopt;
}

int List(const Arguments& arguments)
{
    const CommandLine line = Split(arguments, {{"type"}, {"null"}, {{"-0", "null"}}});
    if (!line.problem.isEmpty())
        return Usage(line.problem);
    if (line.operands.size() != 1)
        return Usage("list takes one folder");
    const auto type = line.options.find("type");
    // Without --type both formats are listed. The filter can be empty only when the option was
    // given, so the message below may use its value.
    const std::optional<TypeFilter> filter = type == line.options.end() ? TypeFilter::BmpAndPng : FilterNamed(type->second);
    if (!filter)
        return Usage("--type must be all, bmp or png, not '" + type->second + "'");

    const QByteArray& folder = line.operands[0];
    if (const std::optional<QByteArray> problem = FolderProblem(folder))
        return Failure(*problem);
    const char end = line.flags.count("null") ? '\0' : '\n';
    for (const QByteArray& name : ListFolderEntries(folder, *filter))
        PrintBytes(stdout, name, end);
    // A folder without an acceptable picture prints nothing and still counts as success.
    return 0;
}

// Parses into an int first so that the range is tested before the value is narrowed: 40000 would
// otherwise turn into -25536 in 16 bits. Text that is not a number gives nothing as well.
std::optional<int16_t> ColorCount(const QByteArray& text)
{
    bool ok = false;
    const int n = text.toInt(&ok);
    if (!ok || n < std::numeric_limits<int16_t>::min() || n > std::numeric_limits<int16_t>::max())
        return std::nullopt;
    return int16_t(n);
}

// Reads a 74 x 94 picture as the browser draws it into a thumbnail box; the problem otherwise.
std::optional<Surface> ReadPicture(BytePath& path, QByteArray& problem)
{
    const QString readable = path.readable();
    if (readable.isEmpty() || !QFileInfo(readable).isFile()) {
        problem = path.bytes() + ": no such file";
        return std::nullopt;
    }
    // The extension alone chooses the format, and with it the decoder and the loader used below.
    const std::optional<PictureFormat> format = PictureFormatOf(GetExtention(path.nameText()));
    if (!format) {
        problem = path.bytes() + ": not a .bmp or .png file";
        return std::nullopt;
    }
    QImageReader reader(readable, *format == PictureFormat::Bmp ? "bmp" : "png");
    // Without this the reader could try other formats when the named one does not fit, and a file
    // whose contents contradict its extension might be accepted.
    reader.setAutoDetectImageFormat(false);
    // Asked before any pixels are loaded, so a picture of the wrong size is turned away without
    // being drawn into the box.
    const QSize size = reader.size();
    if (!size.isValid()) {
        problem = path.bytes() + ": not a readable picture";
        return std::nullopt;
    }
    if (size != QSize(kPictureWidth, kPictureHeight)) {
        problem = path.bytes()
                  + Text(QStringLiteral(": the picture is %1 x %2 pixels; only 74 x 94 pictures are accepted")
                             .arg(size.width())
                             .arg(size.height()));
        return std::nullopt;
    }
    Surface box(kPictureWidth, kPictureHeight);
    // The tests so far looked at the size only; pixel data that cannot be loaded shows up here.
    const bool drawn = *format == PictureFormat::Bmp ? LoadBmpToBox(box, readable) : LoadPngToBox(box, readable);
    if (!drawn) {
        problem = path.bytes() + ": the picture is damaged and cannot be read";
        return std::nullopt;
    }
    return box;
}

// What was (or would be) written, for the batch's line: the format, and an 8-bit BMP's colours.
QByteArray Describe(SavedAs kind, const Surface& picture)
{
    // There is no default case, so a compiler that warns about switches can point out an
    // enumerator missing here. The colours are counted in the picture as given, which for a
    // conversion is the one after reduction.
    switch (kind) {
    case SavedAs::Bmp256: return "8-bit BMP, " + QByteArray::number(DistinctColorCount(picture)) + " colours";
    case SavedAs::FullColorBmp: return "24-bit BMP";
    case SavedAs::Png: return "PNG";
    case SavedAs::Nothing: break;
    }
    return "nothing";
}

// One picture's conversion: read, reduce when asked, write (unless a dry run). `said` is the
// editor's confirmation, or the problem on failure.
struct Converted {
    bool ok = false;
    // Stays Nothing unless `ok` is true.
    SavedAs kind = SavedAs::Nothing;
    // Empty after a successful dry run, since no save took place that could be confirmed; the
    // callers print Describe's text then.
    QByteArray said;
    QByteArray note; // what was read of a broken BMP, for standard error before `said`
    // The picture after any reduction, kept so that Describe can count its colours; 0 x 0 when
    // reading failed.
    Surface picture{0, 0};
};

// Prints nothing itself: every message goes into the result, because a batch runs several of these
// calls at once and its lines must come out in order. Each early return leaves `ok` false, except
// the dry run's.
Converted ConvertOne(BytePath& in, BytePath& out, PictureFormat format, std::optional<int16_t> colors, bool dryRun)
{
    Converted result;
    // Done before the picture is read, so the note survives even when reading then fails.
    if (PictureFormatOf(GetExtention(in.nameText())) == PictureFormat::Bmp)
        if (const QString note = DescribeBmpFile(in.readable()); !note.isEmpty())
            result.note = in.bytes() + ": " + Text(note);
    std::optional<Surface> picture = ReadPicture(in, result.said);
    if (!picture)
        return result;
    // Tests whether a number was given, not whether it is zero: `--colors 0` does reduce. The same
    // surface serves as source and destination.
    if (colors)
        ReduceColors(*picture, *picture, kPictureWidth, kPictureHeight, *colors);
    result.picture = *picture;
    // Returns before the output path is touched, so a dry run reports problems of the source but
    // not of the target. SaveKindOf tells the kind from the picture and the format without a save.
    if (dryRun) {
        result.kind = SaveKindOf(*picture, format);
        result.ok = true;
        return result;
    }
    // The output goes through fixed steps: writable() gives the path to save to, then
    // abandonWrite() follows a failed save and finishWrite() a successful one.
    const QString target = out.writable();
    if (target.isEmpty()) {
        result.said = out.bytes() + ": the file cannot be written there";
        return result;
    }
    const SaveOutcome outcome = SavePictureAs(*picture, target, format);
    if (outcome.savedAs == SavedAs::Nothing) {
        out.abandonWrite();
        result.said = out.bytes() + ": " + (outcome.failure ? Text(WriteFailureText(*outcome.failure)) : QByteArray("not written"));
        return result;
    }
    // The conversion counts as done only after this step, so a save that worked can still end as a
    // failure here.
    if (!out.finishWrite()) {
        result.said = out.bytes() + ": the new file could not be put in place";
        return result;
    }
    result.ok = true;
    result.kind = outcome.savedAs;
    result.said = Text(SaveOutcomeMessage(outcome)->text); // as the editor confirms it
    return result;
}

// An empty `colors` means no reduction, and an empty `to` lets each picture of a batch keep its
// own format.
struct ConvertOptions {
    std::optional<int16_t> colors;
    std::optional<PictureFormat> to;
    bool dryRun = false;
};

// Takes the format from the output's extension before the input is opened, so a wrong output name
// is a usage error with status 2, while a problem with the picture itself gives 1.
int ConvertFile(const QByteArray& inPath, const QByteArray& outPath, const ConvertOptions& options)
{
    BytePath in(inPath);
    BytePath out(outPath);
    const std::optional<PictureFormat> format = PictureFormatOf(GetExtention(out.nameText()));
    if (!format)
        return Usage(outPath + ": the output must end in .bmp, .BMP, .png or .PNG");
    const Converted converted = ConvertOne(in, out, *format, options.colors, options.dryRun);
    // Independent of success: a picture can be converted and still have a note, which goes to
    // standard error and leaves the result line alone.
    if (!converted.note.isEmpty())
        PrintProblem(converted.note);
    if (!converted.ok)
        return Failure(converted.said);
    PrintBytes(stdout, outPath + ": " + (options.dryRun ? Describe(converted.kind, converted.picture) : converted.said));
    return 0;
}

// The batch's output name: the source's, with the extension changed when --to asks for a format.
QByteArray TargetName(const QByteArray& name, std::optional<PictureFormat> to)
{
    if (!to)
        return name;
    // Only the part after the last dot changes: "a.b.png" becomes "a.b.bmp". The new extension is
    // in small letters, so "A.BMP" with --to bmp becomes "A.bmp", a different name.
    const qsizetype dot = name.lastIndexOf('.');
    return name.left(dot) + (*to == PictureFormat::Bmp ? ".bmp" : ".png");
}

// Compares device and inode instead of the paths, so ".", a full path and a link to the same
// folder all match. When either cannot be looked up the answer is false.
bool IsSameFolder(const QByteArray& a, const QByteArray& b)
{
    struct stat sa {};
    struct stat sb {};
    return ::stat(a.constData(), &sa) == 0 && ::stat(b.constData(), &sb) == 0 && sa.st_dev == sb.st_dev
           && sa.st_ino == sb.st_ino;
}

QByteArray InFolder(const QByteArray& folder, const QByteArray& name)
{
    return folder.endsWith('/') ? folder + name : folder + '/' + name;
}

// One picture of a batch: its name, the name it is written under, and why it is not converted
// when another picture of the batch takes that name.
struct BatchItem {
    QByteArray name;
    QByteArray target;
    // Empty for a picture that is to be converted; ConvertFolder starts no work for the others.
    QByteArray refusal;
};

// Settles every output name before the first write, so that conversions running side by side get
// names that differ byte for byte. With a.bmp listed before a.png and --to png into another
// folder, a.bmp takes the name a.png and the real a.png is refused.
std::vector<BatchItem> PlanBatch(const QByteArray& source, const QByteArray& destination, std::optional<PictureFormat> to)
{
    const QList<QByteArray> names = ListFolderEntries(source, TypeFilter::BmpAndPng);
    const bool inPlace = IsSameFolder(source, destination);
    // A name is written once; in place, a picture of the batch is replaced only by its own conversion.
    std::set<QByteArray> taken;
    // In place, all the sources' names count as taken from the start. With --to png, a.bmp is then
    // refused if a.png exists in the batch, whichever is listed first.
    if (inPlace)
        taken.insert(names.begin(), names.end());
    std::vector<BatchItem> items;
    for (const QByteArray& name : names) {
        BatchItem item{name, TargetName(name, to), {}};
        // A picture that keeps its name in place finds that name already in `taken`, put there by
        // itself, and must not be refused for it.
        const bool ownName = inPlace && item.target == name;
        if (!ownName && !taken.insert(item.target).second)
            item.refusal = InFolder(source, name) + ": not converted, another picture of the batch takes the name " + item.target;
        items.push_back(std::move(item));
    }
    return items;
}

// Checks both folders, plans the names, then converts with a limited number of threads and reports
// in listing order. A refused picture counts as failed, and one failure is enough for status 1. An
// empty batch prints zeros and succeeds.
int ConvertFolder(const QByteArray& source, const QByteArray& destination, const ConvertOptions& options)
{
    if (const std::optional<QByteArray> problem = FolderProblem(source))
        return Failure(*problem);
    struct stat st {};
    if (::stat(destination.constData(), &st) != 0 || !S_ISDIR(st.st_mode))
        return Failure(destination + ": no such folder");

    const std::vector<BatchItem> items = PlanBatch(source, destination, options.to);
    // Pictures convert side by side, since each write waits for the disk to keep it; the lines
    // come out in listing order.
    const size_t workers = std::clamp<size_t>(std::thread::hardware_concurrency(), 1, 8);
    // Slot i belongs to items[i]. For a refused item the future stays without a result, so get()
    // must not be called on it; the loop leaves such an item before it gets there.
    std::vector<std::future<Converted>> results(items.size());
    size_t launched = 0;
    int converted = 0;
    int failed = 0;
    for (size_t i = 0; i < items.size(); ++i) {
        // Keeps a window of `workers` pictures ahead of the one being reported. With 4 workers, i
        // = 0 starts pictures 0 to 3, and picture 4 starts at i = 1, after the result of picture 0
        // has been collected, so no more than 4 run at once.
        for (; launched < items.size() && launched < i + workers; ++launched)
            if (items[launched].refusal.isEmpty())
                results[launched] = std::async(std::launch::async, [&, item = items[launched]] {
                    // Runs on its own thread. `item` is a copy made at launch, because `launched`
                    // moves on meanwhile; the folders and options are used by reference and
                    // outlive the work, since a future from std::async waits for its task when
                    // destroyed.
                    BytePath in(InFolder(source, item.name));
                    BytePath out(InFolder(destination, item.target));
                    // Without --to the source's own extension decides, which agrees with the
                    // target since the name is then unchanged.
                    const PictureFormat format = options.to ? *options.to : *PictureFormatOf(GetExtention(in.nameText()));
                    return ConvertOne(in, out, format, options.colors, options.dryRun);
                });
        const BatchItem& item = items[i];
        if (!item.refusal.isEmpty()) {
            ++failed;
            PrintProblem(item.refusal);
            continue;
        }
        // Waits for this very picture even if later ones are ready, which is what keeps the lines
        // in order. An exception thrown in the task would come out here.
        const Converted result = results[i].get();
        if (!result.note.isEmpty())
            PrintProblem(result.note);
        if (!result.ok) {
            ++failed;
            PrintProblem(result.said);
            continue;
        }
        ++converted;
        PrintBytes(stdout, item.name + " -> " + item.target + ": " + Describe(result.kind, result.picture));
    }
    const QByteArray done = options.dryRun ? " to convert, " : " converted, ";
    PrintBytes(stdout, QByteArray::number(converted) + done + QByteArray::number(failed) + " failed");
    return failed == 0 ? 0 : kExitFailure;
}

int Convert(const Arguments& arguments)
{
    const CommandLine line = Split(arguments, {{"colors", "to"}, {"dry-run"}, {}});
    if (!line.problem.isEmpty())
        return Usage(line.problem);
    if (line.operands.size() != 2)
        return Usage("convert takes an input and an output (two files or two folders)");
    ConvertOptions options;
    options.dryRun = line.flags.count("dry-run") != 0;
    if (const auto option = line.options.find("colors"); option != line.options.end()) {
        options.colors = ColorCount(option->second);
        if (!options.colors)
            return Usage("--colors must be a whole number from -32768 to 32767, not '" + option->second + "'");
    }
    // Two folders (or a folder to write into): the batch.
    const auto isFolder = [](const QByteArray& path) {
        struct stat st {};
        return ::stat(path.constData(), &st) == 0 && S_ISDIR(st.st_mode);
    };
    // One folder is enough to choose the batch. For `convert a.bmp DIR`, ConvertFolder then
    // reports that a.bmp is no such folder, instead of ConvertFile complaining about an extension.
    const bool folders = isFolder(line.operands[0]) || isFolder(line.operands[1]);
    if (const auto option = line.options.find("to"); option != line.options.end()) {
        options.to = option->second == "bmp" ? std::optional(PictureFormat::Bmp)
                     : option->second == "png" ? std::optional(PictureFormat::Png)
                                               : std::nullopt;
        if (!options.to)
            return Usage("--to must be bmp or png, not '" + option->second + "'");
        // The output's extension already names the format of a single file, so a second statement
        // of it is refused, even one that agrees.
        if (!folders)
            return Usage("--to is for converting a folder; a single output is named with its extension");
    }
    return folders ? ConvertFolder(line.operands[0], line.operands[1], options)
                   : ConvertFile(line.operands[0], line.operands[1], options);
}

// The file's type and depth as its header states them.
QByteArray TypeAndDepth(BytePath& path, PictureFormat format)
{
    // Reads the raw header because the loaded picture no longer tells the file's own depth. When
    // the file cannot be opened or is too short, only the type is given.
    QFile file(path.readable());
    if (!file.open(QIODevice::ReadOnly))
        return format == PictureFormat::Bmp ? "BMP" : "PNG";
    const QByteArray head = file.read(32);
    if (format == PictureFormat::Bmp) {
        if (head.size() < 30)
            return "BMP";
        // The depth is stored low byte first: 24 and 0 give 24. The casts matter where char is
        // signed, as a byte of 128 or more would turn negative and spoil the sum.
        const int bits = uint8_t(head[28]) | uint8_t(head[29]) << 8;
        return "BMP, " + QByteArray::number(bits) + "-bit";
    }
    if (head.size() < 26)
        return "PNG";
    const int depth = uint8_t(head[24]);
    // Indexed by the PNG colour type; 1 and 5 are not defined by the format and show "?", as does
    // anything from 7 up, which must not reach the array.
    const char* kinds[] = {"grey", "?", "RGB", "palette", "grey and alpha", "?", "RGBA"};
    const int type = uint8_t(head[25]);
    return "PNG, " + QByteArray::number(depth) + "-bit " + (type < 7 ? kinds[type] : "?");
}

// Asks the same SaveKindOf as a dry run, so `info` and `convert --dry-run` agree on a picture that
// is not reduced.
QByteArray EditorSaveOf(const Surface& picture, PictureFormat format)
{
    switch (SaveKindOf(picture, format)) {
    case SavedAs::Bmp256: return "8-bit BMP";
    case SavedAs::FullColorBmp: return "24-bit BMP (more than 236 colours)";
    case SavedAs::Png: return "PNG";
    case SavedAs::Nothing: break;
    }
    return "nothing";
}

int Info(const Arguments& arguments)
{
    const CommandLine line = Split(arguments, {});
    if (!line.problem.isEmpty())
        return Usage(line.problem);
    if (line.operands.isEmpty())
        return Usage("info takes one picture or more");
    int status = 0;
    // A picture that fails sets the status to 1 and the rest are still shown; a later success does
    // not set it back to 0.
    for (const QByteArray& name : line.operands) {
        BytePath path(name);
        QByteArray problem;
        const std::optional<Surface> picture = ReadPicture(path, problem);
        if (!picture) {
            status = Failure(problem);
            continue;
        }
        // Has a value here, because ReadPicture gives no picture for an extension without a
        // format.
        const PictureFormat format = *PictureFormatOf(GetExtention(path.nameText()));
        PrintBytes(stdout, name + ": 74 x 94, " + TypeAndDepth(path, format) + ", "
                               + QByteArray::number(DistinctColorCount(*picture)) + " colours; the editor saves it as "
                               + EditorSaveOf(*picture, format));
    }
    return status;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    // The arguments as given, bytes and all (QCoreApplication::arguments() decodes them as text).
    Arguments arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QByteArray(argv[i]));
    // Help is looked for only before "--", so a file named "--help" can still be given after it.
    // Before it, help wins wherever it stands, even behind a command.
    const qsizetype optionsEnd = arguments.indexOf("--");
    const Arguments options = optionsEnd < 0 ? arguments : arguments.mid(0, optionsEnd);
    if (options.contains("--help") || options.contains("-h")) {
        std::fputs(kUsage, stdout);
        std::fputs(kHelp, stdout);
        return 0;
    }
    if (arguments.isEmpty())
        return Usage("no command given");
    // Removes the command, so each command function sees only its own arguments.
    const QByteArray command = arguments.takeFirst();
    if (command == "list")
        return List(arguments);
    if (command == "convert")
        return Convert(arguments);
    if (command == "info")
        return Info(arguments);
    return Usage("unknown command '" + command + "'");
}
