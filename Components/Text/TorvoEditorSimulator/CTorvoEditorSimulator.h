#pragma once
// The text of one file as a list of lines, edited line by line with an undo history that is undone and
// redone step by step or in blocks, and a modified flag that follows that history. Two events tell sinks
// that the undo state or the modified state may have changed.

#include "Components/Text/TorvoEditorSimulator/CUndoRecord.h"
#include "Components/Text/TorvoEditorSimulator/TorvoEditorSimulatorInterfaces.h"

#include "Platform/Com/ConnectionPointContainerImpl.h"
#include "Platform/Com/DispatchImpl.h"
#include "Platform/Com/ObjectRoot.h"
#include "Platform/Com/SupportErrorInfoImpl.h"

#include <optional>
#include <string>
#include <vector>

namespace torvoeditorsimulator {

class CTorvoEditorSimulator : public com::ObjectRoot,
                              public com::DispatchImpl<CTorvoEditorSimulator,
                                                       TORVOEDITORSIMULATORLib::ITorvoEditorSimulator>,
                              public com::SupportErrorInfoImpl<TORVOEDITORSIMULATORLib::IID_ITorvoEditorSimulator>,
                              public com::ConnectionPointContainerImpl {
public:
    // The open and save dialogs' filter, in English; the dialogs show it in the module's language.
    static constexpr const char* fileFilter = "Lomar Files (*.prg; *.mod; *.sys)|*.prg;*.mod;*.sys||";

    CTorvoEditorSimulator();

    static std::span<const com::InterfaceEntry> interfaceMap();
    using Member = com::DispatchMember<CTorvoEditorSimulator>;
    static std::span<const Member> dispatchMembers();

    HRESULT OpenFile(const BSTR& bstrFileName) override;
    HRESULT Save() override;
    HRESULT GetLine(int nLine, BSTR* pBStrLine) override;
    HRESULT SetLine(int nLine, const BSTR& bstrLine) override;
    HRESULT GetNumberOfLines(int* pNumOfLines) override;
    HRESULT SaveAs(const BSTR& bstrFileName) override;
    HRESULT Print() override;
    HRESULT InsertLine(int nLine, const BSTR& bstrLine) override;
    HRESULT DeleteLine(int nLine) override;
    HRESULT IsModified(short* bIsModified) override;
    HRESULT CanUndo(short* bCanUndo) override;
    HRESULT AddLine(const BSTR& bstrLine) override;
    HRESULT BeginBlockOperation() override;
    HRESULT EndBlockOperation() override;
    HRESULT Undo() override;
    HRESULT Redo() override;
    HRESULT CanRedo(short* bCanRedo) override;
    HRESULT Reset() override;
    HRESULT DeleteRedoList() override;
    HRESULT get_ReadOnly(LONG* pVal) override;
    HRESULT put_ReadOnly(LONG newVal) override;
    HRESULT DeleteUndoList() override;
    HRESULT GetFileName(BSTR* strFileName) override;
    HRESULT SetFileName(const BSTR& strFile) override;

private:
    // The four internal steps; false when the line does not exist.
    bool setLineText(int line, const std::u16string& text, bool record);
    bool insertLineText(int line, const std::u16string& text, bool record);
    bool deleteLineText(int line, bool record);
    void appendLineText(const std::u16string& text, bool record);
    void commonTail(const CUndoRecord& operation, bool record);
    void recordOperation(const CUndoRecord& operation);
    // True when the operation cancelled or updated the last record of the open block.
    bool mergeIntoLastRecord(const CUndoRecord& operation);
    void undoRecord(const CUndoRecord& record);
    void redoRecord(const CUndoRecord& record);
    void updateStatus();
    void clearHistory();
    void setModified(bool modified);
    bool isLine(int line) const { return line >= 0 && line < static_cast<int>(m_lines.size()); }
    std::optional<std::string> askForFile(bool save) const;
    void fire(DISPID dispid);

    std::vector<CUndoRecord> m_history;
    int m_currentIndex = -1;
    int m_blockDepth = 0;
    int m_blockCount = 0;
    bool m_reportedCanUndo = false;
    bool m_reportedCanRedo = false;
    bool m_reportedModified = false;
    bool m_modified = false;
    LONG m_readOnly = 0;
    std::u16string m_fileName;
    std::vector<std::u16string> m_lines;
};

} // namespace torvoeditorsimulator
