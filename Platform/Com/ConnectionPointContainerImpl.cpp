/*
 * Creates one connection point per listed interface at construction and only looks them up
 * afterwards. Each point is held by its own unique_ptr, so its address stays the same for as long
 * as the source lives. Outside callers get an HRESULT from FindConnectionPoint, while the source's
 * own code gets a reference or an exception from connectionPoint.
 */
#include "Platform/Com/ConnectionPointContainerImpl.h"

#include <stdexcept>

namespace com {

ConnectionPointContainerImpl::ConnectionPointContainerImpl(std::initializer_list<IID> outgoingInterfaces)
{
    for (const IID& iid : outgoingInterfaces)
        m_points.push_back(std::make_unique<ConnectionPointImpl>(*this, iid));
}

ConnectionPointImpl* ConnectionPointContainerImpl::find(REFIID iid)
{
    for (const auto& point : m_points) {
        if (point->connectionInterface() == iid)
            return point.get();
    }
    return nullptr;
}

ConnectionPointImpl& ConnectionPointContainerImpl::connectionPoint(REFIID iid)
{
    ConnectionPointImpl* point = find(iid);
    if (!point)
        throw std::logic_error("no connection point for " + GuidText::formatUtf8(iid));
    return *point;
}

HRESULT ConnectionPointContainerImpl::EnumConnectionPoints(IEnumConnectionPoints** points)
{
    if (points)
        *points = nullptr;
    return E_NOTIMPL;
}

HRESULT ConnectionPointContainerImpl::FindConnectionPoint(REFIID iid, IConnectionPoint** point)
{
    if (!point)
        return E_POINTER;
    *point = find(iid);
    // Set to null by find on a miss, so the caller never reads a stale pointer.
    if (!*point)
        return CONNECT_E_NOCONNECTION;
    (*point)->AddRef();
    return S_OK;
}

} // namespace com
