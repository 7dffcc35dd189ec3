#include "browser/FolderListing.h"

#include "imaging/BytePath.h"
#include "imaging/PictureFormat.h"
#include "platform/FolderStream.h"
#include "platform/PictureHeader.h"

#include <QFile>

#include <algorithm>
#include <cstring>
#include <vector>
#include <sys/stat.h>

namespace {

// Entries that may be regular files: the listing's type when it gives one, otherwise asked later.
bool KindPasses(std::optional<PictureFormat> kind, TypeFilter filter)
{
    switch (filter) {
    case TypeFilter::All: return kind.has_value(); // every format
    case TypeFilter::Bmp: return kind == PictureFormat::Bmp;
    case TypeFilter::Png: return kind == PictureFormat::Png;
    case TypeFilter::None: break;
    }
    return false;
}

bool MayBeRegularFile(unsigned char type)
{
    return type == DT_REG || type == DT_LNK || type == DT_UNKNOWN;
}

// Entries whose listing type says folder, or that lead to one (links, and types the listing left out).
bool IsFolder(const FolderStream& stream, const dirent& entry)
{
    if (entry.d_type == DT_DIR)
        return true;
    if (entry.d_type != DT_LNK && entry.d_type != DT_UNKNOWN)
        return false;
    struct stat info;
    return ::fstatat(stream.fd(), entry.d_name, &info, 0) == 0 && S_ISDIR(info.st_mode);
}

// The picture kind a file name's extension names, read from the listing's bytes without
// converting them, since most names of a folder are not pictures.
std::optional<PictureFormat> KindOfName(const char* name)
{
    const char* dot = std::strrchr(name, '.');
    return dot ? PictureFormatOf(QLatin1StringView(dot + 1)) : std::nullopt;
}

// A listed name as stored, with its text and that text letter-case-folded, so that sorting
// decodes and folds each name once.
struct ListedName {
    QString folded;
    QString text;
    QByteArray stored;
};

// Letter case ignored, as a file manager lists names; names that differ only in case (or only in
// bytes that are not text) keep a fixed order.
bool ListsBefore(const ListedName& a, const ListedName& b)
{
    if (const int folded = a.folded.compare(b.folded); folded != 0)
        return folded < 0;
    return a.text != b.text ? a.text < b.text : a.stored < b.stored;
}

std::vector<ListedName> ListAcceptable(const QByteArray& folder, TypeFilter filter)
{
    FolderStream stream(folder);
    if (!stream.isOpen() || filter == TypeFilter::None)
        return {};
    std::vector<ListedName> listed;
    while (const dirent* entry = stream.next()) {
        if (!MayBeRegularFile(entry->d_type))
            continue;
        const std::optional<PictureFormat> kind = KindOfName(entry->d_name);
        if (!KindPasses(kind, filter))
            continue;
        const HeaderFile file(stream.fd(), entry->d_name, entry->d_type == DT_REG);
        if (CheckPictureSize(file, *kind)) {
            QString text = QFile::decodeName(entry->d_name);
            listed.push_back({text.toCaseFolded(), std::move(text), QByteArray(entry->d_name)});
        }
    }
    std::sort(listed.begin(), listed.end(), ListsBefore);
    return listed;
}

// As ListsBefore, with the folded names in the user's language's order.
bool ListsBeforeInLanguage(const ListedName& a, const ListedName& b)
{
    if (const int folded = QString::localeAwareCompare(a.folded, b.folded); folded != 0)
        return folded < 0;
    return a.text != b.text ? a.text < b.text : a.stored < b.stored;
}

} // namespace

bool IsListedPicture(const QByteArray& path)
{
    const QByteArray name = path.mid(path.lastIndexOf('/') + 1);
    const std::optional<PictureFormat> kind = KindOfName(name.constData());
    BytePath file(path);
    return kind && CheckPictureSize(HeaderFile(file.readable()), *kind);
}

TypeFilter TypeFilterFromButton(int button)
{
    switch (button) {
    case 1: return TypeFilter::All;
    case 2: return TypeFilter::Bmp;
    case 3: return TypeFilter::Png;
    default: return TypeFilter::None;
    }
}

TypeFilter TypeFilterOf(PictureFormat format)
{
    switch (format) {
    case PictureFormat::Bmp: return TypeFilter::Bmp;
    case PictureFormat::Png: return TypeFilter::Png;
    }
    return TypeFilter::None;
}

bool PassesTypeFilter(const QString& ext, TypeFilter filter)
{
    return KindPasses(PictureFormatOf(ext), filter);
}

QList<QByteArray> ListFolderEntries(const QByteArray& folder, TypeFilter filter)
{
    QList<QByteArray> names;
    for (ListedName& n : ListAcceptable(folder, filter))
        names.append(std::move(n.stored));
    return names;
}

QList<QByteArray> ListSubfolderNames(const QByteArray& folder)
{
    FolderStream stream(folder);
    if (!stream.isOpen())
        return {};
    std::vector<ListedName> listed;
    while (const dirent* entry = stream.next()) {
        QByteArray stored(entry->d_name);
        if (stored.startsWith('.') || !IsFolder(stream, *entry))
            continue;
        QString text = QFile::decodeName(stored);
        listed.push_back({text.toCaseFolded(), std::move(text), std::move(stored)});
    }
    std::sort(listed.begin(), listed.end(), ListsBeforeInLanguage);
    QList<QByteArray> names;
    names.reserve(qsizetype(listed.size()));
    for (ListedName& n : listed)
        names.append(std::move(n.stored));
    return names;
}

int PageCount(int count)
{
    return count / kBoxesPerPage + 1;
}

int PageSpan(int count, int page)
{
    if (count - 1 >= page * kBoxesPerPage)
        return kBoxesPerPage - 1;
    return std::max(count - (page - 1) * kBoxesPerPage - 1, -1);
}

QList<QByteArray> PageNames(const QList<QByteArray>& names, int page)
{
    const int first = (page - 1) * kBoxesPerPage;
    return first < 0 ? QList<QByteArray>{} : names.mid(first, PageSpan(int(names.size()), page) + 1);
}
