#pragma once
// Work the user has to wait for (a compile, say) runs on a thread of its own, so that the windows go on
// painting meanwhile; keys and clicks wait until it is done, so nothing the work reads changes under it.

#include <functional>

namespace platform {

class BackgroundWork {
public:
    // Returns when work is done, rethrowing what it threw. Without an application object it runs here.
    static void run(const std::function<void()>& work);
};

} // namespace platform
