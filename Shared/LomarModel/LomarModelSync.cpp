#include "Shared/LomarModel/LomarModelSync.h"

#include "Shared/LomarModel/CHint.h"
#include "Shared/LomarModel/CHint_ShiftLines.h"
#include "Shared/LomarModel/CLomarParser.h"
#include "Shared/LomarModel/CLomar_Data.h"
#include "Shared/LomarModel/CLomar_Instruction.h"
#include "Shared/LomarModel/CLomar_Module.h"
#include "Shared/LomarModel/CLomar_Move.h"
#include "Shared/LomarModel/CLomar_MoveC.h"
#include "Shared/LomarModel/CLomar_Robtarget.h"
#include "Shared/LomarModel/CLomar_Routine.h"
#include "Shared/LomarModel/ILomarPrompts.h"
#include "Shared/LomarModel/LomarItemType.h"

#include "Shared/ProgramText/AsciiText.h"

#include <algorithm>
#include <array>
#include <limits>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace kelvane {

namespace {

const char* const kDefaultPointPattern = "p%i0";
constexpr std::string_view kModuleKeyword = "MODULE";
constexpr std::array<std::string_view, 3> kRoutineEnds = {"ENDPROC", "ENDFUNC", "ENDTRAP"};

bool IsModule(const CLomar_Item& item)
{
    return item.GetType() == LomarItemType::kModule;
}

bool IsRoutine(const CLomar_Item& item)
{
    return item.GetType() == LomarItemType::kRoutine;
}

bool IsBlock(const CLomar_Item& item)
{
    return LomarItemType::IsBlock(item.GetType());
}

void SetRange(CLomar_Item& block, int first, int last)
{
    if (IsModule(block))
        static_cast<CLomar_Module&>(block).SetRange(first, last);
    else
        static_cast<CLomar_Routine&>(block).SetRange(first, last);
}

// A line whose class changed keeps no object: 0x4000 stands for several classes.
bool SameKind(const CLomar_Item& old, const CLomar_Item& fresh)
{
    return old.GetType() == fresh.GetType() && typeid(old) == typeid(fresh);
}

// A block's header typed over its end line (or the reverse) changes the structure, not the block:
// such a line is not read again in place.
bool SameBlockLine(const CLomar_Item& old, const CLomar_Item& fresh, int line)
{
    if (!IsBlock(old))
        return true;
    const bool wasHeader = old.GetFirstLine() == line;
    const bool isHeader = fresh.GetFirstLine() != -1;
    return wasHeader == isHeader;
}

bool SameInstructions(const CLomar_Routine& held, const CLomar_Routine& read)
{
    if (held.GetInstructionCount() != read.GetInstructionCount() || held.GetMoveCount() != read.GetMoveCount())
        return false;
    for (int index = 0; index < held.GetInstructionCount(); ++index) {
        const CLomar_Instruction& one = *held.GetInstructionAt(index);
        const CLomar_Instruction& other = *read.GetInstructionAt(index);
        if (one.GetLine() != other.GetLine() || typeid(one) != typeid(other)
            || one.FormatStatement() != other.FormatStatement())
            return false;
    }
    return true;
}

bool SameRoutine(const CLomar_Routine& held, const CLomar_Routine& read)
{
    return held.GetName() == read.GetName() && held.GetFirstLine() == read.GetFirstLine()
           && held.GetLastLine() == read.GetLastLine() && held.GetLocal() == read.GetLocal()
           && held.FormatHeader() == read.FormatHeader() && SameInstructions(held, read);
}

bool SameModule(const CLomar_Module& held, const CLomar_Module& read)
{
    if (held.GetName() != read.GetName() || held.GetFirstLine() != read.GetFirstLine()
        || held.GetLastLine() != read.GetLastLine() || held.GetDataCount() != read.GetDataCount()
        || held.GetRoutineCount() != read.GetRoutineCount())
        return false;
    for (int index = 0; index < held.GetDataCount(); ++index) {
        CLomar_Data& one = *held.GetDataAt(index);
        CLomar_Data& other = *read.GetDataAt(index);
        if (one.GetLine() != other.GetLine() || typeid(one) != typeid(other)
            || one.FormatStatement() != other.FormatStatement())
            return false;
    }
    for (int index = 0; index < held.GetRoutineCount(); ++index)
        if (!SameRoutine(*held.GetRoutineAt(index), *read.GetRoutineAt(index)))
            return false;
    return true;
}

// The pattern with the number in its number field; other text, "%" included, stays as written.
std::string FormatPointName(const std::string& pattern, int number)
{
    std::string name;
    bool numbered = false;
    for (std::size_t index = 0; index < pattern.size(); ++index) {
        const char next = index + 1 < pattern.size() ? pattern[index + 1] : '\0';
        if (pattern[index] == '%' && next == '%') {
            name += '%';
            ++index;
        } else if (pattern[index] == '%' && (next == 'i' || next == 'd') && !numbered) {
            name += std::to_string(number);
            numbered = true;
            ++index;
        } else {
            name += pattern[index];
        }
    }
    return name;
}

// The module whose lines enclose the lines first to last: names repeat, lines do not.
CLomar_Module* ModuleHoldingLines(const CLomar_Program& program, int first, int last)
{
    for (int index = 0; index < program.GetModuleCount(); ++index) {
        CLomar_Module* module = program.GetModuleAt(index);
        if (module->GetFirstLine() < first && last < module->GetLastLine())
            return module;
    }
    return nullptr;
}

// Whether more than one module holds the line: a module read inside another shares its lines.
bool HeldByNestedModules(const CLomar_Program& program, int line)
{
    int holders = 0;
    for (int index = 0; index < program.GetModuleCount(); ++index) {
        const CLomar_Module& module = *program.GetModuleAt(index);
        if (module.GetFirstLine() < line && line < module.GetLastLine())
            ++holders;
    }
    return holders > 1;
}

// Takes that very block out of the program, not the first block of its name.
std::unique_ptr<CLomar_Item> TakeBlock(CLomar_Program& program, CLomar_Item& block)
{
    if (IsModule(block))
        return program.TakeModule(static_cast<CLomar_Module&>(block));
    CLomar_Module* owner = ModuleHoldingLines(program, block.GetFirstLine(), block.GetLastLine());
    return owner != nullptr ? owner->RemoveItemAtLine(block.GetFirstLine()) : nullptr;
}

// A line read again after an edit that the model reads as it already holds it, a line break at its end among them:
// nothing the views show changed.
bool SameStatement(CLomar_Item& held, CLomar_Item& read)
{
    if (IsModule(held))
        return held.GetName() == read.GetName();
    if (IsRoutine(held)) {
        const auto& routine = static_cast<const CLomar_Routine&>(held);
        const auto& header = static_cast<const CLomar_Routine&>(read);
        return routine.GetName() == header.GetName() && routine.GetLocal() == header.GetLocal()
               && routine.FormatHeader() == header.FormatHeader();
    }
    if (auto* instruction = dynamic_cast<CLomar_Instruction*>(&held))
        return instruction->FormatStatement() == static_cast<CLomar_Instruction&>(read).FormatStatement();
    if (auto* declaration = dynamic_cast<CLomar_Data*>(&held))
        return declaration->FormatStatement() == static_cast<CLomar_Data&>(read).FormatStatement();
    return false;
}

} // namespace

