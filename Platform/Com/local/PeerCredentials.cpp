/*
 * Asks the kernel for the peer's credentials, which it recorded when the connection was set up, so
 * a later change of the peer's user does not show here.
 */
#include "Platform/Com/local/PeerCredentials.h"

#include <sys/socket.h>
#include <unistd.h>

namespace com {

namespace {

bool readCredentials(int socket, ucred& credentials)
{
    socklen_t size = sizeof credentials;
    return ::getsockopt(socket, SOL_SOCKET, SO_PEERCRED, &credentials, &size) == 0 && size == sizeof credentials;
}

} // namespace

bool PeerCredentials::isUser(int socket, uid_t allowedUser)
{
    ucred credentials{};
    return readCredentials(socket, credentials) && credentials.uid == allowedUser;
}

bool PeerCredentials::isOwnUser(int socket)
{
    // The effective user is compared because SO_PEERCRED reports the peer's effective user as
    // well.
    return isUser(socket, ::geteuid());
}

pid_t PeerCredentials::processOf(int socket)
{
    ucred credentials{};
    return readCredentials(socket, credentials) ? credentials.pid : 0;
}

} // namespace com
