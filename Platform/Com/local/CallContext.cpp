/*
 * Keeps a record, per thread, of the caller being served. A Scope saves the current record,
 * installs its own and puts the saved one back when destroyed. Scopes must therefore end in
 * reverse order, on the thread that made them.
 */
#include "Platform/Com/local/CallContext.h"

#include <sys/socket.h>
#include <unistd.h>

namespace com {

namespace {

struct CurrentCall {
    bool isSet = false;
    std::optional<uid_t> peerUser;
    const Connection* connection = nullptr;
};

thread_local CurrentCall currentCall;

} // namespace

CallContext::Scope::Scope(std::optional<uid_t> peerUser, const Connection* connection)
    : m_covered(currentCall.peerUser), m_coveredConnection(currentCall.connection),
      m_coveredWasSet(currentCall.isSet)
{
    currentCall = {true, peerUser, connection};
}

CallContext::Scope::~Scope()
{
    currentCall = {m_coveredWasSet, m_covered, m_coveredConnection};
}

std::optional<uid_t> CallContext::peerUser()
{
    // A set record with no user means an unreadable peer, which must not pass for this process's
    // own user.
    return currentCall.isSet ? currentCall.peerUser : std::optional<uid_t>(::geteuid());
}

const Connection* CallContext::connection()
{
    return currentCall.connection;
}

std::optional<uid_t> CallContext::peerUserOf(int socket)
{
    ucred credentials{};
    socklen_t size = sizeof credentials;
    if (::getsockopt(socket, SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0 || size != sizeof credentials)
        return std::nullopt;
    return credentials.uid;
}

} // namespace com
