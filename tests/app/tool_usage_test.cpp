// A command's usage is written once, in its row: the bash completion and the manual page's
// synopsis must say the same.
#include "TestFiles.h"
#include "app/tool/Commands.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QString>
#include <QStringList>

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

} // namespace

TEST(ToolUsage, TheManualPageSynopsisGivesEachUsageLine)
{
    const std::set<QString> usage = UsageLines();
    const std::set<QString> synopsis = SynopsisLines();
    EXPECT_EQ(synopsis, usage);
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