void LomarModelSync::ShiftLines(int line, int delta, HintOrigin origin)
{
    if (!m_parser.IsModelActive())
        return;
    CHint_ShiftLines hint;
    hint.SetFirstLine(line);
    hint.SetLastLine(delta);
    hint.SetOrigin(origin);
    if (delta > 0) {
        // No text gains more lines than it holds: a wild count takes no memory for marks of lines that do not exist.
        m_parser.GetBlockLines().Insert(line, std::min(delta, m_parser.GetLineCount()));
        m_parser.UpdateViews(CHint::kShiftLines, hint);
        m_parser.GetProgram().ShiftLines(line, delta);
        return;
    }
    // A removal that reaches past the int range removes every line from the line on.
    const int removedCount = delta == std::numeric_limits<int>::min() ? std::numeric_limits<int>::max() : -delta;
    const bool blockLineRemoved = m_parser.GetBlockLines().Remove(line, removedCount);
    const std::vector<HeldModule> before =
        blockLineRemoved ? HeldModules(line, removedCount) : std::vector<HeldModule>();
    // Lines below the model's last used line hold nothing to remove; such a line may have been a stray block line.
    const long long itemLines =
        std::min<long long>(removedCount, m_parser.GetProgram().GetLastUsedLine() - static_cast<long long>(line) + 1);
    bool mayCompleteBlock = removedCount > itemLines;
    for (long long removed = 0; removed < itemLines; ++removed)
        mayCompleteBlock = RemoveLine(line) || mayCompleteBlock;
    if (!blockLineRemoved || m_parser.IsDeletingItem())
        return;
    // The search for a completed block reads the text up to the end of the module; a long program
    // would pay for it on every removed declaration or instruction.
    if (mayCompleteBlock)
        CompleteBlockAt(line, origin);
    ResyncModules(line, origin, before);
}

