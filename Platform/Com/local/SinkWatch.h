#pragma once
// Lets an event source drop a sink whose process has gone as soon as its connection closes, not at the next
// event that fails on it, so that the sink's proxy and socket go with it.

#include "Platform/Com/Unknown.h"

#include <functional>
#include <memory>

namespace com {

class SinkWatch {
public:
    // When sink is a proxy of an object in another process: runs drop on this thread once that process is
    // gone, provided alive has not expired by then (the source still exists). Nothing for a sink of this
    // process.
    static void dropWhenGone(IUnknown* sink, std::weak_ptr<void> alive, std::function<void()> drop);
    // Whether sink is a proxy whose process is gone.
    static bool isGone(IUnknown* sink);
};

} // namespace com
