#pragma once
// The log server program: registration on -RegServer, -UnregServer and -Service; else serving Log and
// LogMedia objects, as a plain local server that ends with its last client, or, when registered with
// -Service, as a service that runs in the foreground until SIGTERM and reports to syslog.

#include "Platform/Com/local/LocalServerMain.h"

namespace vynlog {

class VynLogServer : public com::LocalServerMain {
public:
    VynLogServer();

protected:
    HRESULT registerServer(const std::filesystem::path& program) override;
    int run(std::span<char* const> arguments, const std::filesystem::path& program) override;

private:
    HRESULT registerService(const std::filesystem::path& program);
    HRESULT serveInMode(const std::filesystem::path& program, bool asService);
    static void reportService(bool asService, const char* text);
};

} // namespace vynlog
