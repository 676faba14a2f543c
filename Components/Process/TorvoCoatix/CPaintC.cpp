/*
 * Writes a circular paint move as a program line and lists the members that automation clients can
 * call by name. GetAsLine builds the line from m_arguments, the state that Parse and the setters
 * of the base class fill. The setters for \T are here because they change that state directly
 * instead of going through putArgument. They store first and call ReportChange last, so whoever is
 * told of the change finds the new value.
 */
#include "Components/Process/TorvoCoatix/CPaintC.h"

namespace torvocoatix {

namespace {

// An empty argument writes nothing in a PaintC line.
std::u16string argumentText(const kvshared::DataArgument& argument)
{
    // The commas around an unset argument stay, so the later ones keep their places: without a
    // circle point the line starts "PaintC ,p20,v100".
    return argument.IsSet() ? argument.Text() : u"";
}

} // namespace

std::span<const CPaintC::Member> CPaintC::dispatchMembers()
{
    namespace id = TORVOCOATIXLib::dispid::IPaintC;
    // Object properties are listed for put and putref with the same setter, so a client may assign
    // with or without Set. The table is static because the returned span points into it.
    static constexpr auto members = kvshared::joinMembers(
        movementMembers(),
        std::array{
            Member::propertyGet<&CPaintC::get_CirPoint>(u"CirPoint", id::CirPoint),
            Member::propertyPut<&CPaintC::put_CirPoint>(u"CirPoint", id::CirPoint),
            Member::propertyPutRef<&CPaintC::put_CirPoint>(u"CirPoint", id::CirPoint),
            Member::propertyGet<&CPaintC::get_ToPoint>(u"ToPoint", id::ToPoint),
            Member::propertyPut<&CPaintC::put_ToPoint>(u"ToPoint", id::ToPoint),
            Member::propertyPutRef<&CPaintC::put_ToPoint>(u"ToPoint", id::ToPoint),
            Member::propertyGet<&CPaintC::get_Speed>(u"Speed", id::Speed),
            Member::propertyPut<&CPaintC::put_Speed>(u"Speed", id::Speed),
            Member::propertyPutRef<&CPaintC::put_Speed>(u"Speed", id::Speed),
            Member::propertyGet<&CPaintC::get_Zone>(u"Zone", id::Zone),
            Member::propertyPut<&CPaintC::put_Zone>(u"Zone", id::Zone),
            Member::propertyPutRef<&CPaintC::put_Zone>(u"Zone", id::Zone),
            Member::propertyGet<&CPaintC::get_HasWObj>(u"HasWObj", id::HasWObj),
            Member::propertyGet<&CPaintC::get_WObj>(u"WObj", id::WObj),
            Member::propertyPut<&CPaintC::put_WObj>(u"WObj", id::WObj),
            Member::propertyPutRef<&CPaintC::put_WObj>(u"WObj", id::WObj),
            Member::propertyGet<&CPaintC::get_HasT>(u"HasT", id::HasT),
            Member::propertyPut<&CPaintC::put_HasT>(u"HasT", id::HasT),
            Member::propertyGet<&CPaintC::get_T>(u"T", id::T),
            Member::propertyPut<&CPaintC::put_T>(u"T", id::T),
        });
    return members;
}

HRESULT CPaintC::GetAsLine(BSTR* strLine)
{
    if (!strLine)
        return E_POINTER;
    // The line puts no comma of its own before the time and events text or before the \WObj text,
    // so those two must bring any separator they need. The time and events follow the speed and
    // stand before the zone.
    const auto& positional = m_arguments.positional;
    *strLine = BSTR(u"    PaintC " + argumentText(positional[cirPointPlace]) + u"," +
                    argumentText(positional[toPointPlace]) + u"," + argumentText(positional[speedPlace]) +
                    m_arguments.TimeAndEventsText() + u"," + argumentText(positional[zonePlace]) + u"," +
                    argumentText(positional[toolPlace]) + m_arguments.WObjText() + u";");
    return S_OK;
}

// A changed \T reaches the line like every other change; without a parent only the value changes.
HRESULT CPaintC::put_HasT(VARIANT_BOOL value)
{
    // The time itself is kept, so switching \T off and on again brings back the old value.
    m_arguments.hasT = value;
    return ReportChange();
}

HRESULT CPaintC::put_T(double value)
{
    m_arguments.t = value;
    // Giving a time implies the switch, so a client need not set HasT as well.
    m_arguments.hasT = 1;
    return ReportChange();
}

} // namespace torvocoatix
