/*
 * Maps interface ids to proxy factories in one table for the process, which starts with the two
 * connection point interfaces and is read and changed under its mutex.
 */
#include "Platform/Com/local/ProxyFactories.h"

#include "Platform/Com/local/ConnectionPointContainerProxy.h"
#include "Platform/Com/local/ConnectionPointProxy.h"

#include <map>
#include <mutex>

namespace com {

namespace {

struct FactoryTable {
    std::mutex mutex;
    std::map<IID, ProxyFactories::Factory> factories{
        {IID_IConnectionPointContainer, &TypedProxy<IConnectionPointContainer>::create<ConnectionPointContainerProxy>},
        {IID_IConnectionPoint, &TypedProxy<IConnectionPoint>::create<ConnectionPointProxy>},
    };
};

FactoryTable& table()
{
    // Built on first use, so add can already be called while other files' statics are being
    // initialised.
    static FactoryTable factories;
    return factories;
}

} // namespace

void ProxyFactories::add(REFIID iid, Factory factory)
{
    std::lock_guard lock(table().mutex);
    // A second add for the same iid replaces the first.
    table().factories[iid] = factory;
}

ProxyFactories::Factory ProxyFactories::find(REFIID iid)
{
    std::lock_guard lock(table().mutex);
    const auto found = table().factories.find(iid);
    // The pointer is copied out, so the caller runs the factory without the lock.
    return found == table().factories.end() ? nullptr : found->second;
}

} // namespace com
