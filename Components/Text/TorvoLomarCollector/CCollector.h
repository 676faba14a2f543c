#pragma once
// Several robot programs gathered as one item of the program model, one program object per file: names
// are looked up in the programs in the order they were added, and data of one type merged from all of them,
// a program added later hiding a declaration of the same name in one added earlier.

#include "Components/Text/TorvoLomarCollector/TorvoLomarCollectorInterfaces.h"
#include "Shared/ObjectModel/CItem.h"
#include "Shared/ObjectModel/MemberTable.h"

#include "Platform/Com/ComObject.h"

#include <filesystem>
#include <vector>

namespace torvolomarcollector {

class CCollector : public kvshared::CItem<CCollector, TORVOLOMARCOLLECTORLib::ICollector> {
public:
    using IProgram = TORVOLOMARLib::IProgram;
    using IDataCollection = TORVOLOMARLib::IDataCollection;

    static std::span<const com::InterfaceEntry> interfaceMap();
    using Member = com::DispatchMember<CCollector>;
    static std::span<const Member> dispatchMembers();

    void FinalRelease();

    HRESULT Parse(const BSTR& strLine, int* nParseResult) override;
    HRESULT get_Line(LONG* nLine) override;
    HRESULT put_Line(LONG nLine) override;
    HRESULT get_Type(LONG* nType) override;
    HRESULT Clean() override;
    HRESULT GetItem(const BSTR& strName, int nType, const BSTR& strTypeName, IItem* pConsumer,
                    IItem** ppItem) override;
    HRESULT GetAsLine(BSTR* strLine) override;
    HRESULT ShiftLines(int nLine, int nLines) override;

    // S_OK whether or not the file loads (a file that does not is left out); E_FAIL without a program object.
    HRESULT AddFile(const BSTR& strFileName, int* nResult) override;
    // The folder's .prg, .mod and .sys files (any case), not its subfolders; nResult 1 for a missing folder.
    HRESULT AddDirectory(const BSTR& strDirectory, int* nResult) override;
    HRESULT Get(const BSTR& strName, IUnknown** ppUnknown) override;
    HRESULT AllDataOf(const BSTR& DataType, IDataCollection** Data) override;

private:
    // E_FAIL when no program object can be made; S_OK otherwise, the program kept only when it loaded.
    HRESULT addProgram(const std::filesystem::path& file);
    static bool isProgramFile(const std::filesystem::path& file);
    void mergeDataOf(IProgram* program, const BSTR& DataType, IDataCollection* merged) const;

    std::vector<com::ComPtr<IProgram>> m_programs;
};

} // namespace torvolomarcollector
