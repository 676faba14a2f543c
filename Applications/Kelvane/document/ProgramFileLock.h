#pragma once
// An advisory lock on a program file while its document holds it, so that tools which honour such locks keep
// their hands off the file. It is a courtesy to them: a file that cannot be locked is still edited and saved.

#include <string>

namespace kelvane {

class ProgramFileLock {
public:
    ProgramFileLock() = default;
    ~ProgramFileLock();
    ProgramFileLock(const ProgramFileLock&) = delete;
    ProgramFileLock& operator=(const ProgramFileLock&) = delete;

    // Gives up a lock held before; false when the file cannot be opened or another holder has it.
    bool Take(const std::string& path);
    void Release();
    bool IsHeld() const { return m_descriptor >= 0; }

private:
    int m_descriptor = -1;
};

} // namespace kelvane
