#pragma once
// The bytes of replies and releases that wait, unread by their peers, in the queues of the connections of each
// process (FrameSender), within a share per process (ChannelLimits::unreadBytesPerProcess). Once the connections
// of a process leave their share unread, none of them is read further until their peers read: a process whose
// connections send calls and never read the replies holds that much, and takes the server's loop no further,
// however many connections it has, while no time decides that a peer that pauses has gone.

#include <chrono>
#include <cstddef>
#include <functional>
#include <sys/types.h>

namespace com {

class UnreadReplies {
public:
    // bytes more, or fewer, wait unread for a peer of the process.
    static void add(pid_t process, std::size_t bytes);
    static void remove(pid_t process, std::size_t bytes);
    // Waits while the connections of the process leave their share unread, until abandoned() holds (looked at now
    // and then, and after wake()).
    static void waitForRoom(pid_t process, const std::function<bool()>& abandoned);
    // Wakes the connections waiting for room, to look whether they are abandoned.
    static void wake();
    static std::size_t heldBy(pid_t process);
    // The connections of the process that are not read until their peers read.
    static std::size_t waitingOf(pid_t process);
};

} // namespace com
