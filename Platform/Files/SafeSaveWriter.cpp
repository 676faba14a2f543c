#include "Platform/Files/SafeSaveWriter.h"

#include "Platform/Files/LinkRule.h"
#include "Platform/Files/OpenedFolder.h"
#include "Platform/Files/SafeSave.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <random>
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

// How much of a large file is written before its bytes are started for the disk: a file of a few pieces is
// flushed once, by commit().
constexpr off_t writebackBytes = 4 * 1024 * 1024;

// The temporary's own letters, fresh for each try: another writer may hold a name of the same form.
std::string temporaryNameOf(std::string_view name)
{
    static constexpr std::string_view letters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    thread_local std::mt19937 random{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> pick(0, letters.size() - 1);
    std::string temporary = SafeSave::temporaryPatternOf(std::string(name)).string();
    for (std::size_t index = temporary.size() - SafeSaveWriter::kTemporaryMarks.size(); index < temporary.size();
         ++index)
        temporary[index] = letters[pick(random)];
    return temporary;
}

// A temporary is made with fresh letters until one is free, and locked: the lock tells the next save of the
// same file that it belongs to a live writer. A save that removed it between its creation and the lock makes
// this one try again. Readable by its owner alone until commit() gives it the target's mode: it may hold a
// secret. Its descriptor, or -1 with errno.
int createLockedTemporary(int folder, std::string_view name, std::string& temporary)
{
    constexpr int attempts = 16;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        temporary = temporaryNameOf(name);
        const int descriptor =
            ::openat(folder, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (descriptor < 0) {
            if (errno == EEXIST)
                continue;
            return -1;
        }
        if (::flock(descriptor, LOCK_EX) != 0) {
            const int lockError = errno;
            ::close(descriptor);
            ::unlinkat(folder, temporary.c_str(), 0);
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

// A temporary that a writer still holds is locked; one whose writer was killed is not, and goes.
void removeUnlessHeld(int folder, const std::string& temporary)
{
    const int descriptor = ::openat(folder, temporary.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (descriptor < 0)
        return;
    if (::flock(descriptor, LOCK_EX | LOCK_NB) == 0)
        ::unlinkat(folder, temporary.c_str(), 0);
    ::close(descriptor);
}

} // namespace

SafeSaveWriter::~SafeSaveWriter()
{
    discard();
}

SafeSaveWriter::SafeSaveWriter(SafeSaveWriter&& other) noexcept
    : m_folder(std::exchange(other.m_folder, -1)), m_name(std::move(other.m_name)), m_shown(std::move(other.m_shown)),
      m_permissions(other.m_permissions), m_times(other.m_times), m_temporary(std::move(other.m_temporary)),
      m_descriptor(std::exchange(other.m_descriptor, -1)), m_writeError(other.m_writeError),
      m_written(other.m_written), m_writebackStart(other.m_writebackStart)
{
}

SafeSaveWriter& SafeSaveWriter::operator=(SafeSaveWriter&& other) noexcept
{
    if (this != &other) {
        discard();
        m_folder = std::exchange(other.m_folder, -1);
        m_name = std::move(other.m_name);
        m_shown = std::move(other.m_shown);
        m_permissions = other.m_permissions;
        m_times = other.m_times;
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
    std::string refusal;
    const std::optional<LinkRule::Reached> target = LinkRule::reach(linkOrTarget, refusal);
    if (!target)
        return failWithMessage(error, refusal);
    return open(target->folder, target->name, target->shown, error, permissions);
}

bool SafeSaveWriter::open(const OpenedFolder& folder, std::string_view name, const std::filesystem::path& shown,
                          std::string* error, Permissions permissions)
{
    discard();
    m_folder = ::fcntl(folder.descriptor(), F_DUPFD_CLOEXEC, 0);
    m_name = std::string(name);
    m_shown = shown;
    m_permissions = permissions;
    m_times = {};
    m_writeError = 0;
    m_written = 0;
    m_writebackStart = 0;
    if (const std::string refusal = refusalOfTarget(); !refusal.empty()) {
        discard();
        return failWithMessage(error, refusal);
    }
    removeLeftTemporaries(folder, name);
    m_descriptor = createLockedTemporary(m_folder, name, m_temporary);
    if (m_descriptor < 0) {
        const int createError = errno;
        discard();
        return failWithMessage(error, describe("cannot create a temporary file beside", shown, createError));
    }
    return true;
}

// One set of checks, made when the writer opens and again just before the rename: the entry may have been
// swapped meanwhile.
std::string SafeSaveWriter::refusalOfTarget() const
{
    if (m_folder < 0)
        return describe("cannot open the folder of", m_shown, errno);
    if (!OpenedFolder::isPlainName(m_name))
        return "\"" + m_shown.string() + "\" is no plain file name";
    struct stat status {};
    if (::fstatat(m_folder, m_name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT ? std::string() : describe("cannot replace", m_shown, errno);
    if (S_ISLNK(status.st_mode))
        return OpenedFolder::linkRefusal(m_shown.string());
    if (S_ISDIR(status.st_mode))
        return describe("cannot replace", m_shown, EISDIR);
    if (!S_ISREG(status.st_mode))
        return m_shown.string() + " is no plain file";
    // The superuser may write any file: one that nobody may write counts as read-only for it too.
    if ((status.st_mode & 0222) == 0 || ::faccessat(m_folder, m_name.c_str(), W_OK, AT_EACCESS) != 0)
        return "cannot replace " + m_shown.string() + ": the file is read-only";
    return {};
}

int SafeSaveWriter::createTemporary(const OpenedFolder& folder, std::string_view name, std::string& temporary)
{
    return createLockedTemporary(folder.descriptor(), name, temporary);
}

void SafeSaveWriter::removeLeftTemporaries(const OpenedFolder& folder, std::string_view name)
{
    const auto entries = folder.entries();
    if (!entries)
        return;
    for (const OpenedFolder::Entry& entry : *entries) {
        if (entry.kind == OpenedFolder::Kind::file && SafeSave::isTemporaryOf(std::string(name), entry.name))
            removeUnlessHeld(folder.descriptor(), entry.name);
    }
}

bool SafeSaveWriter::append(std::string_view bytes, std::string* error)
{
    if (m_descriptor < 0)
        return failWithMessage(error, "cannot write " + m_shown.string() + ": the file was not opened");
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
    return m_writeError == 0 ||
           failWithMessage(error, describe("cannot write", m_shown, m_writeError));
}

bool SafeSaveWriter::commit(std::string* error)
{
    if (m_descriptor < 0)
        return failWithMessage(error, "cannot write " + m_shown.string() + ": the file was not opened");
    if (const std::string refusal = refusalOfTarget(); !refusal.empty()) {
        discard();
        return failWithMessage(error, refusal);
    }
    const timespec times[2] = {m_times.accessed, m_times.modified};
    const bool written = m_writeError == 0 && giveTargetsPermissions() && ::futimens(m_descriptor, times) == 0 &&
                         ::fsync(m_descriptor) == 0;
    const int writeError = m_writeError != 0 ? m_writeError : errno;
    const bool closed = ::close(std::exchange(m_descriptor, -1)) == 0;
    if (!written || !closed) {
        const int reported = written ? errno : writeError;
        const std::string message = describe("cannot write", m_shown, reported);
        discard();
        return failWithMessage(error, message);
    }
    if (::renameat(m_folder, m_temporary.c_str(), m_folder, m_name.c_str()) != 0) {
        const std::string message = describe("cannot replace", m_shown, errno);
        discard();
        return failWithMessage(error, message);
    }
    ::fsync(m_folder);
    m_temporary.clear();
    discard();
    return true;
}

// A replaced file keeps its mode, and its owner and group where this user may give them (another user's file
// in a shared folder stays theirs only when we run as root); a new one gets what the umask allows.
bool SafeSaveWriter::giveTargetsPermissions()
{
    if (m_permissions == Permissions::ownerOnly)
        return ::fchmod(m_descriptor, 0600) == 0;
    struct stat existing {};
    if (::fstatat(m_folder, m_name.c_str(), &existing, AT_SYMLINK_NOFOLLOW) != 0)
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

// Whatever is left goes: the temporary of a writer that did not commit, and the folder's descriptor.
void SafeSaveWriter::discard()
{
    if (m_descriptor >= 0)
        ::close(std::exchange(m_descriptor, -1));
    if (m_folder >= 0 && !m_temporary.empty())
        ::unlinkat(m_folder, m_temporary.c_str(), 0);
    m_temporary.clear();
    if (m_folder >= 0)
        ::close(std::exchange(m_folder, -1));
}

} // namespace platform
