/*
 * Holds the stream from opendir, null on failure, until destruction closes it.
 */
#include "platform/FolderStream.h"

FolderStream::FolderStream(const QByteArray& folder) : m_dir(::opendir(folder.constData())) {}

FolderStream::~FolderStream()
{
    if (m_dir)
        ::closedir(m_dir);
}
