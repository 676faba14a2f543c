#pragma once
// One TCP connection of the FTP client, every wait bounded: a connect that is not made within its time-out, and
// a send or receive that makes no progress within its time-out, fail instead of blocking the editor. A wait also
// ends, as a failure, as soon as its interruption answers true; it is asked before every send and receive and
// several times a second while a wait lasts.

#include <chrono>
#include <cstddef>
#include <functional>
#include <netinet/in.h>
#include <optional>
#include <string>

namespace Qor::FTP {

class FtpSocket {
public:
    using Milliseconds = std::chrono::milliseconds;
    using Interruption = std::function<bool()>;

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
    void setInterruption(Interruption interrupted) { m_interrupted = std::move(interrupted); }
    void close();

private:
    bool waitFor(short events, Milliseconds timeout) const;

    int m_fd = -1;
    Interruption m_interrupted;
};

} // namespace Qor::FTP
