#include "Platform/Files/SafeSave.h"

#include "Platform/Files/OpenedFolder.h"
#include "Platform/Files/SafeSaveWriter.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

bool fail(std::string* error, const std::string& step, const std::filesystem::path& file, int errorNumber)
{
    if (error)
        *error = step + " " + file.string() + ": " + std::strerror(errorNumber);
    return false;
}

// Hard links are not made by every file system (nor across them, for a link's file in another one).
bool copyInsteadOfLink(int linkError)
{
    return linkError == EXDEV || linkError == EPERM || linkError == ENOTSUP || linkError == EMLINK;
}

// A rename between two names of one file does nothing and leaves both.
bool areOneFile(const std::filesystem::path& first, const std::filesystem::path& second)
{
    struct stat firstStatus {}, secondStatus {};
    return ::stat(first.c_str(), &firstStatus) == 0 && ::lstat(second.c_str(), &secondStatus) == 0 &&
           firstStatus.st_dev == secondStatus.st_dev && firstStatus.st_ino == secondStatus.st_ino;
}

} // namespace

std::filesystem::path SafeSave::temporaryPatternOf(const std::filesystem::path& target)
{
    return target.parent_path() / ("." + target.filename().string() + "." + std::string(SafeSaveWriter::kTemporaryMarks));
}

void SafeSave::removeLeftTemporaries(const std::filesystem::path& target)
{
    const std::filesystem::path folder = target.parent_path().empty() ? std::filesystem::path(".") : target.parent_path();
    if (const std::optional<OpenedFolder> opened = OpenedFolder::open(folder))
        SafeSaveWriter::removeLeftTemporaries(*opened, target.filename().native());
}

bool SafeSave::keepCopy(const std::filesystem::path& file, const std::filesystem::path& copy, std::string* error)
{
    removeLeftTemporaries(copy);
    if (areOneFile(file, copy))
        return true;
    std::string temporary = temporaryPatternOf(copy).string();
    const int descriptor = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (descriptor < 0)
        return fail(error, "cannot create a temporary file beside", copy, errno);
    ::close(descriptor);
    ::unlink(temporary.c_str());
    // The name just freed is taken again at once; a writer that takes it first makes the link fail (EEXIST).
    if (::linkat(AT_FDCWD, file.c_str(), AT_FDCWD, temporary.c_str(), AT_SYMLINK_FOLLOW) != 0) {
        const int linkError = errno;
        std::error_code copyError;
        if (!copyInsteadOfLink(linkError))
            return fail(error, "cannot link " + file.string() + " to", temporary, linkError);
        if (!std::filesystem::copy_file(file, temporary, copyError)) {
            std::filesystem::remove(temporary, copyError);
            return fail(error, "cannot copy " + file.string() + " to", temporary, copyError.value());
        }
    }
    if (::rename(temporary.c_str(), copy.c_str()) != 0) {
        const int renameError = errno;
        ::unlink(temporary.c_str());
        return fail(error, "cannot replace", copy, renameError);
    }
    syncFolder(copy.parent_path().empty() ? std::filesystem::path(".") : copy.parent_path());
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

