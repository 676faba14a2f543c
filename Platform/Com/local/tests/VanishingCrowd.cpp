/*
 * Forks processes that flood a Unix stream socket and leave, then measures what the server does
 * with the remains. The constructor starts them and returns at once, gone() collects their exit
 * statuses, and the destructor kills and reaps those still listed. sendAndGo() runs these steps in
 * order and only then reads the server's processor time and descriptors. A child reports by exit
 * status alone: zero means that every peer connected and sent all its bytes.
 */
#include "Platform/Com/local/tests/VanishingCrowd.h"

#include "Platform/Com/local/tests/ProcessStatus.h"
#include "Platform/Testing/ChildProcess.h"

#include <csignal>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

namespace comlocaltest {

namespace {

// A server that stops reading does not keep a peer's process for longer than this.
constexpr timeval sendBound{30, 0};

} // namespace

VanishingCrowd::VanishingCrowd(const sockaddr_un& address, const std::vector<std::uint8_t>& bytes,
                               std::size_t processes, std::size_t peersEach)
{
    for (std::size_t i = 0; i < processes; ++i) {
        const pid_t process = ::fork();
        // The child never comes back from sendAndExit(), so only the parent goes on with the loop
        // and fills the list.
        if (process == 0)
            sendAndExit(address, bytes, peersEach);
        if (process > 0)
            m_processes.push_back(process);
    }
}

VanishingCrowd::~VanishingCrowd()
{
    for (const pid_t process : m_processes) {
        ::kill(process, SIGKILL);
        ::waitpid(process, nullptr, 0);
    }
}

bool VanishingCrowd::gone(std::chrono::steady_clock::duration limit)
{
    // One deadline serves the whole crowd: with a limit of 10 s and a first process that takes 4
    // s, the second has 6 s left. Once it has passed, the rest are still asked, with a wait of
    // zero.
    const auto deadline = std::chrono::steady_clock::now() + limit;
    bool allSent = true;
    for (const pid_t process : m_processes) {
        const auto left = std::max(deadline - std::chrono::steady_clock::now(), std::chrono::steady_clock::duration{});
        // The wait stands left of the &&, so it runs for each process even after an earlier one
        // failed.
        allSent = testing_support::ChildProcess::waitForExit(process, left) == 0 && allSent;
    }
    // The destructor signals whatever is listed, and the number of a reaped process may by then
    // belong to another one.
    m_processes.clear();
    return allSent;
}

VanishingCrowd::Aftermath VanishingCrowd::sendAndGo(const sockaddr_un& address, const std::vector<std::uint8_t>& bytes,
                                                     std::size_t processes, std::size_t peersEach, pid_t server,
                                                     long resting, std::chrono::steady_clock::duration limit)
{
    Aftermath aftermath;
    // The temporary crowd is destroyed at the end of this statement, before the first reading, so
    // work done while the peers were sending is not counted.
    aftermath.crowdWent = VanishingCrowd(address, bytes, processes, peersEach).gone(limit);
    const std::chrono::milliseconds spentBefore = processorTime(server);
    const std::optional<std::chrono::milliseconds> spentOnceIdle = processorTimeOnceIdle(server, resting, limit);
    aftermath.idle = spentOnceIdle.has_value();
    // Without an idle moment within the limit, the time is read now instead. From 200 ms before to
    // 350 ms once idle, 150 ms were spent.
    aftermath.spent = spentOnceIdle.value_or(processorTime(server)) - spentBefore;
    aftermath.descriptors = openDescriptors(server);
    return aftermath;
}

void VanishingCrowd::sendAndExit(const sockaddr_un& address, const std::vector<std::uint8_t>& bytes,
                                 std::size_t peers)
{
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    // Each peer stays connected, unread, until the process exits.
    for (std::size_t peer = 0; peer < peers; ++peer) {
        const int descriptor = ::socket(AF_UNIX, SOCK_STREAM, 0);
        ::setsockopt(descriptor, SOL_SOCKET, SO_SNDTIMEO, &sendBound, sizeof sendBound);
        if (::connect(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
            ::_exit(2);
        for (std::size_t sent = 0; sent < bytes.size();) {
            // send() may take only part of the bytes, so the loop goes on from what was sent.
            // MSG_NOSIGNAL turns a closed connection into an error, which ends in exit status 3
            // instead of a SIGPIPE; a send that times out ends there too.
            const ssize_t count = ::send(descriptor, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (count <= 0)
                ::_exit(3);
            sent += static_cast<std::size_t>(count);
        }
    }
    ::_exit(0);
}

} // namespace comlocaltest
