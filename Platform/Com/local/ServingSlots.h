#pragma once
// The connections a server serves, each holding a thread and its buffers, within the slots of ChannelLimits:
// those that have not activated a class yet, all of them, and each process's share of both. A newcomer that
// finds a slot it needs taken has it from the peer idle longest among those holding such slots: one that has
// had its answers and sent no whole frame since, whatever its process, whether it holds objects or not (one
// that holds objects once it has been idle for the first-activation bound). So
// peers that spoke once and then wait, from however many processes, never keep out a client that speaks now;
// a newcomer waits only while the work of every holder is under way. Used under the server's lock.

#include "Platform/Com/local/WaitingConnection.h"

#include <chrono>
#include <deque>
#include <memory>
#include <optional>
#include <sys/types.h>
#include <vector>

namespace com {

class Connection;

class ServingSlots {
public:
    // Serves the connections of the line whose first frame is whole, in their order, as far as slots are free
    // or can be freed; those served leave the line.
    void serveFrom(std::deque<WaitingConnection>& line, std::chrono::steady_clock::time_point now);
    // Drops the connections that have ended, and closes those that have not activated a class and have been
    // idle for the first-activation bound: a peer whose work waits for the server keeps its slot.
    void dropEnded(std::chrono::steady_clock::time_point now);
    // When the connections need tending next, if ever.
    std::optional<std::chrono::steady_clock::time_point> nextTending(std::chrono::steady_clock::time_point now) const;
    // Whether a client holds an object of this process through an open connection.
    bool holdObjects() const;
    void closeAll();

private:
    struct Served {
        std::shared_ptr<Connection> connection;
        pid_t process = 0;
    };
    class Pass;

    std::vector<Served> m_served;
};

} // namespace com
