#pragma once
// The control created by ProgID with its window shown, a brush file's text loaded into its table set
// through the core, and the sheets, the pane and the table box found in its window.

#include "BrushAuditTrail.h"
#include "BrushEditorFixture.h"

#include "Components/Controls/TorvoBrushEditor/CTorvoBrushEditorCtrl.h"

#include <QTableView>

#include <memory>

namespace brusheditortest {

class BrushSheetsFixture : public BrushEditorFixture {
protected:
    // With the audit trail, the control finds a change log to log into.
    explicit BrushSheetsFixture(bool withAuditTrail = false);
    ~BrushSheetsFixture() override;

    // The lines as the control's line editor's file, then read into its table set.
    void load(const std::vector<std::string>& lines);
    // A fixture of the brush tables' core as that file.
    void loadFixture(const std::string& name);

    QTableView& modified() const;
    QTableView& original() const;
    QWidget& child(const char* name) const;
    // The control's object behind the dispatch pointer (this program links the same code).
    torvobrush::CTorvoBrushEditorCtrl& object() const;

    LONG member(DISPID dispid);
    // Types text into a cell of the sheet and presses Return; the cell's editor, or null once it closed.
    QWidget* type(QTableView& sheet, int row, int column, const QString& text);
    // Ends a cell's editing without storing it.
    static void escape(QTableView& sheet, int row, int column);
    static QModelIndex cell(const QTableView& sheet, int row, int column);
    static QColor colourOf(const QTableView& sheet, int row, int column);
    static QString textOf(const QTableView& sheet, int row, int column);
    void select(int top, int left, int bottom, int right);
    // The offset dialog answered with mode and amount.
    void offset(const char* mode, const QString& amount);

    void open();
    // Creates the control by its ProgID and shows its window, in place of any shown before.
    void showControl();

    std::unique_ptr<BrushAuditTrail> m_auditTrail;
    com::ComPtr<IDispatch> m_control;
    std::unique_ptr<QWidget> m_window;
};

} // namespace brusheditortest
