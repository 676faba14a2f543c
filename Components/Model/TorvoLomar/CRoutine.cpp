/*
 * Recognises the header and footer lines of a routine and keeps its instructions in step with the
 * program text. Parse takes name and kind from a header and judges footers against that kind.
 * Inserting and deleting go up through the parent module to the program, because a change in the
 * number of lines concerns the whole text; the program's shift then moves the line numbers held
 * here through ShiftLines. The instruction collection made in FinalConstruct is the state these
 * methods share.
 */
#include "Components/Model/TorvoLomar/CRoutine.h"

#include "Components/Model/TorvoLomar/CollectionIndex.h"

#include "Shared/ObjectModel/ArgumentSplitter.h"
#include "Shared/ObjectModel/ItemName.h"

#include "Platform/Com/InstanceCreation.h"

#include <array>

namespace torvolomar {

using namespace TORVOLOMARLib;
using kvshared::ArgumentSplitter;
using kvshared::ItemName;

namespace {

// The shortest keywords, such as PROC, have four characters, so a shorter line can be neither
// header nor footer.
constexpr std::size_t shortestRoutineLine = 4;
// The value is positive, so FAILED does not catch it; a caller has to compare the result with
// S_OK.
constexpr DISPID invalidIndex = 1413;

struct Keyword {
    std::u16string_view text;
    LONG routineType;
};

constexpr std::array<Keyword, 3> footers{{{u"ENDPROC", routineProc}, {u"ENDFUNC", routineFunc}, {u"ENDTRAP", routineTrap}}};
constexpr std::array<Keyword, 3> headers{{{u"PROC", routineProc}, {u"TRAP", routineTrap}, {u"FUNC", routineFunc}}};

// Where the keyword stands before any comment, or npos.
std::size_t keywordAt(std::u16string_view line, std::u16string_view keyword)
{
    const std::size_t comment = line.find(u'!');
    const std::size_t found = ItemName::findKeyword(line, keyword);
    // In "a ! PROC b" the comment starts at 2 and the keyword stands at 4, so the result is npos.
    // Without a comment the search result is returned as it is.
    return comment != std::u16string_view::npos && found != std::u16string_view::npos && found >= comment
               ? std::u16string_view::npos
               : found;
}

bool isSpaceOrTab(char16_t character) { return character == u' ' || character == u'\t'; }

} // namespace

std::span<const com::InterfaceEntry> CRoutine::interfaceMap()
{
    // IItem and IDispatch are answered through the IRoutine base, which fixes the base whose
    // pointer a query gets.
    static constexpr com::InterfaceEntry map[] = {
        com::interfaceEntry<CRoutine, IRoutine>(),
        com::interfaceEntryVia<CRoutine, IItem, IRoutine>(),
        com::interfaceEntryVia<CRoutine, IDispatch, IRoutine>(),
        com::interfaceEntry<CRoutine, IConnectionPointContainer>(),
        com::interfaceEntry<CRoutine, kvshared::IItemLinkSource>(),
    };
    return map;
}

std::span<const CRoutine::Member> CRoutine::dispatchMembers()
{
    namespace id = dispid::IRoutine;
    static constexpr auto members = kvshared::joinMembers(itemMembers(), std::array{
        Member::method<&CRoutine::Instructions>(u"Instructions", id::Instructions),
        Member::method<&CRoutine::InsertInstruction>(u"InsertInstruction", id::InsertInstruction,
                                                     u"InstructionName,InsertBefore"),
        Member::propertyGet<&CRoutine::get_ErrorHandler>(u"ErrorHandler", id::ErrorHandler),
        Member::propertyPut<&CRoutine::put_ErrorHandler>(u"ErrorHandler", id::ErrorHandler),
        Member::propertyGet<&CRoutine::get_Footer>(u"Footer", id::Footer),
        Member::propertyPut<&CRoutine::put_Footer>(u"Footer", id::Footer),
        Member::method<&CRoutine::DeleteInstruction>(u"DeleteInstruction", id::DeleteInstruction, u"Instruction"),
        Member::propertyGet<&CRoutine::get_RoutineType>(u"RoutineType", id::RoutineType),
    });
    return members;
}

HRESULT CRoutine::FinalConstruct() { return com::ComObject<CInstructionCollection>::create(m_pInstructions); }

// Tells the outcome through nParseResult; a line that is no routine line is not an error and gives
// S_OK with parseNotOk. Name and kind change only when a complete header has been read.
HRESULT CRoutine::Parse(const BSTR& strLine, int* nParseResult)
{
    if (!nParseResult)
        return E_POINTER;
    *nParseResult = parseNotOk;
    const std::u16string_view line = strLine.view();
    if (line.size() < shortestRoutineLine)
        return S_OK;
    // Footers are tested first because each footer word contains a header word: ENDPROC must not
    // be taken for PROC.
    for (const Keyword& footer : footers) {
        if (keywordAt(line, footer.text) != std::u16string_view::npos) {
            // After the header of a PROC, ENDFUNC gives parseWrongFooter; while the kind is still
            // undefined, every footer is accepted.
            const bool wrongKind = m_nRoutineType != routineUndefined && m_nRoutineType != footer.routineType;
            *nParseResult = wrongKind ? parseWrongFooter : parseFooterOk;
            return S_OK;
        }
    }
    for (const Keyword& header : headers) {
        const std::size_t at = keywordAt(line, header.text);
        if (at == std::u16string_view::npos)
            continue;
        std::size_t position = at + header.text.size();
        // The keyword must be followed by a space or tab, so a line ending in "PROC" is refused.
        // The size test has to come before the indexing. A refused header ends the parse without
        // trying the other keywords.
        if (position >= line.size() || !isSpaceOrTab(line[position]) || !ArgumentSplitter::SkipBlanks(line, position))
            return S_OK;
        std::u16string word;
        // A function has its data type before its name: in "FUNC num foo" the first word, num, is
        // read and then overwritten by foo, the name.
        if (header.routineType == routineFunc &&
            (!ArgumentSplitter::GetNextWord(line, position, word) || !ArgumentSplitter::SkipBlanks(line, position)))
            return S_OK;
        if (!ArgumentSplitter::GetNextWord(line, position, word))
            return S_OK;
        m_strName = std::move(word);
        kvshared::TreeChanges::note();
        m_nRoutineType = header.routineType;
        *nParseResult = parseOk;
        return S_OK;
    }
    return S_OK;
}

HRESULT CRoutine::get_Type(LONG* nType)
{
    if (!nType)
        return E_POINTER;
    *nType = typeRoutine;
    return S_OK;
}

// Empties the instruction list only; name, kind and line numbers stay.
HRESULT CRoutine::Clean()
{
    if (!m_pInstructions)
        return E_PENDING;
    return m_pInstructions->Clear();
}

HRESULT CRoutine::GetItem(const BSTR& strName, int nType, const BSTR& strTypeName, IItem*, IItem** ppItem)
{
    if (!ppItem)
        return E_POINTER;
    *ppItem = nullptr;
    const com::ComPtr<IItem> parent = m_pParent.get();
    if (!parent)
        return E_PENDING;
    com::ComPtr<IItem> found;
    // The routine passes itself as the consumer in place of the caller's. The result is ignored,
    // so a name that is not found gives S_OK with a null item.
    parent->GetItem(strName, nType, strTypeName, selfItem(), found.put());
    if (found)
        return found->QueryInterface(IID_IItem, reinterpret_cast<void**>(ppItem));
    return S_OK;
}

HRESULT CRoutine::GetAsLine(BSTR*) { return E_NOTIMPL; }

HRESULT CRoutine::ShiftLines(int nLine, int nLines)
{
    // Header and footer are compared separately: with the header on 10 and the footer on 14, one
    // line inserted at 12 leaves the header and moves the footer to 15. A negative nLines moves
    // them up.
    if (m_nFooter >= nLine)
        m_nFooter += nLines;
    if (m_nLine >= nLine)
        m_nLine += nLines;
    if (!m_pInstructions)
        return E_PENDING;
    for (const com::ComPtr<IInstruction>& instruction : m_pInstructions->elements())
        instruction->ShiftLines(nLine, nLines);
    return S_OK;
}

HRESULT CRoutine::Instructions(IInstructionCollection** ppInstructions)
{
    if (!ppInstructions)
        return E_POINTER;
    *ppInstructions = nullptr;
    if (!m_pInstructions)
        return E_PENDING;
    return m_pInstructions->QueryInterface(IID_IInstructionCollection, reinterpret_cast<void**>(ppInstructions));
}

// Climbs two levels, from the routine to its module and from there to the module's parent. Without
// a parent the result is E_PENDING; a parent that is not a module gives E_POINTER.
HRESULT CRoutine::program(com::ComPtr<IItem>& programItem) const
{
    const com::ComPtr<IItem> parent = m_pParent.get();
    if (!parent)
        return E_PENDING;
    com::ComPtr<IModule> module;
    if (FAILED(parent->QueryInterface(IID_IModule, module.putVoid())) || !module)
        return E_POINTER;
    module->get_Parent(programItem.put());
    return programItem ? S_OK : E_POINTER;
}

HRESULT CRoutine::createInstruction(IItem* programItem, const BSTR& name, com::ComPtr<IItem>& item) const
{
    com::ComPtr<IProgram> program;
    if (FAILED(programItem->QueryInterface(IID_IProgram, program.putVoid())) || !program)
        return E_POINTER;
    BSTR progId;
    program->GetProgIdFor(name, &progId);
    // A name without a ProgID leaves item empty and still gives S_OK, so the caller must test
    // both.
    if (progId.IsEmpty())
        return S_OK;
    if (FAILED(com::InstanceCreation::create(progId.c_str(), item)))
        return E_PENDING;
    BSTR line;
    // The line is only a trial: an instruction that cannot be written as text is dropped here,
    // before any line has been moved. A success code other than S_OK also counts as failure and
    // becomes E_FAIL.
    const HRESULT written = item->GetAsLine(&line);
    if (written != S_OK) {
        item.reset();
        return FAILED(written) ? written : E_FAIL;
    }
    return S_OK;
}

// The line and 1-based position of an instruction inserted before the given one (0: first; out of range: last).
bool CRoutine::placeFor(int insertBefore, LONG& line, LONG& position) const
{
    const auto& elements = m_pInstructions->elements();
    const LONG count = static_cast<LONG>(elements.size());
    if (insertBefore == 0) {
        line = m_nLine + 1;
        position = 1;
    } else if (insertBefore < 0 || insertBefore > count) {
        line = m_nErrorHandler != -1 ? m_nErrorHandler : m_nFooter;
        position = count + 1;
    } else {
        position = insertBefore;
        return SUCCEEDED(elements[insertBefore - 1]->get_Line(&line));
    }
    return true;
}

HRESULT CRoutine::InsertInstruction(const BSTR& InstructionName, int InsertBefore, IInstruction** ppInstruction)
{
    if (!ppInstruction)
        return E_POINTER;
    *ppInstruction = nullptr;
    com::ComPtr<IItem> programItem;
    if (const HRESULT hr = program(programItem); FAILED(hr))
        return hr;
    com::ComPtr<IItem> item;
    if (const HRESULT hr = createInstruction(programItem.get(), InstructionName, item); hr != S_OK || !item)
        return hr;
    com::ComPtr<IInstruction> instruction;
    if (!m_pInstructions || FAILED(item->QueryInterface(IID_IInstruction, instruction.putVoid())) || !instruction)
        return E_PENDING;
    LONG line = -1;
    LONG position = 0;
    if (!placeFor(InsertBefore, line, position))
        return E_PENDING;
    // Room is made before the item joins the collection; otherwise the shift would move the new
    // instruction off its own line too.
    programItem->ShiftLines(line, 1);
    item->put_Line(line);
    item->put_Parent(selfItem());
    m_pInstructions->InsertBefore(instruction.get(), position);
    instruction.copyTo(ppInstruction);
    // Reporting comes last, when the item has the line and parent that place it in the program.
    item->ReportModification(nullptr, -1);
    return S_OK;
}

HRESULT CRoutine::get_ErrorHandler(LONG* nLine) { return GetField(m_nErrorHandler, nLine); }

HRESULT CRoutine::put_ErrorHandler(LONG nLine)
{
    m_nErrorHandler = nLine;
    return S_OK;
}

HRESULT CRoutine::get_Footer(LONG* nFooter) { return GetField(m_nFooter, nFooter); }

HRESULT CRoutine::put_Footer(LONG nFooter)
{
    m_nFooter = nFooter;
    return S_OK;
}

HRESULT CRoutine::DeleteInstruction(LONG Instruction)
{
    const auto& elements = m_pInstructions->elements();
    if (Instruction < 1 || static_cast<std::size_t>(Instruction) > elements.size())
        return invalidIndex;
    // The program is looked up before anything is removed, so a failure here leaves the list
    // unchanged.
    com::ComPtr<IItem> programItem;
    if (FAILED(program(programItem)))
        return E_POINTER;
    LONG line = -1;
    elements[Instruction - 1]->get_Line(&line);
    m_pInstructions->Delete(Instruction);
    programItem->ShiftLines(line, -1);
    return S_OK;
}

// Walks the instructions through the COM interface and returns the first one on the line, or an
// empty pointer. An instruction whose line cannot be read is passed over.
com::ComPtr<IInstruction> CRoutine::FindInstructionAt(IRoutine* routine, LONG line)
{
    com::ComPtr<IInstructionCollection> instructions;
    if (!routine || FAILED(routine->Instructions(instructions.put())))
        return {};
    for (const com::ComPtr<IInstruction>& instruction : CollectionIndex::Elements<IInstruction>(instructions.get())) {
        LONG at = -1;
        if (SUCCEEDED(instruction->get_Line(&at)) && at == line)
            return instruction;
    }
    return {};
}

com::ComPtr<IInstruction> CRoutine::FindInstructionWithin(IRoutine* routine, int mode, LONG line)
{
    LONG header = -1;
    LONG footer = -1;
    if (mode == 0 || !routine || FAILED(routine->get_Line(&header)) || FAILED(routine->get_Footer(&footer)) ||
        line < header || line > footer)
        return {};
    return FindInstructionAt(routine, line);
}

HRESULT CRoutine::get_RoutineType(LONG* nType) { return GetField(m_nRoutineType, nType); }

} // namespace torvolomar

template HRESULT com::classObject<torvolomar::CRoutine>(REFIID, void**);
