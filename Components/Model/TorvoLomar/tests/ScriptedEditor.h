#pragma once
// An editor whose events the test fires itself: the text lives in a real line-array editor inside (whose own
// events nobody hears), so a test can change the text and then report the change as an editor would, report
// several lines in one event, or report lines that do not exist.

#include "Components/Text/TorvoEditor/TorvoEditorInterfaces.h"

#include "Platform/Com/ComObject.h"
#include "Platform/Com/ComPtr.h"
#include "Platform/Com/ConnectionPointContainerImpl.h"
#include "Platform/Com/DispatchImpl.h"
#include "Platform/Com/ObjectRoot.h"

#include <string>

namespace torvolomartest {

class ScriptedEditor : public com::ObjectRoot,
                       public com::DispatchImpl<ScriptedEditor, TorvoEditorLib::IEditor>,
                       public com::ConnectionPointContainerImpl {
public:
    using IEditor = TorvoEditorLib::IEditor;

    ScriptedEditor();
    static std::span<const com::InterfaceEntry> interfaceMap();
    using Member = com::DispatchMember<ScriptedEditor>;
    static std::span<const Member> dispatchMembers() { return {}; }

    // An editor holding the file's text.
    static com::ComPtr<com::ComObject<ScriptedEditor>> holding(const std::string& file);

    // Changes the text and reports it as the line-array editor does.
    void changeLine(LONG line, const std::string& text);
    void insertLine(LONG before, const std::string& text);
    void appendLine(const std::string& text);
    void deleteLines(LONG first, LONG count);
    // Reports without changing the text.
    void fireLineChanged(LONG line, const std::string& text);
    void fireLinesInserted(LONG line, LONG count);
    void fireLinesDeleted(LONG line, LONG count);

    HRESULT get_File(BSTR* pVal) override { return m_inner->get_File(pVal); }
    HRESULT put_File(const BSTR& newVal) override { return m_inner->put_File(newVal); }
    HRESULT Save() override { return m_inner->Save(); }
    HRESULT SaveAs(const BSTR& File) override { return m_inner->SaveAs(File); }
    HRESULT get_Lines(LONG* pVal) override { return m_inner->get_Lines(pVal); }
    HRESULT get_Line(LONG nLine, BSTR* pVal) override { return m_inner->get_Line(nLine, pVal); }
    HRESULT put_Line(LONG nLine, const BSTR& newVal) override { return m_inner->put_Line(nLine, newVal); }
    HRESULT AddTail(const BSTR& Line) override { return m_inner->AddTail(Line); }
    HRESULT AddHead(const BSTR& Line) override { return m_inner->AddHead(Line); }
    HRESULT Delete(LONG Line) override { return m_inner->Delete(Line); }
    HRESULT InsertBefore(LONG nLine, const BSTR& Text) override { return m_inner->InsertBefore(nLine, Text); }
    HRESULT InsertAfter(LONG nLine, const BSTR& Text) override { return m_inner->InsertAfter(nLine, Text); }
    HRESULT Reset() override { return m_inner->Reset(); }

private:
    void fire(DISPID dispid, VARIANT first, VARIANT second);

    com::ComPtr<IEditor> m_inner;
};

} // namespace torvolomartest
