#pragma once
// The robtarget data object of a program document: other components read and change the program's robtarget
// declarations through it, select or delete the movements that use them, and hear of changes through its
// connection point. The document keeps it for as long as the document lives and lets it go when it closes;
// a client that still holds it then gets E_UNEXPECTED instead of reaching a document that is gone. It counts
// the other processes that hold it, so that the main program, serving it, can close a document no client
// holds any more.

#include "Applications/Kelvane/document/IRobtargetDataEvents.h"
#include "Applications/Kelvane/document/KelvaneInterfaces.h"
#include "Platform/Com/ConnectionPointContainerImpl.h"
#include "Platform/Com/DispatchImpl.h"
#include "Platform/Com/ExternalConnection.h"
#include "Platform/Com/ObjectRoot.h"
#include "Platform/Com/SupportErrorInfoImpl.h"

#include <atomic>
#include <functional>

namespace kelvane {

class CKelvaneDoc;

class CRobtargetData : public com::ObjectRoot,
                       public com::DispatchImpl<CRobtargetData, KelvaneLib::IRobtargetData>,
                       public com::SupportErrorInfoImpl<KelvaneLib::IID_IRobtargetData>,
                       public com::ConnectionPointContainerImpl,
                       public IExternalConnection,
                       public IRobtargetDataEvents {
public:
    explicit CRobtargetData(CKelvaneDoc* document);

    static std::span<const com::InterfaceEntry> interfaceMap();
    using Member = com::DispatchMember<CRobtargetData>;
    static std::span<const Member> dispatchMembers();

    // The document closes: calls after this reach nothing.
    void DetachDocument();
    // The document behind the object; null once it has closed.
    CKelvaneDoc* GetDocument() const { return m_pDocument; }

    // Runs when the last other process lets the object go, and when the document closes.
    void SetHoldersChanged(std::function<void()> changed) { m_holdersChanged = std::move(changed); }
    bool IsHeldElsewhere() const { return m_externalHolders > 0; }
    DWORD AddConnection(DWORD extconn, DWORD reserved) override;
    DWORD ReleaseConnection(DWORD extconn, DWORD reserved, BOOL fLastReleaseCloses) override;

    HRESULT GetCount(LONG* count) override;
    HRESULT GetRobtarget(LONG index, BSTR* name, BSTR* value) override;
    HRESULT GetValue(const BSTR& name, BSTR* value) override;
    HRESULT AddRobtarget() override;
    HRESULT SetValue(const BSTR& name, const BSTR& value) override;
    HRESULT SelectMovements(const BSTR& names) override;
    HRESULT DeleteMovements(const BSTR& names) override;
    HRESULT GetSelection(BSTR* names) override;

    // The document's changes, passed on to the advised sinks of _IRobtargetDataEvents.
    void RobtargetInserted(const std::string& name) override;
    void RobtargetDeleted(const std::string& name) override;
    void RobtargetModified(const std::string& name) override;
    void SelectionChanged() override;
    void DocumentSynchronized() override;

private:
    // Every advised sink hears the event; a sink that fails or has gone does not stop the others.
    void fire(DISPID dispid, const std::string* name);

    void tellHoldersChanged();

    CKelvaneDoc* m_pDocument;
    std::atomic<DWORD> m_externalHolders{0};
    std::function<void()> m_holdersChanged;
};

} // namespace kelvane
