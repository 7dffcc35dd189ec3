// convert: its options, and the choice between one picture, a picture into a folder, and a folder.
#include "app/tool/Commands.h"

#include "app/tool/FormatWords.h"

namespace {

// The last field tells whether an option takes a value: those with true are looked up below in
// line.values, the others counted in line.flags. A new option needs its row here, its words in the
// two texts below and its handling in ConvertCommand.
constexpr OptionRow kOptions[] = {
    {"colors", 0, true}, {"to", 0, true}, {"dry-run", 'n', false}, {"quiet", 'q', false},
    {"shared", 0, false}, {"palette-from", 0, true}, {"quality", 0, true}};

// --to's words: the formats' names.
const QByteArray kNames = FormatNames("|");
// Has to stay below kNames and above kConvertHelp: globals of one source file are initialised in
// the order they are defined, and each of these is built from the ones before it.
const QByteArray kUsage =
    "usage: ravlo-tool convert [--colors N] [--quality editor|best] [-n|--dry-run] [-q|--quiet] IN OUT\n"
    "       ravlo-tool convert [--colors N] [--quality editor|best] [--to " + kNames + "] [-n|--dry-run] [-q|--quiet] IN DIR\n"
    "       ravlo-tool convert [--colors N] [--quality editor|best] --to " + kNames + " [-n|--dry-run] [-q|--quiet] IN -\n"
    "       ravlo-tool convert [--colors N] [--quality editor|best] [--to " + kNames + "] [-n|--dry-run] [-q|--quiet] SRC_DIR DEST_DIR\n"
    "       ravlo-tool convert --colors N [--quality editor|best] --shared [-n|--dry-run] [-q|--quiet] SRC_DIR DEST_DIR\n"
    "       ravlo-tool convert --palette-from PICTURE [-n|--dry-run] [-q|--quiet] SRC_DIR DEST_DIR\n";
// The format words come from the format table, so a format added there shows up here.
// FormatSaveRules puts a line break into each of its rules, which is why no break is written
// beside it.
const QByteArray kDescription =
    "Reads the 74 x 94 " + FormatTypes("or") + " picture IN and writes it to OUT as the editor saves it: "
    + FormatSaveRules() + ". An existing OUT is replaced only by a complete new file. Prints what was\n"
    "written (\"OUT: 8-bit BMP, 12 colours\").\n"
    "IN may be - for standard input (a " + FormatTypes("or") + ", told by its first bytes). OUT may be - for\n"
    "standard output, in the format --to names; or an existing folder DIR, to write DIR/IN's name.\n"
    "With two folders, converts every picture that list shows for SRC_DIR into DEST_DIR under the\n"
    "same name, one line per picture and a summary; a picture that fails is reported and the\n"
    "others go on. A picture whose new name another picture of the batch already takes is not\n"
    "converted. DEST_DIR may be SRC_DIR: each picture is then replaced by its own conversion. On a\n"
    "terminal, standard error shows how many pictures are done (\"312/5000\"; with --shared, each\n"
    "picture counts twice: once as its colours are read, once as it is written).\n"
    "  --colors N     first reduce the picture to at most N colours (N from 1 to 256): by median\n"
    "                 cut, exactly as the editor's reduction does, unless --quality best\n"
    "  --quality editor|best\n"
    "                 with --colors N: editor (the default) reduces exactly as the editor does; best\n"
    "                 chooses a palette nearer to the picture's colours (refined by Lloyd's\n"
    "                 iterations), also for --shared\n"
    "  --to " + kNames + "   write that format, the name's extension changed to " + FormatNameChoice({}, ".") + " (for a\n"
    "                 folder or standard output)\n"
    "  --shared       with --colors N (1 to 256) and two folders: one palette of at most N colours\n"
    "                 from all the pictures' colours together (by median cut, unless --quality\n"
    "                 best), every picture mapped onto it and written as an 8-bit BMP (.bmp) with\n"
    "                 that same colour table\n"
    "  --palette-from PICTURE\n"
    "                 with two folders: every picture mapped onto the colour table of PICTURE, an\n"
    "                 8-bit BMP, and written as an 8-bit BMP (.bmp) with that table\n"
    "  -n, --dry-run  check and print the same lines as the real run, and write nothing\n"
    "  -q, --quiet    print nothing but errors\n";

} // namespace

// Holds bare pointers into the bytes of kUsage and kDescription, so both must last as long as this
// does and must not be changed, since a change could move their bytes.
const CommandHelp kConvertHelp = {
    kUsage.constData(),
    kDescription.constData(),
    kOptions,
    "IN OUT\nSRC_DIR DEST_DIR\n",
};

