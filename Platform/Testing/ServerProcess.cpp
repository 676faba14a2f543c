/*
 * Finds a server through its socket: connects, asks which process is at the other end and hangs
 * up, so each look costs the server a brief connection.
 */
#include "Platform/Testing/ServerProcess.h"

#include "Platform/Com/local/LocalServerEndpoint.h"
#include "Platform/Com/local/PeerCredentials.h"

#include <csignal>
#include <unistd.h>

namespace testing_support {

pid_t ServerProcess::listening(const std::filesystem::path& program)
{
    const int descriptor = com::LocalServerEndpoint(program).connect();
    if (descriptor < 0)
        return 0;
    const pid_t pid = com::PeerCredentials::processOf(descriptor);
    ::close(descriptor);
    return pid;
}

void ServerProcess::kill(const std::filesystem::path& program)
{
    // An id of 0 would signal the caller's own process group.
    if (const pid_t pid = listening(program); pid > 0)
        ::kill(pid, SIGKILL);
}

} // namespace testing_support
