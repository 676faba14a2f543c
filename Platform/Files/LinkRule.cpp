#include "Platform/Files/LinkRule.h"

#include "Platform/Files/OwnershipRule.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <limits.h>
#include <linux/magic.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace platform {

namespace {

// Links are followed as the system follows them when it opens a file; more than this is a loop.
constexpr int maximumLinksFollowed = 40;

std::string stepFailure(std::string_view step, const std::filesystem::path& file, int errorNumber)
{
    return std::string(step) + " " + file.string() + ": " + std::strerror(errorNumber);
}

// What the link open as descriptor names, read through that descriptor: the link the walk judged, whatever is
// at its name now.
std::optional<std::string> linkedPath(int link)
{
    std::string named(PATH_MAX, '\0');
    const ssize_t length = ::readlinkat(link, "", named.data(), named.size());
    if (length < 0 || static_cast<std::size_t>(length) >= named.size()) {
        if (length >= 0)
            errno = ENAMETOOLONG;
        return std::nullopt;
    }
    named.resize(static_cast<std::size_t>(length));
    return named;
}

// A folder that the superuser alone may write holds the system's links (/bin, /lib64): whoever put them there
// could as well have changed the folder.
bool isTheSystemsFolder(const struct stat& folder)
{
    return folder.st_uid == 0 && (folder.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

// The links of /proc are the kernel's own, and lead to what a process holds open (the folder a save opened once,
// /proc/<pid>/fd/<n>) whatever it is named now: what they read as is that name, which another may have taken
// since. So a folder is entered through them by the system.
bool isTheKernelsFolder(const OpenedFolder& folder)
{
    struct statfs system {};
    return ::fstatfs(folder.descriptor(), &system) == 0 && system.f_type == PROC_SUPER_MAGIC;
}

// The walk's state: the folder it stands in (opened for its path only, as it may be one the user can enter but
// not list), the names still to take, last at the back, and the links followed.
class PathWalk {
public:
    enum class Goal { entry, folder };

    PathWalk(const std::filesystem::path& path, Goal goal) : m_path(path), m_goal(goal) {}

    bool walk();
    // The folder the walk stands in, opened for listing and writing where the user may read it.
    std::optional<OpenedFolder> takeFolder();

    std::string m_reason;
    int m_error = 0;
    std::string m_name;
    std::filesystem::path m_shownFolder;
    bool m_throughLink = false;
    LinkRule::Way m_way;

private:
    bool start(bool fromRoot);
    void pushNames(const std::filesystem::path& path);
    // The status is the folder's own, taken through the handle opened on it.
    void stepInto(OpenedFolder folder, std::string_view name, const struct stat& status);
    bool follow(int link, const struct stat& status, std::string_view name);
    bool fail(std::string reason, int error);
    // The entry name of the folder the walk stands in, opened without following a link; -1 with errno.
    int openName(const std::string& name, bool mayBeFolder) const;
    // The folder that could not be opened at name, as the path names it: up to the folder it asks for, so that
    // the user finds what they gave.
    std::filesystem::path unopenedFolder(const std::string& name) const;

    std::filesystem::path m_path;
    Goal m_goal;
    std::optional<OpenedFolder> m_folder;
    std::vector<std::string> m_names;
    int m_linksFollowed = 0;
};

bool PathWalk::fail(std::string reason, int error)
{
    m_reason = std::move(reason);
    m_error = error;
    return false;
}

std::filesystem::path PathWalk::unopenedFolder(const std::string& name) const
{
    std::filesystem::path folder = m_shownFolder / name;
    const std::size_t kept = m_goal == Goal::entry ? 1 : 0;
    for (std::size_t index = m_names.size(); index > kept; --index)
        folder /= m_names[index - 1];
    return folder;
}

bool PathWalk::start(bool fromRoot)
{
    const int descriptor = ::open(fromRoot ? "/" : ".", O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return fail(stepFailure("cannot open the folder", fromRoot ? "/" : ".", errno), errno);
    m_folder = OpenedFolder::adopt(descriptor);
    m_shownFolder = fromRoot ? "/" : "";
    if (const std::optional<OpenedFolder::Identity> identity = m_folder->identity())
        m_way.push_back({fromRoot ? "/" : ".", *identity});
    return true;
}

// "." and the empty name a trailing "/" leaves change nothing; ".." stays a name, taken from the folder reached.
void PathWalk::pushNames(const std::filesystem::path& path)
{
    std::vector<std::string> names;
    for (const std::filesystem::path& part : path.relative_path()) {
        if (!part.empty() && part != ".")
            names.push_back(part.native());
    }
    m_names.insert(m_names.end(), names.rbegin(), names.rend());
}

void PathWalk::stepInto(OpenedFolder folder, std::string_view name, const struct stat& status)
{
    m_folder = std::move(folder);
    m_shownFolder /= std::string(name);
    m_way.push_back({m_shownFolder, {status.st_dev, status.st_ino}});
}

bool PathWalk::follow(int link, const struct stat& status, std::string_view name)
{
    const std::filesystem::path shown = m_shownFolder / std::string(name);
    if (std::string refusal = LinkRule::refusalOfLink(status, *m_folder, shown); !refusal.empty())
        return fail(std::move(refusal), EACCES);
    if (++m_linksFollowed > maximumLinksFollowed)
        return fail(stepFailure("cannot follow", m_path, ELOOP), ELOOP);
    const std::optional<std::string> named = linkedPath(link);
    if (!named)
        return fail(stepFailure("cannot read the link", shown, errno), errno);
    const std::filesystem::path target(*named);
    if (target.is_absolute() && !start(true))
        return false;
    pushNames(target);
    return true;
}

// A folder is opened as one, which mounts a file system waiting at it (an automounted home): opened for its path
// alone it would stay the empty folder below. A link, or anything else, fails that open and is opened as itself.
int PathWalk::openName(const std::string& name, bool mayBeFolder) const
{
    const int folder = m_folder->descriptor();
    if (mayBeFolder) {
        const int descriptor = ::openat(folder, name.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (descriptor >= 0 || (errno != ENOTDIR && errno != ELOOP))
            return descriptor;
    }
    return ::openat(folder, name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
}

bool PathWalk::walk()
{
    if (!start(m_path.is_absolute()))
        return false;
    pushNames(m_path);
    while (!m_names.empty()) {
        const std::string name = std::move(m_names.back());
        m_names.pop_back();
        const bool isLast = m_names.empty();
        const int descriptor = openName(name, !(isLast && m_goal == Goal::entry));
        if (descriptor < 0) {
            if (errno == ENOENT && isLast && m_goal == Goal::entry && name != "..") {
                m_name = name;
                return true;
            }
            return fail(stepFailure("cannot open the folder", unopenedFolder(name), errno), errno);
        }
        OpenedFolder opened = OpenedFolder::adopt(descriptor);
        struct stat status {};
        if (::fstat(descriptor, &status) != 0)
            return fail(stepFailure("cannot look at", m_shownFolder / name, errno), errno);
        if (S_ISLNK(status.st_mode) && !(isLast && m_goal == Goal::entry) && isTheKernelsFolder(*m_folder)) {
            OpenedFolder entered =
                OpenedFolder::adopt(::openat(m_folder->descriptor(), name.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
            struct stat enteredStatus {};
            if (entered.descriptor() < 0 || ::fstat(entered.descriptor(), &enteredStatus) != 0)
                return fail(stepFailure("cannot open the folder", m_shownFolder / name, errno), errno);
            stepInto(std::move(entered), name, enteredStatus);
            continue;
        }
        if (S_ISLNK(status.st_mode)) {
            if (isLast)
                m_throughLink = true;
            if (!follow(descriptor, status, name))
                return false;
            continue;
        }
        if (isLast && m_goal == Goal::entry && name != "..") {
            m_name = name;
            return true;
        }
        if (!S_ISDIR(status.st_mode))
            return fail(stepFailure("cannot open the folder", unopenedFolder(name), ENOTDIR), ENOTDIR);
        stepInto(std::move(opened), name, status);
    }
    if (m_goal == Goal::folder)
        return true;
    return fail("\"" + m_path.string() + "\" names no file", EISDIR);
}

// The same folder, by "." which is never a link: a folder the user may enter but not list keeps the handle
// that only finds names in it.
std::optional<OpenedFolder> PathWalk::takeFolder()
{
    const int readable = ::openat(m_folder->descriptor(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (readable >= 0)
        m_folder = OpenedFolder::adopt(readable);
    return std::move(m_folder);
}

} // namespace

std::string LinkRule::refusalOfLink(const struct stat& link, const OpenedFolder& folder,
                                    const std::filesystem::path& shown)
{
    if (link.st_uid == ::geteuid())
        return {};
    struct stat folderStatus {};
    if (::fstat(folder.descriptor(), &folderStatus) != 0)
        return stepFailure("cannot look at the folder of", shown, errno);
    if (isTheSystemsFolder(folderStatus))
        return {};
    const std::string folderRefusal = OwnershipRule::refusalOf(folderStatus);
    if (folderRefusal.empty())
        return {};
    return OpenedFolder::linkRefusal(shown.string()) + " (the link belongs to user " + std::to_string(link.st_uid) +
           "; of its folder, " + folderRefusal + ")";
}

std::string LinkRule::refusalOf(const OpenedFolder& folder, std::string_view name, const std::filesystem::path& shown)
{
    const OpenedFolder::Entry entry = folder.entry(name);
    if (entry.kind != OpenedFolder::Kind::link)
        return {};
    return refusalOfLink(entry.status, folder, shown);
}

std::optional<LinkRule::Reached> LinkRule::reach(const std::filesystem::path& path, std::string& reason)
{
    PathWalk walk(path, PathWalk::Goal::entry);
    if (!walk.walk()) {
        reason = walk.m_reason;
        errno = walk.m_error;
        return std::nullopt;
    }
    std::filesystem::path shown = walk.m_shownFolder / walk.m_name;
    std::optional<OpenedFolder> folder = walk.takeFolder();
    return Reached{std::move(*folder), walk.m_name, std::move(shown), walk.m_throughLink, std::move(walk.m_way)};
}

std::optional<OpenedFolder> LinkRule::reachFolder(const std::filesystem::path& path, std::string& reason, Way* way)
{
    PathWalk walk(path, PathWalk::Goal::folder);
    if (!walk.walk()) {
        reason = walk.m_reason;
        errno = walk.m_error;
        return std::nullopt;
    }
    if (way)
        *way = std::move(walk.m_way);
    return walk.takeFolder();
}

std::string LinkRule::refusalOf(const std::filesystem::path& path)
{
    std::string reason;
    return reach(path, reason) ? std::string() : reason;
}

std::string LinkRule::changeOf(const Way& before, const Way& now)
{
    const auto replaced = [](const FolderOnTheWay& folder) {
        return "the folder " + folder.shown.string() + " was replaced since the file was opened";
    };
    for (std::size_t index = 0; index < before.size(); ++index) {
        if (index >= now.size() || before[index].identity != now[index].identity)
            return replaced(before[index]);
    }
    return now.size() > before.size() ? replaced(now[before.size()]) : std::string();
}

} // namespace platform
