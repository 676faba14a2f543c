// A server program of its own, started by activation as a client would: what its start leaves the client,
// when it ends, and what a client gets when the server stops answering.

#include "Platform/Com/local/tests/ChannelTestObject.h"

#include "Platform/Com/Activation.h"
#include "Platform/Com/RegistryText.h"
#include "Platform/Com/local/ChannelLimits.h"
#include "Platform/Com/local/LocalServerEndpoint.h"
#include "Platform/Com/local/PeerCredentials.h"
#include "Platform/Testing/ScopedEnvironmentVariable.h"
#include "Platform/Testing/TemporaryFolder.h"
#include "Platform/Testing/TemporaryRegistryStore.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

using comlocaltest::CLSID_ChannelTestObject;

constexpr auto patience = std::chrono::seconds(5);

class ServerProcessTest : public ::testing::Test {
protected:
    ServerProcessTest()
    {
        com::RegistryText::write(HKEY_CLASSES_ROOT,
                                 u"CLSID\\" + com::GuidText::format(CLSID_ChannelTestObject) + u"\\LocalServer32",
                                 u"\"" KV_CHANNEL_SERVER_U u"\" -Embedding");
    }
    ~ServerProcessTest() override
    {
        com::ChannelLimits::setActivationTimeout(com::ChannelLimits::defaultActivationTimeout);
        if (serverProcess > 0) {
            ::kill(serverProcess, SIGCONT);
            ::kill(serverProcess, SIGKILL);
        }
    }

    // The server program's process, found through its socket.
    pid_t activate(com::ComPtr<IDispatch>& object)
    {
        EXPECT_EQ(CoCreateInstance(CLSID_ChannelTestObject, nullptr, CLSCTX_LOCAL_SERVER, IID_IDispatch,
                                   object.putVoid()),
                  S_OK);
        const int socket = com::LocalServerEndpoint(KV_CHANNEL_SERVER).connect();
        serverProcess = socket < 0 ? -1 : com::PeerCredentials::processOf(socket);
        if (socket >= 0)
            ::close(socket);
        return serverProcess;
    }

    static bool ends(pid_t process)
    {
        const auto deadline = std::chrono::steady_clock::now() + patience;
        while (std::chrono::steady_clock::now() < deadline) {
            if (::kill(process, 0) != 0)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }

    testing_support::TemporaryRegistryStore store;
    testing_support::TemporaryFolder runtime;
    testing_support::ScopedEnvironmentVariable runtimeVariable{"XDG_RUNTIME_DIR", runtime.path().c_str()};
    testing_support::ScopedEnvironmentVariable idle{"KV_CHANNEL_IDLE_MS", "300"};
    pid_t serverProcess = -1;
};

TEST_F(ServerProcessTest, AServerNoClientHoldsEndsAfterTheIdleTimeOutFromItsStart)
{
    com::ComPtr<IDispatch> object;
    const pid_t server = activate(object);
    ASSERT_GT(server, 0);
    EXPECT_TRUE(ends(server));
}

// A client run as $(client) has its output read to the end: the server must not hold it open.
TEST_F(ServerProcessTest, TheStartedServerHoldsNoneOfTheClientsOutput)
{
    testing_support::ScopedEnvironmentVariable longIdle{"KV_CHANNEL_IDLE_MS", "10000"};
    int output[2];
    ASSERT_EQ(::pipe2(output, O_CLOEXEC), 0);
    const int savedOutput = ::dup(STDOUT_FILENO);
    const int savedErrors = ::dup(STDERR_FILENO);
    ::dup2(output[1], STDOUT_FILENO);
    ::dup2(output[1], STDERR_FILENO);
    com::ComPtr<IDispatch> object;
    const pid_t server = activate(object);
    ::dup2(savedOutput, STDOUT_FILENO);
    ::dup2(savedErrors, STDERR_FILENO);
    ::close(savedOutput);
    ::close(savedErrors);
    ::close(output[1]);
    ASSERT_GT(server, 0);
    pollfd end{output[0], POLLIN, 0};
    EXPECT_EQ(::poll(&end, 1, 2000), 1);
    char byte = 0;
    EXPECT_EQ(::read(output[0], &byte, 1), 0);
    ::close(output[0]);
}

TEST_F(ServerProcessTest, AStoppedServerFailsActivationWithinTheBound)
{
    testing_support::ScopedEnvironmentVariable longIdle{"KV_CHANNEL_IDLE_MS", "10000"};
    com::ComPtr<IDispatch> object;
    const pid_t server = activate(object);
    ASSERT_GT(server, 0);
    ::kill(server, SIGSTOP);
    com::ChannelLimits::setActivationTimeout(std::chrono::milliseconds(300));
    const auto started = std::chrono::steady_clock::now();
    com::ComPtr<IDispatch> second;
    EXPECT_TRUE(FAILED(CoCreateInstance(CLSID_ChannelTestObject, nullptr, CLSCTX_LOCAL_SERVER, IID_IDispatch,
                                        second.putVoid())));
    EXPECT_LT(std::chrono::steady_clock::now() - started, patience);
}

TEST_F(ServerProcessTest, AnUnusableRuntimeFolderFailsActivationWithAResult)
{
    testing_support::TemporaryFolder elsewhere;
    std::filesystem::create_directory_symlink(elsewhere.path(), runtime.path() / "kelvane");
    com::ComPtr<IDispatch> object;
    EXPECT_EQ(CoCreateInstance(CLSID_ChannelTestObject, nullptr, CLSCTX_LOCAL_SERVER, IID_IDispatch,
                               object.putVoid()),
              E_ACCESSDENIED);
}

} // namespace
