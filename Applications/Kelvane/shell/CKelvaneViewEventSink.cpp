/*
 * Receives the text control's events as a COM object: the interface map answers for the event
 * interface, the member table ties dispatch ids to handlers, and each handler forwards its
 * arguments unchanged to the attached view.
 */
#include "Applications/Kelvane/shell/CKelvaneViewEventSink.h"

#include "Applications/Kelvane/shell/CKelvaneView.h"
#include "Components/Controls/Textpane/TextpaneInterfaces.h"

namespace kelvane {

using namespace TextpaneLib;

std::span<const com::InterfaceEntry> CKelvaneViewEventSink::interfaceMap()
{
    // The event interface's id is answered with the plain IDispatch, since events arrive through
    // Invoke; static, because the returned span only points at the table.
    static constexpr com::InterfaceEntry map[] = {
        com::interfaceEntry<CKelvaneViewEventSink, IDispatch>(),
        com::interfaceEntryFor<CKelvaneViewEventSink, IDispatch>(IID__ISourceDocEvents),
    };
    return map;
}

std::span<const CKelvaneViewEventSink::Member> CKelvaneViewEventSink::dispatchMembers()
{
    // An event needs a row here to reach its handler.
    static constexpr Member members[] = {
        Member::method<&CKelvaneViewEventSink::TextInserted>(u"TextInserted", events::TextInserted),
        Member::method<&CKelvaneViewEventSink::TextDeleted>(u"TextDeleted", events::TextDeleted),
        Member::method<&CKelvaneViewEventSink::MouseDown>(u"MouseDown", events::MouseDown),
    };
    return members;
}

HRESULT CKelvaneViewEventSink::TextInserted(LONG startColumn, LONG startLine, LONG endColumn, LONG endLine)
{
    // Before attach or after detach the event is dropped, yet still reported as handled.
    if (m_view)
        m_view->OnTextInserted(startColumn, startLine, endColumn, endLine);
    return S_OK;
}

HRESULT CKelvaneViewEventSink::TextDeleted(LONG startColumn, LONG startLine, LONG endColumn, LONG endLine)
{
    if (m_view)
        m_view->OnTextDeleted(startColumn, startLine, endColumn, endLine);
    return S_OK;
}

HRESULT CKelvaneViewEventSink::MouseDown(SHORT button, SHORT shift, LONG x, LONG y)
{
    if (m_view)
        m_view->OnMouseDown(button, shift, x, y);
    return S_OK;
}

} // namespace kelvane
