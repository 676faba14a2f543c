#pragma once
// An advisory lock on a program file while its document holds it. Another instance of the program that opens
// the same file finds it taken and is told so; the system drops the lock of a process that ends in any way,
// so a crashed instance never keeps the file from being opened.

#include <string>

namespace kelvane {

class ProgramFileLock {
public:
    enum class Outcome { taken, heldByAnother, unavailable };

    ProgramFileLock() = default;
    ~ProgramFileLock();
    ProgramFileLock(const ProgramFileLock&) = delete;
    ProgramFileLock& operator=(const ProgramFileLock&) = delete;

    // Gives up a lock held before. unavailable when the file cannot be opened or locked for another reason.
    Outcome Take(const std::string& path);
    // Takes the lock as Take does; false, the user told in the system's "in use" box, when another process
    // holds it.
    bool TakeUnlessHeldElsewhere(const std::string& path);
    void Release();
    bool IsHeld() const { return m_descriptor >= 0; }

private:
    int m_descriptor = -1;
};

} // namespace kelvane
