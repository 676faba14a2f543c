/*
 * Carries the state and behavior common to paint moves, while the derived class supplies the
 * argument table and the places through T. Parse fills m_arguments from a line, the getters
 * resolve single arguments out of it on request, and the setters store into it and then call
 * ReportChange. Events sit in numbered places that callers count from 1 and the array from 0. Each
 * resolving call passes this item and its parent along.
 */
#pragma once
// What the paint instructions PaintL and PaintC share: their data arguments, \T, the ten events and \WObj,
// reading a line, resolving and assigning arguments, and the events. T is the instruction class, naming
// `instructionName`, its `positionalArguments` and the places of speed, zone and tool among them; Interface
// its own interface.

#include "Components/Process/TorvoCoatix/PaintArguments.h"
#include "Components/Process/TorvoCoatix/TorvoCoatixInterfaces.h"

#include "Shared/ObjectModel/CInstruction.h"
#include "Shared/ObjectModel/ClassCache.h"

namespace torvocoatix {

template <typename T, typename Interface>
class CPaintInstruction : public kvshared::CInstruction<T, Interface> {
public:
    using IItem = TORVOLOMARLib::IItem;
    using IRobTarget = TORVOLOMARLib::IRobTarget;
    using ISpeedData = TORVOLOMARLib::ISpeedData;
    using IZoneData = TORVOLOMARLib::IZoneData;
    using IToolData = TORVOLOMARLib::IToolData;
    using IWObjData = TORVOLOMARLib::IWObjData;
    using IEventData = TORVOCOATIXLib::IEventData;

    // A line that cannot be read in whole leaves the instruction as it was.
    HRESULT Parse(const BSTR& strLine, int* nParseResult) override
    {
        // Failure to read is not a COM error: the call returns S_OK and the verdict is in
        // *nParseResult. It is preset to parseNotOk, so each early return below already carries
        // the right answer.
        if (!nParseResult)
            return E_POINTER;
        *nParseResult = TORVOLOMARLib::parseNotOk;
        kvshared::SplitArguments split;
        if (!this->SplitInstructionArguments(strLine.view(), &split))
            return S_OK;
        // Read into a local first and moved over at the end; reading straight into m_arguments
        // would lose the old arguments when a line fails halfway.
        PaintArguments read;
        if (!read.Read(split.arguments, T::positionalArguments, split.switches, split.switchValues, this->selfItem()))
            return S_OK;
        m_arguments = std::move(read);
        *nParseResult = TORVOLOMARLib::parseOk;
        return S_OK;
    }

    HRESULT Clean() override
    {
        // Empties the arguments without a ReportChange, unlike the setters.
        m_arguments.Clear();
        return S_OK;
    }

    HRESULT GetItem(const BSTR&, int, const BSTR&, IItem*, IItem** ppItem) override
    {
        if (!ppItem)
            return E_POINTER;
        *ppItem = nullptr;
        // S_OK with a null item means that there is nothing to hand out, so callers must test the
        // pointer.
        return S_OK;
    }

    HRESULT InstructionName(BSTR* strInstruction) override
    {
        if (!strInstruction)
            return E_POINTER;
        *strInstruction = BSTR(T::instructionName);
        return S_OK;
    }

