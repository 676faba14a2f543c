#pragma once
// Who is at the other end of a Unix socket (SO_PEERCRED). Both ends of the local-server channel accept only a
// peer of their own user: the socket folder is private, and this check holds even when it is not.

#include <sys/types.h>

namespace com {

class PeerCredentials {
public:
    // False when the peer's user differs from allowedUser or cannot be read.
    static bool isUser(int socket, uid_t allowedUser);
    static bool isOwnUser(int socket);
    // The peer's process id, or 0 when it cannot be read.
    static pid_t processOf(int socket);
};

} // namespace com
