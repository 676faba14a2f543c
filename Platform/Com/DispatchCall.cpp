/*
 * Checks an incoming call's argument list against what the member expects and reports back through
 * the caller's optional pointers.
 */
#include "Platform/Com/DispatchCall.h"

namespace com {

HRESULT DispatchCall::rejectArgument(UINT position, HRESULT hr) const
{
    // Turns the written position back into the DISPPARAMS index: of three arguments, the first
    // written (position 0) is index 2.
    if (m_argumentError)
        *m_argumentError = m_parameters.cArgs - 1 - position;
    return hr;
}

HRESULT DispatchCall::checkArguments(UINT expectedCount, WORD kind) const
{
    const bool isPut = (kind & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) != 0;
    if (m_parameters.cNamedArgs > 0) {
        const bool onlyThePutValue = isPut && m_parameters.cNamedArgs == 1 && m_parameters.rgdispidNamedArgs &&
                                     m_parameters.rgdispidNamedArgs[0] == DISPID_PROPERTYPUT;
        if (!onlyThePutValue)
            return DISP_E_NONAMEDARGS;
    }
    // The match is exact: an omitted argument is an error and gets no default.
    if (m_parameters.cArgs != expectedCount)
        return DISP_E_BADPARAMCOUNT;
    if (expectedCount > 0 && !m_parameters.rgvarg)
        return E_INVALIDARG;
    return S_OK;
}

void DispatchCall::setResult(VARIANT value) const
{
    if (m_result)
        *m_result = std::move(value);
}

} // namespace com
