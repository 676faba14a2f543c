/*
 * Derives the socket and lock paths that a server and its clients share, and makes the client's
 * connection. Only the program's file name counts, so programs of the same name in different
 * folders meet at one socket. connect builds the address before it opens a descriptor, and each
 * later failure closes that descriptor.
 */
#include "Platform/Com/local/LocalServerEndpoint.h"

#include "Platform/Com/local/ChannelLimits.h"
#include "Platform/Com/local/PeerCredentials.h"
#include "Platform/Files/StandardLocations.h"

#include <cstring>
#include <sys/socket.h>
#include <sys/time.h>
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
    // The terminating null needs room too: where sun_path has 108 bytes, as on Linux, a path of
    // 107 fits and one of 108 is refused.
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
    // A server that has stopped with its backlog full would hold the connect for ever: it waits no longer than
    // an activation may.
    const auto bound = ChannelLimits::activationTimeout();
    // Whole seconds and the rest in microseconds: 2500 ms becomes 2 s and 500000 us.
    const timeval connectBound{static_cast<time_t>(bound.count() / 1000),
                               static_cast<suseconds_t>(bound.count() % 1000 * 1000)};
    const timeval unbounded{};
    // The order matters: on Linux the send time-out also bounds a blocking connect, so it is set
    // first, and a zero timeval lifts it afterwards so that it does not cut later sends short.
    if (::setsockopt(descriptor, SOL_SOCKET, SO_SNDTIMEO, &connectBound, sizeof connectBound) != 0 ||
        ::connect(descriptor, reinterpret_cast<const sockaddr*>(&*address), sizeof *address) != 0 ||
        ::setsockopt(descriptor, SOL_SOCKET, SO_SNDTIMEO, &unbounded, sizeof unbounded) != 0 ||
        !PeerCredentials::isOwnUser(descriptor)) {
        ::close(descriptor);
        return -1;
    }
    return descriptor;
}

} // namespace com
