#pragma once
// One PROC, FUNC or TRAP block of a module and its instructions in text order. A routine passes the name
// searches of its instructions to its module, inserts and deletes instructions keeping the program's line
// numbers in step, and never writes its own line.

#include "Components/Model/TorvoLomar/CInstructionCollection.h"
#include "Shared/ObjectModel/CItem.h"
#include "Shared/ObjectModel/MemberTable.h"

#include "Platform/Com/ClassFactoryImpl.h"
#include "Platform/Com/ComObject.h"

namespace torvolomar {

class CRoutine : public kvshared::CItem<CRoutine, TORVOLOMARLib::IRoutine> {
public:
    using IInstruction = TORVOLOMARLib::IInstruction;
    using IInstructionCollection = TORVOLOMARLib::IInstructionCollection;

    static std::span<const com::InterfaceEntry> interfaceMap();
    using Member = com::DispatchMember<CRoutine>;
    static std::span<const Member> dispatchMembers();

    HRESULT FinalConstruct();

    // A header gives parseOk with name and routine type, the footer of the routine's kind parseFooterOk, the
    // footer of another kind parseWrongFooter.
    HRESULT Parse(const BSTR& strLine, int* nParseResult) override;
    HRESULT get_Type(LONG* nType) override;
    HRESULT Clean() override;
    HRESULT GetItem(const BSTR& strName, int nType, const BSTR& strTypeName, IItem* pConsumer,
                    IItem** ppItem) override;
    HRESULT GetAsLine(BSTR* strLine) override;
    HRESULT ShiftLines(int nLine, int nLines) override;

    HRESULT Instructions(IInstructionCollection** ppInstructions) override;
    // A class that cannot write its line is refused (its failure, nothing changed): its new line would
    // stay empty while the model holds an instruction there.
    HRESULT InsertInstruction(const BSTR& InstructionName, int InsertBefore, IInstruction** ppInstruction) override;
    HRESULT get_ErrorHandler(LONG* nLine) override;
    HRESULT put_ErrorHandler(LONG nLine) override;
    HRESULT get_Footer(LONG* nFooter) override;
    HRESULT put_Footer(LONG nFooter) override;
    HRESULT DeleteInstruction(LONG Instruction) override;
    HRESULT get_RoutineType(LONG* nType) override;

    // The first instruction on the line, or none; through the interface, as a module searches its routines.
    static com::ComPtr<IInstruction> FindInstructionAt(TORVOLOMARLib::IRoutine* routine, LONG line);
    // None for mode 0 or a line outside the routine, else the instruction on the line.
    static com::ComPtr<IInstruction> FindInstructionWithin(TORVOLOMARLib::IRoutine* routine, int mode, LONG line);

    const std::vector<com::ComPtr<IInstruction>>& instructions() const { return m_pInstructions->elements(); }

private:
    // The program above the module above this routine; E_PENDING without parent, E_POINTER otherwise.
    HRESULT program(com::ComPtr<IItem>& programItem) const;
    HRESULT createInstruction(IItem* programItem, const BSTR& name, com::ComPtr<IItem>& item) const;
    bool placeFor(int insertBefore, LONG& line, LONG& position) const;

    com::ComPtr<com::ComObject<CInstructionCollection>> m_pInstructions;
    LONG m_nRoutineType = TORVOLOMARLib::routineUndefined;
    LONG m_nFooter = -1;
    LONG m_nErrorHandler = -1;
};

} // namespace torvolomar

extern template HRESULT com::classObject<torvolomar::CRoutine>(REFIID, void**);
