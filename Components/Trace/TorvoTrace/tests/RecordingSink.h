#pragma once
// A sink of _ITraceEvents for the tests: records every line it hears, or answers with a chosen failure; it may
// take a while over each line before it answers, as a window busy with it, or work on its first line until a file
// is there, as a window standing in a modal dialog.

#include "Components/Trace/TorvoTrace/TorvoTraceInterfaces.h"
#include "Platform/Com/DispatchImpl.h"
#include "Platform/Com/ObjectRoot.h"

#include <chrono>
#include <filesystem>
#include <ostream>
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
    // When set, the first line is answered only once this file exists.
    std::filesystem::path busyUntil;
    // When set, each line is written here as it is heard, one a line.
    std::ostream* record = nullptr;
};

} // namespace torvotrace_test
