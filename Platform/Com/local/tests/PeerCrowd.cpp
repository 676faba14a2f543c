/*
 * Forks a child that holds many Unix socket connections to one address and keeps them busy from a
 * single poll loop. The child connects each peer once, writes one byte to a pipe, then loops until
 * it is killed; the parent learns of the first round by reading that byte in ready(). The peer
 * index ties together a socket, its count of sent bytes and, by remainder, its opening: with three
 * openings, peer 4 uses opening 1.
 */
#include "Platform/Com/local/tests/PeerCrowd.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace comlocaltest {

namespace {

constexpr std::chrono::milliseconds dripInterval{100};

} // namespace

PeerCrowd::PeerCrowd(const sockaddr_un& address, std::vector<Opening> openings, std::size_t count)
    : m_address(address), m_openings(std::move(openings)), m_peers(count), m_sent(count)
{
    int ready[2];
    if (::pipe(ready) != 0)
        return;
    m_process = ::fork();
    if (m_process == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        ::close(ready[0]);
        // Does not return, so the child never runs the parent's code below.
        crowd(ready[1]);
    }
    ::close(ready[1]);
    m_readyPipe = ready[0];
}

PeerCrowd::~PeerCrowd()
{
    if (m_readyPipe >= 0)
        ::close(m_readyPipe);
    if (m_process <= 0)
        return;
    ::kill(m_process, SIGKILL);
    ::waitpid(m_process, nullptr, 0);
}

bool PeerCrowd::ready()
{
    // The pipe is read once; later calls return the stored answer.
    if (m_readyPipe < 0)
        return m_ready;
    char done = 0;
    // The parent has closed its writing end, so a child that dies before writing gives end of
    // file, a count of 0, and the answer is false instead of an endless wait.
    m_ready = m_process > 0 && ::read(m_readyPipe, &done, 1) == 1;
    ::close(m_readyPipe);
    m_readyPipe = -1;
    return m_ready;
}

void PeerCrowd::crowd(int ready)
{
    for (std::size_t peer = 0; peer < m_peers.size(); ++peer)
        connectOne(peer);
    const char done = 1;
    if (::write(ready, &done, 1) != 1)
        ::_exit(2);
    auto lastDrip = std::chrono::steady_clock::now();
    for (;;) {
        ::poll(m_peers.data(), m_peers.size(), static_cast<int>(dripInterval.count()));
        // Busy peers make poll return early, so the elapsed time is checked rather than dripping
        // on each wake-up.
        if (std::chrono::steady_clock::now() - lastDrip >= dripInterval) {
            lastDrip = std::chrono::steady_clock::now();
            drip();
        }
        for (std::size_t peer = 0; peer < m_peers.size(); ++peer) {
            if (m_peers[peer].revents == 0 || serve(peer))
                continue;
            ::close(m_peers[peer].fd);
            connectOne(peer);
        }
    }
}

void PeerCrowd::drip()
{
    const std::uint8_t byte = 1;
    for (std::size_t peer = 0; peer < m_peers.size(); ++peer) {
        if (m_openings[peer % m_openings.size()].dripping)
            ::send(m_peers[peer].fd, &byte, 1, MSG_NOSIGNAL | MSG_DONTWAIT);
    }
}

bool PeerCrowd::serve(std::size_t peer)
{
    const pollfd& seen = m_peers[peer];
    // One that reads nothing hears of its end by the hang-up alone.
    const bool readsNothing = m_openings[peer % m_openings.size()].readsNothing;
    if ((seen.revents & (POLLIN | POLLHUP | POLLERR)) != 0 && (readsNothing || !drain(seen.fd)))
        return false;
    if ((seen.revents & POLLOUT) != 0)
        sendOpening(peer);
    return true;
}

bool PeerCrowd::drain(int descriptor)
{
    std::uint8_t block[4096];
    const ssize_t count = ::recv(descriptor, block, sizeof block, MSG_DONTWAIT);
    // A count of 0 means the server closed the connection; having nothing to read just now, or an
    // interrupted call, does not.
    return count > 0 || (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR));
}

void PeerCrowd::connectOne(std::size_t peer)
{
    const int descriptor = ::socket(AF_UNIX, SOCK_STREAM, 0);
    const bool connected =
        ::connect(descriptor, reinterpret_cast<const sockaddr*>(&m_address), sizeof m_address) == 0;
    m_peers[peer] = {descriptor, 0, 0};
    m_sent[peer] = 0;
    if (connected)
        sendOpening(peer);
}

void PeerCrowd::sendOpening(std::size_t peer)
{
    const Opening& opening = m_openings[peer % m_openings.size()];
    pollfd& polled = m_peers[peer];
    if (m_sent[peer] < opening.bytes.size()) {
        const ssize_t sent = ::send(polled.fd, opening.bytes.data() + m_sent[peer], opening.bytes.size() - m_sent[peer],
                                    MSG_NOSIGNAL | MSG_DONTWAIT);
        // With an opening of 10 bytes of which 6 are taken, the next call starts at byte 6, and
        // POLLOUT is dropped once the count is 10. A failed send leaves the count as it was.
        m_sent[peer] += sent > 0 ? static_cast<std::size_t>(sent) : 0;
    }
    polled.events = static_cast<short>((opening.readsNothing ? 0 : POLLIN) |
                                       (m_sent[peer] < opening.bytes.size() ? POLLOUT : 0));
}

} // namespace comlocaltest
