#include "Platform/Com/local/FrameBudget.h"

#include "Platform/Com/local/ChannelLimits.h"

namespace com {

namespace {

SharedByteBudget& framesInFlight()
{
    // Never destroyed: receiving threads may outlive the statics of the process.
    static SharedByteBudget* budget = new SharedByteBudget([] { return ChannelLimits::frameBytesInFlight(); },
                                                           SharedByteBudget::dividedAmongHolders);
    return *budget;
}

} // namespace

std::shared_ptr<FrameBudget::Peer> FrameBudget::newPeer()
{
    return std::make_shared<Peer>(framesInFlight());
}

std::size_t FrameBudget::inUse()
{
    return framesInFlight().inUse();
}

} // namespace com
