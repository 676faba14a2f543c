#pragma once
// A robot program printed as a numbered listing with a table of contents of its modules and routines. The
// lines are kept in an editor simulator; the modules and routines are followed as lines are added.

#include "Components/Text/TorvoEditorSimulator/TorvoEditorSimulatorInterfaces.h"
#include "Components/Text/TorvoPrintLomar/TorvoPrintLomarInterfaces.h"

#include "Platform/Com/ComPtr.h"
#include "Platform/Com/DispatchImpl.h"
#include "Platform/Com/ObjectRoot.h"
#include "Shared/ColourChangeModel/CLomarParser.h"

#include <span>
#include <string>
#include <vector>

namespace torvoprintlomar {

class CLomarProgram : public kvcolourchange::CLomarParser,
                      public com::ObjectRoot,
                      public com::DispatchImpl<CLomarProgram, TORVOPRINTLOMARLib::ILomarProgram> {
public:
    static constexpr const char* simulatorMissingText = "TorvoEditorSimulator.dll not correctly installed";

    CLomarProgram();

    static std::span<const com::InterfaceEntry> interfaceMap();
    using Member = com::DispatchMember<CLomarProgram>;
    static std::span<const Member> dispatchMembers();

    HRESULT Open(const BSTR& strFile) override;
    HRESULT Print() override;
    HRESULT get_bTableOfContents(LONG* pVal) override;
    HRESULT put_bTableOfContents(LONG newVal) override;
    HRESULT AddLine(const BSTR& strLine) override;
    HRESULT SetFileName(const BSTR& strFileName) override;

    int GetLineCount() override;
    std::u16string GetLine(int line) override;
    void ShowProgress(int) override {}
    void UpdateViews(int, kvcolourchange::CHint*) override {}
    void NotifyItem(int, int, kvcolourchange::CLomar_Item*, const std::u16string&) override {}
    void EndWaitCursor() override {}
    void BeginWaitCursor() override {}
    // Modules and routines only: instructions and data are not printed in the contents.
    std::unique_ptr<kvcolourchange::CLomar_Item> ParseLine(std::u16string_view text, int line) override;

private:
    std::vector<std::u16string> allLines();
    std::u16string fileName();

    com::ComPtr<TORVOEDITORSIMULATORLib::ITorvoEditorSimulator> m_simulator;
    int m_simulatorAvailable = 0;
    LONG m_tableOfContents = 1;
};

} // namespace torvoprintlomar
