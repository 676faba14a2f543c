#pragma once
// The parent the process-window bar gives the instructions it shows: an instruction that the process window
// changes reports here, and the bar writes the instruction's new line into the program.

#include "Components/Model/TorvoLomar/TorvoLomarInterfaces.h"
#include "Platform/Com/DispatchImpl.h"
#include "Platform/Com/ObjectRoot.h"

namespace kelvane {

class CDlgProcessWindow;

class CProcessWindowParent : public com::ObjectRoot,
                             public com::DispatchImpl<CProcessWindowParent, TORVOLOMARLib::IItem> {
public:
    using IItem = TORVOLOMARLib::IItem;

    static std::span<const com::InterfaceEntry> interfaceMap();
    using Member = com::DispatchMember<CProcessWindowParent>;
    static std::span<const Member> dispatchMembers();

    // The bar that created the object; not owned.
    void SetDlgProcessWindow(CDlgProcessWindow* bar) { m_pDlgProcessWindow = bar; }

    HRESULT ReportModification(IItem* pItem, int nLine) override;

    HRESULT Parse(const BSTR& strLine, int* nParseResult) override;
    HRESULT get_Line(LONG* nLine) override;
    HRESULT put_Line(LONG nLine) override;
    HRESULT get_Name(BSTR* strName) override;
    HRESULT put_Name(const BSTR& strName) override;
    HRESULT get_Type(LONG* nType) override;
    HRESULT get_Parent(IItem** ppParent) override;
    HRESULT put_Parent(IItem* pParent) override;
    HRESULT Clean() override;
    HRESULT GetItem(const BSTR& strName, int nType, const BSTR& strTypeName, IItem* pConsumer, IItem** ppItem) override;
    HRESULT GetAsLine(BSTR* strLine) override;
    HRESULT ShiftLines(int nLine, int nLines) override;

private:
    CDlgProcessWindow* m_pDlgProcessWindow = nullptr;
};

} // namespace kelvane
