#include "Components/Trace/VynReasons/VynReasonsServer.h"

#include "Components/Trace/VynReasons/CReasons.h"
#include "Components/Trace/VynReasons/CReasonsLanguage.h"
#include "Platform/Com/Activation.h"
#include "Platform/Com/ClassFactoryImpl.h"
#include "Platform/Com/Module.h"
#include "Platform/Com/local/ClassObjectTable.h"
#include "Platform/Com/local/ExeModule.h"
#include "Platform/Com/local/LocalServer.h"
#include "Platform/Com/local/LocalServerRegistration.h"
#include "Platform/Com/local/ServerCommandLine.h"

namespace vynreasons {

namespace {

constexpr const char16_t* appIdText = u"{3A406D31-526B-11D4-9B65-0006292EEC22}";
constexpr const char16_t* libraryIdText = u"{3A406D30-526B-11D4-9B65-0006292EEC22}";

const com::ClassEntry classes[] = {
    {.clsid = VYNREASONSLib::CLSID_Reasons,
     .progId = u"VynReasons.Reasons",
     .description = u"Reasons Class",
     .getClassObject = &com::ClassFactoryImpl<CReasons>::getClassObject,
     .typeLibrary = libraryIdText,
     .appId = appIdText},
    {.clsid = VYNREASONSLib::CLSID_Language,
     .progId = u"VynReasons.Language",
     .description = u"Language Class",
     .getClassObject = &com::ClassFactoryImpl<CReasonsLanguage>::getClassObject,
     .typeLibrary = libraryIdText,
     .appId = appIdText},
};

const com::LocalServerApplication application{.appId = appIdText, .name = u"VynReasons"};

} // namespace

int VynReasonsServer::main(std::span<char* const> arguments)
{
    if (FAILED(CoInitialize(nullptr)))
        return -1;
    const std::filesystem::path program = com::Module::binaryPath();
    switch (com::ServerCommandLine::parse(arguments)) {
    case com::ServerCommand::registerServer:
        return com::LocalServerRegistration::registerServer(application, classes, program);
    case com::ServerCommand::unregisterServer:
        return com::LocalServerRegistration::unregisterServer(application, classes);
    case com::ServerCommand::run:
        break;
    }
    return serve(program);
}

int VynReasonsServer::serve(const std::filesystem::path& program)
{
    DWORD cookies[std::size(classes)] = {};
    HRESULT hr = S_OK;
    for (std::size_t i = 0; i < std::size(classes) && SUCCEEDED(hr); ++i) {
        com::ComPtr<IClassFactory> factory;
        hr = classes[i].getClassObject(IID_IClassFactory, factory.putVoid());
        if (SUCCEEDED(hr))
            hr = CoRegisterClassObject(classes[i].clsid, factory.get(), CLSCTX_LOCAL_SERVER, REGCLS_MULTIPLEUSE,
                                       &cookies[i]);
    }
    com::LocalServer server(program);
    if (SUCCEEDED(hr) && !server.listen())
        hr = E_FAIL;
    if (SUCCEEDED(hr))
        com::ExeModule::instance().run();
    server.revoke();
    for (const DWORD cookie : cookies) {
        if (cookie)
            CoRevokeClassObject(cookie);
    }
    com::ExeModule::instance().pauseBeforeExit();
    return hr;
}

} // namespace vynreasons
