#include "Platform/Files/ScratchFolder.h"

#include "Platform/Files/ProcessWorkFolder.h"
#include "Platform/Files/StandardLocations.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <system_error>

namespace platform {

namespace {

constexpr const char* folderPrefix = "scratch-";

} // namespace

ScratchFolder::ScratchFolder()
{
    std::filesystem::path parent;
    try {
        parent = StandardLocations::runtimeFolder();
    } catch (const std::runtime_error& refused) {
        m_error = refused.what();
        return;
    }
    ProcessWorkFolder::removeThoseOfEndedProcesses(parent, folderPrefix);
    // One process may save several files at once: the pid says whose folder it is, the letters which one.
    std::string pattern = ProcessWorkFolder::pathFor(parent, folderPrefix).string() + ".XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) {
        m_error = "cannot create a scratch folder in " + parent.string() + ": " + std::strerror(errno);
        return;
    }
    m_path = pattern;
}

ScratchFolder::~ScratchFolder()
{
    std::error_code ignored;
    if (isValid())
        std::filesystem::remove_all(m_path, ignored);
}

} // namespace platform
