#pragma once
// A way to a server's socket for a client that the test slows or stops: what the client sends goes on at once;
// what the server sends is passed on as it comes, or at a few megabytes a second, as a process on a machine
// under heavy load reads it, or no more once the test stops reading it, as a stopped process's socket. The relay
// listens in a runtime folder of its own, which the client's process is given as XDG_RUNTIME_DIR; when the
// server ends a connection, the relay ends the client's.

#include "Platform/Testing/TemporaryFolder.h"

#include <atomic>
#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

namespace torvotrace_test {

class ServerRelay {
public:
    enum class Pace { asSent, slow };

    ServerRelay(const std::filesystem::path& serverProgram, Pace pace);
    ~ServerRelay();
    ServerRelay(const ServerRelay&) = delete;
    ServerRelay& operator=(const ServerRelay&) = delete;

    const std::filesystem::path& runtimeFolder() const { return m_runtime.path(); }
    // From now on nothing more that the server sends is read.
    void stopReading() { m_stopped = true; }

private:
    void accept();
    // Carries the bytes of both sockets until either closes.
    void relay(int client, int server);
    // Passes on what the server has sent, at the relay's pace; false once either side has closed.
    bool passFromServer(int server, int client);

    testing_support::TemporaryFolder m_runtime;
    std::filesystem::path m_serverProgram;
    Pace m_pace;
    std::atomic<bool> m_stopped{false};
    int m_listening = -1;
    std::mutex m_mutex;
    std::vector<int> m_sockets;
    std::vector<std::jthread> m_relays;
    std::jthread m_acceptor;
};

} // namespace torvotrace_test