namespace {

// A reduction's count: at least one colour, and no more than an 8-bit palette holds.
std::optional<int16_t> ColorCount(const QByteArray& text)
{
    bool ok = false;
    const int n = text.toInt(&ok);
    // toInt clears ok for empty text, for trailing letters ("12x") and for a number too large for
    // int, so those end here together with 0 and 257.
    if (!ok || n < 1 || n > 256)
        return std::nullopt;
    // The range check above makes the narrowing lossless: the largest value left is 256.
    return int16_t(n);
}

// The final name of a path (after its last '/').
QByteArray FinalName(const QByteArray& path)
{
    // Without a '/' lastIndexOf gives -1, so mid(0) keeps the whole path; for "a/b.bmp" it gives
    // 1, and mid(2) is "b.bmp". A path ending in '/' would give an empty name, but ConvertCommand
    // has sent such an input to ConvertFolder before this is called.
    return path.mid(path.lastIndexOf('/') + 1);
}

// Hands back the exit code, so that a check can report its problem and leave ConvertCommand in one
// return statement.
int Usage(Console& console, const QByteArray& problem)
{
    return console.usage(problem, kConvertHelp, "convert");
}

} // namespace

// Checks run from the words alone to the file system: each option's value, then which options go
// together, then what IN and OUT are. Every refusal returns before a conversion starts, so a wrong
// command line writes no picture.
int ConvertCommand(const Arguments& arguments, Console& console)
{
    const ParsedArguments line = ParseArguments(arguments, kConvertHelp.options);
    // Comes before the help test, so a line that cannot be parsed reports its problem even when it
    // also asks for help.
    if (!line.problem.isEmpty())
        return Usage(console, line.problem);
    if (line.flags.count("help"))
        return console.help(kConvertHelp);
    if (line.operands.size() != 2)
        return Usage(console, "convert takes an input and an output (two files or two folders)");
    ConvertOptions options;
    options.dryRun = line.flags.count("dry-run") != 0;
    console.setQuiet(line.flags.count("quiet") != 0);
    if (const auto option = line.values.find("colors"); option != line.values.end()) {
        options.colors = ColorCount(option->second);
        if (!options.colors)
            return Usage(console, "--colors must be a whole number from 1 to 256, not '" + option->second + "'");
    }
    if (const auto option = line.values.find("to"); option != line.values.end()) {
        options.to = PictureFormatNamed(option->second);
        if (!options.to)
            return Usage(console, "--to must be " + FormatNameChoice() + ", not '" + option->second + "'");
    }

    // Has to follow the reading of --colors, as it tests options.colors. The word itself is judged
    // first, so a misspelt quality is named even when --colors is absent as well.
    if (const auto option = line.values.find("quality"); option != line.values.end()) {
        if (option->second != "editor" && option->second != "best")
            return Usage(console, "--quality must be editor or best, not '" + option->second + "'");
        if (!options.colors)
            return Usage(console, "--quality chooses how --colors N reduces; it needs --colors N");
        options.quality = option->second == "best" ? PaletteQuality::Best : PaletteQuality::Editor;
    }
    options.shared = line.flags.count("shared") != 0;
    if (const auto option = line.values.find("palette-from"); option != line.values.end())
        options.paletteFrom = option->second;
    // OnePalette dereferences options.colors when no palette is given, so --shared must not get
    // past here without a count.
    if (options.shared && !options.colors)
        return Usage(console, "--shared needs --colors N, N from 1 to 256");
    // --quality is shut out as well, though not named: it needs --colors, which is refused here.
    if (options.paletteFrom && (options.shared || options.colors))
        return Usage(console, "--palette-from maps onto that picture's colours; it takes neither --shared nor --colors");
    // A --to that names BMP passes, since ConvertFolder plans BMP targets for a single palette in
    // any case.
    if ((options.shared || options.paletteFrom) && options.to && *options.to != PictureFormat::Bmp)
        return Usage(console, "a shared palette is written as 8-bit BMPs; --to " + QByteArray(FormatRow(*options.to).name)
                                  + " does not go with it");

    const QByteArray& in = line.operands[0];
    const QByteArray& out = line.operands[1];
    // Must stand ahead of the single-picture branches: ConvertFile is handed these options but
    // never looks at a shared palette, so they would be dropped without a word.
    if ((options.shared || options.paletteFrom) && !(IsFolder(in) && IsFolder(out)))
        return Usage(console, "--shared and --palette-from convert a folder into a folder");
    // A trailing '/' means a folder even when none exists there, so ConvertFolder gets to say why
    // it cannot be listed instead of the path being read as a picture.
    if (IsFolder(in) || in.endsWith('/')) {
        if (out == "-")
            return Usage(console, "a folder is converted into a folder, not onto standard output");
        return ConvertFolder(in, out, options, console);
    }
    if (IsFolder(out)) { // as cp does: the picture goes into the folder under its own name
        if (in == "-")
            return Usage(console, "standard input has no name to write into a folder");
        // Here --to acts through the name alone: ConvertFile takes the format from the extension
        // of the path it is given, and looks at options.to just for standard output.
        return ConvertFile(in, JoinPath(out, TargetName(FinalName(in), options.to)), options, console);
    }
    // Standard output has no extension to take a format from, and ConvertFile relies on options.to
    // being set in that case.
    if (out == "-" && !options.to)
        return Usage(console, "writing to standard output needs " + FormatNameChoice({}, "--to "));
    // Refused because OUT's extension already decides the format, and --to could contradict it.
    if (out != "-" && options.to)
        return Usage(console, "--to is for a folder or standard output; a single output is named with its extension");
    return ConvertFile(in, out, options, console);
}
