/*
 * Lists a folder's entries by kind and wildcard pattern, sorted by name without regard to case.
 * list filters each entry through isWanted and matches, which folds name and pattern before the
 * recursive matcher compares them character by character.
 */
#include "Platform/Files/DirectoryListing.h"

#include "Platform/Files/NameCase.h"

#include <algorithm>
#include <system_error>

namespace platform {

namespace {

// Expects both texts already folded and consumes them from the front. For "name" and "name.*",
// four equal characters leave an empty name and ".*", which the first test accepts.
bool matchesFolded(std::u16string_view name, std::u16string_view pattern)
{
    // Windows lets a final ".*" match nothing at all, so "*.*" and "name.*" also find names without a dot.
    if (pattern == u".*" && name.empty())
        return true;
    if (pattern.empty())
        return name.empty();
    if (pattern.front() == u'*') {
        // Tries each length for the star, up to the whole name, so it may also match nothing.
        // "*.txt" on "a.txt" fails with 0 skipped and matches with 1.
        for (std::size_t skipped = 0; skipped <= name.size(); ++skipped) {
            if (matchesFolded(name.substr(skipped), pattern.substr(1)))
                return true;
        }
        return false;
    }
    if (name.empty())
        return false;
    if (pattern.front() != u'?' && pattern.front() != name.front())
        return false;
    return matchesFolded(name.substr(1), pattern.substr(1));
}

bool isWanted(const std::filesystem::directory_entry& entry, DirectoryListing::Kind kind)
{
    // An entry whose type cannot be read counts as neither file nor folder, but is still listed
    // under Kind::all.
    std::error_code ignored;
    switch (kind) {
    case DirectoryListing::Kind::files:
        return entry.is_regular_file(ignored);
    case DirectoryListing::Kind::folders:
        return entry.is_directory(ignored);
    case DirectoryListing::Kind::all:
        return true;
    }
    return false;
}

} // namespace

std::vector<std::filesystem::path> DirectoryListing::list(const std::filesystem::path& folder,
                                                          std::string_view pattern, Kind kind)
{
    std::vector<std::filesystem::path> entries;
    std::error_code error;
    // An error ends the loop without a report; what was gathered until then is returned.
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        if (isWanted(*it, kind) && matches(it->path().filename().string(), pattern))
            entries.push_back(it->path());
    }
    // The iterator promises no order of its own.
    std::sort(entries.begin(), entries.end(), [](const auto& left, const auto& right) {
        return lessCaseInsensitive(left.filename().string(), right.filename().string());
    });
    return entries;
}

bool DirectoryListing::matches(std::string_view name, std::string_view pattern)
{
    return matchesFolded(NameCase::folded(name), NameCase::folded(pattern));
}

bool DirectoryListing::lessCaseInsensitive(std::string_view left, std::string_view right)
{
    return NameCase::less(left, right);
}

} // namespace platform
