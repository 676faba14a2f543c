/*
 * Collects the sizes a server gives for one file and compares them with the number of bytes
 * received. The two parsers turn a reply into a size or nothing, and take keeps only real sizes,
 * each with the words that name its source. judge and difference read that list without changing
 * it, so the replies must be taken first. Sizes add up and are not cleared, so each download needs
 * a fresh object.
 */
#include "Shared/ControllerAccess/DownloadLength.h"

#include <algorithm>
#include <charconv>

namespace kvshared {

namespace {

// A count no file reaches: a server that prints -1 unsigned gives it.
constexpr std::uint64_t noFileReaches = 1ull << 63;

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The decimal count that text begins with, when it is a size a file may have.
std::optional<std::uint64_t> countAtStart(std::string_view text)
{
    std::uint64_t count = 0;
    // 18446744073709551615 (-1 printed unsigned) still parses and falls to the noFileReaches test;
    // one more overflows and is caught by error.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
    if (error != std::errc() || end == text.data() || count == 0 || count >= noFileReaches)
        return std::nullopt;
    return count;
}

} // namespace

std::optional<std::uint64_t> DownloadLength::sizeInReply(std::string_view reply)
{
    if (!reply.starts_with("213 "))
        return std::nullopt;
    reply.remove_prefix(4);
    const std::size_t end = std::min(reply.find_first_of("\r\n"), reply.size());
    const std::string_view digits = reply.substr(0, end);
    // countAtStart would accept leading digits alone, so this check is what turns away "213 100000
    // bytes".
    if (digits.empty() || !std::all_of(digits.begin(), digits.end(), isDigit))
        return std::nullopt;
    return countAtStart(digits);
}

std::optional<std::uint64_t> DownloadLength::countInOpening(std::string_view reply)
{
    if (!reply.starts_with("150") && !reply.starts_with("125"))
        return std::nullopt;
    // The last parenthesis is taken because a file name may hold one too: "150 Opening A(1).PRG
    // (100000 bytes)" gives 100000.
    const std::size_t open = reply.rfind('(');
    if (open == std::string_view::npos)
        return std::nullopt;
    const std::string_view inside = reply.substr(open + 1);
    const std::size_t unit = std::min(inside.find_first_not_of("0123456789"), inside.size());
    if (inside.compare(unit, 6, " bytes") != 0)
        return std::nullopt;
    return countAtStart(inside.substr(0, unit));
}

void DownloadLength::take(std::optional<std::uint64_t> bytes, const char* source)
{
    if (bytes)
        m_given.push_back({*bytes, source});
}

DownloadLength::Verdict DownloadLength::judge(std::uint64_t arrived) const
{
    if (m_given.empty())
        return Verdict::ofUnknownLength;
    const bool agrees = std::all_of(m_given.begin(), m_given.end(), [arrived](const Given& given) {
        return given.bytes == arrived;
    });
    return agrees ? Verdict::whole : Verdict::differs;
}

std::string DownloadLength::difference(std::uint64_t arrived) const
{
    // Where several sizes differ, the one taken first is named.
    const auto differing = std::find_if(m_given.begin(), m_given.end(), [arrived](const Given& given) {
        return given.bytes != arrived;
    });
    if (differing == m_given.end())
        return {};
    const std::string by = " (by " + std::string(differing->source) + ")";
    if (arrived < differing->bytes)
        return "only " + std::to_string(arrived) + " of " + std::to_string(differing->bytes) + " bytes arrived" + by;
    return std::to_string(arrived) + " bytes arrived where the controller gave " + std::to_string(differing->bytes) +
           by;
}

} // namespace kvshared
