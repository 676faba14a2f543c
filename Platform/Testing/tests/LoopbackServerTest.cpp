#include "Platform/Testing/LoopbackServer.h"
#include "Platform/Testing/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>

namespace {

using testing_support::LoopbackServer;
using testing_support::TemporaryFolder;

// Listens on port $1 until one connection came or half a minute passed; names the port in file $2 before it
// listens, so that whoever finds the port accepting also finds the file.
constexpr const char* listener = "import socket, sys\n"
                                 "s = socket.socket()\n"
                                 "s.bind(('127.0.0.1', int(sys.argv[1])))\n"
                                 "open(sys.argv[2], 'w').write(sys.argv[1])\n"
                                 "s.listen()\n"
                                 "s.settimeout(30)\n"
                                 "try: s.accept()\n"
                                 "except OSError: pass\n";

// The first start finds its port taken by a process of another test, as a server of another test that chose the
// same port would, and ends once the port is taken (the taker names it through a pipe, however long it takes to
// start); the next one listens.
constexpr const char* serverTakenOnce =
    "if [ ! -e \"$2/squatter.pid\" ]; then\n"
    "  mkfifo \"$2/bound\"\n"
    "  python3 -c \"$3\" \"$1\" \"$2/bound\" & echo $! > \"$2/squatter.pid\"\n"
    "  read -r port < \"$2/bound\"; printf %s \"$port\" > \"$2/squatted\"; exit 1\n"
    "fi\n"
    "exec python3 -c \"$3\" \"$1\" /dev/null\n";

TEST(LoopbackServer, AServerWhosePortIsTakenBeforeItListensStartsAgainOnAnother)
{
    const TemporaryFolder folder;
    {
        LoopbackServer server;
        ASSERT_TRUE(server.start({"/bin/sh", "-c", serverTakenOnce, "server", "PORT", folder.path().string(), listener}));
        EXPECT_NE(std::to_string(server.port()), TemporaryFolder::read(folder.file("squatted")))
            << "the test would talk to the process that took the port";
    }
    ::kill(std::stoi(TemporaryFolder::read(folder.file("squatter.pid"))), SIGTERM);
}

} // namespace
