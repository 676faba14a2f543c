#pragma once
// The state of one binary that serves objects (a component library, or a program for its own objects):
// the lock count of live objects and server locks, which DllCanUnloadNow follows, and the binary's path.

#include "Platform/Com/HResult.h"

#include <atomic>
#include <filesystem>

namespace com {

class Module {
public:
    // One per binary: each component library links its own copy of this layer.
    static Module& instance();

    LONG Lock() { return ++m_lockCount; }
    LONG Unlock() { return --m_lockCount; }
    LONG GetLockCount() const { return m_lockCount; }
    HRESULT canUnloadNow() const { return m_lockCount == 0 ? S_OK : S_FALSE; }

    // The file this module was loaded from (the component library, or the program).
    static std::filesystem::path binaryPath();

private:
    Module() = default;

    std::atomic<LONG> m_lockCount{0};
};

} // namespace com