bool LomarModelSync::RemoveLine(int line)
{
    CLomar_Program& program = m_parser.GetProgram();
    bool heldItem = false;
    bool heldBlock = false;
    // Modules that nest read the same lines: the line may hold an item in each of them.
    while (CLomar_Item* item = program.FindItemByLine(line)) {
        const bool named = IsBlock(*item) || LomarItemType::IsData(item->GetType());
        const std::string moduleName = named ? program.GetModuleNameOf(item->GetName()) : std::string();
        heldItem = true;
        heldBlock = heldBlock || IsBlock(*item);
        const std::unique_ptr<CLomar_Item> removed = program.RemoveItemAtLine(line);
        if (!removed)
            break;
        m_parser.NotifyItem(CHint::kDelete, HintOrigin::text, removed.get(), moduleName);
    }
    program.ShiftLines(line, -1);
    return !heldItem || heldBlock;
}

// Brings in a routine or module that the text around the line has just completed.
void LomarModelSync::CompleteBlockAt(int line, HintOrigin origin)
{
    CLomar_Program& program = m_parser.GetProgram();
    // A line inside a routine the model holds completes nothing: a built routine holds no block
    // line, so the text around it gives that very routine and its module.
    const CLomar_Item* enclosing = program.FindBlockContainingLine(line);
    if (enclosing != nullptr && IsRoutine(*enclosing) && enclosing->GetFirstLine() < line
        && line < enclosing->GetLastLine())
        return;
    CLomar_Routine routine;
    if (m_parser.FindRoutineEnd(routine, line) && m_parser.FindRoutineStart(routine, line)
        && program.FindRoutine(routine.GetName()) == nullptr)
        ParseLines(routine.GetFirstLine(), origin);
    // Likewise a line below the header of a module the model holds: no module line stands inside a
    // built module, so the search would find that very module, after reading the text to its end.
    const CLomar_Item* holder = program.FindBlockContainingLine(line);
    if (holder != nullptr && (IsRoutine(*holder) || holder->GetFirstLine() < line))
        return;
    CLomar_Module module;
    if (m_parser.FindModuleEnd(module, line) && m_parser.FindModuleStart(module, line)
        && program.FindModule(module.GetName()) == nullptr)
        ParseLines(module.GetFirstLine(), origin);
}

void LomarModelSync::ParseLines(int line, HintOrigin origin)
{
    if (!m_parser.IsModelActive() || line < 0 || line >= m_parser.GetLineCount())
        return;
    const std::string text = m_parser.GetLine(line);
    const bool isBlockLine = LomarBlockLines::MayBeBlockLine(text);
    const bool wasBlockLine = m_parser.GetBlockLines().Update(line, isBlockLine);
    // A line of modules read inside one another is held by each of them; an edit in place reaches the first.
    if (!wasBlockLine && !isBlockLine && !HeldByNestedModules(m_parser.GetProgram(), line)) {
        ParseLineInPlace(line, text, origin);
        return;
    }
    const std::vector<HeldModule> before = HeldModules(line, 0);
    ParseLineInPlace(line, text, origin);
    ResyncModules(line, origin, before);
}

