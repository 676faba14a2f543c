/*
 * Holds a folder open by its descriptor and looks up, lists and reads names relative to it, so a
 * later rename or swap of the folder's path does not redirect that work. Names are checked to be
 * single components before they reach the system, and entry() classifies them without following
 * links for the listing, for plainFile() and for the refusals of below(). Each object owns its
 * descriptor, and -1 marks one that holds none. Replacing a file is handed to SafeSaveWriter.
 */
#include "Platform/Files/OpenedFolder.h"

#include "Platform/Files/SafeSaveWriter.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>
#include <utility>

namespace platform {

namespace {

// The mode has to come from a look that does not follow links, as entry() takes it; otherwise a
// link would be classed as what it leads to.
OpenedFolder::Kind kindOf(mode_t mode)
{
    if (S_ISLNK(mode))
        return OpenedFolder::Kind::link;
    if (S_ISDIR(mode))
        return OpenedFolder::Kind::folder;
    return S_ISREG(mode) ? OpenedFolder::Kind::file : OpenedFolder::Kind::other;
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

} // namespace

bool OpenedFolder::isPlainName(std::string_view name)
{
    // The length 2 keeps the NUL in the set of refused characters. A name with a NUL inside would
    // be cut short there once c_str() hands it to the system.
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string_view("/\0", 2)) == std::string_view::npos;
}

std::string OpenedFolder::linkRefusal(std::string_view name)
{
    return "\"" + std::string(name) + "\" is a link: nothing is read or written through it";
}

OpenedFolder::~OpenedFolder()
{
    if (m_descriptor >= 0)
        ::close(m_descriptor);
}

// The source is left with -1, so its destructor does not close the descriptor now owned here.
OpenedFolder::OpenedFolder(OpenedFolder&& other) noexcept : m_descriptor(std::exchange(other.m_descriptor, -1)) {}

OpenedFolder& OpenedFolder::operator=(OpenedFolder&& other) noexcept
{
    // Without this test, a move onto itself would close the descriptor and then keep its number.
    if (this != &other) {
        if (m_descriptor >= 0)
            ::close(m_descriptor);
        m_descriptor = std::exchange(other.m_descriptor, -1);
    }
    return *this;
}

std::filesystem::path OpenedFolder::folderOf(const std::filesystem::path& file)
{
    // A bare name such as "a.txt" has an empty parent, which cannot be opened, so the working
    // folder stands in for it.
    return file.parent_path().empty() ? std::filesystem::path(".") : file.parent_path();
}

std::optional<OpenedFolder> OpenedFolder::open(const std::filesystem::path& folder)
{
    // Links in this path are followed, the last name included; only the steps of below() refuse
    // them.
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return std::nullopt;
    return OpenedFolder(descriptor);
}

std::optional<OpenedFolder> OpenedFolder::below(const std::filesystem::path& relative) const
{
    std::string ignored;
    return below(relative, {}, ignored);
}

std::optional<OpenedFolder> OpenedFolder::below(const std::filesystem::path& relative,
                                                const std::filesystem::path& shownBase, std::string& reason) const
{
    // Working on a duplicate leaves this folder's own descriptor open, and an empty relative path
    // simply yields a second handle on the same folder. A failed duplication is reported after the
    // loop.
    OpenedFolder reached(::fcntl(m_descriptor, F_DUPFD_CLOEXEC, 0));
    std::filesystem::path shown = shownBase;
    for (const std::filesystem::path& part : relative) {
        // A trailing separator ends the path with an empty name.
        if (part.empty())
            continue;
        shown /= part;
        if (reached.m_descriptor < 0)
            break;
        // This stops "..", which would lead out of the folder, and the "/" that an absolute path
        // starts with.
        if (!isPlainName(part.native())) {
            failWith(reason, "\"" + shown.string() + "\" is no folder name");
            return std::nullopt;
        }
        // O_NOFOLLOW guards only the last name of a path, so the path is taken one name at a time.
        OpenedFolder next(::openat(reached.m_descriptor, part.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (next.m_descriptor < 0) {
            // Saved first, because the look that entry() takes below may overwrite errno.
            const int openError = errno;
            // A link to a folder gives ELOOP; a link to anything else ENOTDIR, as a plain file does.
            failWith(reason, reached.entry(part.native()).kind == Kind::link
                                 ? linkRefusal(shown.string())
                                 : because(shown.string(), "cannot be entered", openError));
            return std::nullopt;
        }
        // The assignment closes the folder just left, so a deep path never holds more than two
        // descriptors here.
        reached = std::move(next);
    }
    if (reached.m_descriptor < 0) {
        failWith(reason, because(shown.string(), "cannot be entered", errno));
        return std::nullopt;
    }
    return reached;
}

bool OpenedFolder::isSameFolderAs(const OpenedFolder& other) const
{
    // Two unreadable folders would compare equal as empty optionals, so an identity must be
    // present first.
    const std::optional<Identity> mine = identity();
    return mine && mine == other.identity();
}

std::optional<OpenedFolder::Identity> OpenedFolder::identity() const
{
    struct stat status {};
    if (::fstat(m_descriptor, &status) != 0)
        return std::nullopt;
    // The pair stays unique while the folder is held open; once it is deleted and closed, the
    // system may reuse the inode number.
    return Identity{status.st_dev, status.st_ino};
}

std::optional<std::vector<OpenedFolder::Entry>> OpenedFolder::entries() const
{
    // The listing takes a descriptor of its own, read from the start: this one stays with the folder.
    const int listed = ::openat(m_descriptor, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* const folder = listed < 0 ? nullptr : ::fdopendir(listed);
    if (!folder) {
        // fdopendir() owns the descriptor only when it succeeds, and closedir() then closes it;
        // after a failure it is still ours to close.
        if (listed >= 0)
            ::close(listed);
        return std::nullopt;
    }
    std::vector<Entry> found;
    while (const dirent* item = ::readdir(folder)) {
        const std::string_view name = item->d_name;
        // Each name is looked at afresh, so one removed since it was listed still appears, with
        // the default kind.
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
    // A refused name or a failed look is not reported apart: the kind just keeps its default.
    if (isPlainName(name) && ::fstatat(m_descriptor, found.name.c_str(), &found.status, AT_SYMLINK_NOFOLLOW) == 0)
        found.kind = kindOf(found.status.st_mode);
    return found;
}

std::optional<std::string> OpenedFolder::readFile(std::string_view name, std::size_t maxBytes,
                                                  std::string& reason) const
{
    return readFile(name, std::string(name), maxBytes, reason);
}

std::optional<std::string> OpenedFolder::readFile(std::string_view name, const std::filesystem::path& shown,
                                                  std::size_t maxBytes, std::string& reason) const
{
    const std::string file = shown.string();
    // Not blocking: a pipe under the name would wait for a writer that never comes.
    const int descriptor =
        isPlainName(name) ? ::openat(m_descriptor, std::string(name).c_str(),
                                     O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)
                          : -1;
    if (descriptor < 0) {
        failWith(reason, errno == ELOOP ? linkRefusal(file) : because(file, "cannot be opened", errno));
        return std::nullopt;
    }
    struct stat status {};
    std::optional<std::string> bytes;
    // The check is made on the open descriptor rather than the name, so the file judged is the
    // file read, even if the name is given to another meanwhile.
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode))
        failWith(reason, file + " is no plain file");
    else if (static_cast<std::uint64_t>(status.st_size) > maxBytes)
        failWith(reason, file + " is too large");
    else {
        // The size is already within maxBytes, which bounds this allocation; a file of exactly
        // maxBytes is still read.
        bytes.emplace(static_cast<std::size_t>(status.st_size), '\0');
        const ssize_t got = ::pread(descriptor, bytes->data(), bytes->size(), 0);
        // A short read, say 60 of 100 bytes because the file shrank, sets no errno and is reported
        // as EIO. The partial bytes are dropped, while an empty file passes as 0 of 0.
        if (got != static_cast<ssize_t>(bytes->size())) {
            failWith(reason, because(file, "cannot be read", got < 0 ? errno : EIO));
            bytes.reset();
        }
    }
    ::close(descriptor);
    return bytes;
}

std::optional<struct stat> OpenedFolder::plainFile(std::string_view name, const std::filesystem::path& shown,
                                                   std::string& reason) const
{
    // The answer holds for this moment only, as nothing stays open to pin the file to its name.
    const Entry found = entry(name);
    switch (found.kind) {
    case Kind::file:
        return found.status;
    case Kind::link:
        failWith(reason, linkRefusal(shown.string()));
        break;
    case Kind::missing:
        failWith(reason, shown.string() + " is missing");
        break;
    case Kind::folder:
    case Kind::other:
        failWith(reason, shown.string() + " is no plain file");
        break;
    }
    return std::nullopt;
}

bool OpenedFolder::replaceFile(std::string_view name, std::string_view bytes, const timespec& modified,
                               std::string& reason) const
{
    // UTIME_OMIT is the mark utimensat() takes for a time to leave unchanged, so only the
    // modification time is given.
    return replaceFile(name, std::string(name), bytes, {{0, UTIME_OMIT}, modified}, reason);
}

bool OpenedFolder::replaceFile(std::string_view name, const std::filesystem::path& shown, std::string_view bytes,
                               const SafeSaveWriter::Times& times, std::string& reason) const
{
    SafeSaveWriter writer;
    // A failure of either step returns with the writer destroyed uncommitted.
    if (!writer.open(*this, name, shown, &reason) || !writer.append(bytes, &reason))
        return false;
    writer.setTimes(times);
    return writer.commit(&reason);
}

bool OpenedFolder::makeFolder(std::string_view name) const
{
    // The process's umask narrows the 0777. A name already taken also gives false, with errno
    // EEXIST.
    return isPlainName(name) && ::mkdirat(m_descriptor, std::string(name).c_str(), 0777) == 0;
}

std::filesystem::path OpenedFolder::reachedThrough() const
{
    // The kernel resolves this path to the folder held open, whatever its name is now. It works
    // only while this object keeps the descriptor, and with the process number instead of "self"
    // it means the same to another process.
    return "/proc/" + std::to_string(::getpid()) + "/fd/" + std::to_string(m_descriptor);
}

} // namespace platform
