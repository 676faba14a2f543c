#pragma once
// A process of its own that keeps peers connected to a server, each sending its opening as it connects (as much as
// the server takes, the rest as it takes more) and, when that drips, one byte more every tenth of a second. A peer
// reads and drops whatever the server sends it (the answer to an activation leaves it holding an object), unless
// it reads nothing, and connects again at once when the server closes it.

#include <cstdint>
#include <sys/types.h>
#include <sys/un.h>
#include <poll.h>
#include <vector>

namespace comlocaltest {

class PeerCrowd {
public:
    struct Opening {
        std::vector<std::uint8_t> bytes;
        bool dripping = false;
        bool readsNothing = false;
    };

    // Peer i sends openings[i % openings.size()].
    PeerCrowd(const sockaddr_un& address, std::vector<Opening> openings, std::size_t count);
    ~PeerCrowd();
    PeerCrowd(const PeerCrowd&) = delete;
    PeerCrowd& operator=(const PeerCrowd&) = delete;

    // Whether every peer has connected once; waits for them. Crowds made one after the other connect at once.
    bool ready();
    pid_t process() const { return m_process; }

private:
    // The forked copy runs only system calls on what was made before the fork.
    [[noreturn]] void crowd(int ready);
    void drip();
    // Reads what the server sent the peer, and sends what it takes of the rest of the opening; false when it has
    // closed the connection.
    bool serve(std::size_t peer);
    static bool drain(int descriptor);
    void connectOne(std::size_t peer);
    // Sends what the server takes now of the rest of the peer's opening, and polls for room for the rest.
    void sendOpening(std::size_t peer);

    sockaddr_un m_address;
    std::vector<Opening> m_openings;
    std::vector<pollfd> m_peers;
    // How much of its opening each peer has sent.
    std::vector<std::size_t> m_sent;
    pid_t m_process = -1;
    // Read until the forked copy tells that its peers have connected, then closed.
    int m_readyPipe = -1;
    bool m_ready = false;
};

} // namespace comlocaltest
