#pragma once
// The robtarget editor control: one row per robtarget of the program document's robtarget data object (reached
// by dispatch id), one column per shown value. An edited cell, a pasted block and the set-values, offset and
// clip commands write each changed robtarget back through the data object, one declaration at a time.

#include "Components/Controls/TorvoRobtargetEditor/RobtargetColumns.h"
#include "Components/Controls/TorvoRobtargetEditor/TorvoRobtargetEditorInterfaces.h"

#include "Platform/Com/ComPtr.h"
#include "Platform/Com/DispatchImpl.h"
#include "Platform/Com/ObjectRoot.h"
#include "Platform/Ui/IControlWidget.h"

#include <QPointer>

#include <functional>
#include <map>
#include <set>

class QTableWidget;
class QTableWidgetItem;

namespace robtargeteditor {

class CTorvoRobtargetEditorCtrl : public com::ObjectRoot,
                                  public com::DispatchImpl<CTorvoRobtargetEditorCtrl,
                                                           TORVOROBTARGETEDITORLib::_DTorvoRobtargetEditor>,
                                  public IControlWidget {
public:
    CTorvoRobtargetEditorCtrl();
    ~CTorvoRobtargetEditorCtrl();

    static std::span<const com::InterfaceEntry> interfaceMap();
    using Member = com::DispatchMember<CTorvoRobtargetEditorCtrl>;
    static std::span<const Member> dispatchMembers();

    HRESULT put_ReadOnly(VARIANT_BOOL readOnly) override;
    HRESULT put_VisibleMask(LONG mask) override;
    HRESULT put_ColumnNames(const BSTR& names) override;
    HRESULT put_ColumnFormats(const BSTR& formats) override;
    HRESULT put_MachineMask(LONG mask) override;
    HRESULT get_State(LONG* state) override;
    HRESULT Copy(LONG* status) override;
    HRESULT Paste(LONG* status) override;
    HRESULT Offset(LONG* status) override;
    HRESULT Clip(LONG* status) override;
    HRESULT SetRobtargetData(IUnknown* data, LONG* status) override;
    HRESULT Synchronize(LONG* status) override;
    HRESULT ModelStopped(LONG* status) override;
    HRESULT SetValues(LONG* status) override;
    HRESULT Print(LONG* status) override;

    QWidget* widget(QWidget* parent) override;

private:
    // Column numbers (0 to 19) by row, of the selected value cells.
    using CellsByRow = std::map<int, std::set<int>>;

    QTableWidget& Table();
    void Fill();
    void FillRow(int row, const std::string& value);
    void OnItemChanged(QTableWidgetItem* item);
    CellsByRow SelectedCells() const;
    // Each row's columns get the value the change gives; every changed robtarget is written once.
    LONG ChangeCells(const CellsByRow& cells, const std::function<double(int row, int column, double)>& change);
    // The row's value as the program holds it now; false when the program no longer has it.
    bool ReadRow(int row);
    bool WriteRow(int row, const std::string& value);
    bool CanEdit() const;
    // Tells the user why the clipboard is not pasted; statusNotDone.
    LONG RefusePaste(const std::string& reason) const;
    // The column (0 to 19) a table column shows; -1 for the name column.
    int ValueColumn(int tableColumn) const;
    std::optional<double> AskNumber(const std::string& caption, const std::string& prompt) const;

    RobtargetColumns m_columns;
    std::vector<int> m_shown;
    std::vector<std::string> m_names;
    std::vector<std::string> m_values;
    com::ComPtr<IDispatch> m_data;
    QPointer<QTableWidget> m_table;
    bool m_bHostOwnsWindow = false;
    bool m_bReadOnly = false;
    bool m_bFilling = false;
    // While a change writes its rows, the program's notices of that change leave the table as it is.
    bool m_bWriting = false;
};

} // namespace robtargeteditor
