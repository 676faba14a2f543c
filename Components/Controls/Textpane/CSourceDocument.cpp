/*
 * Turns COM calls into calls on the shared SourceText, and its answers into HRESULTs and
 * automation types. Lines and columns count from 0, columns in bytes; strings go in through toAnsi
 * and come out through fromAnsi. The methods use m_text without a check, so attach has to come
 * first. A null out pointer gives E_POINTER; inserting, replacing or deleting in a read-only text
 * gives E_ACCESSDENIED, while ReplaceAll answers S_OK with a count of 0.
 */
#include "Components/Controls/Textpane/CSourceDocument.h"

#include "Components/Controls/Textpane/TextSearch.h"
#include "Platform/Com/BstrPath.h"
#include "Platform/Com/ErrorObject.h"
#include "Platform/Text/CodePage.h"

namespace textpane {

using namespace TextpaneLib;

namespace {

// VARIANT_TRUE is -1, so a plain cast of true, which gives 1, would fail a caller's comparison
// with it.
VARIANT_BOOL boolOf(bool value)
{
    return value ? VARIANT_TRUE : VARIANT_FALSE;
}

// "The file cannot be read: <path> (<why>)": the user learns what to mend.
BSTR FileError(const std::u16string& what, const BSTR& path, const std::string& reason)
{
    return BSTR(what + path.text() + u" (" + platform::CodePage::utf8ToUtf16(reason) + u")");
}

} // namespace

std::span<const com::InterfaceEntry> CSourceDocument::interfaceMap()
{
    // Static, because the returned span only points at the table and is used after the call.
    static constexpr com::InterfaceEntry map[] = {
        com::interfaceEntry<CSourceDocument, ISourceDocument>(),
        com::interfaceEntryVia<CSourceDocument, IDispatch, ISourceDocument>(),
        com::interfaceEntry<CSourceDocument, ISourceBytes>(),
        com::interfaceEntry<CSourceDocument, ISourceUndoGroup>(),
    };
    return map;
}

void CSourceDocument::attach(std::shared_ptr<SourceText> text, IDispatch* language)
{
    m_text = std::move(text);
    m_language = language;
}

HRESULT CSourceDocument::GetLineCount(LONG* count)
{
    if (!count)
        return E_POINTER;
    *count = m_text->lineCount();
    return S_OK;
}

HRESULT CSourceDocument::GetLanguage(IDispatch** language)
{
    if (!language)
        return E_POINTER;
    *language = m_language.get();
    // The caller gets a reference of its own to release; without an attached language it gets null
    // and still S_OK.
    if (*language)
        (*language)->AddRef();
    return S_OK;
}

HRESULT CSourceDocument::GetReadOnly(VARIANT_BOOL* readOnly)
{
    if (!readOnly)
        return E_POINTER;
    *readOnly = boolOf(m_text->isReadOnly());
    return S_OK;
}

HRESULT CSourceDocument::SetReadOnly(VARIANT_BOOL readOnly)
{
    m_text->setReadOnly(readOnly != VARIANT_FALSE);
    return S_OK;
}

HRESULT CSourceDocument::CanUndo(VARIANT_BOOL* canUndo)
{
    if (!canUndo)
        return E_POINTER;
    *canUndo = boolOf(m_text->canUndo());
    return S_OK;
}

HRESULT CSourceDocument::CanRedo(VARIANT_BOOL* canRedo)
{
    if (!canRedo)
        return E_POINTER;
    *canRedo = boolOf(m_text->canRedo());
    return S_OK;
}

HRESULT CSourceDocument::SetStartFlag(LONG flag)
{
    m_startFlag = flag;
    return S_OK;
}

HRESULT CSourceDocument::LoadFile(const BSTR& path)
{
    // This reason survives only for an empty path, where the test below stops before load; a
    // failed load overwrites it with its own.
    std::string error = "no file was named";
    if (path.IsEmpty() || !m_text->load(com::toPath(path), &error))
        return com::ErrorObject::report(E_FAIL, FileError(u"The file cannot be read: ", path, error),
                                        IID_ISourceDocument);
    return S_OK;
}

// Writing leaves the modified state as it was: GetModified turns false only when NotifySaved sets
// the save point.
HRESULT CSourceDocument::SaveFile(const BSTR& path)
{
    std::string error = "no file was named";
    if (path.IsEmpty() || !m_text->save(com::toPath(path), &error))
        return com::ErrorObject::report(E_FAIL, FileError(u"The file cannot be saved: ", path, error),
                                        IID_ISourceDocument);
    return S_OK;
}

// The line comes without its line end; a line number outside the text gives an empty string and
// S_OK, not an error.
HRESULT CSourceDocument::GetLine(LONG line, BSTR* text)
{
    if (!text)
        return E_POINTER;
    *text = BSTR::fromAnsi(m_text->lineText(line));
    return S_OK;
}

HRESULT CSourceDocument::GetLineBytes(LONG line, std::string* bytes)
{
    if (!bytes)
        return E_POINTER;
    *bytes = m_text->lineText(line);
    return S_OK;
}

// The views point into the text's own buffer, and into storage for a line that the edit gap
// splits. So storage must outlive them, and they go stale with the next edit or a FindText, which
// may move the gap.
HRESULT CSourceDocument::GetLineViews(std::vector<std::string_view>* lines, std::string* storage)
{
    if (!lines || !storage)
        return E_POINTER;
    *lines = m_text->lines(*storage);
    return S_OK;
}

HRESULT CSourceDocument::Undo()
{
    m_text->undo();
    return S_OK;
}

HRESULT CSourceDocument::Redo()
{
    m_text->redo();
    return S_OK;
}

// Scintilla counts nested groups, so each call needs its EndUndoGroup; the group that ReplaceText
// opens itself then joins this one, and a single Undo takes back all of it.
HRESULT CSourceDocument::BeginUndoGroup()
{
    m_text->beginUndoGroup();
    return S_OK;
}

HRESULT CSourceDocument::EndUndoGroup()
{
    m_text->endUndoGroup();
    return S_OK;
}

HRESULT CSourceDocument::GetLineLength(LONG line, LONG* length)
{
    if (!length)
        return E_POINTER;
    *length = m_text->lineLength(line);
    return S_OK;
}

HRESULT CSourceDocument::InsertText(LONG column, LONG line, const BSTR& text)
{
    // Line breaks are turned into the text's own first: in an LF text, "a", CR LF, "b" goes in as
    // 3 bytes, not 4.
    if (!m_text->insert({column, line}, m_text->withOwnLineEnds(text.toAnsi())))
        return E_ACCESSDENIED;
    return S_OK;
}

// The two positions may come in either order. A column past the line's end stops at that end, and
// a line past the last one means the end of the text, so column 99 of a 5 byte line acts as column
// 5.
HRESULT CSourceDocument::ReplaceText(LONG startColumn, LONG startLine, LONG endColumn, LONG endLine, const BSTR& text)
{
    if (!m_text->replace({startColumn, startLine}, {endColumn, endLine}, m_text->withOwnLineEnds(text.toAnsi())))
        return E_ACCESSDENIED;
    return S_OK;
}

HRESULT CSourceDocument::DeleteText(LONG startColumn, LONG startLine, LONG endColumn, LONG endLine)
{
    if (!m_text->remove({startColumn, startLine}, {endColumn, endLine}))
        return E_ACCESSDENIED;
    return S_OK;
}

HRESULT CSourceDocument::GetText(LONG startColumn, LONG startLine, LONG endColumn, LONG endLine, BSTR* text)
{
    if (!text)
        return E_POINTER;
    *text = BSTR::fromAnsi(m_text->text({startColumn, startLine}, {endColumn, endLine}));
    return S_OK;
}

HRESULT CSourceDocument::FindText(const BSTR& text, LONG column, LONG line, LONG direction, VARIANT_BOOL matchCase,
                                  VARIANT_BOOL wholeWord, LONG* foundColumn, LONG* foundLine, VARIANT_BOOL* found)
{
    if (!foundColumn || !foundLine || !found)
        return E_POINTER;
    const std::string pattern = text.toAnsi();
    const TextSearch search(pattern, matchCase != VARIANT_FALSE, wholeWord != VARIANT_FALSE);
    const auto from = static_cast<std::size_t>(m_text->offsetOf({column, line}));
    // Any direction other than searchBackward searches forward.
    const std::optional<std::size_t> match =
        direction == searchBackward ? search.backward(m_text->bytes(), from) : search.forward(m_text->bytes(), from);
    *found = boolOf(match.has_value());
    // Without a match the call still gives S_OK, and foundColumn and foundLine keep what the
    // caller had in them, so found has to be tested first.
    if (match) {
        const TextPosition position = m_text->positionOf(static_cast<long>(*match));
        *foundColumn = position.column;
        *foundLine = position.line;
    }
    return S_OK;
}

HRESULT CSourceDocument::GetOptions(LONG* options)
{
    if (!options)
        return E_POINTER;
    *options = m_options;
    return S_OK;
}

HRESULT CSourceDocument::GetBookmarkCount(LONG* count)
{
    if (!count)
        return E_POINTER;
    *count = m_text->bookmarkCount();
    return S_OK;
}

HRESULT CSourceDocument::ReplaceAll(const BSTR& findText, const BSTR& replacement, LONG startColumn, LONG startLine,
                                    LONG endColumn, LONG endLine, LONG, VARIANT_BOOL matchCase, VARIANT_BOOL wholeWord,
                                    LONG* count)
{
    if (!count)
        return E_POINTER;
    // Four zeros stand for the whole text, so an empty range at the very start cannot be asked
    // for.
    const bool wholeText = startColumn == 0 && startLine == 0 && endColumn == 0 && endLine == 0;
    const long start = wholeText ? 0 : m_text->offsetOf({startColumn, startLine});
    // A match counts by where it starts: with a range of offsets 0 to 3, "ab" at offset 2 is
    // replaced although it ends at 4. Matches do not overlap, so "aa" is found twice in "aaaa".
    const long end = wholeText ? m_text->length() : m_text->offsetOf({endColumn, endLine});
    *count = m_text->replaceAll(findText.toAnsi(), m_text->withOwnLineEnds(replacement.toAnsi()), std::min(start, end),
                                std::max(start, end), matchCase != VARIANT_FALSE, wholeWord != VARIANT_FALSE);
    return S_OK;
}

HRESULT CSourceDocument::SetOptions(LONG options, LONG)
{
    m_options = options;
    return S_OK;
}

HRESULT CSourceDocument::NotifySaved()
{
    // Undoing later edits back to this point makes the text unmodified again.
    m_text->markSaved();
    return S_OK;
}

HRESULT CSourceDocument::SetBookmark(LONG line)
{
    // A line outside the text, or one that has its bookmark already, changes nothing and still
    // gives S_OK.
    m_text->setBookmark(line);
    return S_OK;
}

HRESULT CSourceDocument::GetModified(VARIANT_BOOL* modified)
{
    if (!modified)
        return E_POINTER;
    *modified = boolOf(m_text->isModified());
    return S_OK;
}

} // namespace textpane
