#include "Components/Process/TorvoCoatix/CPaintL.h"

#include "Shared/ObjectModel/ClassCache.h"

namespace torvocoatix {

namespace {

constexpr PaintArguments::Positional paintLArguments[] = {
    {u"TorvoLomar.Robtarget", u"robtarget"},
    {u"TorvoLomar.SpeedData", u"speeddata"},
    {u"TorvoLomar.ZoneData", u"zonedata"},
    {u"TorvoLomar.ToolData", u"tooldata"},
};

bool isEventNumber(int number) { return number >= 1 && number <= PaintArguments::eventCount; }

} // namespace

std::span<const CPaintL::Member> CPaintL::dispatchMembers()
{
    namespace move = TORVOLOMARLib::dispid::IMovement;
    namespace id = TORVOCOATIXLib::dispid::IPaintL;
    static constexpr auto members = kvshared::joinMembers(kvshared::joinMembers(
        instructionMembers(),
        std::array{
            Member::propertyGet<&CPaintL::get_SubMovements>(u"SubMovements", move::SubMovements),
            Member::propertyGet<&CPaintL::get_MovementType>(u"MovementType", move::MovementType),
            Member::propertyGet<&CPaintL::get_Tool>(u"Tool", move::Tool),
            Member::propertyPut<&CPaintL::put_Tool>(u"Tool", move::Tool),
            Member::propertyPutRef<&CPaintL::put_Tool>(u"Tool", move::Tool),
            Member::method<&CPaintL::GetZone>(u"GetZone", move::GetZone),
            Member::method<&CPaintL::GetSpeed>(u"GetSpeed", move::GetSpeed),
            Member::method<&CPaintL::GetWObj>(u"GetWObj", move::GetWObj),
            Member::propertyGet<&CPaintL::get_Movement>(u"Movement", move::Movement, u"nMovement"),
            Member::propertyPut<&CPaintL::put_Movement>(u"Movement", move::Movement, u"nMovement"),
            Member::propertyPutRef<&CPaintL::put_Movement>(u"Movement", move::Movement, u"nMovement"),
        }),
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

// A line that cannot be read in whole leaves the instruction as it was.
HRESULT CPaintL::Parse(const BSTR& strLine, int* nParseResult)
{
    if (!nParseResult)
        return E_POINTER;
    *nParseResult = TORVOLOMARLib::parseNotOk;
    kvshared::SplitArguments split;
    if (!SplitInstructionArguments(strLine.view(), &split))
        return S_OK;
    PaintArguments read;
    if (!read.Read(split.arguments, paintLArguments, split.switches, split.switchValues, selfItem()))
        return S_OK;
    m_arguments = std::move(read);
    *nParseResult = TORVOLOMARLib::parseOk;
    return S_OK;
}

HRESULT CPaintL::Clean()
{
    m_arguments.Clear();
    return S_OK;
}

HRESULT CPaintL::GetItem(const BSTR&, int, const BSTR&, IItem*, IItem** ppItem)
{
    if (ppItem)
        *ppItem = nullptr;
    return S_OK;
}

HRESULT CPaintL::GetAsLine(BSTR* strLine)
{
    if (!strLine)
        return E_POINTER;
    const auto& positional = m_arguments.positional;
    *strLine = BSTR(u"    PaintL " + positional[toPoint].Text() + u"," + positional[speed].Text() +
                    m_arguments.TimeAndEventsText() + u"," + positional[zone].Text() + u"," +
                    positional[tool].Text() + m_arguments.WObjText() + u";");
    return S_OK;
}

HRESULT CPaintL::InstructionName(BSTR* strInstruction)
{
    if (!strInstruction)
        return E_POINTER;
    *strInstruction = BSTR(u"PaintL");
    return S_OK;
}

HRESULT CPaintL::get_HasWObj(VARIANT_BOOL* value)
{
    return GetField(static_cast<VARIANT_BOOL>(m_arguments.wobj.IsSet() ? 1 : 0), value);
}

HRESULT CPaintL::get_WObj(IWObjData** ppValue)
{
    return m_arguments.wobj.Get(u"wobjdata", selfItem(), m_pParent.get().get(), ppValue);
}

HRESULT CPaintL::put_WObj(IWObjData* pValue) { return putArgument(m_arguments.wobj, u"wobjdata", pValue); }

HRESULT CPaintL::Event(int nEvent, IEventData** ppEvent)
{
    if (!ppEvent)
        return E_POINTER;
    *ppEvent = nullptr;
    if (!isEventNumber(nEvent))
        return DISP_E_BADINDEX;
    m_arguments.events[nEvent - 1].Get(u"eventdata", selfItem(), m_pParent.get().get(), ppEvent);
    return S_OK;
}

HRESULT CPaintL::get_HasT(VARIANT_BOOL* value)
{
    return GetField(static_cast<VARIANT_BOOL>(m_arguments.hasT), value);
}

HRESULT CPaintL::put_T(double value)
{
    m_arguments.t = value;
    m_arguments.hasT = 1;
    if (!m_pParent.get())
        return E_PENDING;
    return ReportChange();
}

HRESULT CPaintL::AddEvent(int* nEvent)
{
    if (!nEvent)
        return E_POINTER;
    *nEvent = m_arguments.FreeEventPlace();
    if (*nEvent == 0)
        return S_OK;
    com::ComPtr<IEventData> event;
    const HRESULT hr = kvshared::ClassCache::create(u"TorvoCoatix.EventData", event);
    if (FAILED(hr) || !event) {
        *nEvent = 0;
        return FAILED(hr) ? hr : E_NOINTERFACE;
    }
    event->put_Parent(selfItem());
    m_arguments.events[*nEvent - 1].Put(event.get(), u"eventdata");
    return ReportChange();
}

HRESULT CPaintL::DeleteEvent(int nEvent)
{
    if (!isEventNumber(nEvent))
        return DISP_E_BADINDEX;
    m_arguments.events[nEvent - 1].Clear();
    return ReportChange();
}

HRESULT CPaintL::putArgument(kvshared::DataArgument& argument, const char16_t* typeName, IUnknown* value)
{
    const HRESULT hr = argument.Put(value, typeName);
    if (hr != S_OK)
        return hr;
    return ReportChange();
}

} // namespace torvocoatix
