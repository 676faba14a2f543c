#pragma once
// Objects built inside the test program: a sink that counts the Changed events it hears (and may fail
// them), and a parent item that records the modification reports it gets.

#include "Components/Model/TorvoLomar/TorvoLomarInterfaces.h"

#include "Platform/Com/ComPtr.h"
#include "Platform/Com/DispatchImpl.h"
#include "Platform/Com/ObjectRoot.h"

#include <utility>
#include <vector>

namespace torvolomartest {

class ChangedCounter : public com::ObjectRoot, public com::DispatchImpl<ChangedCounter> {
public:
    static std::span<const com::InterfaceEntry> interfaceMap();
    using Member = com::DispatchMember<ChangedCounter>;
    static std::span<const Member> dispatchMembers();

    // A counter advised to the item's _IItemEvents; the item holds it until it goes.
    static com::ComPtr<ChangedCounter> adviseTo(IUnknown* item, HRESULT answer = S_OK);

    HRESULT Changed();
    int count() const { return m_count; }

private:
    int m_count = 0;
    HRESULT m_answer = S_OK;
};

class RecordingParent : public com::ObjectRoot, public com::DispatchImpl<RecordingParent, TORVOLOMARLib::IItem> {
public:
    using IItem = TORVOLOMARLib::IItem;
    static std::span<const com::InterfaceEntry> interfaceMap();
    using Member = com::DispatchMember<RecordingParent>;
    static std::span<const Member> dispatchMembers() { return {}; }

    static com::ComPtr<RecordingParent> create();

    HRESULT ReportModification(IItem* pItem, int nLine) override;
    const std::vector<std::pair<IItem*, int>>& reports() const { return m_reports; }

    HRESULT Parse(const BSTR&, int*) override { return E_NOTIMPL; }
    HRESULT get_Line(LONG*) override { return E_NOTIMPL; }
    HRESULT put_Line(LONG) override { return E_NOTIMPL; }
    HRESULT get_Name(BSTR*) override { return E_NOTIMPL; }
    HRESULT put_Name(const BSTR&) override { return E_NOTIMPL; }
    HRESULT get_Type(LONG*) override { return E_NOTIMPL; }
    HRESULT get_Parent(IItem**) override { return E_NOTIMPL; }
    HRESULT put_Parent(IItem*) override { return E_NOTIMPL; }
    HRESULT Clean() override { return E_NOTIMPL; }
    HRESULT GetItem(const BSTR&, int, const BSTR&, IItem*, IItem**) override { return E_NOTIMPL; }
    HRESULT GetAsLine(BSTR*) override { return E_NOTIMPL; }
    HRESULT ShiftLines(int, int) override { return E_NOTIMPL; }

private:
    // The reported items are kept as identities only; the test holds the objects.
    std::vector<std::pair<IItem*, int>> m_reports;
};

} // namespace torvolomartest
