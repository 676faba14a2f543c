/*
 * Wraps one non-blocking IPv4 TCP socket, owned by a single object and closed with it. Connecting,
 * sending and receiving all wait in waitFor, which polls in short slices so that the interruption
 * check is asked between them. A failed or interrupted wait is reported to the caller, and only
 * connect closes the socket on failure.
 */
#include "Applications/Kelvane/modeldoc/transfer/FtpSocket.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <utility>

namespace Qor::FTP {

namespace {

// How often a wait asks its interruption: often enough that a Cancel is felt at once.
constexpr FtpSocket::Milliseconds interruptionSlice{100};

} // namespace

FtpSocket::~FtpSocket()
{
    close();
}

FtpSocket::FtpSocket(FtpSocket&& other) noexcept
    : m_fd(std::exchange(other.m_fd, -1)), m_interrupted(std::move(other.m_interrupted))
{
}

FtpSocket& FtpSocket::operator=(FtpSocket&& other) noexcept
{
    // Without this test a self-assignment would close its own descriptor.
    if (this != &other) {
        close();
        m_fd = std::exchange(other.m_fd, -1);
        m_interrupted = std::move(other.m_interrupted);
    }
    return *this;
}

std::optional<in_addr> FtpSocket::resolve(const std::string& host)
{
    in_addr address{};
    // A numeric address is used as it stands, without a name lookup.
    if (::inet_pton(AF_INET, host.c_str(), &address) == 1)
        return address;
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (::getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || !found)
        return std::nullopt;
    // The lookup was limited to AF_INET, so the result is a sockaddr_in. The address is copied
    // before the list is freed, and the first one found is used.
    address = reinterpret_cast<const sockaddr_in*>(found->ai_addr)->sin_addr;
    ::freeaddrinfo(found);
    return address;
}

bool FtpSocket::connect(in_addr address, unsigned port, Milliseconds timeout)
{
    close();
    m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (m_fd < 0)
        return false;
    sockaddr_in peer{};
    peer.sin_family = AF_INET;
    peer.sin_port = htons(static_cast<std::uint16_t>(port));
    peer.sin_addr = address;
    if (::connect(m_fd, reinterpret_cast<const sockaddr*>(&peer), sizeof peer) != 0) {
        int error = errno;
        socklen_t length = sizeof error;
        // A non-blocking connect normally returns EINPROGRESS. The socket turns writable when the
        // attempt ends, whether it succeeded or not, so SO_ERROR has to tell the outcome.
        if (error != EINPROGRESS || !waitFor(POLLOUT, timeout) ||
            ::getsockopt(m_fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0 || error != 0) {
            close();
            return false;
        }
    }
    return true;
}

bool FtpSocket::waitFor(short events, Milliseconds timeout) const
{
    // The end is fixed once, so slices and signals don't lengthen the wait. A timeout of 250 ms
    // polls for about 100, 100 and 50 ms.
    const auto end = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        if (m_interrupted && m_interrupted())
            return false;
        const auto left = std::chrono::duration_cast<Milliseconds>(end - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return false;
        pollfd entry{m_fd, events, 0};
        const int ready = ::poll(&entry, 1, static_cast<int>(std::min(left, interruptionSlice).count()));
        // A hang-up or an error counts as ready, so that the caller's next socket call reports
        // what happened.
        if (ready > 0)
            return (entry.revents & (events | POLLHUP | POLLERR)) != 0;
        if (ready < 0 && errno != EINTR)
            return false;
    }
}

bool FtpSocket::sendAll(const char* bytes, std::size_t count, Milliseconds stallTimeout)
{
    while (count > 0) {
        // The stall timeout starts anew after each part sent, so it limits the time without
        // progress and not the whole send.
        if (m_fd < 0 || !waitFor(POLLOUT, stallTimeout))
            return false;
        // MSG_NOSIGNAL turns a connection closed by the peer into an error result; otherwise
        // SIGPIPE could end the process.
        const ssize_t sent = ::send(m_fd, bytes, count, MSG_NOSIGNAL);
        if (sent < 0 && (errno == EAGAIN || errno == EINTR))
            continue;
        if (sent <= 0)
            return false;
        bytes += sent;
        count -= static_cast<std::size_t>(sent);
    }
    return true;
}

long FtpSocket::receive(char* buffer, std::size_t capacity, Milliseconds stallTimeout)
{
    for (;;) {
        if (m_fd < 0 || !waitFor(POLLIN, stallTimeout))
            return -1;
        const ssize_t received = ::recv(m_fd, buffer, capacity, 0);
        if (received < 0 && (errno == EAGAIN || errno == EINTR))
            continue;
        // 0 means that the peer closed its side in order, which callers must tell apart from -1
        // for an error, a timeout or an interruption.
        return received < 0 ? -1 : static_cast<long>(received);
    }
}

std::optional<in_addr> FtpSocket::peerAddress() const
{
    sockaddr_in peer{};
    socklen_t length = sizeof peer;
    if (m_fd < 0 || ::getpeername(m_fd, reinterpret_cast<sockaddr*>(&peer), &length) != 0 ||
        peer.sin_family != AF_INET)
        return std::nullopt;
    return peer.sin_addr;
}

void FtpSocket::close()
{
    if (m_fd >= 0)
        ::close(m_fd);
    // Resetting the descriptor makes a second close do nothing; the old number may by then belong
    // to another open file.
    m_fd = -1;
}

} // namespace Qor::FTP
