#pragma once
// Fires _IItemEvents::Changed through the item's connection point for _IItemEvents.

#include "Components/Model/TorvoLomar/TorvoLomarInterfaces.h"

#include "Platform/Com/ConnectionPointImpl.h"

namespace kvshared {

// T is the item class; it holds the connection point as a connection point container.
template <typename T>
class CProxy_IItemEvents {
public:
    // Every sink advised when firing starts hears the event; a failing sink does not stop the others.
    // Returns the result of the last call made, S_OK when no sink is connected.
    HRESULT Fire_Changed()
    {
        com::ConnectionPointImpl& point = static_cast<T*>(this)->connectionPoint(TORVOLOMARLib::IID__IItemEvents);
        HRESULT lastResult = S_OK;
        point.fire(
            [&lastResult](IUnknown* sink) {
                DISPPARAMS noArguments;
                VARIANT result;
                lastResult = static_cast<IDispatch*>(sink)->Invoke(TORVOLOMARLib::dispid::IItemEvents::Changed,
                                                                   IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD,
                                                                   &noArguments, &result, nullptr, nullptr);
                return S_OK;
            },
            com::FiringPolicy::continuePastFailures);
        return lastResult;
    }

protected:
    ~CProxy_IItemEvents() = default;
};

} // namespace kvshared
