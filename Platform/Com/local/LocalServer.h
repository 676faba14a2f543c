#pragma once
// The serving side of a server program: listens on its socket, accepts connections from processes of its
// own user only, and hands their calls to the Apartment that the program's main thread runs.

#include "Platform/Com/local/LocalServerEndpoint.h"
#include "Platform/Com/local/ServingSlots.h"
#include "Platform/Com/local/WaitingConnection.h"

#include <chrono>
#include <deque>
#include <memory>
#include <mutex>
#include <poll.h>
#include <string>
#include <sys/types.h>
#include <thread>
#include <vector>

namespace com {

class LocalServer {
public:
    explicit LocalServer(const std::filesystem::path& program);
    ~LocalServer();
    LocalServer(const LocalServer&) = delete;
    LocalServer& operator=(const LocalServer&) = delete;

    // The user whose processes may connect: this process's own; tests name another to see the refusal.
    void setAllowedUser(uid_t user) { m_allowedUser = user; }
    // Binds the socket and starts accepting; false when the socket cannot be made.
    bool listen();
    // Stops accepting, removes the socket and closes every connection, so that no client waits on a server
    // that is ending.
    void revoke();

    const LocalServerEndpoint& endpoint() const { return m_endpoint; }
    // Whether a client holds an object of this process through an open connection.
    bool isServing();

private:
    bool bindTakingOverStaleSocket(const sockaddr_un& address);
    void acceptLoop();
    // The wait for the listening socket and the waiting connections before the connections need tending
    // again; -1 for none.
    int tendingInterval();
    enum class Accepted { one, none, stopped };
    // Accepts the connections that have come, up to the backlog; false when the listening socket has been
    // shut down.
    bool acceptPending();
    Accepted acceptOne();
    // Closes a waiting connection without a whole frame, else the newest of the process holding the most places
    // when it holds more than the newcomer's; false when the newcomer is to be refused.
    bool makeRoomInLine(pid_t newcomer);
    // Reads what the waiting connections' peers have sent since, and drops those that have gone or sent no
    // client's first frame.
    void readFirstFrames(const std::vector<pollfd>& events);
    // Closes a connection whose peer has gone or sent no client's first frame, leaving its descriptor -1 until
    // it is taken out of the line.
    void readFirstFrame(WaitingConnection& waiting);
    // Drops ended connections, closes those past their bounds, and serves waiting ones in slots free or freed.
    void tendConnections();

    LocalServerEndpoint m_endpoint;
    uid_t m_allowedUser;
    int m_listening = -1;
    // Written by revoke: a shut-down listening socket does not wake a poll on it.
    int m_stop = -1;
    ino_t m_socketInode = 0;
    // Until then the listening socket is left alone: the last accept found no descriptor free.
    std::chrono::steady_clock::time_point m_acceptingAgain;
    std::string m_socketPath;
    std::thread m_acceptor;
    std::mutex m_connectionsMutex;
    ServingSlots m_slots;
    std::deque<WaitingConnection> m_waiting;
};

} // namespace com
