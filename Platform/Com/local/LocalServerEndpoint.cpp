#include "Platform/Com/local/LocalServerEndpoint.h"

#include "Platform/Com/local/PeerCredentials.h"
#include "Platform/Files/StandardLocations.h"

#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace com {

LocalServerEndpoint::LocalServerEndpoint(const std::filesystem::path& program)
    : m_serverName(program.filename().string())
{
}

std::filesystem::path LocalServerEndpoint::socketPath() const
{
    return platform::StandardLocations::runtimeFolder() / (m_serverName + ".sock");
}

std::filesystem::path LocalServerEndpoint::lockPath() const
{
    return platform::StandardLocations::runtimeFolder() / (m_serverName + ".lock");
}

std::optional<sockaddr_un> LocalServerEndpoint::socketAddress() const
{
    const std::string path = socketPath().string();
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path)
        return std::nullopt;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return address;
}

int LocalServerEndpoint::connect() const
{
    const std::optional<sockaddr_un> address = socketAddress();
    if (!address)
        return -1;
    const int descriptor = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (descriptor < 0)
        return -1;
    if (::connect(descriptor, reinterpret_cast<const sockaddr*>(&*address), sizeof *address) != 0 ||
        !PeerCredentials::isOwnUser(descriptor)) {
        ::close(descriptor);
        return -1;
    }
    return descriptor;
}

} // namespace com
