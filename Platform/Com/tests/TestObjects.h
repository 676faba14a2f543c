#pragma once
// Objects built inside the test program: a dispatch class with one member of each shape, an event
// source, and a sink that records what it hears and can misbehave on purpose.

#include "Platform/Com/ConnectionPointContainerImpl.h"
#include "Platform/Com/DispatchImpl.h"
#include "Platform/Com/ObjectRoot.h"

#include <functional>
#include <vector>

namespace comtest {

struct ICalculator : IDispatch {
    virtual HRESULT Add(LONG left, LONG right, LONG* sum) = 0;
    virtual HRESULT get_Name(BSTR* name) = 0;
    virtual HRESULT put_Name(const BSTR& name) = 0;
    virtual HRESULT get_Flag(VARIANT_BOOL* flag) = 0;
    virtual HRESULT put_Flag(VARIANT_BOOL flag) = 0;
    // Fills text through a VT_BYREF argument and returns its old length.
    virtual HRESULT Swap(BSTR* text, LONG* oldLength) = 0;
    // The Name of another calculator reached through its IDispatch.
    virtual HRESULT NameOf(ICalculator* other, BSTR* name) = 0;
    virtual HRESULT get__NewEnum(IUnknown** enumerator) = 0;
    // Answers 1413, a success code that callers compare with S_OK.
    virtual HRESULT LineAt(LONG line, BSTR* text) = 0;
    virtual HRESULT Scale(double factor, double* scaled) = 0;

protected:
    ~ICalculator() = default;
};
COM_INTERFACE_ID(ICalculator, "5B3C1D2E-0A0B-4C0D-8E0F-101112131401")

// The event interface of the event source, a dispatch interface: Changed(long value), dispid 1.
inline constexpr IID IID__ISourceEvents = com::guid("5B3C1D2E-0A0B-4C0D-8E0F-101112131402");

class Calculator : public com::ObjectRoot, public com::DispatchImpl<Calculator, ICalculator> {
public:
    static std::span<const com::InterfaceEntry> interfaceMap();
    using Member = com::DispatchMember<Calculator>;
    static std::span<const Member> dispatchMembers();

    HRESULT Add(LONG left, LONG right, LONG* sum) override;
    HRESULT get_Name(BSTR* name) override;
    HRESULT put_Name(const BSTR& name) override;
    HRESULT get_Flag(VARIANT_BOOL* flag) override;
    HRESULT put_Flag(VARIANT_BOOL flag) override;
    HRESULT Swap(BSTR* text, LONG* oldLength) override;
    HRESULT NameOf(ICalculator* other, BSTR* name) override;
    HRESULT get__NewEnum(IUnknown** enumerator) override;
    HRESULT LineAt(LONG line, BSTR* text) override;
    HRESULT Scale(double factor, double* scaled) override;

private:
    BSTR m_name;
    VARIANT_BOOL m_flag = VARIANT_FALSE;
};

class EventSource : public com::ObjectRoot, public com::ConnectionPointContainerImpl {
public:
    EventSource();
    static std::span<const com::InterfaceEntry> interfaceMap();

    HRESULT fireChanged(LONG value, com::FiringPolicy policy);
};

// Hears Changed(value) and runs the behaviour the test gave it.
class RecordingSink : public com::ObjectRoot, public com::DispatchImpl<RecordingSink> {
public:
    ~RecordingSink();
    static std::span<const com::InterfaceEntry> interfaceMap();
    using Member = com::DispatchMember<RecordingSink>;
    static std::span<const Member> dispatchMembers();

    HRESULT Changed(LONG value);

    std::vector<LONG> heard;
    std::function<HRESULT()> onChanged;
    // Set when the sink is destroyed, so that a test can tell it outlived a call.
    bool* destroyed = nullptr;
};

} // namespace comtest
