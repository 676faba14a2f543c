// Any whole LIST reply a controller sends lists names that hold no line break; its lines ended by CR LF, as the
// protocol ends them, list what its lines ended by LF alone list; and a reply sent twice lists its entries twice.

#include "fuzz/FuzzCheck.h"

#include "Components/Transfer/TorvoFTP/RemoteListing.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

using torvoftp::RemoteListing;
using torvoftp::TransferEntry;

// Each entry as one line of text, so that two listings compare whole.
std::string listed(const std::vector<TransferEntry>& entries)
{
    std::string text;
    for (const TransferEntry& entry : entries) {
        const TransferEntry::Time& time = entry.time;
        text += entry.name + " kind " + std::to_string(static_cast<int>(entry.kind)) + " hidden " +
                std::to_string(entry.hidden) + " size " + std::to_string(entry.size) + " at " +
                std::to_string(time.year) + "-" + std::to_string(time.month) + "-" + std::to_string(time.day) + " " +
                std::to_string(time.hour) + ":" + std::to_string(time.minute) + ":" + std::to_string(time.second) +
                "\n";
    }
    return text;
}

std::string withCrLf(std::string_view reply)
{
    std::string text;
    for (const char byte : reply)
        text += byte == '\n' ? std::string("\r\n") : std::string(1, byte);
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // A few kilobytes hold every shape of listing line.
    if (size > 64 * 1024)
        return 0;
    const std::string reply(reinterpret_cast<const char*>(data), size);
    const std::vector<TransferEntry> entries = RemoteListing::entriesOf(reply);
    for (const TransferEntry& entry : entries)
        kelvanefuzz::require(!entry.name.empty() && entry.name.find_first_of("\r\n") == std::string::npos,
                             "a listed name is one line of text", reply);
    const std::string lines = listed(entries);
    if (reply.find('\r') == std::string::npos)
        kelvanefuzz::require(listed(RemoteListing::entriesOf(withCrLf(reply))) == lines,
                             "a reply's lines ended by CR LF list what they list ended by LF", reply + "\n--\n" + lines);
    kelvanefuzz::require(listed(RemoteListing::entriesOf(reply + "\n" + reply)) == lines + lines,
                         "a reply sent twice lists its entries twice", reply + "\n--\n" + lines);
    return 0;
}
