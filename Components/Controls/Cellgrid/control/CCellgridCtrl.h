#pragma once
// The grid edit control: the host hands it a program line holding a nested array, the user edits the array as
// a table on the "Modified" sheet beside the loaded "Original", and the host reads the line back with the
// array rewritten from the table. Texts cross as UTF-8 inside the control; files are program text (the ANSI
// code page).

#include "Components/Controls/Cellgrid/control/ArrayText.h"
#include "Components/Controls/Cellgrid/control/CellgridInterfaces.h"

#include "Platform/Com/ConnectionPointContainerImpl.h"
#include "Platform/Com/DispatchImpl.h"
#include "Platform/Com/ObjectRoot.h"
#include "Platform/Com/PersistPropertyBag.h"
#include "Platform/Ui/IControlWidget.h"

#include <QPointer>

#include <cstdint>
#include <filesystem>
#include <string>

namespace cellgridcontrol {

class CCellgridWnd;
class CEditTableGrid;

class CCellgridCtrl : public com::ObjectRoot,
                      public com::DispatchImpl<CCellgridCtrl, CELLGRIDLib::_DCellgrid>,
                      public com::ConnectionPointContainerImpl,
                      public IPersistPropertyBag,
                      public IControlWidget {
public:
    // A program file is far smaller; anything larger is no file to edit here.
    static constexpr std::uintmax_t maxFileBytes = 16 * 1024 * 1024;
    static constexpr LONG propertyVersion = 0x00010000;

    CCellgridCtrl();
    ~CCellgridCtrl();

    static std::span<const com::InterfaceEntry> interfaceMap();
    using Member = com::DispatchMember<CCellgridCtrl>;
    static std::span<const Member> dispatchMembers();

    HRESULT SetLineString(const BSTR& strData, SHORT* pResult) override;
    HRESULT GetLineString(BSTR* pLine) override;
    HRESULT OffsetSelection(double dOffset, VARIANT_BOOL bOffsetInPercentage) override;
    HRESULT UndoEdit() override;
    HRESULT RedoEdit() override;
    HRESULT CanUndo(VARIANT_BOOL* pResult) override;
    HRESULT CanRedo(VARIANT_BOOL* pResult) override;
    HRESULT LoadDataFromFile(const BSTR& strFile, SHORT* pResult) override;
    HRESULT SaveDataToFile(SHORT* pResult) override;
    HRESULT SetHeadings(const BSTR& strHeadings, SHORT* pResult) override;
    HRESULT get_strHeadings(BSTR* pHeadings) override;
    HRESULT put_strHeadings(const BSTR& strHeadings) override;
    HRESULT AboutBox() override;

    HRESULT GetClassID(CLSID* clsid) override;
    HRESULT InitNew() override;
    HRESULT Load(IPropertyBag* bag) override;
    HRESULT Save(IPropertyBag* bag, BOOL clearDirty, BOOL saveAllProperties) override;

    // The window, made at the first request or at the first call that needs the grid.
    QWidget* widget(QWidget* parent) override;

private:
    // The grid, in a window of the control's own until the host asks for it.
    CEditTableGrid& Grid();
    void MakeWindow(QWidget* parent);
    SHORT LoadLine(const std::string& text);
    // The source text with its array written from the Modified sheet; as it was given while the sheet holds
    // the table read from it.
    std::string CurrentLine();
    bool HasArray() const { return m_nArrayStart >= 0 && m_nArrayEnd >= 0; }
    void FireUndoStateChanged();
    void ShowRefusal() const;

    QPointer<CCellgridWnd> m_wnd;
    // Once handed to the host, the window is the host's to delete.
    bool m_bHostOwnsWindow = false;
    std::filesystem::path m_strFileName;
    std::string m_strSource;
    long long m_nArrayStart = -1;
    long long m_nArrayEnd = -1;
    // The writer keeps no blank beside a row's brackets: a table saved unedited is written as it was read.
    CellTable m_tableAsRead;
    std::string m_strHeadings;
};

} // namespace cellgridcontrol
