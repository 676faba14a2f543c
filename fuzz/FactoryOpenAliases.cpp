// Any "FactoryOpen.xml" a robot folder holds is read without harm: every entry listed is found by its alias, and
// the full path of any entry's File lies in the robot folder. An alias added is listed with the entries that were
// there, and removing it again leaves those entries as they were. The input is an alias, a file and an editor,
// each ended as FuzzedDataProvider ends a string, then the bytes of the alias file.

#include "fuzz/FuzzCheck.h"

#include "Components/Factory/TorvoFactoryOpen/ProgramAliasFile.h"

#include "Platform/Files/WindowsPath.h"
#include "Platform/Testing/TemporaryFolder.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

namespace {

using torvofactoryopen::ProgramAlias;
using torvofactoryopen::ProgramAliasFile;

bool sameEntry(const ProgramAlias& one, const ProgramAlias& other)
{
    return std::tie(one.Alias, one.File, one.Editor) == std::tie(other.Alias, other.File, other.Editor);
}

bool sameEntries(const std::vector<ProgramAlias>& left, const std::vector<ProgramAlias>& right)
{
    return std::equal(left.begin(), left.end(), right.begin(), right.end(), sameEntry);
}

// A file of several root elements lists the entries of each: the one added goes to the first.
bool sameEntriesInAnyOrder(const std::vector<ProgramAlias>& left, const std::vector<ProgramAlias>& right)
{
    return std::is_permutation(left.begin(), left.end(), right.begin(), right.end(), sameEntry);
}

// A robot folder whose name has letters of both cases, so that a path compared without regard to case shows.
const testing_support::TemporaryFolder& factoryFolder()
{
    static const testing_support::TemporaryFolder folder;
    return folder;
}

const std::string& robotFolder()
{
    static const std::string robot = factoryFolder().file("Station1/Robot1").string();
    return robot;
}

void requireEntriesFound(const ProgramAliasFile& file, const std::string& bytes)
{
    for (const ProgramAlias& entry : file.Entries()) {
        if (entry.Alias)
            kelvanefuzz::require(file.Contains(*entry.Alias) && file.EntryText(*entry.Alias),
                                 "a listed alias is found", bytes);
        if (!entry.File)
            continue;
        const std::optional<std::string> full = ProgramAliasFile::FullPath(robotFolder(), *entry.File);
        if (!full)
            continue;
        const std::filesystem::path below = std::filesystem::path(*full).lexically_relative(robotFolder());
        kelvanefuzz::require(full->rfind(robotFolder() + "/", 0) == 0 && !below.empty() && *below.begin() != "..",
                             "an entry's full path lies in the robot folder", *entry.File + "\n-- full: " + *full);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    const std::string alias = input.ConsumeRandomLengthString(64);
    const std::string file = input.ConsumeRandomLengthString(64);
    const std::string editor = input.ConsumeRandomLengthString(16);
    const std::string bytes = input.ConsumeRemainingBytesAsString();
    const std::filesystem::path path =
        factoryFolder().write(std::string("Station1/Robot1/") + ProgramAliasFile::fileName, bytes);

    ProgramAliasFile aliases(robotFolder());
    requireEntriesFound(aliases, bytes);
    const std::vector<ProgramAlias> before = aliases.Entries();
    const bool known = aliases.Contains(alias);
    std::string error;
    if (alias.find('\0') != std::string::npos || file.find('\0') != std::string::npos ||
        editor.find('\0') != std::string::npos || !aliases.Add(alias, file, editor, error))
        return 0;

    std::vector<ProgramAlias> added = before;
    added.push_back({alias, platform::WindowsPath::toNative(file).string(), editor});
    const std::string saved = testing_support::TemporaryFolder::read(path);
    kelvanefuzz::require(sameEntriesInAnyOrder(ProgramAliasFile(robotFolder()).Entries(), added),
                         "an added alias is listed with the entries there", bytes + "\n-- saved:\n" + saved);
    if (known)
        return 0;
    kelvanefuzz::require(aliases.Remove(alias, error) && sameEntries(ProgramAliasFile(robotFolder()).Entries(), before),
                         "removing an added alias leaves the entries there",
                         bytes + "\n-- saved:\n" + testing_support::TemporaryFolder::read(path));
    return 0;
}
