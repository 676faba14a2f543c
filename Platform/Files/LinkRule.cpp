#include "Platform/Files/LinkRule.h"

#include "Platform/Files/OwnershipRule.h"

#include <cerrno>
#include <cstring>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// Links are followed as the system follows them when it opens a file; more than this is a loop.
constexpr int maximumLinksFollowed = 40;

std::string stepFailure(std::string_view step, const std::filesystem::path& file, int errorNumber)
{
    return std::string(step) + " " + file.string() + ": " + std::strerror(errorNumber);
}

// What link name of folder names, read through the folder.
std::optional<std::filesystem::path> linkedPath(const OpenedFolder& folder, const std::string& name)
{
    std::string named(PATH_MAX, '\0');
    const ssize_t length = ::readlinkat(folder.descriptor(), name.c_str(), named.data(), named.size());
    if (length < 0 || static_cast<std::size_t>(length) >= named.size()) {
        if (length >= 0)
            errno = ENAMETOOLONG;
        return std::nullopt;
    }
    named.resize(static_cast<std::size_t>(length));
    return std::filesystem::path(named);
}

} // namespace

std::string LinkRule::refusalOf(const OpenedFolder& folder, std::string_view name, const std::filesystem::path& shown)
{
    const OpenedFolder::Entry entry = folder.entry(name);
    if (entry.kind != OpenedFolder::Kind::link || entry.status.st_uid == ::geteuid())
        return {};
    struct stat folderStatus {};
    if (::fstat(folder.descriptor(), &folderStatus) != 0)
        return stepFailure("cannot look at the folder of", shown, errno);
    const std::string folderRefusal = OwnershipRule::refusalOf(folderStatus);
    if (folderRefusal.empty())
        return {};
    return OpenedFolder::linkRefusal(shown.string()) + " (the link belongs to user " +
           std::to_string(entry.status.st_uid) + "; of its folder, " + folderRefusal + ")";
}

std::optional<LinkRule::Reached> LinkRule::reach(const std::filesystem::path& path, std::string& reason)
{
    std::filesystem::path current = path;
    for (int depth = 0; depth <= maximumLinksFollowed; ++depth) {
        std::optional<OpenedFolder> folder = OpenedFolder::open(OpenedFolder::folderOf(current));
        if (!folder) {
            reason = stepFailure("cannot open the folder", OpenedFolder::folderOf(current), errno);
            return std::nullopt;
        }
        const std::string name = current.filename().native();
        if (folder->entry(name).kind != OpenedFolder::Kind::link)
            return Reached{std::move(*folder), name, current, depth > 0};
        if (std::string refusal = refusalOf(*folder, name, current); !refusal.empty()) {
            reason = std::move(refusal);
            return std::nullopt;
        }
        const std::optional<std::filesystem::path> named = linkedPath(*folder, name);
        if (!named) {
            reason = stepFailure("cannot read the link", current, errno);
            return std::nullopt;
        }
        current = named->is_absolute() ? *named : OpenedFolder::folderOf(current) / *named;
    }
    reason = stepFailure("cannot follow", path, ELOOP);
    return std::nullopt;
}

std::string LinkRule::refusalOf(const std::filesystem::path& path)
{
    std::string reason;
    return reach(path, reason) ? std::string() : reason;
}

} // namespace platform
