#pragma once
// One TCP connection of the FTP client, every wait bounded: a connect that is not made within its time-out, and
// a send or receive that makes no progress within its time-out, fail instead of blocking the editor.

#include <chrono>
#include <cstddef>
#include <netinet/in.h>
#include <optional>
#include <string>

namespace Qor::FTP {

class FtpSocket {
public:
    using Milliseconds = std::chrono::milliseconds;

    FtpSocket() = default;
    ~FtpSocket();
    FtpSocket(FtpSocket&& other) noexcept;
    FtpSocket& operator=(FtpSocket&& other) noexcept;
    FtpSocket(const FtpSocket&) = delete;
    FtpSocket& operator=(const FtpSocket&) = delete;

    // The IPv4 address of a host name or a dotted quad; nothing when it cannot be resolved.
    static std::optional<in_addr> resolve(const std::string& host);
    bool connect(in_addr address, unsigned port, Milliseconds timeout);
    // Sends every byte; false on an error or a stall.
    bool sendAll(const char* bytes, std::size_t count, Milliseconds stallTimeout);
    // The number of bytes received, 0 when the peer closed the connection, -1 on an error or a stall.
    long receive(char* buffer, std::size_t capacity, Milliseconds stallTimeout);
    // The address the connection goes to.
    std::optional<in_addr> peerAddress() const;
    bool isOpen() const { return m_fd >= 0; }
    void close();

private:
    bool waitFor(short events, Milliseconds timeout) const;

    int m_fd = -1;
};

} // namespace Qor::FTP
