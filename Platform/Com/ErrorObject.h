#pragma once
// The error information object a server leaves for its caller when a call fails.

#include "Platform/Com/ErrorInfo.h"
#include "Platform/Com/ObjectRoot.h"

namespace com {

class ErrorObject : public ObjectRoot, public IErrorInfo {
public:
    ErrorObject(REFIID iid, BSTR source, BSTR description);

    // Leaves the description for the calling thread and returns hr, so that a member can end with
    // `return ErrorObject::report(E_INVALIDARG, u"...", IID_IItem);`.
    static HRESULT report(HRESULT hr, const BSTR& description, REFIID iid = IID_NULL, const BSTR& source = {});
    // The description that the last failed call left for this thread, taken (cleared); empty when none.
    static BSTR takenDescription();

    static std::span<const InterfaceEntry> interfaceMap();

    HRESULT GetGUID(GUID* iid) override;
    HRESULT GetSource(BSTR* source) override;
    HRESULT GetDescription(BSTR* description) override;
    HRESULT GetHelpFile(BSTR* helpFile) override;
    HRESULT GetHelpContext(DWORD* helpContext) override;

private:
    IID m_iid;
    BSTR m_source;
    BSTR m_description;
};

} // namespace com
