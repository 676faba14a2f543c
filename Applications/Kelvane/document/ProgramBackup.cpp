/*
 * Works out the backup's name at construction and makes the copy only when Make is called, before
 * the save writes the file. GetName depends on that call having succeeded.
 */
#include "Applications/Kelvane/document/ProgramBackup.h"

#include "Platform/Files/SafeSave.h"

#include <filesystem>
#include <system_error>

namespace kelvane {

namespace {

constexpr const char* backupExtension = ".BAK";
// The dot and a three-letter extension.
constexpr std::size_t replacedExtensionLength = 4;
constexpr int replaceExtensionMode = 2;

} // namespace

ProgramBackup::ProgramBackup(std::string path, int mode)
    : m_strPath(std::move(path)), m_strBackup(BackupNameFor(m_strPath, mode)), m_nMode(mode)
{
}

std::string ProgramBackup::BackupNameFor(const std::string& path, int mode)
{
    // For "part.mod", mode 2 gives "part.BAK" and mode 1 "part.mod.BAK"; a path of four characters
    // or fewer is appended to in either mode.
    if (mode == replaceExtensionMode && path.size() > replacedExtensionLength)
        return path.substr(0, path.size() - replacedExtensionLength) + backupExtension;
    return path + backupExtension;
}

bool ProgramBackup::Make(std::string* error)
{
    std::error_code status;
    // In mode 2 a file already named "part.BAK" would be its own backup, so none is made.
    if (m_nMode <= 0 || !std::filesystem::is_regular_file(m_strPath, status) || m_strBackup == m_strPath)
        return true;
    m_bMade = platform::SafeSave::keepCopy(m_strPath, m_strBackup, error);
    return m_bMade;
}

} // namespace kelvane
