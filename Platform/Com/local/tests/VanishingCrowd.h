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

    // What the server's process does once a crowd has sent its bytes and gone: whether the crowd went and the
    // server became idle (no more descriptors open than resting, its processor time no longer growing) within the
    // limit each, the processor time it spent from the crowd's going to then (or to the limit), and the
    // descriptors it then held.
    struct Aftermath {
        bool crowdWent = false;
        bool idle = false;
        std::chrono::milliseconds spent{};
        long descriptors = 0;
    };
    static Aftermath sendAndGo(const sockaddr_un& address, const std::vector<std::uint8_t>& bytes,
                               std::size_t processes, std::size_t peersEach, pid_t server, long resting,
                               std::chrono::steady_clock::duration limit);

private:
    // The forked copy runs only system calls on what was made before the fork.
    [[noreturn]] static void sendAndExit(const sockaddr_un& address, const std::vector<std::uint8_t>& bytes,
                                         std::size_t peers);

    std::vector<pid_t> m_processes;
};

} // namespace comlocaltest
