#pragma once
// A server program that a test starts on 127.0.0.1 on a free port, waits for until it listens there itself,
// and stops by its process id when the test ends.

#include <string>
#include <sys/types.h>
#include <vector>

namespace testing_support {

class LoopbackServer {
public:
    LoopbackServer() = default;
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    // arguments[0] is the program's path; an argument "PORT" becomes the chosen port. True once it listens.
    bool start(const std::vector<std::string>& arguments);
    unsigned port() const { return m_port; }

    // A port nothing listens on.
    static unsigned freePort();

private:
    pid_t m_pid = -1;
    unsigned m_port = 0;
};

} // namespace testing_support
