#include "Platform/Com/local/ServerStarter.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <linux/close_range.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace com {

namespace {

constexpr std::chrono::milliseconds pollInterval{10};

class LockFile {
public:
    explicit LockFile(const std::filesystem::path& path)
        : m_descriptor(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600))
    {
    }
    ~LockFile()
    {
        if (m_descriptor >= 0)
            ::close(m_descriptor);
    }
    LockFile(const LockFile&) = delete;
    LockFile& operator=(const LockFile&) = delete;

    // Waits a bounded time: a client that holds the lock is starting the server and is done within its limit.
    bool acquire(std::chrono::milliseconds limit)
    {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (m_descriptor >= 0) {
            if (::flock(m_descriptor, LOCK_EX | LOCK_NB) == 0)
                return true;
            if (errno != EWOULDBLOCK && errno != EINTR)
                return false;
            if (std::chrono::steady_clock::now() >= deadline)
                return false;
            std::this_thread::sleep_for(pollInterval);
        }
        return false;
    }

private:
    int m_descriptor;
};

} // namespace

int ServerStarter::connectOrStart(const std::filesystem::path& program, const LocalServerEndpoint& endpoint)
{
    if (::access(program.c_str(), X_OK) != 0)
        return -1;
    LockFile lock(endpoint.lockPath());
    if (!lock.acquire(startLimit + startLimit))
        return -1;
    int descriptor = endpoint.connect();
    if (descriptor >= 0)
        return descriptor;
    // A socket file nobody listens on is left from a server that ended without removing it.
    std::error_code ignored;
    std::filesystem::remove(endpoint.socketPath(), ignored);
    const pid_t server = spawn(program);
    if (server < 0)
        return -1;
    descriptor = waitForSocket(endpoint, server);
    if (descriptor < 0) {
        ::kill(server, SIGKILL);
        ::waitpid(server, nullptr, 0);
        return -1;
    }
    reapWhenEnded(server);
    return descriptor;
}

pid_t ServerStarter::spawn(const std::filesystem::path& program)
{
    // Everything the child needs is made before fork: after it, the child calls only what is safe there.
    const std::string path = program.string();
    char embedding[] = "-Embedding";
    char* const arguments[] = {const_cast<char*>(path.c_str()), embedding, nullptr};
    int execFailure[2];
    if (::pipe2(execFailure, O_CLOEXEC) != 0)
        return -1;
    const pid_t child = ::fork();
    if (child == 0) {
        // A session of its own: the server outlives its first client and takes no signal of its terminal.
        ::setsid();
        // Nor its output: a client run as $(client) would wait for the server to end.
        const int nothing = ::open("/dev/null", O_RDWR);
        if (nothing >= 0) {
            ::dup2(nothing, STDIN_FILENO);
            ::dup2(nothing, STDOUT_FILENO);
            ::dup2(nothing, STDERR_FILENO);
        }
        // The server must not hold the client's sockets and pipes open for its whole life.
        ::close_range(STDERR_FILENO + 1, ~0u, CLOSE_RANGE_CLOEXEC);
        ::execv(path.c_str(), arguments);
        const int error = errno;
        [[maybe_unused]] const ssize_t written = ::write(execFailure[1], &error, sizeof error);
        ::_exit(127);
    }
    ::close(execFailure[1]);
    int error = 0;
    ssize_t count = 0;
    while (child > 0 && (count = ::read(execFailure[0], &error, sizeof error)) < 0 && errno == EINTR) {
    }
    ::close(execFailure[0]);
    if (child > 0 && count > 0) {
        ::waitpid(child, nullptr, 0);
        return -1;
    }
    return child;
}

int ServerStarter::waitForSocket(const LocalServerEndpoint& endpoint, pid_t server)
{
    const auto deadline = std::chrono::steady_clock::now() + startLimit;
    while (std::chrono::steady_clock::now() < deadline) {
        const int descriptor = endpoint.connect();
        if (descriptor >= 0)
            return descriptor;
        // A server that ended before it listened will not answer: the client does not wait for it.
        if (::waitpid(server, nullptr, WNOHANG) == server)
            return -1;
        std::this_thread::sleep_for(pollInterval);
    }
    return -1;
}

void ServerStarter::reapWhenEnded(pid_t server)
{
    std::thread([server] { ::waitpid(server, nullptr, 0); }).detach();
}

} // namespace com
