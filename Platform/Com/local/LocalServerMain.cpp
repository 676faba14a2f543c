/*
 * Takes a server program from its command line to its exit code: main starts the component layer,
 * then registers, unregisters or goes through run to serve. serveUntilShutdown offers the class
 * objects, listens, runs the module's loop and takes everything down again. serve is a separate
 * step around it, so that the class objects and the LocalServer, both locals there, are gone
 * before the module pauses.
 */
#include "Platform/Com/local/LocalServerMain.h"

#include "Platform/Com/Activation.h"
#include "Platform/Com/ComPtr.h"
#include "Platform/Com/Module.h"
#include "Platform/Com/local/ClassObjectTable.h"
#include "Platform/Com/local/ExeModule.h"
#include "Platform/Com/local/LocalServer.h"
#include "Platform/Com/local/ServerCommandLine.h"

#include <vector>

namespace com {

namespace {

// The class objects the program offers while it serves; each is revoked as serving ends.
class OfferedClassObjects {
public:
    OfferedClassObjects() = default;
    OfferedClassObjects(const OfferedClassObjects&) = delete;
    OfferedClassObjects& operator=(const OfferedClassObjects&) = delete;
    ~OfferedClassObjects()
    {
        // Only cookies of successful registrations are in the list, so this also undoes an offer
        // that stopped half-way.
        for (const DWORD cookie : m_cookies)
            CoRevokeClassObject(cookie);
    }

    // Stops at the first class object that cannot be made or offered.
    HRESULT offer(std::span<const ClassEntry> classes)
    {
        for (const ClassEntry& entry : classes) {
            ComPtr<IClassFactory> factory;
            HRESULT hr = entry.getClassObject(IID_IClassFactory, factory.putVoid());
            DWORD cookie = 0;
            if (SUCCEEDED(hr))
                hr = CoRegisterClassObject(entry.clsid, factory.get(), CLSCTX_LOCAL_SERVER, REGCLS_MULTIPLEUSE,
                                           &cookie);
            // With three classes and a failure at the second, the first stays registered until the
            // destructor runs, and the third is never tried.
            if (FAILED(hr))
                return hr;
            m_cookies.push_back(cookie);
        }
        return S_OK;
    }

private:
    std::vector<DWORD> m_cookies;
};

} // namespace

LocalServerMain::LocalServerMain(const LocalServerApplication& application, std::span<const ClassEntry> classes)
    : m_application(application), m_classes(classes)
{
}

int LocalServerMain::main(std::span<char* const> arguments)
{
    if (FAILED(CoInitialize(nullptr)))
        return -1;
    const std::filesystem::path program = Module::binaryPath();
    switch (ServerCommandLine::parse(arguments)) {
    case ServerCommand::registerServer:
        return registerServer(program);
    case ServerCommand::unregisterServer:
        return unregisterServer();
    case ServerCommand::run:
        break;
    }
    // The HRESULT of a step becomes the int as it is, so S_OK gives 0. The virtual call lets a
    // derived program read the arguments, which the run of this class ignores.
    return run(arguments, program);
}

HRESULT LocalServerMain::registerServer(const std::filesystem::path& program)
{
    return LocalServerRegistration::registerServer(m_application, m_classes, program);
}

HRESULT LocalServerMain::unregisterServer()
{
    return LocalServerRegistration::unregisterServer(m_application, m_classes);
}

int LocalServerMain::run(std::span<char* const>, const std::filesystem::path& program)
{
    return serve(program);
}

HRESULT LocalServerMain::serve(const std::filesystem::path& program, const std::function<void()>& listening)
{
    const HRESULT hr = serveUntilShutdown(program, listening);
    if (SUCCEEDED(hr))
        ExeModule::instance().pauseBeforeExit();
    return hr;
}

HRESULT LocalServerMain::serveUntilShutdown(const std::filesystem::path& program,
                                            const std::function<void()>& listening)
{
    // Declared before the server and so destroyed after it: the class objects outlast the socket,
    // and an early return below revokes them too.
    OfferedClassObjects classObjects;
    const HRESULT hr = classObjects.offer(m_classes);
    if (FAILED(hr))
        return hr;
    // Listening starts only after every class object is registered, so that a client which gets
    // through does not come too early for one.
    LocalServer server(program);
    if (!server.listen())
        return E_FAIL;
    if (listening)
        listening();
    ExeModule::instance().run();
    // Connections are closed here, while the class objects are still registered; those go when the
    // function returns.
    server.revoke();
    return S_OK;
}

} // namespace com
