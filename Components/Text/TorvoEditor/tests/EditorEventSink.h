#pragma once
// A sink of _IEditorEvents for the tests: records every event as "<event>(<number>,<number or text>)".

#include "Components/Text/TorvoEditor/TorvoEditorInterfaces.h"
#include "Platform/Com/DispatchImpl.h"
#include "Platform/Com/ObjectRoot.h"

#include <string>
#include <vector>

namespace torvoeditor_test {

class EditorEventSink : public com::ObjectRoot, public com::DispatchImpl<EditorEventSink> {
public:
    static std::span<const com::InterfaceEntry> interfaceMap();
    using Member = com::DispatchMember<EditorEventSink>;
    static std::span<const Member> dispatchMembers();

    HRESULT LineChanged(LONG Line, const BSTR& Text);
    HRESULT LinesDeleted(LONG nLine, LONG nCount);
    HRESULT LinesInserted(LONG nLine, LONG nCount);

    std::vector<std::string> events;
    HRESULT answer = S_OK;
};

} // namespace torvoeditor_test
