/*
 * Turns the text of a controller's LIST reply into transfer entries: the shared parser splits it
 * into lines, and those whose name passes the plain-name check are converted one by one in the
 * parser's order.
 */
#include "Components/Transfer/TorvoFTP/RemoteListing.h"

#include "Shared/ControllerAccess/Endpoint.h"
#include "Shared/ControllerAccess/FtpListingLine.h"

#include <ctime>

namespace torvoftp {

namespace {

using kvshared::FtpListingLine;

TransferEntry entryOf(const FtpListingLine& line)
{
    TransferEntry entry;
    entry.name = line.name;
    // Any kind but file and folder becomes other, so isSystem() holds for it and listedBytes()
    // gives nothing, even where a size is known.
    entry.kind = line.kind == FtpListingLine::Kind::file     ? TransferEntry::Kind::file
                 : line.kind == FtpListingLine::Kind::folder ? TransferEntry::Kind::folder
                                                             : TransferEntry::Kind::other;
    entry.size = line.size;
    entry.sizeKnown = line.sizeKnown;
    // The seconds are set to 0, so two entries listed within one minute have equal times.
    entry.time = {line.year, line.month, line.day, line.hour, line.minute, 0};
    return entry;
}

} // namespace

std::vector<TransferEntry> RemoteListing::entriesOf(std::string_view listing,
                                                    std::vector<std::string>* unplainNames)
{
    const std::time_t nowUtc = std::time(nullptr);
    std::tm now{};
    localtime_r(&nowUtc, &now);
    std::vector<TransferEntry> entries;
    for (const FtpListingLine& line : FtpListingLine::parseAll(listing, now)) {
        if (kvshared::FolderPath::isPlainName(line.name))
            entries.push_back(entryOf(line));
        else if (unplainNames && line.name != "." && line.name != "..")
            unplainNames->push_back(line.name);
    }
    return entries;
}

} // namespace torvoftp
