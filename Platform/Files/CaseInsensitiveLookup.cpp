/*
 * Finds existing files under names whose case may differ. find looks in one folder, first for the
 * exact name and then by a scan; resolve walks a path from its root and calls find for each
 * component, building on the spelling found so far.
 */
#include "Platform/Files/CaseInsensitiveLookup.h"

#include "Platform/Files/NameCase.h"

#include <system_error>

namespace platform {

std::optional<std::filesystem::path> CaseInsensitiveLookup::find(const std::filesystem::path& folder,
                                                                 std::string_view name)
{
    std::error_code error;
    const std::filesystem::path exact = folder / name;
    // The link itself is asked, not its target, so a dangling link counts as existing.
    if (std::filesystem::exists(std::filesystem::symlink_status(exact, error)))
        return exact;
    // Of several names that differ only in case, the first in byte order, so every caller finds the same one.
    std::optional<std::filesystem::path> found;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string candidate = it->path().filename().string();
        // For "a.prg" and "A.PRG" the second wins, as "A" sorts before "a" in bytes.
        if (NameCase::equal(candidate, name) && (!found || candidate < found->filename().string()))
            found = it->path();
    }
    return found;
}

std::filesystem::path CaseInsensitiveLookup::resolve(const std::filesystem::path& path)
{
    std::filesystem::path resolved = path.root_path();
    bool lookingUp = true;
    for (const std::filesystem::path& component : path.relative_path()) {
        const std::string name = component.string();
        // A relative path starts out empty, so the current folder is searched; only the file name
        // is appended, so the result stays relative.
        const std::filesystem::path folder = resolved.empty() ? std::filesystem::path(".") : resolved;
        std::optional<std::filesystem::path> found;
        if (lookingUp && name != "." && name != "..")
            found = find(folder, name);
        if (found)
            resolved /= found->filename();
        else
            resolved /= component;
        // Once a component is found in no case, nothing can exist below it, and the rest is
        // appended as given.
        lookingUp = lookingUp && (found || name == "." || name == "..");
    }
    return resolved;
}

} // namespace platform
