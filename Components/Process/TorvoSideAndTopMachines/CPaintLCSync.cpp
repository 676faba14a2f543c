/*
 * Publishes the interfaces of the conveyor paint move, takes in its \Wait option and writes the
 * instruction back as a program line. Arguments and options lie in m_arguments, which the base
 * class shares with these methods.
 */
#include "Components/Process/TorvoSideAndTopMachines/CPaintLCSync.h"

namespace torvosideandtopmachines {

std::span<const com::InterfaceEntry> CPaintLCSync::interfaceMap()
{
    using namespace TORVOLOMARLib;
    using TORVOSIDEANDTOPMACHINESLib::IPaintLCSync;
    // The four model interfaces are reached through IPaintLCSync and so share its pointer;
    // IItemLinkSource is a base of its own.
    static constexpr com::InterfaceEntry map[] = {
        com::interfaceEntry<CPaintLCSync, IPaintLCSync>(),
        com::interfaceEntryVia<CPaintLCSync, IMovement, IPaintLCSync>(),
        com::interfaceEntryVia<CPaintLCSync, IInstruction, IPaintLCSync>(),
        com::interfaceEntryVia<CPaintLCSync, IItem, IPaintLCSync>(),
        com::interfaceEntryVia<CPaintLCSync, IDispatch, IPaintLCSync>(),
        com::interfaceEntry<CPaintLCSync, kvshared::IItemLinkSource>(),
    };
    return map;
}

std::span<const CPaintLCSync::Member> CPaintLCSync::dispatchMembers()
{
    static constexpr auto members = movementMembers();
    return members;
}

void CPaintLCSync::readOption(const std::u16string& name, const std::u16string&, WaitSwitch& wait)
{
    // Other names are dropped without an error.
    if (kvshared::ItemName::equal(name, u"Wait"))
        wait.wait = 1;
}

HRESULT CPaintLCSync::GetAsLine(BSTR* strLine)
{
    if (!strLine)
        return E_POINTER;
    const auto& data = m_arguments.data;
    std::u16string line = u"    PaintLCSync " + writtenText(data[toPointPlace]) + u"," + writtenText(data[speedPlace]) +
                          u"," + writtenText(data[zonePlace]) + u"," + writtenText(data[toolPlace]);
    // Optional parts follow the four positional ones, \WObj before \Wait. A value given to \Wait
    // was not kept, so only the bare switch is written.
    if (m_arguments.wobj.IsSet())
        line += u"\\WObj:=" + m_arguments.wobj.Text();
    if (m_arguments.options.wait)
        line += u"\\Wait";
    *strLine = BSTR(line + u";");
    return S_OK;
}

} // namespace torvosideandtopmachines
