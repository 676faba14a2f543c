#include "Platform/Com/local/Apartment.h"

#include <cstdint>
#include <sys/eventfd.h>
#include <unistd.h>

namespace com {

Apartment& Apartment::instance()
{
    // Never destroyed: connection threads may still post while the process ends.
    static Apartment* apartment = new Apartment();
    return *apartment;
}

Apartment::Apartment() : m_wake(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

void Apartment::post(std::function<void()> task)
{
    {
        std::lock_guard guard(m_mutex);
        m_tasks.push_back(std::move(task));
    }
    m_changed.notify_all();
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = ::write(m_wake, &one, sizeof one);
}

void Apartment::serveQueued()
{
    std::uint64_t count = 0;
    [[maybe_unused]] const ssize_t read = ::read(m_wake, &count, sizeof count);
    std::unique_lock guard(m_mutex);
    while (runNextTask(guard)) {
    }
}

bool Apartment::runNextTask(std::unique_lock<std::mutex>& guard)
{
    if (m_tasks.empty())
        return false;
    std::function<void()> task = std::move(m_tasks.front());
    m_tasks.pop_front();
    // The task may call out and wait for a reply, which needs the lock.
    guard.unlock();
    task();
    guard.lock();
    return true;
}

void Apartment::notify()
{
    m_changed.notify_all();
}

bool Apartment::serveUntil(const std::function<bool()>& done, std::chrono::steady_clock::duration limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    std::unique_lock guard(m_mutex);
    for (;;) {
        if (done())
            return true;
        if (runNextTask(guard))
            continue;
        if (m_changed.wait_until(guard, deadline) == std::cv_status::timeout && !done() && m_tasks.empty())
            return false;
    }
}

void Apartment::run()
{
    serveUntil([this] { return m_quit; });
}

void Apartment::quit()
{
    {
        std::lock_guard guard(m_mutex);
        m_quit = true;
    }
    m_changed.notify_all();
}

} // namespace com
