#pragma once
// The backup copy a save keeps of the file it replaces: the file itself is renamed to the backup name before
// the new text is written, so a save that fails must rename it back or the program is gone under its name.

#include <string>

namespace kelvane {

class ProgramBackup {
public:
    // Mode 0 none; 2 the three-letter extension replaced by ".BAK"; any other positive mode ".BAK" appended.
    ProgramBackup(std::string path, int mode);

    static std::string BackupNameFor(const std::string& path, int mode);
    // Renames the existing file to the backup name, replacing an older backup; true also when no backup is
    // wanted or there is no file yet, false when the file could not be moved aside (it is then untouched).
    bool Make();
    // Puts the old file back under its name after a failed write; true also when no backup was made.
    bool Restore();
    bool IsMade() const { return m_bMade; }
    // The backup's name once made, else the path itself.
    const std::string& GetName() const { return m_bMade ? m_strBackup : m_strPath; }

private:
    std::string m_strPath;
    std::string m_strBackup;
    int m_nMode;
    bool m_bMade = false;
};

} // namespace kelvane
