// info: each picture's size, type and depth, colours and what the editor's save writes, as text,
// as tab-separated values or as JSON.
#include "app/tool/Commands.h"

#include "app/tool/FormatWords.h"
#include "browser/FolderListing.h"
#include "imaging/PictureFormat.h"
#include "imaging/bmp256Save.h"
#include "shell/Get_Extention.h"

#include <QFile>

#include <algorithm>
#include <vector>

namespace {

constexpr OptionRow kOptions[] = {{"format", 0, true}};

// Built when the program starts, because FormatTypes supplies some of its words. It must stay
// defined above kInfoHelp, which keeps a bare pointer to these bytes.
const QByteArray kDescription =
    "Prints each picture's size, file type and depth, number of distinct colours and what the\n"
    "editor's save writes for it.\n"
    "  --format text  one line a picture (the default):\n"
    "                 \"NAME: 74 x 94, BMP, 24-bit, 12 colours; the editor saves it as 8-bit BMP\"\n"
    "                 and, when they are 8-bit BMPs with one colour table, a last line\n"
    "                 \"all N pictures share one palette\"\n"
    "  --format tsv   a header line, then one line a picture of tab-separated fields: name, width,\n"
    "                 height, type, depth, colours, saved as; a tab, newline, carriage return or\n"
    "                 backslash in a name is written \\t, \\n, \\r or \\\\\n"
    "  --format json  one JSON array of objects with those fields (\"name\", \"width\", \"height\",\n"
    "                 \"type\", \"depth\", \"colours\", \"saved_as\"); a name that is not UTF-8 has its\n"
    "                 undecodable bytes as U+FFFD in \"name\" and its exact bytes in \"name_base64\"\n"
    "A PICTURE of - is read from standard input (a " + FormatTypes("or") + ", told by its first bytes) and named -.\n"
    "A picture that cannot be read is said on standard error and left out; the exit status is then 1.\n";

} // namespace

const CommandHelp kInfoHelp = {
    "usage: ravlo-tool info [--format text|tsv|json] PICTURE...\n",
    kDescription.constData(),
    kOptions,
    "PICTURE...\n",
};

namespace {

// What info says of one picture.
struct PictureInfo {
    QByteArray name;
    PictureFormat format;
    // Empty when ReadPictureHeader gives nothing; TextLine then names the type without a depth,
    // and DepthOf gives an empty field.
    std::optional<PictureHeader> header;
    int colors = 0;
    // Only pointed to, never freed here. TextLine allows for null.
    const SaveForm* savedAs = nullptr; // what the editor's save writes
};

// The depth as the header states it ("24-bit", "8-bit RGB"); empty when the header ends before it.
QByteArray DepthOf(const PictureInfo& info)
{
    return info.header ? FormatRow(info.format).depthWords(*info.header) : QByteArray();
}

QByteArray TextLine(const PictureInfo& info)
{
    // Only the text line adds the reason (`why`); the TSV and JSON forms give SavedAsWords alone.
    // The size is fixed text here, in TsvLine and in JsonObject, so the three must change
    // together.
    const QByteArray typeAndDepth = info.header ? TypeAndDepth(info.format, *info.header) : QByteArray(FormatRow(info.format).typeName);
    const QByteArray why = info.savedAs ? info.savedAs->why : "";
    return info.name + ": 74 x 94, " + typeAndDepth + ", " + QByteArray::number(info.colors)
           + " colours; the editor saves it as " + SavedAsWords(info.savedAs) + why;
}

// Keeps a record on one line and its fields apart. The backslash is escaped too, so that the
// result can be turned back: a real tab becomes \t, while a backslash followed by a t becomes \\t.
QByteArray TsvField(const QByteArray& text)
{
    QByteArray field;
    for (const char c : text) {
        switch (c) {
        case '\t': field += "\\t"; break;
        case '\n': field += "\\n"; break;
        case '\r': field += "\\r"; break;
        case '\\': field += "\\\\"; break;
        default: field += c;
        }
    }
    return field;
}

// The fields must keep the order of the header line that InfoCommand prints. Only the name is
// escaped, so the other words must hold no tab or newline.
QByteArray TsvLine(const PictureInfo& info)
{
    return TsvField(info.name) + "\t74\t94\t" + FormatRow(info.format).typeName + '\t' + DepthOf(info) + '\t'
           + QByteArray::number(info.colors) + '\t' + SavedAsWords(info.savedAs);
}

// A JSON string of text (UTF-8; bytes that are not become U+FFFD).
QByteArray JsonString(const QByteArray& bytes)
{
    QString json = QStringLiteral("\"");
    for (const QChar c : QString::fromUtf8(bytes)) {
        if (c == u'"' || c == u'\\')
            json += QLatin1Char('\\') + c;
        else if (c.unicode() < 0x20)
            json += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        else
            json += c;
    }
    return (json + QLatin1Char('"')).toUtf8();
}

QByteArray JsonObject(const PictureInfo& info)
{
    QByteArray json = "{\"name\": " + JsonString(info.name);
    // JsonString loses the undecodable bytes, so two different names could look alike in "name";
    // the base64 form keeps them apart.
    if (!IsTextName(info.name))
        json += ", \"name_base64\": \"" + info.name.toBase64() + '"';
    return json + ", \"width\": 74, \"height\": 94, \"type\": " + JsonString(FormatRow(info.format).typeName)
           + ", \"depth\": " + JsonString(DepthOf(info)) + ", \"colours\": " + QByteArray::number(info.colors)
           + ", \"saved_as\": " + JsonString(SavedAsWords(info.savedAs)) + '}';
}

enum class InfoFormat { Text, Tsv, Json };

// The picture read from `file`, named `name`.
std::optional<PictureInfo> Inspect(const QByteArray& file, const QByteArray& name, QByteArray& problem)
{
    // `file` is the path that is opened and `name` the one shown in results and messages; they
    // differ for standard input, where `file` is a temporary file and `name` is "-".
    BytePath path(file, name);
    QByteArray reason;
    const std::optional<Surface> picture = ReadPicture(path, reason);
    if (!picture) {
        problem = name + ": " + reason;
        return std::nullopt;
    }
    // Rests on the success above: a picture that ReadPicture accepts must have an extension
    // PictureFormatOf knows, since the optional is used without being asked.
    const PictureFormat format = *PictureFormatOf(GetExtention(path.nameText()));
    return PictureInfo{name, format, ReadPictureHeader(HeaderFile(path.readable()), format),
                       DistinctColorCount(*picture), SaveKindOf(*picture, format)};
}

// The colour table of an 8-bit BMP; nothing for any other picture.
std::optional<std::vector<uint32_t>> ColorTableOfPicture(const QByteArray& name)
{
    // A file that cannot be opened also gives nothing, which only makes ShareOneColorTable answer
    // false.
    BytePath path(name);
    QFile file(path.readable());
    return file.open(QIODevice::ReadOnly) ? ColorTableOfFile(file.readAll()) : std::nullopt;
}

// True for two or more 8-bit BMPs whose colour tables are the same.
bool ShareOneColorTable(const std::vector<std::optional<std::vector<uint32_t>>>& tables)
{
    // The test of front() is needed because two empty optionals compare equal: without it two PNGs
    // would count as sharing a table. With tables A, A the answer is true; with A, none or a lone
    // A it is false.
    return tables.size() >= 2 && tables.front()
           && std::all_of(tables.begin(), tables.end(), [&](const auto& table) { return table == tables.front(); });
}

} // namespace

