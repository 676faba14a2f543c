#pragma once
// Typed proxies for the interfaces with methods of their own that cross processes (the trace object's,
// connection points): each wraps the generic proxy and calls Invoke with the dispids of the interface's
// member table. A client registers the factory of an interface before it asks a remote object for it.

#include "Platform/Com/Dispatch.h"

namespace com {

class ProxyFactories {
public:
    // Makes the typed proxy for iid over the generic proxy (which it keeps) and gives one reference.
    using Factory = HRESULT (*)(IDispatch* generic, void** typed);

    static void add(REFIID iid, Factory factory);
    // Null when no typed proxy is known for iid.
    static Factory find(REFIID iid);
};

} // namespace com
