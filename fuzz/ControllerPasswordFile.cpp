// Any password file, given a new password for the robot of its first entry and for one robot it lacks, still
// answers every other robot's lookup as before, and answers each of those two with its new password.

#include "fuzz/FuzzCheck.h"

#include "Platform/Files/WholeFile.h"
#include "Platform/Testing/TemporaryRegistryStore.h"
#include "Shared/ControllerAccess/ControllerPasswordFile.h"

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using kvshared::ControllerPasswordFile;
using Robot = std::pair<std::string, std::string>;

// Station and robot of each line with two tabs, as the file names them.
std::vector<Robot> robotsOf(std::string_view text)
{
    std::vector<Robot> robots;
    while (!text.empty()) {
        // Without a newline left, find gives npos and substr takes the whole rest, so an
        // unterminated last line counts too.
        const std::string_view line = text.substr(0, text.find('\n'));
        const std::size_t afterStation = line.find('\t');
        // In "a\tb\tc" the tabs are at 1 and 3, so the robot is the 1 character from 2, "b"; a
        // line with fewer than two tabs leaves npos here and is skipped.
        const std::size_t afterRobot = afterStation == std::string_view::npos ? afterStation
                                                                              : line.find('\t', afterStation + 1);
        if (afterRobot != std::string_view::npos)
            robots.emplace_back(line.substr(0, afterStation), line.substr(afterStation + 1, afterRobot - afterStation - 1));
        // Steps past the newline as well, so an empty line still shortens the text by one and the
        // loop ends.
        text = line.size() == text.size() ? std::string_view() : text.substr(line.size() + 1);
    }
    return robots;
}

// Answers stand in the order of robots, so an index means the same robot in both lists.
std::vector<std::optional<std::string>> lookups(const std::vector<Robot>& robots)
{
    std::vector<std::optional<std::string>> passwords;
    for (const auto& [station, robot] : robots)
        passwords.push_back(ControllerPasswordFile::lookup(station, robot));
    return passwords;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const testing_support::TemporaryRegistryStore store;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    // The unnamed stream closes at the end of this statement, so the lookups below find the bytes
    // written out.
    std::ofstream(ControllerPasswordFile::path(), std::ios::binary | std::ios::trunc) << bytes;
    std::vector<Robot> robots = robotsOf(bytes);
    const Robot absent{"station never listed", "robot never listed"};
    const Robot first = robots.empty() ? absent : robots.front();
    robots.push_back(absent);
    // Taken before either store, as the answers that must survive them.
    std::vector<std::optional<std::string>> expected = lookups(robots);
    if (!ControllerPasswordFile::store(first.first, first.second, "first new") ||
        !ControllerPasswordFile::store(absent.first, absent.second, "absent new"))
        return 0;
    // A robot listed twice is asked for twice by the same name, so each of its places expects the
    // new password.
    for (std::size_t index = 0; index < robots.size(); ++index) {
        if (robots[index] == first)
            expected[index] = "first new";
        // Not an else: with no robot in the input, first equals absent, and the later store's
        // password is the one expected.
        if (robots[index] == absent)
            expected[index] = "absent new";
    }
    const std::string stored = platform::readWholeFile(ControllerPasswordFile::path()).value_or("");
    kelvanefuzz::require(lookups(robots) == expected, "a stored password changes only its own robot's lookup",
                         bytes + "\n-- stored:\n" + stored);
    return 0;
}
