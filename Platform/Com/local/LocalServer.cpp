#include "Platform/Com/local/LocalServer.h"

#include "Platform/Com/local/ChannelLimits.h"
#include "Platform/Com/local/PeerCredentials.h"
#include "Platform/Com/local/StaleSockets.h"

#include <algorithm>
#include <cerrno>
#include <map>
#include <poll.h>
#include <stdexcept>
#include <sys/eventfd.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace com {

namespace {

constexpr int backlog = 16;
constexpr std::chrono::milliseconds waitingCheck{20};
// Each connection served or waiting holds a descriptor: the bounds need more than the soft limit a desktop
// session usually gives (1024), which a process may raise up to its hard limit.
void allowDescriptorsForEveryConnection()
{
    constexpr rlim_t needed = ChannelLimits::maximumClients + ChannelLimits::waitingConnections + backlog +
                              ChannelLimits::descriptorsBesideConnections;
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur >= needed)
        return;
    limit.rlim_cur = limit.rlim_max == RLIM_INFINITY ? needed : std::min(needed, limit.rlim_max);
    ::setrlimit(RLIMIT_NOFILE, &limit);
}

bool isShortOfResources(int error)
{
    return error == EMFILE || error == ENFILE || error == ENOBUFS || error == ENOMEM;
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
    allowDescriptorsForEveryConnection();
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
        const bool accepting = std::chrono::steady_clock::now() >= m_acceptingAgain;
        std::vector<pollfd> events{{accepting ? m_listening : -1, POLLIN, 0}, {m_stop, POLLIN, 0}};
        for (const WaitingConnection& waiting : m_waiting) {
            if (!waiting.first.isWhole())
                events.push_back({waiting.descriptor, POLLIN, 0});
        }
        const int ready = ::poll(events.data(), events.size(), tendingInterval());
        if ((ready < 0 && errno != EINTR) || events[1].revents != 0)
            return;
        if (ready > 0 && events[0].revents != 0 && (events[0].revents & POLLIN) == 0)
            return;
        if (ready > 0)
            readFirstFrames(events);
        if (ready > 0 && (events[0].revents & POLLIN) != 0 && !acceptPending())
            return;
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
        // A slot that frees up is seen within this while clients wait for one.
        consider(waiting.first.isWhole()
                     ? std::min(now + waitingCheck, waiting.since + ChannelLimits::activationTimeout())
                     : waiting.since + ChannelLimits::firstActivation());
    }
    if (const auto tending = m_slots.nextTending(now))
        consider(*tending);
    if (now < m_acceptingAgain)
        consider(m_acceptingAgain);
    if (!earliest)
        return -1;
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(*earliest - now);
    return static_cast<int>(std::max<std::int64_t>(left.count(), 0));
}

bool LocalServer::acceptPending()
{
    for (int accepted = 0; accepted < backlog; ++accepted) {
        const Accepted result = acceptOne();
        if (result != Accepted::one)
            return result != Accepted::stopped;
    }
    return true;
}

LocalServer::Accepted LocalServer::acceptOne()
{
    const int descriptor = ::accept4(m_listening, nullptr, nullptr, SOCK_CLOEXEC);
    // A process out of descriptors (or a system out of memory for one) goes on serving what it holds and
    // tries again once some may have gone, neither giving up accepting for good nor polling in a loop.
    if (descriptor < 0 && isShortOfResources(errno)) {
        m_acceptingAgain = std::chrono::steady_clock::now() + waitingCheck;
        return Accepted::none;
    }
    if (descriptor < 0)
        return errno == EINTR || errno == ECONNABORTED || errno == EAGAIN || errno == EWOULDBLOCK ? Accepted::none
                                                                                                  : Accepted::stopped;
    if (!PeerCredentials::isUser(descriptor, m_allowedUser)) {
        ::close(descriptor);
        return Accepted::one;
    }
    const pid_t process = PeerCredentials::processOf(descriptor);
    std::lock_guard lock(m_connectionsMutex);
    // A waiting connection holds only its descriptor and the bytes of its first frame; when no place can be
    // made, the newcomer is refused.
    if (m_waiting.size() >= ChannelLimits::waitingConnections && !makeRoomInLine(process)) {
        ::close(descriptor);
        return Accepted::one;
    }
    m_waiting.push_back({descriptor, process, std::chrono::steady_clock::now(), {}});
    // A client sends its activation as it connects: it is usually here already.
    readFirstFrame(m_waiting.back());
    return Accepted::one;
}