void LomarModelSync::ParseLineInPlace(int line, const std::string& text, HintOrigin origin)
{
    CLomar_Item* old = m_parser.GetProgram().FindItemByLine(line);
    std::unique_ptr<CLomar_Item> fresh = m_parser.ParseLine(text, line);
    if (old != nullptr && fresh && SameKind(*old, *fresh) && SameBlockLine(*old, *fresh, line))
        ReparseSameKind(*old, *fresh, text, origin);
    else if (old != nullptr && fresh)
        ReplaceItem(line, std::move(fresh), origin);
    else if (old != nullptr && IsBlock(*old))
        RebuildBrokenBlock(*old, line, origin);
    else if (old != nullptr)
        UnlinkAndDelete(line, origin, "");
    else if (fresh && !m_parser.GetProgram().IsValidPlacement(*fresh, line))
        return;
    else if (fresh && IsBlock(*fresh))
        BuildNewBlock(std::move(fresh), line, origin);
    else if (fresh)
        InsertIntoBlock(std::move(fresh), line, origin);
}

int LomarModelSync::FirstLineOfModulesReaching(int line)
{
    // A line read as a module's header or end line ends every reading that reaches it, inside a
    // routine or not, unless a routine it ends takes it first; any other line may be passed.
    for (int index = std::min(line, m_parser.GetLineCount()) - 1; index >= 0; --index) {
        const std::string lineText = m_parser.GetLine(index);
        if (kvtext::AsciiText::FindNoCase(lineText, kModuleKeyword) == std::string::npos
            || std::any_of(kRoutineEnds.begin(), kRoutineEnds.end(), [&lineText](std::string_view end) {
                   return kvtext::AsciiText::FindNoCase(lineText, end) != std::string::npos;
               }))
            continue;
        const std::unique_ptr<CLomar_Item> item = m_parser.ParseLine(lineText, index);
        if (item && IsModule(*item))
            return index;
    }
    return 0;
}

std::vector<LomarModelSync::HeldModule> LomarModelSync::HeldModules(int line, int removedCount) const
{
    const CLomar_Program& program = m_parser.GetProgram();
    std::vector<HeldModule> held;
    for (int index = 0; index < program.GetModuleCount(); ++index) {
        CLomar_Module* module = program.GetModuleAt(index);
        long long header = module->GetFirstLine();
        if (header >= static_cast<long long>(line) + removedCount)
            header -= removedCount;
        else if (header >= line)
            header = -1;
        held.push_back({module, static_cast<int>(header)});
    }
    return held;
}

void LomarModelSync::ResyncModules(int line, HintOrigin origin, const std::vector<HeldModule>& before)
{
    CLomar_Program& program = m_parser.GetProgram();
    const int lineCount = m_parser.GetLineCount();
    int first = FirstLineOfModulesReaching(line);
    // A module the model holds across the line is read again from its header.
    for (int index = 0; index < program.GetModuleCount(); ++index) {
        const CLomar_Module& module = *program.GetModuleAt(index);
        if (module.GetFirstLine() >= 0 && module.GetFirstLine() < first && module.GetLastLine() >= line)
            first = module.GetFirstLine();
    }
    // The edit of one line reaches no module read above or below these lines: one of those that went
    // missing, or one added there, leaves no knowing what else went wrong. A module's memory may serve
    // one built since, hence the header line too.
    const std::vector<HeldModule> after = HeldModules(line, 0);
    const auto outside = [first, line](const HeldModule& module) {
        return module.header != -1 && (module.header < first || module.header > line);
    };
    const auto changedOutside = [&outside](const std::vector<HeldModule>& one, const std::vector<HeldModule>& other) {
        return std::any_of(one.begin(), one.end(), [&](const HeldModule& module) {
            return outside(module) && std::none_of(other.begin(), other.end(), [&module](const HeldModule& kept) {
                       return kept.module == module.module && kept.header == module.header;
                   });
        });
    };
    if (changedOutside(before, after) || changedOutside(after, before)) {
        m_parser.ParseAll(origin);
        return;
    }
    std::vector<CLomar_Module*> held;
    for (int index = 0; index < program.GetModuleCount(); ++index) {
        CLomar_Module* module = program.GetModuleAt(index);
        if (module->GetFirstLine() >= first && module->GetFirstLine() <= line)
            held.push_back(module);
    }
    std::vector<std::unique_ptr<CLomar_Module>> read;
    for (int header = first; header <= line && header < lineCount; ++header)
        if (m_parser.IsModuleHeader(m_parser.GetLine(header)))
            if (std::unique_ptr<CLomar_Module> module = m_parser.BuildModule(header, lineCount))
                read.push_back(std::move(module));
    if (std::equal(held.begin(), held.end(), read.begin(), read.end(),
                   [](const CLomar_Module* one, const std::unique_ptr<CLomar_Module>& other) {
                       return SameModule(*one, *other);
                   }))
        return;
    for (CLomar_Module* module : held) {
        m_parser.NotifyItem(CHint::kDelete, origin, module, "");
        program.TakeModule(*module);
    }
    for (std::unique_ptr<CLomar_Module>& module : read) {
        CLomar_Module* built = module.get();
        program.AddModule(std::move(module));
        m_parser.NotifyItem(CHint::kInsert, origin, built, "");
    }
}

