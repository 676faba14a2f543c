#include "Platform/Files/ScratchFolder.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr std::string_view folderPrefix = ".kelvane-scratch.";
constexpr std::string_view folderMarks = "XXXXXX";

bool isScratchFolderName(std::string_view name)
{
    return name.size() == folderPrefix.size() + folderMarks.size() && name.starts_with(folderPrefix);
}

// Another user may put a folder of their own, or one that lets others in, under a name this user just made.
bool isPrivateToThisUser(const OpenedFolder& folder)
{
    struct stat status {};
    return ::fstat(folder.descriptor(), &status) == 0 && S_ISDIR(status.st_mode) && status.st_uid == ::geteuid() &&
           (status.st_mode & 077) == 0;
}

// The lock of a live save's folder stays until its folder goes; one that another save removed before it was
// locked has no links left.
bool isLockedAndThere(const OpenedFolder& folder)
{
    struct stat status {};
    return ::flock(folder.descriptor(), LOCK_EX | LOCK_NB) == 0 && ::fstat(folder.descriptor(), &status) == 0 &&
           status.st_nlink > 0;
}

// Its files go through its descriptor; the folder itself by its name, only while that name still leads to it.
void removeFolder(const OpenedFolder& parent, const std::string& name, const OpenedFolder& folder)
{
    if (const auto entries = folder.entries()) {
        for (const OpenedFolder::Entry& entry : *entries)
            ::unlinkat(folder.descriptor(), entry.name.c_str(), 0);
    }
    const std::optional<OpenedFolder> named = parent.below(name);
    if (named && named->isSameFolderAs(folder))
        ::unlinkat(parent.descriptor(), name.c_str(), AT_REMOVEDIR);
}

// Those of ended saves of this user have no lock; another user's are theirs to remove.
void removeThoseOfEndedSaves(const OpenedFolder& parent)
{
    const auto entries = parent.entries();
    if (!entries)
        return;
    for (const OpenedFolder::Entry& entry : *entries) {
        if (entry.kind != OpenedFolder::Kind::folder || !isScratchFolderName(entry.name) ||
            entry.status.st_uid != ::geteuid())
            continue;
        const std::optional<OpenedFolder> left = parent.below(entry.name);
        if (left && isPrivateToThisUser(*left) && isLockedAndThere(*left))
            removeFolder(parent, entry.name, *left);
    }
}

// Made through the parent's descriptor, entered without following a link and checked to be this user's own,
// private and locked; one that was swapped or removed before that is left and another made.
std::optional<OpenedFolder> makeLockedFolder(const OpenedFolder& parent, std::string& name)
{
    constexpr int attempts = 16;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        std::string made = (parent.reachedThrough() /
                            (std::string(folderPrefix) + std::string(folderMarks))).string();
        if (::mkdtemp(made.data()) == nullptr)
            return std::nullopt;
        name = std::filesystem::path(made).filename().string();
        std::optional<OpenedFolder> folder = parent.below(name);
        if (folder && isPrivateToThisUser(*folder) && isLockedAndThere(*folder))
            return folder;
    }
    errno = EBUSY;
    return std::nullopt;
}

// Its files are handed out as paths through /proc: where /proc is not mounted (a container, a chroot) no step
// could reach them, and the user is told what is missing rather than a bare "No such file or directory".
std::string missingProcessFolders()
{
    constexpr const char* descriptors = "/proc/self/fd";
    struct stat status {};
    if (::stat(descriptors, &status) == 0)
        return {};
    return std::string(descriptors) + " is missing (" + std::strerror(errno) +
           "): the save reaches its copy through /proc, which must be mounted";
}

bool reachesTheSameFolder(const std::filesystem::path& reached, const OpenedFolder& folder)
{
    struct stat byPath {}, opened {};
    return ::stat(reached.c_str(), &byPath) == 0 && ::fstat(folder.descriptor(), &opened) == 0 &&
           byPath.st_dev == opened.st_dev && byPath.st_ino == opened.st_ino;
}

} // namespace

ScratchFolder::ScratchFolder(const std::filesystem::path& besideFile)
{
    const std::filesystem::path parent = OpenedFolder::folderOf(besideFile);
    m_parent = OpenedFolder::open(parent);
    if (!m_parent) {
        m_error = "cannot open the folder " + parent.string() + ": " + std::strerror(errno);
        return;
    }
    if (const std::string missing = missingProcessFolders(); !missing.empty()) {
        m_error = "cannot create a scratch folder in " + parent.string() + ": " + missing;
        return;
    }
    removeThoseOfEndedSaves(*m_parent);
    std::optional<OpenedFolder> folder = makeLockedFolder(*m_parent, m_name);
    if (!folder) {
        m_error = "cannot create a scratch folder in " + parent.string() + ": " + std::strerror(errno);
        return;
    }
    m_reached = folder->reachedThrough();
    if (!reachesTheSameFolder(m_reached, *folder)) {
        m_error = "cannot reach a scratch folder in " + parent.string() + " through " + m_reached.string();
        removeFolder(*m_parent, m_name, *folder);
        return;
    }
    m_path = parent / m_name;
    m_folder = std::move(folder);
}

ScratchFolder::~ScratchFolder()
{
    if (isValid())
        removeFolder(*m_parent, m_name, *m_folder);
}

std::filesystem::path ScratchFolder::makeFile(std::string_view name)
{
    const std::string file(name);
    const int descriptor = OpenedFolder::isPlainName(name) && isValid()
                               ? ::openat(m_folder->descriptor(), file.c_str(),
                                          O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600)
                               : -1;
    if (descriptor < 0) {
        m_error = std::strerror(errno);
        return {};
    }
    ::close(descriptor);
    return m_reached / file;
}

std::optional<std::string> ScratchFolder::readFile(std::string_view name, std::string& reason) const
{
    std::optional<std::string> bytes;
    if (isValid())
        bytes = m_folder->readFile(name, m_reached / name, std::numeric_limits<std::size_t>::max(), reason);
    if (!bytes)
        reason = reasonIn(reason);
    return bytes;
}

// The reason follows the last file of the folder that the message names; the parentheses of the sentences
// around it are closed after it.
std::string ScratchFolder::reasonIn(std::string_view message) const
{
    const std::string folder = m_reached.string() + "/";
    const std::size_t named = m_reached.empty() ? std::string_view::npos : message.rfind(folder);
    const std::size_t said = named == std::string_view::npos ? named : message.find(": ", named);
    if (said == std::string_view::npos)
        return std::string(message);
    const std::string_view before = message.substr(0, said);
    auto open = std::count(before.begin(), before.end(), '(') - std::count(before.begin(), before.end(), ')');
    std::string_view reason = message.substr(said + 2);
    for (; open > 0 && reason.ends_with(')'); --open)
        reason.remove_suffix(1);
    return std::string(reason);
}

} // namespace platform
