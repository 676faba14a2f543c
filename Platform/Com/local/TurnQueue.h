#pragma once
// The work an Apartment has queued for one thread (or for any serving thread), each task at its place in the
// turns peers take. Each peer's tasks wait in the order they came, and the peers by the place of their first:
// the next task, and all the work of one peer, are found without looking at the work of the others, however
// much of it waits.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <set>
#include <utility>

namespace com {

class TurnQueue {
public:
    // The task's turn (the lowest runs first), then the order it came in.
    using Place = std::pair<std::uint64_t, std::uint64_t>;
    struct Task {
        std::function<void()> work;
        // What serving it costs, and whose it is.
        std::size_t cost = 0;
        const void* peer = nullptr;
        Place place;
    };

    // The task runs after those of its peer queued before it.
    void push(Task task);
    bool empty() const { return m_firsts.empty(); }
    // The place of the task that runs next; only for a queue that is not empty.
    Place nextPlace() const { return m_firsts.begin()->first; }
    // Takes out the task that runs next; only from a queue that is not empty.
    Task pop();
    // Takes out every task of the peer.
    std::deque<Task> takeAllOf(const void* peer);

private:
    std::map<const void*, std::deque<Task>> m_ofPeer;
    std::set<std::pair<Place, const void*>> m_firsts;
};

} // namespace com
