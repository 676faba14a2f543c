#include "Components/Transfer/TorvoFTP/LocalFolder.h"

#include "Platform/Files/CaseInsensitiveLookup.h"
#include "Platform/Files/DirectoryListing.h"
#include "Shared/ControllerAccess/Endpoint.h"

#include <sys/stat.h>

namespace torvoftp {

using kvshared::FolderPath;

bool LocalFolder::isFolder(const std::filesystem::path& folder)
{
    std::error_code error;
    return !folder.empty() && std::filesystem::is_directory(folder, error);
}

TransferEntry::Time LocalFolder::localTimeOf(std::time_t utc)
{
    std::tm local{};
    localtime_r(&utc, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

TransferEntry LocalFolder::entryOf(const std::filesystem::path& path)
{
    TransferEntry entry;
    entry.name = path.filename().string();
    entry.hidden = !entry.name.empty() && entry.name.front() == '.';
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        entry.kind = TransferEntry::Kind::other;
        return entry;
    }
    if (S_ISDIR(status.st_mode))
        entry.kind = TransferEntry::Kind::folder;
    else if (S_ISREG(status.st_mode))
        entry.size = static_cast<std::uint64_t>(status.st_size);
    else
        entry.kind = TransferEntry::Kind::other;
    entry.time = localTimeOf(status.st_mtime);
    return entry;
}

std::optional<std::vector<TransferEntry>> LocalFolder::list(const std::filesystem::path& folder)
{
    if (!isFolder(folder))
        return std::nullopt;
    std::vector<TransferEntry> entries;
    for (const auto& path : platform::DirectoryListing::list(folder, "*.*", platform::DirectoryListing::Kind::all))
        entries.push_back(entryOf(path));
    return entries;
}

std::optional<TransferEntry> LocalFolder::find(const std::filesystem::path& folder, std::string_view name)
{
    if (!FolderPath::isPlainName(name))
        return std::nullopt;
    const auto found = platform::CaseInsensitiveLookup::find(folder, name);
    if (!found)
        return std::nullopt;
    return entryOf(*found);
}

} // namespace torvoftp
