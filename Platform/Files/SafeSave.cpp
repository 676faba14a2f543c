#include "Platform/Files/SafeSave.h"

#include "Platform/Files/SafeSaveWriter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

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

