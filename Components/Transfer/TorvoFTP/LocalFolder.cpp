#include "Components/Transfer/TorvoFTP/LocalFolder.h"

#include "Platform/Files/CaseInsensitiveLookup.h"
#include "Platform/Files/DirectoryListing.h"
#include "Platform/Files/NameCase.h"
#include "Shared/ControllerAccess/Endpoint.h"

#include <algorithm>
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

namespace {

TransferEntry entryOf(std::string name, const struct stat* status)
{
    TransferEntry entry;
    entry.name = std::move(name);
    entry.hidden = !entry.name.empty() && entry.name.front() == '.';
    if (!status) {
        entry.kind = TransferEntry::Kind::other;
        return entry;
    }
    if (S_ISDIR(status->st_mode))
        entry.kind = TransferEntry::Kind::folder;
    else if (S_ISREG(status->st_mode))
        entry.size = static_cast<std::uint64_t>(status->st_size);
    else
        entry.kind = TransferEntry::Kind::other;
    entry.time = LocalFolder::localTimeOf(status->st_mtime);
    return entry;
}

TransferEntry entryOf(const platform::OpenedFolder::Entry& found)
{
    return entryOf(found.name, found.kind == platform::OpenedFolder::Kind::missing ? nullptr : &found.status);
}

} // namespace

TransferEntry LocalFolder::entryOf(const std::filesystem::path& path)
{
    struct stat status {};
    return torvoftp::entryOf(path.filename().string(), ::stat(path.c_str(), &status) == 0 ? &status : nullptr);
}

std::optional<std::vector<TransferEntry>> LocalFolder::list(const platform::OpenedFolder& folder)
{
    const auto listed = folder.entries();
    if (!listed)
        return std::nullopt;
    std::vector<TransferEntry> entries;
    for (const platform::OpenedFolder::Entry& found : *listed)
        entries.push_back(torvoftp::entryOf(found));
    std::sort(entries.begin(), entries.end(), [](const TransferEntry& left, const TransferEntry& right) {
        return platform::DirectoryListing::lessCaseInsensitive(left.name, right.name);
    });
    return entries;
}

// Of several names that differ only in case, the exact one, else the first in byte order, as
// CaseInsensitiveLookup finds it.
std::optional<TransferEntry> LocalFolder::find(const platform::OpenedFolder& folder, std::string_view name)
{
    if (!FolderPath::isPlainName(name))
        return std::nullopt;
    const platform::OpenedFolder::Entry exact = folder.entry(name);
    if (exact.kind != platform::OpenedFolder::Kind::missing)
        return torvoftp::entryOf(exact);
    std::optional<TransferEntry> found;
    for (const TransferEntry& entry : list(folder).value_or(std::vector<TransferEntry>()))
        if (platform::NameCase::equal(entry.name, name) && (!found || entry.name < found->name))
            found = entry;
    return found;
}

std::optional<platform::OpenedFolder> LocalFolder::openUnlinked(const std::filesystem::path& folder,
                                                                std::string& reason)
{
    std::filesystem::path path = folder.lexically_normal();
    if (!path.has_filename())
        path = path.parent_path();
    const std::string shown = FolderPath::NormalizeFolderPath(folder.string());
    if (!path.has_filename() || path.filename() == "..") {
        std::optional<platform::OpenedFolder> opened = platform::OpenedFolder::open(path);
        if (!opened)
            reason = "the folder " + shown + " cannot be entered";
        return opened;
    }
    const std::optional<platform::OpenedFolder> parent = platform::OpenedFolder::open(path.parent_path());
    const platform::OpenedFolder::Entry entry =
        parent ? parent->entry(path.filename().string()) : platform::OpenedFolder::Entry();
    std::optional<platform::OpenedFolder> opened =
        entry.kind == platform::OpenedFolder::Kind::folder ? parent->below(path.filename()) : std::nullopt;
    if (!opened)
        reason = entry.kind == platform::OpenedFolder::Kind::link
                     ? "the folder " + shown + " is a link: nothing is read or written through it"
                     : "the folder " + shown + " cannot be entered";
    return opened;
}

std::string LocalFolder::refusalOf(const platform::OpenedFolder::Entry& entry)
{
    if (entry.kind == platform::OpenedFolder::Kind::link)
        return platform::OpenedFolder::linkRefusal(entry.name);
    return "\"" + entry.name + "\" is neither file nor folder (a pipe, a device or a socket): nothing is read or "
           "written through it";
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
