#include "Platform/Com/local/LocalServer.h"

#include "Platform/Com/local/ChannelLimits.h"
#include "Platform/Com/local/Connection.h"
#include "Platform/Com/local/PeerCredentials.h"
#include "Platform/Com/local/StaleSockets.h"

#include <cerrno>
#include <stdexcept>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace com {

namespace {

constexpr int backlog = 16;

} // namespace

LocalServer::LocalServer(const std::filesystem::path& program) : m_endpoint(program), m_allowedUser(::geteuid()) {}

LocalServer::~LocalServer()
{
    revoke();
}

bool LocalServer::listen()
{
    std::optional<sockaddr_un> address;
    std::string path;
    try {
        address = m_endpoint.socketAddress();
        path = m_endpoint.socketPath().string();
    } catch (const std::exception&) {
        // An unusable runtime folder: the server cannot be reached.
        return false;
    }
    if (!address)
        return false;
    m_listening = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (m_listening < 0)
        return false;
    struct stat status {};
    // Listening right after binding: a socket file that refuses connections counts as stale to other servers.
    if (!bindTakingOverStaleSocket(*address) || ::listen(m_listening, backlog) != 0 ||
        ::chmod(path.c_str(), 0600) != 0 || ::stat(path.c_str(), &status) != 0) {
        ::close(m_listening);
        m_listening = -1;
        return false;
    }
    m_socketInode = status.st_ino;
    m_socketPath = path;
    StaleSockets::removeBeside(m_endpoint.socketPath());
    m_acceptor = std::thread([this] { acceptLoop(); });
    return true;
}

// A socket file left by a server that died is taken over; one that a live server answers on is not.
bool LocalServer::bindTakingOverStaleSocket(const sockaddr_un& address)
{
    const auto bound = [&] {
        return ::bind(m_listening, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    };
    if (bound())
        return true;
    if (errno != EADDRINUSE)
        return false;
    const int live = m_endpoint.connect();
    if (live >= 0) {
        ::close(live);
        return false;
    }
    return ::unlink(address.sun_path) == 0 && bound();
}

void LocalServer::acceptLoop()
{
    for (;;) {
        const int descriptor = ::accept4(m_listening, nullptr, nullptr, SOCK_CLOEXEC);
        if (descriptor < 0) {
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            return;
        }
        if (!PeerCredentials::isUser(descriptor, m_allowedUser)) {
            ::close(descriptor);
            continue;
        }
        std::lock_guard lock(m_connectionsMutex);
        std::erase_if(m_connections, [](const auto& connection) { return connection->isClosed(); });
        // Each connection holds a thread and its buffers: a client that opens many is refused the surplus.
        if (m_connections.size() >= ChannelLimits::maximumConnections) {
            ::close(descriptor);
            continue;
        }
        m_connections.push_back(Connection::start(descriptor));
    }
}

void LocalServer::revoke()
{
    if (m_listening < 0)
        return;
    // Only the socket this server bound is removed: a later server may own the name by now.
    struct stat status {};
    if (::stat(m_socketPath.c_str(), &status) == 0 && status.st_ino == m_socketInode)
        ::unlink(m_socketPath.c_str());
    ::shutdown(m_listening, SHUT_RDWR);
    if (m_acceptor.joinable())
        m_acceptor.join();
    ::close(m_listening);
    m_listening = -1;
    std::lock_guard lock(m_connectionsMutex);
    for (const auto& connection : m_connections)
        connection->close();
    m_connections.clear();
}

} // namespace com
