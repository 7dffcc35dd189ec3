#pragma once
#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// Initialization-file access in the Windows profile format ("[section]" lines, then key=value lines).
// Section and key names match without regard to case; a key is replaced in place and every other
// line of the file is kept byte for byte. The file is UTF-8 text; lines that are not (and values
// written back as they were read) are kept as they were.
namespace Profile {

// A profile file's text, held line by line as its bytes and their reading. value and setValue are
// the profile-string reading and writing calls over it; ReadProfileFile reads a file whole and
// WriteProfileValue changes one key of it.
class ProfileText {
public:
    ProfileText() = default;
    explicit ProfileText(const QByteArray& bytes);

    // The stored value, or `defaultValue` (with trailing blanks dropped) when the section or the
    // key is missing. The value comes back whole, however long.
    QString value(const QString& section, const QString& key, const QString& defaultValue) const;
    // Sets key=value in section, adding the section when needed. A line that already says
    // exactly that keeps its bytes.
    void setValue(const QString& section, const QString& key, const QString& value);
    QByteArray bytes() const;

private:
    struct Line {
        QByteArray bytes; // without its line break
        QString text;
        QByteArray end;   // its own line break: "\n", "\r\n", or none for a last line without one
    };
    QList<Line> m_lines;
    QByteArray m_eol = "\n"; // the break of new lines (and of a last line without one)
};

// The largest settings file read: far beyond what any profile of this program holds.
inline constexpr qint64 kMostProfileBytes = 1024 * 1024;

// The bytes of a profile file: empty when there is no such file; nothing (with `problem` saying
// why) when the name is not a regular file (a FIFO, a device, a folder), is larger than
// kMostProfileBytes or cannot be read. Never blocks and never reads without end.
std::optional<QByteArray> ReadProfileFile(const QString& fileName, QString* problem = nullptr);

// One key's new value.
struct ProfileChange {
    QString section;
    QString key;
    QString value;
};

// How a write of changes ended.
struct ProfileWrite {
    enum End { Written, LockHeld, Failed };
    End end = Failed;
    QString problem;  // Failed: why nothing was written
    QString unlocked; // why the folder cannot be locked at all (a filesystem without locks), when
                      // the write went on without the lock, as programs do there
};

// Sets every change in the file as it is now, so that what other programs or a hand edit wrote
// since it was read stays: the file is read again (as ReadProfileFile reads it) and replaced only
// by a complete new one, once for all the changes, while an advisory lock on its folder keeps
// other writers of it waiting. Never waits: LockHeld, with nothing done, while another writer
// holds the lock. Where the folder takes no new file (it may not be written, or the disk is
// full) but the file itself may be written, the file is rewritten in place instead. A name that
// now stands for no regular file is left alone. On Failed the old file is as it was,
// unless what failed was the folder's sync after the new file took its place.
ProfileWrite WriteProfileValues(const QString& fileName, const QList<ProfileChange>& changes);

// WriteProfileValues of one key, waiting for the lock a few seconds at most. False (with `problem`
// saying why) when nothing was written.
bool WriteProfileValue(const QString& fileName, const QString& section, const QString& key, const QString& value,
                       QString* problem = nullptr);

} // namespace Profile
