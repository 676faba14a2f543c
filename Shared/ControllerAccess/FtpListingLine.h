#pragma once
// One line of an FTP server's LIST reply, in the Unix form
//   "-rw-r--r--   1 owner group   12345 Mar 05 14:07 PROG.PRG"   (or "Mar 05 2003" in place of the time)
// or the DOS form
//   "03-05-04  02:07PM                12345 PROG.PRG"            ("<DIR>" in place of the size; any other mark
//                                                                  in its place lists a link).
// Times are the server's own clock, as it lists them; seconds are never listed. A name is as the server gave it:
// one that holds a CR, a NUL or a slash names no file a folder can hold, which the caller judges.

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kvshared {

struct FtpListingLine {
    enum class Kind { file, folder, other };

    std::string name;
    Kind kind = Kind::file;
    // 0 where the server does not know the size (it lists -1), lists one that cannot be read ("+100000", "1e5": the
    // entry is not passed over for it) or lists a link, whose size is not its target's.
    std::uint64_t size = 0;
    bool sizeKnown = true;
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    // The line gave a year in place of the time of day, which is then 00:00.
    bool yearGiven = false;

    // Nothing for a line of no known form. A Unix line without a year is dated in the latest year that puts it no
    // more than a day after now (next year's, this year's or last year's): servers leave out the year for the last
    // six months, and a server's clock may run up to a day ahead of ours.
    static std::optional<FtpListingLine> parse(std::string_view line, const std::tm& now);
    // The lines of a whole LIST reply that are of a known form, in the order the server sent them; each line ends
    // at LF, a CR before it dropped.
    static std::vector<FtpListingLine> parseAll(std::string_view listing, const std::tm& now);
};

} // namespace kvshared