bool LocalServer::makeRoomInLine(pid_t newcomer)
{
    // What has arrived since the last look may complete a frame or show a peer gone.
    for (WaitingConnection& waiting : m_waiting) {
        if (!waiting.first.isWhole())
            readFirstFrame(waiting);
    }
    if (std::erase_if(m_waiting, [](const WaitingConnection& waiting) { return waiting.descriptor < 0; }) > 0)
        return true;
    std::map<pid_t, std::size_t> places;
    std::map<pid_t, std::size_t> silentPlaces;
    for (const WaitingConnection& waiting : m_waiting) {
        ++places[waiting.process];
        silentPlaces[waiting.process] += waiting.first.isWhole() ? 0 : 1;
    }
    const auto mostPlaces = [&](bool silentOnly) {
        std::optional<pid_t> most;
        for (const auto& [process, count] : places) {
            if ((!silentOnly || silentPlaces[process] > 0) && (!most || count > places[*most]))
                most = process;
        }
        return most;
    };
    // A process's peer without a whole frame makes room for a newcomer of its own or of a process that holds
    // fewer places; a client that has just connected and not sent its frame yet is not pushed out by a crowd.
    if (const std::optional<pid_t> silent = mostPlaces(true);
        silent && (*silent == newcomer || places[*silent] > places[newcomer])) {
        const auto oldest = std::find_if(m_waiting.begin(), m_waiting.end(), [&](const WaitingConnection& waiting) {
            return waiting.process == *silent && !waiting.first.isWhole();
        });
        ::close(oldest->descriptor);
        m_waiting.erase(oldest);
        return true;
    }
    const std::optional<pid_t> greediest = mostPlaces(false);
    if (!greediest || places[*greediest] <= places[newcomer])
        return false;
    const auto newest = std::find_if(m_waiting.rbegin(), m_waiting.rend(),
                                     [&](const WaitingConnection& waiting) { return waiting.process == *greediest; });
    ::close(newest->descriptor);
    m_waiting.erase(std::next(newest).base());
    return true;
}

// Called with the connections' lock held.
void LocalServer::readFirstFrame(WaitingConnection& waiting)
{
    if (waiting.first.readFrom(waiting.descriptor) != FirstFrame::Progress::refused)
        return;
    ::close(waiting.descriptor);
    waiting.descriptor = -1;
}

void LocalServer::readFirstFrames(const std::vector<pollfd>& events)
{
    std::lock_guard lock(m_connectionsMutex);
    for (const pollfd& event : events) {
        if (event.revents == 0 || event.fd == m_listening || event.fd == m_stop)
            continue;
        const auto waiting = std::find_if(m_waiting.begin(), m_waiting.end(),
                                          [&](const WaitingConnection& entry) { return entry.descriptor == event.fd; });
        if (waiting != m_waiting.end())
            readFirstFrame(*waiting);
    }
    std::erase_if(m_waiting, [](const WaitingConnection& waiting) { return waiting.descriptor < 0; });
}

void LocalServer::tendConnections()
{
    const auto now = std::chrono::steady_clock::now();
    std::lock_guard lock(m_connectionsMutex);
    m_slots.dropEnded(now);
    // A peer without a whole frame by the first-activation bound is dropped; a client that waited longer than
    // its activation time-out has given up.
    std::erase_if(m_waiting, [&](const WaitingConnection& waiting) {
        const auto bound =
            waiting.first.isWhole() ? ChannelLimits::activationTimeout() : ChannelLimits::firstActivation();
        if (waiting.descriptor >= 0 && now - waiting.since <= bound)
            return false;
        if (waiting.descriptor >= 0)
            ::close(waiting.descriptor);
        return true;
    });
    m_slots.serveFrom(m_waiting, now);
}

bool LocalServer::isServing()
{
    std::lock_guard lock(m_connectionsMutex);
    return m_slots.holdObjects();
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
    m_slots.closeAll();
    for (const WaitingConnection& waiting : m_waiting)
        ::close(waiting.descriptor);
    m_waiting.clear();
}

} // namespace com
