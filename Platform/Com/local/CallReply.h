#pragma once
// What came back from a call into another process.

#include "Platform/Com/Variant.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace com {

struct CallReply {
    HRESULT result = S_OK;
    UINT argumentError = 0;
    VARIANT value;
    // The new values of VT_BYREF arguments, by their index in DISPPARAMS.
    std::vector<std::pair<std::uint32_t, VARIANT>> outArguments;
    // The error information the callee left with a failure (null texts when it left none).
    BSTR errorSource;
    BSTR errorDescription;
};

} // namespace com
