/*
 * Marks the environment, then replaces the process with xvfb-run on the same command line; the
 * mark survives the exec, so the second run does not start another server.
 */
#include "Platform/Testing/VirtualDisplay.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

namespace testing_support {

namespace {

constexpr const char* kUnderOne = "KELVANE_VIRTUAL_DISPLAY";

} // namespace

bool VirtualDisplay::IsUnderOne()
{
    return std::getenv(kUnderOne) != nullptr;
}

int VirtualDisplay::RunAgainUnderOne(int argc, char** argv)
{
    setenv(kUnderOne, "1", 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    // Appended, since the last setting of a flag wins: "halt_on_error=1" becomes
    // "halt_on_error=1:detect_leaks=0".
    if (const char* sanitizerOptions = std::getenv("ASAN_OPTIONS"))
        setenv("ASAN_OPTIONS", (std::string(sanitizerOptions) + ":detect_leaks=0").c_str(), 1);
    // With -a xvfb-run looks for a free display number, so that programs running at once do not
    // collide.
    std::vector<char*> command{const_cast<char*>("xvfb-run"), const_cast<char*>("-a"), const_cast<char*>("-s"),
                               const_cast<char*>("-screen 0 1280x1024x24")};
    command.insert(command.end(), argv, argv + argc);
    command.push_back(nullptr);
    execvp(command.front(), command.data());
    std::perror("xvfb-run");
    return 1;
}

} // namespace testing_support
