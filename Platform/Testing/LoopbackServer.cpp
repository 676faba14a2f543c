#include "Platform/Testing/LoopbackServer.h"

#include "Platform/Testing/ChildProcess.h"

#include <arpa/inet.h>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace testing_support {

namespace {

sockaddr_in loopback(unsigned port)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

// A port chosen free may be taken before the server binds it, by a server of another test that chose the same
// port or by a client's connection: the server then ends, or the port accepts for another process. So a start is
// tried again, on another port, a few times.
constexpr int startAttempts = 5;
// Only a server that never listens waits this out: on a machine loaded many times over, an interpreter that a
// server runs in may take tens of seconds to start.
constexpr auto startLimit = std::chrono::seconds(60);

// The inodes of the sockets that listen on the port, from the kernel's tables of TCP sockets.
std::set<std::string> listeningSockets(unsigned port)
{
    constexpr const char* listenState = "0A";
    std::set<std::string> inodes;
    for (const char* table : {"/proc/net/tcp", "/proc/net/tcp6"}) {
        std::ifstream lines(table);
        std::string line;
        std::getline(lines, line);
        while (std::getline(lines, line)) {
            std::istringstream fields(line);
            std::string slot, local, remote, state, queues, timer, retransmits, user, timeouts, inode;
            fields >> slot >> local >> remote >> state >> queues >> timer >> retransmits >> user >> timeouts >> inode;
            const std::size_t colon = local.rfind(':');
            if (state == listenState && colon != std::string::npos &&
                std::stoul(local.substr(colon + 1), nullptr, 16) == port)
                inodes.insert("socket:[" + inode + "]");
        }
    }
    return inodes;
}

// Whether the process itself listens on the port, not merely someone.
bool listensOn(pid_t pid, unsigned port)
{
    const std::set<std::string> sockets = listeningSockets(port);
    std::error_code error;
    for (std::filesystem::directory_iterator file("/proc/" + std::to_string(pid) + "/fd", error), end;
         !error && file != end; file.increment(error))
        if (sockets.count(std::filesystem::read_symlink(file->path(), error).string()))
            return true;
    return false;
}

std::vector<std::string> withPort(std::vector<std::string> arguments, unsigned port)
{
    for (std::string& argument : arguments)
        if (argument == "PORT")
            argument = std::to_string(port);
    return arguments;
}

} // namespace

LoopbackServer::~LoopbackServer()
{
    if (m_pid <= 0)
        return;
    ::kill(m_pid, SIGTERM);
    ChildProcess::waitForExit(m_pid, std::chrono::seconds(10));
}

unsigned LoopbackServer::freePort()
{
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address = loopback(0);
    socklen_t length = sizeof address;
    ::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(socket);
    return ntohs(address.sin_port);
}

bool LoopbackServer::start(const std::vector<std::string>& arguments)
{
    for (int attempt = 0; attempt < startAttempts; ++attempt) {
        m_port = freePort();
        m_pid = ChildProcess::spawn(withPort(arguments, m_port));
        if (m_pid <= 0)
            return false;
        bool listening = false;
        ChildProcess::waitUntil(
            [this, &listening] {
                listening = listensOn(m_pid, m_port);
                return listening || !ChildProcess::isRunning(m_pid);
            },
            startLimit);
        if (listening)
            return true;
        // Ended, or still not listening at the limit: then it is killed, and a server that slow is not tried again.
        const bool ended = !ChildProcess::isRunning(m_pid);
        ChildProcess::waitForExit(m_pid, std::chrono::seconds(0));
        m_pid = -1;
        if (!ended)
            return false;
    }
    return false;
}

} // namespace testing_support
