#include "Platform/Files/SafeSave.h"

#include "Platform/Files/LinkRule.h"
#include "Platform/Files/OpenedFolder.h"
#include "Platform/Files/SafeSaveWriter.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/sendfile.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

bool failWith(std::string* error, std::string reason)
{
    if (error)
        *error = std::move(reason);
    return false;
}

bool fail(std::string* error, const std::string& step, const std::filesystem::path& file, int errorNumber)
{
    return failWith(error, step + " " + file.string() + ": " + std::strerror(errorNumber));
}

// Hard links are not made by every file system (nor across them, for a link's file in another one).
bool copyInsteadOfLink(int linkError)
{
    return linkError == EXDEV || linkError == EPERM || linkError == ENOTSUP || linkError == EMLINK;
}

// A rename between two names of one file does nothing and leaves both.
bool areOneFile(const LinkRule::Reached& kept, const OpenedFolder& folder, const std::string& name)
{
    struct stat keptStatus {}, copyStatus {};
    return ::fstatat(kept.folder.descriptor(), kept.name.c_str(), &keptStatus, AT_SYMLINK_NOFOLLOW) == 0 &&
           ::fstatat(folder.descriptor(), name.c_str(), &copyStatus, AT_SYMLINK_NOFOLLOW) == 0 &&
           keptStatus.st_dev == copyStatus.st_dev && keptStatus.st_ino == copyStatus.st_ino;
}

// The copy as a second name of the kept file, under a fresh temporary name beside it: the name a temporary took
// is freed and taken again at once, and a writer that takes it first makes the link fail (EEXIST). The kept name
// is not followed, and a link swapped in for it since it was reached gives no copy (ELOOP): the copy is never a
// second name of a file a link leads to. 0, or why it cannot be made.
int linkedTemporary(const LinkRule::Reached& kept, const OpenedFolder& folder, std::string_view name,
                    std::string& temporary)
{
    const int descriptor = SafeSaveWriter::createTemporary(folder, name, temporary);
    if (descriptor < 0)
        return errno;
    ::close(descriptor);
    ::unlinkat(folder.descriptor(), temporary.c_str(), 0);
    if (::linkat(kept.folder.descriptor(), kept.name.c_str(), folder.descriptor(), temporary.c_str(), 0) != 0)
        return errno;
    if (folder.entry(temporary).kind == OpenedFolder::Kind::file)
        return 0;
    ::unlinkat(folder.descriptor(), temporary.c_str(), 0);
    return ELOOP;
}

// The kept file's bytes, mode, owner and group into the temporary open as copy, read through one descriptor
// opened without following a link. 0, or why not.
int copyBytes(const LinkRule::Reached& kept, int copy)
{
    // Most that one call hands over (what Linux moves at most in one call).
    constexpr std::size_t maximumPiece = 0x7ffff000;
    const int source = ::openat(kept.folder.descriptor(), kept.name.c_str(),
                                O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (source < 0)
        return errno;
    struct stat status {};
    int failure = ::fstat(source, &status) != 0 ? errno : (S_ISREG(status.st_mode) ? 0 : EINVAL);
    for (ssize_t sent = 1; failure == 0 && sent != 0;) {
        sent = ::sendfile(copy, source, nullptr, maximumPiece);
        if (sent < 0 && errno != EINTR)
            failure = errno;
    }
    if (failure == 0 && (!SafeSaveWriter::giveModeOfReplaced(copy, status) || ::fsync(copy) != 0))
        failure = errno;
    ::close(source);
    return failure;
}

// The copy as a file of its own, under a fresh temporary name beside it. 0, or why it cannot be made.
int copiedTemporary(const LinkRule::Reached& kept, const OpenedFolder& folder, std::string_view name,
                    std::string& temporary)
{
    const int descriptor = SafeSaveWriter::createTemporary(folder, name, temporary);
    if (descriptor < 0)
        return errno;
    const int copyError = copyBytes(kept, descriptor);
    ::close(descriptor);
    if (copyError != 0)
        ::unlinkat(folder.descriptor(), temporary.c_str(), 0);
    return copyError;
}

} // namespace

std::filesystem::path SafeSave::temporaryPatternOf(const std::filesystem::path& target)
{
    return target.parent_path() / ("." + target.filename().string() + "." + std::string(SafeSaveWriter::kTemporaryMarks));
}

void SafeSave::removeLeftTemporaries(const std::filesystem::path& target)
{
    if (const std::optional<OpenedFolder> opened = OpenedFolder::open(OpenedFolder::folderOf(target)))
        SafeSaveWriter::removeLeftTemporaries(*opened, target.filename().native());
}

// Made from the file the save holds: a plain file reached through no link is given a second name, one that a
// link the rule allows leads to is copied (a second name of it would show it wherever the copy lies).
bool SafeSave::keepCopy(const std::filesystem::path& file, const std::filesystem::path& copy, std::string* error)
{
    std::string reason;
    const std::optional<LinkRule::Reached> kept = LinkRule::reach(file, reason);
    if (!kept)
        return failWith(error, reason);
    const std::optional<OpenedFolder> folder = OpenedFolder::open(OpenedFolder::folderOf(copy), reason);
    if (!folder)
        return failWith(error, reason);
    const std::string name = copy.filename().native();
    SafeSaveWriter::removeLeftTemporaries(*folder, name);
    if (areOneFile(*kept, *folder, name))
        return true;
    std::string temporary;
    const int linkError = kept->throughLink ? EXDEV : linkedTemporary(*kept, *folder, name, temporary);
    if (linkError == ELOOP)
        return failWith(error, OpenedFolder::linkRefusal(file.string()));
    if (copyInsteadOfLink(linkError)) {
        if (const int copyError = copiedTemporary(*kept, *folder, name, temporary); copyError != 0)
            return fail(error, "cannot copy " + file.string() + " to", copy, copyError);
    } else if (linkError != 0)
        return fail(error, "cannot link " + file.string() + " to", copy, linkError);
    if (::renameat(folder->descriptor(), temporary.c_str(), folder->descriptor(), name.c_str()) != 0) {
        const int renameError = errno;
        ::unlinkat(folder->descriptor(), temporary.c_str(), 0);
        return fail(error, "cannot replace", copy, renameError);
    }
    ::fsync(folder->descriptor());
    return true;
}

bool SafeSave::isTemporaryOf(const std::filesystem::path& target, const std::filesystem::path& candidate)
{
    const std::string prefix = "." + target.filename().string() + ".";
    const std::string name = candidate.filename().string();
    return candidate.parent_path() == target.parent_path()
           && name.size() == prefix.size() + SafeSaveWriter::kTemporaryMarks.size() && name.starts_with(prefix);
}

bool SafeSave::write(const std::filesystem::path& target, std::string_view bytes, std::string* error,
                     SafeSaveWriter::Permissions permissions)
{
    SafeSaveWriter writer;
    if (!writer.open(target, error, permissions))
        return false;
    writer.append(bytes);
    return writer.commit(error);
}

void SafeSave::syncFolder(const std::filesystem::path& folder)
{
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor >= 0) {
        ::fsync(descriptor);
        ::close(descriptor);
    }
}

bool SafeSave::isReadOnly(const std::filesystem::path& file)
{
    struct stat status {};
    if (::stat(file.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
        return false;
    return (status.st_mode & 0222) == 0 || ::access(file.c_str(), W_OK) != 0;
}

} // namespace platform

