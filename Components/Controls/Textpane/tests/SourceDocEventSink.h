#pragma once
// A sink of the control's events for the tests: records each as "<event>(<a>,<b>,<c>,<d>)".

#include "Platform/Com/DispatchImpl.h"
#include "Platform/Com/ObjectRoot.h"

#include <string>
#include <vector>

namespace textpane_test {

class SourceDocEventSink : public com::ObjectRoot, public com::DispatchImpl<SourceDocEventSink> {
public:
    static std::span<const com::InterfaceEntry> interfaceMap();
    using Member = com::DispatchMember<SourceDocEventSink>;
    static std::span<const Member> dispatchMembers();

    HRESULT TextInserted(LONG startColumn, LONG startLine, LONG endColumn, LONG endLine);
    HRESULT TextDeleted(LONG startColumn, LONG startLine, LONG endColumn, LONG endLine);
    HRESULT MouseDown(SHORT button, SHORT shift, LONG x, LONG y);

    std::vector<std::string> events;
};

} // namespace textpane_test
