#include "Platform/Files/FileBlocks.h"

#include "Platform/Files/LinkRule.h"

#include <array>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace platform {

FileBlocks::~FileBlocks()
{
    if (m_descriptor >= 0)
        ::close(m_descriptor);
}

// A link refused on the way is told by the walk; any other failure as the system names it.
bool FileBlocks::open(const std::filesystem::path& path, std::string& reason)
{
    std::string walkFailure;
    const std::optional<LinkRule::Reached> reached = LinkRule::reach(path, walkFailure);
    if (!reached) {
        reason = errno == EACCES ? walkFailure : std::generic_category().message(errno);
        return false;
    }
    // Not blocking: a pipe under the name would wait for a writer that never comes.
    const int descriptor = ::openat(reached->folder.descriptor(), reached->name.c_str(),
                                    O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    struct stat status {};
    if (descriptor < 0 || ::fstat(descriptor, &status) != 0) {
        reason = std::generic_category().message(errno);
        if (descriptor >= 0)
            ::close(descriptor);
        return false;
    }
    if (!S_ISREG(status.st_mode)) {
        reason = S_ISDIR(status.st_mode) ? "it is a folder" : "it is no plain file";
        ::close(descriptor);
        return false;
    }
    m_descriptor = descriptor;
    m_sizeHint = static_cast<std::uintmax_t>(status.st_size);
    return true;
}

// In blocks, not byte by byte: a program may have a million lines.
bool FileBlocks::readAll(const std::function<void(std::string_view block)>& take, std::string& reason)
{
    std::array<char, 65536> block;
    for (;;) {
        const ssize_t got = ::read(m_descriptor, block.data(), block.size());
        if (got == 0)
            return true;
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            reason = "reading it failed";
            return false;
        }
        take(std::string_view(block.data(), static_cast<std::size_t>(got)));
    }
}

} // namespace platform
