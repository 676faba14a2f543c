#pragma once
// One call arriving through IDispatch::Invoke: its arguments in the caller's order and where the result goes.

#include "Platform/Com/Variant.h"

namespace com {

class DispatchCall {
public:
    DispatchCall(const DISPPARAMS& parameters, VARIANT* result, UINT* argumentError)
        : m_parameters(parameters), m_result(result), m_argumentError(argumentError)
    {
    }

    UINT argumentCount() const { return m_parameters.cArgs; }
    // The argument at position (0 = the first the caller wrote; DISPPARAMS keeps them last first).
    const VARIANT& argument(UINT position) const { return m_parameters.rgvarg[m_parameters.cArgs - 1 - position]; }
    // Names the argument that did not convert, as its index in DISPPARAMS, and returns hr.
    HRESULT rejectArgument(UINT position, HRESULT hr) const;
    // Checks the count and that no named argument other than a put's value was given.
    HRESULT checkArguments(UINT expectedCount, WORD kind) const;
    void setResult(VARIANT value) const;

private:
    const DISPPARAMS& m_parameters;
    VARIANT* m_result;
    UINT* m_argumentError;
};

} // namespace com
