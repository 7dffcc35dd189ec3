#include "platform/Profile.h"

#include <QFile>
#include <QSaveFile>
#include <QStringList>

namespace {

struct Lines {
    QStringList lines;
    QString eol = QStringLiteral("\n");
};

Lines readLines(const QString& fileName)
{
    Lines result;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return result;
    const QString text = QString::fromUtf8(file.readAll());
    if (text.contains(QLatin1String("\r\n")))
        result.eol = QStringLiteral("\r\n");
    result.lines = text.split(QLatin1Char('\n'));
    for (QString& line : result.lines)
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    if (!result.lines.isEmpty() && result.lines.last().isEmpty())
        result.lines.removeLast(); // the final line break
    return result;
}

// "[name]" -> name, or a null string when the line is not a section line.
QString sectionName(const QString& line)
{
    const QString t = line.trimmed();
    if (t.startsWith(QLatin1Char('[')) && t.endsWith(QLatin1Char(']')))
        return t.mid(1, t.size() - 2).trimmed();
    return {};
}

bool isKeyLine(const QString& line, const QString& key, QString* value = nullptr)
{
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    if (eq < 0 || line.left(eq).trimmed().compare(key, Qt::CaseInsensitive) != 0)
        return false;
    if (value)
        *value = line.mid(eq + 1).trimmed();
    return true;
}

// Index range [begin, end) of the lines inside a section (after its header), or begin = -1.
std::pair<qsizetype, qsizetype> findSection(const QStringList& lines, const QString& section)
{
    qsizetype begin = -1;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString name = sectionName(lines[i]);
        if (name.isNull())
            continue;
        if (begin >= 0)
            return {begin, i};
        if (name.compare(section, Qt::CaseInsensitive) == 0)
            begin = i + 1;
    }
    return {begin, lines.size()};
}

QString unquoted(const QString& value)
{
    if (value.size() >= 2 && (value.front() == QLatin1Char('"') || value.front() == QLatin1Char('\''))
        && value.back() == value.front())
        return value.mid(1, value.size() - 2);
    return value;
}

QString withoutTrailingBlanks(QString s)
{
    while (!s.isEmpty() && s.back() == QLatin1Char(' '))
        s.chop(1);
    return s;
}

} // namespace

namespace Profile {

QString GetPrivateProfileString(const QString& section, const QString& key, const QString& defaultValue,
                                const QString& fileName)
{
    const QStringList lines = readLines(fileName).lines;
    const auto [begin, end] = findSection(lines, section);
    for (qsizetype i = begin; begin >= 0 && i < end; ++i) {
        QString value;
        if (isKeyLine(lines[i], key, &value))
            return unquoted(value);
    }
    return withoutTrailingBlanks(defaultValue);
}

bool WritePrivateProfileString(const QString& section, const QString& key, const QString& value,
                               const QString& fileName)
{
    Lines file = readLines(fileName);
    QStringList& lines = file.lines;
    const QString entry = key + QLatin1Char('=') + value;
    const auto [begin, end] = findSection(lines, section);
    if (begin < 0) {
        lines << QLatin1Char('[') + section + QLatin1Char(']') << entry;
    } else {
        qsizetype found = -1;
        for (qsizetype i = begin; i < end && found < 0; ++i)
            if (isKeyLine(lines[i], key))
                found = i;
        if (found >= 0) {
            lines[found] = entry;
        } else {
            qsizetype at = end; // after the section's last non-blank line
            while (at > begin && lines[at - 1].trimmed().isEmpty())
                --at;
            lines.insert(at, entry);
        }
    }

    QSaveFile out(fileName);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    out.write((lines.join(file.eol) + file.eol).toUtf8());
    return out.commit();
}

} // namespace Profile
