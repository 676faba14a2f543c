#include "Applications/Kelvane/document/ProgramFileLock.h"

#include "Applications/Kelvane/modeldoc/ApplicationTitle.h"
#include "Platform/Ui/PromptService.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace kelvane {

namespace {

constexpr const char* fileInUse = "The process cannot access the file because it is being used by another process.";

} // namespace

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

// A file that another instance holds open is neither opened nor written here: the two would overwrite each
// other's edits.
bool ProgramFileLock::TakeUnlessHeldElsewhere(const std::string& path)
{
    if (Take(path) != Outcome::heldByAnother)
        return true;
    platform::PromptService::current().messageBox(path + "\n\n" + fileInUse, applicationTitle,
                                                  MB_OK | MB_ICONWARNING);
    return false;
}

void ProgramFileLock::Release()
{
    if (m_descriptor < 0)
        return;
    ::close(m_descriptor);
    m_descriptor = -1;
}

} // namespace kelvane
