/*
 * Serves an editable text over COM. put_File reads a whole file and SplitText cuts it into lines;
 * Save joins them again and writes them under the name in m_strFile, which put_File and SaveAs
 * set. The line methods convert between UTF-16 strings and the stored 8-bit text, change
 * m_listLines first and then tell the event sinks. The list holds pointers made with new, so a
 * line taken out must be deleted or handed to another list.
 */
#include "Components/Text/TorvoEditor/CEditor.h"

#include "Shared/Trace/TraceMessage.h"

#include "Platform/Com/ErrorObject.h"
#include "Platform/Com/Variant.h"
#include "Platform/Files/SafeSave.h"
#include "Platform/Files/WholeFile.h"
#include "Platform/Files/WindowsPath.h"

#include <new>

namespace torvoeditor {

using TorvoEditorLib::invalidIndex;
namespace events = TorvoEditorLib::dispid::IEditorEvents;

namespace {

std::filesystem::path nativePath(const std::u16string& name)
{
    return platform::WindowsPath::toNative(BSTR(name).toUtf8());
}

} // namespace

CEditor::CEditor() : com::ConnectionPointContainerImpl({TorvoEditorLib::IID__IEditorEvents}) {}

CEditor::~CEditor() { DeleteAllLines(); }

std::span<const com::InterfaceEntry> CEditor::interfaceMap()
{
    static constexpr com::InterfaceEntry map[] = {
        com::interfaceEntry<CEditor, IEditor>(),
        com::interfaceEntryVia<CEditor, IDispatch, IEditor>(),
        com::interfaceEntry<CEditor, ISupportErrorInfo>(),
        com::interfaceEntry<CEditor, IConnectionPointContainer>(),
    };
    return map;
}

std::span<const CEditor::Member> CEditor::dispatchMembers()
{
    namespace id = TorvoEditorLib::dispid::IEditor;
    static constexpr Member members[] = {
        Member::propertyGet<&CEditor::get_File>(u"File", id::File),
        Member::propertyPut<&CEditor::put_File>(u"File", id::File),
        Member::method<&CEditor::Save>(u"Save", id::Save),
        Member::method<&CEditor::SaveAs>(u"SaveAs", id::SaveAs, u"File"),
        Member::propertyGet<&CEditor::get_Lines>(u"Lines", id::Lines),
        Member::propertyGet<&CEditor::get_Line>(u"Line", id::Line, u"nLine"),
        Member::propertyPut<&CEditor::put_Line>(u"Line", id::Line, u"nLine"),
        Member::method<&CEditor::AddTail>(u"AddTail", id::AddTail, u"Line"),
        Member::method<&CEditor::AddHead>(u"AddHead", id::AddHead, u"Line"),
        Member::method<&CEditor::Delete>(u"Delete", id::Delete, u"Line"),
        Member::method<&CEditor::InsertBefore>(u"InsertBefore", id::InsertBefore, u"nLine,Text"),
        Member::method<&CEditor::InsertAfter>(u"InsertAfter", id::InsertAfter, u"nLine,Text"),
        Member::method<&CEditor::Reset>(u"Reset", id::Reset),
    };
    return members;
}

HRESULT CEditor::get_File(BSTR* pVal)
{
    if (!pVal)
        return E_POINTER;
    *pVal = BSTR(m_strFile);
    return S_OK;
}

HRESULT CEditor::put_File(const BSTR& newVal)
{
    if (newVal.IsNull())
        return E_INVALIDARG;
    const std::optional<std::string> bytes = platform::readWholeFile(nativePath(newVal.text()));
    if (!bytes) {
        kvshared::TraceMessage(1, u"TorvoEditor: CEditor::put_File(BSTR newVal = %s): Failed to open the file.",
                               newVal.c_str());
        return E_FAIL;
    }
    // The new lines are built in a list of their own, so the old text is still whole if memory
    // runs out while splitting. The loop then moves the pointers over without copying the strings.
    Lines lines;
    SplitText(*bytes, lines);
    DeleteAllLines();
    while (lines.GetCount() > 0) {
        Lines::Position first = lines.GetHeadPosition();
        m_listLines.AddTail(lines.RemoveAt(first));
    }
    m_strFile = newVal.text();
    return S_OK;
}

void CEditor::SplitText(std::string_view bytes, Lines& lines)
{
    std::size_t start = 0;
    for (std::size_t end = bytes.find('\n'); end != std::string_view::npos; end = bytes.find('\n', start)) {
        // With end equal to start the line is empty, and the byte before it belongs to the
        // previous line end or lies before the text. In "A\r\nB" the LF is at 2, so the first line
        // has 2 - 0 - 1 = 1 byte and the next starts at 3.
        const bool crlf = end > start && bytes[end - 1] == '\r';
        lines.AddTail(new std::string(bytes.substr(start, end - start - (crlf ? 1 : 0))));
        start = end + 1;
    }
    // Runs for an empty file too, which gives one empty line; n LFs give n + 1 lines.
    lines.AddTail(new std::string(bytes.substr(start)));
}

HRESULT CEditor::Save()
{
    if (m_strFile.empty())
        return E_PENDING;
    // Joining the text can throw bad_alloc, and the catch block leaves this message as it is, so
    // it is composed before the attempt.
    std::string reason = "not enough memory to save " + BSTR(m_strFile).toUtf8();
    try {
        if (platform::SafeSave::write(nativePath(m_strFile), joinedText(), &reason))
            return S_OK;
    } catch (const std::bad_alloc&) {
    }
    return com::ErrorObject::report(E_PENDING, BSTR::fromUtf8(reason), TorvoEditorLib::IID_IEditor);
}

// Puts CR LF between lines and none after the last, the reverse of SplitText: "A", "B" and ""
// become "A\r\nB\r\n".
std::string CEditor::joinedText() const
{
    std::string text;
    for (Lines::Position position = m_listLines.GetHeadPosition(); position; position = Lines::GetNext(position)) {
        text += *Lines::GetAt(position);
        if (Lines::GetNext(position))
            text += "\r\n";
    }
    return text;
}

HRESULT CEditor::SaveAs(const BSTR& File)
{
    // The name stays changed even when the save fails. A null or empty one makes Save return
    // E_PENDING.
    m_strFile = File.text();
    return Save();
}

HRESULT CEditor::get_Lines(LONG* pVal)
{
    if (!pVal)
        return E_POINTER;
    *pVal = m_listLines.GetCount();
    return S_OK;
}

// invalidIndex is a success-class value, so a caller must compare with it; SUCCEEDED does not tell
// it from S_OK. The text handed back is null in that case.
HRESULT CEditor::get_Line(LONG nLine, BSTR* pVal)
{
    if (!pVal)
        return E_POINTER;
    *pVal = nullptr;
    const std::string* line = m_listLines.GetAt(static_cast<long>(nLine));
    if (!line)
        return invalidIndex;
    *pVal = BSTR::fromAnsi(*line);
    return S_OK;
}

HRESULT CEditor::put_Line(LONG nLine, const BSTR& newVal)
{
    std::string* line = m_listLines.GetAt(static_cast<long>(nLine));
    if (!line)
        return invalidIndex;
    *line = newVal.toAnsi();
    // The text is converted back from the stored bytes, so sinks see what was kept: a character
    // without an 8-bit form arrives as its replacement.
    fireLineChanged(nLine, BSTR::fromAnsi(*line));
    return S_OK;
}

HRESULT CEditor::AddTail(const BSTR& Line)
{
    m_listLines.AddTail(new std::string(Line.toAnsi()));
    fireLineCount(events::LinesInserted, m_listLines.GetCount() - 1);
    return S_OK;
}

HRESULT CEditor::AddHead(const BSTR& Line)
{
    m_listLines.AddHead(new std::string(Line.toAnsi()));
    fireLineCount(events::LinesInserted, 0);
    return S_OK;
}

CEditor::Lines::Position CEditor::addressLine(LONG nLine) const
{
    // Negative numbers pass this check, and FindIndex answers them with the first line, or with
    // null in an empty list.
    if (nLine >= m_listLines.GetCount())
        return nullptr;
    return m_listLines.FindIndex(nLine);
}

HRESULT CEditor::Delete(LONG Line)
{
    Lines::Position position = addressLine(Line);
    if (!position)
        return invalidIndex;
    delete m_listLines.RemoveAt(position);
    fireLineCount(events::LinesDeleted, Line);
    return S_OK;
}

HRESULT CEditor::InsertBefore(LONG nLine, const BSTR& Text) { return insertLine(nLine, Text, false); }

HRESULT CEditor::InsertAfter(LONG nLine, const BSTR& Text) { return insertLine(nLine, Text, true); }

HRESULT CEditor::insertLine(LONG nLine, const BSTR& text, bool after)
{
    const Lines::Position position = addressLine(nLine);
    if (!position)
        return invalidIndex;
    std::string* line = new std::string(text.toAnsi());
    if (after)
        m_listLines.InsertAfter(position, line);
    else
        m_listLines.InsertBefore(position, line);
    fireLineCount(events::LinesInserted, after ? nLine + 1 : nLine);
    return S_OK;
}

HRESULT CEditor::Reset()
{
    // m_strFile is kept, so a later Save still goes to the same file.
    DeleteAllLines();
    return S_OK;
}

void CEditor::DeleteAllLines() { m_listLines.DeleteAll(); }

void CEditor::fireLineChanged(LONG nLine, const BSTR& text)
{
    // IDispatch expects arguments last to first, so Text comes before Line.
    VARIANT arguments[] = {VARIANT(text), VARIANT(nLine)};
    DISPPARAMS parameters{.rgvarg = arguments, .cArgs = 2};
    // A sink that returns an error does not keep the others from being called, and the change
    // itself still succeeds.
    connectionPoint(TorvoEditorLib::IID__IEditorEvents)
        .fireInvoke(events::LineChanged, parameters, com::FiringPolicy::continuePastFailures);
}

void CEditor::fireLineCount(DISPID event, LONG nLine)
{
    // Reversed as well: the count, 1 because these events report single lines, then the line
    // number.
    VARIANT arguments[] = {VARIANT(LONG{1}), VARIANT(nLine)};
    DISPPARAMS parameters{.rgvarg = arguments, .cArgs = 2};
    connectionPoint(TorvoEditorLib::IID__IEditorEvents)
        .fireInvoke(event, parameters, com::FiringPolicy::continuePastFailures);
}

} // namespace torvoeditor
