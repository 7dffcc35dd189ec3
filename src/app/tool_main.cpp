// ravlo-tool: the browser's listing and the editor's reduction and saving, for scripts.

#include "browser/FolderListing.h"
#include "browser/myModule.h"
#include "imaging/BitmapOp.h"
#include "imaging/SavePicture.h"
#include "shell/Get_Extention.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QImageReader>
#include <QStringList>

#include <cstdio>
#include <limits>
#include <map>
#include <optional>

namespace {

constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

const char* const kHelp =
    "usage: ravlo-tool list [--type all|bmp|png] DIR\n"
    "       ravlo-tool convert [--colors N] IN OUT\n"
    "       ravlo-tool --help\n"
    "\n"
    "list     Prints the names of the acceptable pictures of DIR (BMP and PNG files whose header\n"
    "         says 74 x 94 pixels), one a line, in the order the browser lists them.\n"
    "         --type all (the default), bmp or png: which extensions are looked at.\n"
    "\n"
    "convert  Reads the 74 x 94 BMP or PNG picture IN and writes it to OUT as the editor saves it:\n"
    "         a .bmp/.BMP as an 8-bit BMP when it has at most 236 colours, otherwise as a 24-bit\n"
    "         BMP; a .png/.PNG as a PNG. An existing OUT is replaced only by a complete new file.\n"
    "         --colors N first reduces the picture to at most N colours by median cut, exactly as\n"
    "         the editor's reduction does (N from -32768 to 32767; 0 or less turns it black).\n"
    "         Prints the editor's confirmation on success.\n"
    "\n"
    "Errors go to standard error; the exit status is 0 on success, 1 on failure and 2 on wrong usage.\n";

void PrintLine(std::FILE* stream, const QString& text)
{
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fputc('\n', stream);
}

int Usage(const QString& problem)
{
    PrintLine(stderr, QStringLiteral("ravlo-tool: ") + problem);
    std::fputs("usage: ravlo-tool list [--type all|bmp|png] DIR\n"
               "       ravlo-tool convert [--colors N] IN OUT\n"
               "Try 'ravlo-tool --help' for more information.\n",
               stderr);
    return kExitUsage;
}

int Failure(const QString& problem)
{
    PrintLine(stderr, QStringLiteral("ravlo-tool: ") + problem);
    return kExitFailure;
}

// A command's options (--name value or --name=value) and its other arguments, in order.
struct CommandLine {
    std::map<QString, QString> options;
    QStringList operands;
    QString problem; // why the arguments could not be taken apart
};

CommandLine Split(const QStringList& arguments, const QStringList& optionNames)
{
    CommandLine line;
    bool optionsEnded = false; // after "--" every argument is a file name
    for (qsizetype i = 0; i < arguments.size() && line.problem.isEmpty(); ++i) {
        const QString& argument = arguments[i];
        if (argument == QLatin1String("--") && !optionsEnded) {
            optionsEnded = true;
            continue;
        }
        if (optionsEnded || !argument.startsWith(QLatin1String("--"))) {
            line.operands.append(argument);
            continue;
        }
        const qsizetype equals = argument.indexOf(QLatin1Char('='));
        const QString name = argument.mid(2, equals < 0 ? -1 : equals - 2);
        if (!optionNames.contains(name))
            line.problem = QStringLiteral("unknown option '%1'").arg(argument);
        else if (equals >= 0)
            line.options[name] = argument.mid(equals + 1);
        else if (i + 1 < arguments.size())
            line.options[name] = arguments[++i];
        else
            line.problem = QStringLiteral("option '%1' needs a value").arg(argument);
    }
    return line;
}

std::optional<TypeFilter> FilterNamed(const QString& name)
{
    if (name == QLatin1String("all"))
        return TypeFilter::BmpAndPng;
    if (name == QLatin1String("bmp"))
        return TypeFilter::Bmp;
    if (name == QLatin1String("png"))
        return TypeFilter::Png;
    return std::nullopt;
}

int List(const QStringList& arguments)
{
    const CommandLine line = Split(arguments, {QStringLiteral("type")});
    if (!line.problem.isEmpty())
        return Usage(line.problem);
    if (line.operands.size() != 1)
        return Usage(QStringLiteral("list takes one folder"));
    const auto type = line.options.find(QStringLiteral("type"));
    const std::optional<TypeFilter> filter =
        type == line.options.end() ? TypeFilter::BmpAndPng : FilterNamed(type->second);
    if (!filter)
        return Usage(QStringLiteral("--type must be all, bmp or png, not '%1'").arg(type->second));

    const QString folder = line.operands[0];
    const QFileInfo info(folder);
    if (!info.isDir())
        return Failure(QStringLiteral("%1: no such folder").arg(folder));
    if (!info.isReadable() || !info.isExecutable())
        return Failure(QStringLiteral("%1: the folder cannot be read").arg(folder));
    for (const QString& name : ListFolderNames(folder, *filter))
        PrintLine(stdout, name);
    return 0;
}

std::optional<int16_t> ColorCount(const QString& text)
{
    bool ok = false;
    const int n = text.toInt(&ok);
    if (!ok || n < std::numeric_limits<int16_t>::min() || n > std::numeric_limits<int16_t>::max())
        return std::nullopt;
    return int16_t(n);
}

// Reads a 74 x 94 picture as the browser draws it into a thumbnail box; the problem otherwise.
std::optional<Surface> ReadPicture(const QString& path, QString& problem)
{
    if (!QFileInfo(path).isFile()) {
        problem = QStringLiteral("%1: no such file").arg(path);
        return std::nullopt;
    }
    const std::optional<PictureFormat> format = PictureFormatOf(GetExtention(path));
    if (!format) {
        problem = QStringLiteral("%1: not a .bmp or .png file").arg(path);
        return std::nullopt;
    }
    QImageReader reader(path, *format == PictureFormat::Bmp ? "bmp" : "png");
    reader.setAutoDetectImageFormat(false);
    const QSize size = reader.size();
    if (!size.isValid()) {
        problem = QStringLiteral("%1: not a readable picture").arg(path);
        return std::nullopt;
    }
    if (size != QSize(kPictureWidth, kPictureHeight)) {
        problem = QStringLiteral("%1: the picture is %2 x %3 pixels; only 74 x 94 pictures are accepted")
                      .arg(path)
                      .arg(size.width())
                      .arg(size.height());
        return std::nullopt;
    }
    Surface box(kPictureWidth, kPictureHeight);
    if (!LoadPictureToBox(box, path)) {
        problem = QStringLiteral("%1: the picture is damaged and cannot be read").arg(path);
        return std::nullopt;
    }
    return box;
}

int Convert(const QStringList& arguments)
{
    const CommandLine line = Split(arguments, {QStringLiteral("colors")});
    if (!line.problem.isEmpty())
        return Usage(line.problem);
    if (line.operands.size() != 2)
        return Usage(QStringLiteral("convert takes an input and an output file"));
    std::optional<int16_t> colors;
    if (const auto option = line.options.find(QStringLiteral("colors")); option != line.options.end()) {
        colors = ColorCount(option->second);
        if (!colors)
            return Usage(QStringLiteral("--colors must be a whole number from -32768 to 32767, not '%1'").arg(option->second));
    }
    const QString& in = line.operands[0];
    const QString& out = line.operands[1];
    const std::optional<PictureFormat> format = PictureFormatOf(GetExtention(out));
    if (!format)
        return Usage(QStringLiteral("%1: the output must end in .bmp, .BMP, .png or .PNG").arg(out));

    QString problem;
    std::optional<Surface> picture = ReadPicture(in, problem);
    if (!picture)
        return Failure(problem);
    if (colors)
        ReduceColors(*picture, *picture, kPictureWidth, kPictureHeight, *colors);

    const SaveOutcome outcome = SavePictureAs(*picture, out, *format);
    const QString said = outcome.message ? outcome.message->text : QString();
    if (outcome.savedAs == SavedAs::Nothing)
        return Failure(QStringLiteral("%1: %2").arg(out, said.isEmpty() ? QStringLiteral("not written") : said));
    PrintLine(stdout, QStringLiteral("%1: %2").arg(out, said));
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    QStringList arguments = QCoreApplication::arguments().mid(1);
    const qsizetype optionsEnd = arguments.indexOf(QLatin1String("--"));
    const QStringList options = optionsEnd < 0 ? arguments : arguments.mid(0, optionsEnd);
    if (options.contains(QLatin1String("--help")) || options.contains(QLatin1String("-h"))) {
        std::fputs(kHelp, stdout);
        return 0;
    }
    if (arguments.isEmpty())
        return Usage(QStringLiteral("no command given"));
    const QString command = arguments.takeFirst();
    if (command == QLatin1String("list"))
        return List(arguments);
    if (command == QLatin1String("convert"))
        return Convert(arguments);
    return Usage(QStringLiteral("unknown command '%1'").arg(command));
}
