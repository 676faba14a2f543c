#include "Components/Trace/TorvoTrace/tests/SlowRelay.h"

#include "Platform/Com/local/LocalServerEndpoint.h"

#include <array>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace torvotrace_test {

namespace {

// At most this many bytes of the server's per pause: about 6 MiB a second.
constexpr std::size_t serverBytesPerPause = 64 * 1024;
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
bool pass(int from, int to, std::array<std::uint8_t, serverBytesPerPause>& buffer)
{
    const ssize_t count = ::recv(from, buffer.data(), buffer.size(), 0);
    return count > 0 && writeAll(to, buffer.data(), static_cast<std::size_t>(count));
}

} // namespace

SlowRelay::SlowRelay(const std::filesystem::path& serverProgram) : m_serverProgram(serverProgram)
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

SlowRelay::~SlowRelay()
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

void SlowRelay::accept()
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
        m_relays.emplace_back([client, server] { relay(client, server); });
    }
}

void SlowRelay::relay(int client, int server)
{
    std::array<std::uint8_t, serverBytesPerPause> buffer;
    for (;;) {
        pollfd sockets[] = {{client, POLLIN, 0}, {server, POLLIN, 0}};
        if (::poll(sockets, 2, -1) < 0)
            return;
        if (sockets[0].revents != 0 && !pass(client, server, buffer))
            break;
        if (sockets[1].revents != 0) {
            if (!pass(server, client, buffer))
                break;
            // A reader on a loaded machine: the pace of the server's bytes, not a wait for an event.
            std::this_thread::sleep_for(pause);
        }
    }
    ::shutdown(client, SHUT_RDWR);
    ::shutdown(server, SHUT_RDWR);
}

} // namespace torvotrace_test
