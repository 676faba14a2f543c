#pragma once
// ISupportErrorInfo of a class whose listed interfaces leave error information when they fail:
//
//     class CReasons : ..., public com::SupportErrorInfoImpl<IID_IReasons> { ... };

#include "Platform/Com/ErrorInfo.h"

namespace com {

template <const IID&... Interfaces>
class SupportErrorInfoImpl : public ISupportErrorInfo {
public:
    HRESULT InterfaceSupportsErrorInfo(REFIID iid) override { return ((iid == Interfaces) || ...) ? S_OK : S_FALSE; }
};

} // namespace com