int InfoCommand(const Arguments& arguments, Console& console)
{
    // A parsing problem is reported before --help is looked at, so a wrong option next to --help
    // still ends in the usage message.
    const ParsedArguments line = ParseArguments(arguments, kInfoHelp.options);
    if (!line.problem.isEmpty())
        return console.usage(line.problem, kInfoHelp, "info");
    if (line.flags.count("help"))
        return console.help(kInfoHelp);
    const auto formatOption = line.values.find("format");
    const std::optional<InfoFormat> format =
        formatOption == line.values.end()
            ? InfoFormat::Text
            : ChoiceNamed<InfoFormat>(formatOption->second,
                                      {{"text", InfoFormat::Text}, {"tsv", InfoFormat::Tsv}, {"json", InfoFormat::Json}});
    // `format` can be empty only when --format was given a word outside the three, so formatOption
    // is valid to read here.
    if (!format)
        return console.usage("--format must be text, tsv or json, not '" + formatOption->second + "'", kInfoHelp, "info");
    if (line.operands.isEmpty())
        return console.usage("info takes one picture or more", kInfoHelp, "info");

    if (*format == InfoFormat::Tsv)
        console.print("name\twidth\theight\ttype\tdepth\tcolours\tsaved as");
    // Left open without a newline; the code after the loop closes it, whether or not a picture was
    // written in between.
    if (*format == InfoFormat::Json)
        console.write("[");
    // A failed picture sets this and nothing sets it back, so later successes do not hide the
    // failure.
    int status = kExitSuccess;
    // Stays true until a picture is written, not merely tried: when the first operand fails, the
    // second must not begin with a comma.
    bool first = true;
    std::vector<std::optional<std::vector<uint32_t>>> colorTables;
    // Lives outside the loop because QTemporaryDir removes its folder when destroyed, and a later
    // "-" needs the file again.
    std::optional<QTemporaryDir> streams; // standard input's picture ("-"), read once however often named
    std::optional<QString> input;
    for (const QByteArray& name : line.operands) {
        QByteArray problem;
        // The assignment runs only for a "-" while `input` is still empty, so a failed read is
        // tried again at the next "-".
        if (name == "-" && !input && !(input = TakeStandardInput(streams ? *streams : streams.emplace(), problem))) {
            status = console.failure(problem);
            continue;
        }
        const QByteArray file = name == "-" ? QFile::encodeName(*input) : name;
        const std::optional<PictureInfo> info = Inspect(file, name, problem);
        if (!info) {
            status = console.failure(problem);
            continue;
        }
        // Reached only for pictures that were described, so the number in the last line leaves out
        // the failed ones.
        if (*format == InfoFormat::Text) // only the text says whether the pictures share a palette
            colorTables.push_back(ColorTableOfPicture(file));
        switch (*format) {
        case InfoFormat::Text: console.print(TextLine(*info)); break;
        case InfoFormat::Tsv: console.print(TsvLine(*info)); break;
        case InfoFormat::Json: console.write((first ? "\n  " : ",\n  ") + JsonObject(*info)); break;
        }
        first = false;
    }
    // With nothing written the output is "[]"; otherwise the bracket goes on a line of its own.
    if (*format == InfoFormat::Json)
        console.print(first ? "]" : "\n]");
    if (*format == InfoFormat::Text && ShareOneColorTable(colorTables))
        console.print("all " + QByteArray::number(qsizetype(colorTables.size())) + " pictures share one palette");
    return status;
}
