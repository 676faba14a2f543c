/*
 * Keeps a file's text in memory as UTF-16 lines and lets COM clients edit them by 0-based index,
 * with undo and redo. A public edit calls an internal step with recording on: the step changes the
 * lines, then commonTail sets the modified flag, stores the record and lets updateStatus tell the
 * sinks. Undo and redo run the same steps with recording off. Records up to m_currentIndex are
 * applied, those after it are undone, and -1 means that none is applied. Opening and saving clear
 * the history, so its bottom then stands for the text on disk.
 */
#include "Components/Text/TorvoEditorSimulator/CTorvoEditorSimulator.h"

#include "Platform/Com/ErrorObject.h"
#include "Platform/Files/SafeSave.h"
#include "Platform/Files/WholeFile.h"
#include "Platform/Text/CodePage.h"
#include "Platform/Ui/PromptService.h"
#include "Shared/Language/ModuleLanguage.h"
#include "Shared/Listing/ListingPrinter.h"

#include <filesystem>

namespace torvoeditorsimulator {

using namespace TORVOEDITORSIMULATORLib;

namespace {

// The text ends at the first NUL byte; LF ends a line, CR is dropped wherever it stands, and the text after
// the last LF is always a line of its own (an empty file gives one empty line).
std::vector<std::u16string> splitLines(std::string bytes)
{
    bytes.resize(bytes.find('\0') == std::string::npos ? bytes.size() : bytes.find('\0'));
    std::vector<std::u16string> lines(1);
    // The text is decoded before it is split, so the tests for LF and CR see whole characters, not
    // single bytes of a multi-byte one.
    for (const char16_t character : platform::CodePage::ansiToUtf16(bytes)) {
        if (character == u'\n')
            lines.emplace_back();
        else if (character != u'\r')
            lines.back().push_back(character);
    }
    return lines;
}

// The break stands between lines, so {"A", "B", ""} gives "A\r\nB\r\n" and {"A"} gives "A" without
// one. A file read with lone LFs is written back with CR LF.
std::string joinLines(const std::vector<std::u16string>& lines)
{
    std::u16string text;
    for (std::size_t index = 0; index < lines.size(); ++index) {
        if (index > 0)
            text += u"\r\n";
        text += lines[index];
    }
    return platform::CodePage::utf16ToAnsi(text);
}

} // namespace

CTorvoEditorSimulator::CTorvoEditorSimulator() : ConnectionPointContainerImpl({DIID__ITorvoEditorSimulatorEvents}) {}

std::span<const com::InterfaceEntry> CTorvoEditorSimulator::interfaceMap()
{
    static constexpr com::InterfaceEntry map[] = {
        com::interfaceEntry<CTorvoEditorSimulator, ITorvoEditorSimulator>(),
        com::interfaceEntryVia<CTorvoEditorSimulator, IDispatch, ITorvoEditorSimulator>(),
        com::interfaceEntry<CTorvoEditorSimulator, IConnectionPointContainer>(),
        com::interfaceEntry<CTorvoEditorSimulator, ISupportErrorInfo>(),
    };
    return map;
}

// The last string names the input parameters in C++ order; output pointers such as GetLine's are
// left out. ReadOnly stands twice, its get and put sharing one dispid.
std::span<const CTorvoEditorSimulator::Member> CTorvoEditorSimulator::dispatchMembers()
{
    namespace id = dispid::ITorvoEditorSimulator;
    using C = CTorvoEditorSimulator;
    static constexpr Member members[] = {
        Member::method<&C::OpenFile>(u"OpenFile", id::OpenFile, u"bstrFileName"),
        Member::method<&C::Save>(u"Save", id::Save),
        Member::method<&C::GetLine>(u"GetLine", id::GetLine, u"nLine"),
        Member::method<&C::SetLine>(u"SetLine", id::SetLine, u"nLine,bstrLine"),
        Member::method<&C::GetNumberOfLines>(u"GetNumberOfLines", id::GetNumberOfLines),
        Member::method<&C::SaveAs>(u"SaveAs", id::SaveAs, u"bstrFileName"),
        Member::method<&C::Print>(u"Print", id::Print),
        Member::method<&C::InsertLine>(u"InsertLine", id::InsertLine, u"nLine,bstrLine"),
        Member::method<&C::DeleteLine>(u"DeleteLine", id::DeleteLine, u"nLine"),
        Member::method<&C::IsModified>(u"IsModified", id::IsModified),
        Member::method<&C::CanUndo>(u"CanUndo", id::CanUndo),
        Member::method<&C::AddLine>(u"AddLine", id::AddLine, u"bstrLine"),
        Member::method<&C::BeginBlockOperation>(u"BeginBlockOperation", id::BeginBlockOperation),
        Member::method<&C::EndBlockOperation>(u"EndBlockOperation", id::EndBlockOperation),
        Member::method<&C::Undo>(u"Undo", id::Undo),
        Member::method<&C::Redo>(u"Redo", id::Redo),
        Member::method<&C::CanRedo>(u"CanRedo", id::CanRedo),
        Member::method<&C::Reset>(u"Reset", id::Reset),
        Member::method<&C::DeleteRedoList>(u"DeleteRedoList", id::DeleteRedoList),
        Member::propertyGet<&C::get_ReadOnly>(u"ReadOnly", id::ReadOnly),
        Member::propertyPut<&C::put_ReadOnly>(u"ReadOnly", id::ReadOnly),
        Member::method<&C::DeleteUndoList>(u"DeleteUndoList", id::DeleteUndoList),
        Member::method<&C::GetFileName>(u"GetFileName", id::GetFileName),
        Member::method<&C::SetFileName>(u"SetFileName", id::SetFileName, u"strFile"),
    };
    return members;
}

// An empty name asks the user. The dialog and the read come before the first change of a member,
// so a cancelled dialog (S_FALSE) or an unreadable file (2) leaves text, name and history as they
// were.
HRESULT CTorvoEditorSimulator::OpenFile(const BSTR& bstrFileName)
{
    std::string path = bstrFileName.toUtf8();
    if (path.empty()) {
        const std::optional<std::string> chosen = askForFile(false);
        if (!chosen || chosen->empty())
            return S_FALSE;
        path = *chosen;
    }
    const std::optional<std::string> bytes = platform::readWholeFile(path);
    if (!bytes)
        return resultUnreadableFile;
    m_lines = splitLines(*bytes);
    put_ReadOnly(platform::SafeSave::isReadOnly(path) ? 1 : 0);
    m_fileName = platform::CodePage::utf8ToUtf16(path);
    clearHistory();
    m_modified = false;
    return S_OK;
}

HRESULT CTorvoEditorSimulator::Save()
{
    if (m_fileName.empty())
        return S_FALSE;
    // Written through a temporary file, so that a failed save leaves the old file whole.
    std::string reason;
    if (!platform::SafeSave::write(platform::CodePage::utf16ToUtf8(m_fileName), joinLines(m_lines), &reason))
        return com::ErrorObject::report(E_FAIL, BSTR::fromUtf8(reason),
                                        TORVOEDITORSIMULATORLib::IID_ITorvoEditorSimulator);
    if (m_modified) {
        m_modified = false;
        fire(DISPID_ModifiedStateChanged);
    }
    // Edits made before the save can't be undone any more, and undoing all later ones clears the
    // modified flag again.
    clearHistory();
    // The event just told the sinks that nothing can be undone or redone; remembering that, the next edit
    // tells them again that it can.
    m_reportedCanUndo = false;
    m_reportedCanRedo = false;
    m_reportedModified = false;
    fire(DISPID_UndoStateChanged);
    return S_OK;
}

// The modified flag and the history are cleared by Save once the file is written, so that a failed save
// still looks unsaved and keeps its undo steps.
HRESULT CTorvoEditorSimulator::SaveAs(const BSTR& bstrFileName)
{
    std::u16string name = bstrFileName.text();
    if (name.empty()) {
        const std::optional<std::string> chosen = askForFile(true);
        if (!chosen || chosen->empty())
            return S_FALSE;
        name = platform::CodePage::utf8ToUtf16(*chosen);
    }
    m_fileName = std::move(name);
    return Save();
}

// A null pointer gives E_POINTER; a line outside 0 to count - 1 gives S_FALSE and leaves the
// caller's string untouched.
HRESULT CTorvoEditorSimulator::GetLine(int nLine, BSTR* pBStrLine)
{
    if (!pBStrLine)
        return E_POINTER;
    if (!isLine(nLine))
        return S_FALSE;
    *pBStrLine = BSTR(m_lines[nLine]);
    return S_OK;
}

HRESULT CTorvoEditorSimulator::SetLine(int nLine, const BSTR& bstrLine)
{
    return setLineText(nLine, bstrLine.text(), true) ? S_OK : S_FALSE;
}

HRESULT CTorvoEditorSimulator::GetNumberOfLines(int* pNumOfLines)
{
    if (!pNumOfLines)
        return S_FALSE;
    *pNumOfLines = static_cast<int>(m_lines.size());
    return S_OK;
}

// Printing belongs to the print server, which reads the lines through GetLine.
// S_FALSE (1) when the print dialog was cancelled.
HRESULT CTorvoEditorSimulator::Print()
{
    return kvshared::ListingPrinter::print(m_fileName, m_lines) ? S_OK : S_FALSE;
}

// The new line goes before line nLine, which must exist: with three lines, 0 to 2 are accepted. A
// line after the last one is added with AddLine.
HRESULT CTorvoEditorSimulator::InsertLine(int nLine, const BSTR& bstrLine)
{
    if (bstrLine.IsNull())
        return S_FALSE;
    return insertLineText(nLine, bstrLine.text(), true) ? S_OK : S_FALSE;
}

HRESULT CTorvoEditorSimulator::DeleteLine(int nLine)
{
    return deleteLineText(nLine, true) ? S_OK : S_FALSE;
}

HRESULT CTorvoEditorSimulator::IsModified(short* bIsModified)
{
    if (!bIsModified)
        return S_FALSE;
    *bIsModified = m_modified ? 1 : 0;
    return S_OK;
}

HRESULT CTorvoEditorSimulator::CanUndo(short* bCanUndo)
{
    if (!bCanUndo)
        return S_FALSE;
    *bCanUndo = m_currentIndex >= 0 ? 1 : 0;
    return S_OK;
}

HRESULT CTorvoEditorSimulator::AddLine(const BSTR& bstrLine)
{
    if (bstrLine.IsNull())
        return S_FALSE;
    appendLineText(bstrLine.text(), true);
    return S_OK;
}

HRESULT CTorvoEditorSimulator::BeginBlockOperation()
{
    ++m_blockDepth;
    return S_OK;
}

HRESULT CTorvoEditorSimulator::EndBlockOperation()
{
    // After two Begins, the first End leaves depth 1 and the block goes on. The second makes it 0,
    // and clearing the count lets the next record start a new step with group 0.
    --m_blockDepth;
    if (m_blockDepth < 1)
        m_blockCount = 0;
    // An End too many gives -1, for example after Undo has closed an open block. Without the clamp
    // the next Begin would reach just 0 and open nothing.
    if (m_blockDepth < 0)
        m_blockDepth = 0;
    return S_OK;
}

// Takes back one whole step, newest record first, until a record with group 0, the step's first,
// has been undone. With groups 0, 0, 1, 2 and the index at 3, records 3, 2 and 1 are undone and
// the index ends at 0. An open block is closed even when nothing can be undone.
HRESULT CTorvoEditorSimulator::Undo()
{
    m_blockDepth = 0;
    m_blockCount = 0;
    if (m_currentIndex < 0 || m_currentIndex >= static_cast<int>(m_history.size()))
        return S_FALSE;
    bool stepGoesOn = true;
    while (stepGoesOn && m_currentIndex >= 0) {
        // The index drops before the record is undone, because the step ends in updateStatus,
        // which works out from the index whether undo and redo are possible.
        const CUndoRecord record = m_history[m_currentIndex--];
        undoRecord(record);
        stepGoesOn = record.group > 0;
    }
    updateStatus();
    return S_OK;
}

// Applies the record after the index, then goes on while the next one has a group above 0. With
// groups 0, 0, 1, 2 and the index at 0, records 1, 2 and 3 are redone.
HRESULT CTorvoEditorSimulator::Redo()
{
    if (m_currentIndex + 1 >= static_cast<int>(m_history.size()))
        return S_FALSE;
    m_blockDepth = 0;
    m_blockCount = 0;
    redoRecord(m_history[++m_currentIndex]);
    while (m_currentIndex + 1 < static_cast<int>(m_history.size()) && m_history[m_currentIndex + 1].group > 0)
        redoRecord(m_history[++m_currentIndex]);
    updateStatus();
    return S_OK;
}

HRESULT CTorvoEditorSimulator::CanRedo(short* bCanRedo)
{
    if (!bCanRedo)
        return S_FALSE;
    *bCanRedo = m_currentIndex + 1 < static_cast<int>(m_history.size()) ? 1 : 0;
    return S_OK;
}

// The history goes with the text: old records applied to new text would write old lines into it.
HRESULT CTorvoEditorSimulator::Reset()
{
    // This leaves no line at all, where an empty file gives one, so InsertLine finds no valid
    // position until AddLine has put a line in.
    m_lines.clear();
    m_fileName.clear();
    m_modified = false;
    m_readOnly = 0;
    m_reportedCanUndo = false;
    m_reportedCanRedo = false;
    clearHistory();
    return S_OK;
}

HRESULT CTorvoEditorSimulator::DeleteRedoList()
{
    m_history.resize(static_cast<std::size_t>(m_currentIndex + 1));
    return S_OK;
}

HRESULT CTorvoEditorSimulator::get_ReadOnly(LONG* pVal)
{
    if (!pVal)
        return E_POINTER;
    *pVal = m_readOnly;
    return S_OK;
}

HRESULT CTorvoEditorSimulator::put_ReadOnly(LONG newVal)
{
    m_readOnly = newVal;
    return S_OK;
}

HRESULT CTorvoEditorSimulator::DeleteUndoList()
{
    clearHistory();
    return S_OK;
}

HRESULT CTorvoEditorSimulator::GetFileName(BSTR* strFileName)
{
    if (!strFileName)
        return E_POINTER;
    *strFileName = BSTR(m_fileName);
    return S_OK;
}

// Changes where the next Save writes, not the text or its modified flag. Null is refused; an empty
// name is taken, and Save then answers S_FALSE.
HRESULT CTorvoEditorSimulator::SetFileName(const BSTR& strFile)
{
    if (strFile.IsNull())
        return S_FALSE;
    m_fileName = strFile.text();
    return S_OK;
}

bool CTorvoEditorSimulator::setLineText(int line, const std::u16string& text, bool record)
{
    if (!isLine(line))
        return false;
    // Equal text counts as success but leaves no record and fires no event.
    if (m_lines[line] == text)
        return true;
    CUndoRecord operation{.type = CUndoRecord::setLine, .line = line, .oldText = m_lines[line], .newText = text};
    m_lines[line] = text;
    commonTail(operation, record);
    return true;
}

bool CTorvoEditorSimulator::insertLineText(int line, const std::u16string& text, bool record)
{
    if (!isLine(line))
        return false;
    m_lines.insert(m_lines.begin() + line, text);
    commonTail({.type = CUndoRecord::insertLine, .line = line, .oldText = {}, .newText = text}, record);
    return true;
}

bool CTorvoEditorSimulator::deleteLineText(int line, bool record)
{
    if (!isLine(line))
        return false;
    CUndoRecord operation{.type = CUndoRecord::deleteLine, .line = line, .oldText = m_lines[line], .newText = {}};
    m_lines.erase(m_lines.begin() + line);
    commonTail(operation, record);
    return true;
}

// The record carries -1 because the line's place is the end of the text at the moment of undo or
// redo.
void CTorvoEditorSimulator::appendLineText(const std::u16string& text, bool record)
{
    m_lines.push_back(text);
    commonTail({.type = CUndoRecord::appendLine, .line = -1, .oldText = {}, .newText = text}, record);
}

// The order matters. The modified flag goes up first, because updateStatus takes it down again
// when an undo has left no record applied. Recording comes before updateStatus, which reads the
// index that recording moves.
void CTorvoEditorSimulator::commonTail(const CUndoRecord& operation, bool record)
{
    setModified(true);
    if (record)
        recordOperation(operation);
    updateStatus();
}

// Group numbers count within a block: three edits in one block get 0, 1 and 2, while edits outside
// a block get 0 and are steps of their own.
void CTorvoEditorSimulator::recordOperation(const CUndoRecord& operation)
{
    // A new edit drops the undone records: with three records and the index at 1, record 2 goes.
    // This also makes the last element the latest applied one, which the merge below relies on.
    m_history.resize(static_cast<std::size_t>(m_currentIndex + 1));
    if (mergeIntoLastRecord(operation))
        return;
    CUndoRecord added = operation;
    added.group = m_blockCount;
    m_history.push_back(std::move(added));
    ++m_currentIndex;
    if (m_blockDepth > 0)
        ++m_blockCount;
}

bool CTorvoEditorSimulator::mergeIntoLastRecord(const CUndoRecord& operation)
{
    if (m_blockDepth <= 0 || m_blockCount <= 0 || m_history.empty())
        return false;
    CUndoRecord& last = m_history.back();
    const bool setAfterSet = operation.type == CUndoRecord::setLine && last.type == CUndoRecord::setLine &&
                             operation.line == last.line;
    const bool deleteAfterInsert = operation.type == CUndoRecord::deleteLine &&
                                   last.type == CUndoRecord::insertLine && operation.line == last.line;
    // oldText stays, so the record still holds the text from before the first of the merged
    // changes.
    if (setAfterSet && last.oldText != operation.newText) {
        last.newText = operation.newText;
        return true;
    }
    if (!setAfterSet && !deleteAfterInsert)
        return false;
    // The two operations cancel out. Index and count step back with the history, so the next
    // record takes the removed one's group number; if that was 0, it starts the step again.
    m_history.pop_back();
    --m_currentIndex;
    --m_blockCount;
    return true;
}

// Runs the opposite step with recording off; recording here would cut off the records that Redo
// needs.
void CTorvoEditorSimulator::undoRecord(const CUndoRecord& record)
{
    switch (record.type) {
    case CUndoRecord::setLine:
        setLineText(record.line, record.oldText, false);
        break;
    case CUndoRecord::insertLine:
        deleteLineText(record.line, false);
        break;
    case CUndoRecord::deleteLine:
        insertLineText(record.line, record.oldText, false);
        break;
    case CUndoRecord::appendLine:
        // The record has no line number. Undo goes newest first, so the appended line is the last
        // one again by now.
        deleteLineText(static_cast<int>(m_lines.size()) - 1, false);
        break;
    }
}

void CTorvoEditorSimulator::redoRecord(const CUndoRecord& record)
{
    switch (record.type) {
    case CUndoRecord::setLine:
        setLineText(record.line, record.newText, false);
        break;
    case CUndoRecord::insertLine:
        insertLineText(record.line, record.newText, false);
        break;
    case CUndoRecord::deleteLine:
        deleteLineText(record.line, false);
        break;
    case CUndoRecord::appendLine:
        appendLineText(record.newText, false);
        break;
    }
}

// Compares the present state with what the sinks were last told and fires on a difference. Undoing
// the sole record changes both canUndo and canRedo, so UndoStateChanged fires twice.
void CTorvoEditorSimulator::updateStatus()
{
    const bool canUndo = m_currentIndex >= 0;
    if (canUndo != m_reportedCanUndo) {
        m_reportedCanUndo = canUndo;
        // With no record applied, the text counts as back where the history began, and so as
        // unmodified.
        setModified(canUndo);
        fire(DISPID_UndoStateChanged);
    }
    const bool canRedo = m_currentIndex + 1 < static_cast<int>(m_history.size());
    if (canRedo != m_reportedCanRedo) {
        m_reportedCanRedo = canRedo;
        fire(DISPID_UndoStateChanged);
    }
    if (m_modified != m_reportedModified) {
        m_reportedModified = m_modified;
        fire(DISPID_ModifiedStateChanged);
    }
}

void CTorvoEditorSimulator::clearHistory()
{
    m_history.clear();
    m_currentIndex = -1;
    m_blockDepth = 0;
    m_blockCount = 0;
}

void CTorvoEditorSimulator::setModified(bool modified)
{
    if (m_modified == modified)
        return;
    m_modified = modified;
    fire(DISPID_ModifiedStateChanged);
}

// A host without a prompt service (a server without a window) cannot ask: that is a cancelled dialog.
std::optional<std::string> CTorvoEditorSimulator::askForFile(bool save) const
{
    platform::PromptService* prompts = platform::PromptService::find();
    if (!prompts)
        return std::nullopt;
    platform::FileDialogRequest request;
    request.filter = QorLanguage::ModuleLanguage::Text("CTorvoEditorSimulator", fileFilter);
    request.defaultExtension = "prg";
    if (save) {
        request.flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;
        return prompts->saveFileDialog(request);
    }
    request.flags = OFN_FILEMUSTEXIST | OFN_HIDEREADONLY;
    return prompts->openFileDialog(request);
}

// Neither event carries arguments, so a sink has to ask IsModified, CanUndo or CanRedo for the new
// state.
void CTorvoEditorSimulator::fire(DISPID dispid)
{
    DISPPARAMS noArguments;
    connectionPoint(DIID__ITorvoEditorSimulatorEvents)
        .fireInvoke(dispid, noArguments, com::FiringPolicy::continuePastFailures);
}

} // namespace torvoeditorsimulator
