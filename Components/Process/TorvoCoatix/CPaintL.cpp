/*
 * Writes a linear paint move as a program line and lists its members for automation clients. The
 * line is built from m_arguments, which the base class fills by parsing or through its setters.
 * The table also offers the event calls of the base, which is how clients add, fetch and delete
 * events by number.
 */
#include "Components/Process/TorvoCoatix/CPaintL.h"

namespace torvocoatix {

std::span<const CPaintL::Member> CPaintL::dispatchMembers()
{
    namespace id = TORVOCOATIXLib::dispid::IPaintL;
    // HasT is offered for reading here; a client turns it on by writing T. The table is static
    // because the returned span points into it.
    static constexpr auto members = kvshared::joinMembers(
        movementMembers(),
        std::array{
            Member::propertyGet<&CPaintL::get_ToPoint>(u"ToPoint", id::ToPoint),
            Member::propertyPut<&CPaintL::put_ToPoint>(u"ToPoint", id::ToPoint),
            Member::propertyPutRef<&CPaintL::put_ToPoint>(u"ToPoint", id::ToPoint),
            Member::propertyGet<&CPaintL::get_Speed>(u"Speed", id::Speed),
            Member::propertyPut<&CPaintL::put_Speed>(u"Speed", id::Speed),
            Member::propertyPutRef<&CPaintL::put_Speed>(u"Speed", id::Speed),
            Member::propertyGet<&CPaintL::get_Zone>(u"Zone", id::Zone),
            Member::propertyPut<&CPaintL::put_Zone>(u"Zone", id::Zone),
            Member::propertyPutRef<&CPaintL::put_Zone>(u"Zone", id::Zone),
            Member::propertyGet<&CPaintL::get_HasWObj>(u"HasWObj", id::HasWObj),
            Member::propertyGet<&CPaintL::get_WObj>(u"WObj", id::WObj),
            Member::propertyPut<&CPaintL::put_WObj>(u"WObj", id::WObj),
            Member::propertyPutRef<&CPaintL::put_WObj>(u"WObj", id::WObj),
            Member::method<&CPaintL::Event>(u"Event", id::Event, u"nEvent"),
            Member::propertyGet<&CPaintL::get_HasT>(u"HasT", id::HasT),
            Member::propertyGet<&CPaintL::get_T>(u"T", id::T),
            Member::propertyPut<&CPaintL::put_T>(u"T", id::T),
            Member::method<&CPaintL::AddEvent>(u"AddEvent", id::AddEvent),
            Member::method<&CPaintL::DeleteEvent>(u"DeleteEvent", id::DeleteEvent, u"nEvent"),
        });
    return members;
}

HRESULT CPaintL::GetAsLine(BSTR* strLine)
{
    if (!strLine)
        return E_POINTER;
    // With destination p10, speed v100, zone z10 and tool gun1, and empty texts for time, events
    // and work object, this gives "PaintL p10,v100,z10,gun1;" after four spaces.
    const auto& positional = m_arguments.positional;
    *strLine = BSTR(u"    PaintL " + positional[toPointPlace].Text() + u"," + positional[speedPlace].Text() +
                    m_arguments.TimeAndEventsText() + u"," + positional[zonePlace].Text() + u"," +
                    positional[toolPlace].Text() + m_arguments.WObjText() + u";");
    return S_OK;
}

HRESULT CPaintL::put_T(double value)
{
    // Value and switch are stored before the parent is checked. E_PENDING therefore means that
    // there was no parent to report to, not that the time was refused: get_T already returns the
    // new value.
    m_arguments.t = value;
    m_arguments.hasT = 1;
    if (!m_pParent.get())
        return E_PENDING;
    return ReportChange();
}

} // namespace torvocoatix
