#pragma once
// A robot controller's FTP server that a test starts on 127.0.0.1 (pyftpdlib also on another loopback address,
// for a second robot): pyftpdlib serving a folder, or tests/data/scripted_controller.py for the replies pyftpdlib
// cannot give.

#include "Platform/Testing/LoopbackServer.h"

#include <filesystem>
#include <string>
#include <vector>

namespace kelvanetest {

class ControllerServer : public testing_support::LoopbackServer {
public:
    bool startFtp(const std::filesystem::path& folder, const std::string& user = "kzt",
                  const std::string& password = "kzt", const std::string& address = "127.0.0.1");
    bool startScripted(const std::vector<std::string>& options);
};

} // namespace kelvanetest
