#pragma once
// IExternalConnection: an object that follows which other processes hold it. The local-server channel tells it
// when a connection starts holding it and when a connection lets it go (its peer released it, or went), so
// that a server can end what it made for a client once no client holds it any more.

#include "Platform/Com/Unknown.h"

// A connection that keeps the object alive.
inline constexpr DWORD EXTCONN_STRONG = 1;

struct IExternalConnection : IUnknown {
    // Both give the number of connections that hold the object now.
    virtual DWORD AddConnection(DWORD extconn, DWORD reserved) = 0;
    virtual DWORD ReleaseConnection(DWORD extconn, DWORD reserved, BOOL fLastReleaseCloses) = 0;

protected:
    ~IExternalConnection() = default;
};
COM_INTERFACE_ID(IExternalConnection, "00000019-0000-0000-C000-000000000046")
