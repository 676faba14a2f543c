#include "Platform/Com/local/LocalServer.h"

#include "Platform/Com/local/ChannelLimits.h"
#include "Platform/Com/local/Connection.h"
#include "Platform/Com/local/PeerCredentials.h"
#include "Platform/Com/local/StaleSockets.h"

#include <algorithm>
#include <cerrno>
#include <poll.h>
#include <stdexcept>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace com {

namespace {

constexpr int backlog = 16;
constexpr std::chrono::milliseconds waitingCheck{20};

enum class PeerState { silent, spoken, gone };

// Looks without reading: the bytes stay for the connection that will serve them.
PeerState peerState(int descriptor)
{
    std::uint8_t byte = 0;
    const ssize_t count = ::recv(descriptor, &byte, 1, MSG_PEEK | MSG_DONTWAIT);
    if (count > 0)
        return PeerState::spoken;
    if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR))
        return PeerState::silent;
    return PeerState::gone;
}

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
    // Not blocking: a connection that poll reported may be gone again before it is accepted.
    m_listening = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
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
    m_stop = ::eventfd(0, EFD_CLOEXEC);
    if (m_stop < 0) {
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
        std::vector<pollfd> events{{m_listening, POLLIN, 0}, {m_stop, POLLIN, 0}};
        for (const WaitingConnection& waiting : m_waiting) {
            if (!waiting.hasSpoken)
                events.push_back({waiting.descriptor, POLLIN, 0});
        }
        const int ready = ::poll(events.data(), events.size(), tendingInterval());
        if ((ready < 0 && errno != EINTR) || events[1].revents != 0)
            return;
        if (ready > 0 && events[0].revents != 0 && (events[0].revents & POLLIN) == 0)
            return;
        if (ready > 0 && (events[0].revents & POLLIN) != 0 && !acceptOne())
            return;
        if (ready > 0)
            noteSpokenPeers(events);
        tendConnections();
    }
}

int LocalServer::tendingInterval()
{
    std::lock_guard lock(m_connectionsMutex);
    const auto now = std::chrono::steady_clock::now();
    std::optional<std::chrono::steady_clock::time_point> earliest;
    const auto consider = [&](std::chrono::steady_clock::time_point deadline) {
        if (!earliest || deadline < *earliest)
            earliest = deadline;
    };
    for (const WaitingConnection& waiting : m_waiting) {
        // A slot that frees up is seen within this while connections that have spoken wait for one.
        consider(waiting.hasSpoken ? std::min(now + waitingCheck, waiting.since + ChannelLimits::activationTimeout())
                                   : waiting.since + ChannelLimits::firstActivation());
    }
    for (const ServedConnection& served : m_connections) {
        if (!served.connection->hasActivated())
            consider(served.activationDeadline);
    }
    if (!earliest)
        return -1;
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(*earliest - now);
    return static_cast<int>(std::max<std::int64_t>(left.count(), 0));
}

// False when the listening socket has been shut down.
bool LocalServer::acceptOne()
{
    const int descriptor = ::accept4(m_listening, nullptr, nullptr, SOCK_CLOEXEC);
    if (descriptor < 0)
        return errno == EINTR || errno == ECONNABORTED || errno == EAGAIN || errno == EWOULDBLOCK;
    if (!PeerCredentials::isUser(descriptor, m_allowedUser)) {
        ::close(descriptor);
        return true;
    }
    std::lock_guard lock(m_connectionsMutex);
    // A waiting connection holds only its descriptor; when every place is taken by a peer that has spoken,
    // the newcomer is refused.
    if (m_waiting.size() >= ChannelLimits::waitingConnections && !makeRoomInLine()) {
        ::close(descriptor);
        return true;
    }
    m_waiting.push_back({descriptor, std::chrono::steady_clock::now()});
    return true;
}

