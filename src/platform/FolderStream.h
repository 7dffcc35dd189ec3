#pragma once
#include <QByteArray>

#include <dirent.h>

// A folder's listing stream (opendir/readdir), closed on every way out. The folder is named by
// its bytes, since on Linux a name is bytes and need not be text.
class FolderStream {
public:
    explicit FolderStream(const QByteArray& folder);
    ~FolderStream();
    FolderStream(const FolderStream&) = delete;
    FolderStream& operator=(const FolderStream&) = delete;

    bool isOpen() const { return m_dir != nullptr; }
    // The open folder, for the *at() calls on its entries.
    int fd() const { return ::dirfd(m_dir); }
    // The next entry, "." and ".." included; nullptr at the end.
    const dirent* next() { return ::readdir(m_dir); }

private:
    DIR* m_dir;
};
