/*
 * Makes and counts the references of the small object that reports a thread id.
 */
#include "Platform/Com/ObjectThread.h"

#include <new>

namespace com {

HRESULT ObjectThread::answer(std::thread::id thread, void** result)
{
    if (!result)
        return E_POINTER;
    *result = new (std::nothrow) ObjectThread(thread);
    // The count starts at 1, so the caller already owns the reference and must release it.
    return *result ? S_OK : E_OUTOFMEMORY;
}

HRESULT ObjectThread::QueryInterface(REFIID iid, void** object)
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
    if (iid != IID_IUnknown && iid != IID_IObjectThread)
        return E_NOINTERFACE;
    AddRef();
    *object = static_cast<IObjectThread*>(this);
    return S_OK;
}

ULONG ObjectThread::Release()
{
    // Kept in a local because members are gone after delete.
    const ULONG remaining = --m_references;
    if (remaining == 0)
        delete this;
    return remaining;
}

} // namespace com
