#include "Components/Transfer/TorvoFTP/RemoteListing.h"

#include "Shared/ControllerAccess/FtpListingLine.h"

#include <ctime>

namespace torvoftp {

namespace {

using kvshared::FtpListingLine;

TransferEntry entryOf(const FtpListingLine& line)
{
    TransferEntry entry;
    entry.name = line.name;
    entry.kind = line.kind == FtpListingLine::Kind::file     ? TransferEntry::Kind::file
                 : line.kind == FtpListingLine::Kind::folder ? TransferEntry::Kind::folder
                                                             : TransferEntry::Kind::other;
    entry.size = line.size;
    entry.sizeKnown = line.sizeKnown;
    entry.time = {line.year, line.month, line.day, line.hour, line.minute, 0};
    return entry;
}

} // namespace

std::vector<TransferEntry> RemoteListing::entriesOf(std::string_view listing)
{
    const std::time_t nowUtc = std::time(nullptr);
    std::tm now{};
    localtime_r(&nowUtc, &now);
    std::vector<TransferEntry> entries;
    while (!listing.empty()) {
        const std::size_t end = listing.find('\n');
        if (const auto line = FtpListingLine::parse(listing.substr(0, end), now))
            entries.push_back(entryOf(*line));
        listing.remove_prefix(end == std::string_view::npos ? listing.size() : end + 1);
    }
    return entries;
}

} // namespace torvoftp
