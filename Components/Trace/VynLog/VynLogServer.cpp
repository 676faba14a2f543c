/*
 * Registers the log server's classes or serves them, as the arguments and the registry say. With a
 * Service switch, run() registers and returns; otherwise the LocalService value under the AppID
 * key decides between a service and a plain server. registerService writes that value and
 * registerServer deletes it, so the kind of registration done last sets the mode of later starts.
 * While serving, SIGTERM or SIGINT is turned into a quit of the apartment.
 */
#include "Components/Trace/VynLog/VynLogServer.h"

#include "Components/Trace/VynLog/CLog.h"
#include "Components/Trace/VynLog/SyslogPromptService.h"
#include "Platform/Com/ClassFactoryImpl.h"
#include "Platform/Com/RegistryText.h"
#include "Platform/Com/local/Apartment.h"
#include "Platform/Com/local/ExeModule.h"
#include "Platform/Files/NameCase.h"

#include <csignal>
#include <cstdio>
#include <syslog.h>
#include <thread>

namespace vynlog {

namespace {

// The text forms of APPID_VynLog and LIBID_VYNLOGLib; they must change together with those.
constexpr const char16_t* appIdText = u"{914C0129-4C0A-11D4-9B60-0006292EEC22}";
constexpr const char16_t* libraryIdText = u"{914C0128-4C0A-11D4-9B60-0006292EEC22}";
constexpr const char16_t* appIdKey = u"AppID\\{914C0129-4C0A-11D4-9B60-0006292EEC22}";
constexpr const char16_t* serviceName = u"VynLog";

const com::ClassEntry classes[] = {
    {.clsid = VYNLOGLib::CLSID_Log,
     .progId = u"VynLog.Log",
     .description = u"Log Class",
     .getClassObject = &com::ClassFactoryImpl<CLog>::getClassObject,
     .typeLibrary = libraryIdText,
     .appId = appIdText},
    {.clsid = VYNLOGLib::CLSID_LogMedia,
     .progId = u"VynLog.LogMedia",
     .description = u"LogMedia Class",
     .getClassObject = &com::ClassFactoryImpl<CLogMedia>::getClassObject,
     .typeLibrary = libraryIdText,
     .appId = appIdText},
};

const com::LocalServerApplication application{.appId = appIdText, .name = serviceName};

bool hasServiceSwitch(std::span<char* const> arguments)
{
    for (const char* argument : arguments) {
        // "-Service" and "/Service" match, a bare "Service" does not. An empty argument fails the
        // first test, so nothing past its terminator is read.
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

// SIGTERM ends a service: a thread of its own waits for it, so that the apartment is told outside the handler.
class TerminationWatch {
public:
    // Blocked signals stay pending for sigwait instead of killing the process. Threads inherit the
    // mask, so this has to run before the server starts others.
    TerminationWatch()
    {
        sigemptyset(&m_signals);
        sigaddset(&m_signals, SIGTERM);
        sigaddset(&m_signals, SIGINT);
        pthread_sigmask(SIG_BLOCK, &m_signals, nullptr);
    }
    // A signal that came between the constructor and this call is still pending, and sigwait takes
    // it at once.
    void start()
    {
        m_thread = std::thread([this] {
            int signal = 0;
            sigwait(&m_signals, &signal);
            com::Apartment::instance().quit();
        });
        // A plain server may end with no signal at all, so a join could wait forever, and
        // destroying a joinable std::thread terminates the process.
        m_thread.detach();
    }

private:
    sigset_t m_signals{};
    std::thread m_thread;
};

} // namespace

VynLogServer::VynLogServer() : LocalServerMain(application, classes) {}

int VynLogServer::run(std::span<char* const> arguments, const std::filesystem::path& program)
{
    if (hasServiceSwitch(arguments))
        return registerService(program);
    HKEY key = nullptr;
    const LONG opened = RegOpenKeyExW(HKEY_CLASSES_ROOT, appIdKey, 0, KEY_READ, &key);
    // Without its AppID key the server does not start: the registry error becomes the result of
    // run().
    if (opened != ERROR_SUCCESS)
        return opened;
    // Only the presence of the value counts; its type and content are not asked for.
    const bool asService = RegQueryValueExW(key, u"LocalService", nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
    RegCloseKey(key);
    return serveInMode(program, asService);
}

HRESULT VynLogServer::registerServer(const std::filesystem::path& program)
{
    const HRESULT hr = LocalServerMain::registerServer(program);
    // The result is dropped because the value is often absent, which is no failure of the
    // registration.
    deleteAppIdValue(u"LocalService");
    return hr;
}

// There is no service manager to install into: the program folder holds the systemd user unit that runs it.
HRESULT VynLogServer::registerService(const std::filesystem::path& program)
{
    // Has to come before the writes below, since it deletes LocalService.
    const HRESULT result = registerServer(program);
    if (result != S_OK)
        return result;
    if (com::RegistryText::write(HKEY_CLASSES_ROOT, appIdKey, serviceName, u"LocalService") != ERROR_SUCCESS ||
        com::RegistryText::write(HKEY_CLASSES_ROOT, appIdKey, u"-Service", u"ServiceParameters") != ERROR_SUCCESS)
        return SELFREG_E_CLASS;
    return S_OK;
}

void VynLogServer::reportService(bool asService, const char* text)
{
    if (asService) {
        ::syslog(LOG_INFO, "%s", text);
    } else {
        std::printf("%s\n", text);
        // Into a pipe or file stdout is buffered, and a reader waiting for the line would not see
        // it yet.
        std::fflush(stdout);
    }
}

HRESULT VynLogServer::serveInMode(const std::filesystem::path& program, bool asService)
{
    TerminationWatch termination;
    ::openlog("VynLog", LOG_PID, LOG_USER);
    SyslogPromptService prompts;
    com::ExeModule& module = com::ExeModule::instance();
    // A plain server ends as its last object goes; a service holds a lock of its own and ends on SIGTERM only.
    module.delayedShutdown = false;
    // Each CLogMedia holds a module lock as well: with one alive a service counts 2 and falls to 1
    // on its release, where a plain server falls from 1 to 0 and ends.
    if (asService)
        module.Lock();
    const HRESULT hr = serve(program, [&] {
        termination.start();
        reportService(asService, "Service started");
    });
    if (SUCCEEDED(hr) && asService)
        reportService(asService, "Service stopped");
    return hr;
}

} // namespace vynlog
