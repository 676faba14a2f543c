#pragma once
// One MODULE ... ENDMODULE block of a program: its data declarations and routines, the name searches of its
// routines, and new declarations made on request. A module never writes its own line.

#include "Components/Model/TorvoLomar/CDataCollection.h"
#include "Components/Model/TorvoLomar/CItemCache.h"
#include "Components/Model/TorvoLomar/CRoutineCollection.h"
#include "Shared/ObjectModel/CItem.h"
#include "Shared/ObjectModel/MemberTable.h"

#include "Platform/Com/ClassFactoryImpl.h"
#include "Platform/Com/ComObject.h"

namespace torvolomar {

class CModule : public kvshared::CItem<CModule, TORVOLOMARLib::IModule> {
public:
    using IData = TORVOLOMARLib::IData;
    using IRoutine = TORVOLOMARLib::IRoutine;
    using IDataCollection = TORVOLOMARLib::IDataCollection;
    using IRoutineCollection = TORVOLOMARLib::IRoutineCollection;
    using IModule = TORVOLOMARLib::IModule;

    static std::span<const com::InterfaceEntry> interfaceMap();
    using Member = com::DispatchMember<CModule>;
    static std::span<const Member> dispatchMembers();

    HRESULT FinalConstruct();
    void FinalRelease();

    // The header ("MODULE name") gives parseOk and the name, the footer parseFooterOk.
    HRESULT Parse(const BSTR& strLine, int* nParseResult) override;
    HRESULT get_Type(LONG* nType) override;
    HRESULT Clean() override;
    HRESULT GetItem(const BSTR& strName, int nType, const BSTR& strTypeName, IItem* pConsumer,
                    IItem** ppItem) override;
    HRESULT GetAsLine(BSTR* strLine) override;
    HRESULT ShiftLines(int nLine, int nLines) override;

    HRESULT AddData(IData* pData) override;
    HRESULT Data(IDataCollection** ppData) override;
    HRESULT Get(const BSTR& strName, IItem** ppItem) override;
    HRESULT DataOf(const BSTR& strTypeName, IDataCollection** ppData) override;
    HRESULT AddRoutine(IRoutine* pRoutine) override;
    HRESULT Routines(IRoutineCollection** ppRoutines) override;
    // The new declaration "  VAR <type> <name>:=<initial value>;" is written on the line after the header.
    HRESULT NewData(const BSTR& strName, const BSTR& strTypeName, IData** ppData) override;
    HRESULT get_Footer(LONG* nFooter) override;
    HRESULT put_Footer(LONG nFooter) override;

    // The data item, routine or instruction standing on the line, or none; through the interface, so that a
    // module of another server added by a client is searched the same way.
    static com::ComPtr<IItem> FindItemAt(IModule* module, LONG line);
    // The innermost routine or instruction holding the line (mode 1 also a data item on it), or none.
    static com::ComPtr<IItem> FindContextAt(IModule* module, LONG line, int mode);

private:
    HRESULT findData(const BSTR& strName, const BSTR& strTypeName, bool forProgram, IItem** ppItem);
    HRESULT createData(const BSTR& strTypeName, com::ComPtr<IItem>& item);
    static void declare(IItem* item, const BSTR& strName);

    // Created here rather than by ProgID: the module walks its own collections' elements directly.
    com::ComPtr<com::ComObject<CDataCollection>> m_pData;
    com::ComPtr<com::ComObject<CRoutineCollection>> m_pRoutines;
    LONG m_nFooter = -1;
    CItemCache m_cache;
};

} // namespace torvolomar

extern template HRESULT com::classObject<torvolomar::CModule>(REFIID, void**);