bool LocalServer::makeRoomInLine()
{
    for (auto waiting = m_waiting.begin(); waiting != m_waiting.end(); ++waiting) {
        if (waiting->hasSpoken)
            continue;
        // The mark may be older than the peer's first bytes.
        const PeerState state = peerState(waiting->descriptor);
        if (state == PeerState::spoken) {
            waiting->hasSpoken = true;
            continue;
        }
        ::close(waiting->descriptor);
        m_waiting.erase(waiting);
        return true;
    }
    return false;
}

void LocalServer::noteSpokenPeers(const std::vector<pollfd>& events)
{
    std::lock_guard lock(m_connectionsMutex);
    for (const pollfd& event : events) {
        if (event.revents == 0 || event.fd == m_listening || event.fd == m_stop)
            continue;
        const auto waiting = std::find_if(m_waiting.begin(), m_waiting.end(),
                                          [&](const WaitingConnection& entry) { return entry.descriptor == event.fd; });
        if (waiting == m_waiting.end())
            continue;
        const PeerState state = peerState(waiting->descriptor);
        if (state == PeerState::spoken) {
            waiting->hasSpoken = true;
        } else if (state == PeerState::gone) {
            ::close(waiting->descriptor);
            m_waiting.erase(waiting);
        }
    }
}

void LocalServer::tendConnections()
{
    const auto now = std::chrono::steady_clock::now();
    std::lock_guard lock(m_connectionsMutex);
    std::erase_if(m_connections, [&](const ServedConnection& served) {
        if (served.connection->isClosed())
            return true;
        if (served.connection->hasActivated() || now < served.activationDeadline)
            return false;
        served.connection->close();
        return true;
    });
    // A peer silent for the first-activation bound is dropped; a client that waited longer than its
    // activation time-out has given up.
    std::erase_if(m_waiting, [&](const WaitingConnection& waiting) {
        const auto bound = waiting.hasSpoken ? ChannelLimits::activationTimeout() : ChannelLimits::firstActivation();
        if (now - waiting.since <= bound)
            return false;
        ::close(waiting.descriptor);
        return true;
    });
    // Each served connection holds a thread and its buffers: those that have spoken are served in the order
    // they came, as slots free up.
    for (auto waiting = m_waiting.begin(); waiting != m_waiting.end() && hasRoomForAnother();) {
        if (!waiting->hasSpoken) {
            ++waiting;
            continue;
        }
        m_connections.push_back({Connection::start(waiting->descriptor), now + ChannelLimits::firstActivation()});
        waiting = m_waiting.erase(waiting);
    }
}

bool LocalServer::hasRoomForAnother() const
{
    const auto notActivated = std::count_if(m_connections.begin(), m_connections.end(), [](const ServedConnection& served) {
        return !served.connection->hasActivated();
    });
    return static_cast<std::size_t>(notActivated) < ChannelLimits::maximumConnections &&
           m_connections.size() < ChannelLimits::maximumClients;
}

bool LocalServer::isServing()
{
    std::lock_guard lock(m_connectionsMutex);
    return std::any_of(m_connections.begin(), m_connections.end(), [](const ServedConnection& served) {
        return !served.connection->isClosed() && served.connection->holdsObjects();
    });
}

void LocalServer::revoke()
{
    if (m_listening < 0)
        return;
    // Only the socket this server bound is removed: a later server may own the name by now.
    struct stat status {};
    if (::stat(m_socketPath.c_str(), &status) == 0 && status.st_ino == m_socketInode)
        ::unlink(m_socketPath.c_str());
    const std::uint64_t stop = 1;
    [[maybe_unused]] const ssize_t written = ::write(m_stop, &stop, sizeof stop);
    if (m_acceptor.joinable())
        m_acceptor.join();
    ::close(m_stop);
    m_stop = -1;
    ::close(m_listening);
    m_listening = -1;
    std::lock_guard lock(m_connectionsMutex);
    for (const ServedConnection& served : m_connections)
        served.connection->close();
    m_connections.clear();
    for (const WaitingConnection& waiting : m_waiting)
        ::close(waiting.descriptor);
    m_waiting.clear();
}

} // namespace com