void LomarModelSync::ReparseSameKind(CLomar_Item& old, CLomar_Item& fresh, const std::string& text, HintOrigin origin)
{
    // A block line that is still its header is read again in place; an end line stays as it is.
    if (IsBlock(old) && fresh.GetFirstLine() == -1)
        return;
    if (SameStatement(old, fresh))
        return;
    // The views find blocks, declarations and calls by their names: an item that takes another name leaves under
    // the old one and comes again under the new. Any other edit of a line is one change of its item.
    const bool toldAsNew = IsBlock(old) || old.GetName() != fresh.GetName();
    if (toldAsNew)
        m_parser.NotifyItem(CHint::kDelete, origin, &old, "");
    if (IsModule(old))
        static_cast<CLomar_Module&>(old).ParseHeader(text);
    else if (IsRoutine(old))
        static_cast<CLomar_Routine&>(old).ParseHeader(text);
    else if (auto* instruction = dynamic_cast<CLomar_Instruction*>(&old))
        instruction->ParseString(text);
    else if (auto* declaration = dynamic_cast<CLomar_Data*>(&old))
        declaration->ParseString(text);
    m_parser.NotifyItem(toldAsNew ? CHint::kInsert : CHint::kModify, origin, &old, "");
}

void LomarModelSync::UnlinkAndDelete(int line, HintOrigin origin, const std::string& moduleName)
{
    const std::unique_ptr<CLomar_Item> removed = m_parser.GetProgram().RemoveItemAtLine(line);
    m_parser.NotifyItem(CHint::kDelete, origin, removed.get(), moduleName);
}

void LomarModelSync::ReplaceItem(int line, std::unique_ptr<CLomar_Item> fresh, HintOrigin origin)
{
    CLomar_Program& program = m_parser.GetProgram();
    CLomar_Item* old = program.FindItemByLine(line);
    if (!program.IsValidPlacement(*fresh, line)) {
        UnlinkAndDelete(line, origin, "");
        return;
    }
    if (IsBlock(*old) || IsBlock(*fresh)) {
        program.RemoveAll();
        m_parser.ParseAll(origin);
        return;
    }
    UnlinkAndDelete(line, origin, "");
    InsertIntoBlock(std::move(fresh), line, origin);
}

void LomarModelSync::InsertIntoBlock(std::unique_ptr<CLomar_Item> fresh, int line, HintOrigin origin)
{
    CLomar_Item* block = m_parser.GetProgram().FindBlockContainingLine(line);
    auto* module = dynamic_cast<CLomar_Module*>(block);
    auto* routine = dynamic_cast<CLomar_Routine*>(block);
    CLomar_Item* inserted = fresh.get();
    auto* declaration = dynamic_cast<CLomar_Data*>(inserted);
    auto* instruction = dynamic_cast<CLomar_Instruction*>(inserted);
    auto* move = dynamic_cast<CLomar_Move*>(inserted);
    if (module != nullptr && declaration != nullptr) {
        fresh.release();
        module->InsertDataSorted(std::unique_ptr<CLomar_Data>(declaration), line);
    } else if (routine != nullptr && move != nullptr && LomarItemType::IsMove(move->GetType())) {
        fresh.release();
        routine->InsertMoveSorted(std::unique_ptr<CLomar_Move>(move), line);
    } else if (routine != nullptr && instruction != nullptr) {
        fresh.release();
        routine->InsertInstructionSorted(std::unique_ptr<CLomar_Instruction>(instruction), line);
    } else {
        return;
    }
    m_parser.NotifyItem(CHint::kInsert, origin, inserted, "");
}

