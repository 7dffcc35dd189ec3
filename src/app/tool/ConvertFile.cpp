// convert IN OUT: one picture, from a file or standard input, to a file or standard output.
#include "app/tool/Commands.h"

#include "app/tool/FormatWords.h"
#include "shell/Get_Extention.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

// The path of a file in the temporary folder, as bytes.
QByteArray PathIn(const QTemporaryDir& folder, const QString& name)
{
    // Turns Qt's text path into the file system's bytes, the form that BytePath and ContentsOf are
    // given.
    return QFile::encodeName(folder.filePath(name));
}

// The whole file, or nothing when it cannot be read to its end.
std::optional<QByteArray> ContentsOf(const QByteArray& path)
{
    QFile file(QFile::decodeName(path));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes = file.readAll();
    // readAll returns whatever it got before an error, and an empty array can also mean an empty
    // file, so just the error state tells a cut-off read from a complete one.
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}

} // namespace

int ConvertFile(const QByteArray& inPath, const QByteArray& outPath, const ConvertOptions& options, Console& console)
{
    const bool fromInput = inPath == "-";
    const bool toOutput = outPath == "-";
    // Filled only when a stream is used. QTemporaryDir deletes its folder when destroyed, so it
    // has to outlive the conversion and the reading back at the end; declared here, it lasts until
    // the function returns.
    std::optional<QTemporaryDir> streams; // standard input's and standard output's files
    if (fromInput || toOutput) {
        streams.emplace();
        if (!streams->isValid())
            return console.failure("a temporary folder cannot be made: " + streams->errorString().toUtf8());
    }
    const std::optional<PictureFormat> format = toOutput ? options.to : PictureFormatOf(GetExtention(BytePath(outPath).nameText()));
    // Judged before standard input is taken, so an output name with an unknown extension is
    // refused without reading any input.
    if (!format)
        return console.usage(outPath + ": the output must end in " + FormatExtensionChoice(), kConvertHelp, "convert");
    QByteArray inFile = inPath;
    if (fromInput) {
        QByteArray problem;
        const std::optional<QString> taken = TakeStandardInput(*streams, problem);
        if (!taken)
            return console.failure(problem);
        inFile = QFile::encodeName(*taken);
    }
    const QByteArray outFile = toOutput ? PathIn(*streams, QStringLiteral("standard-output.") + QLatin1String(FormatRow(*format).name)) : outPath;
    // The second argument is the name shown in messages, so that a failure speaks of "standard
    // input" and not of the temporary file.
    BytePath in(inFile, fromInput ? QByteArray("standard input") : inPath);
    BytePath out(outFile, toOutput ? QByteArray("standard output") : outPath);
    const Converted converted = ConvertOne(in, out, *format, options);
    if (!converted.note.isEmpty())
        console.problem(converted.note);
    if (!converted.ok)
        return console.failure(converted.problem);
    // The picture is written to a temporary file first and copied out once complete, so a failed
    // conversion sends no part of a picture. A dry run has written no file, hence the return
    // before the reading back.
    if (toOutput) {
        if (options.dryRun)
            return kExitSuccess;
        const std::optional<QByteArray> bytes = ContentsOf(outFile);
        if (!bytes)
            return console.failure("standard output: the converted picture cannot be read back");
        console.write(*bytes);
        return kExitSuccess;
    }
    // Reached for a named output alone, in a dry run too; with standard output the function has
    // already returned.
    console.report(outPath + ": " + Describe(converted.kind, converted.picture));
    return kExitSuccess;
}
