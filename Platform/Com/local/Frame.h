#pragma once
// The frames of the local-server channel. One connection per client process carries frames both ways:
//   call:    call id, object id, operation, interface id, dispid, flags, arguments (last first, as DISPPARAMS)
//   reply:   call id, HRESULT, argument error, result, then the VT_BYREF arguments' new values by index
//   release: object id, number of references the receiver lets go of
// An interface pointer crosses as an object id: see Connection.

#include "Platform/Com/ComTypes.h"
#include "Platform/Com/local/FrameBuffer.h"

#include <cstdint>
#include <optional>
#include <span>

namespace com {

enum class FrameKind : std::uint8_t { call = 1, reply = 2, release = 3 };

// What a call asks of the object it names. Activation goes to object 0, the server's class table.
enum class CallOperation : std::uint8_t {
    activate = 1,
    queryInterface = 2,
    getIdsOfNames = 3,
    invoke = 4,
    findConnectionPoint = 5,
    advise = 6,
    unadvise = 7,
};

// A bit of a call's flags that no DISPATCH_ flag uses: the caller wants no reply, so the receiver runs the call in
// its turn and sends nothing back. A receiver without it would pass it to the object with the other flags (which
// looks at its DISPATCH_ bits only) and reply; the caller drops that reply as one to no call it waits for.
inline constexpr WORD callWithoutReply = 0x8000;

struct Frame {
    FrameKind kind = FrameKind::call;
    FrameBuffer payload;
    // The frame's bytes could not be held (FrameBudget): only its first ones are kept, the rest were read
    // past, so that its sender can be told why instead of losing the connection.
    bool refused = false;
};

// A payload larger than this is no frame of ours: the connection is dropped.
inline constexpr std::uint32_t maximumFramePayload = 64u * 1024 * 1024;

// The 4-byte length and the 1-byte kind in front of every payload.
struct FrameHeader {
    static constexpr std::size_t size = 5;
    FrameKind kind = FrameKind::call;
    std::uint32_t length = 0;

    // Nothing for a kind no writer of ours sends or a length above the frame limit.
    static std::optional<FrameHeader> read(std::span<const std::uint8_t, size> bytes);
};

} // namespace com
