// The FTP connection of the transfer steps against pyftpdlib on 127.0.0.1: what it says when the local disk
// refuses a transfer.

#include "Shared/Testing/TransferFixture.h"

#include "Components/Transfer/TorvoFTP/FtpConnection.h"

#include <functional>
#include <utility>

namespace torvoftptest {

namespace {

using torvoftp::FtpConnection;

// One open connection runs two downloads and an upload that each fail at the local path, and after
// each failure lastError() must hold that path and the system's reason.
class FtpConnectionTest : public Transfer {};

TEST_F(FtpConnectionTest, ATransferTheLocalDiskRefusesNamesTheFileAndTheDisksReason)
{
    std::filesystem::create_directories(served());
    ASSERT_TRUE(m_server.startFtp(served()));
    write(served() / "P.PRG", std::string(100000, 'p'));
    FtpConnection connection("127.0.0.1", m_server.port(), robotUser, robotPassword, {});
    ASSERT_TRUE(connection.open());
    // The size passed, 100000, equals the length of the served file, so a wrong size cannot cause
    // the failure.
    const auto download = [&](const std::filesystem::path& target) {
        return connection.download("/", "P.PRG", target, 100000) == FtpConnection::Arrival::whole;
    };
    const std::filesystem::path missing = local() / "missing/P.PRG";
    // /dev/full can be opened but fails writes with ENOSPC; the missing folder fails with ENOENT
    // in both directions.
    const std::pair<std::function<bool()>, const char*> cases[] = {
        {[&] { return download("/dev/full"); }, "/dev/full cannot be written: No space left on device"},
        {[&] { return download(missing); }, "missing/P.PRG cannot be written: No such file or directory"},
        {[&] { return connection.upload(missing, "/", "P.PRG"); },
         "missing/P.PRG cannot be read: No such file or directory"},
    };
    for (const auto& [transfer, reason] : cases) {
        EXPECT_FALSE(transfer()) << reason;
        EXPECT_NE(connection.lastError().find(reason), std::string::npos) << connection.lastError();
    }
    // The refused upload names the file the downloads read, so a truncated remote copy would show
    // here.
    EXPECT_EQ(read(served() / "P.PRG"), std::string(100000, 'p'));
}

} // namespace

} // namespace torvoftptest
