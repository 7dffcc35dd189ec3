#pragma once
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A real small filesystem for the tests of writing onto a full disk: a tmpfs of 256 KB mounted
// on a temporary folder (only root may mount one; elsewhere mounted() is false and the test is
// to be skipped), filled by fill() to its last byte. Unmounted when the object goes.
class FullDisk {
public:
    // `limit`: the filesystem's size, or any other tmpfs limit (nr_inodes=N).
    explicit FullDisk(const char* limit = "size=256k");
    ~FullDisk();
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    bool mounted() const { return m_mounted; }
    QString filePath(const QString& name) const;
    // Takes every free byte with a file of its own (kFillerName), then gives back `leave` bytes
    // (whole blocks): true when the disk is full but for those.
    bool fill(qint64 leave = 0);
    // The names in the filesystem's top folder, the filler included, sorted.
    QStringList names() const;

    static constexpr const char* kFillerName = "filler";

private:
    QTemporaryDir m_dir;
    bool m_mounted = false;
};
