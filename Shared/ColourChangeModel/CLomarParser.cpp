#include "Shared/ColourChangeModel/CLomarParser.h"

#include "Platform/Ui/PromptService.h"
#include "Shared/ColourChangeModel/CHint_ShiftLines.h"
#include "Shared/ColourChangeModel/CLomar_Data.h"
#include "Shared/ColourChangeModel/CLomar_Module.h"
#include "Shared/ColourChangeModel/CLomar_Move.h"
#include "Shared/ColourChangeModel/CLomar_Routine.h"
#include "Shared/ColourChangeModel/CLomar_SetTMSignal.h"
#include "Shared/ColourChangeModel/LineText.h"
#include "Shared/ProgramText/AsciiText.h"

#include <algorithm>
#include <vector>

namespace kvcolourchange {

namespace {

constexpr std::u16string_view routineInitials = u"PTIEFL";
constexpr std::u16string_view pointTypeName = u"robtarget";
// View argument of the notifications of lines deleted by ShiftLines and of the points deleted with a routine.
constexpr int shiftViewArgument = 2;
constexpr int pointViewArgument = 3;
constexpr int unusedPointViewArgument = 4;

bool isCircularMove(int type)
{
    return type == 0x1300 || type == 0x1500 || type == 0x1800;
}

int firstLineOf(const CLomar_Item& block)
{
    return block.IsModule() ? static_cast<const CLomar_Module&>(block).GetFirstLine()
                            : static_cast<const CLomar_Routine&>(block).GetFirstLine();
}

int lastLineOf(const CLomar_Item& block)
{
    return block.IsModule() ? static_cast<const CLomar_Module&>(block).GetLastLine()
                            : static_cast<const CLomar_Routine&>(block).GetLastLine();
}

void setRange(CLomar_Item& block, int first, int last)
{
    block.SetLine(first);
    if (block.IsModule()) {
        static_cast<CLomar_Module&>(block).SetFirstLine(first);
        static_cast<CLomar_Module&>(block).SetLastLine(last);
    } else {
        static_cast<CLomar_Routine&>(block).SetFirstLine(first);
        static_cast<CLomar_Routine&>(block).SetLastLine(last);
    }
}

bool isModuleHeader(std::u16string_view text)
{
    CLomar_Module scratch;
    return scratch.ParseHeader(text) == 0;
}

bool isRoutineHeader(std::u16string_view text)
{
    CLomar_Routine scratch;
    return scratch.ParseHeader(text) == 0;
}

bool isAnyRoutineEnd(std::u16string_view text)
{
    const CLomar_Routine anyKind;
    return anyKind.IsEndLine(text) == 0;
}

// Whether the text holds a block keyword anywhere, even where it would not count: a line that does not is read
// the same inside any block.
bool mayBeBlockLine(std::u16string_view text)
{
    constexpr std::u16string_view blockWords[] = {u"MODULE", u"PROC", u"FUNC", u"TRAP"};
    return std::any_of(std::begin(blockWords), std::end(blockWords), [text](std::u16string_view word) {
        return kvtext::AsciiText::FindNoCase(text, word) != LineText::npos;
    });
}

bool sameInstructions(const CLomar_Routine& held, const CLomar_Routine& read)
{
    if (held.GetInstructionCount() != read.GetInstructionCount() || held.GetMoveCount() != read.GetMoveCount())
        return false;
    for (int index = 0; index < held.GetInstructionCount(); ++index) {
        CLomar_Instruction& one = *held.GetInstructionAt(index);
        CLomar_Instruction& other = *read.GetInstructionAt(index);
        if (one.GetLine() != other.GetLine() || one.GetType() != other.GetType() || one.Format() != other.Format())
            return false;
    }
    return true;
}

bool sameModule(const CLomar_Module& held, const CLomar_Module& read)
{
    if (held.GetName() != read.GetName() || held.GetFirstLine() != read.GetFirstLine() ||
        held.GetLastLine() != read.GetLastLine() || held.GetDataCount() != read.GetDataCount() ||
        held.GetRoutineCount() != read.GetRoutineCount())
        return false;
    for (int index = 0; index < held.GetDataCount(); ++index) {
        const CLomar_Data& one = *held.GetDataAt(index);
        const CLomar_Data& other = *read.GetDataAt(index);
        if (one.GetLine() != other.GetLine() || one.GetType() != other.GetType() || one.GetName() != other.GetName())
            return false;
    }
    for (int index = 0; index < held.GetRoutineCount(); ++index) {
        const CLomar_Routine& one = *held.GetRoutineAt(index);
        const CLomar_Routine& other = *read.GetRoutineAt(index);
        if (one.GetName() != other.GetName() || one.GetFirstLine() != other.GetFirstLine() ||
            one.GetLastLine() != other.GetLastLine() || one.GetLocal() != other.GetLocal() ||
            one.FormatHeader() != other.FormatHeader() || !sameInstructions(one, other))
            return false;
    }
    return true;
}

} // namespace

CLomarParser::CLomarParser() = default;

CLomarParser::~CLomarParser() = default;

std::unique_ptr<CLomar_Item> CLomarParser::ParseLine(std::u16string_view text, int line)
{
    const std::size_t start = LineText::firstNonBlank(text);
    if (start == LineText::npos)
        return nullptr;
    const char16_t initial = kvtext::AsciiText::Upper(text[start]);
    if (initial == u'S') {
        auto instruction = std::make_unique<CLomar_SetTMSignal>();
        if (instruction->ParseString(text) == CLomar_Instruction::parsed) {
            instruction->SetLine(line);
            return instruction;
        }
    }
    if (initial == u'M' || initial == u'E') {
        auto module = std::make_unique<CLomar_Module>();
        if (module->ParseHeader(text) == 0) {
            setRange(*module, line, -1);
            return module;
        }
        if (CLomar_Module::IsEndLine(text) == 0) {
            setRange(*module, -1, line);
            return module;
        }
    }
    if (routineInitials.find(initial) != std::u16string_view::npos) {
        auto routine = std::make_unique<CLomar_Routine>();
        if (routine->ParseHeader(text) == 0) {
            setRange(*routine, line, -1);
            return routine;
        }
        if (routine->IsEndLine(text) == 0) {
            setRange(*routine, -1, line);
            return routine;
        }
    }
    return nullptr;
}

std::unique_ptr<CLomar_Module> CLomarParser::BuildModule(int first, int last)
{
    auto module = std::make_unique<CLomar_Module>();
    if (module->ParseHeader(GetLine(first)) != 0)
        return nullptr;
    setRange(*module, first, -1);
    const int lineCount = GetLineCount();
    int line = first + 1;
    while (line <= last && line < lineCount) {
        const std::u16string text = GetLine(line);
        if (CLomar_Module::IsEndLine(text) == 0) {
            module->SetLastLine(line);
            return module;
        }
        std::unique_ptr<CLomar_Item> item = ParseLine(text, line);
        ++line;
        if (item == nullptr)
            continue;
        if (item->IsModule())
            return nullptr;
        if (item->IsRoutine()) {
            if (std::unique_ptr<CLomar_Routine> routine = BuildRoutine(line - 1, last)) {
                line = routine->GetLastLine() + 1;
                module->AddRoutine(std::move(routine));
            }
        } else if (item->IsData()) {
            module->AddData(std::unique_ptr<CLomar_Data>(static_cast<CLomar_Data*>(item.release())));
        }
    }
    return nullptr;
}

std::unique_ptr<CLomar_Routine> CLomarParser::BuildRoutine(int first, int last)
{
    auto routine = std::make_unique<CLomar_Routine>();
    if (routine->ParseHeader(GetLine(first)) != 0)
        return nullptr;
    setRange(*routine, first, -1);
    const int lineCount = GetLineCount();
    for (int line = first + 1; line <= last && line < lineCount; ++line) {
        const std::u16string text = GetLine(line);
        if (routine->IsEndLine(text) == 0) {
            setRange(*routine, first, line);
            return routine;
        }
        std::unique_ptr<CLomar_Item> item = ParseLine(text, line);
        if (item == nullptr)
            continue;
        if (item->IsBlock())
            return nullptr;
        if (item->IsMove())
            routine->AppendMove(std::unique_ptr<CLomar_Move>(static_cast<CLomar_Move*>(item.release())));
        else if (item->IsInstruction())
            routine->AppendInstruction(
                std::unique_ptr<CLomar_Instruction>(static_cast<CLomar_Instruction*>(item.release())));
    }
    return nullptr;
}

bool CLomarParser::CompleteBlockRange(CLomar_Item& block, int line)
{
    if (!block.IsBlock())
        return false;
    const bool startKnown = firstLineOf(block) != -1;
    const bool endKnown = lastLineOf(block) != -1;
    if (block.IsModule()) {
        auto& module = static_cast<CLomar_Module&>(block);
        if (startKnown)
            return FindModuleEnd(module, line + 1);
        return endKnown && FindModuleStart(module, line - 1);
    }
    auto& routine = static_cast<CLomar_Routine&>(block);
    if (startKnown)
        return FindRoutineEnd(routine, line + 1);
    return endKnown && FindRoutineStart(routine, line - 1);
}

bool CLomarParser::FindModuleEnd(CLomar_Module& module, int fromLine)
{
    const int lineCount = GetLineCount();
    for (int line = std::max(fromLine, 0); line < lineCount; ++line) {
        const std::u16string text = GetLine(line);
        if (isModuleHeader(text))
            return false;
        if (CLomar_Module::IsEndLine(text) == 0) {
            setRange(module, module.GetFirstLine(), line);
            return true;
        }
    }
    return false;
}

bool CLomarParser::FindModuleStart(CLomar_Module& module, int fromLine)
{
    for (int line = std::min(fromLine, GetLineCount() - 1); line >= 0; --line) {
        const std::u16string text = GetLine(line);
        if (CLomar_Module::IsEndLine(text) == 0)
            return false;
        if (module.ParseHeader(text) == 0) {
            setRange(module, line, module.GetLastLine());
            return true;
        }
    }
    return false;
}

bool CLomarParser::FindRoutineEnd(CLomar_Routine& routine, int fromLine)
{
    const int lineCount = GetLineCount();
    for (int line = std::max(fromLine, 0); line < lineCount; ++line) {
        const std::u16string text = GetLine(line);
        if (isModuleHeader(text) || CLomar_Module::IsEndLine(text) == 0 || isRoutineHeader(text))
            return false;
        if (routine.IsEndLine(text) == 0) {
            setRange(routine, routine.GetFirstLine(), line);
            return true;
        }
    }
    return false;
}

bool CLomarParser::FindRoutineStart(CLomar_Routine& routine, int fromLine)
{
    for (int line = std::min(fromLine, GetLineCount() - 1); line >= 0; --line) {
        const std::u16string text = GetLine(line);
        if (isModuleHeader(text) || CLomar_Module::IsEndLine(text) == 0 || isAnyRoutineEnd(text))
            return false;
        if (routine.ParseHeader(text) == 0) {
            setRange(routine, line, routine.GetLastLine());
            return true;
        }
    }
    return false;
}

void CLomarParser::ParseAll(int viewArgument)
{
    if (!IsModelActive())
        return;
    m_program.Clear();
    const int lineCount = GetLineCount();
    BeginWaitCursor();
    ShowProgress(-1);
    // A module that was built holds no MODULE line (it would have failed): its lines need no MODULE check.
    int builtUpTo = -1;
    for (int line = 0; line < lineCount; ++line) {
        ShowProgress(static_cast<int>(static_cast<long long>(line) * 100 / lineCount));
        if (line <= builtUpTo || !isModuleHeader(GetLine(line)))
            continue;
        if (std::unique_ptr<CLomar_Module> module = BuildModule(line, lineCount)) {
            builtUpTo = module->GetLastLine();
            m_program.AddModule(std::move(module));
        }
    }
    ShowProgress(-2);
    EndWaitCursor();
    NotifyItem(everythingRebuilt, viewArgument, nullptr, {});
}

void CLomarParser::ResyncLine(int line, int viewArgument)
{
    if (!IsModelActive() || line < 0 || line >= GetLineCount())
        return;
    const std::u16string text = GetLine(line);
    // The text a line held is not known: one the model holds nothing for may have been a stray block line.
    const CLomar_Item* current = m_program.FindItemByLine(line);
    if (current != nullptr && !current->IsBlock() && !mayBeBlockLine(text)) {
        resyncLineItem(line, text, viewArgument);
        return;
    }
    const std::vector<HeldModule> before = heldModules(line, 0);
    resyncLineItem(line, text, viewArgument);
    resyncModules(line, viewArgument, before);
}

void CLomarParser::resyncLineItem(int line, std::u16string_view text, int viewArgument)
{
    CLomar_Item* current = m_program.FindItemByLine(line);
    std::unique_ptr<CLomar_Item> parsed = ParseLine(text, line);
    const bool blockLine = parsed != nullptr && parsed->IsBlock();
    if (current == nullptr)
        resyncNewLine(std::move(parsed), line, viewArgument);
    else if (parsed == nullptr)
        resyncLostLine(current, line, viewArgument);
    else if (parsed->GetType() == current->GetType())
        resyncSameKind(current, *parsed, text, line, viewArgument);
    else
        resyncOtherKind(current, std::move(parsed), line, viewArgument);
    // The line may have stood between a header and an end line (an end of another kind, a second header):
    // now that it does not, they form a block the model must hold.
    if (!blockLine)
        resyncJoinedBlocks(line, viewArgument);
}

void CLomarParser::UpdateLine(int line)
{
    ResyncLine(line, 0);
}

// The line no longer is what it was: an item on it goes; a block that lost its header or end line is completed
// from the text and rebuilt, or removed.
void CLomarParser::resyncLostLine(CLomar_Item* current, int line, int viewArgument)
{
    if (!current->IsBlock()) {
        deleteLineItem(current, viewArgument);
        return;
    }
    const int first = firstLineOf(*current);
    const int last = lastLineOf(*current);
    const bool headerLost = first == line;
    std::unique_ptr<CLomar_Item> range;
    if (current->IsModule())
        range = std::make_unique<CLomar_Module>();
    else
        range = std::make_unique<CLomar_Routine>();
    range->SetName(current->GetName());
    if (headerLost) {
        setRange(*range, -1, last);
    } else {
        setRange(*range, first, -1);
        // The kind decides which end line completes a routine.
        if (range->IsRoutine())
            static_cast<CLomar_Routine&>(*range).ParseHeader(GetLine(first));
    }
    const bool completed = CompleteBlockRange(*range, headerLost ? last : first);
    CLomar_Module* owner = current->IsRoutine() ? m_program.FindModuleOfItem(current) : nullptr;
    deleteBlockItem(current, viewArgument);
    if (completed)
        rebuildBlock(*range, owner, viewArgument);
}

void CLomarParser::resyncSameKind(CLomar_Item* current, CLomar_Item& parsed, std::u16string_view text, int line,
                                  int viewArgument)
{
    if (!current->IsBlock()) {
        NotifyItem(itemDeleted, viewArgument, current, {});
        if (current->IsInstruction() || current->IsMove())
            static_cast<CLomar_Instruction*>(current)->ParseString(text);
        else
            static_cast<CLomar_Data*>(current)->ParseString(text);
        NotifyItem(itemInserted, viewArgument, current, {});
        return;
    }
    const bool headerNow = firstLineOf(parsed) == line;
    const bool headerBefore = firstLineOf(*current) == line;
    // A header that became an end line, or an end line that became a header, changes the blocks around it.
    if (headerNow != headerBefore) {
        reparseAll(viewArgument);
        return;
    }
    if (!headerNow) {
        // An end line of another kind (ENDTRAP turned into ENDPROC) no longer ends the routine.
        if (current->IsRoutine() && static_cast<CLomar_Routine*>(current)->IsEndLine(text) != 0)
            reparseAll(viewArgument);
        return;
    }
    NotifyItem(itemDeleted, viewArgument, current, {});
    if (current->IsModule()) {
        static_cast<CLomar_Module*>(current)->ParseHeader(text);
    } else {
        auto* routine = static_cast<CLomar_Routine*>(current);
        routine->ParseHeader(text);
        // A new kind (PROC to FUNC) no longer ends at the routine's old end line.
        if (routine->GetLastLine() < 0 || routine->IsEndLine(GetLine(routine->GetLastLine())) != 0) {
            reparseAll(viewArgument);
            return;
        }
    }
    NotifyItem(itemInserted, viewArgument, current, {});
}

// A block line that became another kind of line re-parses everything, also where the new line may not stand
// there: removing just the block would lose an outer block it had displaced (a MODULE line typed inside a module
// and then overwritten leaves the outer module complete again).
void CLomarParser::resyncOtherKind(CLomar_Item* current, std::unique_ptr<CLomar_Item> parsed, int line,
                                   int viewArgument)
{
    if (current->IsBlock() || parsed->IsBlock()) {
        reparseAll(viewArgument);
        return;
    }
    if (!m_program.CanInsertAt(*parsed, line)) {
        NotifyItem(itemDeleted, viewArgument, current, {});
        m_program.UnlinkItem(current);
        return;
    }
    deleteLineItem(current, viewArgument);
    placeLineItem(std::move(parsed), line, viewArgument);
}

void CLomarParser::resyncNewLine(std::unique_ptr<CLomar_Item> parsed, int line, int viewArgument)
{
    if (parsed == nullptr || !m_program.CanInsertAt(*parsed, line))
        return;
    if (parsed->IsBlock())
        insertNewBlock(*parsed, line, viewArgument);
    else
        placeLineItem(std::move(parsed), line, viewArgument);
}

void CLomarParser::placeLineItem(std::unique_ptr<CLomar_Item> item, int line, int viewArgument)
{
    CLomar_Item* block = m_program.FindBlockContainingLine(line);
    if (block == nullptr)
        return;
    CLomar_Item* placed = item.get();
    if (item->IsData() && block->IsModule()) {
        static_cast<CLomar_Module*>(block)->AddData(
            std::unique_ptr<CLomar_Data>(static_cast<CLomar_Data*>(item.release())));
    } else if (item->IsMove() && block->IsRoutine()) {
        static_cast<CLomar_Routine*>(block)->InsertMove(
            line, std::unique_ptr<CLomar_Move>(static_cast<CLomar_Move*>(item.release())));
    } else if (item->IsInstruction() && block->IsRoutine()) {
        static_cast<CLomar_Routine*>(block)->InsertInstruction(
            line, std::unique_ptr<CLomar_Instruction>(static_cast<CLomar_Instruction*>(item.release())));
    } else {
        return;
    }
    NotifyItem(itemInserted, viewArgument, placed, {});
}

// A header or end line that completes a block with the text around it: a block of the same kind around the
// line (or the module of a routine around a new module) gives way, and the new block is built over its range.
void CLomarParser::insertNewBlock(CLomar_Item& block, int line, int viewArgument)
{
    CLomar_Item* container = m_program.FindBlockContainingLine(line);
    if (!CompleteBlockRange(block, line)) {
        // Incomplete, yet inside a routine (or a MODULE line inside a module) it breaks the block around it.
        if (container != nullptr && (container->IsRoutine() || (block.IsModule() && container->IsModule())))
            reparseAll(viewArgument);
        return;
    }
    CLomar_Item* replaced = nullptr;
    if (container != nullptr && container->GetType() == block.GetType())
        replaced = container;
    else if (container != nullptr && block.IsModule() && container->IsRoutine())
        replaced = m_program.FindModuleOfItem(container);
    if (replaced != nullptr) {
        NotifyItem(itemDeleted, viewArgument, replaced, {});
        m_program.UnlinkItem(replaced);
    }
    CLomar_Item* owner = block.IsRoutine() ? m_program.FindBlockContainingLine(line) : nullptr;
    if (block.IsRoutine() && (owner == nullptr || !owner->IsModule()))
        return;
    rebuildBlock(block, static_cast<CLomar_Module*>(owner), viewArgument);
}

// Removed by pointer, not by name as a lookup would: another module or routine may share the name.
void CLomarParser::deleteBlockItem(CLomar_Item* block, int viewArgument)
{
    NotifyItem(itemDeleted, viewArgument, block, moduleNameOf(*block));
    m_program.UnlinkItem(block);
}

void CLomarParser::deleteLineItem(CLomar_Item* item, int viewArgument)
{
    NotifyItem(itemDeleted, viewArgument, item, {});
    m_program.UnlinkItem(item);
}

void CLomarParser::rebuildBlock(const CLomar_Item& range, CLomar_Module* owner, int viewArgument)
{
    const int first = firstLineOf(range);
    const int last = lastLineOf(range);
    CLomar_Item* rebuilt = nullptr;
    if (range.IsModule()) {
        if (std::unique_ptr<CLomar_Module> module = BuildModule(first, last)) {
            rebuilt = module.get();
            m_program.InsertModuleInLineOrder(std::move(module));
        }
    } else if (owner != nullptr) {
        if (std::unique_ptr<CLomar_Routine> routine = BuildRoutine(first, last)) {
            rebuilt = routine.get();
            owner->InsertRoutineInLineOrder(std::move(routine));
        }
    }
    if (rebuilt != nullptr)
        NotifyItem(itemInserted, viewArgument, rebuilt, {});
}

void CLomarParser::reparseAll(int viewArgument)
{
    m_program.Clear();
    ParseAll(viewArgument);
}

std::u16string CLomarParser::moduleNameOf(const CLomar_Item& item) const
{
    if (item.IsInstruction() || item.IsMove())
        return {};
    const CLomar_Module* module = m_program.FindModuleOfItem(&item);
    return module == nullptr ? std::u16string() : module->GetName();
}

void CLomarParser::ShiftLines(int firstLine, int delta, int viewArgument)
{
    if (!IsModelActive())
        return;
    if (delta > 0) {
        CHint_ShiftLines hint;
        hint.m_firstLine = firstLine;
        hint.m_lastLine = delta;
        hint.m_line = viewArgument;
        UpdateViews(linesShifted, &hint);
        m_program.ShiftLines(firstLine, delta);
        return;
    }
    const long long deletedCount = -static_cast<long long>(delta);
    const std::vector<int> usedLines = m_program.GetUsedLines(firstLine, firstLine + deletedCount - 1);
    // A deleted line the model held nothing for may have been a stray block line.
    const bool blockLineDeleted =
        static_cast<long long>(usedLines.size()) < deletedCount ||
        std::any_of(usedLines.begin(), usedLines.end(), [this](int line) {
            const CLomar_Item* item = m_program.FindItemByLine(line);
            return item != nullptr && item->IsBlock();
        });
    const std::vector<HeldModule> before = blockLineDeleted ? heldModules(firstLine, deletedCount) : std::vector<HeldModule>();
    // Line by line in rising order, the first item on each deleted line is notified and deleted, and whatever
    // else stood there goes with the model's own shift; lines without items are not walked.
    for (int line : usedLines) {
        if (CLomar_Item* item = m_program.FindItemByLine(line)) {
            const std::u16string moduleName = moduleNameOf(*item);
            NotifyItem(itemDeleted, shiftViewArgument, item, moduleName);
            m_program.UnlinkItem(item);
        }
        m_program.RemoveItemAtLine(line);
    }
    m_program.ShiftLines(firstLine, delta);
    resyncJoinedBlocks(firstLine, viewArgument);
    if (blockLineDeleted)
        resyncModules(firstLine, viewArgument, before);
}

std::vector<CLomarParser::HeldModule> CLomarParser::heldModules(int line, long long deletedCount) const
{
    std::vector<HeldModule> held;
    for (int index = 0; index < m_program.GetModuleCount(); ++index) {
        CLomar_Module* module = m_program.GetModuleAt(index);
        long long header = module->GetFirstLine();
        if (header >= line + deletedCount)
            header -= deletedCount;
        else if (header >= line)
            header = -1;
        long long end = module->GetLastLine();
        if (end >= line + deletedCount)
            end -= deletedCount;
        else if (end >= line)
            end = line - 1;
        held.push_back({module, static_cast<int>(header), static_cast<int>(end)});
    }
    return held;
}

int CLomarParser::firstLineOfModulesReaching(int line)
{
    // A line read as a module's header or end line ends every reading that reaches it, inside a routine or not,
    // unless a routine it ends takes it first; any other line may be passed.
    constexpr std::u16string_view routineEnds[] = {u"ENDPROC", u"ENDFUNC", u"ENDTRAP"};
    for (int index = std::min(line, GetLineCount()) - 1; index >= 0; --index) {
        const std::u16string text = GetLine(index);
        if (kvtext::AsciiText::FindNoCase(text, u"MODULE") == LineText::npos ||
            std::any_of(std::begin(routineEnds), std::end(routineEnds), [&text](std::u16string_view end) {
                return kvtext::AsciiText::FindNoCase(text, end) != LineText::npos;
            }))
            continue;
        const std::unique_ptr<CLomar_Item> item = ParseLine(text, index);
        if (item != nullptr && item->IsModule())
            return index;
    }
    return 0;
}

void CLomarParser::resyncModules(int line, int viewArgument, const std::vector<HeldModule>& before)
{
    const int lineCount = GetLineCount();
    if (!IsModelActive() || lineCount < 0)
        return;
    int first = firstLineOfModulesReaching(line);
    for (int index = 0; index < m_program.GetModuleCount(); ++index) {
        const CLomar_Module& module = *m_program.GetModuleAt(index);
        if (module.GetFirstLine() >= 0 && module.GetFirstLine() < first && module.GetLastLine() >= line)
            first = module.GetFirstLine();
    }
    // The edit of one line reaches no module read above these lines or below the modules read again: one of
    // those that went missing leaves no knowing what else went wrong. A module's memory may serve one built
    // since, hence the header line too.
    const std::vector<HeldModule> after = heldModules(line, 0);
    const auto missing = [&after](const HeldModule& held) {
        return held.header != -1 && std::none_of(after.begin(), after.end(), [&held](const HeldModule& kept) {
                   return kept.module == held.module && kept.header == held.header;
               });
    };
    // A full parse reads no header inside a module it built: the reading of the modules from the first line
    // goes on as long as the modules held or read reach.
    int builtAbove = -1;
    for (const HeldModule& held : after)
        if (held.header >= 0 && held.header < first)
            builtAbove = std::max(builtAbove, held.module->GetLastLine());
    int scanEnd = line;
    std::vector<CLomar_Module*> held;
    std::vector<std::unique_ptr<CLomar_Module>> read;
    for (int reached = -1; reached != scanEnd;) {
        reached = scanEnd;
        // A module whose header was deleted stood at the line.
        for (const HeldModule& module : before)
            if (module.header == -1 || (module.header >= first && module.header <= scanEnd))
                scanEnd = std::max(scanEnd, module.end);
        held.clear();
        for (const HeldModule& module : after)
            if (module.header >= first && module.header <= scanEnd) {
                held.push_back(module.module);
                scanEnd = std::max(scanEnd, module.end);
            }
        read.clear();
        int builtUpTo = builtAbove;
        for (int header = first; header <= scanEnd && header < lineCount; ++header) {
            if (header <= builtUpTo || !isModuleHeader(GetLine(header)))
                continue;
            if (std::unique_ptr<CLomar_Module> module = BuildModule(header, lineCount)) {
                builtUpTo = module->GetLastLine();
                scanEnd = std::max(scanEnd, builtUpTo);
                read.push_back(std::move(module));
            }
        }
    }
    if (std::any_of(before.begin(), before.end(), [&](const HeldModule& module) {
            return missing(module) && (module.header < first || module.header > scanEnd);
        })) {
        reparseAll(viewArgument);
        return;
    }
    if (std::equal(held.begin(), held.end(), read.begin(), read.end(),
                   [](const CLomar_Module* one, const std::unique_ptr<CLomar_Module>& other) {
                       return sameModule(*one, *other);
                   }))
        return;
    for (CLomar_Module* module : held)
        deleteBlockItem(module, viewArgument);
    for (std::unique_ptr<CLomar_Module>& module : read) {
        CLomar_Item* built = module.get();
        m_program.InsertModuleInLineOrder(std::move(module));
        NotifyItem(itemInserted, viewArgument, built, {});
    }
}

// A deletion may join a header and an end line that no block of the model holds: build that block. Whether the
// model holds it is asked of the header line, not of the name: another routine (of another module) or module of
// the same name would keep the joined block out of the model.
// Inside a block the model holds, the scans would only find that block: they are skipped, so that an edit in a
// long module does not read the module to its ends.
void CLomarParser::resyncJoinedBlocks(int firstLine, int viewArgument)
{
    const CLomar_Item* container = m_program.FindBlockContainingLine(firstLine);
    CLomar_Routine routine;
    if ((container == nullptr || !container->IsRoutine()) && FindRoutineEnd(routine, firstLine) &&
        FindRoutineStart(routine, firstLine - 1) && !holdsBlockStartingAt(routineType, routine.GetFirstLine()))
        ResyncLine(routine.GetFirstLine(), viewArgument);
    CLomar_Module module;
    if (m_program.FindBlockContainingLine(firstLine) == nullptr && FindModuleEnd(module, firstLine) &&
        FindModuleStart(module, firstLine - 1) && !holdsBlockStartingAt(moduleType, module.GetFirstLine()))
        ResyncLine(module.GetFirstLine(), viewArgument);
}

bool CLomarParser::holdsBlockStartingAt(int type, int line) const
{
    const CLomar_Item* item = m_program.FindItemByLine(line);
    return item != nullptr && item->GetType() == type && firstLineOf(*item) == line;
}

void CLomarParser::DeleteItem(std::u16string_view name, int viewArgument, int deletePoints)
{
    if (!IsModelActive())
        return;
    const std::u16string moduleName = m_program.GetModuleNameOf(name);
    CLomar_Item* item = m_program.FindItem(name);
    if (item == nullptr)
        return;
    if (deletePoints == 1 && item->IsRoutine()) {
        const auto* routine = static_cast<const CLomar_Routine*>(item);
        std::vector<std::u16string> points;
        for (int index = 0; index < routine->GetMoveCount(); ++index) {
            const CLomar_Move* move = routine->GetMoveAt(index);
            points.push_back(move->GetTargetName());
            if (isCircularMove(move->GetType()))
                points.push_back(move->GetCirclePointName());
        }
        for (const std::u16string& point : points) {
            if (m_program.CountPointReferences(point) < 2)
                DeleteItem(point, pointViewArgument, 0);
        }
    }
    const int first = item->IsBlock() ? firstLineOf(*item) : item->GetLine();
    const int last = item->IsBlock() ? lastLineOf(*item) : item->GetLine();
    NotifyItem(itemDeleted, viewArgument, item, moduleName);
    if (m_program.UnlinkItem(item) == nullptr)
        return;
    // The text is not touched, so the model's own shift, without the parser's look at the text.
    m_program.ShiftLines(first, first - last - 1);
}

int CLomarParser::DeleteUnusedRobtargets()
{
    if (!IsModelActive())
        return 0;
    std::vector<std::u16string> unused;
    for (int moduleIndex = 0; moduleIndex < m_program.GetModuleCount(); ++moduleIndex) {
        const CLomar_Module* module = m_program.GetModuleAt(moduleIndex);
        for (int index = 0; index < module->GetDataCount(); ++index) {
            const CLomar_Data* data = module->GetDataAt(index);
            if (kvtext::AsciiText::EqualNoCase(data->GetTypeName(), pointTypeName) &&
                m_program.CountPointReferences(data->GetName()) == 0)
                unused.insert(unused.begin(), data->GetName());
        }
    }
    for (const std::u16string& name : unused)
        DeleteItem(name, unusedPointViewArgument, 0);
    platform::PromptService::current().beep();
    return static_cast<int>(unused.size());
}

void CLomarParser::SelectItemByName(std::u16string_view name, int line)
{
    if (!IsModelActive())
        return;
    if (CLomar_Item* item = m_program.FindItem(name))
        NotifyItem(itemSelected, line, item, {});
}

void CLomarParser::SelectLine(int line, int viewArgument, int requester)
{
    if (!IsModelActive())
        return;
    m_selectionRequester = requester;
    if (CLomar_Item* item = m_program.FindItemByLine(line))
        NotifyItem(itemSelected, viewArgument, item, {});
}

} // namespace kvcolourchange
