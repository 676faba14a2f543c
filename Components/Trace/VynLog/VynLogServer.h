#pragma once
// The log server program: registration on -RegServer, -UnregServer and -Service; else serving Log and
// LogMedia objects, as a plain local server that ends with its last client, or, when registered with
// -Service, as a service that runs in the foreground until SIGTERM and reports to syslog.

#include <filesystem>
#include <span>

namespace vynlog {

class VynLogServer {
public:
    // The exit code of the program.
    static int main(std::span<char* const> arguments);

private:
    static int registerServer(const std::filesystem::path& program);
    static int registerService(const std::filesystem::path& program);
    static int unregisterServer();
    static int serve(const std::filesystem::path& program, bool asService);
    static void reportService(bool asService, const char* text);
};

} // namespace vynlog
