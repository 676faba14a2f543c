#pragma once
// The server program that listens on a local-server socket, as the tests find it: to check that it runs or
// has ended, and to stop what a test started.

#include <filesystem>
#include <sys/types.h>

namespace testing_support {

class ServerProcess {
public:
    // The process listening on the socket of the program in the current runtime folder, or 0.
    static pid_t listening(const std::filesystem::path& program);
    // Kills that process, when there is one.
    static void kill(const std::filesystem::path& program);
};

} // namespace testing_support
