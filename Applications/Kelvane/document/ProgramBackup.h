#pragma once
// The backup copy a save keeps of the file it replaces: a second name of the old file (or a copy of it), made
// while the file still stands under its own name, so that no instant of the save leaves the program missing.

#include <string>

namespace kelvane {

class ProgramBackup {
public:
    // Mode 0 none; 2 the three-letter extension replaced by ".BAK"; any other positive mode ".BAK" appended.
    ProgramBackup(std::string path, int mode);

    static std::string BackupNameFor(const std::string& path, int mode);
    // Keeps the existing file (a copy of the file a link names, where the link may be followed) under the
    // backup name, replacing an older backup; true also when no backup is wanted or there is no file yet, false
    // with the reason in error when no backup could be made (an older one is then as it was).
    bool Make(std::string* error = nullptr);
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
