/*
 * Gives the channel tests something to call: an object whose methods answer, change an argument,
 * call back, fail or wait, and a callback that records what reached it. Callers come in through
 * Invoke, which picks the method by its number in the member tables. Creation, destruction and
 * served echoes are noted in statics, so a test can check them without a pointer to the instance.
 */
#include "Platform/Com/local/tests/ChannelTestObject.h"

#include "Platform/Com/ComPtr.h"
#include "Platform/Com/ErrorObject.h"

namespace comlocaltest {

ChannelTestObject::~ChannelTestObject()
{
    if (destroyed)
        *destroyed = true;
}

std::span<const com::InterfaceEntry> ChannelTestObject::interfaceMap()
{
    static constexpr com::InterfaceEntry map[] = {com::interfaceEntry<ChannelTestObject, IDispatch>()};
    return map;
}

std::span<const ChannelTestObject::Member> ChannelTestObject::dispatchMembers()
{
    // Tests call by these numbers, so a changed number must change there too.
    static constexpr Member members[] = {
        Member::method<&ChannelTestObject::Echo>(u"Echo", 1),
        Member::method<&ChannelTestObject::Swap>(u"Swap", 2),
        Member::method<&ChannelTestObject::CallBack>(u"CallBack", 3),
        Member::method<&ChannelTestObject::IsSelf>(u"IsSelf", 4),
        Member::method<&ChannelTestObject::Fail>(u"Fail", 5),
        Member::method<&ChannelTestObject::Wait>(u"Wait", 6),
    };
    return members;
}

HRESULT ChannelTestObject::Echo(const VARIANT& value, VARIANT* echoed)
{
    *echoed = value;
    // The list is shared by all instances and outlives them; a test that compares it empties it
    // first.
    servedEchoes.push_back(value);
    return S_OK;
}

HRESULT ChannelTestObject::callEcho(IDispatch& object, VARIANT value, VARIANT* echoed)
{
    DISPPARAMS parameters{&value, nullptr, 1, 0};
    return object.Invoke(1, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &parameters, echoed, nullptr, nullptr);
}

HRESULT ChannelTestObject::Swap(BSTR* text, BSTR* old)
{
    *old = *text;
    *text = BSTR(u"swapped");
    return S_OK;
}

HRESULT ChannelTestObject::CallBack(IDispatch* callback, LONG value)
{
    if (!callback)
        return E_POINTER;
    VARIANT argument(value);
    DISPPARAMS parameters{&argument, nullptr, 1, 0};
    VARIANT result;
    return callback->Invoke(1, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &parameters, &result, nullptr,
                            nullptr);
}

HRESULT ChannelTestObject::IsSelf(IDispatch* other, VARIANT_BOOL* same)
{
    // COM identity is decided on the IUnknown pointers, as other interface pointers of one object
    // may differ. A null other leaves theirs null, and the answer is VARIANT_FALSE.
    com::ComPtr<IUnknown> mine;
    com::ComPtr<IUnknown> theirs;
    QueryInterface(IID_IUnknown, mine.putVoid());
    if (other)
        other->QueryInterface(IID_IUnknown, theirs.putVoid());
    *same = mine.get() == theirs.get() ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
}

HRESULT ChannelTestObject::Fail()
{
    return com::ErrorObject::report(E_FAIL, u"refused by the test", IID_NULL, u"ChannelTest");
}

HRESULT ChannelTestObject::Wait(LONG milliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    return S_OK;
}

std::span<const com::InterfaceEntry> Callback::interfaceMap()
{
    static constexpr com::InterfaceEntry map[] = {com::interfaceEntry<Callback, IDispatch>()};
    return map;
}

std::span<const Callback::Member> Callback::dispatchMembers()
{
    static constexpr Member members[] = {Member::method<&Callback::Called>(u"Called", 1)};
    return members;
}

HRESULT Callback::Called(LONG value)
{
    values.push_back(value);
    // Pushed together with the value, so the same index in both lists belongs to one call.
    threads.push_back(std::this_thread::get_id());
    return S_OK;
}

} // namespace comlocaltest
