#pragma once
// The first frame of a connection waiting to be served, read by the server's accepting thread as its bytes
// arrive, without waiting for any. A client's first frame is its activation, a few dozen bytes: the connection
// counts as a client only once the whole of it is here, so that a peer that sends a byte, or a byte now and
// then, never takes a slot from one that speaks.

#include "Platform/Com/local/Frame.h"

#include <cstdint>
#include <vector>

namespace com {

class FirstFrame {
public:
    enum class Progress { partial, whole, refused };

    // Reads what has arrived of the frame, never beyond its end; refused when the peer has gone or sent what
    // no client of ours sends first.
    Progress readFrom(int descriptor);
    bool isWhole() const { return m_whole; }
    // The frame, once whole.
    Frame take();

private:
    // Once its bytes are here; nothing for a header no client sends.
    std::optional<FrameHeader> header() const;
    // 0 when the frame is not one a client sends first.
    std::size_t expectedBytes() const;

    std::vector<std::uint8_t> m_bytes;
    bool m_whole = false;
};

} // namespace com
