#include "Shared/ControllerAccess/ControllerPasswordFile.h"

#include "Platform/Files/OwnershipRule.h"
#include "Platform/Files/SafeSave.h"
#include "Platform/Files/StandardLocations.h"
#include "Platform/Files/WholeFile.h"

#include <cerrno>
#include <sys/stat.h>
#include <system_error>
#include <vector>

namespace kvshared {

namespace {

// A few hundred robots take a few kilobytes; anything far larger is not a file this class wrote.
constexpr std::uintmax_t largestFile = 1 << 20;

struct Entry {
    std::string station;
    std::string robot;
    std::string password;
};

bool fitsInField(std::string_view text)
{
    return text.find_first_of("\t\n\r") == std::string_view::npos;
}

std::optional<Entry> entryOfLine(std::string_view line)
{
    const size_t afterStation = line.find('\t');
    if (afterStation == std::string_view::npos)
        return std::nullopt;
    const size_t afterRobot = line.find('\t', afterStation + 1);
    if (afterRobot == std::string_view::npos)
        return std::nullopt;
    return Entry {std::string(line.substr(0, afterStation)),
                  std::string(line.substr(afterStation + 1, afterRobot - afterStation - 1)),
                  std::string(line.substr(afterRobot + 1))};
}

// The passwords are trusted to the store's folder only as the registry trusts its hives there: a folder or file
// that another user owns or may write could hand back passwords of theirs, or take the ones stored (a planted
// file or link). Once the folder is the user's alone, nobody else can swap the file after it is looked at.
bool isTrusted(const std::filesystem::path& file)
{
    if (!platform::OwnershipRule::refusalOfFolder(file.parent_path()).empty())
        return false;
    struct stat status {};
    if (::lstat(file.c_str(), &status) != 0)
        return errno == ENOENT;
    return S_ISREG(status.st_mode) && platform::OwnershipRule::refusalOf(status).empty();
}

// Nothing when the file is there but cannot be read whole, so that a store does not replace what it never saw.
std::optional<std::vector<Entry>> readEntries()
{
    const std::filesystem::path file = ControllerPasswordFile::path();
    if (!isTrusted(file))
        return std::nullopt;
    std::error_code error;
    if (!std::filesystem::exists(file, error))
        return error ? std::nullopt : std::optional(std::vector<Entry>());
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error || size > largestFile)
        return std::nullopt;
    const std::optional<std::string> text = platform::readWholeFile(file);
    if (!text)
        return std::nullopt;
    std::vector<Entry> entries;
    std::string_view rest = *text;
    while (!rest.empty()) {
        const size_t end = rest.find('\n');
        if (std::optional<Entry> entry = entryOfLine(rest.substr(0, end)))
            entries.push_back(std::move(*entry));
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
    return entries;
}

std::string textOf(const std::vector<Entry>& entries)
{
    std::string text;
    for (const Entry& entry : entries)
        text += entry.station + '\t' + entry.robot + '\t' + entry.password + '\n';
    return text;
}

} // namespace

std::filesystem::path ControllerPasswordFile::path()
{
    return platform::StandardLocations::registryFolder() / "controller-passwords";
}

std::optional<std::string> ControllerPasswordFile::lookup(std::string_view station, std::string_view robot)
{
    std::optional<std::vector<Entry>> entries = readEntries();
    if (!entries)
        return std::nullopt;
    for (Entry& entry : *entries) {
        if (entry.station == station && entry.robot == robot)
            return std::move(entry.password);
    }
    return std::nullopt;
}

bool ControllerPasswordFile::store(std::string_view station, std::string_view robot, std::string_view password)
{
    if (!fitsInField(station) || !fitsInField(robot) || password.find_first_of("\n\r") != std::string_view::npos)
        return false;
    Entry stored {std::string(station), std::string(robot), std::string(password)};
    std::optional<std::vector<Entry>> entries = readEntries();
    if (!entries)
        return false;
    std::erase_if(*entries, [&](const Entry& entry) { return entry.station == stored.station && entry.robot == stored.robot; });
    entries->push_back(std::move(stored));
    return platform::SafeSave::write(path(), textOf(*entries), nullptr, platform::SafeSaveWriter::Permissions::ownerOnly);
}

} // namespace kvshared
