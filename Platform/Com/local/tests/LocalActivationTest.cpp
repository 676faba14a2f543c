// A class whose only server is a program is created through CoCreateInstance when the context has
// CLSCTX_LOCAL_SERVER. The test process serves the class itself on the socket of the registered program.

#include "Platform/Com/local/tests/ChannelTestObject.h"

#include "Platform/Com/Activation.h"
#include "Platform/Com/ClassFactoryImpl.h"
#include "Platform/Com/RegistryText.h"
#include "Platform/Com/local/Apartment.h"
#include "Platform/Com/local/ClassObjectTable.h"
#include "Platform/Com/local/LocalServer.h"
#include "Platform/Testing/ScopedEnvironmentVariable.h"
#include "Platform/Testing/TemporaryFolder.h"
#include "Platform/Testing/TemporaryRegistryStore.h"

#include <gtest/gtest.h>

namespace {

using comlocaltest::ChannelTestObject;
using comlocaltest::CLSID_ChannelTestObject;

// Client and server share this process: the constructor registers the class factory, writes the
// registry entry and starts listening, then a test activates the class as a client would. The
// destructor body runs while the members still exist, so the server is revoked before its runtime
// folder goes.
class LocalActivationTest : public ::testing::Test {
protected:
    LocalActivationTest()
    {
        com::ComPtr<IClassFactory> factory;
        com::ClassFactoryImpl<ChannelTestObject>::getClassObject(IID_IClassFactory, factory.putVoid());
        EXPECT_EQ(CoRegisterClassObject(CLSID_ChannelTestObject, factory.get(), CLSCTX_LOCAL_SERVER,
                                        REGCLS_MULTIPLEUSE, &cookie),
                  S_OK);
        // The file name that ends the quoted path has to stay equal to the name server is built
        // with, since both must mean one program.
        com::RegistryText::write(HKEY_CLASSES_ROOT,
                                 u"CLSID\\" + com::GuidText::format(CLSID_ChannelTestObject) + u"\\LocalServer32",
                                 u"\"/opt/kelvane/KvChannelServer\" -Embedding");
        EXPECT_TRUE(server.listen());
        ChannelTestObject::destroyed = &objectDestroyed;
    }
    ~LocalActivationTest() override
    {
        // The pointer outlives the fixture, so it is cleared before objectDestroyed goes.
        ChannelTestObject::destroyed = nullptr;
        server.revoke();
        CoRevokeClassObject(cookie);
    }

    testing_support::TemporaryRegistryStore store;
    testing_support::TemporaryFolder runtime;
    // Declared after runtime, whose path it takes, and before server, so that the variable is set
    // when server is built.
    testing_support::ScopedEnvironmentVariable runtimeVariable{"XDG_RUNTIME_DIR", runtime.path().c_str()};
    com::LocalServer server{"KvChannelServer"};
    DWORD cookie = 0;
    bool objectDestroyed = false;
};

TEST_F(LocalActivationTest, OnlyALocalServerContextReachesTheServerProgram)
{
    // The last two contexts also contain the in-process bit, so a class without an in-process
    // server must still reach the local one.
    for (const DWORD context : {DWORD{CLSCTX_LOCAL_SERVER}, DWORD{CLSCTX_SERVER}, DWORD{CLSCTX_ALL}}) {
        // Cleared each round, or the wait below would pass on the previous round's object.
        objectDestroyed = false;
        com::ComPtr<IDispatch> object;
        ASSERT_EQ(CoCreateInstance(CLSID_ChannelTestObject, nullptr, context, IID_IDispatch, object.putVoid()), S_OK)
            << context;
        VARIANT argument(BSTR(u"crossed"));
        DISPPARAMS parameters{&argument, nullptr, 1, 0};
        VARIANT echoed;
        EXPECT_EQ(object->Invoke(1, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &parameters, &echoed, nullptr,
                                 nullptr),
                  S_OK);
        EXPECT_EQ(echoed, argument);
        object.reset();
        // The object lives in this process, so the wait serves the apartment instead of merely
        // sleeping.
        EXPECT_TRUE(com::Apartment::instance().serveUntil([&] { return objectDestroyed; }, std::chrono::seconds(10)))
            << context;
    }
    com::ComPtr<IUnknown> inProcess;
    EXPECT_EQ(CoCreateInstance(CLSID_ChannelTestObject, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown,
                               inProcess.putVoid()),
              REGDB_E_CLASSNOTREG);
    EXPECT_FALSE(inProcess);
}

} // namespace
