#include "Platform/Com/runtime/ThreadErrorSlot.h"

#include <utility>

namespace com {

namespace {

// Owns one reference; a thread that ends lets go of what it still holds.
class HeldErrorInfo {
public:
    ~HeldErrorInfo() { reset(nullptr); }
    void reset(IErrorInfo* errorInfo)
    {
        if (errorInfo)
            errorInfo->AddRef();
        if (IErrorInfo* previous = std::exchange(m_errorInfo, errorInfo))
            previous->Release();
    }
    IErrorInfo* release() { return std::exchange(m_errorInfo, nullptr); }

private:
    IErrorInfo* m_errorInfo = nullptr;
};

thread_local HeldErrorInfo heldErrorInfo;

} // namespace

void ThreadErrorSlot::store(IErrorInfo* errorInfo) { heldErrorInfo.reset(errorInfo); }

IErrorInfo* ThreadErrorSlot::take() { return heldErrorInfo.release(); }

} // namespace com
