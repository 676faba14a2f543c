#include "Platform/Files/SafeSaveWriter.h"

#include "Platform/Files/SafeSave.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace platform {

namespace {

std::string describe(std::string_view step, const std::filesystem::path& file, int errorNumber)
{
    return std::string(step) + " " + file.string() + ": " + std::strerror(errorNumber);
}

bool failWithMessage(std::string* error, std::string message)
{
    if (error)
        *error = std::move(message);
    return false;
}

// Read rather than set and restored with umask(), which would race with other threads creating files.
mode_t currentUmask()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("Umask:", 0) == 0)
            return static_cast<mode_t>(std::stoul(line.substr(6), nullptr, 8));
    }
    return 022;
}

// Links are followed as the system follows them when it opens a file; more than this is a loop.
constexpr int maximumLinkDepth = 40;

// The file a link names, followed when the save starts, so that the link stays and its file is replaced; a
// link whose file is not there yet names the file to create.
std::filesystem::path resolvedTarget(const std::filesystem::path& target)
{
    std::filesystem::path resolved = target;
    for (int depth = 0; depth < maximumLinkDepth; ++depth) {
        std::error_code error;
        if (!std::filesystem::is_symlink(resolved, error))
            return resolved;
        const std::filesystem::path named = std::filesystem::read_symlink(resolved, error);
        if (error)
            return target;
        resolved = named.is_absolute() ? named : resolved.parent_path() / named;
    }
    return target;
}

// How much of a large file is written before its bytes are started for the disk: a file of a few pieces is
// flushed once, by commit().
constexpr off_t writebackBytes = 4 * 1024 * 1024;

std::filesystem::path folderOf(const std::filesystem::path& target)
{
    return target.parent_path().empty() ? std::filesystem::path(".") : target.parent_path();
}

} // namespace

SafeSaveWriter::~SafeSaveWriter()
{
    discard();
}

SafeSaveWriter::SafeSaveWriter(SafeSaveWriter&& other) noexcept
    : m_target(std::move(other.m_target)), m_temporary(std::move(other.m_temporary)),
      m_descriptor(std::exchange(other.m_descriptor, -1)), m_writeError(other.m_writeError),
      m_written(other.m_written), m_writebackStart(other.m_writebackStart)
{
}

SafeSaveWriter& SafeSaveWriter::operator=(SafeSaveWriter&& other) noexcept
{
    if (this != &other) {
        discard();
        m_target = std::move(other.m_target);
        m_temporary = std::move(other.m_temporary);
        m_descriptor = std::exchange(other.m_descriptor, -1);
        m_writeError = other.m_writeError;
        m_written = other.m_written;
        m_writebackStart = other.m_writebackStart;
    }
    return *this;
}

bool SafeSaveWriter::open(const std::filesystem::path& linkOrTarget, std::string* error, Permissions permissions)
{
    discard();
    const std::filesystem::path target = resolvedTarget(linkOrTarget);
    if (SafeSave::isReadOnly(target))
        return failWithMessage(error, "cannot replace " + target.string() + ": the file is read-only");
    SafeSave::removeLeftTemporaries(target);
    const std::filesystem::path folder = folderOf(target);
    std::string temporary;
    const int descriptor = createLockedTemporary(folder / target.filename(), temporary);
    if (descriptor < 0)
        return failWithMessage(error, describe("cannot create a temporary file in", folder, errno));
    m_target = target;
    m_permissions = permissions;
    m_temporary = std::move(temporary);
    m_descriptor = descriptor;
    m_writeError = 0;
    m_written = 0;
    m_writebackStart = 0;
    return true;
}

