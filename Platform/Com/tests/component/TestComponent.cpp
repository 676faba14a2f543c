// A small in-process server for the component layer's tests: KvTest.Widget and KvTest.Gauge.

#include "Platform/Com/tests/component/TestComponentInterfaces.h"

#include "Platform/Com/ClassFactoryImpl.h"
#include "Platform/Com/DispatchImpl.h"
#include "Platform/Com/ErrorObject.h"
#include "Platform/Com/ServerExports.h"
#include "Platform/Com/SupportErrorInfoImpl.h"

namespace kvtest {

namespace {

// Gives clients strings in both directions, a property and a failure to call. Error information is
// declared for IID_IWidget, the same interface Fail reports under; the two must agree for a client
// that asks ISupportErrorInfo before it reads the error.
class Widget : public com::ObjectRoot,
               public com::DispatchImpl<Widget, IWidget>,
               public com::SupportErrorInfoImpl<IID_IWidget> {
public:
    static std::span<const com::InterfaceEntry> interfaceMap()
    {
        static constexpr com::InterfaceEntry map[] = {
            com::interfaceEntry<Widget, IWidget>(),
            com::interfaceEntryVia<Widget, IDispatch, IWidget>(),
            com::interfaceEntry<Widget, ISupportErrorInfo>(),
        };
        return map;
    }

    using Member = com::DispatchMember<Widget>;
    static std::span<const Member> dispatchMembers()
    {
        // The dispids are the constants of the shared header, so callers and this table cannot
        // drift apart. Count appears twice under one dispid, once for get and once for put.
        static constexpr Member members[] = {
            Member::method<&Widget::Echo>(u"Echo", dispidEcho, u"text"),
            Member::method<&Widget::IsNullText>(u"IsNullText", dispidIsNullText, u"text"),
            Member::propertyGet<&Widget::get_Count>(u"Count", dispidCount),
            Member::propertyPut<&Widget::put_Count>(u"Count", dispidCount),
            Member::method<&Widget::Fail>(u"Fail", dispidFail, u"description"),
        };
        return members;
    }

    HRESULT Echo(const BSTR& text, BSTR* result) override
    {
        if (!result)
            return E_POINTER;
        *result = text;
        return S_OK;
    }
    // Tells a null string from an empty one, which a comparison of text or length would not.
    // VARIANT_TRUE is -1, not 1, so the result is chosen explicitly and not converted from bool.
    HRESULT IsNullText(const BSTR& text, VARIANT_BOOL* isNull) override
    {
        if (!isNull)
            return E_POINTER;
        *isNull = text.IsNull() ? VARIANT_TRUE : VARIANT_FALSE;
        return S_OK;
    }
    HRESULT get_Count(LONG* count) override
    {
        if (!count)
            return E_POINTER;
        *count = m_count;
        return S_OK;
    }
    HRESULT put_Count(LONG count) override
    {
        m_count = count;
        return S_OK;
    }
    HRESULT Fail(const BSTR& description) override
    {
        // The source name repeats the ProgID in the class table below; rename both together.
        return com::ErrorObject::report(E_INVALIDARG, description, IID_IWidget, u"KvTest.Widget");
    }

private:
    LONG m_count = 0;
};

// Offers nothing beyond IUnknown: it can be created and queried, and its use lies in how it is
// registered.
class Gauge : public com::ObjectRoot, public IUnknown {
public:
    static std::span<const com::InterfaceEntry> interfaceMap()
    {
        static constexpr com::InterfaceEntry map[] = {com::interfaceEntry<Gauge, IUnknown>()};
        return map;
    }
};

// The class table keeps the address of this entry, so it has to be a constant with static storage.
constexpr com::ControlRegistration gaugeControl{.miscStatus = u"131473", .toolboxBitmap = 1, .version = u"1.0"};

// The two entries set different optional parts: Widget names a type library but no threading
// model, Gauge a threading model and a control entry but no type library. Fields not named keep
// their defaults.
constexpr com::ClassEntry classes[] = {
    {.clsid = CLSID_Widget,
     .progId = u"KvTest.Widget",
     .description = u"Widget Class",
     .getClassObject = &com::ClassFactoryImpl<Widget>::getClassObject,
     .typeLibrary = u"{6A0C6E55-2B8E-4C4B-9E0B-1F2A3B4C5D00}"},
    {.clsid = CLSID_Gauge,
     .progId = u"KvTest.Gauge",
     .description = u"Gauge Class",
     .getClassObject = &com::ClassFactoryImpl<Gauge>::getClassObject,
     .threadingModel = u"Apartment",
     .control = &gaugeControl},
};

} // namespace

} // namespace kvtest

// Stands outside the namespaces, hence the qualified name. The table is in an unnamed namespace
// and can be reached only from this source file, so the exports have to be made here.
KELVANE_SERVER_EXPORTS(kvtest::classes)
