#pragma once
// A bounded wait for a socket to become ready.

#include <chrono>

namespace com {

class SocketPoll {
public:
    // Whether the socket becomes ready for the poll events before the deadline; seen, when given, takes the
    // events that were.
    static bool ready(int descriptor, short events, std::chrono::steady_clock::time_point deadline,
                      short* seen = nullptr);
};

} // namespace com
