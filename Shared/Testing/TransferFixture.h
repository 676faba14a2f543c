#pragma once
// What the transfer tests share: a temporary store with the transfer server, the factory structure server and
// the document server registered; a factory whose robot "Line 1"/"Robot 1" stands at 127.0.0.1 with its login
// setting; FTP servers the test starts on 127.0.0.1 on a free port and stops; a private runtime folder (where the
// transfer file lives); a widget application; and scripted answers to the overwrite question.

#include "Platform/Com/Bstr.h"
#include "Platform/Com/ComPtr.h"
#include "Platform/Testing/LoopbackServer.h"
#include "Platform/Testing/ScopedEnvironmentVariable.h"
#include "Platform/Testing/TemporaryFolder.h"
#include "Platform/Testing/TemporaryRegistryStore.h"
#include "Platform/Ui/ScriptedPromptService.h"

#include <gtest/gtest.h>

#include <QString>

class QTimer;

#include <ctime>
#include <filesystem>
#include <string>
#include <sys/types.h>
#include <vector>

namespace torvoftptest {

inline constexpr const char* robotUser = "painter";
inline constexpr const char* robotPassword = "pw-of-robot-1";

// A server process the test started, stopped by its process id.
class TestServer : public testing_support::LoopbackServer {
public:
    // pyftpdlib serving folder with the robot's login, or another robot's at another loopback address.
    bool startFtp(const std::filesystem::path& folder, const std::string& address = "127.0.0.1",
                  const std::string& user = robotUser, const std::string& password = robotPassword);
    // data/scripted_ftp_server.py beside this fixture in one of its modes, with the folder of its files.
    bool startScripted(const std::string& mode, const std::filesystem::path& folder = {});
};

// A listening socket that never accepts: a controller that never greets.
class SilentServer {
public:
    SilentServer();
    ~SilentServer();
    SilentServer(const SilentServer&) = delete;
    SilentServer& operator=(const SilentServer&) = delete;
    unsigned port() const { return m_port; }

private:
    int m_socket;
    unsigned m_port = 0;
};

// Answers each overwrite question with the next answer's button and records the two texts it showed. A modal
// window named owner is the one the questions are asked over.
class OverwriteAnswers {
public:
    explicit OverwriteAnswers(std::vector<const char*> buttons, std::string owner = {});
    ~OverwriteAnswers();
    std::vector<std::string> questions;
    // The object name of each question's direction picture.
    std::vector<std::string> pictures;

private:
    std::vector<const char*> m_buttons;
    std::string m_owner;
    QTimer* m_timer;
};

class Transfer : public testing::Test {
public:
    // A port nothing listens on.
    static unsigned freePort();

protected:
    Transfer();

    // Kept for the robot's folder, as a transfer keeps the login the user gives.
    void setRobotLogin(const char* password, unsigned port) const;
    static void application();

    std::filesystem::path local() const { return m_folder.path() / "local"; }
    std::filesystem::path served() const { return m_folder.path() / "served"; }
    std::filesystem::path write(const std::filesystem::path& file, const std::string& bytes) const;
    static std::string read(const std::filesystem::path& file);
    static void setTime(const std::filesystem::path& file, std::time_t time);
    static std::time_t timeOf(const std::filesystem::path& file);
    // Transfer files left in the runtime folder.
    std::vector<std::string> transferFilesLeft() const;

    testing_support::TemporaryRegistryStore m_store;
    testing_support::TemporaryFolder m_folder;
    testing_support::ScopedEnvironmentVariable m_runtime;
    // Shows the command's wait cursor; the command asks nothing of it.
    platform::ScriptedPromptService m_prompts;
    TestServer m_server;
};

std::string shown(const BSTR& value);
// The description of the calling thread's error information, or "" when there is none.
std::string errorDescription();

} // namespace torvoftptest
