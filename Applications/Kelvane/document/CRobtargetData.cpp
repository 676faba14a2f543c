/*
 * Serves a program document's robtarget declarations to COM clients and passes the document's
 * changes the other way, to the sinks advised on its connection point. Client calls check their
 * result pointers first, then the document pointer, and then work on the program the document
 * holds; a change to the program also marks the document modified. DetachDocument clears the
 * document pointer, after which client calls end with E_UNEXPECTED. Beside it runs a count of
 * strong external connections, and both its fall to zero and the detach run the one
 * holders-changed callback.
 */
#include "Applications/Kelvane/document/CRobtargetData.h"

#include "Applications/Kelvane/document/CKelvaneDoc.h"
#include "Shared/LomarModel/CLomar_Data.h"
#include "Shared/LomarModel/CLomar_Robtarget.h"

namespace kelvane {

namespace {

namespace events = KelvaneLib::dispid::IRobtargetDataEvents;
namespace methods = KelvaneLib::dispid::IRobtargetData;

} // namespace

// The document pointer is borrowed, not owned: the document has to call DetachDocument before it
// goes, or later client calls would reach freed memory.
CRobtargetData::CRobtargetData(CKelvaneDoc* document)
    : ConnectionPointContainerImpl({KelvaneLib::DIID__IRobtargetDataEvents}), m_pDocument(document)
{
}

std::span<const com::InterfaceEntry> CRobtargetData::interfaceMap()
{
    // The returned span points into this table, so it has static storage; an automatic array would
    // be gone by the time the caller reads it.
    static constexpr com::InterfaceEntry map[] = {
        com::interfaceEntry<CRobtargetData, KelvaneLib::IRobtargetData>(),
        com::interfaceEntryVia<CRobtargetData, IDispatch, KelvaneLib::IRobtargetData>(),
        com::interfaceEntry<CRobtargetData, ISupportErrorInfo>(),
        com::interfaceEntry<CRobtargetData, IConnectionPointContainer>(),
        com::interfaceEntry<CRobtargetData, IExternalConnection>(),
    };
    return map;
}

std::span<const CRobtargetData::Member> CRobtargetData::dispatchMembers()
{
    // Parameter names stand in the order of the C++ parameters. GetCount, GetValue and
    // GetSelection leave out their single result pointer, while GetRobtarget, with two results,
    // names both.
    static constexpr Member members[] = {
        Member::method<&CRobtargetData::GetCount>(u"GetCount", methods::GetCount),
        Member::method<&CRobtargetData::GetRobtarget>(u"GetRobtarget", methods::GetRobtarget, u"index,name,value"),
        Member::method<&CRobtargetData::GetValue>(u"GetValue", methods::GetValue, u"name"),
        Member::method<&CRobtargetData::AddRobtarget>(u"AddRobtarget", methods::AddRobtarget),
        Member::method<&CRobtargetData::SetValue>(u"SetValue", methods::SetValue, u"name,value"),
        Member::method<&CRobtargetData::SelectMovements>(u"SelectMovements", methods::SelectMovements, u"names"),
        Member::method<&CRobtargetData::DeleteMovements>(u"DeleteMovements", methods::DeleteMovements, u"names"),
        Member::method<&CRobtargetData::GetSelection>(u"GetSelection", methods::GetSelection),
    };
    return members;
}

void CRobtargetData::DetachDocument()
{
    // Cleared before the callback runs, so that a callback asking GetDocument already gets null.
    m_pDocument = nullptr;
    tellHoldersChanged();
}

DWORD CRobtargetData::AddConnection(DWORD extconn, DWORD)
{
    // Other kinds of connection leave the count alone: with 2 holders a strong one returns 3, any
    // other returns 2.
    return extconn == EXTCONN_STRONG ? ++m_externalHolders : m_externalHolders.load();
}

DWORD CRobtargetData::ReleaseConnection(DWORD extconn, DWORD, BOOL)
{
    // The count is unsigned: one taken from zero would wrap to 4294967295, and IsHeldElsewhere
    // would answer true from then on.
    if (extconn != EXTCONN_STRONG || m_externalHolders == 0)
        return m_externalHolders;
    // The decremented value is kept, so that the zero test and the result both speak of this
    // release even if another thread changes the count in between.
    const DWORD holders = --m_externalHolders;
    if (holders == 0)
        tellHoldersChanged();
    return holders;
}

void CRobtargetData::tellHoldersChanged()
{
    // Calling an empty std::function throws, and an object may have no callback set.
    if (m_holdersChanged)
        m_holdersChanged();
}

HRESULT CRobtargetData::GetCount(LONG* count)
{
    if (!count)
        return E_POINTER;
    if (!m_pDocument)
        return E_UNEXPECTED;
    *count = m_pDocument->GetProgram().GetRobtargetCount();
    return S_OK;
}

HRESULT CRobtargetData::GetRobtarget(LONG index, BSTR* name, BSTR* value)
{
    // Both pointers are checked before either is written, and both texts are emptied before the
    // remaining checks, so a call that fails later hands back empty texts.
    if (!name || !value)
        return E_POINTER;
    *name = BSTR();
    *value = BSTR();
    if (!m_pDocument)
        return E_UNEXPECTED;
    const CLomar_Program& program = m_pDocument->GetProgram();
    // With 3 robtargets the indexes 0 to 2 are valid; -1 and 3 are refused.
    if (index < 0 || index >= program.GetRobtargetCount())
        return KelvaneLib::resultInvalidIndex;
    const CLomar_Data& declaration = *program.GetRobtargetAt(index);
    *name = BSTR::fromAnsi(declaration.GetName());
    *value = BSTR::fromAnsi(declaration.GetValueText());
    return S_OK;
}

HRESULT CRobtargetData::GetValue(const BSTR& name, BSTR* value)
{
    if (!value)
        return E_POINTER;
    *value = BSTR();
    if (!m_pDocument)
        return E_UNEXPECTED;
    CLomar_Data* declaration = m_pDocument->GetProgram().FindData(name.toAnsi());
    if (!declaration)
        return KelvaneLib::resultInvalidIndex;
    // Has to come before the text is read, or the answer would be the text from before the update.
    declaration->UpdateValueText();
    *value = BSTR::fromAnsi(declaration->GetValueText());
    return S_OK;
}

HRESULT CRobtargetData::AddRobtarget()
{
    if (!m_pDocument)
        return E_UNEXPECTED;
    // S_FALSE is a success code: a client testing with SUCCEEDED passes although nothing was
    // added, and the modified flag stays as it was.
    if (!m_pDocument->AddRobtargetDeclaration())
        return S_FALSE;
    m_pDocument->MarkModified();
    return S_OK;
}

// A value text that does not read leaves the declaration, the text and the modified flag as they were.
HRESULT CRobtargetData::SetValue(const BSTR& name, const BSTR& value)
{
    if (!m_pDocument)
        return E_UNEXPECTED;
    CLomar_Data* declaration = m_pDocument->GetProgram().FindData(name.toAnsi());
    if (!declaration)
        return KelvaneLib::resultInvalidIndex;
    // A name that is not found gives resultInvalidIndex; a declaration of another type gives
    // E_FAIL, as does a text that is refused.
    auto* robtarget = dynamic_cast<CLomar_Robtarget*>(declaration);
    if (!robtarget || !robtarget->SetValueText(value.toAnsi()))
        return E_FAIL;
    m_pDocument->NotifyModify(robtarget->GetLine(), HintOrigin::itemEdit);
    m_pDocument->MarkModified();
    return S_OK;
}

HRESULT CRobtargetData::SelectMovements(const BSTR& names)
{
    if (!m_pDocument)
        return E_UNEXPECTED;
    // Unlike DeleteMovements, this does not mark the document modified.
    m_pDocument->SelectMovementsUsing(names.toAnsi(), true);
    return S_OK;
}

HRESULT CRobtargetData::DeleteMovements(const BSTR& names)
{
    if (!m_pDocument)
        return E_UNEXPECTED;
    m_pDocument->DeleteMovementsUsing(names.toAnsi());
    m_pDocument->MarkModified();
    return S_OK;
}

HRESULT CRobtargetData::GetSelection(BSTR* names)
{
    if (!names)
        return E_POINTER;
    if (!m_pDocument)
        return E_UNEXPECTED;
    *names = BSTR::fromAnsi(m_pDocument->GetSelectedRobtargetNames());
    return S_OK;
}

void CRobtargetData::RobtargetInserted(const std::string& name)
{
    fire(events::RobtargetInserted, &name);
}

void CRobtargetData::RobtargetDeleted(const std::string& name)
{
    fire(events::RobtargetDeleted, &name);
}

void CRobtargetData::RobtargetModified(const std::string& name)
{
    fire(events::RobtargetModified, &name);
}

void CRobtargetData::SelectionChanged()
{
    fire(events::SelectionChanged, nullptr);
}

void CRobtargetData::DocumentSynchronized()
{
    fire(events::DocumentSynchronized, nullptr);
}

// The name is a pointer so that null can stand for an event without arguments.
void CRobtargetData::fire(DISPID dispid, const std::string* name)
{
    connectionPoint(KelvaneLib::DIID__IRobtargetDataEvents)
        .fire(
            [dispid, name](IUnknown* sink) {
                // A fresh text for every sink: a sink may keep or change what it is given.
                VARIANT argument = name ? VARIANT(BSTR::fromAnsi(*name)) : VARIANT();
                // One positional argument or none: without a name the count is 0, and the empty
                // VARIANT still pointed to is not part of the call.
                DISPPARAMS parameters{&argument, nullptr, name ? 1u : 0u, 0};
                VARIANT result;
                // The cast relies on the sinks of this event interface being kept as IDispatch
                // pointers.
                static_cast<IDispatch*>(sink)->Invoke(dispid, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD,
                                                      &parameters, &result, nullptr, nullptr);
                return S_OK;
            },
            com::FiringPolicy::continuePastFailures);
}

} // namespace kelvane
