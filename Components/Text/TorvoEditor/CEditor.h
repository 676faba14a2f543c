#pragma once
// The text of one file as a list of 8-bit lines (Windows-1252, without line terminators), handed out and
// replaced by 0-based line number. Every change of single lines is told to the connected _IEditorEvents
// sinks after it was made; loading, resetting and saving tell nothing.

#include "Components/Text/TorvoEditor/TorvoEditorInterfaces.h"
#include "Shared/List/CList.h"

#include "Platform/Com/ConnectionPointContainerImpl.h"
#include "Platform/Com/DispatchImpl.h"
#include "Platform/Com/ObjectRoot.h"
#include "Platform/Com/SupportErrorInfoImpl.h"

#include <span>
#include <string>
#include <string_view>

namespace torvoeditor {

using TorvoEditorLib::IEditor;

class CEditor : public com::ObjectRoot,
                public com::DispatchImpl<CEditor, IEditor>,
                public com::SupportErrorInfoImpl<TorvoEditorLib::IID_IEditor>,
                public com::ConnectionPointContainerImpl {
public:
    CEditor();
    ~CEditor();

    static std::span<const com::InterfaceEntry> interfaceMap();
    using Member = com::DispatchMember<CEditor>;
    static std::span<const Member> dispatchMembers();

    HRESULT get_File(BSTR* pVal) override;
    // Unlike the original, a file that cannot be read is a failure that changes nothing: a program object
    // that loads it must not be left with an empty text that its next save would write over the file.
    HRESULT put_File(const BSTR& newVal) override;
    // Saves through a temporary file renamed into place; E_PENDING leaves the old file as it was.
    HRESULT Save() override;
    HRESULT SaveAs(const BSTR& File) override;
    HRESULT get_Lines(LONG* pVal) override;
    HRESULT get_Line(LONG nLine, BSTR* pVal) override;
    HRESULT put_Line(LONG nLine, const BSTR& newVal) override;
    HRESULT AddTail(const BSTR& Line) override;
    HRESULT AddHead(const BSTR& Line) override;
    HRESULT Delete(LONG Line) override;
    HRESULT InsertBefore(LONG nLine, const BSTR& Text) override;
    HRESULT InsertAfter(LONG nLine, const BSTR& Text) override;
    HRESULT Reset() override;

    using Lines = QorList::CList<std::string>;

    // Splits file bytes into lines: LF ends a line and a CR just before it belongs to that end; any other byte,
    // a lone CR or a NUL too, is text. The text after the last LF is the last line, even when empty.
    static void SplitText(std::string_view bytes, Lines& lines);

private:

    // The node a walk of nLine steps from the first line reaches; null past the end.
    Lines::Position addressLine(LONG nLine) const;
    HRESULT insertLine(LONG nLine, const BSTR& text, bool after);
    void DeleteAllLines();
    std::string joinedText() const;

    void fireLineChanged(LONG nLine, const BSTR& text);
    void fireLineCount(DISPID event, LONG nLine);

    Lines m_listLines;
    std::u16string m_strFile;
};

} // namespace torvoeditor
