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
#include <stdexcept>

namespace com {

namespace {

// A server that is ending may take the connection and close it before it answers: the client then starts a
// new server, once.
constexpr int activationAttempts = 2;

// One entry per server program. Its own lock is held while the program is reached or started, so that a
// start (seconds at most) delays only the clients of that program.
struct ServerConnection {
    std::mutex mutex;
    std::shared_ptr<Connection> connection;
};

struct ConnectionCache {
    std::mutex mutex;
    std::map<std::string, std::shared_ptr<ServerConnection>> servers;
};

ConnectionCache& cache()
{
    // Never destroyed: proxies may outlive the statics of the process.
    static ConnectionCache* connections = new ConnectionCache();
    return *connections;
}

std::shared_ptr<ServerConnection> serverEntry(const std::string& serverName)
{
    std::lock_guard lock(cache().mutex);
    std::shared_ptr<ServerConnection>& entry = cache().servers[serverName];
    if (!entry)
        entry = std::make_shared<ServerConnection>();
    return entry;
}

// A fresh connection replaces the cached one, which has failed. Null when the server cannot be reached.
std::shared_ptr<Connection> connectionTo(const std::filesystem::path& program, bool fresh)
{
    const LocalServerEndpoint endpoint(program);
    const std::shared_ptr<ServerConnection> server = serverEntry(endpoint.serverName());
    std::lock_guard lock(server->mutex);
    std::shared_ptr<Connection>& cached = server->connection;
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
        std::shared_ptr<Connection> connection;
        try {
            connection = connectionTo(*program, attempt > 0);
        } catch (const std::exception&) {
            // The runtime folder is unusable (another user's, a link, not makeable): nobody is reached.
            return E_ACCESSDENIED;
        }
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
