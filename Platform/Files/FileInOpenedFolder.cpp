/*
 * Works on one file through a folder that is kept open, instead of looking up its path for each
 * call. open checks the name and has folderOf walk from base to the file's folder; status, read
 * and replace then go through that folder, and isStillReached repeats the walk to see whether it
 * still ends there.
 */
#include "Platform/Files/FileInOpenedFolder.h"


namespace platform {

// Only the folder part is walked: for "sub/a.txt" that is "sub", and the file itself need not
// exist.
std::optional<OpenedFolder> FileInOpenedFolder::folderOf(const std::filesystem::path& base,
                                                         const std::filesystem::path& relative, std::string& reason)
{
    const std::optional<OpenedFolder> opened = OpenedFolder::open(base, reason);
    if (!opened)
        return std::nullopt;
    return opened->below(relative.parent_path(), base, reason);
}

std::optional<FileInOpenedFolder> FileInOpenedFolder::open(const std::filesystem::path& base,
                                                           const std::filesystem::path& relative, std::string& reason)
{
    // Tested first, so a name that is refused opens no folder.
    if (!OpenedFolder::isPlainName(relative.filename().native())) {
        reason = "\"" + (base / relative).string() + "\" names no file";
        return std::nullopt;
    }
    std::optional<OpenedFolder> folder = folderOf(base, relative, reason);
    if (!folder)
        return std::nullopt;
    return FileInOpenedFolder(base, relative, std::move(*folder));
}

std::optional<struct stat> FileInOpenedFolder::status(std::string& reason) const
{
    return m_folder.plainFile(m_name, m_path, reason);
}

std::optional<std::string> FileInOpenedFolder::read(std::size_t maxBytes, std::string& reason) const
{
    return m_folder.readFile(m_name, m_path, maxBytes, reason);
}

bool FileInOpenedFolder::replace(std::string_view bytes, const SafeSaveWriter::Times& times,
                                 std::string& reason) const
{
    return m_folder.replaceFile(m_name, m_path, bytes, times, reason);
}

// False in two cases: the walk fails and gives its own reason, or it ends at a different folder.
// Folders are compared, not path texts, and the file itself is not looked at.
bool FileInOpenedFolder::isStillReached(std::string& reason) const
{
    const std::optional<OpenedFolder> reached = folderOf(m_base, m_relative, reason);
    if (!reached)
        return false;
    if (reached->isSameFolderAs(m_folder))
        return true;
    reason = "the folder of " + m_path.string() + " was replaced since it was opened";
    return false;
}

} // namespace platform
