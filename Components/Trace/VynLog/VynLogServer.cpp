#include "Components/Trace/VynLog/VynLogServer.h"

#include "Components/Trace/VynLog/CLog.h"
#include "Components/Trace/VynLog/SyslogPromptService.h"
#include "Platform/Com/Activation.h"
#include "Platform/Com/ClassFactoryImpl.h"
#include "Platform/Com/Module.h"
#include "Platform/Com/RegistryText.h"
#include "Platform/Com/local/Apartment.h"
#include "Platform/Com/local/ClassObjectTable.h"
#include "Platform/Com/local/ExeModule.h"
#include "Platform/Com/local/LocalServer.h"
#include "Platform/Com/local/LocalServerRegistration.h"
#include "Platform/Com/local/ServerCommandLine.h"
#include "Platform/Files/NameCase.h"

#include <csignal>
#include <cstdio>
#include <syslog.h>
#include <thread>

namespace vynlog {

namespace {

constexpr const char16_t* appIdText = u"{914C0129-4C0A-11D4-9B60-0006292EEC22}";
constexpr const char16_t* libraryIdText = u"{914C0128-4C0A-11D4-9B60-0006292EEC22}";
constexpr const char16_t* appIdKey = u"AppID\\{914C0129-4C0A-11D4-9B60-0006292EEC22}";
constexpr const char16_t* serviceName = u"VynLog";

const com::ClassEntry classes[] = {
    {.clsid = VYNLOGLib::CLSID_Log,
     .progId = u"VynLog.Log",
     .description = u"Log Class",
     .getClassObject = nullptr,
     .typeLibrary = libraryIdText,
     .appId = appIdText},
    {.clsid = VYNLOGLib::CLSID_LogMedia,
     .progId = u"VynLog.LogMedia",
     .description = u"LogMedia Class",
     .getClassObject = nullptr,
     .typeLibrary = libraryIdText,
     .appId = appIdText},
};

const com::LocalServerApplication application{.appId = appIdText, .name = serviceName};

bool hasServiceSwitch(std::span<char* const> arguments)
{
    for (const char* argument : arguments) {
        if ((argument[0] == '-' || argument[0] == '/') && platform::NameCase::equal(argument + 1, "Service"))
            return true;
    }
    return false;
}

LONG deleteAppIdValue(const char16_t* name)
{
    HKEY key = nullptr;
    LONG result = RegOpenKeyExW(HKEY_CLASSES_ROOT, appIdKey, 0, KEY_ALL_ACCESS, &key);
    if (result != ERROR_SUCCESS)
        return result;
    result = RegDeleteValueW(key, name);
    RegCloseKey(key);
    return result;
}

// Registers the class objects and serves them until the apartment is told to quit.
class ClassObjects {
public:
    HRESULT registerAll()
    {
        HRESULT hr = registerOne<CLog>(VYNLOGLib::CLSID_Log, m_logCookie);
        return SUCCEEDED(hr) ? registerOne<CLogMedia>(VYNLOGLib::CLSID_LogMedia, m_mediaCookie) : hr;
    }
    ~ClassObjects()
    {
        if (m_logCookie)
            CoRevokeClassObject(m_logCookie);
        if (m_mediaCookie)
            CoRevokeClassObject(m_mediaCookie);
    }

private:
    template <typename Class>
    static HRESULT registerOne(REFCLSID clsid, DWORD& cookie)
    {
        com::ComPtr<IClassFactory> factory;
        HRESULT hr = com::ClassFactoryImpl<Class>::getClassObject(IID_IClassFactory, factory.putVoid());
        if (SUCCEEDED(hr))
            hr = CoRegisterClassObject(clsid, factory.get(), CLSCTX_LOCAL_SERVER, REGCLS_MULTIPLEUSE, &cookie);
        return hr;
    }

    DWORD m_logCookie = 0;
    DWORD m_mediaCookie = 0;
};

// SIGTERM ends a service: a thread of its own waits for it, so that the apartment is told outside the handler.
class TerminationWatch {
public:
    TerminationWatch()
    {
        sigemptyset(&m_signals);
        sigaddset(&m_signals, SIGTERM);
        sigaddset(&m_signals, SIGINT);
        pthread_sigmask(SIG_BLOCK, &m_signals, nullptr);
    }
    void start()
    {
        m_thread = std::thread([this] {
            int signal = 0;
            sigwait(&m_signals, &signal);
            com::Apartment::instance().quit();
        });
        m_thread.detach();
    }

private:
    sigset_t m_signals{};
    std::thread m_thread;
};

} // namespace

int VynLogServer::main(std::span<char* const> arguments)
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
    if (hasServiceSwitch(arguments))
        return registerService(program);
    HKEY key = nullptr;
    const LONG opened = RegOpenKeyExW(HKEY_CLASSES_ROOT, appIdKey, 0, KEY_READ, &key);
    if (opened != ERROR_SUCCESS)
        return opened;
    const bool asService = RegQueryValueExW(key, u"LocalService", nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
    RegCloseKey(key);
    return serve(program, asService);
}

int VynLogServer::registerServer(const std::filesystem::path& program)
{
    const HRESULT hr = com::LocalServerRegistration::registerServer(application, classes, program);
    deleteAppIdValue(u"LocalService");
    return hr;
}

// There is no service manager to install into: the program folder holds the systemd user unit that runs it.
int VynLogServer::registerService(const std::filesystem::path& program)
{
    const int result = registerServer(program);
    if (result != S_OK)
        return result;
    if (com::RegistryText::write(HKEY_CLASSES_ROOT, appIdKey, serviceName, u"LocalService") != ERROR_SUCCESS ||
        com::RegistryText::write(HKEY_CLASSES_ROOT, appIdKey, u"-Service", u"ServiceParameters") != ERROR_SUCCESS)
        return SELFREG_E_CLASS;
    return S_OK;
}

int VynLogServer::unregisterServer()
{
    return com::LocalServerRegistration::unregisterServer(application, classes);
}

void VynLogServer::reportService(bool asService, const char* text)
{
    if (asService) {
        ::syslog(LOG_INFO, "%s", text);
    } else {
        std::printf("%s\n", text);
        std::fflush(stdout);
    }
}

int VynLogServer::serve(const std::filesystem::path& program, bool asService)
{
    TerminationWatch termination;
    ::openlog("VynLog", LOG_PID, LOG_USER);
    SyslogPromptService prompts;
    com::ExeModule& module = com::ExeModule::instance();
    // A plain server ends as its last object goes; a service holds a lock of its own and ends on SIGTERM only.
    module.delayedShutdown = false;
    if (asService)
        module.Lock();
    ClassObjects classObjects;
    HRESULT hr = classObjects.registerAll();
    if (FAILED(hr))
        return hr;
    com::LocalServer server(program);
    if (!server.listen())
        return E_FAIL;
    termination.start();
    reportService(asService, "Service started");
    module.run();
    server.revoke();
    if (asService)
        reportService(asService, "Service stopped");
    return S_OK;
}

} // namespace vynlog
