#pragma once
// What a robot controller said of the length of a file it sends: its answer to SIZE ("213 100000"), the count its
// opening reply to RETR names ("150 Opening BINARY mode data connection for PROG.PRG (100000 bytes)."), and the size
// its listing gives the file. The bytes that arrived, read until the controller ended the data connection, are the
// whole file only when they are each of these: one that differs was cut short, or the file changed under way, or a
// size is wrong, and none of them can tell which part is the program. A count no file reaches (-1, 2^64) is no
// size, and neither is 0, which controllers answer for a file whose size they do not keep. Both FTP clients of the
// suite judge their downloads this way.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kvshared {

class DownloadLength {
public:
    enum class Verdict { whole, ofUnknownLength, differs };

    // The size a reply to SIZE gives; nothing for any other reply.
    static std::optional<std::uint64_t> sizeInReply(std::string_view reply);
    // The count an opening reply names; nothing for a reply that names none.
    static std::optional<std::uint64_t> countInOpening(std::string_view reply);

    void takeSizeReply(std::string_view reply) { take(sizeInReply(reply), "its answer to SIZE"); }
    void takeOpeningReply(std::string_view reply) { take(countInOpening(reply), "its opening reply"); }
    void takeListedSize(std::optional<std::uint64_t> bytes) { take(bytes, "its listing"); }

    Verdict judge(std::uint64_t arrived) const;
    // Why arrived bytes are not the whole file, naming the size they differ from: "only 4000 of 100000 bytes
    // arrived (by its answer to SIZE)", "150000 bytes arrived where the controller gave 100000 (by its listing)".
    std::string difference(std::uint64_t arrived) const;

private:
    struct Given {
        std::uint64_t bytes;
        const char* source;
    };

    void take(std::optional<std::uint64_t> bytes, const char* source);

    std::vector<Given> m_given;
};

} // namespace kvshared
