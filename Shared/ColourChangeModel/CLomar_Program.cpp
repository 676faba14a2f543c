/*
 * Keeps the modules in one owning vector and answers nearly every request by asking them in turn,
 * so the first module with a match wins. Lookups hand out plain pointers that the model still
 * owns, while the removals that return a unique_ptr pass ownership to the caller. Inserting in
 * line order and shifting lines keep the stored line numbers in step with the text. On a deletion
 * the items on the deleted lines must go first, and only then are the remaining ones shifted.
 */
#include "Shared/ColourChangeModel/CLomar_Program.h"

#include "Shared/ColourChangeModel/CLomar_Data.h"
#include "Shared/ColourChangeModel/CLomar_Instruction.h"
#include "Shared/ColourChangeModel/CLomar_Module.h"
#include "Shared/ColourChangeModel/CLomar_Routine.h"
#include "Shared/ProgramText/AsciiText.h"

#include <algorithm>

namespace kvcolourchange {

CLomar_Program::CLomar_Program() = default;

CLomar_Program::~CLomar_Program()
{
    Clear();
}

CLomar_Module* CLomar_Program::GetModuleAt(int index) const
{
    if (index < 0 || index >= GetModuleCount())
        return nullptr;
    return m_modules[static_cast<std::size_t>(index)].get();
}

void CLomar_Program::AddModule(std::unique_ptr<CLomar_Module> module)
{
    m_modules.push_back(std::move(module));
}

// The search stops at the first module with a strictly greater first line, so a module with an
// equal first line goes behind the one already there. With modules at 1 and 20, a new one at 10
// lands between them.
void CLomar_Program::InsertModuleInLineOrder(std::unique_ptr<CLomar_Module> module)
{
    const int firstLine = module->GetFirstLine();
    const auto after = std::find_if(m_modules.begin(), m_modules.end(), [firstLine](const auto& other) {
        return other->GetFirstLine() > firstLine;
    });
    m_modules.insert(after, std::move(module));
}

CLomar_Module* CLomar_Program::FindModule(std::u16string_view name) const
{
    for (const auto& module : m_modules) {
        if (kvtext::AsciiText::EqualNoCase(module->GetName(), name))
            return module.get();
    }
    return nullptr;
}

int CLomar_Program::DeleteModule(std::u16string_view name)
{
    const CLomar_Module* module = FindModule(name);
    if (module == nullptr)
        return -1;
    // The returned owner is not kept, so the module is destroyed at the end of this statement.
    UnlinkItem(module);
    return 0;
}

CLomar_Routine* CLomar_Program::FindRoutine(std::u16string_view name) const
{
    for (const auto& module : m_modules) {
        if (CLomar_Routine* routine = module->FindRoutine(name))
            return routine;
    }
    return nullptr;
}

// The routine is taken by value: when no module has the name, it is destroyed on return and the
// caller no longer has it.
int CLomar_Program::AddRoutine(std::u16string_view moduleName, std::unique_ptr<CLomar_Routine> routine)
{
    CLomar_Module* module = FindModule(moduleName);
    if (module == nullptr)
        return -1;
    module->AddRoutine(std::move(routine));
    return 0;
}

int CLomar_Program::DeleteRoutine(std::u16string_view name)
{
    for (const auto& module : m_modules) {
        if (module->DeleteRoutine(name) == 0)
            return 0;
    }
    return -1;
}

CLomar_Data* CLomar_Program::FindData(std::u16string_view name) const
{
    for (const auto& module : m_modules) {
        if (CLomar_Data* data = module->FindData(name))
            return data;
    }
    return nullptr;
}

int CLomar_Program::DeleteData(std::u16string_view name)
{
    for (const auto& module : m_modules) {
        if (module->DeleteData(name) == 0)
            return 0;
    }
    return -1;
}

// The order matters when names are shared: a module goes before a routine, a routine before a data
// declaration. One call stops at the first kind that had something to delete.
int CLomar_Program::DeleteItem(std::u16string_view name)
{
    if (DeleteModule(name) == 0)
        return moduleType;
    if (DeleteRoutine(name) == 0)
        return routineType;
    if (DeleteData(name) == 0)
        return dataTypeGroup;
    return -1;
}

CLomar_Item* CLomar_Program::FindItem(std::u16string_view name) const
{
    if (CLomar_Item* module = FindModule(name))
        return module;
    if (CLomar_Item* routine = FindRoutine(name))
        return routine;
    return FindData(name);
}

// For a module the answer is the name as the caller spelt it; for a routine or data declaration it
// is the module's stored name. Empty when nothing has the name.
std::u16string CLomar_Program::GetModuleNameOf(std::u16string_view name) const
{
    if (FindModule(name) != nullptr)
        return std::u16string(name);
    for (const auto& module : m_modules) {
        if (module->FindRoutine(name) != nullptr || module->FindData(name) != nullptr)
            return module->GetName();
    }
    return {};
}

CLomar_Item* CLomar_Program::FindItemByLine(int line) const
{
    for (const auto& module : m_modules) {
        // Either boundary line stands for the whole module, and it is tested before the module's
        // contents are searched.
        if (module->GetFirstLine() == line || module->GetLastLine() == line)
            return module.get();
        if (CLomar_Item* item = module->FindItemByLine(line))
            return item;
    }
    return nullptr;
}

CLomar_Item* CLomar_Program::FindBlockContainingLine(int line) const
{
    for (const auto& module : m_modules) {
        if (CLomar_Item* block = module->FindBlockContainingLine(line))
            return block;
    }
    return nullptr;
}

std::unique_ptr<CLomar_Item> CLomar_Program::RemoveItemAtLine(int line)
{
    // The boundary lines of all modules are tried before any contents. Taking away either boundary
    // line takes the whole module, which is returned with its contents still inside, unlike in
    // UnlinkItem.
    for (auto module = m_modules.begin(); module != m_modules.end(); ++module) {
        if ((*module)->GetFirstLine() == line || (*module)->GetLastLine() == line) {
            // Ownership must leave the vector before the erase, which would otherwise destroy the
            // module. The loop returns at once because the erase invalidates its iterator.
            std::unique_ptr<CLomar_Item> removed = std::move(*module);
            m_modules.erase(module);
            return removed;
        }
    }
    for (const auto& module : m_modules) {
        if (std::unique_ptr<CLomar_Item> item = module->RemoveItemAtLine(line))
            return item;
    }
    return nullptr;
}

CLomar_Module* CLomar_Program::FindModuleOfItem(const CLomar_Item* item) const
{
    for (const auto& module : m_modules) {
        if (module.get() == item || module->Holds(item))
            return module.get();
    }
    return nullptr;
}

// Matches by address, not by name or line. The item must not be null when the model has modules,
// since its type is asked for below.
std::unique_ptr<CLomar_Item> CLomar_Program::UnlinkItem(const CLomar_Item* item)
{
    const auto module = std::find_if(m_modules.begin(), m_modules.end(),
                                     [item](const auto& other) { return other.get() == item; });
    if (module != m_modules.end()) {
        std::unique_ptr<CLomar_Module> removed = std::move(*module);
        m_modules.erase(module);
        // The module comes back as an empty shell, so pointers to its former routines and data are
        // dead after this call.
        removed->DeleteAll();
        return removed;
    }
    for (const auto& holder : m_modules) {
        if (item->IsRoutine()) {
            if (std::unique_ptr<CLomar_Routine> removed = holder->UnlinkRoutine(static_cast<const CLomar_Routine*>(item))) {
                removed->DeleteAll();
                return removed;
            }
        } else if (std::unique_ptr<CLomar_Data> data = holder->UnlinkData(item)) {
            return data;
        } else {
            // Neither a routine nor data of this module, so it may be an instruction, which only
            // the routines can give up.
            for (int index = 0; index < holder->GetRoutineCount(); ++index) {
                if (auto instruction = holder->GetRoutineAt(index)->UnlinkInstruction(item))
                    return instruction;
            }
        }
    }
    return nullptr;
}

std::vector<int> CLomar_Program::GetUsedLines(long long firstLine, long long lastLine) const
{
    std::vector<int> lines;
    const auto use = [&](int line) {
        // The bounds are 64-bit so that a caller can pass an end beyond the int range; both ends
        // are included.
        if (line >= firstLine && line <= lastLine)
            lines.push_back(line);
    };
    for (const auto& module : m_modules) {
        use(module->GetFirstLine());
        use(module->GetLastLine());
        for (int index = 0; index < module->GetRoutineCount(); ++index) {
            const CLomar_Routine* routine = module->GetRoutineAt(index);
            use(routine->GetFirstLine());
            use(routine->GetLastLine());
            for (int item = 0; item < routine->GetInstructionCount(); ++item)
                use(routine->GetInstructionAt(item)->GetLine());
        }
        for (int index = 0; index < module->GetDataCount(); ++index)
            use(module->GetDataAt(index)->GetLine());
    }
    // Lines are gathered by kind, not by position, and unique drops only neighbouring duplicates,
    // so the sort must come first. A module on 1 to 12 with a routine on 5 to 9 and data on 3
    // gives 1, 12, 5, 9, 3, then 1, 3, 5, 9, 12.
    std::sort(lines.begin(), lines.end());
    lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
    return lines;
}

bool CLomar_Program::CanInsertAt(const CLomar_Item& item, int line) const
{
    const CLomar_Item* block = FindBlockContainingLine(line);
    // Outside every block only a module fits. Inside one, data needs a module block and an
    // instruction a routine block.
    if (block == nullptr)
        return item.IsModule();
    if (item.IsRoutine())
        return true;
    if (item.IsData())
        return block->IsModule();
    if (item.IsInstruction())
        return block->IsRoutine();
    return true;
}

int CLomar_Program::CountPointReferences(std::u16string_view pointName) const
{
    int counter = 0;
    for (const auto& module : m_modules)
        module->CountPointReferences(pointName, counter);
    return counter;
}

void CLomar_Program::ShiftLines(int fromLine, int delta)
{
    if (delta < 0) {
        // Only the lines items stand on: a deletion of many lines does not walk them one by one.
        for (int line : GetUsedLines(fromLine, static_cast<long long>(fromLine) - delta - 1))
            RemoveItemAtLine(line);
    }
    for (const auto& module : m_modules)
        module->ShiftLines(fromLine, delta);
}

void CLomar_Program::Clear()
{
    for (const auto& module : m_modules)
        module->DeleteAll();
    m_modules.clear();
}

} // namespace kvcolourchange
