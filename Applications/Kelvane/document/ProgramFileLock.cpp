#include "Applications/Kelvane/document/ProgramFileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace kelvane {

ProgramFileLock::~ProgramFileLock()
{
    Release();
}

// Opened without waiting: a path that names a pipe must not hold up the window.
bool ProgramFileLock::Take(const std::string& path)
{
    Release();
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (descriptor < 0)
        return false;
    if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        ::close(descriptor);
        return false;
    }
    m_descriptor = descriptor;
    return true;
}

void ProgramFileLock::Release()
{
    if (m_descriptor < 0)
        return;
    ::close(m_descriptor);
    m_descriptor = -1;
}

} // namespace kelvane