void LomarModelSync::RebuildBrokenBlock(CLomar_Item& old, int line, HintOrigin origin)
{
    CLomar_Program& program = m_parser.GetProgram();
    const int first = old.GetFirstLine();
    const int last = old.GetLastLine();
    const std::string name = old.GetName();
    const std::string moduleName = program.GetModuleNameOf(name);
    std::unique_ptr<CLomar_Item> scratch;
    if (IsModule(old))
        scratch = std::make_unique<CLomar_Module>();
    else
        scratch = std::make_unique<CLomar_Routine>();
    const bool lostHeader = line == first;
    SetRange(*scratch, lostHeader ? -1 : first, lostHeader ? last : -1);
    scratch->SetName(name);
    // A module is taken as the very one broken: another may end on its header line or share its name.
    if (!m_parser.CompleteBlockRange(*scratch, lostHeader ? last : first)) {
        const std::unique_ptr<CLomar_Item> removed =
            IsModule(old) ? program.TakeModule(static_cast<CLomar_Module&>(old)) : program.RemoveItemAtLine(first);
        m_parser.NotifyItem(CHint::kDelete, origin, removed.get(), moduleName);
        return;
    }
    m_parser.NotifyItem(CHint::kDelete, origin, &old, moduleName);
    if (IsModule(old)) {
        program.TakeModule(static_cast<CLomar_Module&>(old));
        AddBuiltModule(*scratch, origin);
        return;
    }
    CLomar_Module* owner = ModuleHoldingLines(program, first, last);
    if (owner == nullptr) {
        m_parser.ParseAll(origin);
        return;
    }
    owner->DeleteRoutine(name);
    std::unique_ptr<CLomar_Routine> routine = m_parser.BuildRoutine(scratch->GetFirstLine(), scratch->GetLastLine());
    CLomar_Routine* built = routine.get();
    if (routine) {
        owner->AddRoutine(std::move(routine));
        m_parser.NotifyItem(CHint::kInsert, origin, built, "");
    }
}

void LomarModelSync::BuildNewBlock(std::unique_ptr<CLomar_Item> fresh, int line, HintOrigin origin)
{
    CLomar_Program& program = m_parser.GetProgram();
    if (!m_parser.CompleteBlockRange(*fresh, line))
        return;
    if (CLomar_Item* enclosing = program.FindBlockContainingLine(line)) {
        CLomar_Item* doomed = nullptr;
        if (enclosing->GetType() == fresh->GetType())
            doomed = enclosing;
        else if (IsModule(*fresh) && IsRoutine(*enclosing))
            doomed = ModuleHoldingLines(program, enclosing->GetFirstLine(), enclosing->GetLastLine());
        if (doomed != nullptr) {
            m_parser.NotifyItem(CHint::kDelete, origin, doomed, "");
            TakeBlock(program, *doomed);
        }
    }
    if (IsModule(*fresh)) {
        AddBuiltModule(*fresh, origin);
        return;
    }
    std::unique_ptr<CLomar_Routine> routine = m_parser.BuildRoutine(fresh->GetFirstLine(), fresh->GetLastLine());
    auto* module = dynamic_cast<CLomar_Module*>(program.FindBlockContainingLine(line));
    if (!routine || module == nullptr)
        return;
    CLomar_Routine* built = routine.get();
    module->AddRoutine(std::move(routine));
    m_parser.NotifyItem(CHint::kInsert, origin, built, "");
}

