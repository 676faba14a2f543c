/*
 * Goes through the directory of a server's own socket and unlinks sibling sockets that refuse a
 * connection. For each candidate it takes the lock of the endpoint named by the file's stem,
 * probes while holding it, and lets both descriptors close themselves, which also drops the lock.
 */
#include "Platform/Com/local/StaleSockets.h"

#include "Platform/Com/local/LocalServerEndpoint.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace com {

namespace {

class Descriptor {
public:
    explicit Descriptor(int value) : m_value(value) {}
    ~Descriptor()
    {
        if (m_value >= 0)
            ::close(m_value);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return m_value; }

private:
    int m_value;
};

// lstat does not follow links, so a symbolic link to a socket does not pass as one.
bool isOwnSocketFile(const std::filesystem::path& path)
{
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0 && S_ISSOCK(status.st_mode) && status.st_uid == ::geteuid();
}

} // namespace

void StaleSockets::removeBeside(const std::filesystem::path& ownSocket)
{
    std::error_code error;
    // A directory that cannot be opened or read further ends the loop quietly instead of throwing.
    for (std::filesystem::directory_iterator entry(ownSocket.parent_path(), error), end; !error && entry != end;
         entry.increment(error)) {
        const std::filesystem::path& socket = entry->path();
        if (socket.extension() != ".sock" || socket == ownSocket || !isOwnSocketFile(socket))
            continue;
        const LocalServerEndpoint endpoint(socket.stem());
        // Held while the socket is checked and removed, so that no client starts its server in between.
        const Descriptor lock(::open(endpoint.lockPath().c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
        // A lock held elsewhere skips the socket at once instead of waiting for it.
        if (lock.get() >= 0 && ::flock(lock.get(), LOCK_EX | LOCK_NB) == 0 && isStale(endpoint))
            ::unlink(socket.c_str());
    }
}

// Only a refused connection tells that nobody listens; a full backlog or a slow server is alive.
bool StaleSockets::isStale(const LocalServerEndpoint& endpoint)
{
    const std::optional<sockaddr_un> address = endpoint.socketAddress();
    if (!address)
        return false;
    const Descriptor probe(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (probe.get() < 0)
        return false;
    // errno is read before probe closes, as closing could overwrite it.
    return ::connect(probe.get(), reinterpret_cast<const sockaddr*>(&*address), sizeof *address) != 0 &&
           errno == ECONNREFUSED;
}

} // namespace com
