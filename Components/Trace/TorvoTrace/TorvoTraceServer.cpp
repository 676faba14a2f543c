#include "Components/Trace/TorvoTrace/TorvoTraceServer.h"

#include "Components/Trace/TorvoTrace/CTraceClassFactory.h"
#include "Platform/Com/Activation.h"
#include "Platform/Com/Module.h"
#include "Platform/Com/local/ClassObjectTable.h"
#include "Platform/Com/local/ExeModule.h"
#include "Platform/Com/local/LocalServer.h"
#include "Platform/Com/local/LocalServerRegistration.h"
#include "Platform/Com/local/ServerCommandLine.h"

namespace torvotrace {

namespace {

// LIBID_TorvoTrace as the registry writes it; the program's AppID shares it.
constexpr const char16_t* libraryIdText = u"{2E50078F-991F-446A-B5CA-7CB41BCD8E28}";

const com::ClassEntry classes[] = {
    {.clsid = TorvoTrace::CLSID_TraceClass,
     .progId = u"TorvoTrace.Trace",
     .description = u"CTraceClass Object",
     .getClassObject = nullptr,
     .typeLibrary = libraryIdText,
     .appId = libraryIdText},
};

const com::LocalServerApplication application{
    .appId = libraryIdText, .name = u"TorvoTrace", .threadingModel = u"both"};

} // namespace

int TorvoTraceServer::main(std::span<char* const> arguments)
{
    if (FAILED(CoInitialize(nullptr)))
        return -1;
    const std::filesystem::path program = com::Module::binaryPath();
    switch (com::ServerCommandLine::parse(arguments)) {
    case com::ServerCommand::registerServer:
        return registerServer(program);
    case com::ServerCommand::unregisterServer:
        return unregisterServer();
    case com::ServerCommand::run:
        break;
    }
    return serve(program);
}

int TorvoTraceServer::registerServer(const std::filesystem::path& program)
{
    return com::LocalServerRegistration::registerServer(application, classes, program);
}

int TorvoTraceServer::unregisterServer()
{
    return com::LocalServerRegistration::unregisterServer(application, classes);
}

int TorvoTraceServer::serve(const std::filesystem::path& program)
{
    com::ComPtr<com::ComObject<CTraceClassFactory>> factory;
    HRESULT hr = com::ComObject<CTraceClassFactory>::create(factory);
    DWORD cookie = 0;
    if (SUCCEEDED(hr))
        hr = CoRegisterClassObject(TorvoTrace::CLSID_TraceClass, static_cast<IClassFactory*>(factory.get()),
                                   CLSCTX_LOCAL_SERVER, REGCLS_MULTIPLEUSE, &cookie);
    if (FAILED(hr))
        return hr;
    com::LocalServer server(program);
    if (!server.listen()) {
        CoRevokeClassObject(cookie);
        return E_FAIL;
    }
    com::ExeModule& module = com::ExeModule::instance();
    module.run();
    server.revoke();
    hr = CoRevokeClassObject(cookie);
    module.pauseBeforeExit();
    return hr;
}

} // namespace torvotrace
