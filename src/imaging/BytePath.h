#pragma once
#include "imaging/WriteFailure.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

// True when a name's bytes are text (UTF-8), so that the name decoded for Qt opens the same file again.
bool IsTextName(const QByteArray& name);

// A name or path as a person reads it: its bytes decoded as UTF-8, those that are not text shown
// as replacement characters (U+FFFD). For captions, tool tips and dialogs; never to reach the file.
QString ShownName(const QByteArray& bytes);

// folder + "/" + name, with exactly one separator between them.
QByteArray JoinPath(const QByteArray& folder, const QByteArray& name);

// True when the path names a folder (or a link to one).
bool IsFolder(const QByteArray& path);

// A path made absolute from the program's current folder and clean ("." and ".." resolved, no
// doubled or trailing separator but at the root), its names' bytes kept whatever they hold.
QByteArray AbsoluteCleanPath(const QByteArray& path);

// The path a dialog that started from the file `start` answered `chosen` (text) stands for: where
// the chosen final name reads as the start's own name (its extension aside, which the chosen
// name's gives), the user kept that name, and it keeps its bytes even when they are not text;
// where the chosen folder reads as the start's folder, the user stayed there, and it keeps its
// bytes too; otherwise the chosen text's bytes. (The dialogs answer in text only, so a folder
// that is not text and was not the start's cannot be told from its text.)
QByteArray ChosenPath(const QString& chosen, const QByteArray& start);

// A folder opened once for the BytePaths in it that share it: a batch's outputs, which wait
// together to be put in place, then hold one descriptor between them rather than one each.
class SharedFolder {
public:
    explicit SharedFolder(QByteArray path);
    ~SharedFolder();
    SharedFolder(const SharedFolder&) = delete;
    SharedFolder& operator=(const SharedFolder&) = delete;

    const QByteArray& path() const { return m_path; }
    // The folder opened (O_PATH), or -1 when it cannot be reached.
    int fd() const { return m_fd; }

private:
    QByteArray m_path;
    int m_fd;
};

// A path as bytes, as the file system names the file (a listing, the command line, a caller).
// On Linux a name is bytes and need not be text; Qt decodes names as UTF-8, so a name that is not
// UTF-8 cannot be handed to Qt as it is.
// Such a path is reached through its folder, opened here and named /proc/self/fd/N for Qt; a final
// name that is not text is read through the file opened here, and written under a temporary name
// of the replacing writer's (platform/ReplacingFile.h) that is then renamed to the name asked for.
// The format written is the one the caller names, never judged from that temporary name.
class BytePath {
public:
    // `shown` is how messages name the file (the path itself when empty).
    explicit BytePath(QByteArray bytes, QByteArray shown = {});
    // The file `name` of `folder`, reached through the folder's own descriptor.
    BytePath(std::shared_ptr<const SharedFolder> folder, const QByteArray& name);
    ~BytePath();
    BytePath(const BytePath&) = delete;
    BytePath& operator=(const BytePath&) = delete;

    const QByteArray& bytes() const { return m_bytes; }
    const QByteArray& shown() const { return m_shown; }
    // Up to the last '/', or "." without one.
    const QByteArray& folder() const { return m_folder; }
    // The final name as text, for its extension (bytes that are not text become U+FFFD).
    QString nameText() const;

    // A path by which Qt opens this file for reading; empty when the file or its folder cannot be
    // reached (it is missing, or a folder on the way may not be searched).
    QString readable();

    // A path for Qt to write the new file at: the path itself, or a temporary name in the same
    // folder when the final name is not text; finishWrite then moves it into place. Empty when
    // the folder cannot be reached or the temporary file cannot be made there or given the old
    // file's mode.
    QString writable();
    // Why a new file could not be written here, judged before writing as a failed write is
    // judged after: the folder is missing or may not be written, the name is a folder, or the
    // file may not be written. None when nothing stands in the way.
    std::optional<WriteFailure> writeRefusal() const;
    // After a successful write to writable(): renames a temporary file to the name asked for,
    // replacing an old file whole, and syncs the folder unless `synced` is false (a group's write,
    // whose folders the group syncs). False, with errno set, when that fails (the temporary file
    // removed when the rename failed).
    bool finishWrite(bool synced = true);
    // writable(), `write` given that path, then finishWrite(): false, with nothing left behind, when
    // the path cannot be written at, `write` fails or the move into place fails.
    bool writeWith(const std::function<bool(const QString& path)>& write);
    // After a failed write: removes a temporary file left behind.
    void abandonWrite();

private:
    bool openFolder();
    // The folder's descriptor: the shared one, or the path's own.
    int folderFd() const { return m_sharedFolder ? m_sharedFolder->fd() : m_folderFd; }
    // The path when Qt can be given it as text (empty when the folder cannot be opened); none when
    // the final name is not text and must be reached through the opened folder.
    std::optional<QString> textPath();

    QByteArray m_bytes;
    QByteArray m_shown;
    QByteArray m_folder; // up to the last '/', or "." without one
    QByteArray m_name;   // after the last '/'
    bool m_isText;
    std::shared_ptr<const SharedFolder> m_sharedFolder; // the folder's descriptor when shared
    int m_folderFd = -1;                                // the path's own, when not
    int m_fileFd = -1;
    QByteArray m_temporary; // the temporary name in the folder while a write is under way
};
