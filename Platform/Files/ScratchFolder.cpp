#include "Platform/Files/ScratchFolder.h"

#include "Platform/Files/OpenedFolder.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace platform {

namespace {

constexpr std::string_view folderPrefix = ".kelvane-scratch.";
constexpr std::string_view folderMarks = "XXXXXX";

bool isScratchFolderName(std::string_view name)
{
    return name.size() == folderPrefix.size() + folderMarks.size() && name.starts_with(folderPrefix);
}

// Those of ended processes have no lock: a live one's lock stays until its folder goes.
void removeThoseOfEndedProcesses(const std::filesystem::path& parent)
{
    const std::optional<OpenedFolder> folder = OpenedFolder::open(parent);
    const auto entries = folder ? folder->entries() : std::nullopt;
    if (!entries)
        return;
    for (const OpenedFolder::Entry& entry : *entries) {
        if (entry.kind != OpenedFolder::Kind::folder || !isScratchFolderName(entry.name))
            continue;
        const int left =
            ::openat(folder->descriptor(), entry.name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (left < 0)
            continue;
        std::error_code ignored;
        if (::flock(left, LOCK_EX | LOCK_NB) == 0)
            std::filesystem::remove_all(parent / entry.name, ignored);
        ::close(left);
    }
}

// Made and locked; one that another save took for a left one and removed between the two steps is made again.
int makeLockedFolder(const std::filesystem::path& parent, std::string& made)
{
    constexpr int attempts = 16;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        made = (parent / (std::string(folderPrefix) + std::string(folderMarks))).string();
        if (::mkdtemp(made.data()) == nullptr)
            return -1;
        const int folder = ::open(made.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        struct stat status {};
        if (folder >= 0 && ::flock(folder, LOCK_EX) == 0 && ::fstat(folder, &status) == 0 && status.st_nlink > 0)
            return folder;
        if (folder >= 0)
            ::close(folder);
        ::rmdir(made.c_str());
    }
    errno = EBUSY;
    return -1;
}

} // namespace

ScratchFolder::ScratchFolder(const std::filesystem::path& besideFile)
{
    const std::filesystem::path parent =
        besideFile.parent_path().empty() ? std::filesystem::path(".") : besideFile.parent_path();
    removeThoseOfEndedProcesses(parent);
    std::string made;
    m_folder = makeLockedFolder(parent, made);
    if (m_folder < 0) {
        m_error = "cannot create a scratch folder in " + parent.string() + ": " + std::strerror(errno);
        return;
    }
    m_path = made;
}

ScratchFolder::~ScratchFolder()
{
    std::error_code ignored;
    if (isValid())
        std::filesystem::remove_all(m_path, ignored);
    if (m_folder >= 0)
        ::close(m_folder);
}

std::filesystem::path ScratchFolder::makeFile(std::string_view name)
{
    const std::string file(name);
    const int descriptor = OpenedFolder::isPlainName(name) && m_folder >= 0
                               ? ::openat(m_folder, file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600)
                               : -1;
    if (descriptor < 0) {
        m_error = "cannot create " + (m_path / file).string() + ": " + std::strerror(errno);
        return {};
    }
    ::close(descriptor);
    return m_path / file;
}

} // namespace platform
