#pragma once
// An owning interface pointer: AddRef on copy, Release when it lets go.

#include "Platform/Com/Unknown.h"

#include <utility>

namespace com {

template <typename T>
class ComPtr {
public:
    ComPtr() = default;
    ComPtr(std::nullptr_t) {}
    ComPtr(T* pointer) : m_pointer(pointer) { addRef(); }
    ComPtr(const ComPtr& other) : m_pointer(other.m_pointer) { addRef(); }
    ComPtr(ComPtr&& other) noexcept : m_pointer(std::exchange(other.m_pointer, nullptr)) {}
    template <typename U>
    ComPtr(const ComPtr<U>& other) : m_pointer(other.get())
    {
        addRef();
    }
    ~ComPtr() { release(); }

    ComPtr& operator=(ComPtr other) noexcept
    {
        std::swap(m_pointer, other.m_pointer);
        return *this;
    }

    T* get() const { return m_pointer; }
    T* operator->() const { return m_pointer; }
    T& operator*() const { return *m_pointer; }
    explicit operator bool() const { return m_pointer != nullptr; }
    operator T*() const { return m_pointer; }

    // For an [out] parameter: lets go of the held pointer and gives the slot to fill.
    T** operator&()
    {
        reset();
        return &m_pointer;
    }
    T** put() { return &*this; }
    void** putVoid() { return reinterpret_cast<void**>(put()); }

    void reset()
    {
        release();
        m_pointer = nullptr;
    }
    // Takes over a reference the caller already owns.
    void attach(T* pointer)
    {
        release();
        m_pointer = pointer;
    }
    // Hands the reference to the caller.
    T* detach() { return std::exchange(m_pointer, nullptr); }
    // Gives the caller its own reference, as an [out] parameter needs.
    HRESULT copyTo(T** target) const
    {
        if (!target)
            return E_POINTER;
        *target = m_pointer;
        addRef();
        return S_OK;
    }

    template <typename U>
    HRESULT queryInterface(ComPtr<U>& target) const
    {
        target.reset();
        if (!m_pointer)
            return E_POINTER;
        return m_pointer->QueryInterface(interfaceId<U>(), target.putVoid());
    }
    template <typename U>
    ComPtr<U> as() const
    {
        ComPtr<U> target;
        queryInterface(target);
        return target;
    }

private:
    void addRef() const
    {
        if (m_pointer)
            m_pointer->AddRef();
    }
    void release() const
    {
        if (m_pointer)
            m_pointer->Release();
    }

    T* m_pointer = nullptr;
};

} // namespace com
