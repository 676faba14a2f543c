// Only processes of the server's own user may use it.

#include "Platform/Com/local/Connection.h"
#include "Platform/Com/local/LocalServer.h"
#include "Platform/Com/local/PeerCredentials.h"
#include "Platform/Testing/ScopedEnvironmentVariable.h"
#include "Platform/Testing/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <unistd.h>

namespace {

TEST(PeerCheck, ThePeersUserIsCompared)
{
    int ends[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends), 0);
    // Both ends were made by this process, so the peer of ends[0] has its effective user and its
    // process id.
    EXPECT_TRUE(com::PeerCredentials::isOwnUser(ends[0]));
    EXPECT_TRUE(com::PeerCredentials::isUser(ends[0], ::geteuid()));
    EXPECT_FALSE(com::PeerCredentials::isUser(ends[0], ::geteuid() + 1));
    EXPECT_EQ(com::PeerCredentials::processOf(ends[0]), ::getpid());
    ::close(ends[0]);
    ::close(ends[1]);
}

TEST(PeerCheck, AServerRefusesAnotherUsersConnection)
{
    testing_support::TemporaryFolder runtime;
    testing_support::ScopedEnvironmentVariable runtimeVariable("XDG_RUNTIME_DIR", runtime.path().c_str());
    com::LocalServer server("KvRefusingServer");
    // The allowed user becomes an id other than the test's own, which makes the test itself the
    // foreign peer. It is set before listen() so that no connection arrives under the earlier
    // setting.
    server.setAllowedUser(::geteuid() + 1);
    ASSERT_TRUE(server.listen());
    // Connecting still succeeds; the refusal shows only when activate() reports the connection as
    // gone.
    const int descriptor = server.endpoint().connect();
    ASSERT_GE(descriptor, 0);
    const auto connection = com::Connection::start(descriptor);
    com::ComPtr<IUnknown> object;
    EXPECT_EQ(connection->activate(com::guid("7C5D1A2B-3E4F-4A5B-8C6D-7E8F90A1B2C3"), object.put()),
              RPC_E_DISCONNECTED);
    EXPECT_FALSE(object);
    server.revoke();
    EXPECT_FALSE(std::filesystem::exists(server.endpoint().socketPath()));
}

} // namespace
