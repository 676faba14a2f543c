#pragma once
// Who made the call that the current thread is serving: a connection sets the peer's user (read from the
// socket with SO_PEERCRED) and itself for as long as it runs a call from another process, so that an object can
// tell its caller without trusting what the caller says of itself. Calls nest (a thread waiting for its own reply
// serves incoming calls), so each scope gives back the one it covered.

#include <optional>
#include <sys/types.h>

namespace com {

class Connection;

class CallContext {
public:
    class Scope {
    public:
        explicit Scope(std::optional<uid_t> peerUser, const Connection* connection = nullptr);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        std::optional<uid_t> m_covered;
        const Connection* m_coveredConnection;
        bool m_coveredWasSet;
    };

    // The user of the process whose call is running; this process's own user when the call came from
    // inside the process; nothing when the peer's user could not be read.
    static std::optional<uid_t> peerUser();
    // The connection the running call came by; none when the call came from inside the process.
    static const Connection* connection();
    // The user at the other end of a Unix socket, or nothing when it cannot be read.
    static std::optional<uid_t> peerUserOf(int socket);
};

} // namespace com
