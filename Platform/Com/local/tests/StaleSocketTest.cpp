// Sockets left by killed servers go when the next server starts; live ones stay.

#include "Platform/Com/local/LocalServer.h"
#include "Platform/Com/local/LocalServerEndpoint.h"
#include "Platform/Testing/ScopedEnvironmentVariable.h"
#include "Platform/Testing/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// A socket file whose descriptor is closed again: what a killed server leaves.
void leaveSocketOf(const char* server)
{
    // Empty when no address can be made for the name, and the fatal check stops before a null
    // optional is read.
    const std::optional<sockaddr_un> address = com::LocalServerEndpoint(server).socketAddress();
    ASSERT_TRUE(address);
    const int descriptor = ::socket(AF_UNIX, SOCK_STREAM, 0);
    // bind() creates the file and close() leaves it in place. As listen() is never called, a
    // connection to it is refused, just as with a server that was killed.
    ASSERT_EQ(::bind(descriptor, reinterpret_cast<const sockaddr*>(&*address), sizeof *address), 0);
    ::close(descriptor);
}

TEST(StaleSockets, AStartingServerRemovesTheSocketsNobodyListensOnAndKeepsLiveOnes)
{
    testing_support::TemporaryFolder runtime;
    // Declared after the folder, so it is destroyed first and the variable no longer names the
    // folder when that goes.
    testing_support::ScopedEnvironmentVariable runtimeVariable("XDG_RUNTIME_DIR", runtime.path().c_str());
    leaveSocketOf("KvKilledServer");
    com::LocalServer alive("KvAliveServer");
    ASSERT_TRUE(alive.listen());
    EXPECT_FALSE(std::filesystem::exists(com::LocalServerEndpoint("KvKilledServer").socketPath()));

    // The second round starts a server while one stale and one live socket exist, so it has to
    // tell them apart.
    leaveSocketOf("KvKilledAgain");
    com::LocalServer next("KvNextServer");
    ASSERT_TRUE(next.listen());
    EXPECT_FALSE(std::filesystem::exists(com::LocalServerEndpoint("KvKilledAgain").socketPath()));
    EXPECT_TRUE(std::filesystem::exists(alive.endpoint().socketPath()));
    // The file being there does not show that somebody listens; a connection that succeeds does.
    const int connection = alive.endpoint().connect();
    EXPECT_GE(connection, 0);
    ::close(connection);
}

} // namespace
