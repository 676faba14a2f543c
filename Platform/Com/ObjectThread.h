#pragma once
// Tells which thread created an object of ours, so that the local-server channel runs the calls that other
// processes make on it only on that thread. An object completed by ComObject answers IObjectThread with a
// small object of its own (a tear-off that does not hold the object); other objects do not answer it.

#include "Platform/Com/Unknown.h"

#include <atomic>
#include <thread>

struct IObjectThread : IUnknown {
    virtual std::thread::id creatingThread() = 0;

protected:
    ~IObjectThread() = default;
};
COM_INTERFACE_ID(IObjectThread, "3F8B2C71-5D4E-4A69-9E13-6C0B7A2D4F85")

namespace com {

class ObjectThread final : public IObjectThread {
public:
    // Hands out a new tear-off for thread.
    static HRESULT answer(std::thread::id thread, void** result);

    std::thread::id creatingThread() override { return m_thread; }
    HRESULT QueryInterface(REFIID iid, void** object) override;
    ULONG AddRef() override { return ++m_references; }
    ULONG Release() override;

private:
    explicit ObjectThread(std::thread::id thread) : m_thread(thread) {}
    ~ObjectThread() = default;

    std::thread::id m_thread;
    std::atomic<ULONG> m_references{1};
};

} // namespace com
