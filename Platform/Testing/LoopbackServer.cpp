#include "Platform/Testing/LoopbackServer.h"

#include "Platform/Testing/ChildProcess.h"

#include <arpa/inet.h>
#include <csignal>
#include <cstdint>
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

bool accepts(unsigned port)
{
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    const sockaddr_in address = loopback(port);
    const bool connected = ::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(socket);
    return connected;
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
    m_port = freePort();
    std::vector<std::string> withPort = arguments;
    for (std::string& argument : withPort)
        if (argument == "PORT")
            argument = std::to_string(m_port);
    m_pid = ChildProcess::spawn(withPort);
    return m_pid > 0 && ChildProcess::waitUntil([this] { return accepts(m_port); }, std::chrono::seconds(15));
}

} // namespace testing_support
