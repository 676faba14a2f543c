#include "Components/Trace/TorvoTrace/tests/ServerRelay.h"

#include "Platform/Com/local/LocalServerEndpoint.h"

#include <array>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace torvotrace_test {

namespace {

// At the slow pace, this many bytes of the server's at most per pause: about 6 MiB a second.
constexpr std::size_t bytesPerPause = 64 * 1024;
constexpr auto pause = std::chrono::milliseconds(10);

bool writeAll(int socket, const std::uint8_t* bytes, std::size_t size)
{
    while (size > 0) {
        const ssize_t written = ::send(socket, bytes, size, MSG_NOSIGNAL);
        if (written <= 0)
            return false;
        bytes += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

// Reads what one socket has and passes it to the other; false when either has closed.
bool pass(int from, int to)
{
    std::array<std::uint8_t, bytesPerPause> buffer;
    const ssize_t count = ::recv(from, buffer.data(), buffer.size(), 0);
    return count > 0 && writeAll(to, buffer.data(), static_cast<std::size_t>(count));
}

} // namespace

ServerRelay::ServerRelay(const std::filesystem::path& serverProgram, Pace pace)
    : m_serverProgram(serverProgram), m_pace(pace)
{
    const std::filesystem::path folder = m_runtime.path() / "kelvane";
    ::mkdir(folder.c_str(), 0700);
    ::chmod(m_runtime.path().c_str(), 0700);
    sockaddr_un own{};
    own.sun_family = AF_UNIX;
    const std::string path = (folder / (m_serverProgram.filename().string() + ".sock")).string();
    if (path.size() >= sizeof own.sun_path)
        return;
    path.copy(own.sun_path, path.size());
    m_listening = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (::bind(m_listening, reinterpret_cast<const sockaddr*>(&own), sizeof own) != 0 || ::listen(m_listening, 8) != 0)
        return;
    m_acceptor = std::jthread([this] { accept(); });
}

ServerRelay::~ServerRelay()
{
    ::shutdown(m_listening, SHUT_RDWR);
    {
        std::lock_guard lock(m_mutex);
        for (const int socket : m_sockets)
            ::shutdown(socket, SHUT_RDWR);
    }
    if (m_acceptor.joinable())
        m_acceptor.join();
    m_relays.clear();
    for (const int socket : m_sockets)
        ::close(socket);
    ::close(m_listening);
}

void ServerRelay::accept()
{
    for (;;) {
        const int client = ::accept4(m_listening, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0)
            return;
        // Reached as the client would reach it, in the runtime folder this process was given.
        const int server = com::LocalServerEndpoint(m_serverProgram).connect();
        if (server < 0) {
            ::close(client);
            continue;
        }
        std::lock_guard lock(m_mutex);
        m_sockets.push_back(client);
        m_sockets.push_back(server);
        m_relays.emplace_back([this, client, server] { relay(client, server); });
    }
}

bool ServerRelay::passFromServer(int server, int client)
{
    if (!pass(server, client))
        return false;
    // A reader on a loaded machine: the pace of the server's bytes, not a wait for an event.
    if (m_pace == Pace::slow)
        std::this_thread::sleep_for(pause);
    return true;
}

void ServerRelay::relay(int client, int server)
{
    for (;;) {
        // Once stopped, only the end of the server's side is watched for.
        const short serverEvents = m_stopped ? POLLRDHUP : POLLIN;
        pollfd sockets[] = {{client, POLLIN, 0}, {server, serverEvents, 0}};
        if (::poll(sockets, 2, -1) < 0)
            return;
        if (sockets[0].revents != 0 && !pass(client, server))
            break;
        const short fromServer = sockets[1].revents;
        if (fromServer != 0 && !m_stopped && !passFromServer(server, client))
            break;
        if (m_stopped && (fromServer & (POLLRDHUP | POLLHUP | POLLERR)) != 0)
            break;
    }
    ::shutdown(client, SHUT_RDWR);
    ::shutdown(server, SHUT_RDWR);
}

} // namespace torvotrace_test
