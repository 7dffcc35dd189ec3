// A command's usage is written once, in its row: the bash completion and the manual page's
// synopsis must say the same, and name every format of the formats' table.
#include "TestFiles.h"
#include "app/tool/Commands.h"
#include "imaging/PictureFormat.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <initializer_list>
#include <set>

namespace {

QString SourceFile(const char* path)
{
    return QString::fromUtf8(ReadAll(QStringLiteral(RAVLO_SOURCE_DIR "/") + QString::fromLatin1(path)));
}

// A usage line with its optional parts left out and its spacing made plain: "convert --to
// bmp|png IN -". Optional parts are said in the options list, which another test checks.
QString Essentials(QString line)
{
    line.replace(QRegularExpression(QStringLiteral("\\s*\\|\\s*")), QStringLiteral("|"));
    line.replace(QRegularExpression(QStringLiteral("\\[\\s*")), QStringLiteral("["));
    line.replace(QRegularExpression(QStringLiteral("\\s*\\]")), QStringLiteral("]"));
    line.remove(QRegularExpression(QStringLiteral("\\[[^\\]]*\\]")));
    line.replace(QRegularExpression(QStringLiteral("\\s+\\.\\.\\.")), QStringLiteral("..."));
    return line.simplified();
}

// Each command's usage lines, as its help gives them.
std::set<QString> UsageLines()
{
    std::set<QString> lines;
    for (const Command& command : ToolCommands())
        for (QString line : QString::fromUtf8(command.help.usage).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            lines.insert(Essentials(line.remove(QStringLiteral("usage:")).remove(QStringLiteral("ravlo-tool"))));
    return lines;
}

// The synopsis entries of the manual page that name a command, as words.
std::set<QString> SynopsisLines()
{
    const QString page = SourceFile("docs/man/ravlo-tool.1");
    const QString synopsis = page.section(QStringLiteral(".SH SYNOPSIS"), 1).section(QStringLiteral(".SH "), 0, 0);
    std::set<QString> lines;
    for (const QString& entry : synopsis.split(QStringLiteral(".SY ravlo\\-tool"), Qt::SkipEmptyParts)) {
        QStringList words;
        for (QString line : entry.section(QStringLiteral(".YS"), 0, 0).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            line.remove(QRegularExpression(QStringLiteral("^\\.[A-Z]+\\s*")));
            words << line.remove(QLatin1Char('"')).replace(QStringLiteral("\\-"), QStringLiteral("-")).remove(QStringLiteral("\\|"));
        }
        const QString line = Essentials(words.join(QLatin1Char(' ')));
        for (const Command& command : ToolCommands())
            if (line.startsWith(QString::fromLatin1(command.name) + QLatin1Char(' ')))
                lines.insert(line);
    }
    return lines;
}

// The formats' names as ravlo-tool takes them, after the words given: {"all", "bmp", "png"}.
std::set<QString> FormatNames(std::initializer_list<const char*> first = {})
{
    std::set<QString> names;
    for (const char* word : first)
        names.insert(QString::fromLatin1(word));
    for (const PictureFormatRow& row : PictureFormats())
        names.insert(QString::fromLatin1(row.name));
    return names;
}

// Every extension that names a format, dotted: {".bmp", ".BMP", ".png", ".PNG"}.
std::set<QString> FormatExtensions()
{
    std::set<QString> extensions;
    for (const PictureFormatRow& row : PictureFormats())
        for (const char* extension : row.extensions)
            extensions.insert(QLatin1Char('.') + QString::fromLatin1(extension));
    return extensions;
}

// The words of a list as the script or the page writes it: "all bmp png", "bmp | png",
// "\fBbmp\fP|\fBpng\fP", ".bmp \", \" .BMP", "*.bmp | *.BMP".
std::set<QString> WordsOf(QString list)
{
    list.remove(QStringLiteral("\\fB")).remove(QStringLiteral("\\fP"));
    list.replace(QRegularExpression(QStringLiteral("[\"|,*]")), QStringLiteral(" "));
    const QStringList words = list.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    return {words.begin(), words.end()};
}

// What the first group of `pattern` captures in `text`; empty when it is not there.
QString Captured(const QString& text, const QString& pattern)
{
    return QRegularExpression(pattern).match(text).captured(1);
}

// Every command's name: {"convert", "info", "list"}.
std::set<QString> CommandNames()
{
    std::set<QString> names;
    for (const Command& command : ToolCommands())
        names.insert(QString::fromLatin1(command.name));
    return names;
}

} // namespace

TEST(ToolUsage, TheCompletionOffersEveryFormat)
{
    const QString script = SourceFile("resources/bash-completion/ravlo-tool");
    EXPECT_EQ(WordsOf(Captured(script, QStringLiteral("\\n\\s*--type\\) COMPREPLY=\\(\\$\\(compgen -W '([^']*)'"))),
              FormatNames({"all"}));
    EXPECT_EQ(WordsOf(Captured(script, QStringLiteral("\\n\\s*--to\\) COMPREPLY=\\(\\$\\(compgen -W '([^']*)'"))), FormatNames());
    // the pictures offered as operands, by ravlo-tool and by ravlo
    const QString pictures = QStringLiteral("\\n\\s*(\\*\\.[^)]*)\\) \\[\\[ -d");
    EXPECT_EQ(WordsOf(Captured(script, pictures)), FormatExtensions());
    EXPECT_EQ(WordsOf(Captured(SourceFile("resources/bash-completion/ravlo"), pictures)), FormatExtensions());
}

TEST(ToolUsage, TheReadmeNamesEveryFormat)
{
    const QString readme = SourceFile("README.md");
    EXPECT_EQ(WordsOf(Captured(readme, QStringLiteral("\\nravlo-tool list \\[--type ([^\\]]*)\\]"))), FormatNames({"all"}));
    EXPECT_EQ(WordsOf(Captured(readme, QStringLiteral("\\nravlo-tool convert [^\\n]*\\[--to ([^\\]]*)\\]"))), FormatNames());
}

TEST(ToolUsage, TheManualPageNamesEveryFormat)
{
    const QString page = SourceFile("docs/man/ravlo-tool.1");
    // the synopsis
    EXPECT_EQ(WordsOf(Captured(page, QStringLiteral("\\.RB \\[ \\\\-\\\\-type\\n\\.BR ([^\\]\\n]*)\\]"))), FormatNames({"all"}));
    EXPECT_EQ(WordsOf(Captured(page, QStringLiteral("\\.B \\\\-\\\\-to\\n\\.BR ([^\\n]*)\\n"))), FormatNames());
    // the options
    EXPECT_EQ(WordsOf(Captured(page, QStringLiteral("\\n\\.BR \\\\-\\\\-type \"([^\"]*)\""))), FormatNames({"all"}));
    EXPECT_EQ(WordsOf(Captured(page, QStringLiteral("\\n\\.BR \\\\-\\\\-to \"([^\"]*)\""))), FormatNames());
    EXPECT_EQ(WordsOf(Captured(page, QStringLiteral("\\(the default:\\n\\.BR ([^\\n]*)\\),"))), FormatExtensions());
}

TEST(ToolUsage, TheManualPageSynopsisGivesEachUsageLine)
{
    const std::set<QString> usage = UsageLines();
    const std::set<QString> synopsis = SynopsisLines();
    EXPECT_EQ(synopsis, usage);
}

TEST(ToolUsage, TheCompletionKnowsEveryCommand)
{
    const QString script = SourceFile("resources/bash-completion/ravlo-tool");
    // the words offered before a command, and the words taken for the command
    std::set<QString> offered = WordsOf(Captured(script, QStringLiteral("\\n\\s*COMPREPLY=\\(\\$\\(compgen -W '([^']*--version)'")));
    offered.erase(QStringLiteral("--help"));
    offered.erase(QStringLiteral("--version"));
    EXPECT_EQ(offered, CommandNames());
    EXPECT_EQ(WordsOf(Captured(script, QStringLiteral("\\n\\s*([^\\n]*)\\) \\[\\[ -z \\$command \\]\\]"))), CommandNames());
}

TEST(ToolUsage, TheManualPageDescribesEveryCommand)
{
    const QString page = SourceFile("docs/man/ravlo-tool.1");
    const QString commands = page.section(QStringLiteral(".SH COMMANDS"), 1).section(QStringLiteral(".SH "), 0, 0);
    std::set<QString> described;
    for (const QString& entry : commands.split(QStringLiteral(".TP\n"), Qt::SkipEmptyParts))
        if (const QString name = Captured(entry, QStringLiteral("^\\.BI? ([a-z]+)")); !name.isEmpty())
            described.insert(name);
    EXPECT_EQ(described, CommandNames());
}

TEST(ToolUsage, TheCompletionOffersEachCommandsOptions)
{
    const QString script = SourceFile("resources/bash-completion/ravlo-tool");
    for (const Command& command : ToolCommands()) {
        const QRegularExpressionMatch offered =
            QRegularExpression(QStringLiteral("\\b%1\\) options\\+='([^']*)'").arg(QString::fromLatin1(command.name))).match(script);
        std::set<QString> words;
        if (offered.hasMatch())
            for (const QString& word : offered.captured(1).split(QLatin1Char(' '), Qt::SkipEmptyParts))
                words.insert(word);
        std::set<QString> options;
        for (const OptionRow& option : command.help.options)
            options.insert(QStringLiteral("--") + QString::fromLatin1(option.name));
        EXPECT_EQ(words, options) << command.name;
    }
}
