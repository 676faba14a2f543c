#pragma once
// A sink of _ITraceEvents for the tests: records every line it hears, or answers with a chosen failure; it may
// take a while over each line before it answers, as a window busy with it.

#include "Components/Trace/TorvoTrace/TorvoTraceInterfaces.h"
#include "Platform/Com/DispatchImpl.h"
#include "Platform/Com/ObjectRoot.h"

#include <chrono>
#include <string>
#include <vector>

namespace torvotrace_test {

class RecordingSink : public com::ObjectRoot, public com::DispatchImpl<RecordingSink> {
public:
    static std::span<const com::InterfaceEntry> interfaceMap();
    using Member = com::DispatchMember<RecordingSink>;
    static std::span<const Member> dispatchMembers();

    HRESULT NewTraceLine(const BSTR& Application, const BSTR& Line, LONG Type);

    // Each line as "<type> <application>:<line>", the form of the trace file, in UTF-8.
    std::vector<std::string> lines;
    HRESULT answer = S_OK;
    std::chrono::milliseconds workPerLine{0};
};

} // namespace torvotrace_test
