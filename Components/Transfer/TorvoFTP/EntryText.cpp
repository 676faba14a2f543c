/*
 * Builds the texts that show an entry's size and time, which DescribeEntry joins with its name
 * into one description.
 */
#include "Components/Transfer/TorvoFTP/EntryText.h"

#include <cstdio>

namespace torvoftp {

std::string EntryText::sizeText(std::uint64_t bytes)
{
    return std::to_string(bytes / 1024 + 1) + " KB";
}

std::string EntryText::sizeText(const TransferEntry& entry)
{
    return entry.sizeKnown ? sizeText(entry.size) : "size unknown";
}

std::string EntryText::timeText(const TransferEntry::Time& time)
{
    // The seconds are left out; snprintf never writes past the buffer and always ends the text.
    char text[64];
    std::snprintf(text, sizeof text, "%02d.%02d.%d %02d:%02d", time.day, time.month, time.year, time.hour,
                  time.minute);
    return text;
}

std::string EntryText::DescribeEntry(const TransferEntry& entry)
{
    return entry.name + "\n" + timeText(entry.time) + "\n" + sizeText(entry);
}

} // namespace torvoftp
