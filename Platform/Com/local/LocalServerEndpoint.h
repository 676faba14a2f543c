#pragma once
// Where a server program is reached: "<server>.sock" in the private runtime folder, and "<server>.lock", which
// a client holds while it starts the server so that two clients never start two servers.

#include <filesystem>
#include <optional>
#include <string>
#include <sys/un.h>

namespace com {

class LocalServerEndpoint {
public:
    // The server's name is its program's file name.
    explicit LocalServerEndpoint(const std::filesystem::path& program);

    const std::string& serverName() const { return m_serverName; }
    std::filesystem::path socketPath() const;
    // The socket's address; none when its path is too long for one.
    std::optional<sockaddr_un> socketAddress() const;
    std::filesystem::path lockPath() const;

    // A connected socket whose peer runs as this user, or -1 (also when the server did not take the
    // connection within the activation time-out).
    int connect() const;

private:
    std::string m_serverName;
};

} // namespace com
