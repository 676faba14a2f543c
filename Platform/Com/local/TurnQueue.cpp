/*
 * Keeps a queue for each peer and, in m_firsts, an entry for each queue's front task, from which
 * pop picks the next one. Emptied queues are erased, so a queue that is found has a front.
 */
#include "Platform/Com/local/TurnQueue.h"

namespace com {

void TurnQueue::push(Task task)
{
    std::deque<Task>& tasks = m_ofPeer[task.peer];
    // A later task gets its entry when pop brings it to the front.
    if (tasks.empty())
        m_firsts.emplace(task.place, task.peer);
    tasks.push_back(std::move(task));
}

TurnQueue::Task TurnQueue::pop()
{
    // At least one task must be queued here.
    const void* const peer = m_firsts.begin()->second;
    m_firsts.erase(m_firsts.begin());
    const auto tasks = m_ofPeer.find(peer);
    Task task = std::move(tasks->second.front());
    tasks->second.pop_front();
    if (tasks->second.empty())
        m_ofPeer.erase(tasks);
    else
        m_firsts.emplace(tasks->second.front().place, peer);
    return task;
}

std::deque<TurnQueue::Task> TurnQueue::takeAllOf(const void* peer)
{
    const auto tasks = m_ofPeer.find(peer);
    if (tasks == m_ofPeer.end())
        return {};
    std::deque<Task> taken = std::move(tasks->second);
    m_ofPeer.erase(tasks);
    m_firsts.erase({taken.front().place, peer});
    return taken;
}

} // namespace com
