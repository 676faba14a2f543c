#pragma once
// A sink of _ILogEvents for the tests: records each event it hears, in order.

#include "Components/Trace/VynLog/VynLogInterfaces.h"
#include "Platform/Com/DispatchImpl.h"
#include "Platform/Com/ObjectRoot.h"

#include <string>
#include <vector>

namespace vynlog_test {

class RecordingLogSink : public com::ObjectRoot, public com::DispatchImpl<RecordingLogSink> {
public:
    static std::span<const com::InterfaceEntry> interfaceMap();
    using Member = com::DispatchMember<RecordingLogSink>;
    static std::span<const Member> dispatchMembers();

    HRESULT OnChanged();
    HRESULT OnNewEntry(const BSTR& bstrElement);

    // "OnChanged", or "OnNewEntry " and the entry in UTF-8.
    std::vector<std::string> events;
};

} // namespace vynlog_test
