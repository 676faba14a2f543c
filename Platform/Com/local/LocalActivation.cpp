#include "Platform/Com/local/LocalActivation.h"

#include "Platform/Com/ComObject.h"
#include "Platform/Com/ComPtr.h"
#include "Platform/Com/RegistryText.h"
#include "Platform/Com/ServerRegistration.h"
#include "Platform/Com/local/Connection.h"
#include "Platform/Com/local/LocalClassFactory.h"
#include "Platform/Com/local/ServerStarter.h"
#include "Platform/Text/CodePage.h"

#include <map>
#include <memory>
#include <mutex>

namespace com {

namespace {

// A server that is ending may take the connection and close it before it answers: the client then starts a
// new server, once.
constexpr int activationAttempts = 2;

struct ConnectionCache {
    std::mutex mutex;
    std::map<std::string, std::shared_ptr<Connection>> connections;
};

ConnectionCache& cache()
{
    // Never destroyed: proxies may outlive the statics of the process.
    static ConnectionCache* connections = new ConnectionCache();
    return *connections;
}

// A fresh connection replaces the cached one, which has failed. Null when the server cannot be reached.
std::shared_ptr<Connection> connectionTo(const std::filesystem::path& program, bool fresh)
{
    const LocalServerEndpoint endpoint(program);
    std::lock_guard lock(cache().mutex);
    std::shared_ptr<Connection>& cached = cache().connections[endpoint.serverName()];
    if (cached && !fresh && !cached->isClosed())
        return cached;
    int descriptor = endpoint.connect();
    if (descriptor < 0)
        descriptor = ServerStarter::connectOrStart(program, endpoint);
    cached = descriptor < 0 ? nullptr : Connection::start(descriptor);
    return cached;
}

} // namespace

std::optional<std::filesystem::path> LocalActivation::serverProgram(REFCLSID clsid)
{
    const auto command =
        RegistryText::read(HKEY_CLASSES_ROOT, ServerRegistration::clsidKey(clsid) + u"\\LocalServer32");
    if (!command || command->empty())
        return std::nullopt;
    std::u16string path = *command;
    if (path.front() == u'"') {
        const std::size_t closing = path.find(u'"', 1);
        path = path.substr(1, closing == std::u16string::npos ? std::u16string::npos : closing - 1);
    }
    std::filesystem::path program(platform::CodePage::utf16ToUtf8(path));
    if (program.filename().empty())
        return std::nullopt;
    return program;
}

HRESULT LocalActivation::createLocalInstance(REFCLSID clsid, REFIID iid, void** object)
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
    const auto program = serverProgram(clsid);
    if (!program)
        return REGDB_E_CLASSNOTREG;
    HRESULT hr = CO_E_SERVER_EXEC_FAILURE;
    for (int attempt = 0; attempt < activationAttempts; ++attempt) {
        const std::shared_ptr<Connection> connection = connectionTo(*program, attempt > 0);
        if (!connection)
            return CO_E_SERVER_EXEC_FAILURE;
        ComPtr<IUnknown> created;
        hr = connection->activate(clsid, created.put());
        if (SUCCEEDED(hr))
            return created->QueryInterface(iid, object);
        if (hr != RPC_E_DISCONNECTED)
            return hr;
    }
    return hr;
}

HRESULT LocalActivation::getClassObject(REFCLSID clsid, REFIID iid, void** object)
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
    if (!serverProgram(clsid))
        return REGDB_E_CLASSNOTREG;
    return ComObject<LocalClassFactory>::createFor(iid, object, clsid);
}

} // namespace com
