#pragma once
// The trace server program: registration on -RegServer and -UnregServer, else serving the trace object
// until the last client has gone.

#include <filesystem>
#include <span>

namespace torvotrace {

class TorvoTraceServer {
public:
    // The exit code of the program.
    static int main(std::span<char* const> arguments);

private:
    static int registerServer(const std::filesystem::path& program);
    static int unregisterServer();
    static int serve(const std::filesystem::path& program);
};

} // namespace torvotrace
