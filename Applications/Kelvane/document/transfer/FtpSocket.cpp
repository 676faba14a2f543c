/*
 * Runs one TCP connection over a non-blocking descriptor, with poll doing the waiting. The
 * descriptor m_fd is the object's whole state, and -1 means that there is no connection. A connect
 * first drops any earlier connection; sendAll and receive then alternate between waiting and
 * transferring until they finish or fail.
 */
#include "Applications/Kelvane/document/transfer/FtpSocket.h"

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

FtpSocket::~FtpSocket()
{
    close();
}

// The source is left at -1, so just one of the two objects closes the descriptor.
FtpSocket::FtpSocket(FtpSocket&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}

FtpSocket& FtpSocket::operator=(FtpSocket&& other) noexcept
{
    // Without this test a self-assignment would close its own connection.
    if (this != &other) {
        close();
        m_fd = std::exchange(other.m_fd, -1);
    }
    return *this;
}

std::optional<in_addr> FtpSocket::resolve(const std::string& host)
{
    in_addr address{};
    if (::inet_pton(AF_INET, host.c_str(), &address) == 1)
        return address;
    addrinfo hints{};
    // Asking for IPv4 alone is what makes the cast to sockaddr_in below valid.
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (::getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || !found)
        return std::nullopt;
    // Copied out before the list that holds it is freed.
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
        // EINPROGRESS is the normal start of a non-blocking connect. Becoming writable only means
        // that the attempt has ended; SO_ERROR then tells how, with 0 for success.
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
    pollfd entry{m_fd, events, 0};
    int ready;
    do
        ready = ::poll(&entry, 1, static_cast<int>(timeout.count()));
    while (ready < 0 && errno == EINTR);
    // A hang-up or error counts as ready too, so that the following send or recv reports it at
    // once.
    return ready > 0 && (entry.revents & (events | POLLHUP | POLLERR)) != 0;
}

bool FtpSocket::sendAll(const char* bytes, std::size_t count, Milliseconds stallTimeout)
{
    while (count > 0) {
        // Waiting anew in each round makes the time-out run from the last progress, not over the
        // whole transfer.
        if (m_fd < 0 || !waitFor(POLLOUT, stallTimeout))
            return false;
        // With MSG_NOSIGNAL a connection closed by the peer gives an error instead of a SIGPIPE,
        // which would end the process by default.
        const ssize_t sent = ::send(m_fd, bytes, count, MSG_NOSIGNAL);
        if (sent < 0 && (errno == EAGAIN || errno == EINTR))
            continue;
        if (sent <= 0)
            return false;
        // A send may take only part: 600 of 1000 bytes leaves 400 for the next round.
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
        // The capacity must be above 0, since a result of 0 stands for a closed connection.
        const ssize_t received = ::recv(m_fd, buffer, capacity, 0);
        if (received < 0 && (errno == EAGAIN || errno == EINTR))
            continue;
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
    // Resetting to -1 keeps a second close, such as the destructor's, from closing a number since
    // given to another file.
    m_fd = -1;
}

} // namespace Qor::FTP
