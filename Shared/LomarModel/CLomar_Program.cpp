/*
 * Answers questions about a whole program by combining a list of modules with two name indexes,
 * one for data and one for routines. A search for a routine or declaration by name asks its index
 * first and walks the modules only when several items share the name. A search by line walks the
 * modules and skips those whose range rules the line out. Modules join the indexes when added and
 * leave them when unlinked, so the list and the indexes must change together. A line shift first
 * deletes what stood on removed lines, then goes to each remaining module.
 */
#include "Shared/LomarModel/CLomar_Program.h"

#include "Shared/LomarModel/CLomar_Data.h"
#include "Shared/LomarModel/CLomar_Module.h"
#include "Shared/LomarModel/CLomar_Move.h"
#include "Shared/LomarModel/CLomar_Routine.h"
#include "Shared/LomarModel/LomarItemType.h"
#include "Shared/ProgramText/AsciiText.h"

#include <algorithm>

namespace kelvane {

namespace {
const std::string kRobtargetDataType = "robtarget";

auto FindNamedModule(const std::vector<std::unique_ptr<CLomar_Module>>& modules, const std::string& name)
{
    return std::find_if(modules.begin(), modules.end(),
                        [&name](const auto& module) { return kvtext::AsciiText::EqualNoCase(module->GetName(), name); });
}

// The items of one name the program's index holds: how many, and one of them.
struct NamedItems {
    CLomar_IndexedItem* one = nullptr;
    int count = 0;
};

// Each hit overwrites one, so with a count above 1 it is merely the item visited last; SoleNamed
// uses it only when the count is exactly 1.
NamedItems ItemsNamed(const LomarNameIndex& names, const std::string& name)
{
    NamedItems found;
    names.ForEachNamed(name, [&found](CLomar_IndexedItem& item) {
        found.one = &item;
        ++found.count;
    });
    return found;
}

// The only item of the name, its lines up to date; null when there is none. Several items of one name
// are told apart by the modules in text order, as is the module that holds an item.
template <typename Item>
Item* SoleNamed(const LomarNameIndex& names, const std::string& name, bool& several)
{
    // Null has two meanings here: with several false the name does not exist, with several true
    // the caller has to pick by walking the modules. Callers must test several before they trust
    // the null.
    const NamedItems found = ItemsNamed(names, name);
    several = found.count > 1;
    if (found.count != 1)
        return nullptr;
    // The index hands out the item without going through its module, so nothing else on this path
    // would settle its lines before the caller reads them.
    found.one->BringLinesUpToDate();
    // The cast is unchecked: Item has to be the type the given index holds, CLomar_Routine for
    // m_routineNames and CLomar_Data for m_dataNames.
    return static_cast<Item*>(found.one);
}

// A module read from the text holds its items between its header and end lines; one whose lines were never set
// may hold them anywhere.
bool HasRange(const CLomar_Module& module)
{
    return module.GetFirstLine() >= 0 && module.GetLastLine() >= module.GetFirstLine();
}

// A line outside a module's range needs no search through its lists.
bool MayHoldLine(const CLomar_Module& module, int line)
{
    return !HasRange(module) || (module.GetFirstLine() <= line && line <= module.GetLastLine());
}

} // namespace

CLomar_Program::CLomar_Program() = default;

CLomar_Program::~CLomar_Program()
{
    // Left to the members, the modules would be destroyed first, while the indexes are still full;
    // RemoveAll empties the indexes before that.
    RemoveAll();
}

CLomar_Module* CLomar_Program::GetModuleAt(int index) const
{
    return index >= 0 && index < GetModuleCount() ? m_modules[static_cast<std::size_t>(index)].get() : nullptr;
}

int CLomar_Program::AddModule(std::unique_ptr<CLomar_Module> module)
{
    const int header = module->GetFirstLine();
    const auto later = std::find_if(m_modules.begin(), m_modules.end(), [header](const auto& held) {
        return header >= 0 && held->GetFirstLine() > header;
    });
    // Has to come before the insertion, because module is null once it has been moved into the
    // list.
    module->JoinProgramIndexes(m_dataNames, m_routineNames);
    m_modules.insert(later, std::move(module));
    return 0;
}

std::unique_ptr<CLomar_Module> CLomar_Program::TakeModule(const CLomar_Module& module)
{
    // Compares addresses, not names, so a second module of the same name is never taken instead.
    // The result is null when this program does not hold the module.
    return Unlink(std::find_if(m_modules.begin(), m_modules.end(),
                               [&module](const auto& held) { return held.get() == &module; }));
}

std::unique_ptr<CLomar_Module> CLomar_Program::Unlink(std::vector<std::unique_ptr<CLomar_Module>>::const_iterator module)
{
    if (module == m_modules.end())
        return nullptr;
    // The const_iterator gives no writable access to the pointer, so its position is turned into
    // an index to move the module out. The erase then removes just the emptied slot.
    std::unique_ptr<CLomar_Module> taken = std::move(m_modules[static_cast<std::size_t>(module - m_modules.begin())]);
    m_modules.erase(module);
    // Without this the indexes would keep entries for items that the new owner may destroy at any
    // time.
    taken->LeaveProgramIndexes();
    return taken;
}

std::string CLomar_Program::GetModuleName(int index) const
{
    const CLomar_Module* module = GetModuleAt(index);
    return module ? module->GetName() : std::string();
}

CLomar_Module* CLomar_Program::FindModule(const std::string& name) const
{
    // Where two modules share a name, the first in the list answers, for this and for the other
    // methods that take a module name.
    const auto found = FindNamedModule(m_modules, name);
    return found != m_modules.end() ? found->get() : nullptr;
}

int CLomar_Program::GetModuleFirstLine(const std::string& moduleName) const
{
    const CLomar_Module* module = FindModule(moduleName);
    return module ? module->GetFirstLine() : -1;
}

int CLomar_Program::GetModuleLastLine(const std::string& moduleName) const
{
    const CLomar_Module* module = FindModule(moduleName);
    return module ? module->GetLastLine() : -1;
}

int CLomar_Program::GetRoutineCount(int moduleIndex) const
{
    const CLomar_Module* module = GetModuleAt(moduleIndex);
    // A missing module gives -1, which tells it apart from a module without routines;
    // GetModuleMoveCount answers 0 in that case instead.
    return module ? module->GetRoutineCount() : -1;
}

int CLomar_Program::GetRoutineCountOf(const std::string& moduleName) const
{
    const CLomar_Module* module = FindModule(moduleName);
    return module ? module->GetRoutineCount() : -1;
}

std::string CLomar_Program::GetRoutineName(int moduleIndex, int routineIndex) const
{
    const CLomar_Module* module = GetModuleAt(moduleIndex);
    const CLomar_Routine* routine = module ? module->GetRoutineAt(routineIndex) : nullptr;
    return routine ? routine->GetName() : std::string();
}

std::string CLomar_Program::GetRoutineNameOf(const std::string& moduleName, int routineIndex) const
{
    const CLomar_Module* module = FindModule(moduleName);
    const CLomar_Routine* routine = module ? module->GetRoutineAt(routineIndex) : nullptr;
    return routine ? routine->GetName() : std::string();
}

CLomar_Routine* CLomar_Program::FindRoutine(const std::string& name) const
{
    bool several = false;
    // Leaves here both with the single match and with null for an unknown name, so an unknown name
    // costs no walk through the modules.
    if (CLomar_Routine* routine = SoleNamed<CLomar_Routine>(m_routineNames, name, several); !several)
        return routine;
    // Several routines share the name: the first module in the list that has one decides.
    for (const auto& module : m_modules)
        if (CLomar_Routine* routine = module->FindRoutine(name))
            return routine;
    return nullptr;
}

int CLomar_Program::GetRoutineFirstLine(const std::string& routineName) const
{
    const CLomar_Routine* routine = FindRoutine(routineName);
    return routine ? routine->GetFirstLine() : -1;
}

int CLomar_Program::GetRoutineLastLine(const std::string& routineName) const
{
    const CLomar_Routine* routine = FindRoutine(routineName);
    return routine ? routine->GetLastLine() : -1;
}

CLomar_Move* CLomar_Program::GetRoutineMoveAt(const std::string& routineName, int index) const
{
    const CLomar_Routine* routine = FindRoutine(routineName);
    return routine ? routine->GetMoveAt(index) : nullptr;
}

int CLomar_Program::AddRoutine(const std::string& moduleName, std::unique_ptr<CLomar_Routine> routine)
{
    CLomar_Module* module = FindModule(moduleName);
    return module ? module->AddRoutine(std::move(routine)) : -1;
}

int CLomar_Program::DeleteModule(const std::string& name)
{
    // The module handed over by Unlink is a temporary that nobody keeps, so it is destroyed at the
    // end of this statement.
    return Unlink(FindNamedModule(m_modules, name)) ? 0 : -1;
}

int CLomar_Program::DeleteRoutine(const std::string& name)
{
    // The index settles an unknown name without asking each module.
    if (ItemsNamed(m_routineNames, name).count == 0)
        return -1;
    // Deletes from the first module that has the name, the one FindRoutine would answer from;
    // routines of that name in later modules stay.
    for (const auto& module : m_modules)
        if (module->FindRoutine(name))
            return module->DeleteRoutine(name);
    return -1;
}

CLomar_Data* CLomar_Program::FindData(const std::string& name) const
{
    bool several = false;
    if (CLomar_Data* declaration = SoleNamed<CLomar_Data>(m_dataNames, name, several); !several)
        return declaration;
    for (const auto& module : m_modules)
        if (CLomar_Data* declaration = module->FindData(name))
            return declaration;
    return nullptr;
}

int CLomar_Program::AddData(const std::string& moduleName, std::unique_ptr<CLomar_Data> declaration)
{
    CLomar_Module* module = FindModule(moduleName);
    return module ? module->AddData(std::move(declaration)) : -1;
}

int CLomar_Program::DeleteData(const std::string& name)
{
    // Works as DeleteRoutine does: the index rules out unknown names, and only the first module
    // holding the name loses a declaration.
    if (ItemsNamed(m_dataNames, name).count == 0)
        return -1;
    for (const auto& module : m_modules)
        if (module->FindData(name))
            return module->DeleteData(name);
    return -1;
}

int CLomar_Program::DeleteItemByName(const std::string& name)
{
    // One call deletes from one kind only. When a module and a routine share a name, the module
    // goes first and a routine in another module stays until the next call.
    if (DeleteModule(name) == 0)
        return LomarItemType::kModule;
    if (DeleteRoutine(name) == 0)
        return LomarItemType::kRoutine;
    if (DeleteData(name) == 0)
        return LomarItemType::kData;
    return -1;
}

CLomar_Item* CLomar_Program::FindItem(const std::string& name) const
{
    // Keeps the order of DeleteItemByName, so that the item found is of the same kind as the one a
    // deletion by this name would take.
    if (CLomar_Module* module = FindModule(name))
        return module;
    if (CLomar_Routine* routine = FindRoutine(name))
        return routine;
    return FindData(name);
}

std::string CLomar_Program::GetModuleNameOf(const std::string& name) const
{
    // Instructions have no item name; no module, routine or declaration is nameless.
    if (name.empty())
        return {};
    // A module counts as its own holder and comes back in the caller's spelling: asking for "MAIN"
    // when the module is called "Main" gives "MAIN". For other items the module's own spelling is
    // returned.
    if (FindModule(name))
        return name;
    if (ItemsNamed(m_routineNames, name).count == 0 && ItemsNamed(m_dataNames, name).count == 0)
        return {};
    for (const auto& module : m_modules)
        if (module->HoldsRoutineOrData(name))
            return module->GetName();
    return {};
}

CLomar_Item* CLomar_Program::FindBlockContainingLine(int line) const
{
    for (const auto& module : m_modules)
        if (MayHoldLine(*module, line))
            if (CLomar_Item* block = module->FindBlockContainingLine(line))
                return block;
    return nullptr;
}

CLomar_Item* CLomar_Program::FindItemByLine(int line) const
{
    // All modules are asked for their own lines before any is searched inside, so a module
    // standing on the line wins over an item that an earlier module holds there.
    for (const auto& module : m_modules)
        if (module->StandsOn(line))
            return module.get();
    for (const auto& module : m_modules)
        if (MayHoldLine(*module, line))
            if (CLomar_Item* item = module->FindItemByLine(line))
                return item;
    return nullptr;
}

std::unique_ptr<CLomar_Item> CLomar_Program::RemoveItemAtLine(int line)
{
    // Same precedence as FindItemByLine, so the item removed is the one a search by that line
    // finds. Unlink also takes a module out of the indexes.
    const auto module = std::find_if(m_modules.begin(), m_modules.end(),
                                     [line](const auto& candidate) { return candidate->StandsOn(line); });
    if (module != m_modules.end())
        return Unlink(module);
    for (const auto& candidate : m_modules)
        if (MayHoldLine(*candidate, line))
            if (std::unique_ptr<CLomar_Item> item = candidate->RemoveItemAtLine(line))
                return item;
    return nullptr;
}

bool CLomar_Program::IsValidPlacement(const CLomar_Item& item, int line) const
{
    const int type = item.GetType();
    // Decided before the block look-up, since a module needs no enclosing block and may stand on a
    // line that belongs to none.
    if (type == LomarItemType::kModule)
        return true;
    const CLomar_Item* block = FindBlockContainingLine(line);
    if (block == nullptr)
        return false;
    const bool insideModule = block->GetType() == LomarItemType::kModule;
    const bool insideRoutine = block->GetType() == LomarItemType::kRoutine;
    // A routine is accepted on a line whose block is a module or another routine. The checks below
    // are stricter: data needs the module itself as its block, an instruction needs a routine.
    if (type == LomarItemType::kRoutine)
        return insideModule || insideRoutine;
    if (LomarItemType::IsData(type))
        return insideModule;
    return LomarItemType::IsInstruction(type) && insideRoutine;
}

int CLomar_Program::GetMoveCount() const
{
    int count = 0;
    for (const auto& module : m_modules)
        count += module->GetMoveCount();
    return count;
}

int CLomar_Program::GetModuleMoveCount(int moduleIndex) const
{
    const CLomar_Module* module = GetModuleAt(moduleIndex);
    return module ? module->GetMoveCount() : 0;
}

int CLomar_Program::CountPointReferences(const std::string& pointName) const
{
    int counter = 0;
    // Each module adds to the same counter, which therefore has to start at 0 here.
    for (const auto& module : m_modules)
        module->CountPointReferences(pointName, counter);
    return counter;
}

int CLomar_Program::GetRobtargetCount() const
{
    int count = 0;
    for (const auto& module : m_modules)
        count += module->CountDataOfType(kRobtargetDataType);
    return count;
}

CLomar_Data* CLomar_Program::GetRobtargetAt(int n) const
{
    for (const auto& module : m_modules) {
        // Turns a program-wide number into one within a module. With 3 and 2 robtargets, n = 4 is
        // not below 3, becomes 1, and the second module returns its item 1. Once all modules are
        // used up the answer is null.
        const int count = module->CountDataOfType(kRobtargetDataType);
        if (n < count)
            return module->GetDataOfTypeAt(kRobtargetDataType, n);
        n -= count;
    }
    return nullptr;
}

void CLomar_Program::RemoveAll()
{
    // Emptied first, the indexes let each module leave them at once.
    m_dataNames.Clear();
    m_routineNames.Clear();
    m_modules.clear();
}

int CLomar_Program::GetLastUsedLine() const
{
    int last = -1;
    for (const auto& module : m_modules) {
        // For a module with a valid range its last line already covers its items, so the lists are
        // read only for the others.
        last = std::max({last, module->GetFirstLine(), module->GetLastLine()});
        if (HasRange(*module))
            continue;
        // Looks only at the last entry of each list, which relies on the lists being in line
        // order.
        if (const CLomar_Routine* routine = module->GetRoutineAt(module->GetRoutineCount() - 1))
            last = std::max(last, routine->GetLastLine());
        if (const CLomar_Data* declaration = module->GetDataAt(module->GetDataCount() - 1))
            last = std::max(last, declaration->GetLine());
    }
    return last;
}

void CLomar_Program::ShiftLines(int fromLine, int delta)
{
    // The removal has to finish before any line is shifted: it works with the old line numbers,
    // and items moved up first would land on the removed lines and be deleted too.
    if (delta < 0) {
        // No item stands below the last used line: a removal reaching far past it walks no further. Modules that
        // nest read the same lines, so a line may hold an item in each of them.
        const long long removedEnd = std::min(static_cast<long long>(fromLine) - delta, GetLastUsedLine() + 1LL);
        // The end is exclusive: fromLine 10 with delta -3 covers 10, 11 and 12, or only 10 and 11
        // when the last used line is 11. Each call hands over one item, which is destroyed because
        // nobody keeps it, and the inner loop repeats until the line is empty.
        for (long long line = fromLine; line < removedEnd; ++line)
            while (RemoveItemAtLine(static_cast<int>(line))) {
            }
    }
    for (const auto& module : m_modules)
        module->ShiftLines(fromLine, delta);
}

} // namespace kelvane
