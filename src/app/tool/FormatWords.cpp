/*
 * Builds the format lists used in the tool's help and error messages from the rows of
 * PictureFormats(), so the wording follows that table. Small helpers collect names or dotted
 * extensions in table order, and the public functions join them with a separator or, through
 * Choice, into a phrase. Nothing is cached: each call walks the table again.
 */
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

QList<QByteArray> DottedExtensionsOf(const PictureFormatRow& row)
{
    QList<QByteArray> extensions;
    for (const char* extension : row.extensions)
        extensions.append('.' + QByteArray(extension));
    return extensions;
}

QList<QByteArray> DottedExtensions()
{
    QList<QByteArray> extensions;
    for (const PictureFormatRow& row : PictureFormats())
        extensions.append(DottedExtensionsOf(row));
    return extensions;
}

// "a", "a or b", "a, b or c" (or "a, b and c").
QByteArray Choice(const QList<QByteArray>& words, const char* conjunction = "or")
{
    // An empty list gives an empty text, since value(0) falls back to a default; the line below
    // needs at least two words.
    if (words.size() < 2)
        return words.value(0);
    return words.first(words.size() - 1).join(", ") + ' ' + conjunction + ' ' + words.last();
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
    // Goes in front without the prefix, which is given to the format names alone.
    if (!first.isEmpty())
        words.prepend(first);
    return Choice(words);
}

QByteArray FormatTypes(const char* conjunction)
{
    QList<QByteArray> types;
    for (const PictureFormatRow& row : PictureFormats())
        types.append(row.typeName);
    return Choice(types, conjunction);
}

QByteArray FormatSaveRules()
{
    QList<QByteArray> rules;
    // The break after "a" starts each rule's extensions on a new line of the help text; a format
    // with several extensions shows them joined by '/'.
    for (const PictureFormatRow& row : PictureFormats())
        rules.append("a\n" + DottedExtensionsOf(row).join('/') + " as " + row.saveWords);
    return rules.join("; ");
}

QByteArray FormatExtensionChoice()
{
    return Choice(DottedExtensions());
}

QByteArray FormatExtensions(const char* separator)
{
    return DottedExtensions().join(separator);
}
