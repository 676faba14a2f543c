/*
 * Builds the command lines of two Python servers and leaves running them to the inherited start,
 * whose result both methods return.
 */
#include "ControllerServer.h"
#include "Platform/Testing/BuildFolders.h"

namespace kelvanetest {

bool ControllerServer::startFtp(const std::filesystem::path& folder, const std::string& user,
                                const std::string& password, const std::string& address)
{
    // The -w option gives the user write access, so uploads work as well as downloads.
    return start({"/usr/bin/python3", "-m", "pyftpdlib", "-i", address, "-p", "PORT", "-w", "-d", folder.string(),
                  "-u", user, "-P", password});
}

bool ControllerServer::startScripted(const std::vector<std::string>& options)
{
    std::vector<std::string> arguments = {"/usr/bin/python3", testing_support::BuildFolders::inSources(KELVANE_TEST_DATA) + "/scripted_controller.py",
                                          "PORT"};
    // Appended last, so the script always finds the port as its first argument.
    arguments.insert(arguments.end(), options.begin(), options.end());
    return start(arguments);
}

} // namespace kelvanetest
