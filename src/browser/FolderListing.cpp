#include "browser/FolderListing.h"

#include "browser/PictureHeader.h"
#include "platform/PictureFormat.h"
#include "shell/Get_Extention.h"

#include <QFile>

#include <algorithm>
#include <cstring>
#include <vector>
#include <dirent.h>

namespace {

// The folder's listing stream, closed on every way out.
class FolderStream {
public:
    explicit FolderStream(const QString& folder) : m_dir(::opendir(QFile::encodeName(folder).constData())) {}
    ~FolderStream()
    {
        if (m_dir)
            ::closedir(m_dir);
    }
    FolderStream(const FolderStream&) = delete;
    FolderStream& operator=(const FolderStream&) = delete;

    bool isOpen() const { return m_dir != nullptr; }
    int fd() const { return ::dirfd(m_dir); }
    const dirent* next() { return ::readdir(m_dir); }

private:
    DIR* m_dir;
};

// Entries that may be regular files: the listing's type when it gives one, otherwise asked later.
bool KindPasses(std::optional<PictureFormat> kind, TypeFilter filter)
{
    switch (filter) {
    case TypeFilter::BmpAndPng: return kind.has_value();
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

bool HeaderSays74x94(const HeaderFile& file, PictureFormat kind)
{
    return kind == PictureFormat::Bmp ? BmpHeaderSays74x94(file) : PngHeaderSays74x94(file);
}

// The picture kind a file name's extension names, read from the listing's bytes before any
// conversion, since most names of a folder are not pictures.
std::optional<PictureFormat> KindOfName(const char* name)
{
    const char* dot = std::strrchr(name, '.');
    if (!dot || std::strlen(dot + 1) != 3)
        return std::nullopt;
    return PictureFormatOf(QLatin1String(dot + 1));
}

// A listed name with its letter-case-folded form, so that sorting folds each name once.
struct ListedName {
    QString folded;
    QString name;
};

// Letter case ignored, as a file manager lists names; names that differ only in case keep a fixed order.
bool ListsBefore(const ListedName& a, const ListedName& b)
{
    const int folded = a.folded.compare(b.folded);
    return folded != 0 ? folded < 0 : a.name < b.name;
}

} // namespace

TypeFilter TypeFilterFromButton(int button)
{
    switch (button) {
    case 1: return TypeFilter::BmpAndPng;
    case 2: return TypeFilter::Bmp;
    case 3: return TypeFilter::Png;
    default: return TypeFilter::None;
    }
}

bool PassesTypeFilter(const QString& ext, TypeFilter filter)
{
    return KindPasses(PictureFormatOf(ext), filter);
}

QStringList ListFolderNames(const QString& folder, TypeFilter filter)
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
        if (HeaderSays74x94(file, *kind)) {
            QString name = QFile::decodeName(entry->d_name);
            listed.push_back({name.toCaseFolded(), std::move(name)});
        }
    }
    std::sort(listed.begin(), listed.end(), ListsBefore);
    QStringList names;
    names.reserve(qsizetype(listed.size()));
    for (ListedName& n : listed)
        names.append(std::move(n.name));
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

QStringList PageNames(const QStringList& names, int page)
{
    const int first = (page - 1) * kBoxesPerPage;
    return first < 0 ? QStringList{} : names.mid(first, PageSpan(int(names.size()), page) + 1);
}
