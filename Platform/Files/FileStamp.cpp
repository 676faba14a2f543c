/*
 * Takes a file's identity, size and write time from one stat call and compares two such stamps.
 */
#include "Platform/Files/FileStamp.h"

#include <sys/stat.h>

namespace platform {

std::optional<FileStamp> FileStamp::of(const std::filesystem::path& file)
{
    struct stat status {};
    if (file.empty() || ::stat(file.c_str(), &status) != 0)
        return std::nullopt;
    FileStamp stamp;
    stamp.m_device = status.st_dev;
    stamp.m_inode = status.st_ino;
    stamp.m_size = status.st_size;
    stamp.m_writtenSeconds = status.st_mtim.tv_sec;
    stamp.m_writtenNanoseconds = status.st_mtim.tv_nsec;
    return stamp;
}

bool FileStamp::isLaterVersionOf(const FileStamp& earlier) const
{
    // A different file or size decides before the times do, so a replacement with an older write
    // time still counts as later.
    if (m_device != earlier.m_device || m_inode != earlier.m_inode || m_size != earlier.m_size)
        return true;
    // Nanoseconds count only within the same second.
    return m_writtenSeconds != earlier.m_writtenSeconds ? m_writtenSeconds > earlier.m_writtenSeconds
                                                        : m_writtenNanoseconds > earlier.m_writtenNanoseconds;
}

} // namespace platform
