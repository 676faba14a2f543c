#pragma once
// Entries of a local folder as the transfer steps and the list see them: names starting with "." are hidden,
// entries that are neither file nor folder are system entries, times are local wall-clock times.

#include "Components/Transfer/TorvoFTP/TransferEntry.h"

#include "Platform/Files/OpenedFolder.h"

#include <filesystem>
#include <optional>
#include <vector>

namespace torvoftp {

class LocalFolder {
public:
    // Nothing when the folder cannot be entered; else its entries, ordered by name without regard to case.
    static std::optional<std::vector<TransferEntry>> list(const std::filesystem::path& folder);
    // The entry named name in any letter case (spelled as on disk), or nothing.
    static std::optional<TransferEntry> find(const std::filesystem::path& folder, std::string_view name);
    static TransferEntry entryOf(const std::filesystem::path& path);
    // The same of a folder the transfer steps opened, where a link is an entry of its own: neither file nor folder.
    static std::optional<std::vector<TransferEntry>> list(const platform::OpenedFolder& folder);
    static std::optional<TransferEntry> find(const platform::OpenedFolder& folder, std::string_view name);
    static bool isFolder(const std::filesystem::path& folder);
    // The folder the user picked, opened once: the links in the path above it are followed, but a folder that is
    // itself a link is refused, as every folder below it will be. Nothing, with the reason, when it cannot be.
    static std::optional<platform::OpenedFolder> openUnlinked(const std::filesystem::path& folder,
                                                              std::string& reason);
    // Why an entry that is neither file nor folder is neither read nor written.
    static std::string refusalOf(const platform::OpenedFolder::Entry& entry);
    static TransferEntry::Time localTimeOf(std::time_t utc);
};

} // namespace torvoftp