// The lock tells the next save of the same file that this temporary belongs to a live writer. A save that
// removed the temporary between its creation and the lock makes this one try again.
int SafeSaveWriter::createLockedTemporary(const std::filesystem::path& target, std::string& temporary)
{
    constexpr int attempts = 3;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        temporary = SafeSave::temporaryPatternOf(target).string();
        const int descriptor = ::mkostemp(temporary.data(), O_CLOEXEC);
        if (descriptor < 0)
            return -1;
        if (::flock(descriptor, LOCK_EX) != 0) {
            const int lockError = errno;
            ::close(descriptor);
            ::unlink(temporary.c_str());
            errno = lockError;
            return -1;
        }
        struct stat status {};
        if (::fstat(descriptor, &status) == 0 && status.st_nlink > 0)
            return descriptor;
        ::close(descriptor);
    }
    errno = EBUSY;
    return -1;
}

bool SafeSaveWriter::append(std::string_view bytes, std::string* error)
{
    if (m_descriptor < 0)
        return failWithMessage(error, "cannot write " + m_target.string() + ": the file was not opened");
    while (m_writeError == 0 && !bytes.empty()) {
        const ssize_t written = ::write(m_descriptor, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            m_writeError = written < 0 ? errno : EIO;
        else {
            bytes.remove_prefix(static_cast<std::size_t>(written));
            m_written += written;
        }
    }
    startWriteback();
    return m_writeError == 0 || failWithMessage(error, describe("cannot write", m_temporary, m_writeError));
}

bool SafeSaveWriter::commit(std::string* error)
{
    if (m_descriptor < 0)
        return failWithMessage(error, "cannot write " + m_target.string() + ": the file was not opened");
    const bool written = m_writeError == 0 && giveTargetsPermissions() && ::fsync(m_descriptor) == 0;
    const int writeError = m_writeError != 0 ? m_writeError : errno;
    const bool closed = ::close(std::exchange(m_descriptor, -1)) == 0;
    if (!written || !closed) {
        const int reported = written ? errno : writeError;
        ::unlink(m_temporary.c_str());
        return failWithMessage(error, describe("cannot write", m_temporary, reported));
    }
    if (::rename(m_temporary.c_str(), m_target.c_str()) != 0) {
        const int renameError = errno;
        ::unlink(m_temporary.c_str());
        return failWithMessage(error, describe("cannot replace", m_target, renameError));
    }
    SafeSave::syncFolder(folderOf(m_target));
    return true;
}

// A replaced file keeps its mode, and its owner and group where this user may give them (another user's file
// in a shared folder stays theirs only when we run as root); a new one gets what the umask allows.
bool SafeSaveWriter::giveTargetsPermissions()
{
    if (m_permissions == Permissions::ownerOnly)
        return ::fchmod(m_descriptor, 0600) == 0;
    struct stat existing {};
    if (::stat(m_target.c_str(), &existing) != 0)
        return ::fchmod(m_descriptor, 0666 & ~currentUmask()) == 0;
    return giveModeOfReplaced(m_descriptor, existing);
}

bool SafeSaveWriter::giveModeOfReplaced(int descriptor, const struct stat& replaced)
{
    if (::fchown(descriptor, replaced.st_uid, replaced.st_gid) != 0)
        static_cast<void>(::fchown(descriptor, static_cast<uid_t>(-1), replaced.st_gid));
    return ::fchmod(descriptor, replaced.st_mode & 07777) == 0;
}

// The disk takes a large file's bytes while the rest is still being made, so that commit()'s flush waits for the
// last of them only. Only a start: the flush in commit() is what makes the file safe.
void SafeSaveWriter::startWriteback()
{
    if (m_written - m_writebackStart < writebackBytes)
        return;
    static_cast<void>(::sync_file_range(m_descriptor, m_writebackStart, m_written - m_writebackStart,
                                        SYNC_FILE_RANGE_WRITE));
    m_writebackStart = m_written;
}

void SafeSaveWriter::discard()
{
    if (m_descriptor < 0)
        return;
    ::close(std::exchange(m_descriptor, -1));
    ::unlink(m_temporary.c_str());
}

} // namespace platform
