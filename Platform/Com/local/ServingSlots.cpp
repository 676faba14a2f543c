#include "Platform/Com/local/ServingSlots.h"

#include "Platform/Com/local/ChannelLimits.h"
#include "Platform/Com/local/Connection.h"

#include <algorithm>
#include <map>
#include <set>

namespace com {

namespace {

// One of the limits a served connection counts against.
struct SlotLimit {
    std::size_t capacity;
    // Only the connections that have not activated a class count.
    bool notActivatedOnly;
    // Only the connections of the newcomer's process count.
    bool ofProcessOnly;
};

constexpr SlotLimit slotLimits[] = {
    {ChannelLimits::maximumConnections, true, false},
    {ChannelLimits::maximumClients, false, false},
    {ChannelLimits::connectionsPerProcess, true, true},
    {ChannelLimits::clientsPerProcess, false, true},
};

struct Held {
    std::size_t notActivated = 0;
    std::size_t all = 0;

    std::size_t of(const SlotLimit& limit) const { return limit.notActivatedOnly ? notActivated : all; }
    void change(bool notActivatedOne, int by)
    {
        notActivated += notActivatedOne ? by : 0;
        all += by;
    }
};

} // namespace

// What the slots hold during one pass over the line, kept up to date as connections are served or give up
// their slots, so that each served connection's state is read once a pass however long the line.
class ServingSlots::Pass {
public:
    Pass(std::vector<Served>& served, std::chrono::steady_clock::time_point now) : m_served(served)
    {
        for (const Served& each : served)
            enter(each.process, !each.connection->hasActivated(), each.connection->idleSince());
        for (std::size_t index = 0; index < m_entries.size(); ++index) {
            if (mayGiveUpItsSlot(m_entries[index], now))
                m_idlest.push_back(index);
        }
        std::sort(m_idlest.begin(), m_idlest.end(),
                  [this](std::size_t left, std::size_t right) {
                      return *m_entries[left].idleSince < *m_entries[right].idleSince;
                  });
    }

    // A newly served connection: its first frame is under way.
    void add(pid_t process) { enter(process, true, std::nullopt); }

    // Frees every slot the process's newcomer needs, each taken from the idlest of its holders; false when a
    // slot cannot be had.
    bool makeRoomFor(pid_t process)
    {
        for (std::size_t limit = 0; limit < std::size(slotLimits); ++limit) {
            while (held(slotLimits[limit], process) >= slotLimits[limit].capacity) {
                if (!evictIdlest(limit, process))
                    return false;
            }
        }
        return true;
    }

private:
    struct Entry {
        pid_t process;
        bool notActivated;
        std::optional<std::chrono::steady_clock::time_point> idleSince;
        bool evicted = false;
    };

    // A client between its calls, or sending a frame, is idle a moment: one that has activated a class keeps its
    // slot until it has been idle for the first-activation bound.
    static bool mayGiveUpItsSlot(const Entry& entry, std::chrono::steady_clock::time_point now)
    {
        return entry.idleSince &&
               (entry.notActivated || now - *entry.idleSince >= ChannelLimits::firstActivation());
    }

    void enter(pid_t process, bool notActivated, std::optional<std::chrono::steady_clock::time_point> idleSince)
    {
        m_entries.push_back({process, notActivated, idleSince});
        m_total.change(notActivated, 1);
        m_ofProcess[process].change(notActivated, 1);
    }

    std::size_t held(const SlotLimit& limit, pid_t process)
    {
        return (limit.ofProcessOnly ? m_ofProcess[process] : m_total).of(limit);
    }

    bool evictIdlest(std::size_t limit, pid_t process)
    {
        // Holders only stop being idle during a pass: a limit that found none finds none later in it.
        const std::pair key(limit, slotLimits[limit].ofProcessOnly ? std::optional(process) : std::nullopt);
        if (m_exhausted.contains(key))
            return false;
        for (const std::size_t index : m_idlest) {
            Entry& entry = m_entries[index];
            if (entry.evicted || (slotLimits[limit].notActivatedOnly && !entry.notActivated) ||
                (slotLimits[limit].ofProcessOnly && entry.process != process))
                continue;
            Served& holder = m_served[index];
            // A peer that has spoken since the pass began keeps its slot.
            if (holder.connection->idleSince() != entry.idleSince)
                continue;
            holder.connection->close();
            holder.connection.reset();
            entry.evicted = true;
            m_total.change(entry.notActivated, -1);
            m_ofProcess[entry.process].change(entry.notActivated, -1);
            return true;
        }
        m_exhausted.insert(key);
        return false;
    }

    std::vector<Served>& m_served;
    std::vector<Entry> m_entries;
    // The indexes of the idle entries, idlest first.
    std::vector<std::size_t> m_idlest;
    Held m_total;
    std::map<pid_t, Held> m_ofProcess;
    std::set<std::pair<std::size_t, std::optional<pid_t>>> m_exhausted;
};

void ServingSlots::serveFrom(std::deque<WaitingConnection>& line, std::chrono::steady_clock::time_point now)
{
    Pass pass(m_served, now);
    // Clients are served in the order they came.
    for (auto waiting = line.begin(); waiting != line.end();) {
        if (!waiting->first.isWhole() || !pass.makeRoomFor(waiting->process)) {
            ++waiting;
            continue;
        }
        m_served.push_back({Connection::serve(waiting->descriptor, waiting->first.take()), waiting->process});
        pass.add(waiting->process);
        waiting = line.erase(waiting);
    }
    std::erase_if(m_served, [](const Served& served) { return !served.connection; });
}

void ServingSlots::dropEnded(std::chrono::steady_clock::time_point now)
{
    std::erase_if(m_served, [&](const Served& served) {
        if (served.connection->isClosed())
            return true;
        const auto idleSince = served.connection->idleSince();
        if (served.connection->hasActivated() || !idleSince || now - *idleSince < ChannelLimits::firstActivation())
            return false;
        served.connection->close();
        return true;
    });
}

std::optional<std::chrono::steady_clock::time_point>
ServingSlots::nextTending(std::chrono::steady_clock::time_point now) const
{
    if (m_served.empty())
        return std::nullopt;
    // A connection whose peer has gone holds its descriptor and its thread's memory until it is dropped, even
    // when nothing else comes.
    std::chrono::steady_clock::time_point next = now + ChannelLimits::reapInterval;
    for (const Served& served : m_served) {
        const auto idleSince = served.connection->idleSince();
        if (!served.connection->hasActivated() && idleSince)
            next = std::min(next, *idleSince + ChannelLimits::firstActivation());
    }
    return next;
}

bool ServingSlots::holdObjects() const
{
    return std::any_of(m_served.begin(), m_served.end(), [](const Served& served) {
        return !served.connection->isClosed() && served.connection->holdsObjects();
    });
}

void ServingSlots::closeAll()
{
    for (const Served& served : m_served)
        served.connection->close();
    m_served.clear();
}

} // namespace com
