#pragma once
// An open registry key that is closed when the scope ends, whichever way it is left.

#include "Platform/Registry/Registry.h"

namespace platform {

class ScopedKey {
public:
    ScopedKey() = default;
    explicit ScopedKey(HKEY key) : m_key(key) {}
    ~ScopedKey()
    {
        if (m_key)
            RegCloseKey(m_key);
    }
    ScopedKey(const ScopedKey&) = delete;
    ScopedKey& operator=(const ScopedKey&) = delete;

    // For the calls that open a key into an HKEY*.
    PHKEY put() { return &m_key; }
    HKEY get() const { return m_key; }

private:
    HKEY m_key = nullptr;
};

} // namespace platform
