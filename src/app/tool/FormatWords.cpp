#include "app/tool/FormatWords.h"

#include "imaging/PictureFormat.h"

#include <QList>

namespace {

QList<QByteArray> Names()
{
    QList<QByteArray> names;
    for (const PictureFormatRow& row : PictureFormats())
        names.append(row.name);
    return names;
}

QList<QByteArray> DottedExtensions()
{
    QList<QByteArray> extensions;
    for (const PictureFormatRow& row : PictureFormats())
        for (const char* extension : row.extensions)
            extensions.append('.' + QByteArray(extension));
    return extensions;
}

// "a", "a or b", "a, b or c".
QByteArray Choice(const QList<QByteArray>& words)
{
    if (words.size() < 2)
        return words.value(0);
    return words.first(words.size() - 1).join(", ") + " or " + words.last();
}

} // namespace

QByteArray FormatNames(const char* separator)
{
    return Names().join(separator);
}

QByteArray FormatNameChoice(const QByteArray& first, const QByteArray& prefix)
{
    QList<QByteArray> words;
    for (const QByteArray& name : Names())
        words.append(prefix + name);
    if (!first.isEmpty())
        words.prepend(first);
    return Choice(words);
}

QByteArray FormatExtensionChoice()
{
    return Choice(DottedExtensions());
}

QByteArray FormatExtensions(const char* separator)
{
    return DottedExtensions().join(separator);
}
