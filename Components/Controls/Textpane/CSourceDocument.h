/*
 * Declares a thin COM object that keeps almost no state: text, undo history, read-only flag and
 * bookmarks live in the shared SourceText, so a change made elsewhere on that text shows here at
 * once. Only the language pointer and two numbers belong to the object itself. It is of use once
 * attach has given it a text.
 */
#pragma once
// The document object of the control: its text reached through ISourceDocument.

#include "Components/Controls/Textpane/SourceText.h"
#include "Components/Controls/Textpane/TextpaneInterfaces.h"
#include "Platform/Com/ComPtr.h"
#include "Platform/Com/DispatchImpl.h"
#include "Platform/Com/ObjectRoot.h"

#include <memory>

namespace textpane {

// DispatchImpl serves ISourceDocument alone; ISourceBytes and ISourceUndoGroup are reached by
// asking for them, through their own entries in interfaceMap. A further interface base needs an
// entry there too.
class CSourceDocument : public com::ObjectRoot,
                        public com::DispatchImpl<CSourceDocument, TextpaneLib::ISourceDocument>,
                        public TextpaneLib::ISourceBytes,
                        public TextpaneLib::ISourceUndoGroup {
public:
    static std::span<const com::InterfaceEntry> interfaceMap();
    using Member = com::DispatchMember<CSourceDocument>;
    static std::span<const Member> dispatchMembers() { return {}; }

    // Must run before any method that touches the text, as m_text starts out null. The language
    // may be null, and GetLanguage then hands out null.
    void attach(std::shared_ptr<SourceText> text, IDispatch* language);

    HRESULT GetLineCount(LONG* count) override;
    HRESULT GetLanguage(IDispatch** language) override;
    HRESULT GetReadOnly(VARIANT_BOOL* readOnly) override;
    HRESULT SetReadOnly(VARIANT_BOOL readOnly) override;
    HRESULT CanUndo(VARIANT_BOOL* canUndo) override;
    HRESULT CanRedo(VARIANT_BOOL* canRedo) override;
    HRESULT SetStartFlag(LONG flag) override;
    HRESULT LoadFile(const BSTR& path) override;
    HRESULT SaveFile(const BSTR& path) override;
    HRESULT GetLine(LONG line, BSTR* text) override;
    HRESULT GetLineBytes(LONG line, std::string* bytes) override;
    // Fills lines with views, not copies; storage belongs to the caller and must live as long as
    // they do.
    HRESULT GetLineViews(std::vector<std::string_view>* lines, std::string* storage) override;
    HRESULT Undo() override;
    HRESULT Redo() override;
    HRESULT BeginUndoGroup() override;
    HRESULT EndUndoGroup() override;
    HRESULT GetLineLength(LONG line, LONG* length) override;
    HRESULT InsertText(LONG column, LONG line, const BSTR& text) override;
    HRESULT ReplaceText(LONG startColumn, LONG startLine, LONG endColumn, LONG endLine, const BSTR& text) override;
    HRESULT DeleteText(LONG startColumn, LONG startLine, LONG endColumn, LONG endLine) override;
    HRESULT GetText(LONG startColumn, LONG startLine, LONG endColumn, LONG endLine, BSTR* text) override;
    HRESULT FindText(const BSTR& text, LONG column, LONG line, LONG direction, VARIANT_BOOL matchCase,
                     VARIANT_BOOL wholeWord, LONG* foundColumn, LONG* foundLine, VARIANT_BOOL* found) override;
    HRESULT GetOptions(LONG* options) override;
    HRESULT GetBookmarkCount(LONG* count) override;
    HRESULT ReplaceAll(const BSTR& findText, const BSTR& replacement, LONG startColumn, LONG startLine,
                       LONG endColumn, LONG endLine, LONG direction, VARIANT_BOOL matchCase, VARIANT_BOOL wholeWord,
                       LONG* count) override;
    HRESULT SetOptions(LONG options, LONG second) override;
    HRESULT NotifySaved() override;
    HRESULT SetBookmark(LONG line) override;
    HRESULT GetModified(VARIANT_BOOL* modified) override;

private:
    // A share of the text, so a client may keep this object after the control has let go of its
    // own.
    std::shared_ptr<SourceText> m_text;
    com::ComPtr<IDispatch> m_language;
    LONG m_options = 0;
    LONG m_startFlag = 0;
};

} // namespace textpane
