#include "browser/FolderListing.h"

#include "browser/PictureHeader.h"
#include "shell/Get_Extention.h"

#include <QFile>

#include <algorithm>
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
bool MayBeRegularFile(unsigned char type)
{
    return type == DT_REG || type == DT_LNK || type == DT_UNKNOWN;
}

bool HeaderSays74x94(const HeaderFile& file, PictureKind kind)
{
    return kind == PictureKind::Bmp ? BmpHeaderSays74x94(file) : PngHeaderSays74x94(file);
}

// Letter case ignored, as a file manager lists names; names that differ only in case keep a fixed order.
bool ListsBefore(const QString& a, const QString& b)
{
    const int folded = QString::compare(a, b, Qt::CaseInsensitive);
    return folded != 0 ? folded < 0 : a < b;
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
    const PictureKind kind = PictureKindOf(ext);
    switch (filter) {
    case TypeFilter::BmpAndPng: return kind != PictureKind::None;
    case TypeFilter::Bmp: return kind == PictureKind::Bmp;
    case TypeFilter::Png: return kind == PictureKind::Png;
    case TypeFilter::None: break;
    }
    return false;
}

QStringList ListFolderNames(const QString& folder, TypeFilter filter)
{
    QStringList names;
    FolderStream stream(folder);
    if (!stream.isOpen() || filter == TypeFilter::None)
        return names;
    while (const dirent* entry = stream.next()) {
        if (!MayBeRegularFile(entry->d_type))
            continue;
        const QString name = QFile::decodeName(entry->d_name);
        const QString ext = GetExtention(name);
        if (!PassesTypeFilter(ext, filter))
            continue;
        const HeaderFile file(stream.fd(), entry->d_name, entry->d_type == DT_REG);
        if (HeaderSays74x94(file, PictureKindOf(ext)))
            names.append(name);
    }
    std::sort(names.begin(), names.end(), ListsBefore);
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
