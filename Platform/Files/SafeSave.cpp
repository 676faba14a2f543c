#include "Platform/Files/SafeSave.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// What mkostemp replaces with the temporary file's own letters.
constexpr std::string_view temporaryMarks = "XXXXXX";

std::string describe(std::string_view step, const std::filesystem::path& file, int errorNumber)
{
    return std::string(step) + " " + file.string() + ": " + std::strerror(errorNumber);
}

bool fail(std::string* error, std::string message)
{
    if (error)
        *error = std::move(message);
    return false;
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

// A replaced file keeps its permissions; a new one gets what the user's umask allows, as a plain create would.
mode_t modeForTarget(const std::filesystem::path& target)
{
    struct stat existing {};
    if (::stat(target.c_str(), &existing) == 0)
        return existing.st_mode & 07777;
    return 0666 & ~currentUmask();
}

void syncFolder(const std::filesystem::path& folder)
{
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor >= 0) {
        ::fsync(descriptor);
        ::close(descriptor);
    }
}

} // namespace

bool SafeSave::isTemporaryOf(const std::filesystem::path& target, const std::filesystem::path& candidate)
{
    const std::string prefix = "." + target.filename().string() + ".";
    const std::string name = candidate.filename().string();
    return candidate.parent_path() == target.parent_path() && name.size() == prefix.size() + temporaryMarks.size() &&
           name.starts_with(prefix);
}

bool SafeSave::write(const std::filesystem::path& target, std::string_view bytes, std::string* error)
{
    if (isReadOnly(target))
        return fail(error, "cannot replace " + target.string() + ": the file is read-only");
    std::filesystem::path folder = target.parent_path();
    if (folder.empty())
        folder = ".";
    std::string temporary = (folder / ("." + target.filename().string() + "." + std::string(temporaryMarks))).string();
    const int descriptor = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (descriptor < 0)
        return fail(error, describe("cannot create a temporary file in", folder, errno));

    const bool written = writeAll(descriptor, bytes) && ::fchmod(descriptor, modeForTarget(target)) == 0
                         && ::fsync(descriptor) == 0;
    const int writeError = errno;
    const bool closed = ::close(descriptor) == 0;
    if (!written || !closed) {
        ::unlink(temporary.c_str());
        return fail(error, describe("cannot write", temporary, written ? errno : writeError));
    }
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        const int renameError = errno;
        ::unlink(temporary.c_str());
        return fail(error, describe("cannot replace", target, renameError));
    }
    syncFolder(folder);
    return true;
}

bool SafeSave::isReadOnly(const std::filesystem::path& file)
{
    struct stat status {};
    if (::stat(file.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
        return false;
    return (status.st_mode & 0222) == 0 || ::access(file.c_str(), W_OK) != 0;
}

} // namespace platform

