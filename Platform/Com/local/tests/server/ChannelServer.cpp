// A server program for the channel tests: serves ChannelTestObject (whose Wait is a slow method and whose
// CallBack calls back into its client), ends after the idle time-out that "KV_CHANNEL_IDLE_MS" gives and holds
// the bytes of calls that "KV_CHANNEL_FRAME_BUDGET" gives at once.

#include "Platform/Com/local/tests/ChannelTestObject.h"

#include "Platform/Com/Activation.h"
#include "Platform/Com/ClassFactoryImpl.h"
#include "Platform/Com/Module.h"
#include "Platform/Com/local/ChannelLimits.h"
#include "Platform/Com/local/ClassObjectTable.h"
#include "Platform/Com/local/ExeModule.h"
#include "Platform/Com/local/LocalServer.h"

#include <cstdlib>

int main()
{
    if (FAILED(CoInitialize(nullptr)))
        return -1;
    com::ComPtr<IClassFactory> factory;
    com::ClassFactoryImpl<comlocaltest::ChannelTestObject>::getClassObject(IID_IClassFactory, factory.putVoid());
    DWORD cookie = 0;
    CoRegisterClassObject(comlocaltest::CLSID_ChannelTestObject, factory.get(), CLSCTX_LOCAL_SERVER,
                          REGCLS_MULTIPLEUSE, &cookie);
    if (const char* budget = std::getenv("KV_CHANNEL_FRAME_BUDGET"))
        com::ChannelLimits::setFrameBytesInFlight(std::strtoull(budget, nullptr, 10));
    com::LocalServer server(com::Module::binaryPath());
    if (!server.listen())
        return 1;
    com::ExeModule& module = com::ExeModule::instance();
    if (const char* idle = std::getenv("KV_CHANNEL_IDLE_MS"))
        module.timeout = std::chrono::milliseconds(std::atoi(idle));
    module.pause = std::chrono::milliseconds(0);
    module.run();
    server.revoke();
    CoRevokeClassObject(cookie);
    return 0;
}
