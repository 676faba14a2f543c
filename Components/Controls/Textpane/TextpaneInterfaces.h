#pragma once
// The contract of the program text control Textpane: the control's class and dispatch members, its document
// (ISourceDocument, its lines also as bytes through ISourceBytes, its undo steps grouped through
// ISourceUndoGroup), language (ISourceLanguage) and syntax colours (ISyntaxColors), and its events.
// Positions are (column, line), both 0-based; a column counts the 8-bit characters of its line.

#include "Platform/Com/Dispatch.h"

#include <string>
#include <string_view>
#include <vector>

namespace TextpaneLib {

inline constexpr CLSID CLSID_SourceDoc = com::guid("2D4EDBA5-0F53-11D1-8F93-EC6D05C10000");
// The identifier the language object's errors name.
inline constexpr GUID GUID_SourceLanguageErrors = com::guid("3287EB21-3BDB-11D1-8F93-EC6D05C10000");
// Not given by the original control's users: our own.
inline constexpr IID IID__ISourceDocEvents = com::guid("A3C1E7B4-5D22-4F0B-9C61-2E7F3B8D1A50");

// Members of the control, reached by dispatch.
namespace dispids {
inline constexpr DISPID ForeColor = -513;
inline constexpr DISPID BackColor = -501;
inline constexpr DISPID Document = 2;
inline constexpr DISPID SyntaxColors = 5;
inline constexpr DISPID CaretColumn = 9;
inline constexpr DISPID CaretLine = 10;
inline constexpr DISPID KeepTabs = 12;
inline constexpr DISPID Overtype = 13;
inline constexpr DISPID MarginType = 14;
inline constexpr DISPID HasSelection = 18;
inline constexpr DISPID BackgroundColor = 19;
inline constexpr DISPID SelectionForeColor = 20;
inline constexpr DISPID SelectionBackColor = 21;
inline constexpr DISPID TabSize = 26;
inline constexpr DISPID SetCaretPos = 32;
inline constexpr DISPID CaretToWordStart = 33;
inline constexpr DISPID CaretToWordEnd = 34;
inline constexpr DISPID SetSelection = 36;
inline constexpr DISPID GetViewPosition = 40;
inline constexpr DISPID GetSelection = 43;
inline constexpr DISPID Cut = 46;
inline constexpr DISPID Copy = 48;
inline constexpr DISPID Paste = 49;
inline constexpr DISPID ScrollTo = 50;
inline constexpr DISPID GetTopLeft = 51;
inline constexpr DISPID BoolProperty63 = 63;
inline constexpr DISPID BoolProperty64 = 64;
inline constexpr DISPID BookmarkColor = 66;
inline constexpr DISPID Bookmark = 70;
inline constexpr DISPID Text = 73;
} // namespace dispids

// Operations of the control's Bookmark member.
namespace bookmark {
inline constexpr LONG clearAll = 1;
inline constexpr LONG next = 4;
inline constexpr LONG previous = 5;
inline constexpr LONG toggle = 6;
} // namespace bookmark

// Events of _ISourceDocEvents.
namespace events {
inline constexpr DISPID MouseDown = -605;
inline constexpr DISPID TextInserted = 14;
inline constexpr DISPID TextDeleted = 15;
} // namespace events

// Syntax classes of ISyntaxColors::SetColor; the four word lists colour classes 10 to 13.
namespace syntax {
inline constexpr LONG numbers = 3;
inline constexpr LONG numbersToo = 4;
inline constexpr LONG comments = 6;
inline constexpr LONG strings = 7;
inline constexpr LONG reservedWords = 10;
inline constexpr LONG instructions = 11;
inline constexpr LONG functions = 12;
inline constexpr LONG dataTypes = 13;
inline constexpr LONG firstWordClass = reservedWords;
inline constexpr LONG wordClassCount = 4;
} // namespace syntax

// Search directions of FindText and ReplaceAll.
inline constexpr LONG searchForward = 0;
inline constexpr LONG searchBackward = 1;

struct ISourceDocument : IDispatch {
    virtual HRESULT GetLineCount(LONG* count) = 0;
    virtual HRESULT GetLanguage(IDispatch** language) = 0;
    virtual HRESULT GetReadOnly(VARIANT_BOOL* readOnly) = 0;
    virtual HRESULT SetReadOnly(VARIANT_BOOL readOnly) = 0;
    virtual HRESULT CanUndo(VARIANT_BOOL* canUndo) = 0;
    virtual HRESULT CanRedo(VARIANT_BOOL* canRedo) = 0;
    virtual HRESULT SetStartFlag(LONG flag) = 0;
    // Keeps every byte and every line end; new line breaks take the file's own line end. A file that
    // cannot be read fails and keeps the text.
    virtual HRESULT LoadFile(const BSTR& path) = 0;
    // Writes the bytes through a temporary file renamed into place: a failure leaves the old file.
    virtual HRESULT SaveFile(const BSTR& path) = 0;
    // The bare line, without its line end.
    virtual HRESULT GetLine(LONG line, BSTR* text) = 0;
    virtual HRESULT Undo() = 0;
    virtual HRESULT Redo() = 0;
    virtual HRESULT GetLineLength(LONG line, LONG* length) = 0;
    // A line break inside the text ("\r\n", "\n" or "\r") breaks lines with the file's own line end.
    virtual HRESULT InsertText(LONG column, LONG line, const BSTR& text) = 0;
    virtual HRESULT ReplaceText(LONG startColumn, LONG startLine, LONG endColumn, LONG endLine, const BSTR& text) = 0;
    virtual HRESULT DeleteText(LONG startColumn, LONG startLine, LONG endColumn, LONG endLine) = 0;
    virtual HRESULT GetText(LONG startColumn, LONG startLine, LONG endColumn, LONG endLine, BSTR* text) = 0;
    // Forward: the first match starting at or after the position; backward: the last one ending at or
    // before it. Neither wraps.
    virtual HRESULT FindText(const BSTR& text, LONG column, LONG line, LONG direction, VARIANT_BOOL matchCase,
                             VARIANT_BOOL wholeWord, LONG* foundColumn, LONG* foundLine, VARIANT_BOOL* found) = 0;
    virtual HRESULT GetOptions(LONG* options) = 0;
    virtual HRESULT GetBookmarkCount(LONG* count) = 0;
    // Every match that starts inside the range; an all-zero range is the whole text. One undo step.
    virtual HRESULT ReplaceAll(const BSTR& findText, const BSTR& replacement, LONG startColumn, LONG startLine,
                               LONG endColumn, LONG endLine, LONG direction, VARIANT_BOOL matchCase,
                               VARIANT_BOOL wholeWord, LONG* count) = 0;
    virtual HRESULT SetOptions(LONG options, LONG second) = 0;
    virtual HRESULT NotifySaved() = 0;
    virtual HRESULT SetBookmark(LONG line) = 0;
    // Whether the text differs from the last load or NotifySaved.
    virtual HRESULT GetModified(VARIANT_BOOL* modified) = 0;

protected:
    ~ISourceDocument() = default;
};
COM_INTERFACE_ID(ISourceDocument, "E6A74781-2F74-11D2-8739-444553540000")

// Not given by the original control's users: our own. The document's lines as the bytes the text holds, for a
// reader of every line of a long program, whom GetLine's UTF-16 would make convert each byte there and back.
struct ISourceBytes : IUnknown {
    // The bare line, without its line end; empty outside the text.
    virtual HRESULT GetLineBytes(LONG line, std::string* bytes) = 0;
    // Every bare line at once, as views of the text valid until it changes; the one line that has to be copied
    // to be handed out whole is copied into storage.
    virtual HRESULT GetLineViews(std::vector<std::string_view>* lines, std::string* storage) = 0;

protected:
    ~ISourceBytes() = default;
};
COM_INTERFACE_ID(ISourceBytes, "4357027F-7134-44EE-8FCE-BB6016DD74CC")

// Not given by the original control's users: our own. The edits made between the two calls are undone and redone
// as one step, so that a command that writes several lines is taken back whole; the calls may nest, and each
// Begin needs its End.
struct ISourceUndoGroup : IUnknown {
    virtual HRESULT BeginUndoGroup() = 0;
    virtual HRESULT EndUndoGroup() = 0;

protected:
    ~ISourceUndoGroup() = default;
};
COM_INTERFACE_ID(ISourceUndoGroup, "5D7DC0BA-B4AB-49F1-B676-80EA02B1F70A")

struct ISourceLanguage : IDispatch {
    virtual HRESULT SetLineComment(const BSTR& text) = 0;
    virtual HRESULT SetStringDelimiter(const BSTR& text) = 0;
    // 16: words match without regard to case.
    virtual HRESULT SetFlags(LONG flags) = 0;
    // One word a line; a file that cannot be read fails and keeps the list it had.
    virtual HRESULT LoadWordList(LONG wordClass, const BSTR& path) = 0;

protected:
    ~ISourceLanguage() = default;
};
COM_INTERFACE_ID(ISourceLanguage, "658422E1-773B-11D2-8739-444553540000")

struct ISyntaxColors : IDispatch {
    // Colours are 0x00BBGGRR.
    virtual HRESULT SetColor(LONG syntaxClass, LONG colour, LONG inUse) = 0;

protected:
    ~ISyntaxColors() = default;
};
COM_INTERFACE_ID(ISyntaxColors, "D5E2D485-1BB8-11D1-8F93-EC6D05C10000")

inline constexpr LONG ignoreCaseFlag = 16;

} // namespace TextpaneLib
