#include "Applications/Kelvane/document/ProgramFileLock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace kelvane {

ProgramFileLock::~ProgramFileLock()
{
    Release();
}

// Opened without waiting: a path that names a pipe must not hold up the window.
ProgramFileLock::Outcome ProgramFileLock::Take(const std::string& path)
{
    Release();
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (descriptor < 0)
        return Outcome::unavailable;
    if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        const bool taken = errno == EWOULDBLOCK;
        ::close(descriptor);
        return taken ? Outcome::heldByAnother : Outcome::unavailable;
    }
    m_descriptor = descriptor;
    return Outcome::taken;
}

void ProgramFileLock::Release()
{
    if (m_descriptor < 0)
        return;
    ::close(m_descriptor);
    m_descriptor = -1;
}

} // namespace kelvane
