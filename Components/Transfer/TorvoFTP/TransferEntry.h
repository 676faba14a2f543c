#pragma once
// One entry of a folder, local or on a controller, as the transfer steps and the list see it (the find data of
// the original). Its time is a wall-clock time: a controller's as listed (its own clock, taken as local time),
// a local file's converted from UTC to the local time zone.

#include <compare>
#include <cstdint>
#include <optional>
#include <string>

namespace torvoftp {

struct TransferEntry {
    enum class Kind { file, folder, other };

    struct Time {
        int year = 0;
        int month = 0;
        int day = 0;
        int hour = 0;
        int minute = 0;
        int second = 0;
        auto operator<=>(const Time&) const = default;
    };

    std::string name;
    Kind kind = Kind::file;
    bool hidden = false;
    std::uint64_t size = 0;
    // False for a controller's entry listed without a size it knows, or listed as a link.
    bool sizeKnown = true;
    Time time;

    bool isFolder() const { return kind == Kind::folder; }
    // Neither file nor folder: a device, a socket, a link the controller lists.
    bool isSystem() const { return kind == Kind::other; }
    // The size a download is to come to, where the listing tells it: a link is listed with the size of the path
    // it holds, not of the file it leads to.
    std::optional<std::uint64_t> listedBytes() const
    {
        return sizeKnown && kind == Kind::file ? std::optional<std::uint64_t>(size) : std::nullopt;
    }
};

} // namespace torvoftp