    HRESULT get_Tool(IToolData** ppTool) override { return getArgument(T::toolPlace, u"tooldata", ppTool); }
    HRESULT put_Tool(IToolData* pTool) override { return putArgument(T::toolPlace, u"tooldata", pTool); }
    HRESULT GetZone(IZoneData** ppZone) override { return get_Zone(ppZone); }
    HRESULT GetSpeed(ISpeedData** ppSpeed) override { return get_Speed(ppSpeed); }
    HRESULT GetWObj(IWObjData** ppWObj) override { return get_WObj(ppWObj); }
    HRESULT get_ToPoint(IRobTarget** ppValue) override { return getArgument(T::toPointPlace, u"robtarget", ppValue); }
    HRESULT put_ToPoint(IRobTarget* pValue) override { return putArgument(T::toPointPlace, u"robtarget", pValue); }
    HRESULT get_Speed(ISpeedData** ppValue) override { return getArgument(T::speedPlace, u"speeddata", ppValue); }
    HRESULT put_Speed(ISpeedData* pValue) override { return putArgument(T::speedPlace, u"speeddata", pValue); }
    HRESULT get_Zone(IZoneData** ppValue) override { return getArgument(T::zonePlace, u"zonedata", ppValue); }
    HRESULT put_Zone(IZoneData* pValue) override { return putArgument(T::zonePlace, u"zonedata", pValue); }
    HRESULT get_HasWObj(VARIANT_BOOL* value) override
    {
        // Derived from the argument itself, so there is no separate flag to keep in step as there
        // is for \T.
        return this->GetField(static_cast<VARIANT_BOOL>(m_arguments.wobj.IsSet() ? 1 : 0), value);
    }
    HRESULT get_WObj(IWObjData** ppValue) override
    {
        // \WObj is optional and lives outside the positional array, so it is resolved directly
        // instead of by place.
        return m_arguments.wobj.Get(u"wobjdata", this->selfItem(), this->m_pParent.get().get(), ppValue);
    }
    HRESULT put_WObj(IWObjData* pValue) override { return putArgument(m_arguments.wobj, u"wobjdata", pValue); }
    HRESULT get_HasT(VARIANT_BOOL* value) override
    {
        return this->GetField(static_cast<VARIANT_BOOL>(m_arguments.hasT), value);
    }
    HRESULT get_T(double* value) override { return this->GetField(m_arguments.t, value); }

    HRESULT Event(int nEvent, IEventData** ppEvent) override
    {
        if (!ppEvent)
            return E_POINTER;
        *ppEvent = nullptr;
        // The result pointer is already null here, so a number such as 0 leaves the caller with
        // null and DISP_E_BADINDEX.
        if (!isEventNumber(nEvent))
            return DISP_E_BADINDEX;
        // The result of Get is dropped: a valid number gives S_OK even if no event comes back.
        // Callers must therefore check the pointer as well as the HRESULT.
        m_arguments.events[nEvent - 1].Get(u"eventdata", this->selfItem(), this->m_pParent.get().get(), ppEvent);
        return S_OK;
    }

    // The new event reports its changes to this instruction, so that an edited event reaches the line.
    HRESULT AddEvent(int* nEvent) override
    {
        if (!nEvent)
            return E_POINTER;
        *nEvent = m_arguments.FreeEventPlace();
        // A place of 0 means that no place is free. That is reported as S_OK, so callers must look
        // at *nEvent too.
        if (*nEvent == 0)
            return S_OK;
        com::ComPtr<IEventData> event;
        const HRESULT hr = kvshared::ClassCache::create(u"TorvoCoatix.EventData", event);
        if (FAILED(hr) || !event) {
            *nEvent = 0;
            return E_PENDING;
        }
        // The parent is set before the event is stored and the change reported, so the event is
        // already connected when others first see it.
        event->put_Parent(this->selfItem());
        m_arguments.events[*nEvent - 1].Put(event.get(), u"eventdata");
        return this->ReportChange();
    }

    HRESULT DeleteEvent(int nEvent) override
    {
        if (!isEventNumber(nEvent))
            return DISP_E_BADINDEX;
        // The other events keep their numbers: deleting 2 out of 1, 2 and 3 leaves 1 and 3.
        // Deleting an empty place also reports a change.
        m_arguments.events[nEvent - 1].Clear();
        return this->ReportChange();
    }

protected:
    CPaintInstruction() = default;

    // Valid numbers run from 1 to eventCount, which keeps the index number - 1 inside the events
    // array. Check it before each access.
    static bool isEventNumber(int number) { return number >= 1 && number <= PaintArguments::eventCount; }

    template <typename I>
    HRESULT getArgument(std::size_t place, const char16_t* typeName, I** out)
    {
        // The place is not checked here; it must be one of the constants of T, which match the
        // positional table.
        return m_arguments.positional[place].Get(typeName, this->selfItem(), this->m_pParent.get().get(), out);
    }
    HRESULT putArgument(std::size_t place, const char16_t* typeName, IUnknown* value)
    {
        return putArgument(m_arguments.positional[place], typeName, value);
    }
    HRESULT putArgument(kvshared::DataArgument& argument, const char16_t* typeName, IUnknown* value)
    {
        const HRESULT hr = argument.Put(value, typeName);
        // Anything but S_OK, success codes included, goes back to the caller without a change
        // report, so the line is not touched for a value that was not taken.
        if (hr != S_OK)
            return hr;
        return this->ReportChange();
    }

    PaintArguments m_arguments;
};

} // namespace torvocoatix
