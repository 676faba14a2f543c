#include "Platform/Files/OpenedFolder.h"

#include "Platform/Files/SafeSave.h"
#include "Platform/Files/SafeSaveWriter.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <random>
#include <sys/file.h>
#include <unistd.h>
#include <utility>

namespace platform {

namespace {

OpenedFolder::Kind kindOf(mode_t mode)
{
    if (S_ISLNK(mode))
        return OpenedFolder::Kind::link;
    if (S_ISDIR(mode))
        return OpenedFolder::Kind::folder;
    return S_ISREG(mode) ? OpenedFolder::Kind::file : OpenedFolder::Kind::other;
}

bool isPlainName(std::string_view name)
{
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string_view("/\0", 2)) == std::string_view::npos;
}

bool failWith(std::string& reason, std::string text)
{
    reason = std::move(text);
    return false;
}

std::string because(std::string_view name, std::string_view what, int errorNumber)
{
    return std::string(name) + " " + std::string(what) + ": " + std::strerror(errorNumber);
}

// The temporary's own letters, fresh for each try: another writer may hold a name of the same form.
void fillMarks(std::string& pattern)
{
    static constexpr std::string_view letters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    thread_local std::mt19937 random{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> pick(0, letters.size() - 1);
    const std::size_t marks = pattern.size() - SafeSaveWriter::kTemporaryMarks.size();
    for (std::size_t index = marks; index < pattern.size(); ++index)
        pattern[index] = letters[pick(random)];
}

bool writeAll(int descriptor, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// A new file keeps the mode it was made with, which the umask gave it.
bool giveModeOf(const OpenedFolder::Entry& replaced, int temporary)
{
    return replaced.kind != OpenedFolder::Kind::file ||
           SafeSaveWriter::giveModeOfReplaced(temporary, replaced.status);
}

} // namespace

std::string OpenedFolder::linkRefusal(std::string_view name)
{
    return "\"" + std::string(name) + "\" is a link: nothing is read or written through it";
}

OpenedFolder::~OpenedFolder()
{
    if (m_descriptor >= 0)
        ::close(m_descriptor);
}

OpenedFolder::OpenedFolder(OpenedFolder&& other) noexcept : m_descriptor(std::exchange(other.m_descriptor, -1)) {}

OpenedFolder& OpenedFolder::operator=(OpenedFolder&& other) noexcept
{
    if (this != &other) {
        if (m_descriptor >= 0)
            ::close(m_descriptor);
        m_descriptor = std::exchange(other.m_descriptor, -1);
    }
    return *this;
}

std::optional<OpenedFolder> OpenedFolder::open(const std::filesystem::path& folder)
{
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return std::nullopt;
    return OpenedFolder(descriptor);
}

std::optional<OpenedFolder> OpenedFolder::below(const std::filesystem::path& relative) const
{
    OpenedFolder reached(::fcntl(m_descriptor, F_DUPFD_CLOEXEC, 0));
    for (const std::filesystem::path& part : relative) {
        // A trailing separator ends the path with an empty name.
        if (part.empty())
            continue;
        if (reached.m_descriptor < 0 || !isPlainName(part.native()))
            return std::nullopt;
        reached = OpenedFolder(
            ::openat(reached.m_descriptor, part.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    }
    if (reached.m_descriptor < 0)
        return std::nullopt;
    return reached;
}

std::optional<std::vector<OpenedFolder::Entry>> OpenedFolder::entries() const
{
    // The listing takes a descriptor of its own, read from the start: this one stays with the folder.
    const int listed = ::openat(m_descriptor, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* const folder = listed < 0 ? nullptr : ::fdopendir(listed);
    if (!folder) {
        if (listed >= 0)
            ::close(listed);
        return std::nullopt;
    }
    std::vector<Entry> found;
    while (const dirent* item = ::readdir(folder)) {
        const std::string_view name = item->d_name;
        if (name != "." && name != "..")
            found.push_back(entry(name));
    }
    ::closedir(folder);
    return found;
}

OpenedFolder::Entry OpenedFolder::entry(std::string_view name) const
{
    Entry found;
    found.name = std::string(name);
    if (isPlainName(name) && ::fstatat(m_descriptor, found.name.c_str(), &found.status, AT_SYMLINK_NOFOLLOW) == 0)
        found.kind = kindOf(found.status.st_mode);
    return found;
}

std::optional<std::string> OpenedFolder::readFile(std::string_view name, std::size_t maxBytes,
                                                  std::string& reason) const
{
    const std::string file(name);
    // Not blocking: a pipe under the name would wait for a writer that never comes.
    const int descriptor = isPlainName(name)
                               ? ::openat(m_descriptor, file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC)
                               : -1;
    if (descriptor < 0) {
        failWith(reason, errno == ELOOP ? linkRefusal(file) : because(file, "cannot be opened", errno));
        return std::nullopt;
    }
    struct stat status {};
    std::optional<std::string> bytes;
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode))
        failWith(reason, file + " is no plain file");
    else if (static_cast<std::uint64_t>(status.st_size) > maxBytes)
        failWith(reason, file + " is too large");
    else {
        bytes.emplace(static_cast<std::size_t>(status.st_size), '\0');
        const ssize_t got = ::pread(descriptor, bytes->data(), bytes->size(), 0);
        if (got != static_cast<ssize_t>(bytes->size())) {
            failWith(reason, because(file, "cannot be read", got < 0 ? errno : EIO));
            bytes.reset();
        }
    }
    ::close(descriptor);
    return bytes;
}

bool OpenedFolder::replaceFile(std::string_view name, std::string_view bytes, const timespec& modified,
                               std::string& reason) const
{
    const std::string file(name);
    const Entry replaced = entry(name);
    if (!isPlainName(name))
        return failWith(reason, "\"" + file + "\" is no plain file name");
    if (replaced.kind == Kind::link)
        return failWith(reason, linkRefusal(file));
    if (replaced.kind != Kind::missing && replaced.kind != Kind::file)
        return failWith(reason, file + " is no plain file");
    if (replaced.kind == Kind::file && ((replaced.status.st_mode & 0222) == 0 ||
                                        ::faccessat(m_descriptor, file.c_str(), W_OK, AT_EACCESS) != 0))
        return failWith(reason, "cannot replace " + file + ": the file is read-only");
    std::string temporary;
    const int descriptor = createTemporary(name, temporary);
    if (descriptor < 0)
        return failWith(reason, because(file, "cannot be written", errno));
    const timespec times[2] = {{0, UTIME_OMIT}, modified};
    const bool written = writeAll(descriptor, bytes) && giveModeOf(replaced, descriptor) &&
                         ::futimens(descriptor, times) == 0 && ::fsync(descriptor) == 0;
    const int writeError = errno;
    const bool closed = ::close(descriptor) == 0;
    if (!written || !closed || ::renameat(m_descriptor, temporary.c_str(), m_descriptor, file.c_str()) != 0) {
        const int failure = !written ? writeError : errno;
        ::unlinkat(m_descriptor, temporary.c_str(), 0);
        return failWith(reason, because(file, "cannot be written", failure));
    }
    ::fsync(m_descriptor);
    return true;
}

int OpenedFolder::createTemporary(std::string_view name, std::string& temporary) const
{
    constexpr int attempts = 16;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        temporary = SafeSave::temporaryPatternOf(std::string(name)).string();
        fillMarks(temporary);
        const int descriptor = ::openat(m_descriptor, temporary.c_str(),
                                        O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        // Locked as the safe save locks its temporaries: a live writer's is not taken for one a killed writer left.
        if (descriptor >= 0 && ::flock(descriptor, LOCK_EX) != 0) {
            ::close(descriptor);
            ::unlinkat(m_descriptor, temporary.c_str(), 0);
            return -1;
        }
        if (descriptor >= 0 || errno != EEXIST)
            return descriptor;
    }
    return -1;
}

bool OpenedFolder::makeFolder(std::string_view name) const
{
    return isPlainName(name) && ::mkdirat(m_descriptor, std::string(name).c_str(), 0777) == 0;
}

} // namespace platform
