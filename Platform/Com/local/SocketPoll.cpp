/*
 * Polls one descriptor until a deadline, working out the time left anew after each interrupting
 * signal so that signals cannot stretch the wait.
 */
#include "Platform/Com/local/SocketPoll.h"

#include <cerrno>
#include <poll.h>

namespace com {

bool SocketPoll::ready(int descriptor, short events, std::chrono::steady_clock::time_point deadline, short* seen)
{
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        // Under a millisecond left truncates to 0 and ends the wait unpolled.
        if (left.count() <= 0)
            return false;
        pollfd wait{descriptor, events, 0};
        const int ready = ::poll(&wait, 1, static_cast<int>(left.count()));
        if (seen)
            *seen = wait.revents;
        if (ready > 0)
            return true;
        if (ready == 0 || errno != EINTR)
            return false;
    }
}

} // namespace com
