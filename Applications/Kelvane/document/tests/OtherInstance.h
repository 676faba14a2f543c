#pragma once
// Another instance of the program that holds a file's lock, a forked copy of the test, until it is killed with
// SIGKILL as a crash would end it.

#include "Applications/Kelvane/document/ProgramFileLock.h"
#include "Platform/Testing/ChildProcess.h"

#include <csignal>
#include <filesystem>
#include <string>

namespace kelvane_testing {

class OtherInstance {
public:
    explicit OtherInstance(const std::filesystem::path& held)
        : m_pid(testing_support::ChildProcess::forkWaitingAfter([&held] {
              static kelvane::ProgramFileLock lock;
              lock.Take(held.string());
          }))
    {
    }
    ~OtherInstance() { Kill(); }
    OtherInstance(const OtherInstance&) = delete;
    OtherInstance& operator=(const OtherInstance&) = delete;

    bool IsRunning() const { return m_pid > 0; }
    void Kill()
    {
        if (m_pid <= 0)
            return;
        ::kill(m_pid, SIGKILL);
        testing_support::ChildProcess::waitForExit(m_pid);
        m_pid = -1;
    }
    // What a document that meets the held file tells the user.
    static std::string Told(const std::filesystem::path& held)
    {
        return held.string() + "\n\nThe process cannot access the file because it is being used by another process.";
    }

private:
    pid_t m_pid;
};

} // namespace kelvane_testing
