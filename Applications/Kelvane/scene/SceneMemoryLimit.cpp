/*
 * Works out how many bytes a scene may take by reading Linux's proc and cgroup files as text and
 * taking the smallest figure found. Every source yields either a byte count or kNoLimit, the
 * largest 64-bit value, so a source that is absent or unlimited drops out of the std::min chain by
 * itself. The share for the scene is applied once, to the final minimum. The rest trims the heap
 * and formats byte counts for display.
 */
#include "Applications/Kelvane/scene/SceneMemoryLimit.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <limits>
#include <malloc.h>
#include <sstream>
#include <sys/resource.h>
#include <unistd.h>

namespace kelvane {

namespace {

constexpr std::uint64_t kNoLimit = std::numeric_limits<std::uint64_t>::max();
// The drawn scene may take three quarters of what is free: the model and the text need the rest as they are
// edited while it is shown.
constexpr std::uint64_t kSceneShareNumerator = 3;
constexpr std::uint64_t kSceneShareDenominator = 4;

// A file that cannot be opened gives empty text, which LeadingNumber then reads as kNoLimit.
std::string FileText(const std::string& path)
{
    std::ifstream file(path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The number that starts the text; kNoLimit for anything else ("max", empty, too large).
std::uint64_t LeadingNumber(const std::string& text)
{
    const std::size_t begin = text.find_first_not_of(" \t");
    if (begin == std::string::npos)
        return kNoLimit;
    std::uint64_t value = 0;
    // std::from_chars skips no blanks itself, hence the search above; it stops at the first
    // non-digit, so a trailing unit or newline does no harm.
    const auto [end, error] = std::from_chars(text.data() + begin, text.data() + text.size(), value);
    return error == std::errc() ? value : kNoLimit;
}

// The control group of this process in the unified hierarchy ("0::/path"), empty when there is none.
std::string OwnControlGroup()
{
    std::istringstream lines(FileText("/proc/self/cgroup"));
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("0::", 0) == 0)
            return line.substr(3);
    return {};
}

std::uint64_t FreeBytesOfAddressSpace()
{
    rlimit limit{};
    if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return kNoLimit;
    // The first field of statm is the total virtual size in pages, the quantity RLIMIT_AS bounds.
    const std::uint64_t usedPages = LeadingNumber(FileText("/proc/self/statm"));
    const auto pageBytes = static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE));
    const std::uint64_t used = usedPages == kNoLimit ? 0 : usedPages * pageBytes;
    return limit.rlim_cur > used ? limit.rlim_cur - used : 0;
}

} // namespace

std::uint64_t SceneMemoryLimit::FreeBytesFromMeminfo(const std::string& meminfo)
{
    static const std::string key = "MemAvailable:";
    const std::size_t at = meminfo.find(key);
    if (at == std::string::npos)
        return kNoLimit;
    const std::uint64_t kilobytes = LeadingNumber(meminfo.substr(at + key.size()));
    return kilobytes == kNoLimit ? kNoLimit : kilobytes * 1024;
}

std::uint64_t SceneMemoryLimit::FreeBytesFromControlGroup(const std::string& maximum, const std::string& current)
{
    const std::uint64_t limit = LeadingNumber(maximum);
    if (limit == kNoLimit)
        return kNoLimit;
    const std::uint64_t used = LeadingNumber(current);
    if (used == kNoLimit)
        return limit;
    // Usage can exceed a limit lowered later; the unsigned difference would then wrap to a huge
    // figure, so it becomes 0.
    return limit > used ? limit - used : 0;
}

std::uint64_t SceneMemoryLimit::AvailableBytes()
{
    std::uint64_t free = FreeBytesFromMeminfo(FileText("/proc/meminfo"));
    const std::string group = OwnControlGroup();
    if (!group.empty()) {
        const std::string folder = "/sys/fs/cgroup" + group;
        free = std::min(free, FreeBytesFromControlGroup(FileText(folder + "/memory.max"),
                                                        FileText(folder + "/memory.current")));
    }
    free = std::min(free, FreeBytesOfAddressSpace());
    // Dividing first keeps the product from overflowing, at the cost of a few bytes: 10 gives 6.
    // kNoLimit passes unscaled so that callers can still recognise it.
    return free == kNoLimit ? free : free / kSceneShareDenominator * kSceneShareNumerator;
}

void SceneMemoryLimit::ReturnFreedMemory()
{
    ::malloc_trim(0);
}

std::string SceneMemoryLimit::MegabytesText(std::uint64_t bytes)
{
    constexpr std::uint64_t megabyte = 1024 * 1024;
    const std::string digits = std::to_string((bytes + megabyte / 2) / megabyte);
    std::string grouped;
    for (std::size_t index = 0; index < digits.size(); ++index) {
        // A comma goes in where the digits left are a multiple of three: in "15625" that is index
        // 2, giving "15,625".
        if (index > 0 && (digits.size() - index) % 3 == 0)
            grouped += ',';
        grouped += digits[index];
    }
    return grouped + " MB";
}

} // namespace kelvane
