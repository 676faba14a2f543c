#pragma once
// How an entry is shown: its size in whole kilobytes, one more than the truncated quotient (0 bytes give 1 KB,
// 1024 give 2 KB), or "size unknown" where a controller lists none it knows; its time as day.month.year
// hour:minute; and the three-line description of the overwrite question.

#include "Components/Transfer/TorvoFTP/TransferEntry.h"

#include <string>

namespace torvoftp {

class EntryText {
public:
    static std::string sizeText(std::uint64_t bytes);
    static std::string sizeText(const TransferEntry& entry);
    static std::string timeText(const TransferEntry::Time& time);
    static std::string DescribeEntry(const TransferEntry& entry);
};

} // namespace torvoftp
