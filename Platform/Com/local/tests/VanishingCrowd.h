#pragma once
// Processes of their own that each connect peers to a server, send the same bytes on every peer without reading
// a reply, and exit once they are sent: they leave the server with the work of peers that have gone.

#include <chrono>
#include <cstdint>
#include <sys/types.h>
#include <sys/un.h>
#include <vector>

namespace comlocaltest {

class VanishingCrowd {
public:
    VanishingCrowd(const sockaddr_un& address, const std::vector<std::uint8_t>& bytes, std::size_t processes,
                   std::size_t peersEach);
    // Kills the processes still there.
    ~VanishingCrowd();
    VanishingCrowd(const VanishingCrowd&) = delete;
    VanishingCrowd& operator=(const VanishingCrowd&) = delete;

    // Whether every process sent its bytes and ended within the limit.
    bool gone(std::chrono::steady_clock::duration limit);

private:
    // The forked copy runs only system calls on what was made before the fork.
    [[noreturn]] static void sendAndExit(const sockaddr_un& address, const std::vector<std::uint8_t>& bytes,
                                         std::size_t peers);

    std::vector<pid_t> m_processes;
};

} // namespace comlocaltest
