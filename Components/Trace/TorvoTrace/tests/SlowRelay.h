#pragma once
// A way to a server's socket that carries what the server sends at a few megabytes a second, as a process on a
// machine under heavy load reads it: a client that connects through it keeps reading, only slowly. It listens
// in a runtime folder of its own, which the client's process is given as XDG_RUNTIME_DIR; what the client
// sends goes on at once.

#include "Platform/Testing/TemporaryFolder.h"

#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

namespace torvotrace_test {

class SlowRelay {
public:
    explicit SlowRelay(const std::filesystem::path& serverProgram);
    ~SlowRelay();
    SlowRelay(const SlowRelay&) = delete;
    SlowRelay& operator=(const SlowRelay&) = delete;

    const std::filesystem::path& runtimeFolder() const { return m_runtime.path(); }

private:
    void accept();
    // Carries the bytes of both sockets until either closes.
    static void relay(int client, int server);

    testing_support::TemporaryFolder m_runtime;
    std::filesystem::path m_serverProgram;
    int m_listening = -1;
    std::mutex m_mutex;
    std::vector<int> m_sockets;
    std::vector<std::jthread> m_relays;
    std::jthread m_acceptor;
};

} // namespace torvotrace_test
