// The FTP connection of the transfer steps against pyftpdlib on 127.0.0.1: what it says when the local disk
// refuses a download.

#include "Shared/Testing/TransferFixture.h"

#include "Components/Transfer/TorvoFTP/FtpConnection.h"

namespace torvoftptest {

namespace {

using torvoftp::FtpConnection;

class FtpConnectionTest : public Transfer {};

TEST_F(FtpConnectionTest, ADownloadTheLocalDiskRefusesNamesTheFileAndTheDisksReason)
{
    std::filesystem::create_directories(served());
    ASSERT_TRUE(m_server.startFtp(served()));
    write(served() / "P.PRG", std::string(100000, 'p'));
    FtpConnection connection("127.0.0.1", m_server.port(), robotUser, robotPassword, {});
    ASSERT_TRUE(connection.open());
    const std::pair<std::filesystem::path, const char*> cases[] = {
        {"/dev/full", "/dev/full cannot be written: No space left on device"},
        {local() / "missing/P.PRG", "missing/P.PRG cannot be written: No such file or directory"},
    };
    for (const auto& [target, reason] : cases) {
        EXPECT_EQ(connection.download("/", "P.PRG", target, 100000), FtpConnection::Arrival::failed) << target;
        EXPECT_NE(connection.lastError().find(reason), std::string::npos) << connection.lastError();
    }
}

} // namespace

} // namespace torvoftptest
