#pragma once
// The bytes of received frames that all the connections of this process hold at once, against
// ChannelLimits::frameBytesInFlight, with a share for each connection (SharedByteBudget: the bound divided among
// the connections whose frames hold bytes), so that a connection whose frames wait, however many, leaves the
// others room. A receiver takes from its connection's share before it reads more of a frame and gives it back
// when the frame is done with; one that cannot have it waits, reading nothing, until its frame's bound or until
// its peer has gone.

#include "Platform/Com/local/SharedByteBudget.h"

#include <cstddef>
#include <memory>

namespace com {

class FrameBudget {
public:
    // The frame bytes one connection holds.
    using Peer = SharedByteBudget::Share;
    static std::shared_ptr<Peer> newPeer();
    static std::size_t inUse();
};

} // namespace com
