#pragma once
// The bytes of replies and releases that wait, unread by their peers, in the queues of the connections of each
// process (FrameSender), within one bound for all processes with a share for each (ChannelLimits::unreadBytes
// divided among the processes that leave bytes unread). Once the connections of a process leave their share
// unread while all together leave the bound unread, none of them is read further until their peers read: processes
// whose connections send calls and never read the replies hold about the bound between them, and take the server's
// loop no further, however many processes and connections they are, while a process that reads its replies is
// read whatever the others leave, and no time decides that a peer that pauses has gone.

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
    // Waits while the connections of the process leave their share unread and all together the bound, until
    // abandoned() holds (looked at now and then, and after wake()).
    static void waitForRoom(pid_t process, const std::function<bool()>& abandoned);
    // Wakes the connections waiting for room, to look whether they are abandoned.
    static void wake();
    static std::size_t heldBy(pid_t process);
    // The connections of the process that are not read until their peers read.
    static std::size_t waitingOf(pid_t process);
};

} // namespace com
