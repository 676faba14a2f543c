#pragma once
// Starts a server program for a client that found no server listening, race-free: under the endpoint's lock
// file it tries to connect once more (another client may have started it meanwhile), else starts the program
// with "-Embedding" and waits a few seconds at most for its socket.

#include "Platform/Com/local/ChannelLimits.h"
#include "Platform/Com/local/LocalServerEndpoint.h"

#include <chrono>
#include <sys/types.h>

namespace com {

class ServerStarter {
public:
    // A socket connected to the server, or -1 when the program cannot be started or does not answer in time.
    static int connectOrStart(const std::filesystem::path& program, const LocalServerEndpoint& endpoint);

    static constexpr std::chrono::milliseconds startLimit = ChannelLimits::serverStart;

private:
    // The server's process id, or -1 when it cannot be started (the program does not run at all).
    static pid_t spawn(const std::filesystem::path& program);
    // A socket connected to the server, or -1 when it ended or did not answer within the limit.
    static int waitForSocket(const LocalServerEndpoint& endpoint, pid_t server);
    // The server is this process's child: a thread waits for its end, so that it leaves no zombie.
    static void reapWhenEnded(pid_t server);
};

} // namespace com