// A module read afresh from the lines the range spans.
void LomarModelSync::AddBuiltModule(const CLomar_Item& range, HintOrigin origin)
{
    std::unique_ptr<CLomar_Module> module = m_parser.BuildModule(range.GetFirstLine(), range.GetLastLine());
    if (!module)
        return;
    CLomar_Module* built = module.get();
    m_parser.GetProgram().AddModule(std::move(module));
    m_parser.NotifyItem(CHint::kInsert, origin, built, "");
}

void LomarModelSync::DeleteRoutinePoints(const CLomar_Item& item)
{
    const auto* routine = dynamic_cast<const CLomar_Routine*>(&item);
    if (routine == nullptr)
        return;
    std::vector<std::string> points;
    for (int index = 0; index < routine->GetMoveCount(); ++index) {
        const CLomar_Move* move = routine->GetMoveAt(index);
        points.push_back(move->GetPointName(CLomar_Move::kToPoint));
        if (LomarItemType::IsCircularMove(move->GetType()))
            points.push_back(move->GetPointName(CLomar_Move::kCirPoint));
    }
    for (const std::string& point : points)
        if (!point.empty() && m_parser.GetProgram().CountPointReferences(point) < 2)
            DeleteItem(point, HintOrigin::itemEdit, false);
}

void LomarModelSync::DeleteItem(const std::string& name, HintOrigin origin, bool deletePoints)
{
    if (!m_parser.IsModelActive())
        return;
    CLomar_Program& program = m_parser.GetProgram();
    const std::string moduleName = program.GetModuleNameOf(name);
    CLomar_Item* item = program.FindItem(name);
    if (item == nullptr)
        return;
    if (deletePoints) {
        DeleteRoutinePoints(*item);
        // The points' lines went: the routine below them is asked for again, to hand out its lines moved.
        item = program.FindItem(name);
        if (item == nullptr)
            return;
    }
    const int first = item->GetFirstLine();
    const int last = item->GetLastLine();
    std::unique_ptr<CLomar_Item> removed = program.RemoveItemAtLine(item->GetLine());
    if (!removed)
        return;
    m_parser.NotifyItem(CHint::kDelete, origin, removed.get(), moduleName);
    m_parser.SetDeletingItem(true);
    m_parser.ShiftLines(first, first - last - 1, HintOrigin::text);
    m_parser.SetDeletingItem(false);
}

int LomarModelSync::DeleteUnusedRobtargets()
{
    if (!m_parser.IsModelActive())
        return 0;
    const CLomar_Program& program = m_parser.GetProgram();
    std::vector<std::string> unused;
    for (int index = 0; index < program.GetRobtargetCount(); ++index) {
        const std::string name = program.GetRobtargetAt(index)->GetName();
        if (program.CountPointReferences(name) == 0)
            unused.insert(unused.begin(), name);
    }
    for (const std::string& name : unused)
        DeleteItem(name, HintOrigin::model, false);
    if (ILomarPrompts* prompts = m_parser.GetPrompts())
        prompts->Beep();
    return static_cast<int>(unused.size());
}

std::unique_ptr<CLomar_Robtarget> LomarModelSync::CreateRobtargetData(const CLomarRobtarget& value,
                                                                      const std::string& pattern, int* nextNumber)
{
    const std::string name = FreeRobtargetName(pattern, nextNumber);
    auto declaration = std::make_unique<CLomar_Robtarget>();
    declaration->SetName(name);
    declaration->GetValue() = value;
    declaration->GetValue().SetName(name);
    return declaration;
}

std::string LomarModelSync::FreeRobtargetName(const std::string& pattern, int* nextNumber)
{
    std::string numbered = pattern.empty() ? kDefaultPointPattern : pattern;
    if (FormatPointName(numbered, 1) == FormatPointName(numbered, 2))
        numbered += "%i";
    int number = nextNumber != nullptr ? std::max(*nextNumber, 1) : 1;
    std::string name = FormatPointName(numbered, number);
    while (m_parser.GetProgram().FindItem(name) != nullptr)
        name = FormatPointName(numbered, ++number);
    if (nextNumber != nullptr)
        *nextNumber = number + 1;
    return name;
}

} // namespace kelvane
