#pragma once
// An object served over a connection in the channel tests: each member exercises one way a value crosses.

#include "Platform/Com/DispatchImpl.h"
#include "Platform/Com/ObjectRoot.h"

#include <functional>
#include <thread>
#include <vector>

namespace comlocaltest {

inline constexpr CLSID CLSID_ChannelTestObject = com::guid("7C5D1A2B-3E4F-4A5B-8C6D-7E8F90A1B2C3");

// Dispids: Echo 1, Swap 2, CallBack 3, IsSelf 4, Fail 5, Wait 6.
class ChannelTestObject : public com::ObjectRoot, public com::DispatchImpl<ChannelTestObject> {
public:
    ChannelTestObject() { lastCreatingThread = std::this_thread::get_id(); }
    ~ChannelTestObject();
    static std::span<const com::InterfaceEntry> interfaceMap();
    using Member = com::DispatchMember<ChannelTestObject>;
    static std::span<const Member> dispatchMembers();

    HRESULT Echo(const VARIANT& value, VARIANT* echoed);
    // Calls Echo as a client does.
    static HRESULT callEcho(IDispatch& object, VARIANT value, VARIANT* echoed);
    // Puts "swapped" into text and returns what it held.
    HRESULT Swap(BSTR* text, BSTR* old);
    // Calls the callback's member 1 with the value before it answers.
    HRESULT CallBack(IDispatch* callback, LONG value);
    HRESULT IsSelf(IDispatch* other, VARIANT_BOOL* same);
    // Fails with E_FAIL, leaving the description "refused by the test" from the source "ChannelTest".
    HRESULT Fail();
    // Answers after the given number of milliseconds: a slow method.
    HRESULT Wait(LONG milliseconds);

    // Set to true when an instance is destroyed.
    static inline bool* destroyed = nullptr;
    // The values of the calls of Echo that instances have served, in the order served.
    static inline std::vector<VARIANT> servedEchoes;
    // The thread that created the newest instance.
    static inline std::thread::id lastCreatingThread;
};

// A callback in the calling process: member 1 records its value.
class Callback : public com::ObjectRoot, public com::DispatchImpl<Callback> {
public:
    static std::span<const com::InterfaceEntry> interfaceMap();
    using Member = com::DispatchMember<Callback>;
    static std::span<const Member> dispatchMembers();

    HRESULT Called(LONG value);

    std::vector<LONG> values;
    // The thread each call ran on.
    std::vector<std::thread::id> threads;
};

} // namespace comlocaltest
