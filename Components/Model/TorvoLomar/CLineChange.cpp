/*
 * Brings the program tree in line with one edited text line. Apply first makes an item from the
 * new text, then finds the item and the block at that line, and the kinds of these three pick the
 * path: add, remove, replace, parse a block again or ask the program for a resync. Edits go
 * through the collections of the program, module or routine, and successful ones are announced by
 * queued ItemAdded and ItemDeleted events. The items and kinds found are kept in members that the
 * later steps read, so one object serves one change.
 */
#include "Components/Model/TorvoLomar/CLineChange.h"

#include "Components/Model/TorvoLomar/CModule.h"
#include "Components/Model/TorvoLomar/CProgram.h"
#include "Components/Model/TorvoLomar/CRoutine.h"

#include <algorithm>

namespace torvolomar {

using namespace TORVOLOMARLib;

namespace {

// Empty when the item is null or does not offer the interface, so callers test the pointer instead
// of an HRESULT.
template <typename Interface>
com::ComPtr<Interface> as(IItem* item)
{
    com::ComPtr<Interface> wanted;
    if (item)
        item->QueryInterface(com::interfaceId<Interface>(), wanted.putVoid());
    return wanted;
}

// The item itself must not be null; a missing parent, or one of another kind, gives an empty
// pointer.
template <typename Interface>
com::ComPtr<Interface> parentOf(IItem* item)
{
    com::ComPtr<IItem> parent;
    item->get_Parent(parent.put());
    return as<Interface>(parent.get());
}

std::u16string nameOf(IItem* item)
{
    BSTR name;
    item->get_Name(&name);
    return name.text();
}

} // namespace

CLineChange::CLineChange(CProgram& program, LONG line, const BSTR& text)
    : m_program(program), m_nLine(line), m_strText(text)
{
}

CLineChange::Kind CLineChange::kindOf(IItem* item)
{
    if (!item)
        return Kind::none;
    // The order decides for an object that offers several of these interfaces: the first match
    // wins.
    if (as<IModule>(item))
        return Kind::module;
    if (as<IRoutine>(item))
        return Kind::routine;
    if (as<IData>(item))
        return Kind::data;
    if (as<IInstruction>(item))
        return Kind::instruction;
    return Kind::none;
}

LONG CLineChange::lineOf(IItem* item)
{
    LONG line = -1;
    item->get_Line(&line);
    return line;
}

LONG CLineChange::footerOf(IItem* item)
{
    // The -1 stays for items that are neither module nor routine. It equals no line from 0 up, so
    // footer comparisons fail for them.
    LONG footer = -1;
    if (const auto module = as<IModule>(item))
        module->get_Footer(&footer);
    else if (const auto routine = as<IRoutine>(item))
        routine->get_Footer(&footer);
    return footer;
}

void CLineChange::Apply()
{
    if (!makeNew())
        return;
    findExisting();
    findContext();
    if (!m_existing)
        changeWithoutExisting();
    else
        changeExisting();
}

void CLineChange::findExisting()
{
    const auto& modules = m_program.m_pModules->elements();
    // The ends of all modules are tried first, so a header or footer line yields the module itself
    // and not something inside it.
    for (const com::ComPtr<IModule>& module : modules) {
        if (lineOf(module.get()) == m_nLine || footerOf(module.get()) == m_nLine) {
            m_existing = as<IItem>(module.get());
            m_existingKind = Kind::module;
            return;
        }
    }
    for (const com::ComPtr<IModule>& module : modules) {
        if (lineOf(module.get()) <= m_nLine && m_nLine <= footerOf(module.get())) {
            m_existing = CModule::FindItemAt(module.get(), m_nLine);
            m_existingKind = kindOf(m_existing.get());
            return;
        }
    }
}

void CLineChange::findContext()
{
    const auto& modules = m_program.m_pModules->elements();
    for (const com::ComPtr<IModule>& module : modules) {
        if (lineOf(module.get()) == m_nLine || footerOf(module.get()) == m_nLine) {
            m_context = as<IItem>(module.get());
            m_contextKind = Kind::module;
            return;
        }
    }
    for (const com::ComPtr<IModule>& module : modules) {
        const LONG header = lineOf(module.get());
        const LONG footer = footerOf(module.get());
        if (m_nLine < header || m_nLine > footer)
            continue;
        m_context = CModule::FindContextAt(module.get(), m_nLine, 0);
        // When no inner block claims the line, it lies directly in the module, which then becomes
        // the context.
        if (!m_context && header < m_nLine && m_nLine < footer)
            m_context = as<IItem>(module.get());
        m_contextKind = kindOf(m_context.get());
        return;
    }
}

// False when the objects that read module and routine lines cannot be made: the event is dropped.
bool CLineChange::makeNew()
{
    if (FAILED(com::ComObject<CModule>::create(m_newModule)) || FAILED(com::ComObject<CRoutine>::create(m_newRoutine)))
        return false;
    // Module and routine are tried when the program makes no item from the text, so
    // m_newParseResult stays parseNotOk for an item made here.
    m_program.GetLineObject(m_strText, m_new.put());
    if (m_new) {
        m_newKind = kindOf(m_new.get());
    } else {
        m_newModule->Parse(m_strText, &m_newParseResult);
        // A footer passes too, since parseFooterOk differs from parseNotOk. An end line thus also
        // counts as a module or routine, and m_newParseResult tells it from a header later.
        if (m_newParseResult != parseNotOk) {
            m_new = as<IItem>(static_cast<IModule*>(m_newModule.get()));
            m_newKind = Kind::module;
        } else {
            m_newRoutine->Parse(m_strText, &m_newParseResult);
            if (m_newParseResult != parseNotOk) {
                m_new = as<IItem>(static_cast<IRoutine*>(m_newRoutine.get()));
                m_newKind = Kind::routine;
            }
        }
    }
    // Instructions are searched and placed by line number, so the item needs its line before it
    // enters a collection.
    if (m_new)
        m_new->put_Line(m_nLine);
    return true;
}

bool CLineChange::validInContext() const
{
    switch (m_contextKind) {
    case Kind::none:
        return m_newKind == Kind::module;
    case Kind::module:
        return m_newKind == Kind::data || m_newKind == Kind::routine;
    case Kind::routine:
        return m_newKind == Kind::instruction;
    default:
        return false;
    }
}

void CLineChange::changeWithoutExisting()
{
    if (!m_new)
        return;
    // Text that fits nowhere, such as a declaration inside a routine, passes both inner tests and
    // leaves the tree as it is.
    if (!validInContext()) {
        if (m_newKind == Kind::module)
            m_program.requestResync();
        else if (m_newKind == Kind::routine && m_contextKind == Kind::routine)
            searchRoutineAnew();
        return;
    }
    switch (m_newKind) {
    case Kind::data:
    case Kind::instruction:
        addToContext(m_new.get());
        break;
    case Kind::module:
        addModuleBlock();
        break;
    case Kind::routine:
        addRoutineBlock(as<IModule>(m_context.get()).get());
        break;
    default:
        break;
    }
}

void CLineChange::changeExisting()
{
    if (!m_new) {
        // remove stands first in the condition so that it runs whatever the kind.
        // searchRoutineAnew relies on this, as it removes nothing itself when m_existing is set.
        if (remove(m_existing.get()) && m_existingKind == Kind::routine)
            searchRoutineAnew();
        return;
    }
    if (m_newKind == m_existingKind)
        changeToSameKind();
    else
        changeToOtherKind();
}

void CLineChange::changeToSameKind()
{
    const bool sameName = nameOf(m_existing.get()) == nameOf(m_new.get());
    switch (m_existingKind) {
    case Kind::module:
        if (sameName)
            m_program.requestResync();
        else
            renameModule();
        break;
    case Kind::routine:
        if (sameName)
            m_program.requestResync();
        else
            renameRoutine();
        break;
    default:
        // Blocks are handled above, which leaves declarations and instructions for replace.
        replace();
        break;
    }
}

// A block line that became another kind, or a line that became a block line, changes the blocks around it.
void CLineChange::changeToOtherKind()
{
    if (isBlock(m_existingKind) || isBlock(m_newKind)) {
        m_program.requestResync();
        return;
    }
    if (!remove(m_existing.get()))
        return;
    // What remains is a swap between declaration and instruction. An instruction typed over a
    // declaration directly in a module fails this test, so the old item goes and nothing takes its
    // place.
    if (validInContext())
        addToContext(m_new.get());
}

void CLineChange::addToContext(IItem* item)
{
    if (m_newKind == Kind::data)
        addData(item, as<IModule>(m_context.get()).get());
    else
        addInstruction(item, as<IRoutine>(m_context.get()).get());
}

void CLineChange::addData(IItem* item, IModule* module)
{
    const auto data = as<IData>(item);
    // Parent and event follow after AddData has succeeded, so a refused declaration is neither
    // attached nor announced.
    if (!module || !data || FAILED(module->AddData(data.get())))
        return;
    item->put_Parent(module);
    m_program.queueEvent(dispid::IProgramEvents::ItemAdded, item);
}

void CLineChange::addInstruction(IItem* item, IRoutine* routine)
{
    const auto instruction = as<IInstruction>(item);
    com::ComPtr<IInstructionCollection> instructions;
    if (!routine || !instruction || FAILED(routine->Instructions(instructions.put())) || !instructions)
        return;
    LONG count = 0;
    instructions->get_Count(&count);
    LONG before = count + 1;
    for (LONG index = 1; index <= count; ++index) {
        com::ComPtr<IInstruction> element;
        instructions->get_Item(VARIANT(index), element.put());
        if (element && lineOf(element.get()) > m_nLine) {
            before = index;
            break;
        }
    }
    if (FAILED(instructions->InsertBefore(instruction.get(), before)))
        return;
    item->put_Parent(routine);
    m_program.queueEvent(dispid::IProgramEvents::ItemAdded, item);
}

bool CLineChange::remove(IItem* item)
{
    if (!remove(m_program, item))
        return false;
    m_program.queueEvent(dispid::IProgramEvents::ItemDeleted, item);
    return true;
}

bool CLineChange::remove(CProgram& program, IItem* item)
{
    // E_FAIL stays when the item has no container of the right kind, and the result is then false.
    HRESULT removed = E_FAIL;
    switch (kindOf(item)) {
    case Kind::module:
        removed = program.m_pModules->_Delete(as<IModule>(item).get());
        break;
    case Kind::routine:
        if (const auto module = parentOf<IModule>(item)) {
            com::ComPtr<IRoutineCollection> routines;
            if (SUCCEEDED(module->Routines(routines.put())) && routines)
                removed = routines->_Delete(as<IRoutine>(item).get());
        }
        break;
    case Kind::data:
        if (const auto module = parentOf<IModule>(item)) {
            com::ComPtr<IDataCollection> data;
            if (SUCCEEDED(module->Data(data.put())) && data)
                removed = data->_Delete(as<IData>(item).get());
        }
        break;
    case Kind::instruction:
        if (const auto routine = parentOf<IRoutine>(item)) {
            com::ComPtr<IInstructionCollection> instructions;
            if (SUCCEEDED(routine->Instructions(instructions.put())) && instructions)
                removed = instructions->_Delete(as<IInstruction>(item).get());
        }
        break;
    default:
        break;
    }
    // Compared with S_OK rather than through SUCCEEDED, because the instruction collection's
    // _Delete answers S_FALSE, a success code, when no element matches.
    return removed == S_OK;
}

// A declaration or instruction whose line was retyped: the new object takes the old one's place, line and
// container, so that nothing keeps the old value or name.
void CLineChange::replace()
{
    if (m_existingKind == Kind::instruction) {
        replaceInstruction();
        return;
    }
    // Fetched before the removal, as addData needs the container afterwards.
    const auto module = parentOf<IModule>(m_existing.get());
    if (!module)
        return;
    m_new->put_Line(lineOf(m_existing.get()));
    if (remove(m_existing.get()))
        addData(m_new.get(), module.get());
}

void CLineChange::replaceInstruction()
{
    const auto routine = parentOf<IRoutine>(m_existing.get());
    com::ComPtr<IInstructionCollection> instructions;
    if (!routine || FAILED(routine->Instructions(instructions.put())) || !instructions)
        return;
    LONG count = 0;
    instructions->get_Count(&count);
    const auto existing = as<IInstruction>(m_existing.get());
    for (LONG index = 1; index <= count; ++index) {
        com::ComPtr<IInstruction> element;
        instructions->get_Item(VARIANT(index), element.put());
        // The match is by pointer, unlike in _Delete, so the index belongs to this very object.
        if (element.get() != existing.get())
            continue;
        instructions->Delete(index);
        // Delete moves later elements down by one, so inserting at the same index fills the gap.
        // For the last of five, index 5 is by then Count + 1, which is still accepted.
        instructions->InsertBefore(as<IInstruction>(m_new.get()).get(), index);
        m_new->put_Line(lineOf(m_existing.get()));
        m_new->put_Parent(routine.get());
        // m_existing holds its own reference, so the old instruction outlives its removal and can
        // still be detached and announced.
        m_existing->put_Parent(nullptr);
        m_program.queueEvent(dispid::IProgramEvents::ItemDeleted, m_existing.get());
        m_program.queueEvent(dispid::IProgramEvents::ItemAdded, m_new.get());
        return;
    }
}

void CLineChange::addModuleBlock()
{
    m_lines = m_program.readLines();
    // Line numbers index m_lines directly. A negative partner means the block has no other end,
    // and nothing is added.
    const long partner = BlockPartner::moduleBlock(m_lines, static_cast<std::size_t>(m_nLine));
    if (partner < 0)
        return;
    // The typed line may be either end: with a footer at 40 and its header at 12, parsing starts
    // at 12.
    std::size_t start = static_cast<std::size_t>(std::min<long>(m_nLine, partner));
    int result = parseNotOk;
    // makeNew may have read a footer into this object, so the header is parsed here before the
    // body.
    m_newModule->Parse(m_lines[start], &result);
    m_newModule->put_Line(static_cast<LONG>(start));
    if (result != parseOk || !m_program.ParseModuleLines(m_lines, *m_newModule, start))
        return;
    // Reached once the whole block has parsed, so a half-read module does not enter the tree.
    m_newModule->put_Parent(m_program.selfItem());
    m_program.m_pModules->Add(m_newModule.get());
    m_program.queueEvent(dispid::IProgramEvents::ItemAdded, static_cast<IModule*>(m_newModule.get()));
}

void CLineChange::addRoutineBlock(IModule* module)
{
    if (!module)
        return;
    m_lines = m_program.readLines();
    const long partner = BlockPartner::routineBlock(m_lines, static_cast<std::size_t>(m_nLine));
    if (partner < 0)
        return;
    parseRoutineInto(*m_newRoutine, module, std::min<long>(m_nLine, partner));
}

void CLineChange::parseRoutineInto(com::ComObject<CRoutine>& routine, IModule* module, long header)
{
    std::size_t line = static_cast<std::size_t>(header);
    int result = parseNotOk;
    routine.put_Parent(module);
    routine.Parse(m_lines[line], &result);
    if (result != parseOk)
        return;
    routine.put_Line(header);
    if (!m_program.ParseRoutineLines(m_lines, routine, line))
        return;
    // The routine joins the module after header and body have parsed; a failure before that leaves
    // the collection untouched and queues no event.
    com::ComPtr<IRoutineCollection> routines;
    if (FAILED(module->Routines(routines.put())) || !routines || FAILED(routines->Add(&routine)))
        return;
    m_program.queueEvent(dispid::IProgramEvents::ItemAdded, static_cast<IRoutine*>(&routine));
}

// A module header retyped with another name: the block is parsed anew under the new name. A footer that
// stays a footer changes nothing.
void CLineChange::renameModule()
{
    if (m_newParseResult == parseFooterOk && footerOf(m_existing.get()) == m_nLine)
        return;
    // The old module goes first. If the line has no partner, addModuleBlock then adds nothing.
    remove(m_existing.get());
    addModuleBlock();
}

// A routine header retyped with another name: the routine is parsed anew and added back to its module. A
// footer retyped as another footer changes nothing when it still closes the routine's kind.
void CLineChange::renameRoutine()
{
    const auto module = parentOf<IModule>(m_existing.get());
    if (!module)
        return;
    if (m_newParseResult == parseFooterOk && footerOf(m_existing.get()) == m_nLine) {
        int result = parseNotOk;
        // The existing routine parses the new footer, because m_newRoutine has not read the
        // header. Any result but parseFooterOk leads to a resync.
        as<IRoutine>(m_existing.get())->Parse(m_strText, &result);
        if (result != parseFooterOk)
            m_program.requestResync();
        return;
    }
    remove(m_existing.get());
    addRoutineBlock(module.get());
}

// A routine header typed inside a routine, or a routine line made something else: the routine that held
// the line goes, and the block its remaining ends now close is parsed as a routine.
void CLineChange::searchRoutineAnew()
{
    // With m_existing set, the caller has already removed the routine, yet its parent is still
    // read from it below. Otherwise the routine around the line is the one to go, and it is
    // removed here.
    const com::ComPtr<IItem> old = m_existing ? m_existing : m_context;
    const auto module = parentOf<IModule>(old.get());
    if (!module)
        return;
    if (!m_existing && !remove(old.get()))
        return;
    m_lines = m_program.readLines();
    long header = -1;
    if (m_new) {
        const long partner = BlockPartner::routineBlock(m_lines, static_cast<std::size_t>(m_nLine));
        header = partner < 0 ? -1 : std::min<long>(m_nLine, partner);
    } else if (lineOf(old.get()) == m_nLine) {
        // The header line is gone, so the search starts from the old footer and takes the line
        // that now pairs with it, or a negative value if none does.
        header = BlockPartner::routineBlock(m_lines, static_cast<std::size_t>(footerOf(old.get())));
    } else if (footerOf(old.get()) == m_nLine) {
        header = lineOf(old.get());
        // The footer line is gone, so the old header stays usable as long as it still has a
        // partner.
        if (BlockPartner::routineBlock(m_lines, static_cast<std::size_t>(header)) < 0)
            header = -1;
    }
    if (header < 0)
        return;
    com::ComPtr<com::ComObject<CRoutine>> routine = m_newRoutine;
    // Without a new item, m_newRoutine has already tried to parse the changed line, so a fresh
    // routine takes the block.
    if (!m_new && FAILED(com::ComObject<CRoutine>::create(routine)))
        return;
    parseRoutineInto(*routine, module.get(), header);
}

} // namespace torvolomar
