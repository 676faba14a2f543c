#include "Platform/Com/local/ExeModule.h"

#include "Platform/Com/local/Apartment.h"

#include <utility>

namespace com {

ExeModule& ExeModule::instance()
{
    static ExeModule* module = new ExeModule();
    return *module;
}

LONG ExeModule::Lock()
{
    std::lock_guard lock(m_mutex);
    return ++m_lockCount;
}

LONG ExeModule::Unlock()
{
    LONG count = 0;
    {
        std::lock_guard lock(m_mutex);
        count = --m_lockCount;
        if (count != 0)
            return count;
        if (delayedShutdown) {
            m_activity = true;
            m_signalled = true;
        }
    }
    if (delayedShutdown)
        m_shutdownEvent.notify_all();
    else
        Apartment::instance().quit();
    return count;
}

void ExeModule::monitor()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_shutdownEvent.wait(lock, [this] { return m_signalled; });
        m_signalled = false;
        // Each unlock within the time-out starts the quiet time again.
        do {
            m_activity = false;
        } while (m_shutdownEvent.wait_for(lock, timeout, [this] { return std::exchange(m_signalled, false); }));
        if (!m_activity && m_lockCount == 0)
            break;
    }
    lock.unlock();
    Apartment::instance().quit();
}

void ExeModule::run()
{
    // The quiet time runs from the start too: a server that no client ever reaches, or whose starting
    // client died before its first call, ends by itself.
    if (delayedShutdown) {
        std::lock_guard lock(m_mutex);
        m_signalled = true;
    }
    if (delayedShutdown)
        m_monitor = std::thread([this] { monitor(); });
    Apartment::instance().run();
    if (m_monitor.joinable())
        m_monitor.join();
}

void ExeModule::pauseBeforeExit() const
{
    if (delayedShutdown)
        std::this_thread::sleep_for(pause);
}

} // namespace com
