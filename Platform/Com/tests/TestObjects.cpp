/*
 * Supplies COM objects that tests call directly or through IDispatch. Each class gives its
 * interfaces and its dispatch members as static tables, which the base templates use to answer
 * queries and calls by name or dispid. EventSource fires dispid 1 on the connection point of
 * IID__ISourceEvents, and a connected RecordingSink receives that as Changed.
 */
#include "Platform/Com/tests/TestObjects.h"

#include "Platform/Com/ComObject.h"
#include "Platform/Com/VariantEnumerator.h"

namespace comtest {

std::span<const com::InterfaceEntry> Calculator::interfaceMap()
{
    static constexpr com::InterfaceEntry map[] = {
        com::interfaceEntry<Calculator, ICalculator>(),
        com::interfaceEntryVia<Calculator, IDispatch, ICalculator>(),
    };
    return map;
}

std::span<const Calculator::Member> Calculator::dispatchMembers()
{
    // A property's get and put share one dispid and are told apart by the kind of call. The name
    // list covers the arguments only: Add names left and right, while sum is its result.
    static constexpr Member members[] = {
        Member::method<&Calculator::Add>(u"Add", 1, u"left,right"),
        Member::propertyGet<&Calculator::get_Name>(u"Name", 2),
        Member::propertyPut<&Calculator::put_Name>(u"Name", 2),
        Member::propertyGet<&Calculator::get_Flag>(u"Flag", 3),
        Member::propertyPut<&Calculator::put_Flag>(u"Flag", 3),
        Member::method<&Calculator::Swap>(u"Swap", 4, u"text"),
        Member::method<&Calculator::NameOf>(u"NameOf", 5, u"other"),
        Member::propertyGet<&Calculator::get__NewEnum>(u"_NewEnum", DISPID_NEWENUM),
        Member::method<&Calculator::LineAt>(u"LineAt", 6, u"line"),
        Member::method<&Calculator::Scale>(u"Scale", 7, u"factor"),
    };
    return members;
}

HRESULT Calculator::Add(LONG left, LONG right, LONG* sum)
{
    *sum = left + right;
    return S_OK;
}

HRESULT Calculator::get_Name(BSTR* name)
{
    *name = m_name;
    return S_OK;
}

HRESULT Calculator::put_Name(const BSTR& name)
{
    m_name = name;
    return S_OK;
}

HRESULT Calculator::get_Flag(VARIANT_BOOL* flag)
{
    *flag = m_flag;
    return S_OK;
}

HRESULT Calculator::put_Flag(VARIANT_BOOL flag)
{
    m_flag = flag;
    return S_OK;
}

// The length is taken before text is overwritten. With the name "abc" and text "hello", the caller
// gets 5 and "abc"; the stored name does not change.
HRESULT Calculator::Swap(BSTR* text, LONG* oldLength)
{
    *oldLength = static_cast<LONG>(text->Length());
    *text = m_name;
    return S_OK;
}

// Asks through the interface instead of reading m_name, so other may be any implementation of
// ICalculator.
HRESULT Calculator::NameOf(ICalculator* other, BSTR* name)
{
    if (!other)
        return E_POINTER;
    return other->get_Name(name);
}

// Three elements of different kinds, a long, a string and a double, so that an enumeration has to
// carry each kind through.
HRESULT Calculator::get__NewEnum(IUnknown** enumerator)
{
    return com::VariantEnumerator::create({VARIANT(LONG{1}), VARIANT(u"two"), VARIANT(3.5)}, enumerator);
}

HRESULT Calculator::LineAt(LONG line, BSTR* text)
{
    constexpr HRESULT invalidIndex = 1413;
    if (line != 0)
        return invalidIndex;
    *text = u"first";
    return S_OK;
}

HRESULT Calculator::Scale(double factor, double* scaled)
{
    *scaled = factor * 2;
    return S_OK;
}

EventSource::EventSource() : ConnectionPointContainerImpl({IID__ISourceEvents}) {}

std::span<const com::InterfaceEntry> EventSource::interfaceMap()
{
    static constexpr com::InterfaceEntry map[] = {com::interfaceEntry<EventSource, IConnectionPointContainer>()};
    return map;
}

HRESULT EventSource::fireChanged(LONG value, com::FiringPolicy policy)
{
    VARIANT argument(value);
    // One positional argument and no named ones. The VARIANT is a local that the parameters point
    // to, so it has to last until fireInvoke returns.
    DISPPARAMS parameters{&argument, nullptr, 1, 0};
    return connectionPoint(IID__ISourceEvents).fireInvoke(1, parameters, policy);
}

std::span<const com::InterfaceEntry> RecordingSink::interfaceMap()
{
    // An event interface is IDispatch under an IID of its own. Without the second entry, a source
    // asking for IID__ISourceEvents would be refused although the sink can take the call.
    static constexpr com::InterfaceEntry map[] = {
        com::interfaceEntry<RecordingSink, IDispatch>(),
        com::interfaceEntryFor<RecordingSink, IDispatch>(IID__ISourceEvents),
    };
    return map;
}

std::span<const RecordingSink::Member> RecordingSink::dispatchMembers()
{
    static constexpr Member members[] = {Member::method<&RecordingSink::Changed>(u"Changed", 1, u"value")};
    return members;
}

RecordingSink::~RecordingSink()
{
    // Optional: the flag belongs to the test and must outlive the sink.
    if (destroyed)
        *destroyed = true;
}

HRESULT RecordingSink::Changed(LONG value)
{
    // Recorded before the behaviour runs, so a call counts as heard even when onChanged fails.
    // With no behaviour set the answer is S_OK.
    heard.push_back(value);
    return onChanged ? onChanged() : S_OK;
}

} // namespace comtest
