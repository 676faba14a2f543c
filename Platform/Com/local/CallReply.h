#pragma once
// What came back from a call into another process.

#include "Platform/Com/Variant.h"

#include <cstdint>
#include <optional>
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

// A call sent whose reply has not been awaited yet: a caller may have calls to several peers under way at once.
struct PendingCall {
    std::uint64_t callId = 0;
    UINT argumentCount = 0;
    // The failure that kept the call from being sent, when there was one.
    std::optional<CallReply> refusal;
    bool sent = false;
    // False for a call sent with callWithoutReply: it has no reply to await.
    bool replyWanted = true;
};

} // namespace com
