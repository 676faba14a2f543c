// The reasons server as the suite runs it: started by its first client, reached over its socket, ending about
// 5 seconds after its last object has gone. Each test has its own registry store and runtime folder.

#include "Platform/Testing/BuildFolders.h"
#include "Shared/AuditLog/ReasonsProxy.h"

#include "Platform/Com/InstanceCreation.h"
#include "Platform/Testing/ChildProcess.h"
#include "Platform/Testing/ScopedEnvironmentVariable.h"
#include "Platform/Testing/ServerProcess.h"
#include "Platform/Testing/TemporaryRegistryStore.h"

#include <gtest/gtest.h>


namespace {

using namespace std::chrono_literals;
using testing_support::ChildProcess;

const std::filesystem::path serverProgram = std::filesystem::path(testing_support::BuildFolders::programFolder()) / "VynReasons";

class ReasonsServerProcessTest : public ::testing::Test {
protected:
    // The members are set up before this body runs, so the program registers itself with the
    // test's store and runtime folder already in place. Without the registration the client could
    // not find the server to start.
    ReasonsServerProcessTest()
    {
        kvshared::ReasonsProxy::registerFactories();
        EXPECT_EQ(ChildProcess::run({serverProgram.string(), "-RegServer"}), 0);
    }
    ~ReasonsServerProcessTest() override
    {
        // Ends a server that a failed assertion left running. This happens before the members go,
        // so the server does not outlast its store and folder.
        testing_support::ServerProcess::kill(serverProgram);
    }

    static pid_t serverProcess()
    {
        return testing_support::ServerProcess::listening(serverProgram);
    }

    testing_support::TemporaryRegistryStore store;
    testing_support::TemporaryFolder runtime;
    // Has to follow runtime, whose path it reads while being constructed.
    testing_support::ScopedEnvironmentVariable runtimeVariable{"XDG_RUNTIME_DIR", runtime.path().c_str()};
};

TEST_F(ReasonsServerProcessTest, AClientKeepsReasonsOfAnyLengthAndTheServerEndsAfterItsLastObject)
{
    {
        // The inner block bounds the life of both proxies: leaving it releases the server's last
        // objects and starts its quiet time.
        com::ComPtr<VYNREASONSLib::ILanguage> language;
        ASSERT_EQ(com::InstanceCreation::create(u"VynReasons.Language", language, CLSCTX_LOCAL_SERVER), S_OK);
        com::ComPtr<VYNREASONSLib::IReasons> reasons;
        // Asks by class id where the language was asked for by program id, so both ways of naming
        // a class are covered.
        ASSERT_EQ(com::InstanceCreation::create(u"{3A406D3D-526B-11D4-9B65-0006292EEC22}", reasons,
                                                CLSCTX_LOCAL_SERVER),
                  S_OK);
        // The plain registry code has to cross the process boundary unchanged.
        EXPECT_EQ(reasons->AddCategory(BSTR(u"eng"), BSTR(u"Brush")), 2);
        EXPECT_EQ(language->Add(BSTR(u"eng")), S_OK);
        EXPECT_EQ(reasons->AddCategory(BSTR(u"eng"), BSTR(u"Brush")), S_OK);
        const std::u16string text = u"Worn\r\n" + std::u16string(300, u'r');
        EXPECT_EQ(reasons->SetReasons(BSTR(u"eng"), BSTR(u"Brush"), BSTR(text)), S_OK);
        BSTR readBack;
        EXPECT_EQ(reasons->GetReasons(BSTR(u"eng"), BSTR(u"Brush"), &readBack), S_OK);
        EXPECT_EQ(std::u16string(readBack.view()), text);
        BSTR languages;
        EXPECT_EQ(language->GetLanguages(&languages), S_OK);
        EXPECT_EQ(languages.toUtf8(), "eng");
    }
    // The server is still in its quiet time here, so its process can be found after the last
    // release.
    const pid_t server = serverProcess();
    ASSERT_GT(server, 0);
    // Taken after the release, so the measured time can come out a little shorter than the
    // server's own 5 seconds. The 4500 ms below leave half a second for that.
    const auto lastRelease = ChildProcess::Clock::now();
    // It ends, and not before its quiet time; how soon after depends on the machine's load.
    ASSERT_TRUE(ChildProcess::waitUntil([&] { return !ChildProcess::isRunning(server); }, 60s));
    EXPECT_GE(ChildProcess::Clock::now() - lastRelease, 4500ms);
}

} // namespace
