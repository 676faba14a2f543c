/*
 * Carries a failure's description from the member that fails to the caller that asks for it. The
 * failing side builds an object through report, which leaves it with SetErrorInfo; the calling
 * side collects the text through takenDescription. The object's fields are set once, in the
 * constructor, and the getters copy them out.
 */
#include "Platform/Com/ErrorObject.h"

#include "Platform/Com/ComObject.h"

namespace com {

namespace {

HRESULT copyOut(const BSTR& value, BSTR* target)
{
    if (!target)
        return E_POINTER;
    *target = value;
    return S_OK;
}

} // namespace

ErrorObject::ErrorObject(REFIID iid, BSTR source, BSTR description)
    : m_iid(iid), m_source(std::move(source)), m_description(std::move(description))
{
}

std::span<const InterfaceEntry> ErrorObject::interfaceMap()
{
    static constexpr InterfaceEntry map[] = {interfaceEntry<ErrorObject, IErrorInfo>()};
    return map;
}

HRESULT ErrorObject::report(HRESULT hr, const BSTR& description, REFIID iid, const BSTR& source)
{
    ComPtr<ComObject<ErrorObject>> error;
    // If the object cannot be created, the caller still gets its own hr, only without a
    // description.
    if (SUCCEEDED(ComObject<ErrorObject>::create(error, iid, source, description)))
        SetErrorInfo(0, error.get());
    return hr;
}

BSTR ErrorObject::takenDescription()
{
    ComPtr<IErrorInfo> error;
    BSTR description(u"");
    // S_FALSE, meaning nothing was left, is also a success code, so SUCCEEDED would not do here.
    if (GetErrorInfo(0, error.put()) == S_OK && error)
        error->GetDescription(&description);
    return description;
}

HRESULT ErrorObject::GetGUID(GUID* iid)
{
    if (!iid)
        return E_POINTER;
    *iid = m_iid;
    return S_OK;
}

HRESULT ErrorObject::GetSource(BSTR* source) { return copyOut(m_source, source); }

HRESULT ErrorObject::GetDescription(BSTR* description) { return copyOut(m_description, description); }

HRESULT ErrorObject::GetHelpFile(BSTR* helpFile) { return copyOut(BSTR(), helpFile); }

HRESULT ErrorObject::GetHelpContext(DWORD* helpContext)
{
    if (!helpContext)
        return E_POINTER;
    *helpContext = 0;
    return S_OK;
}

} // namespace com
