/*
 * Makes Echo callable through IDispatch by way of two constant tables.
 */
#include "bench/PlatformBench/EchoObject.h"

namespace platformbench {

std::span<const com::InterfaceEntry> EchoObject::interfaceMap()
{
    // Static, since the returned span only points at the array.
    static constexpr com::InterfaceEntry map[] = {com::interfaceEntry<EchoObject, IDispatch>()};
    return map;
}

std::span<const EchoObject::Member> EchoObject::dispatchMembers()
{
    // localCallRoundTrip passes this 1 to Invoke, so change both together.
    static constexpr Member members[] = {Member::method<&EchoObject::Echo>(u"Echo", 1)};
    return members;
}

HRESULT EchoObject::Echo(const VARIANT& value, VARIANT* echoed)
{
    *echoed = value;
    return S_OK;
}

} // namespace platformbench
