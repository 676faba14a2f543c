/*
 * Turns a failed HRESULT into an exception, with the thread's error description as its message
 * where there is one.
 */
#include "Platform/Com/ComError.h"

#include "Platform/Com/ComPtr.h"
#include "Platform/Com/ErrorInfo.h"

#include <cstdio>

namespace com {

namespace {

std::string messageFor(HRESULT hr, const BSTR& description)
{
    if (!description.IsEmpty())
        return description.toUtf8();
    char text[32];
    std::snprintf(text, sizeof text, "Error 0x%08X", static_cast<unsigned>(hr));
    return text;
}

BSTR takeThreadDescription()
{
    ComPtr<IErrorInfo> errorInfo;
    BSTR description;
    // Without an error object the description stays null, and messageFor falls back to the code.
    if (GetErrorInfo(0, &errorInfo) == S_OK)
        errorInfo->GetDescription(&description);
    return description;
}

} // namespace

// The message is built from the members, since description has already been moved from; this
// relies on m_message being declared last.
ComError::ComError(HRESULT hr, BSTR description)
    : m_hr(hr), m_description(std::move(description)), m_message(messageFor(m_hr, m_description))
{
}

void ComError::check(HRESULT hr)
{
    if (FAILED(hr))
        throw ComError(hr, takeThreadDescription());
}

} // namespace com
