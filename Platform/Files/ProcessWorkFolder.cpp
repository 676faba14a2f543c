/*
 * Names a folder after the pid, so that a later process can read from the name whose folder it is
 * and remove it once that pid is gone. The folder registered for removal sits in fixed buffers
 * that the exit destructor and the signal handler both read, and both go through the same
 * descriptor-based tree removal. Registering a folder also installs the handlers, once per
 * process.
 */
#include "Platform/Files/ProcessWorkFolder.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <mutex>
#include <sys/syscall.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr int deepestFolderRemoved = 16;
constexpr std::size_t longestPid = 10;

// What the signal handler reads: plain buffers, filled before the handler can run and changed only under the
// mutex, so that the handler never allocates.
struct FolderOfProcess {
    char parent[4096] = {};
    char name[256] = {};
    pid_t owner = 0;
};

FolderOfProcess folderToRemove;
std::mutex folderToRemoveChange;

bool copied(char* target, std::size_t capacity, const std::string& text)
{
    // The NUL needs room too: a name of 255 bytes fits the buffer of 256, one of 256 is refused.
    if (text.size() >= capacity)
        return false;
    std::memcpy(target, text.c_str(), text.size() + 1);
    return true;
}

// Only calls that are safe in a signal handler: the main thread may be anywhere when the signal comes.
void removeTreeAt(int parentDescriptor, const char* name, int depth)
{
    // A file or a link goes at once, a link without its target; EISDIR is Linux's answer for a
    // folder. Folders at depth 0 to 16 are entered; one at depth 17 stays, and so do those above
    // it, as they are not empty.
    if (::unlinkat(parentDescriptor, name, 0) == 0 || errno != EISDIR || depth > deepestFolderRemoved)
        return;
    const int folder = ::openat(parentDescriptor, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folder < 0)
        return;
    alignas(8) char entries[4096];
    long length = 0;
    // The system call fills the stack buffer directly, whereas opendir would allocate.
    while ((length = ::syscall(SYS_getdents64, folder, entries, sizeof entries)) > 0) {
        for (long offset = 0; offset < length;) {
            const auto* entry = reinterpret_cast<const dirent64*>(entries + offset);
            if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
                removeTreeAt(folder, entry->d_name, depth + 1);
            offset += entry->d_reclen;
        }
    }
    ::close(folder);
    ::unlinkat(parentDescriptor, name, AT_REMOVEDIR);
}

void removeFolderOfThisProcess()
{
    // A forked child inherits the buffers but has another pid, so its exit leaves the parent's
    // folder alone.
    if (folderToRemove.owner != ::getpid() || folderToRemove.name[0] == '\0')
        return;
    const int parent = ::open(folderToRemove.parent, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (parent < 0)
        return;
    removeTreeAt(parent, folderToRemove.name, 0);
    ::close(parent);
}

// The signal is raised again under its default action, so that whoever waits for the process sees
// it ended by that signal. It is blocked while its handler runs and so arrives on return.
extern "C" void removeFolderAndEnd(int signalNumber)
{
    const int savedErrno = errno;
    removeFolderOfThisProcess();
    ::signal(signalNumber, SIG_DFL);
    ::raise(signalNumber);
    errno = savedErrno;
}

void removeOnSignalUnlessIgnored(int signalNumber)
{
    struct sigaction previous {};
    if (::sigaction(signalNumber, nullptr, &previous) != 0 || previous.sa_handler != SIG_DFL)
        return;
    struct sigaction removal {};
    removal.sa_handler = removeFolderAndEnd;
    sigemptyset(&removal.sa_mask);
    ::sigaction(signalNumber, &removal, nullptr);
}

class RemovalAtExit {
public:
    ~RemovalAtExit() { removeFolderOfThisProcess(); }
};

bool isPid(const std::string& text)
{
    return !text.empty() && text.size() <= longestPid &&
           text.find_first_not_of("0123456789") == std::string::npos;
}

bool hasEnded(pid_t process)
{
    // Signal 0 sends nothing. EPERM means that the process exists under another user, so it counts
    // as running.
    return ::kill(process, 0) != 0 && errno == ESRCH;
}

} // namespace

std::filesystem::path ProcessWorkFolder::pathFor(const std::filesystem::path& parent, const std::string& prefix)
{
    return parent / (prefix + std::to_string(::getpid()));
}

void ProcessWorkFolder::removeThoseOfEndedProcesses(const std::filesystem::path& parent, const std::string& prefix)
{
    std::error_code error;
    for (std::filesystem::directory_iterator entry(parent, error), end; !error && entry != end;
         entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        if (name.rfind(prefix, 0) != 0)
            continue;
        // With prefix "work-", "work-123.cache" has its dot at 8 and gives 8 - 5 = 3 characters,
        // "123"; without a dot the count runs past the end and substr takes the rest.
        const std::string pidText = name.substr(prefix.size(), name.find('.', prefix.size()) - prefix.size());
        if (!isPid(pidText))
            continue;
        const pid_t process = static_cast<pid_t>(std::stoll(pidText));
        std::error_code ignored;
        if (process != ::getpid() && entry->is_directory(ignored) && !entry->is_symlink(ignored) && hasEnded(process))
            std::filesystem::remove_all(entry->path(), ignored);
    }
}

void ProcessWorkFolder::removeWhenProcessEnds(const std::filesystem::path& folder)
{
    static const RemovalAtExit removalAtExit;
    static std::once_flag handlersInstalled;
    const std::lock_guard<std::mutex> lock(folderToRemoveChange);
    // With owner 0 a signal that comes during the copying removes nothing, and a path too long for
    // the buffers leaves it so.
    folderToRemove.owner = 0;
    if (!copied(folderToRemove.parent, sizeof folderToRemove.parent, folder.parent_path().string()) ||
        !copied(folderToRemove.name, sizeof folderToRemove.name, folder.filename().string()))
        return;
    folderToRemove.owner = ::getpid();
    std::call_once(handlersInstalled, [] {
        removeOnSignalUnlessIgnored(SIGTERM);
        removeOnSignalUnlessIgnored(SIGINT);
    });
}

} // namespace platform
