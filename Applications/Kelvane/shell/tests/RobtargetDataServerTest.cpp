// The main program serving from its own loop: how long it stays for a client that holds a process windows'
// parent, the one object it serves without opening a document.

#include "Applications/Kelvane/document/KelvaneInterfaces.h"
#include "Applications/Kelvane/shell/CRobtargetDataServer.h"
#include "Applications/Kelvane/shell/tests/ShellFixture.h"
#include "Platform/Com/local/Connection.h"
#include "Platform/Com/local/ExeModule.h"
#include "Platform/Com/local/LocalServerEndpoint.h"

#include <QCoreApplication>

#include <chrono>
#include <future>

namespace kelvanetest {

namespace {

using Clock = std::chrono::steady_clock;

class RobtargetDataServer : public ShellFixture {
protected:
    RobtargetDataServer() { com::ExeModule::instance().timeout = quietTime; }
    ~RobtargetDataServer() override { com::ExeModule::instance().timeout = m_layersQuietTime; }

    // Runs the program's loop until done holds or the time is up; whether it held.
    static bool runLoopUntil(const std::function<bool()>& done, Clock::duration limit)
    {
        const auto deadline = Clock::now() + limit;
        while (!done() && Clock::now() < deadline)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        return done();
    }

    // The activation of a parent on a connection of its own, as a client process makes it, while the program's
    // loop serves it.
    com::ComPtr<IUnknown> activateParent(const std::shared_ptr<com::Connection>& connection)
    {
        com::ComPtr<IUnknown> parent;
        auto activated = std::async(std::launch::async, [&] {
            return connection->activate(KelvaneLib::CLSID_ProcessWindowParent, parent.put());
        });
        runLoopUntil([&] { return activated.wait_for(std::chrono::seconds(0)) == std::future_status::ready; },
                     std::chrono::seconds(30));
        EXPECT_EQ(activated.get(), S_OK);
        return parent;
    }

    static constexpr std::chrono::milliseconds quietTime{100};
    const std::chrono::milliseconds m_layersQuietTime = com::ExeModule::instance().timeout;
    testing_support::ScopedEnvironmentVariable m_runtimeVariable{"XDG_RUNTIME_DIR", m_folder.path().c_str()};
    const std::filesystem::path m_program = m_folder.path() / "Kelvane";
    bool m_ended = false;
    kelvane::CRobtargetDataServer m_server{[] { return nullptr; }, [] { return 0; }};
};

TEST_F(RobtargetDataServer, StaysWhileAClientHoldsAProcessWindowsParentAndEndsOnceItHasGone)
{
    ASSERT_TRUE(m_server.serve(m_program, [this] { m_ended = true; }));
    const auto connection = com::Connection::start(com::LocalServerEndpoint(m_program).connect());
    com::ComPtr<IUnknown> parent = activateParent(connection);
    ASSERT_TRUE(parent);

    // Several quiet times pass with the parent held.
    EXPECT_FALSE(runLoopUntil([this] { return m_ended; }, quietTime * 5));

    parent.reset();
    connection->close();
    EXPECT_TRUE(runLoopUntil([this] { return m_ended; }, std::chrono::seconds(30)));
}

} // namespace

} // namespace kelvanetest
